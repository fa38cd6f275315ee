# Memory, files and directories, Windows-form paths, modules and the clock.
target_sources(platform_kernel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/close_handle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crt_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/old_file_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wildcard.cpp)
target_link_libraries(platform_kernel PRIVATE ${CMAKE_DL_LIBS})

if(QND_TESTS)
  qnd_add_test(platform_kernel_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/clock_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/crt_paths_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_io_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_ops_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/handle_table_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/host_path_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/memory_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/private_heap_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/old_file_calls_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/modules_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/system_modules_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/paths_test.cpp
    LIBS platform)
  target_include_directories(platform_kernel_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  # Lands beside the platform library, where a bare module name is looked for.
  add_library(kernel_test_module MODULE ${CMAKE_CURRENT_LIST_DIR}/tests/test_module.cpp)
  target_link_libraries(kernel_test_module PRIVATE platform)
  add_dependencies(platform_kernel_tests kernel_test_module)
  # Linked into the tests, so that a library loaded beside it has a table of
  # the same name to be confused with.
  add_library(kernel_linked_module SHARED ${CMAKE_CURRENT_LIST_DIR}/tests/linked_module.cpp)
  target_link_libraries(kernel_linked_module PRIVATE platform)
  target_link_libraries(platform_kernel_tests PRIVATE kernel_linked_module)
endif()
