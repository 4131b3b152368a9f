set(TW_BENCH_DEPS_alg_frame vexarlib)
