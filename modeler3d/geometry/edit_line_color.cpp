/*
 * Splits the packed current colour into 16-bit channels and keeps them with their float
 * equivalents.
 */
#include "geometry/edit_line_color.h"

#include "images/scene_services.h"

std::uint16_t EditLineColor[3] = {0, 0, 0};
float EditLineColorF[3] = {0.0f, 0.0f, 0.0f};

void GetEditLineColor16(std::uint16_t out[3]) {
  const std::uint32_t value = g_intHolder != nullptr ? static_cast<std::uint32_t>(*g_intHolder->ValueAddress()) : 0;
  // For 0x01204080 red is 0x8000, green 0x4000 and blue 0x2000; the fourth byte is ignored.
  for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint16_t>(((value >> (8 * c)) & 0xFF) << 8);
}

void ApplyEditLineColor() {
  GetEditLineColor16(EditLineColor);
  for (int c = 0; c < 3; ++c) EditLineColorF[c] = static_cast<float>(EditLineColor[c]) / 65535.0f;
}
