# One test program per source file; it links the libraries under test, never their sources.
function(zol_test_program name)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} zol_testsupport GTest::gtest Qt6::Test)
  # The view is driven under the main frame that owns it, as in the program.
  if("zol_view" IN_LIST ARGN)
    target_link_libraries(${name} PRIVATE zol_shell)
  endif()
endfunction()

# The test `test` runs `program` with `ARGN` as its arguments.
function(zol_test_run test program)
  add_test(NAME ${test} COMMAND ${program} ${ARGN})
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 300)
endfunction()

function(zol_test name)
  zol_test_program(${name} ${ARGN})
  zol_test_run(${name} ${name})
endfunction()
