# The colour, font, print and page-setup dialogs, with their templates.
target_sources(platform_commdlg PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/choose_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_hls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_setup_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_dialog.cpp)
qnd_add_resources(platform_commdlg ${CMAKE_CURRENT_LIST_DIR}/choose_dialogs.rc)

if(QND_TESTS)
  qnd_add_test(platform_user_choose_dialogs_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/color_dialog_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/color_hls_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/font_dialog_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/print_dialog_test.cpp
    OWN_UNIT
      ${CMAKE_CURRENT_LIST_DIR}/tests/font_dialog_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/print_dialog_test.cpp
    LIBS platform)
  target_include_directories(platform_user_choose_dialogs_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  qnd_add_resources(platform_user_choose_dialogs_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/color_templates.rc)
endif()
