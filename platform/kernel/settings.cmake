# The registry and the profile (INI) files, kept in the settings folder.
target_sources(platform_kernel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/registry_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/date_format.cpp)

qnd_add_test(platform_settings_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/registry_api_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/registry_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/registry_restart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/profile_api_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/date_format_test.cpp
  OWN_UNIT
    ${CMAKE_CURRENT_LIST_DIR}/tests/profile_api_test.cpp
  LIBS platform)
