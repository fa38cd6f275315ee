// Pattern overlay: a repeated 8-bit pattern, less an offset and scaled by a
// strength, added to every channel.
#include "effects/effect_kinds.h"

#include <qndul50/effects.h>

#include <platform/core.h>

#include <array>
#include <optional>

namespace qnd::effects {

namespace {

struct Pattern {
  const BYTE* bytes;
  LONG width;
  LONG height;

  LONG stride() const { return (width + 3) & ~3; }
  BYTE at(LONG x, LONG y) const { return bytes[static_cast<size_t>(y % height) * stride() + static_cast<size_t>(x % width)]; }
};

// Rows r of 16 + 32 r, four columns.
constexpr std::array<BYTE, 4 * 8> kBands = [] {
  std::array<BYTE, 32> p{};
  for (size_t r = 0; r < 8; ++r)
    for (size_t c = 0; c < 4; ++c) p[r * 4 + c] = static_cast<BYTE>(16 + 32 * r);
  return p;
}();

// Columns c of 232 - 16 c, the last one 0.
constexpr std::array<BYTE, 16> kRamp = [] {
  std::array<BYTE, 16> p{};
  for (size_t c = 0; c < 15; ++c) p[c] = static_cast<BYTE>(232 - 16 * c);
  return p;
}();

// 8 x 8 squares of 64 and 192, 64 at the first.
constexpr std::array<BYTE, 16 * 16> kChecks = [] {
  std::array<BYTE, 256> p{};
  for (size_t r = 0; r < 16; ++r)
    for (size_t c = 0; c < 16; ++c) p[r * 16 + c] = ((r / 8 + c / 8) % 2) ? 192 : 64;
  return p;
}();

// The built-in patterns in kind order, ended by one without bits.
constexpr std::array<bxTexturePattern, 4> kBuiltIn{{
    {"Venetian Blinds", kBands.data(), 4, 8},
    {"Vertical Blinds", kRamp.data(), 16, 1},
    {"Checker Board", kChecks.data(), 16, 16},
    {"", nullptr, 0, 0},
}};

std::optional<Pattern> PatternOf(const Params& params) {
  if (params.kind == -1) {
    const LONG width = params.b & 0xFFFF, height = (params.b >> 16) & 0xFFFF;
    if (!params.a || width == 0 || height == 0) return std::nullopt;
    return Pattern{reinterpret_cast<const BYTE*>(params.a), width, height};
  }
  if (params.kind < 0 || params.kind >= static_cast<LONG>(kBuiltIn.size()) - 1) return std::nullopt;
  const bxTexturePattern& built = kBuiltIn[static_cast<size_t>(params.kind)];
  return Pattern{built.bits, built.width, built.height};
}

}  // namespace

void PatternOverlay(const Source& source, const Target& target, const Area& area, const Params& params) {
  const std::optional<Pattern> pattern = PatternOf(params);
  if (!pattern) return;
  const int strength = static_cast<SHORT>(params.c & 0xFFFF);
  const int offset = static_cast<SHORT>((params.c >> 16) & 0xFFFF);
  // One addition per pattern value, worked out once.
  std::array<int, 256> added{};
  for (int v = 0; v < 256; ++v) added[static_cast<size_t>(v)] = MulDiv(v - offset, strength, 100);
  for (LONG y = area.top; y <= area.bottom; ++y) {
    for (LONG x = area.left; x <= area.right; ++x) {
      const int add = added[pattern->at(x, y)];
      const BYTE* in = source.at(x, y);
      BYTE* out = target.at(x, y);
      for (int ch = 0; ch < 3; ++ch) out[ch] = ClampByte(in[ch] + add);
    }
  }
}

}  // namespace qnd::effects

const bxTexturePattern* bxGetTexturePatterns() { return qnd::effects::kBuiltIn.data(); }
