# Build helpers shared by every area.
#
#   tw_library(<name> [SHARED|MODULE] [INCLUDE_ROOT <dir>] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
#     static unless SHARED, MODULE or TW_SHARED_LIBS (the test trees; test support below a tests folder stays static)
#   tw_test(<name> SOURCES ... [DEPS ...] [LABELS ...])
#   tw_discover_tests(<test program> [ENVIRONMENT <var=value> ...] [LABELS ...])
#   tw_bench(<name> SOURCES ... [DEPS ...])
#
# Headers are included relative to the include root: for platform/<lib> it is
# platform/ ("compat/Error.h"), for tracewise/src/<area> and vexar/src/<area>
# it is the src folder ("app/mdlRegional.h", "vexarlib/engine/CVexar.h").

# The include root of a folder of the project: the nearest "platform" or "src"
# among the folders of its own path below the project root (never one above
# the checkout), else the folder's parent.
function(_tw_include_root out project dir)
  cmake_path(RELATIVE_PATH dir BASE_DIRECTORY "${project}" OUTPUT_VARIABLE rel)
  set(found "")
  if(NOT rel MATCHES "^\\.\\.(/|$)" AND NOT rel STREQUAL ".")
    string(REPLACE "/" ";" parts "${rel}")
    set(path "${project}")
    foreach(part IN LISTS parts)
      if(part STREQUAL "")
        continue()
      endif()
      set(path "${path}/${part}")
      if(part STREQUAL "platform" OR part STREQUAL "src")
        set(found "${path}")
      endif()
    endforeach()
  endif()
  if(NOT found)
    get_filename_component(found "${dir}" DIRECTORY)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(_tw_default_include_root out)
  _tw_include_root(root "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

function(tw_library name)
  cmake_parse_arguments(TW "SHARED;MODULE;INTERFACE" "INCLUDE_ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT TW_INCLUDE_ROOT)
    _tw_default_include_root(TW_INCLUDE_ROOT)
  endif()
  if(TW_INTERFACE)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${TW_INCLUDE_ROOT}")
    target_link_libraries(${name} INTERFACE ${TW_DEPS})
    return()
  endif()
  if(TW_SHARED)
    add_library(${name} SHARED ${TW_SOURCES})
  elseif(TW_MODULE)
    add_library(${name} MODULE ${TW_SOURCES})
  elseif(TW_SHARED_LIBS AND NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests(/|$)")
    # Test support stays static: it links GoogleTest, whose globals must exist
    # once, in the test program (a shared copy of them is destroyed twice).
    add_library(${name} SHARED ${TW_SOURCES})
  else()
    add_library(${name} STATIC ${TW_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${TW_INCLUDE_ROOT}")
  target_link_libraries(${name} PUBLIC ${TW_DEPS} PRIVATE ${TW_PRIVATE_DEPS})
endfunction()

# The GoogleTest cases of a test program as CTest tests, run in the current
# source folder with TW_SOURCE_DIR, TW_BINARY_DIR and the given variables set.
function(tw_discover_tests name)
  cmake_parse_arguments(TW "" "" "ENVIRONMENT;LABELS" ${ARGN})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  # Properties of the discovered tests, set after discovery: an ENVIRONMENT of
  # more than one variable cannot pass through gtest_discover_tests' PROPERTIES
  # (all but the first are lost).
  set(_tw_env "TW_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "TW_BINARY_DIR=${CMAKE_BINARY_DIR}" ${TW_ENVIRONMENT})
  set(_tw_labels "")
  if(TW_LABELS)
    set(_tw_labels " LABELS \"${TW_LABELS}\"")
  endif()
  set(_tw_post "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${_tw_post}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${_tw_env}\"${_tw_labels})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_tw_post}")
endfunction()

function(tw_test name)
  if(NOT TW_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(TW "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${TW_SOURCES})
  target_link_libraries(${name} PRIVATE ${TW_DEPS} tw_testing GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  tw_discover_tests(${name} LABELS ${TW_LABELS})
endfunction()

function(tw_bench name)
  if(NOT TW_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(TW "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TW_SOURCES})
  target_link_libraries(${name} PRIVATE ${TW_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  set_property(GLOBAL APPEND PROPERTY TW_BENCHMARKS ${name})
endfunction()

# Adds every direct sub-folder of the given top folders that holds a CMakeLists.txt.
macro(tw_add_areas)
  foreach(top ${ARGN})
    file(GLOB _tw_children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${top}/*")
    list(SORT _tw_children)
    # compat first: everything uses it.
    list(FILTER _tw_children EXCLUDE REGEX "/platform/compat$")
    if(top STREQUAL "platform" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/platform/compat/CMakeLists.txt")
      add_subdirectory(platform/compat)
    endif()
    foreach(child ${_tw_children})
      if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
        add_subdirectory("${child}")
      endif()
    endforeach()
  endforeach()
endmacro()
