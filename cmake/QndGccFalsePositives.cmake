# Warnings g++ gives where the code is right, silenced in the files where it
# gives them and nowhere else. Included last, once every folder is known.

# -Wrestrict: std::string's operator+, insert and assignment of a literal,
# inlined at -O2, are taken for overlapping copies of more than 2^63 bytes
# (g++ 12's range analysis of basic_string::_M_replace).
set(qnd_gcc_restrict_false_positives
  datasheet/import/lotus_import.cpp
  datasheet/view/grid_geometry.cpp
  engine/objects/outline_text.cpp
  engine/spsave/object_writers.cpp
  engine/text/txrich.cpp
  engine/text/txrtf.cpp
  engine/webexport/animation_files.cpp
  engine/webexport/timeline_script.cpp
  modeler3d/filters/tests/stubs/recording_filter.cpp
  modeler3d/filters/tests/stubs/recording_support.cpp
  modeler3d/images/file_path.cpp
  platform/gdi/printer.cpp
  platform/inet/url_api.cpp
  platform/kernel/host_path.cpp
  platform/kernel/profile_text.cpp
  platform/kernel/registry_files.cpp
  platform/kernel/registry_store.cpp
  platform/mm/movie_device.cpp
  platform/user/common/updown.cpp
  platform/user/controls/dir_list.cpp
  tools/qsddump/dump.cpp
  util/streams/temp_files.cpp
  util/strings/file_parts.cpp
  util/web/url_download.cpp)

# -Wnonnull and -Wstringop-overflow: std::vector's range insert, at -O3, is
# taken for a copy from a null pointer into no room when the vector may be
# empty (g++ 12).
set(qnd_gcc_vector_insert_false_positives
  bench/bench_presentation_load.cpp
  bench/bench_presentation_save.cpp)

function(qnd_directories_under dir out)
  set(all ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    qnd_directories_under(${child} below)
    list(APPEND all ${below})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

qnd_directories_under(${CMAKE_SOURCE_DIR} qnd_all_directories)
function(qnd_quiet_gcc_warnings files)
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
  set_property(SOURCE ${files} DIRECTORY ${qnd_all_directories} APPEND PROPERTY COMPILE_OPTIONS ${ARGN})
endfunction()
qnd_quiet_gcc_warnings("${qnd_gcc_restrict_false_positives}" -Wno-restrict)
qnd_quiet_gcc_warnings("${qnd_gcc_vector_insert_false_positives}" -Wno-nonnull -Wno-stringop-overflow)
