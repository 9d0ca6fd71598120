# Fails when the self-test's rows and the names CMakeLists.txt registers them by differ: a row
# renamed or added without its name would otherwise never run, and pass.
# -DBINARY=<test_soak_selftest> -DNAMES=<name;name;...>
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${BINARY} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${rc})")
endif()
string(REGEX MATCHALL "AFewSteps/[A-Za-z0-9_]+" rows "${listing}")
list(TRANSFORM rows REPLACE "AFewSteps/" "")
list(SORT rows)
set(names ${NAMES})
list(SORT names)
if(NOT rows STREQUAL names)
  message(FATAL_ERROR "self-test rows: ${rows}\nregistered names: ${names}")
endif()
