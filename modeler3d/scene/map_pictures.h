// Loading the picture a map record names: files not found are asked for
// through the active view, the user's answers remembered for the rest of the
// map section, and "pro" pictures, which this program cannot show, noticed once.
#pragma once

#include <cstdint>
#include <forward_list>

#include "images/file_path.h"
#include "images/image_registry.h"
#include "scene/map_records.h"

struct PictureRelocation {
  FilePath stored;
  FilePath replacement;
  // Non-zero: the user declined to look for the file; later records with the
  // stored path load no picture.
  std::uint32_t skip = 0;
};

// Newest entry first.
extern std::forward_list<PictureRelocation> PictureRelocationList;
// Set at start; cleared once the notice about "pro" pictures was shown.
extern std::uint32_t ProNoticePending;
// Bit 2: do not ask for missing pictures; bit 7: a missing picture then fails the load.
extern std::uint8_t PictureLoadOptions;

inline constexpr std::uint8_t kPictureLoadNoAsking = 1u << 2;
inline constexpr std::uint8_t kPictureLoadMissingFails = 1u << 7;

void FreePictureRelocations();

// Map flag bits: a picture sequence, pixels not read, an empty picture made
// in memory, the scene's background picture.
inline constexpr std::uint32_t kMapSequence = 1u << 1;
inline constexpr std::uint32_t kMapNoPixels = 1u << 2;
inline constexpr std::uint32_t kMapEmptyPicture = 1u << 3;
inline constexpr std::uint32_t kMapBackground = 1u << 4;
// Bit 10 of the type word keeps the switches the picture file sets.
inline constexpr std::uint16_t kMapKeepFileSwitches = 1u << 10;

// Loads the record's picture into out (left empty when none was loaded);
// readFlag, when given, becomes 1 when pixels were read. 1, or 0 when a
// missing picture must fail the load.
int LoadMapPicture(MapRecord* record, ImageHandle* out, int ignored, int* readFlag);

// Puts a fresh picture of the file name into the registered picture's entry,
// keeping its switches, after the record's kind and mode are translated to
// the picture's codes.
void AdoptRelocatedPicture(const ImageHandle& picture, const char* name, MapRecord* record);
