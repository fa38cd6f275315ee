# The web export: static pages laid out as tables, their pictures and the
# entry points that tidy slide layouts.
target_sources(qnden50 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animation_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_slides.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flatten_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/html_tags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_exporters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_tidy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbered_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_encoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resolve_overlaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slide_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeline_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_channel.cpp)

# The player files the pages load and the pictures of static pages, in the
# player folder beside the engine and installed with it. Each file is
# brought up to date on its own: the files are copied, the pictures drawn by
# their writer.
set(QND_PLAYER_FOLDER ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/player)
set(QND_PLAYER_PICTURES
  ${QND_PLAYER_FOLDER}/TABLETOP.GIF
  ${QND_PLAYER_FOLDER}/FIRST.GIF
  ${QND_PLAYER_FOLDER}/PREV.GIF
  ${QND_PLAYER_FOLDER}/NEXT.GIF
  ${QND_PLAYER_FOLDER}/LAST.GIF)
add_custom_command(OUTPUT ${QND_PLAYER_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QND_PLAYER_FOLDER}
  COMMAND playerpics ${QND_PLAYER_FOLDER}
  DEPENDS playerpics
  COMMENT "Drawing the player's spacer and navigation pictures"
  VERBATIM)
set(QND_PLAYER_FILES
  ${CMAKE_CURRENT_LIST_DIR}/player/Zorb.js
  ${CMAKE_CURRENT_LIST_DIR}/player/lvFuncs.js
  ${CMAKE_CURRENT_LIST_DIR}/player/qndndb.htm
  ${CMAKE_CURRENT_LIST_DIR}/player/zorb.cab
  ${CMAKE_CURRENT_LIST_DIR}/player/zorb.jar)
set(QND_PLAYER_COPIES)
foreach(source ${QND_PLAYER_FILES})
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${QND_PLAYER_FOLDER}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QND_PLAYER_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QND_PLAYER_FOLDER}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND QND_PLAYER_COPIES ${QND_PLAYER_FOLDER}/${name})
endforeach()
add_custom_target(qnd_player_folder DEPENDS ${QND_PLAYER_PICTURES} ${QND_PLAYER_COPIES})
add_dependencies(qnden50 qnd_player_folder)
install(FILES ${QND_PLAYER_FILES} ${QND_PLAYER_PICTURES} DESTINATION share/qnd/player)

find_package(LibXml2 REQUIRED)
find_package(GIF REQUIRED)
qnd_add_test(engine_webexport_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/animation_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/component_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/export_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/export_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/export_pictures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/flatten_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/item_pictures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_grid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/layout_tidy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/numbered_pictures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_encoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_parts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/page_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_components_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_items_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_text_browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/player_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/published_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/timeline_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/web_channel_test.cpp
  LIBS qnden50)
if(TARGET engine_webexport_tests)
  target_include_directories(engine_webexport_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  # The installation's player folder as the build makes it.
  target_compile_definitions(engine_webexport_tests PRIVATE QND_PLAYER_DIR="${QND_PLAYER_FOLDER}")
  # The page tables are judged by libxml2's HTML parser, animations by giflib.
  target_link_libraries(engine_webexport_tests PRIVATE LibXml2::LibXml2 GIF::GIF)
  # JPEG and PNG pictures are written through the image adapter library.
  add_dependencies(engine_webexport_tests picapi)
  # Published pages are uploaded through the FTP library, loaded by name as
  # the authoring program loads it.
  add_dependencies(engine_webexport_tests qndft50)
  target_include_directories(engine_webexport_tests PRIVATE ${PROJECT_SOURCE_DIR}/ftp/include)
endif()
