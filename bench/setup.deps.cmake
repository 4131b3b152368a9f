set(TW_BENCH_DEPS_setup tw_largeboard tw_model)
