# The framework's menu object and the command updates of menu items.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/menu.cpp)

qnd_add_test(platform_afx_menu_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/menu_test.cpp
  LIBS platform)
