# cmake -P IncludeRootTest.cmake
#
# The include roots tw_library gives, for a checkout at the top of the file
# system and for one below folders named "src" and "platform".
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../tw.cmake")

set(failures "")
foreach(checkout "/work/tw" "/home/src/tw" "/src/platform/tw" "/data/src/work/src")
  foreach(row
      "platform/compat|platform"
      "platform/vxeditor/qt|platform"
      "tracewise/src/shell/viewstates|tracewise/src"
      "vexar/src/vexarlib|vexar/src"
      "tools/vxgen|tools"
      "tools/boardcomp/testing|tools/boardcomp"
      "tracewise/tests/project/cadfixtures|tracewise/tests/project")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 folder)
    list(GET row 1 expected)
    set(PROJECT_SOURCE_DIR "${checkout}")
    set(CMAKE_CURRENT_SOURCE_DIR "${checkout}/${folder}")
    _tw_default_include_root(root)
    if(NOT root STREQUAL "${checkout}/${expected}")
      string(APPEND failures "  ${checkout}/${folder}: ${root}, not ${checkout}/${expected}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "include roots:\n${failures}")
endif()
message(STATUS "include roots as expected")
