# Documents with their views, and container documents with their items.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document.cpp)

qnd_add_test(platform_afx_document_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/document_test.cpp
  LIBS platform)
