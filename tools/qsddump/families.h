// The payload of each tag family, as the file format's family table gives it.
#pragma once

#include <cstdint>
#include <string_view>

namespace qsd {

enum class Payload {
  Byte,      // BL BY
  Short,     // NC SH (NC signed)
  Long,      // LO FX TV
  Point16,   // PT
  Point32,   // pt
  Rect16,    // RE
  Rect32,    // re
  Double,    // DO
  Color,     // CL
  Bytes22,   // aC
  TimeStamp, // TS
  Points8,   // XC
  Pairs10,   // XP
  String8,   // ST
  String32,  // SR NS
  Counted,   // every other family: 32-bit length, then that many bytes
};

inline Payload PayloadOf(std::string_view family) {
  struct Row {
    const char* family;
    Payload payload;
  };
  static constexpr Row kRows[] = {
      {"BL", Payload::Byte},     {"BY", Payload::Byte},      {"NC", Payload::Short},    {"SH", Payload::Short},
      {"LO", Payload::Long},     {"FX", Payload::Long},      {"TV", Payload::Long},     {"PT", Payload::Point16},
      {"pt", Payload::Point32},  {"RE", Payload::Rect16},    {"re", Payload::Rect32},   {"DO", Payload::Double},
      {"CL", Payload::Color},    {"aC", Payload::Bytes22},   {"TS", Payload::TimeStamp}, {"XC", Payload::Points8},
      {"XP", Payload::Pairs10},  {"ST", Payload::String8},   {"SR", Payload::String32}, {"NS", Payload::String32}};
  for (const Row& row : kRows) {
    if (family == row.family) return row.payload;
  }
  return Payload::Counted;
}

inline bool IsCompressedFamily(std::string_view family) { return family == "DZ" || family == "PZ"; }

}  // namespace qsd
