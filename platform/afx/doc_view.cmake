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

# The desktop test: a small document program of these classes on a virtual
# X server with the sdl backend, driven by xdotool.
if(QND_TESTS AND TARGET sdl_screen_probe)
  add_executable(paper_program ${CMAKE_CURRENT_LIST_DIR}/tests/desktop/paper_program.cpp)
  target_link_libraries(paper_program PRIVATE platform)
  qnd_add_resources(paper_program ${CMAKE_CURRENT_LIST_DIR}/tests/desktop/paper.rc)
  qnd_add_test(platform_afx_desktop_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/desktop/paper_desktop_test.cpp
    LIBS platform DESKTOP)
  target_compile_definitions(platform_afx_desktop_tests PRIVATE
    QND_PAPER_PROGRAM="$<TARGET_FILE:paper_program>"
    QND_PAPER_GOLDEN="${CMAKE_CURRENT_LIST_DIR}/tests/data/paper_docked_left.png")
  add_dependencies(platform_afx_desktop_tests paper_program)
endif()
