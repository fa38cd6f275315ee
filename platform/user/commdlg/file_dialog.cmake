# The open and save dialogs and the extended error of the common dialogs.
target_sources(platform_commdlg PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/commdlg_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_accept.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_explorer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_shell_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_title.cpp)
qnd_add_resources(platform_commdlg ${CMAKE_CURRENT_LIST_DIR}/file_dialogs.rc)

if(QND_TESTS)
  qnd_add_test(platform_user_file_dialog_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_explorer_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_test.cpp
    LIBS platform)
  target_include_directories(platform_user_file_dialog_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  qnd_add_resources(platform_user_file_dialog_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/file_dialog_tests.rc)

  # The look of the dialog (golden image) and the dialog on a virtual X
  # server driven by real keys, through the program below.
  qnd_add_test_program(file_dialog_probe ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_probe.cpp)
  target_link_libraries(file_dialog_probe PRIVATE platform qnd_sdl_library_leaks ${CMAKE_DL_LIBS})
  qnd_add_test(platform_user_file_dialog_screen_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_golden_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_dialog_xdotool_test.cpp
    LIBS platform DESKTOP)
  target_include_directories(platform_user_file_dialog_screen_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  target_compile_definitions(platform_user_file_dialog_screen_tests PRIVATE
    FILE_DIALOG_PROBE="$<TARGET_FILE:file_dialog_probe>"
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden")
  add_dependencies(platform_user_file_dialog_screen_tests file_dialog_probe)
endif()
