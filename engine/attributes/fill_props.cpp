// Gradients are edited stop by stop: the stored stops of a reversed or
// mirrored gradient are turned back into the stops the user gave, and built
// again from them on a set. Outlines are edited point by point.
#include <qndul50/dcutil.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "render/outline.h"
#include "render/scale.h"

namespace {

constexpr LONG kFull = 0x8000;
constexpr LONG kHalf = 0x4000;
constexpr LONG kMaxIntensity = 65535;
constexpr LONG kInches = 1;
constexpr BYTE kPictureKind = 4;
constexpr BYTE kShapeKind = 5;

struct Stop {
  DWORD color;
  LONG position;
  bool operator==(const Stop&) const = default;
};

bool Given(WORD state) { return attrState(state) == kStateValid; }
bool KnownUnit(LONG unit) { return unit >= 1 && unit <= 3; }

// The gradient's kind is its "BYET" byte, its variant the "BYED" byte, its
// intensity the "SHES" word and its four kind values the "REBR" rectangle.
BYTE KindOf(const qxDataPair* pair) { return pair->et; }
BYTE VariantOf(const qxDataPair* pair) { return pair->ed; }

bool Reversed(BYTE kind, BYTE variant) {
  LONG r = variant;
  if (kind == kPictureKind) r = variant & 1;
  else if (kind == kShapeKind) r = (variant == 1 || variant == 2) ? 1 : 0;
  return r == 1 || r == 2;
}
bool Mirrored(BYTE kind, BYTE variant) { return variant >= 2 && kind <= 3; }

DWORD ColorWord(const qxColor& color) {
  DWORD word = 0;
  std::memcpy(&word, &color, sizeof word);
  return word;
}

// The stored stops as the user gave them.
std::vector<Stop> UserStops(const qxDataPair* pair) {
  std::vector<Stop> stops;
  const LONG held = pair->values != nullptr ? bxSizePtr(pair->values) / static_cast<LONG>(sizeof(LONG)) : 0;
  const LONG n = std::clamp<LONG>(pair->kind, 0, held);
  if (n == 0) return stops;
  const auto* positions = static_cast<const WORD*>(pair->first);
  const bool hasPositions = positions != nullptr && bxSizePtr(positions) / static_cast<LONG>(sizeof(WORD)) >= n;
  const bool reversed = Reversed(KindOf(pair), VariantOf(pair));
  const bool mirrored = Mirrored(KindOf(pair), VariantOf(pair));
  const LONG m = mirrored ? (n + 1) / 2 : n;
  stops.reserve(static_cast<size_t>(m));
  for (LONG i = 0; i < m; ++i) {
    const LONG k = reversed ? m - i - 1 : i;
    LONG p = hasPositions ? positions[k] : (n > 1 ? k * kFull / (n - 1) : 0);
    if (reversed) p = (mirrored ? kHalf : kFull) - p;
    if (mirrored) p *= 2;
    stops.push_back({static_cast<DWORD>(pair->values[k]), p});
  }
  return stops;
}

// The stops to store for the user's stops, so that UserStops gives them back.
std::vector<Stop> StoredStops(const std::vector<Stop>& given, bool reversed, bool mirrored) {
  const LONG c = static_cast<LONG>(given.size());
  const LONG top = mirrored ? kHalf : kFull;
  std::vector<Stop> stored;
  stored.reserve(static_cast<size_t>(mirrored ? 2 * c - 1 : c));
  for (LONG i = 0; i < c; ++i) {
    const Stop& from = given[static_cast<size_t>(reversed ? c - 1 - i : i)];
    const LONG p = mirrored ? from.position / 2 : from.position;
    stored.push_back({from.color, reversed ? top - p : p});
  }
  if (mirrored) {
    for (LONG k = 0; k + 2 <= c; ++k) {
      const Stop& from = stored[static_cast<size_t>(c - 2 - k)];
      stored.push_back({from.color, kFull - from.position});
    }
  }
  return stored;
}

void DeriveType(qxDataPair* pair, bool kindValuesGiven) {
  const BYTE variant = VariantOf(pair);
  switch (KindOf(pair)) {
    case 0: pair->reference = 1; break;
    case 1: pair->reference = 8; break;
    case 2: pair->reference = 10; break;
    case 3: pair->reference = 6; break;
    case kPictureKind:
      if (variant <= 1) {
        pair->reference = 0;
      } else {
        pair->reference = 16;
        pair->value = kindValuesGiven ? 16 : 0;
      }
      break;
    case kShapeKind: {
      constexpr LONG kShapes[4] = {5, 9, 6, 10};
      pair->reference = 16;
      pair->value = kShapes[std::min<BYTE>(variant, 3)];
      break;
    }
    default: break;
  }
}

// Two stops for a gradient without stops: the base colour and its tint by the intensity.
std::vector<Stop> DefaultStops(const qxDataPair* pair) {
  const qxColor base = pair->color;
  const LONG percent = static_cast<LONG>(static_cast<WORD>(pair->es)) * 100 / kMaxIntensity;
  const COLORREF tinted =
      uiSetColor({0, RGB(base.red, base.green, base.blue), static_cast<WORD>(UISC_TINT | percent)});
  const qxColor second{GetRValue(tinted), GetGValue(tinted), GetBValue(tinted), 0};
  return {{ColorWord(base), 0}, {ColorWord(second), kFull}};
}

// The stops the record gives: positions missing altogether are spread evenly.
LONG GivenStops(const qxGradientProps* a, std::vector<Stop>* stops) {
  const INT_PTR count = a->stopColors.GetSize();
  const INT_PTR positions = a->stopPositions.GetSize();
  if (positions != 0 && positions != count) return qxBadArgument;
  for (INT_PTR i = 0; i < count; ++i) {
    const LONG p = positions != 0 ? std::min<LONG>(a->stopPositions[i], kFull)
                                  : (count > 1 ? static_cast<LONG>(i * kFull / (count - 1)) : 0);
    stops->push_back({a->stopColors[i], p});
  }
  return qxOK;
}

LONG StoreStops(qxDataPair* pair, const std::vector<Stop>& stored) {
  const auto n = static_cast<LONG>(stored.size());
  auto* colors = static_cast<LONG*>(bxNewArrayPtrN(sizeof(LONG), n));
  auto* positions = static_cast<WORD*>(bxNewArrayPtrN(sizeof(WORD), n));
  if (colors == nullptr || positions == nullptr) {
    bxDisposPtr(colors);
    bxDisposPtr(positions);
    return qxOutOfMemory;
  }
  for (LONG i = 0; i < n; ++i) {
    colors[i] = static_cast<LONG>(stored[static_cast<size_t>(i)].color);
    positions[i] = static_cast<WORD>(stored[static_cast<size_t>(i)].position);
  }
  bxDisposPtr(pair->values);
  bxDisposPtr(pair->first);
  pair->values = colors;
  pair->first = positions;
  pair->kind = n;
  return qxOK;
}

void MergeStops(LONG index, qxGradientProps* a, const std::vector<Stop>& stops) {
  if (index == 0) {
    a->stopColors.SetSize(static_cast<INT_PTR>(stops.size()));
    a->stopPositions.SetSize(static_cast<INT_PTR>(stops.size()));
    for (size_t i = 0; i < stops.size(); ++i) {
      a->stopColors[static_cast<INT_PTR>(i)] = stops[i].color;
      a->stopPositions[static_cast<INT_PTR>(i)] = static_cast<WORD>(stops[i].position);
    }
    attrSetValid(&a->stopsState);
    return;
  }
  if (attrState(a->stopsState) != kStateValid) return;
  bool same = a->stopColors.GetSize() == static_cast<INT_PTR>(stops.size());
  for (size_t i = 0; same && i < stops.size(); ++i) {
    same = a->stopColors[static_cast<INT_PTR>(i)] == stops[i].color &&
           a->stopPositions[static_cast<INT_PTR>(i)] == static_cast<WORD>(stops[i].position);
  }
  if (same) return;
  a->stopColors.RemoveAll();
  a->stopPositions.RemoveAll();
  a->stopsState = kStateMixed;
}

template <typename T>
void Merge(LONG index, LONG all, WORD* state, void* slot, T value) {
  if (attrWanted(all, *state)) attrMergeBytes(index, state, slot, &value, sizeof value);
}

// A point's coordinate in 16.16 inches: its unscaled copy, else the point at the default scale.
LONG InchesOf(const qxShapeOutline* outline, LONG i, int axis) {
  if (outline->unscaled != nullptr && outline->shadow != nullptr && outline->shadow[i].x != kUnsetShadow) {
    return axis == 0 ? outline->unscaled[i].x : outline->unscaled[i].y;
  }
  const POINT& p = outline->points[i];
  return axis == 0 ? gfxCoordToUnits(static_cast<SHORT>(p.x), gfxScreenScale(), kAxisPositionX)
                   : gfxCoordToUnits(static_cast<SHORT>(p.y), gfxScreenScale(), kAxisPositionY);
}

}  // namespace

