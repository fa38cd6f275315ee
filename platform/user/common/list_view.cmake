# The list view common control.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_paint.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_listview_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/list_view_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/list_view_input_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/list_view_snapshot_test.cpp
    LIBS platform)
  target_include_directories(platform_user_listview_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR}/../tests ${CMAKE_CURRENT_LIST_DIR}/../controls/tests)
endif()
