set(TW_BENCH_DEPS_model tw_largeboard tw_model)
