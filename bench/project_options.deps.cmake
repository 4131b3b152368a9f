set(TW_BENCH_DEPS_project_options tw_step_projectoptions tw_machine_change tw_ndf_largeproject ndfcheck tw_model
    vxeditor compat)
