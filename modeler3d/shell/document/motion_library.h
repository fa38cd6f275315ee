// The motion library files installed beside the program: which family file
// a gallery choice names, which entry of it, and the checked reading of the
// file's tables that gives the entry's position.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "views/motion_index_header.h"

// The motions gallery's choice: 23 values whose meaning is the gallery's.
using MotionChoice = std::array<std::int32_t, 23>;

inline constexpr int kMotionCategories = 16;
inline constexpr int kMotionLibraryHeaderSize = kMotionIndexHeaderSize;

// The family file's name without its extension for a category 1 to 16; null
// for any other.
const char* MotionFamilyName(int category);
// The entry of the family's library the choice names; none for a category
// outside 1 to 16 or a "spin" whose c11 is not 1, 2 or 3.
std::optional<std::int32_t> MotionEntryNumber(int category, const MotionChoice& c);

// What the tables of a library say of one entry.
struct MotionLibraryEntry {
  enum Status { Found, BadHeader, BadCount, EntryBeyondCount };
  Status status;
  std::int32_t count;     // N of the header; -1 when no "C" starts it
  std::int32_t position;  // the entry's file position, when found
};

// Reads the header, its count given by `header`, and the two tables from
// the start of the file and no further; a header without "C", a count below
// 1 or larger than the file holds, or an entry of N or more is refused.
MotionLibraryEntry ReadMotionLibraryEntryPosition(std::FILE* file, std::int32_t entry,
                                                  std::int32_t (*header)(std::FILE*) = MotionIndexHeader);
