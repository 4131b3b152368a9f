set(TW_BENCH_DEPS_compat compat)
