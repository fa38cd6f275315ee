# The "Button", "Static" and "Edit" controls.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_scroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_buttons_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/button_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/edit_multiline_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/edit_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/edit_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/snapshot_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/static_test.cpp
    LIBS platform)
  target_include_directories(platform_user_buttons_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
endif()
