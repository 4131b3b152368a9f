set(TW_FUZZ_DEPS_vxreader vxeditor)
