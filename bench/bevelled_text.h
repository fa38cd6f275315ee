// The 3D renderer benchmarks' text: typed in DejaVu Sans at the pen in the
// sample's orange, its group selected and bevelled with a chamfer 12 deep.
#pragma once

#include <platform/gdi.h>

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/selection_manager.h"
#include "solids/apply_bevel.h"
#include "solids/text_fonts.h"

// The text's group, -1 when the font, the typing or the bevel fails.
inline std::int16_t BevelledText(const std::string& text, int points, int x, int y) {
  HDC dc = CreateCompatibleDC(0);
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = points;
  std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  if (!font || !font->GetGdiFont()) return -1;
  SelectObject(dc, font->GetGdiFont());
  PenX = static_cast<std::int16_t>(x);
  PenY = static_cast<std::int16_t>(y);
  TextPlacement placement;
  placement.color[0] = 220;
  placement.color[1] = 160;
  placement.color[2] = 50;
  for (const char c : text) font->TypeKey(dc, static_cast<unsigned char>(c), 1, &placement);
  const std::int16_t group = font->GetGroupObject();
  DeleteDC(dc);
  if (group < 0) return -1;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(group, 0);
  BevelStyle style{};
  style.bevel_numLayers = 2;
  style.bevel_outlinePt[0] = {-1.5708f, 12.0f};
  style.bevel_outlinePt[1] = {-0.785398f, 1.5f};
  style.partMode = 1;
  style.bevelSize = 1.5f;
  style.depth = 12.0f;
  return ApplyBevelToSelection(style, 0, 0) == 1 ? group : -1;
}
