# The Tunepad's page base, style selectors and style pages (included by the
# folder's CMakeLists.txt into the library quendar_tunepad).
set(TUNEPAD_PAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/color_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_selectors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_subpages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tunepad_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tunepad_page.cpp)
set(TUNEPAD_PAGE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/tests/declared_test.cpp)
