# The framework's tree view wrapper.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tree_ctrl.cpp)

qnd_add_test(platform_afx_tree_ctrl_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/tree_ctrl_test.cpp
  LIBS platform)
