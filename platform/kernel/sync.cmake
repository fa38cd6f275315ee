# Synchronisation objects and waits, processes started with an argument
# vector, and the DDE client layer.
target_sources(platform_kernel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/critical_section.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dde.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_execute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread_priority.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait_handles.cpp)

if(QND_TESTS)
  qnd_add_test(platform_sync_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/sync_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/process_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/dde_test.cpp
    LIBS platform)
  target_include_directories(platform_sync_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
