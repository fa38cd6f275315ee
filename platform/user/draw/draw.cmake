# The classic look: 3-D edges, frame controls, focus rectangles, state
# drawing, and image lists with their drag image, in the system colours and
# metrics.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/classic_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_list_drag.cpp)

if(QND_TESTS)
  qnd_add_test(platform_user_draw_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/draw_utils_edge_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/draw_utils_frame_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/draw_utils_state_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/draw_utils_image_list_test.cpp
    LIBS platform)
  target_include_directories(platform_user_draw_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
endif()
