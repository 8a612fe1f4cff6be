# Takes the store screenshot from the game itself at install time: a run of the first level a
# few seconds after its launch, in English, drawn headless on fresh progress, into share/tumble/screenshots/.
#   cmake -DTUMBLE=<executable> -DSCRIPT=<input script> -DOUT=<png> -P Screenshot.cmake
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
string(RANDOM LENGTH 12 tag)
set(data ${dir}/.progress-${tag})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
    ${TUMBLE} play --level 0 --vehicle 0 --channel overseas --no-test-mode --screenshot ${OUT} --input ${SCRIPT} --data-dir ${data} --size 1280x720
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${data})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshot for the store could not be taken (${result}): ${errors}")
endif()