LONG propGetGradient(LONG index, qxDataPair* pair, qxGradientProps* a) {
  const LONG all = a->all;
  const bool multi = pair->mc != 0;
  Merge(index, all, &a->multiColorState, &a->multiColor, static_cast<LONG>(multi ? 1 : 0));
  if (attrWanted(all, a->baseColorState)) {
    if (multi) a->baseColorState = kStateNotApplicable;
    else Merge(index, all, &a->baseColorState, &a->baseColor, ColorWord(pair->color));
  }
  if (attrWanted(all, a->intensityState)) {
    if (multi) a->intensityState = kStateNotApplicable;
    else Merge(index, all, &a->intensityState, &a->intensity, static_cast<LONG>(static_cast<WORD>(pair->es)));
  }
  if (attrWanted(all, a->stopsState)) {
    if (!multi) {
      a->stopColors.RemoveAll();
      a->stopPositions.RemoveAll();
      a->stopsState = kStateNotApplicable;
    } else {
      try {
        MergeStops(index, a, UserStops(pair));
      } catch (const std::bad_alloc&) {
        return qxOutOfMemory;
      }
    }
  }
  Merge(index, all, &a->kindState, &a->kind, static_cast<LONG>(KindOf(pair)));
  Merge(index, all, &a->variantState, &a->variant, static_cast<LONG>(VariantOf(pair)));
  const LONG values[4] = {pair->rect.left, pair->rect.top, pair->rect.right, pair->rect.bottom};
  if (attrWanted(all, a->kindValuesState)) attrMergeBytes(index, &a->kindValuesState, a->kindValues, values, sizeof values);
  return qxOK;
}

