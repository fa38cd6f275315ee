# The framework's up-down control wrapper.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/spin_button_ctrl.cpp)

qnd_add_test(platform_afx_spin_button_ctrl_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/spin_button_ctrl_test.cpp
  LIBS platform)
