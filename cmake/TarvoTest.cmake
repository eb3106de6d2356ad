# tarvo_test(NAME SOURCES... [LIBS libs...])
# One executable per unit test file; each test runs with a fixed locale and
# the offscreen Qt platform, so nothing depends on the developer's shell.
function(tarvo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE TARVO_TEST_SRC_DIR="${PROJECT_SOURCE_DIR}"
                                             TARVO_TEST_BIN_DIR="${TARVO_RUNTIME_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()
