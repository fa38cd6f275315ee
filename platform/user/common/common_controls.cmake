# The common controls: trackbar, progress bar, up-down, status bar,
# tooltips, header and hot-key field.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/common_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotkey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tooltips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trackbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updown.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_common_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/header_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/hotkey_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/progress_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/snapshot_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/status_bar_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/tooltips_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/trackbar_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/updown_test.cpp
    LIBS platform)
  target_include_directories(platform_user_common_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../.. ${CMAKE_CURRENT_LIST_DIR}/../tests ${CMAKE_CURRENT_LIST_DIR}/../controls/tests)
endif()
