# The framework's property sheets and pages over the windowing layer's
# property sheet.
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/property_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/property_sheet.cpp)

qnd_add_test(platform_afx_property_sheet_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/property_sheet_test.cpp
  LIBS platform)
if(QND_TESTS)
  qnd_add_resources(platform_afx_property_sheet_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/property_sheet_tests.rc)
endif()
