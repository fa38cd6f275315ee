// Front, side and back parts: the side walls and caps that the bevel layers
// left in the result table become model polygons, either as separate
// " - front", " - side" and " - back" objects under a new group (part mode
// 3) or inside the bevelled object itself (part mode 1).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "solids/bevel_results.h"

// The outline groups of a model: a polygon and the hole polygons after it.
std::vector<std::pair<std::int32_t, std::int32_t>> OutlineGroupRanges(std::int16_t model);

// The settings the assembly reads from the bevel in progress.
struct BevelAssembly {
  int bothSides = 0;
  int flip = 0;          // the object's orientation switch
  int redraw = 0;
  int withUndo = 0;
  int invertSideColor = 0;
  float a0 = 0.0f;  // the profile's first angle, unmirrored
  bool lastOfList = true;                // s is the last object of the bevel list
  std::vector<std::int16_t> undoList;    // recorded with action 38 after the last object
  std::vector<std::pair<std::int32_t, std::int32_t>> groups;  // s's outline groups before the bevel
};

// The parts of the current object s; the new group (or s) is current afterwards.
void AssembleBevelParts(BevelResultTable& table, const BevelAssembly& settings);
// Everything into s: 0, -1 cancelled, or the region completion's status
// (s is then left as it was, so a retry starts clean).
int AssembleInPlace(BevelResultTable& table, const BevelAssembly& settings);
// A new mesh object from one list of the first group's entry (0 side
// faces, 1 front cap, 2 back cap); -1 when the list has no regions.
std::int16_t MakeBevelPart(BevelResultTable& table, int orientation, std::int16_t source, int kind, int withUndo,
                           int vertexMode, std::int32_t firstGroupKey);
// The loops of a slot's regions as new polygons of the current object
// without vertex sharing; faced by flip and the sign of the angle.
void AddRegionsToObject(SolidFace* slot, int flip, double angle, int redraw);
// Names a part after the group ("" for the group itself) with the suffix,
// when its own name has at most 23 characters.
void NameBevelPart(std::int16_t part, std::int16_t group, const char* suffix);
// Red, green and blue replaced by 255 minus each, the fourth byte kept.
void InvertedColor(const std::uint8_t in[4], std::uint8_t out[4]);
