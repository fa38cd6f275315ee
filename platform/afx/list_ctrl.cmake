# The framework's list view and header control wrappers.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/list_ctrl.cpp)

qnd_add_test(platform_afx_list_ctrl_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/list_ctrl_test.cpp
  LIBS platform)
