# Sources compiled in batches: each batch is a generated file that includes
# up to QND_BATCH sources by paths relative to itself, so it reads the same
# in every clone and the compiler cache hits across folders. A test source
# spends most of its compile time parsing GoogleTest; a batch parses it once.
set(QND_BATCH 8 CACHE STRING "Sources compiled together in one unit (1: each alone)")
# A precompiled header names the build folder it was made in, so objects
# built with one are found in the compiler cache by builds in that folder
# only; a checkout that builds in many folders may turn them off.
option(QND_PRECOMPILED_HEADERS "Precompiled headers for the libraries and the tests (clang)" ON)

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

# qnd_batches(<out> <dir> SOURCES <files...> [OWN_UNIT <files...>]
#             [BASE <folder>])
# Sets <out> to SOURCES with the C++ sources written into batch files in
# <dir>, QND_BATCH at most, sources of one folder and the same compile
# properties together; a batch carries the properties of its sources.
# Sources in the build tree and the OWN_UNIT ones are kept alone. Relative
# paths are relative to BASE, by default the current source folder, whose
# source properties apply.
function(qnd_batches out dir)
  cmake_parse_arguments(B "" "BASE" "SOURCES;OWN_UNIT" ${ARGN})
  set(base "${CMAKE_CURRENT_SOURCE_DIR}")
  if(B_BASE)
    set(base "${B_BASE}")
  endif()
  set(compile_properties INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS)
  set(own)
  foreach(src IN LISTS B_OWN_UNIT)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${base}")
    list(APPEND own "${abs}")
  endforeach()
  set(alone)
  set(groups)
  foreach(src IN LISTS B_SOURCES)
    set(batchable FALSE)
    if(NOT src MATCHES "^\\$<" AND src MATCHES "\\.(cpp|cc|cxx)$" AND QND_BATCH GREATER 1)
      get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${base}")
      string(FIND "${abs}" "${CMAKE_BINARY_DIR}/" in_build)
      get_source_file_property(generated "${abs}" DIRECTORY "${base}" GENERATED)
      if(NOT in_build EQUAL 0 AND NOT generated AND NOT abs IN_LIST own)
        set(batchable TRUE)
      endif()
    endif()
    if(batchable)
      get_filename_component(folder "${abs}" DIRECTORY)
      set(properties)
      foreach(property IN LISTS compile_properties)
        get_source_file_property(value "${abs}" DIRECTORY "${base}" ${property})
        if(value)
          list(APPEND properties "${property}=${value}")
        endif()
      endforeach()
      string(MD5 key "${folder};${properties}")
      if(NOT key IN_LIST groups)
        list(APPEND groups ${key})
        set(in_${key})
        set(properties_${key} ${abs})
      endif()
      list(APPEND in_${key} "${abs}")
    else()
      list(APPEND alone "${src}")
    endif()
  endforeach()

  set(batches)
  set(index 0)
  foreach(key IN LISTS groups)
    list(LENGTH in_${key} count)
    if(count LESS 2)
      list(APPEND alone ${in_${key}})
      continue()
    endif()
    set(content "")
    set(in_batch 0)
    set(group_batches)
    foreach(abs IN LISTS in_${key})
      file(RELATIVE_PATH rel "${dir}" "${abs}")
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR in_batch "${in_batch} + 1")
      if(in_batch EQUAL QND_BATCH)
        qnd_write_if_changed("${dir}/batch${index}.cpp" "${content}")
        list(APPEND group_batches "${dir}/batch${index}.cpp")
        math(EXPR index "${index} + 1")
        set(content "")
        set(in_batch 0)
      endif()
    endforeach()
    if(in_batch GREATER 0)
      qnd_write_if_changed("${dir}/batch${index}.cpp" "${content}")
      list(APPEND group_batches "${dir}/batch${index}.cpp")
      math(EXPR index "${index} + 1")
    endif()
    # The group's first source stands for all: they share these properties.
    foreach(property IN LISTS compile_properties)
      get_source_file_property(value "${properties_${key}}" DIRECTORY "${base}" ${property})
      if(value)
        set_property(SOURCE ${group_batches} DIRECTORY "${base}" PROPERTY ${property} "${value}")
      endif()
    endforeach()
    list(APPEND batches ${group_batches})
  endforeach()
  set(${out} ${batches} ${alone} PARENT_SCOPE)
endfunction()

# Under clang the libraries' units read the common standard headers from
# one precompiled header, made by an object library of its own in the top
# folder, so with the flags every library shares. A precompiled header
# serves only units compiled with the flags and macros it was made with: a
# library with a visibility of its own or with QND_OWN_HEADERS set (its
# packages' flags are not the others'), and a source with compile options of
# its own, read the headers as written.
set(QND_LIBRARY_PRECOMPILED_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>)
function(qnd_library_headers)
  if(NOT QND_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/qnd_library_headers.cpp")
  qnd_write_if_changed("${source}" "// The precompiled header of the libraries is made with this unit.\n")
  add_library(qnd_library_headers OBJECT "${source}")
  qnd_precompile(qnd_library_headers ${QND_LIBRARY_PRECOMPILED_HEADERS})
endfunction()

# qnd_precompile(<target> <headers...>): <target> makes the precompiled
# header of <headers> for the targets that reuse it.
function(qnd_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # Without a time stamp in it the header's content alone decides whether
  # the compiler cache may reuse the objects built from it.
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()

function(qnd_use_library_headers target source_dir)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  get_target_property(precompiled ${target} PRECOMPILE_HEADERS)
  get_target_property(own_headers ${target} QND_OWN_HEADERS)
  if(visibility OR precompiled OR own_headers)
    return()
  endif()
  set(cxx FALSE)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    set(cxx TRUE)
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS)
      get_source_file_property(value "${src}" DIRECTORY "${source_dir}" ${property})
      if(value)
        set_property(SOURCE "${src}" DIRECTORY "${source_dir}" PROPERTY SKIP_PRECOMPILE_HEADERS ON)
        break()
      endif()
    endforeach()
  endforeach()
  if(cxx)
    target_precompile_headers(${target} REUSE_FROM qnd_library_headers)
  endif()
endfunction()

# qnd_batch_targets(<folder>)
# Batches the sources of every library and program made in <folder> and
# below, as qnd_batches does for tests. The library sources whose file-local
# names clash with a neighbour's are listed in QndOwnUnits.cmake and compiled
# alone; a target with QND_BATCHED set was batched where it was made. Called
# once every target has all its sources.
include(QndOwnUnits)
function(qnd_batch_targets folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(batched ${target} QND_BATCHED)
    if(batched OR NOT type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(own)
    foreach(src IN LISTS sources)
      get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
      if(rel IN_LIST QND_OWN_UNITS)
        list(APPEND own "${abs}")
      endif()
    endforeach()
    qnd_batches(batched "${binary_dir}/${target}_batches" SOURCES ${sources} OWN_UNIT ${own}
      BASE "${source_dir}")
    if(NOT batched STREQUAL sources)
      set_property(TARGET ${target} PROPERTY SOURCES ${batched})
    endif()
    if(TARGET qnd_library_headers AND NOT type STREQUAL "EXECUTABLE")
      qnd_use_library_headers(${target} "${source_dir}" ${batched})
    endif()
  endforeach()
  get_property(children DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    qnd_batch_targets("${child}")
  endforeach()
endfunction()
