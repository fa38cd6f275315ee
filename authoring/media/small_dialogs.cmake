# The Reapply dialog, the Flip Actor page and the interaction key field.
target_sources(quendar_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/flip_actor_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interaction_key_ctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reapply_dlg.cpp)

qnd_add_test(quendar_media_small_dialog_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/small_dialogs_test.cpp
  LIBS quendar_media)
if(TARGET quendar_media_small_dialog_tests)
  qnd_add_resources(quendar_media_small_dialog_tests ${CMAKE_CURRENT_LIST_DIR}/resources/small_dialogs.rc)
  target_compile_definitions(quendar_media_small_dialog_tests PRIVATE
    GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/data/golden")
endif()
