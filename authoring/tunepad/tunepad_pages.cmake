# The Tunepad's page base, style selectors and style pages (included by the
# folder's CMakeLists.txt into the library quendar_tunepad).
set(TUNEPAD_PAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/arrow_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill_object_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_selectors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_subpages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tunepad_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tunepad_interaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tunepad_page.cpp)
set(TUNEPAD_PAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/resources/tunepad_pages.rc)
set(TUNEPAD_PAGE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/tests/style_models_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/style_cycle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/color_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/fill_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gradient_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/texture_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/line_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/arrow_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/pattern_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/picture_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/tunepad_interaction_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/page_base_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/selectors_picture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/tunepad_fixture.cpp)
set(TUNEPAD_PAGE_OWN_UNIT ${CMAKE_CURRENT_LIST_DIR}/tests/tunepad_fixture.cpp)
