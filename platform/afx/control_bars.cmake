# Control bars: the bar class, the toolbar over the layer's toolbar control,
# idle updates and the frame's docked layout; the trackbar wrapper's test
# rides along.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/control_bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bars_toolbar.cpp)

qnd_add_test(platform_afx_control_bars_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/control_bars_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/slider_ctrl_test.cpp
  LIBS platform)
