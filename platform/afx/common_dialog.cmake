# The framework's common dialogs: the common-dialog base and the file dialog.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp)

qnd_add_test(platform_afx_file_dialog_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_test.cpp
  LIBS platform)
