set(TW_FUZZ_DEPS_algframe vexarlib)
