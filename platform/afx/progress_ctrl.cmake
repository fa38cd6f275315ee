# The framework's progress bar wrapper.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/progress_ctrl.cpp)

qnd_add_test(platform_afx_progress_ctrl_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/progress_ctrl_test.cpp
  LIBS platform)
