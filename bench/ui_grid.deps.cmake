set(TW_BENCH_DEPS_ui_grid ui)
