// Placement of the editor frame.
#include "frame/frame_placement.h"

#include <array>
#include <cstdint>

// Chooses the editor's rectangle and converts it to and from the settings bytes. The four edges
// are stored as left, top, right, bottom. Without a usable saved place, an 800 by 600 screen gives
// 200, 150, 600, 450.
RECT dshEditorRect(const std::optional<RECT>& saved, int screenWidth, int screenHeight) {
  if (saved && saved->right <= screenWidth && saved->bottom <= screenHeight) return *saved;
  return {screenWidth / 4, screenHeight / 4, 3 * screenWidth / 4, 3 * screenHeight / 4};
}

std::optional<RECT> dshReadEditorPos(bxCSettings& settings) {
  std::array<uint8_t, 16> bytes{};
  if (!settings.GetBinary("Preferences", "DatasheetPos", bytes.data(), static_cast<UINT>(bytes.size())))
    return std::nullopt;
  const auto field = [&](int i) {
    return static_cast<LONG>(static_cast<int32_t>(uint32_t{bytes[i * 4]} | uint32_t{bytes[i * 4 + 1]} << 8 |
                                                  uint32_t{bytes[i * 4 + 2]} << 16 | uint32_t{bytes[i * 4 + 3]} << 24));
  };
  return RECT{field(0), field(1), field(2), field(3)};
}

BOOL dshWriteEditorPos(bxCSettings& settings, const RECT& rect) {
  std::array<uint8_t, 16> bytes{};
  const std::array<LONG, 4> fields{rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i) {
    // Going through unsigned keeps the shifts well defined for negative edges; 300 is stored as
    // the bytes 2C 01 00 00.
    const auto v = static_cast<uint32_t>(static_cast<int32_t>(fields[i]));
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
  }
  return settings.WriteBinary("Preferences", "DatasheetPos", bytes.data(), static_cast<UINT>(bytes.size()));
}
