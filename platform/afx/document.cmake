# Documents with their views, container documents with their items and
# compound files, the document manager behind the File menu, the
# application's recent files and printer, and the framework's message
# boxes with its own string table; data sources, data objects and drop
# targets inside the process, the framework's drop source; static client
# items.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document.cpp)
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_documents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doc_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_client_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_client_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_drop_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_document_commands.cpp)
qnd_add_resources(platform_afx ${CMAKE_CURRENT_LIST_DIR}/framework_strings.rc)

qnd_add_test(platform_afx_document_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/message_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ole_client_item_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ole_drag_drop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ole_drop_source_test.cpp
  LIBS platform)
