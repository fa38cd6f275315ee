# The dialog manager: dialogs from templates, the modal loop, keyboard
# navigation, the item helpers and help requests.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/context_help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/def_dlg_proc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_create.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/is_dialog_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mnemonics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_help.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_dialogs_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/create_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/help_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/modal_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/navigation_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/resource_test.cpp
    LIBS platform)
  target_include_directories(platform_user_dialogs_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  qnd_add_resources(platform_user_dialogs_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/dialog_tests.rc)
endif()
