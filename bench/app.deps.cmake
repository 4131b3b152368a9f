set(TW_BENCH_DEPS_app tw_app)
