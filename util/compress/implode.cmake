# The implode codec of compression mode 1, and its checks against two
# independent implementations of the format.
target_sources(qndul50 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/implode_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/implode_decoder.cpp)

if(QND_TESTS)
  find_library(STORM_LIBRARY storm REQUIRED)
  find_library(DYNAMITE_LIBRARY dynamite REQUIRED)
  qnd_add_test(util_implode_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/implode_codec_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/implode_golden_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/implode_interop_test.cpp
    LIBS qndul50 ${STORM_LIBRARY} ${DYNAMITE_LIBRARY} ZLIB::ZLIB
    # The interoperability cases take seconds each: fewer per process
    # spreads them over the cores.
    CASES_PER_PROCESS 4)
  target_include_directories(util_implode_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
