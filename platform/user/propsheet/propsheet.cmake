# Property sheets and wizards: page handles, the sheet window with its
# template, and their tests.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/property_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_page.cpp)
qnd_add_resources(platform_user ${CMAKE_CURRENT_LIST_DIR}/propsheet.rc)

if(QND_TESTS)
  qnd_add_test(platform_user_propsheet_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/propsheet_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/wizard_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/snapshot_test.cpp
    LIBS platform)
  target_include_directories(platform_user_propsheet_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  qnd_add_resources(platform_user_propsheet_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/propsheet_tests.rc)
endif()
