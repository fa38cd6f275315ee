// What the text calls share: ANSI text decoded into characters, the DC's
// font at its device size, per-DC spacing, and drawing one run of text.
#pragma once

#include "gdi/dc.h"
#include "gdi/font_cache.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform::gdi {

// One character of ANSI text: its Unicode value and how many bytes it took.
struct TextChar {
  char32_t code = 0;
  int bytes = 1;
};
std::vector<TextChar> DecodeAnsi(std::string_view text);

// The font selected in the DC, realised with its height in device pixels.
std::shared_ptr<FontInstance> DcFont(DeviceContext& dc);

// Device advance of each character: glyph advance plus the DC's character
// extra, and the justification share on break characters.
std::vector<int> DeviceAdvances(DeviceContext& dc, const TextSpacing& spacing, FontInstance& font,
                                std::span<const TextChar> chars);
// Device advances from a caller's logical distances, one per byte.
std::vector<int> AdvancesFromDx(const DeviceContext& dc, std::span<const TextChar> chars, const INT* dx);

// Logical lengths of device lengths along each axis.
int LogicalX(const DeviceContext& dc, int device_length);
int LogicalY(const DeviceContext& dc, int device_length);

// Draws characters from a device reference point placed by the alignment
// (TA_ flags), with ETO_OPAQUE and ETO_CLIPPED against a device rectangle.
// Returns the device point where the run ends along its baseline direction.
struct TextRun {
  std::span<const TextChar> chars;
  std::span<const int> advances;
  POINT reference{};
  UINT align = 0;
  UINT options = 0;
  const RECT* rect = nullptr;  // device rectangle of ETO_OPAQUE and ETO_CLIPPED
};
// Adds the run's glyph outlines to the DC's path instead of drawing.
void OutlineTextRun(DeviceContext& dc, FontInstance& font, int escapement, const TextRun& run);
POINT DrawTextRun(DeviceContext& dc, FontInstance& font, int escapement, const TextRun& run);

// Fills the device rectangle of a bar below characters in the text colour,
// clipped to a device rectangle when one is given.
void FillBar(DeviceContext& dc, RECT bar, COLORREF color, const RECT* clip);

}  // namespace platform::gdi
