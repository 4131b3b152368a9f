set(TW_BENCH_DEPS_settings_machine_change tw_step_settings tw_machine_change tw_ndf_largeproject tw_model ui vxeditor
    compat)
