# Device contexts, drawing objects, bitmaps and DIBs, palettes, the raster
# primitives and blits, PNG output, printer pages and PostScript print jobs
# (handed to CUPS for a printer on a CUPS queue).
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Cups REQUIRED)
target_sources(platform_gdi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cups_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palettes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/postscript_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface.cpp)
target_link_libraries(platform_gdi PRIVATE PNG::PNG ZLIB::ZLIB Cups::Cups)

if(QND_TESTS)
  qnd_add_test(platform_gdi_core_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/blit_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/dib_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/objects_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/palette_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/pattern_rows_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/png_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/print_job_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/printer_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/rows_in_place_test.cpp
    LIBS platform)
  target_include_directories(platform_gdi_core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(platform_gdi_core_tests PRIVATE Cups::Cups)
endif()
