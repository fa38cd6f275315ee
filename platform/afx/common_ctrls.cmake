# The framework's status bar and tooltip control wrappers.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common_ctrls.cpp)

qnd_add_test(platform_afx_common_ctrls_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/common_ctrls_test.cpp
  LIBS platform)
