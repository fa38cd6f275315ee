# Media import and resource editing, and the four media pickers.
target_sources(quendar_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cd_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cd_clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cd_track_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_effect_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mci_script_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mci_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picker_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_drop_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ruler_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template_locations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_class.cpp)
target_link_libraries(quendar_media PUBLIC qnden50 qndul50 platform)

qnd_add_test(quendar_media_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/cd_track_dlg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/image_effect_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/image_effects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/media_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/media_import_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/media_pickers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mci_script_dlg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ruler_wnd_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/template_chooser_test.cpp
  LIBS quendar_media)
# The pane's and its drop source's, the CD clip's, the MCI templates' and the template chooser's models.
qnd_add_test(quendar_media_model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/cd_audio_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/cd_clip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mci_template_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/resource_drop_source_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/resource_kinds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/template_locations_test.cpp
  LIBS quendar_media)
if(TARGET quendar_media_model_tests)
  target_compile_definitions(quendar_media_model_tests PRIVATE MCI_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/mci")
  # The tests give the "cdaudio" device their own drives.
  target_include_directories(quendar_media_model_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform)
endif()
if(TARGET quendar_media_tests)
  add_dependencies(quendar_media_tests picapi)
  qnd_add_resources(quendar_media_tests ${CMAKE_CURRENT_LIST_DIR}/resources/media.rc)
  qnd_add_resources(quendar_media_tests ${CMAKE_CURRENT_LIST_DIR}/resources/image_effects.rc)
  qnd_add_resources(quendar_media_tests ${CMAKE_CURRENT_LIST_DIR}/resources/mci_script.rc)
  qnd_add_resources(quendar_media_tests ${CMAKE_CURRENT_LIST_DIR}/resources/cd_track.rc)
  qnd_add_resources(quendar_media_tests ${PROJECT_SOURCE_DIR}/authoring/fills/resources/fills.rc)
  # The Define CD Track tests give the "cdaudio" device their own drives;
  # the platform's folder comes last, after the program's areas of the same names.
  target_compile_options(quendar_media_tests PRIVATE -idirafter ${PROJECT_SOURCE_DIR}/platform)
  qnd_add_resources(quendar_media_tests ${PROJECT_SOURCE_DIR}/authoring/program/resources/quendar.rc)
  target_compile_definitions(quendar_media_tests PRIVATE
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" MCI_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/mci")
endif()

# The Resources pane in the running application, headless.
qnd_add_test(quendar_media_pane_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/resource_view_test.cpp
  LIBS quendar_media quendar_shell quendar_editor qsdtext)
if(TARGET quendar_media_pane_tests)
  target_include_directories(quendar_media_pane_tests PRIVATE ${PROJECT_SOURCE_DIR}/authoring/app/tests)
  add_dependencies(quendar_media_pane_tests picapi)
  foreach(script program/resources/quendar.rc media/resources/media.rc media/resources/mci_script.rc
      media/resources/resource_pane.rc media/resources/cd_track.rc fills/resources/fills.rc)
    qnd_add_resources(quendar_media_pane_tests ${PROJECT_SOURCE_DIR}/authoring/${script})
  endforeach()
  # The CD clip's show test gives the "cdaudio" device its own drive; the
  # platform's folder comes last, after the program's areas of the same names.
  target_compile_options(quendar_media_pane_tests PRIVATE -idirafter ${PROJECT_SOURCE_DIR}/platform)
  # The hub library the shell's tests build stands in for the media catalogue's.
  target_compile_definitions(quendar_media_pane_tests PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden"
    FAKE_HUB_LIBRARY="$<TARGET_FILE:fake_hub_library>")
  add_dependencies(quendar_media_pane_tests fake_hub_library)
endif()

# The picture picker in the program under a virtual X server, driven by xdotool.
qnd_add_test(quendar_media_picker_desktop_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/picker_desktop_test.cpp
  LIBS qnden50 qndul50 platform DESKTOP)
if(TARGET quendar_media_picker_desktop_tests)
  target_compile_definitions(quendar_media_picker_desktop_tests PRIVATE QUENDAR_EXE="$<TARGET_FILE:quendar>"
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" QND_SAMPLE="${CMAKE_BINARY_DIR}/bin/samples/Sample.qsd")
  target_include_directories(quendar_media_picker_desktop_tests PRIVATE ${PROJECT_SOURCE_DIR}/authoring)
  add_dependencies(quendar_media_picker_desktop_tests quendar picapi quendar_sample_file)
endif()

# The Resources pane in the program under a virtual X server, driven by xdotool.
qnd_add_test(quendar_media_resources_desktop_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/resources_desktop_test.cpp DESKTOP)
if(TARGET quendar_media_resources_desktop_tests)
  target_compile_definitions(quendar_media_resources_desktop_tests PRIVATE QUENDAR_EXE="$<TARGET_FILE:quendar>"
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden" QND_SAMPLE="${CMAKE_BINARY_DIR}/bin/samples/Sample.qsd"
    QSDDUMP_EXE="$<TARGET_FILE:qsddump>" SHORT_DUMP="${PROJECT_SOURCE_DIR}/authoring/app/tests/data/short_dump.py"
    XDND_DROP_SOURCE="$<TARGET_FILE:xdnd_drop_source>")
  target_include_directories(quendar_media_resources_desktop_tests PRIVATE ${PROJECT_SOURCE_DIR}/authoring)
  add_dependencies(quendar_media_resources_desktop_tests quendar qsddump quendar_sample_file xdnd_drop_source)
endif()
