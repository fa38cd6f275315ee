# Enhanced and Windows metafiles: recording through metafile DCs, the
# record formats, playing and converting them.
target_sources(platform_gdi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/emf_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emf_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wmf_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wmf_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wmf_writer.cpp)

if(QND_TESTS)
  qnd_add_test(platform_gdi_metafile_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/metafile_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/wmf_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/extreme_input_test.cpp
    OWN_UNIT
      ${CMAKE_CURRENT_LIST_DIR}/tests/wmf_test.cpp
    LIBS platform)
  target_include_directories(platform_gdi_metafile_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
