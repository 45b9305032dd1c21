include(GoogleTest)
file(MAKE_DIRECTORY ${DUXO_BIN_DIR})
# duxo_add_test(<name> SOURCES <files...> LIBS <targets...> [GL] [SERIAL])
# Tests run from build/bin so they find HMZ.VCD; non-GL tests get Qt's offscreen platform,
# GL tests need the X server that `make test` starts with xvfb-run. SERIAL tests run while no other
# test does: another test's window on that server could take the keyboard or add a paint.
function(duxo_add_test name)
  cmake_parse_arguments(T "GL;SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(props ENVIRONMENT_MODIFICATION "DUXO_TEST_DATA=set:${CMAKE_SOURCE_DIR}")
  if(NOT T_GL)
    list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${DUXO_BIN_DIR}
    DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
