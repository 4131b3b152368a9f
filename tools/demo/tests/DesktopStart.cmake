# Runs demorun --desktop on the offscreen platform and checks that it started
# the desktop program on the saved project: the program's question whether to
# load that panel is the window on top when the picture is taken.
#   -DDEMORUN=<demorun> -DWORK=<folder> -DSCREEN=<offscreen configuration>
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QT_QPA_PLATFORM=offscreen:configfile=${SCREEN}"
                        "TRACEWISE_SCREENSHOT=${WORK}-window.png" "${DEMORUN}" "${WORK}" --desktop
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 250)
message(STATUS "output: ${out}")
if(NOT out MATCHES "demorun: starting [^\n]*/tracewise /P\"DemoBoard\"")
  message(FATAL_ERROR "demorun did not start the desktop program (status ${status})\n${err}")
endif()
if(NOT out MATCHES "screenshot QMessageBox")
  message(FATAL_ERROR "the desktop program did not ask to load the panel\n${err}")
endif()
