// A TrueType file of a family no test environment has: Liberation Sans with
// its family name rewritten in place to "Quendar Sanstst" (same length), so
// tests can add and embed a face the system lacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qndtest {

inline constexpr const char* kPrivateFontFamily = "Quendar Sanstst";

inline std::vector<char> PrivateFontBytes() {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "Liberation Sans";
  const std::string to = kPrivateFontFamily;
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
  return bytes;
}

// Writes the private font to `path` and gives whether that worked.
inline bool WritePrivateFont(const std::filesystem::path& path) {
  const auto bytes = PrivateFontBytes();
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good();
}

}  // namespace qndtest
