# Writes the manual page: the template with the commands and options the executable itself lists.
#   cmake -DTUMBLE=<executable> -DTEMPLATE=<tumble.6.in> -DOUT=<tumble.6> -DPROJECT_VERSION=...
#         -DTUMBLE_RELEASE_DATE=... -DTUMBLE_DATA_PATH=... -P ManualPage.cmake
# The sanitizer build's leak report at exit would fail the build; the tests check for leaks.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${TUMBLE} --manual-options
  OUTPUT_VARIABLE TUMBLE_MANUAL_OPTIONS RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR TUMBLE_MANUAL_OPTIONS STREQUAL "")
  message(FATAL_ERROR "tumble --manual-options failed (${result}): ${errors}")
endif()
string(STRIP "${TUMBLE_MANUAL_OPTIONS}" TUMBLE_MANUAL_OPTIONS)
configure_file(${TEMPLATE} ${OUT} @ONLY)
