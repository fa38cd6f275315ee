# The open and save dialogs with preview panes, and the program's picker
# services over them.
target_sources(quendar_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_file_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_doc_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_pane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template_chooser.cpp)

qnd_add_test(quendar_media_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/preview_file_dialog_test.cpp
  LIBS quendar_media)
if(TARGET quendar_media_dialog_tests)
  qnd_add_resources(quendar_media_dialog_tests ${CMAKE_CURRENT_LIST_DIR}/resources/media.rc)
  qnd_add_resources(quendar_media_dialog_tests ${PROJECT_SOURCE_DIR}/authoring/program/resources/quendar.rc)
  target_compile_definitions(quendar_media_dialog_tests PRIVATE
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" QND_SAMPLE="${CMAKE_BINARY_DIR}/bin/samples/Sample.qsd")
  add_dependencies(quendar_media_dialog_tests quendar_sample_file)
endif()

# The program on a virtual X server driven by xdotool.
qnd_add_test(quendar_media_desktop_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/open_dialog_desktop_test.cpp
  LIBS platform DESKTOP)
if(TARGET quendar_media_desktop_tests)
  target_compile_definitions(quendar_media_desktop_tests PRIVATE QUENDAR_EXE="$<TARGET_FILE:quendar>"
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" QND_SAMPLE="${CMAKE_BINARY_DIR}/bin/samples/Sample.qsd")
  add_dependencies(quendar_media_desktop_tests quendar)
endif()

# File New on a virtual X server: a template picked by keys, the new
# presentation saved and read back by qsddump.
qnd_add_test(quendar_media_template_desktop_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/template_desktop_test.cpp DESKTOP)
if(TARGET quendar_media_template_desktop_tests)
  target_compile_definitions(quendar_media_template_desktop_tests PRIVATE QUENDAR_EXE="$<TARGET_FILE:quendar>"
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" QND_SAMPLE="${CMAKE_BINARY_DIR}/bin/samples/Sample.qsd"
    QSDDUMP_EXE="$<TARGET_FILE:qsddump>" SHORT_DUMP="${PROJECT_SOURCE_DIR}/authoring/app/tests/data/short_dump.py")
  target_include_directories(quendar_media_template_desktop_tests PRIVATE ${PROJECT_SOURCE_DIR}/authoring)
  add_dependencies(quendar_media_template_desktop_tests quendar qsddump quendar_sample_file)
endif()
