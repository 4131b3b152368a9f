set(TW_FUZZ_DEPS_pkglib tw_packagelibrary_db db compat)