LONG propSetGradient(qxDataPair* pair, qxGradientProps* a) {
  const bool kindGiven = Given(a->kindState);
  const bool variantGiven = Given(a->variantState);
  const bool valuesGiven = Given(a->kindValuesState);
  if ((kindGiven && (a->kind < 0 || a->kind > kShapeKind)) || (variantGiven && (a->variant < 0 || a->variant > 255))) {
    return qxBadArgument;
  }
  std::vector<Stop> stops;
  try {
    if (Given(a->stopsState)) {
      if (LONG status = GivenStops(a, &stops)) return status;
    }
    if (kindGiven) pair->et = static_cast<BYTE>(a->kind);
    if (variantGiven) pair->ed = static_cast<BYTE>(a->variant);
    if (valuesGiven) pair->rect = {a->kindValues[0], a->kindValues[1], a->kindValues[2], a->kindValues[3]};
    if (kindGiven || variantGiven || valuesGiven) DeriveType(pair, valuesGiven);
    if (Given(a->multiColorState)) pair->mc = a->multiColor != 0 ? 1 : 0;
    const bool multi = pair->mc != 0;
    if (!multi) {
      if (Given(a->baseColorState)) std::memcpy(&pair->color, &a->baseColor, sizeof pair->color);
      if (Given(a->intensityState)) {
        // The record is packed: its field is copied out, never bound to a reference.
        const LONG intensity = a->intensity;
        pair->es = static_cast<SHORT>(static_cast<WORD>(std::clamp<LONG>(intensity, 0, kMaxIntensity)));
      }
    }
    const bool rebuild = kindGiven || variantGiven || (Given(a->stopsState) && multi) ||
                         ((Given(a->baseColorState) || Given(a->intensityState)) && !multi);
    if (!rebuild) return qxOK;
    // A two-stop gradient derives its stops again from colour and intensity.
    if (!Given(a->stopsState) && multi) stops = UserStops(pair);
    if (!stops.empty()) pair->mc = 1;
    else stops = DefaultStops(pair);
    const BYTE kind = KindOf(pair);
    const BYTE variant = VariantOf(pair);
    if (LONG status = StoreStops(pair, StoredStops(stops, Reversed(kind, variant), Mirrored(kind, variant)))) {
      return status;
    }
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  if (pair->mc == 0) {
    a->stopColors.RemoveAll();
    a->stopPositions.RemoveAll();
  }
  return qxOK;
}

LONG propGetOutline(LONG index, qxShapeOutline* outline, qxOutlineProps* a) {
  if (index != 0 || !attrWanted(a->all, a->pointsState)) return qxOK;
  a->points.RemoveAll();
  try {
    for (LONG i = 0; outline->points != nullptr && i < outline->count; ++i) {
      a->points.Add({{kInches, InchesOf(outline, i, 0)}, {kInches, InchesOf(outline, i, 1)}});
    }
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  attrSetValid(&a->pointsState);
  return qxOK;
}

LONG propSetOutline(qxShapeOutline* outline, qxOutlineProps* a) {
  if (!Given(a->pointsState)) return qxOK;
  const INT_PTR count = a->points.GetSize();
  if (count > 0xFFFF) return qxBadArgument;
  const auto n = static_cast<LONG>(count);
  std::vector<POINT> points(static_cast<size_t>(n));
  for (LONG i = 0; i < n; ++i) {
    const qxOutlinePoint& given = a->points[i];
    if (!KnownUnit(given.x.unit) || !KnownUnit(given.y.unit)) return qxBadArgument;
    qxMeasure x{kInches, 0};
    qxMeasure y{kInches, 0};
    qxConvertMeasure(&given.x, kInches, 0, &x);
    qxConvertMeasure(&given.y, kInches, 0, &y);
    points[static_cast<size_t>(i)] = {x.value, y.value};
  }
  const LONG bytes = static_cast<LONG>(sizeof(POINT)) * std::max<LONG>(n, 1);
  POINT* arrays[3] = {static_cast<POINT*>(bxNewPtrN(bytes)), static_cast<POINT*>(bxNewPtrN(bytes)),
                      static_cast<POINT*>(bxNewPtrN(bytes))};
  if (arrays[0] == nullptr || arrays[1] == nullptr || arrays[2] == nullptr) {
    for (POINT* block : arrays) bxDisposPtr(block);
    return qxOutOfMemory;
  }
  bxDisposPtr(outline->points);
  bxDisposPtr(outline->shadow);
  bxDisposPtr(outline->unscaled);
  outline->points = arrays[0];
  outline->shadow = arrays[1];
  outline->unscaled = arrays[2];
  outline->count = static_cast<WORD>(n);
  // The given inches are the outline's unscaled points; its points are them at the default scale.
  const qxScaleRecord* scale = gfxScreenScale();
  for (LONG i = 0; i < n; ++i) {
    const POINT inches = points[static_cast<size_t>(i)];
    outline->unscaled[i] = inches;
    outline->points[i] = {gfxUnitsToCoord(inches.x, scale, kAxisPositionX), gfxUnitsToCoord(inches.y, scale, kAxisPositionY)};
    outline->shadow[i] = outline->points[i];
  }
  gfxShapeBounds(outline, FALSE);
  outline->shadowBounds = outline->bounds;
  return qxOK;
}
