# Fonts and text: face matching through fontconfig, glyphs through
# FreeType, the built-in bitmap face, text output, measuring and DrawText.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QND_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(QND_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_sources(platform_gdi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixed_face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixed_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/freetype_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_out.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_run.cpp)
target_link_libraries(platform_gdi PRIVATE PkgConfig::QND_FREETYPE PkgConfig::QND_FONTCONFIG)

if(QND_TESTS)
  qnd_add_test(platform_gdi_text_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_face_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_metrics_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_draw_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_render_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_font_resources_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/paths_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/text_glyph_outline_test.cpp
    LIBS platform PkgConfig::QND_FREETYPE)
  target_include_directories(platform_gdi_text_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
