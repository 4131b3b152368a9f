set(TW_BENCH_DEPS_cadimport tw_project tw_model vxgen_boards vxeditor ui)
