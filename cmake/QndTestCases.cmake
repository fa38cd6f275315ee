# Run by the build after a test binary links (see QndTesting.cmake):
# counts the binary's cases and writes <out>, the CTest file that registers
# it as GoogleTest shards of at most <per_process> cases each.
# Inputs: name, exe, out, per_process, resource (the CTest resource a shard
# takes one slot of: cores or displays), data (the test data folder) and
# results (the folder for each shard's XML report).
execute_process(COMMAND "${exe}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: listing its test cases failed (${status}):\n${errors}${listing}")
endif()
# Suites start a line; their cases follow, indented by two spaces.
string(REGEX MATCHALL "\n  [^ \n]" cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${per_process} - 1) / ${per_process}")
if(shards LESS 1)
  set(shards 1)
endif()

set(content "")
foreach(index RANGE 1 ${shards})
  math(EXPR gtest_index "${index} - 1")
  set(test "${name}:${index}/${shards}")
  string(APPEND content
    "add_test([==[${test}]==] [==[${exe}]==] [==[--gtest_output=xml:${results}/${name}-${index}.xml]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES\n"
    "  ENVIRONMENT [==[QND_TEST_DATA=${data};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${gtest_index}]==]\n"
    "  LABELS [==[${name}]==]\n"
    "  RESOURCE_GROUPS [==[${resource}:1]==])\n")
endforeach()

set(old "")
if(EXISTS "${out}")
  file(READ "${out}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${out}" "${content}")
endif()
