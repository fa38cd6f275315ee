# qnd_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest binary and registers its tests with CTest. Every
# binary links the suite's test main, which gives each run its own settings
# folder and the headless display.
if(QND_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(qnd_add_test name)
  if(NOT QND_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qnd_test_main GTest::gtest GTest::gmock)
  # The code under test is optimised in its libraries; the tests' own code
  # is compiled without optimisation, which halves its compile time.
  target_compile_options(${name} PRIVATE -O0)
  # The test main sets the headless display itself; one variable here, since
  # a list would be split on its way through test discovery.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QND_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()
