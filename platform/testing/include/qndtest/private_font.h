// TrueType files of families no test environment has: Liberation Sans with
// its family name rewritten in place (same length), so tests can add and
// embed a face the system lacks; the symbol variants also say they are
// symbol fonts, by their code pages or by their character map.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qndtest {

inline constexpr const char* kPrivateFontFamily = "Quendar Sanstst";
inline constexpr const char* kPrivateSymbolFamily = "Quendar Symbols";

// How a symbol variant tells that it is one.
enum class SymbolMark { kNone, kCodePage, kCharacterMap };

namespace private_font_detail {

inline uint32_t Read32(const std::vector<char>& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

inline uint16_t Read16(const std::vector<char>& bytes, size_t at) {
  return static_cast<uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]));
}

// The offset of the table with this tag, 0 when the file has none.
inline size_t TableOffset(const std::vector<char>& bytes, const char tag[4]) {
  if (bytes.size() < 12) return 0;
  const uint16_t tables = Read16(bytes, 4);
  for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= bytes.size(); ++i) {
    const size_t entry = 12 + 16 * i;
    if (std::string(bytes.data() + entry, 4) == std::string(tag, 4)) return Read32(bytes, entry + 8);
  }
  return 0;
}

inline void Mark(std::vector<char>& bytes, SymbolMark mark) {
  if (mark == SymbolMark::kCodePage) {
    // OS/2 ulCodePageRange1 (offset 78, version 1 and later): bit 31 is the symbol set.
    if (const size_t os2 = TableOffset(bytes, "OS/2"); os2 != 0 && os2 + 82 <= bytes.size()) bytes[os2 + 78] |= '\x80';
  } else if (mark == SymbolMark::kCharacterMap) {
    // Every Windows Unicode subtable becomes a Windows symbol one (encoding 0).
    const size_t cmap = TableOffset(bytes, "cmap");
    if (cmap == 0 || cmap + 4 > bytes.size()) return;
    const uint16_t count = Read16(bytes, cmap + 2);
    for (size_t i = 0; i < count && cmap + 4 + 8 * (i + 1) <= bytes.size(); ++i) {
      const size_t record = cmap + 4 + 8 * i;
      if (Read16(bytes, record) == 3 && Read16(bytes, record + 2) == 1) bytes[record + 3] = 0;
    }
  }
}

}  // namespace private_font_detail

// Liberation Sans under the family `to` (15 characters, as "Liberation Sans").
inline std::vector<char> PrivateFontBytes(const std::string& to = kPrivateFontFamily,
                                          SymbolMark mark = SymbolMark::kNone) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "Liberation Sans";
  if (to.size() != from.size()) return {};
  // The name table holds the family both as single bytes and as UTF-16BE.
  for (int wide = 0; wide < 2; ++wide) {
    const size_t step = wide ? 2 : 1;
    const size_t span = from.size() * step;
    for (size_t at = 0; at + span <= bytes.size(); ++at) {
      bool same = true;
      for (size_t i = 0; i < from.size() && same; ++i)
        same = bytes[at + i * step + (wide ? 1 : 0)] == from[i] && (!wide || bytes[at + i * step] == 0);
      if (!same) continue;
      for (size_t i = 0; i < to.size(); ++i) bytes[at + i * step + (wide ? 1 : 0)] = to[i];
    }
  }
  private_font_detail::Mark(bytes, mark);
  return bytes;
}

// Writes the private font (or another family of it) to `path` and gives whether that worked.
inline bool WritePrivateFont(const std::filesystem::path& path, const std::string& family = kPrivateFontFamily,
                             SymbolMark mark = SymbolMark::kNone) {
  const auto bytes = PrivateFontBytes(family, mark);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good();
}

}  // namespace qndtest
