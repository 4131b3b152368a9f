# The runtime fuzz target itself, driven by the benchmark as libFuzzer drives it.
if(NOT TARGET tw_runtime_fuzz_target)
  tw_library(tw_runtime_fuzz_target
    INCLUDE_ROOT "${PROJECT_SOURCE_DIR}/tools/fuzz"
    SOURCES "${PROJECT_SOURCE_DIR}/tools/fuzz/runtime_fuzz.cpp"
    DEPS vexarhost_lib vexar_runtimefiles)
  # The target loads ORB2.so from the build's orb2 folder.
  add_dependencies(tw_runtime_fuzz_target ORB2)
endif()
set(TW_BENCH_DEPS_runtime_fuzz tw_runtime_fuzz_target)
