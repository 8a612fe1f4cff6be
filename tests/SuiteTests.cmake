# Run by the build once a test program links (see tests/CMakeLists.txt): lists the program's tests
# and writes OUT, which adds one CTest test per test suite, its tests run in one process.
#   -D PROGRAM=<program> -D EMULATOR=<its emulator, "|" between arguments> -D WORKDIR=<folder>
#   -D OUT=<file>
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${code}): ${errors}")
endif()
set(run "")
foreach(argument IN LISTS emulator)
  string(APPEND run " [==[${argument}]==]")
endforeach()
string(REPLACE "\n" ";" lines "${listed}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot (parameterised suites add a comment); its tests follow
  # indented.
  if(line MATCHES "^([^ ]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([=[${suite}]=]${run} [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT 600)\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
