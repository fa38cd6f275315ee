# qnd_add_test(<name> SOURCES <files...> LIBS <targets...>
#              [OWN_UNIT <files...>] [CASES_PER_PROCESS <n>] [DESKTOP])
# Builds one GoogleTest binary and registers its cases with CTest. Every
# binary links the suite's test main, which gives each run its own settings
# folder and the headless display.
#
# Test sources are compiled in batches (see QndBatches.cmake). A source that
# cannot share a unit with its neighbours (a macro or a file-local name they
# also use) is listed again after OWN_UNIT and is compiled alone.
#
# CTest runs each binary as a few processes, each a GoogleTest shard of at
# most CASES_PER_PROCESS cases (default QND_TEST_CASES_PER_PROCESS); a
# binary whose cases each take seconds asks for fewer. Each shard writes its
# cases' results to Testing/cases/<name>-<shard>.xml.
#
# Each shard asks CTest for one slot of a resource (used when ctest is given
# a resource file, as scripts/test does): `cores` for most, `displays` for
# a DESKTOP binary, whose cases drive programs on a virtual X server and
# mostly wait for them. scripts/test offers more displays than cores, so
# window tests run beside the ones that keep a processor busy. A DESKTOP
# binary runs QND_DESKTOP_CASES_PER_PROCESS cases to a shard unless told.
include(QndBatches)
if(QND_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

# Under clang every test unit reads GoogleTest and the common standard
# headers from one precompiled header, made by a program of its own that
# shares the tests' flags (a precompiled header serves only units compiled
# with the flags it was made with). g++ builds read the headers as written.
set(QND_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <map> <memory> <sstream> <string> <utility> <vector>)
if(QND_TESTS AND QND_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(source "${CMAKE_BINARY_DIR}/qnd_test_headers.cpp")
  qnd_write_if_changed("${source}" "int main() { return 0; }\n")
  add_executable(qnd_test_headers "${source}")
  set_target_properties(qnd_test_headers PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-programs)
  target_link_libraries(qnd_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(qnd_test_headers PRIVATE -O0)
  qnd_precompile(qnd_test_headers ${QND_TEST_PRECOMPILED_HEADERS})
endif()

set(QND_TEST_CASES_PER_PROCESS 16 CACHE STRING "Test cases run in one process")
set(QND_DESKTOP_CASES_PER_PROCESS 1 CACHE STRING "Window test cases run in one process")
set(QND_TEST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QndTestCases.cmake)

function(qnd_add_test name)
  if(NOT QND_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DESKTOP" "CASES_PER_PROCESS" "SOURCES;LIBS;OWN_UNIT" ${ARGN})
  qnd_batches(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches"
    SOURCES ${T_SOURCES} OWN_UNIT ${T_OWN_UNIT})
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES QND_BATCHED TRUE)
  target_link_libraries(${name} PRIVATE ${T_LIBS} qnd_test_main GTest::gtest GTest::gmock)
  # The code under test is optimised in its libraries; the tests' own code
  # is compiled without optimisation, which halves its compile time.
  target_compile_options(${name} PRIVATE -O0)
  if(TARGET qnd_test_headers)
    target_precompile_headers(${name} REUSE_FROM qnd_test_headers)
  endif()
  # g++ takes a test source included by its batch for a header, and warns
  # when its fixtures hold types from the file's anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()

  set(resource cores)
  if(T_DESKTOP)
    set(resource displays)
  endif()
  if(NOT T_CASES_PER_PROCESS AND T_DESKTOP)
    set(T_CASES_PER_PROCESS ${QND_DESKTOP_CASES_PER_PROCESS})
  elseif(NOT T_CASES_PER_PROCESS)
    set(T_CASES_PER_PROCESS ${QND_TEST_CASES_PER_PROCESS})
  endif()
  # After each link the binary lists its cases and a CTest file registers
  # its shards; CTest includes that file when it starts.
  set(cases_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "name=${name}" -D "exe=$<TARGET_FILE:${name}>" -D "out=${cases_file}"
      -D "per_process=${T_CASES_PER_PROCESS}"
      -D "resource=${resource}"
      -D "data=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      -D "results=${CMAKE_BINARY_DIR}/Testing/cases"
      -P "${QND_TEST_CASES_SCRIPT}"
    BYPRODUCTS "${cases_file}"
    VERBATIM)
  qnd_write_if_changed("${include_file}"
    "if(EXISTS \"${cases_file}\")\n  include(\"${cases_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# qnd_add_test_program(<name> <sources...>)
# A program that tests start (a probe on a virtual screen, a child to kill).
# It lands in test-programs/ of the build tree, apart from the tools in bin/
# that a user runs; tests name it by its target file.
function(qnd_add_test_program name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-programs)
endfunction()
