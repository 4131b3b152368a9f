set(TW_BENCH_DEPS_crcctrl crcctrl)
