#include "shell/document/motion_library.h"

#include <vector>

namespace {

constexpr const char* kFamilies[kMotionCategories] = {"orbit", "arc",   "slide", "fade",     "spin",     "spiral",
                                                      "slide", "stretch", "swing", "bounce", "misc",     "zoom",
                                                      "pendulum", "skid", "slid&spn", "rotate"};

std::int32_t Little32(const unsigned char* b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

// The slide families (3 and 7) keep their second half for c15 = 0.
std::int32_t Slide(const MotionChoice& c) { return c[1] * 4 + c[2] + (c[15] == 0 ? 32 : 0); }

std::optional<std::int32_t> SpinStep(const MotionChoice& c) {
  switch (c[11]) {
    case 1: return c[12] >= 6 ? c[12] - 6 : c[12];
    case 2: return c[7] + (c[12] - 4) * 16 + 6;
    case 3: return c[12] + 70;
    default: return std::nullopt;
  }
}

std::int32_t PendulumStep(const MotionChoice& c) {
  if (c[14] != 1) return c[3];
  return c[3] > 3 ? c[3] - 4 : c[3] + 2;
}

}  // namespace

const char* MotionFamilyName(int category) {
  return category >= 1 && category <= kMotionCategories ? kFamilies[category - 1] : nullptr;
}

std::optional<std::int32_t> MotionEntryNumber(int category, const MotionChoice& c) {
  switch (category) {
    case 1: return c[0] * 12 + c[6] * 6 + c[10] * 2 + c[2];
    case 2: return c[1] * 4 + c[2];
    case 3: return Slide(c);
    case 4: return c[18] * 3 + c[5];
    case 5: {
      const std::optional<std::int32_t> s = SpinStep(c);
      if (!s) return std::nullopt;
      return c[0] * 80 + *s;
    }
    case 6: return c[0] * 32 + c[1] * 4 + c[2];
    case 7: return Slide(c);
    case 8: return c[20] == 1 ? c[0] * 7 + c[12] + 4 : c[0] - 3;
    case 9: return c[3] * 4 + c[2];
    case 10: return c[1] * 2 + c[2];
    case 11: return c[9] * 4 + c[2];
    case 12: return c[19] == 0 ? c[16] * 4 + c[2] : c[0] * 4 + c[16] * 12 + c[2] + 8;
    case 13: return c[14] * 72 + c[4] * 4 + PendulumStep(c) * 12 + c[2];
    case 14: return c[1] * 4 + c[2];
    case 15: return c[0] * 32 + c[1] * 4 + c[2];
    case 16: return c[0] * 8 + c[21] * 24 + c[6] * 4 + c[2];
    default: return std::nullopt;
  }
}

MotionLibraryEntry ReadMotionLibraryEntryPosition(std::FILE* file, std::int32_t entry,
                                                  std::int32_t (*header)(std::FILE*)) {
  if (std::fseek(file, 0, SEEK_END) != 0) return {MotionLibraryEntry::BadHeader, -1, 0};
  const long size = std::ftell(file);
  std::rewind(file);
  const std::int32_t count = header(file);
  if (size < kMotionLibraryHeaderSize || count == -1 || std::fseek(file, kMotionLibraryHeaderSize, SEEK_SET) != 0)
    return {MotionLibraryEntry::BadHeader, -1, 0};
  // Both tables must lie inside the file, after the header.
  const long tables = size - kMotionLibraryHeaderSize;
  if (count < 1 || count > tables / 8) return {MotionLibraryEntry::BadCount, count, 0};
  if (entry < 0 || entry >= count) return {MotionLibraryEntry::EntryBeyondCount, count, 0};
  std::vector<unsigned char> positions(static_cast<size_t>(count) * 4);
  if (std::fread(positions.data(), 1, positions.size(), file) != positions.size())
    return {MotionLibraryEntry::BadCount, count, 0};
  // The second table is part of the layout and not used here; its size was
  // checked with the count.
  return {MotionLibraryEntry::Found, count, Little32(positions.data() + static_cast<size_t>(entry) * 4)};
}
