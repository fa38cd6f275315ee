# The rich edit control: its own library, found by LoadLibraryA("RICHED32.DLL")
# beside the platform library, whose loading registers class "RichEdit".
add_library(riched32 SHARED
  ${CMAKE_CURRENT_LIST_DIR}/richedit_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/richedit_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtf_reader.cpp)
target_link_libraries(riched32 PRIVATE platform)
set_target_properties(riched32 PROPERTIES CXX_VISIBILITY_PRESET hidden)

if(QND_TESTS)
  qnd_add_test(platform_user_richedit_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/richedit_test.cpp ${CMAKE_CURRENT_LIST_DIR}/rtf_reader.cpp
    LIBS platform)
  target_include_directories(platform_user_richedit_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  add_dependencies(platform_user_richedit_tests riched32)
endif()
