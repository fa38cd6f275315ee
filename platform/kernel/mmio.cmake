# Buffered files with I/O procedures, read-only file mapping, the clipboard
# and module resource tables.
target_sources(platform_kernel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mmio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mmio_procs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mmio_chunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)

if(QND_TESTS)
  qnd_add_test(platform_mmio_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/mmio_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/mapping_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/clipboard_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/resources_test.cpp
    LIBS platform)
  qnd_add_resources(platform_mmio_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/test_resources.rc)
  qnd_add_resources(platform_mmio_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/more_strings.rc)
endif()
