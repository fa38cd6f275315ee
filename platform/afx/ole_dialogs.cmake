# The framework's OLE dialogs: Insert Object, Paste Special, Links, Update
# Links and Convert, with their templates.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ole_convert_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_insert_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_links_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_paste_special_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_update_dialog.cpp)
qnd_add_resources(platform_afx ${CMAKE_CURRENT_LIST_DIR}/ole_dialogs.rc)

qnd_add_test(platform_afx_ole_dialogs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ole_dialogs_test.cpp
  LIBS platform)
if(QND_TESTS)
  qnd_add_resources(platform_afx_ole_dialogs_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/ole_dialogs_tests.rc)
endif()
