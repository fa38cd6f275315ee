#include "scene/scene_colour.h"

#include <cstddef>

namespace {

// The colour of object 0, two units with the scale between them.
constexpr std::size_t kFixedFields = 4 + 2 + 4 + 2;
// The sizes of the three optional setting groups behind their switches.
constexpr std::size_t kGroupSizes[3] = {7 * 2, 4 * 2, 1 * 2};
// The trailing fields written only by later versions: a skipped 16-bit
// value, three bytes, two 16-bit values, an unsigned 16-bit value and a
// float; then one byte.
constexpr std::size_t kTrailingBlock = 2 + 3 + 2 + 2 + 2 + 4;
constexpr std::size_t kTrailingByte = 1;
constexpr std::size_t kColourField = 4;

// Where the fields after the setting groups start; 0 when the bytes end
// inside the fixed fields or a group.
std::size_t AfterGroups(const std::vector<std::uint8_t>& s) {
  std::size_t at = kFixedFields;
  for (const std::size_t group : kGroupSizes) {
    if (s.size() < at + 2) return 0;
    const bool present = (s[at] & 1) != 0;
    at += 2 + (present ? group : 0);
  }
  return s.size() < at ? 0 : at;
}

}  // namespace

std::optional<std::uint32_t> ReadSceneColourField(const std::vector<std::uint8_t>& settings) {
  const std::size_t after = AfterGroups(settings);
  if (after == 0) return std::nullopt;
  const std::size_t at = after + kTrailingBlock + kTrailingByte;
  if (settings.size() < at + kColourField || settings[at + 3] != 1) return std::nullopt;
  return static_cast<std::uint32_t>(settings[at]) | static_cast<std::uint32_t>(settings[at + 1]) << 8 |
         static_cast<std::uint32_t>(settings[at + 2]) << 16 | 1u << 24;
}

std::vector<std::uint8_t> WithSceneColourField(std::vector<std::uint8_t> settings, std::uint32_t colour) {
  const std::size_t after = AfterGroups(settings);
  if (after == 0) return settings;
  const std::size_t at = after + kTrailingBlock + kTrailingByte;
  if (settings.size() < at + kColourField) settings.resize(at + kColourField, 0);
  for (std::size_t c = 0; c < 3; ++c) settings[at + c] = static_cast<std::uint8_t>(colour >> (8 * c));
  settings[at + 3] = 1;
  return settings;
}
