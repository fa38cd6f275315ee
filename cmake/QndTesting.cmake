# qnd_add_test(<name> SOURCES <files...> LIBS <targets...>
#              [OWN_UNIT <files...>] [CASES_PER_PROCESS <n>])
# Builds one GoogleTest binary and registers its cases with CTest. Every
# binary links the suite's test main, which gives each run its own settings
# folder and the headless display.
#
# Test sources are compiled in batches of QND_TEST_BATCH: each batch is a
# generated file that includes its sources by paths relative to itself, so
# it reads the same in every clone and the compiler cache hits across
# folders. A source that cannot share a unit with its neighbours (a macro or
# a file-local name they also use) is listed again after OWN_UNIT and is
# compiled alone.
#
# CTest runs each binary as a few processes, each a GoogleTest shard of at
# most CASES_PER_PROCESS cases (default QND_TEST_CASES_PER_PROCESS); a
# binary whose cases each take seconds asks for fewer. Each shard writes its
# cases' results to Testing/cases/<name>-<shard>.xml.
if(QND_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

set(QND_TEST_BATCH 8 CACHE STRING "Test sources compiled together in one unit (1: each alone)")
set(QND_TEST_CASES_PER_PROCESS 16 CACHE STRING "Test cases run in one process")
set(QND_TEST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QndTestCases.cmake)

# Writes <file> only when its content changes, so ninja rebuilds nothing
# after a configure that changed no batch.
function(qnd_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# qnd_test_batches(<name> <out> SOURCES <files...> OWN_UNIT <files...>)
# Sets <out> to the sources of test <name> with its batchable ones replaced
# by generated batch files.
function(qnd_test_batches name out)
  cmake_parse_arguments(B "" "" "SOURCES;OWN_UNIT" ${ARGN})
  set(own)
  foreach(src IN LISTS B_OWN_UNIT)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND own "${abs}")
  endforeach()
  set(alone)
  set(batchable)
  foreach(src IN LISTS B_SOURCES)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_source_file_property(generated "${abs}" GENERATED)
    if(QND_TEST_BATCH GREATER 1 AND abs MATCHES "\\.(cpp|cc|cxx)$" AND NOT generated
       AND NOT abs IN_LIST own)
      list(APPEND batchable "${abs}")
    else()
      list(APPEND alone "${src}")
    endif()
  endforeach()
  list(LENGTH batchable count)
  if(count LESS 2)
    set(${out} ${B_SOURCES} PARENT_SCOPE)
    return()
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches")
  set(batches)
  set(index 0)
  set(content "")
  set(in_batch 0)
  foreach(abs IN LISTS batchable)
    file(RELATIVE_PATH rel "${dir}" "${abs}")
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL QND_TEST_BATCH)
      qnd_write_if_changed("${dir}/batch${index}.cpp" "${content}")
      list(APPEND batches "${dir}/batch${index}.cpp")
      math(EXPR index "${index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    qnd_write_if_changed("${dir}/batch${index}.cpp" "${content}")
    list(APPEND batches "${dir}/batch${index}.cpp")
  endif()
  set(${out} ${batches} ${alone} PARENT_SCOPE)
endfunction()

function(qnd_add_test name)
  if(NOT QND_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "CASES_PER_PROCESS" "SOURCES;LIBS;OWN_UNIT" ${ARGN})
  qnd_test_batches(${name} sources SOURCES ${T_SOURCES} OWN_UNIT ${T_OWN_UNIT})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qnd_test_main GTest::gtest GTest::gmock)
  # The code under test is optimised in its libraries; the tests' own code
  # is compiled without optimisation, which halves its compile time.
  target_compile_options(${name} PRIVATE -O0)

  if(NOT T_CASES_PER_PROCESS)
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
      -D "data=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      -D "results=${CMAKE_BINARY_DIR}/Testing/cases"
      -P "${QND_TEST_CASES_SCRIPT}"
    BYPRODUCTS "${cases_file}"
    VERBATIM)
  qnd_write_if_changed("${include_file}"
    "if(EXISTS \"${cases_file}\")\n  include(\"${cases_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
