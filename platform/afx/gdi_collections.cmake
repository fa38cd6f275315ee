# The framework's drawing classes (points and rectangles, drawing objects,
# device contexts) and its collections (arrays, lists, maps).
target_sources(platform_afx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/collection_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dc_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invalid_arg_exception.cpp)

qnd_add_test(platform_afx_gdi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/arrays_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/collection_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/gdi_objects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/image_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lists_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/maps_test.cpp
  LIBS platform)
