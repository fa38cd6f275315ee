# Menus: building, loading, drawing and tracking them.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_track.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_menus_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/menus_test.cpp
    LIBS platform)
  target_include_directories(platform_user_menus_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_CURRENT_LIST_DIR}/../..)
  qnd_add_resources(platform_user_menus_tests ${CMAKE_CURRENT_LIST_DIR}/tests/data/menus_test.rc)
endif()
