# The stand-ins' readers and registration.
tw_test(demosteps_tests
  SOURCES DemoStepsTest.cpp
  DEPS demosteps_lib
  LABELS tools)

# The demo from the sample's CAD data through the desktop program and the
# compiler; with TW_DEMO_INSPECT both compiled boards are inspected as well
# and their summaries checked (planted 4, found 4, false calls 0 on the first,
# no defect on the second, no critical error); without it only the desktop
# half (--no-inspect).
# The default is set here, not cached, so that changing it takes effect in
# existing build trees; -DTW_DEMO_INSPECT=ON|OFF overrides it.
if(NOT DEFINED TW_DEMO_INSPECT)
  set(TW_DEMO_INSPECT ON)
endif()
if(TW_DEMO_INSPECT)
  set(_demo_inspect "")
else()
  set(_demo_inspect "--no-inspect")
endif()
add_test(NAME demo_end_to_end COMMAND demorun "${CMAKE_CURRENT_BINARY_DIR}/demo-work" ${_demo_inspect})
set_tests_properties(demo_end_to_end PROPERTIES TIMEOUT 300 LABELS tools)

# What ./build.sh run does: the desktop half, then the desktop program started
# on the saved project.
add_test(NAME demo_desktop_start
  COMMAND "${CMAKE_COMMAND}" -DDEMORUN=$<TARGET_FILE:demorun> "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/desktop-work"
          "-DSCREEN=${PROJECT_SOURCE_DIR}/tracewise/tests/shell/offscreen-1280x1024.json"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/DesktopStart.cmake")
set_tests_properties(demo_desktop_start PROPERTIES TIMEOUT 300 LABELS tools)
