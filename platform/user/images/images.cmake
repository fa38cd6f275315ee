# Pictures from resources and files: bitmaps (LoadBitmapA, LoadImageA), the
# pictures of icons and cursors and the standard ones.
target_sources(platform_user PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packed_dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_images.cpp)
