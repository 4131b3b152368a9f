find_package(EXPAT REQUIRED)
set(TW_BENCH_DEPS_project_file tw_largeboard tw_projectfile tw_model tw_app EXPAT::EXPAT)
