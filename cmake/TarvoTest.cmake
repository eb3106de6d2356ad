# tarvo_test(NAME SOURCES... [LIBS libs...])
# One executable per unit test file. Every test program starts from the same
# main (src/testing/main_pruebas.cpp), which fixes the locale and selects the
# offscreen Qt platform, so nothing depends on the developer's shell.
# The scripted interface and the running of programs are test aids: they
# live in this library, which every test links and the program never does.
add_library(tarvo_test_main OBJECT ${PROJECT_SOURCE_DIR}/src/testing/main_pruebas.cpp)
target_link_libraries(tarvo_test_main PRIVATE GTest::gtest)
add_library(tarvo_pruebas STATIC ${PROJECT_SOURCE_DIR}/src/testing/InterfazGuion.cpp
                                 ${PROJECT_SOURCE_DIR}/src/testing/Programa.cpp
                                 ${PROJECT_SOURCE_DIR}/src/testing/SistemaDePrueba.cpp)
target_link_libraries(tarvo_pruebas PUBLIC tarvo_program)
target_compile_definitions(tarvo_pruebas PRIVATE TARVO_TEST_BIN_DIR="${TARVO_RUNTIME_DIR}")

function(tarvo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:tarvo_test_main>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarvo_pruebas GTest::gtest GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE TARVO_TEST_SRC_DIR="${PROJECT_SOURCE_DIR}"
                                             TARVO_TEST_BIN_DIR="${TARVO_RUNTIME_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
