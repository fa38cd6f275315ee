# The toolbar common control.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_paint.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_toolbar_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/toolbar_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/toolbar_snapshot_test.cpp
    OWN_UNIT
      ${CMAKE_CURRENT_LIST_DIR}/tests/toolbar_snapshot_test.cpp
    LIBS platform)
  target_include_directories(platform_user_toolbar_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR}/../tests ${CMAKE_CURRENT_LIST_DIR}/../controls/tests)
endif()
