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

inline constexpr int kNoticeProPicture = 4;
inline constexpr std::uint8_t kPictureLoadNoAsking = 1u << 2;
inline constexpr std::uint8_t kPictureLoadMissingFails = 1u << 7;

void FreePictureRelocations();

// Loads the record's picture into out (left empty when none was loaded);
// readFlag, when given, becomes 1 when pixels were read. 1, or 0 when a
// missing picture must fail the load.
int LoadMapPicture(MapRecord* record, ImageHandle* out, int ignored, int* readFlag);
