# Runs the program on the offscreen platform in a fixture environment and
# checks its exit status and the screenshot of its top window.
#   -DPROGRAM=<tracewise> -DCHECKER=<screenshot check> -DWORK=<folder>
#   -DSCREEN=<offscreen configuration> -DCASE=complete|norelroot|smallscreen
#   [-DIMAGES=<folder of the program's images>]
# smallscreen runs on the offscreen platform's own 800 x 800 screen, where the
# program's box about the screen size is the window on top.
file(REMOVE_RECURSE "${WORK}")
foreach(folder Rxx/VOZ Rxx/log NDF RTF HELP PANELS Rxx/config/images Rxx/config/tracewise PackageLibrary cfg)
  file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()
foreach(f Rxx/config/tracewise/default.fnt Rxx/config/tracewise/DEFAULT.LT Rxx/config/tracewise/default.set
          PackageLibrary/PackageLibrary.mdb)
  file(WRITE "${WORK}/${f}" "")
endforeach()

# The program's images, as a release root holds them.
if(IMAGES AND EXISTS "${IMAGES}")
  file(COPY "${IMAGES}/" DESTINATION "${WORK}/Rxx/config/images")
endif()

set(env
  "HOME=${WORK}/cfg" "XDG_CONFIG_HOME=${WORK}/cfg"
  "QVRK7R_HOME=${WORK}/Rxx" "IASROOT=${WORK}/Rxx/VOZ" "NDFROOT=${WORK}/NDF" "RTFROOT=${WORK}/RTF"
  "QVRK7R_PANELS=${WORK}/PANELS" "QVRK7R_HTML_DIR=${WORK}/HELP"
  "TRACEWISE_SCREENSHOT=${WORK}/screenshot.png"
  "QT_QPA_PLATFORM=offscreen:configfile=${SCREEN}")
if(CASE STREQUAL "smallscreen")
  list(REMOVE_ITEM env "QT_QPA_PLATFORM=offscreen:configfile=${SCREEN}")
  list(APPEND env "QT_QPA_PLATFORM=offscreen" "RELROOT=${WORK}/Rxx")
  set(wantStatus 1)
  set(wantForm QMessageBox)
elseif(CASE STREQUAL "complete")
  list(APPEND env "RELROOT=${WORK}/Rxx")
  set(wantStatus 0)
  set(wantForm mdiPlexora)
else()
  list(APPEND env "--unset=RELROOT")
  set(wantStatus 1)
  set(wantForm frmDialogEnvironDetails)
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "${PROGRAM}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message(STATUS "output: ${out}")
if(status MATCHES "timeout")
  message(FATAL_ERROR "tracewise did not end: ${status}\n${err}")
endif()
if(NOT status EQUAL wantStatus)
  message(FATAL_ERROR "tracewise ended with ${status}, expected ${wantStatus}\n${err}")
endif()
if(NOT out MATCHES "screenshot ([A-Za-z]+) ([0-9]+)x([0-9]+)")
  message(FATAL_ERROR "no screenshot was taken\n${err}")
endif()
set(form "${CMAKE_MATCH_1}")
set(width "${CMAKE_MATCH_2}")
set(height "${CMAKE_MATCH_3}")
if(NOT form STREQUAL wantForm)
  message(FATAL_ERROR "the top window was ${form}, expected ${wantForm}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QT_QPA_PLATFORM=offscreen"
  "${CHECKER}" "${WORK}/screenshot.png" "${width}" "${height}" RESULT_VARIABLE check ERROR_VARIABLE checkErr)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "screenshot check failed: ${checkErr}")
endif()
if(CASE STREQUAL "complete")
  foreach(f toolBar.Atb splitter.slf PlexoraSettings.xml)
    if(NOT EXISTS "${WORK}/Rxx/config/tracewise/${f}")
      message(FATAL_ERROR "the exit did not write ${f}")
    endif()
  endforeach()
endif()
