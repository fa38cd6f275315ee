# Regions, clipping, coordinate mapping, lines, curves and filled shapes,
# and the rectangle utilities.
target_sources(platform_gdi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/figure_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flood_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke.cpp)

if(QND_TESTS)
  qnd_add_test(platform_gdi_shapes_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/coords_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/draw_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/rect_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/region_test.cpp
    LIBS platform)
  target_include_directories(platform_gdi_shapes_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
