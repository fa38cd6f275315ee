# The framework's window core: message maps and command routing, CWnd with
# its handle maps, the application's message loop, dialogs with data
# exchange, the standard control classes, and user-interface threads.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmd_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmd_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_exchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg_map_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temp_maps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_exception.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_wrappers.cpp)

qnd_add_test(platform_afx_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/app_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/frame_activation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/handle_map_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/message_map_cache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/message_map_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/registered_class_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/win_thread_test.cpp
  LIBS platform)
if(QND_TESTS)
  qnd_add_resources(platform_afx_window_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/window_tests.rc)
endif()
