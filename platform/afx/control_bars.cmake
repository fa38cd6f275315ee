# Control bars: the bar class, the toolbar over the layer's toolbar control,
# dialog bars from a template, the bars' layout kept in the profile,
# idle updates, the frame's docked layout in rows, floating bars in mini
# dock frames and dragging bars; the trackbar wrapper's test rides along.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bar_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bars_toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_float.cpp)

qnd_add_test(platform_afx_control_bars_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/bar_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/control_bars_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/docking_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/slider_ctrl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/toolbar_answers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/toolbar_handler_routes_test.cpp
  LIBS platform)
if(QND_TESTS)
  qnd_add_resources(platform_afx_control_bars_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/control_bars_tests.rc)
endif()
