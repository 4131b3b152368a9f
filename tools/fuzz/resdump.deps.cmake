set(TW_FUZZ_DEPS_resdump resdump_lib)
