set(TW_BENCH_DEPS_thickcal vexarlib)
