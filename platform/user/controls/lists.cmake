# The "ListBox", "ComboBox", "ScrollBar" and tab controls, and the scroll
# bars of windows.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dir_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_box_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_box_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_tracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_scroll_bars.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_lists_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/combo_box_items_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/combo_box_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/dir_list_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/list_box_columns_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/list_box_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/lists_snapshot_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/scroll_bar_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/tab_control_test.cpp
    LIBS platform)
  target_include_directories(platform_user_lists_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR}/../tests)
endif()
