# The tree view common control.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tree_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_paint.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_treeview_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/tree_view_test.cpp
    LIBS platform)
  target_include_directories(platform_user_treeview_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR}/../tests ${CMAKE_CURRENT_LIST_DIR}/../controls/tests)
endif()
