# The golden-image test: a dialog from a compiled resource script, drawn on
# the headless display and compared pixel for pixel with a checked-in PNG.
if(QND_TESTS)
  qnd_add_test(platform_user_golden_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/golden_test.cpp
    LIBS platform)
  target_include_directories(platform_user_golden_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  target_compile_definitions(platform_user_golden_tests PRIVATE
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden")
  qnd_add_resources(platform_user_golden_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/golden.rc)
endif()
