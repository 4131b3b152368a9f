set(TW_FUZZ_DEPS_runtime vexarhost_lib vexar_runtimefiles)
# The engine loads the ORB2 plug-in from the build's orb2 folder.
set(TW_FUZZ_BUILDS_runtime ORB2)
