# Views with their print protocol, document templates, the dynamic splitter
# and the status bar: what a document's frame is made of.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/doc_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splitter_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_printing.cpp)

qnd_add_test(platform_afx_doc_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/doc_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/doc_template_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/module_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/splitter_wnd_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/status_bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/view_printing_test.cpp
  LIBS platform)
if(QND_TESTS)
  qnd_add_resources(platform_afx_doc_view_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/doc_view_tests.rc)
endif()
