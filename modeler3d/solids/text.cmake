# 3D text: text fonts and glyph outlines (native and Type 1), and picture
# tracing, with their test binary.
target_sources(modeler3d_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glyph_outlines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_tracing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fonts.cpp)
# The platform's public headers come before the project root (on the core's
# path for an internal header), whose platform/gdi holds private headers of
# the same names.
target_include_directories(modeler3d_core BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/platform/include)

qnd_add_test(modeler3d_text_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/picture_tracing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_fonts_test.cpp
  LIBS modeler3d_core modeler3d_test_support)
if(TARGET modeler3d_text_tests)
  target_include_directories(modeler3d_text_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../geometry/tests)
  target_compile_definitions(modeler3d_text_tests PRIVATE QND_SOLIDS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/tests")
  # Type 1 glyphs are read through the font manager library, loaded by name.
  add_dependencies(modeler3d_text_tests ATMLIB)
endif()
