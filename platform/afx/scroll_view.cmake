# The framework's scrolling view.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/scroll_view.cpp)

qnd_add_test(platform_afx_scroll_view_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/scroll_view_test.cpp
  LIBS platform)
