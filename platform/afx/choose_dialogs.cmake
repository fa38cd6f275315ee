# The framework's colour, font, print and page-setup dialogs.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/color_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_dialog.cpp)

qnd_add_test(platform_afx_choose_dialogs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/choose_dialogs_test.cpp
  LIBS platform)
