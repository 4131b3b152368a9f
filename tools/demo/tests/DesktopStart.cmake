# Runs demorun --desktop on the offscreen platform and checks that it started
# the desktop program on the saved project: the program's question whether to
# load that panel is the window on top when the picture is taken. A second
# start keeps the roots and what was saved in them.
#   -DDEMORUN=<demorun> -DWORK=<folder> -DSCREEN=<offscreen configuration>
file(REMOVE_RECURSE "${WORK}")
set(kept "${WORK}/PANELS/DemoBoard/kept-by-the-user.txt")
foreach(run first second)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QT_QPA_PLATFORM=offscreen:configfile=${SCREEN}"
                          "TRACEWISE_SCREENSHOT=${WORK}-${run}-window.png" "${DEMORUN}" "${WORK}" --desktop
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 250)
  message(STATUS "${run} output: ${out}")
  if(NOT out MATCHES "demorun: starting [^\n]*/tracewise /P\"DemoBoard\"")
    message(FATAL_ERROR "${run} run: demorun did not start the desktop program (status ${status})\n${err}")
  endif()
  if(NOT out MATCHES "screenshot QMessageBox")
    message(FATAL_ERROR "${run} run: the desktop program did not ask to load the panel\n${err}")
  endif()
  if(run STREQUAL "first")
    file(WRITE "${kept}" "saved between two starts\n")
  elseif(NOT out MATCHES "are kept from an earlier run" OR NOT EXISTS "${kept}")
    message(FATAL_ERROR "second run: the roots of the first were not kept\n${out}")
  endif()
endforeach()
