// The drawing style of items, page backgrounds and item styles: fill, line,
// shadow and display switches, read merged over lists and written back
// (#86, #87).
#include <qnden50/properties.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "attributes/geometry_shapes.h"
#include "model/page_background.h"
#include "model/upcalls.h"
#include "objects/style_capabilities.h"
#include "render/media_copies.h"
#include "render/scale.h"
#include "render/rescale.h"
#include "views/notice_sink.h"
#include "text/txobject.h"
#include "text/txseam.h"

namespace {

// Drawing flags and display-word bits of the item style.
constexpr WORD kFills = 0x01;
constexpr WORD kFrames = 0x02;
constexpr WORD kShadows = 0x04;
constexpr WORD kSpecialFill = 0x08;
// This bit is used in both the flag word and the display word, and WriteStyle keeps the two equal.
constexpr WORD kFillSwitch = 0x200;
constexpr WORD kDisplay10 = 0x400;
constexpr WORD kDisplay6 = 0x40;
constexpr WORD kDisplay7 = 0x80;
constexpr WORD kTransparent = 0x20;
constexpr WORD kHasMedia = 0x10;
constexpr WORD kDisplay8 = 0x100;
constexpr WORD kDisplay12 = 0x1000;
constexpr BYTE kAllCapabilities = 0x1F;
constexpr BYTE kBackgroundCapabilities = 0x07;
constexpr LONG kTwips = 2;
constexpr DWORD kPageChanged = 10;
constexpr LONG kTextFillAttributes = 516;  // colour and the further attributes
constexpr LONG kTextureSide = 256;

// The last conversion of each of the nine measures: items of a list mostly
// share their values and scale.
struct MeasureCache {
  // The axis is not part of the key, so measures along different axes must not share a cache
  // entry.
  const qxScaleRecord* scale = nullptr;
  SHORT value = 0;
  qxMeasure twips{};
};

// The state one call carries from object to object. The members of a group are counted one by one
// in leaves, so that count, and not the index given to the callback, tells which style is the
// first.
struct StyleWalk {
  qxStyleAttrs* a;
  LONG leaves = 0;
  LONG fillDataKind = 0;  // the fill kind the first member's fill data is of
  // Entries 0 to 2 serve the line measures, 3 to 5 the style measures, and 6 and 7 the shadow
  // offsets.
  MeasureCache measures[9];
};

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
bool Given(WORD state) { return attrState(state) == kStateValid; }
// A field that was not asked for keeps its state.
void NotApplicable(LONG all, WORD* state) {
  if (attrWanted(all, *state)) *state = kStateNotApplicable;
}
// Merges a value into a (possibly unaligned) slot; a merge over a long list
// compares fixed-size values in place and skips fields already mixed.
template <typename T>
void Merge(LONG index, LONG all, WORD* state, void* slot, const T& value) {
  // Three styles holding 1, 1 and 0 leave the slot at 1, then 1, then mixed with a zeroed slot;
  // later values are ignored. The size of T is what gets copied, so it must match the field behind
  // the slot.
  if (!attrWanted(all, *state)) return;
  if (index == 0) {
    std::memcpy(slot, &value, sizeof value);
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && std::memcmp(slot, &value, sizeof value) != 0) {
    *state = kStateMixed;
    std::memset(slot, 0, sizeof value);
  }
}
// The same for a value worth computing only while the field can still agree.
template <typename Compute>
void MergeComputed(LONG index, LONG all, WORD* state, void* slot, Compute compute) {
  // Once a field is mixed the computation is skipped, which spares long lists the scale
  // conversions.
  if (attrWanted(all, *state) && (index == 0 || attrState(*state) == kStateValid)) Merge(index, all, state, slot, compute());
}
// Copying the bytes avoids dereferencing a misaligned pointer, as the record's fields need not be
// aligned for their type.
template <typename T>
T Read(const void* slot) {
  T value{};
  std::memcpy(&value, slot, sizeof value);
  return value;
}
// Both conversions copy raw bytes, so a qxColor has to stay the size of a DWORD.
DWORD ColorWord(qxColor c) { return Read<DWORD>(&c); }
qxColor WordColor(DWORD w) { return Read<qxColor>(&w); }

// Null covers a missing picture, a resource of another type and a picture without a texture, so a
// result other than null is what makes a fill a texture fill.
const qxPictureExtra* Texture(const qxMediaResource* picture) {
  if (picture == nullptr || TypeOf(picture) != type_code::kPicture) return nullptr;
  return reinterpret_cast<const qxPictureExtra*>(reinterpret_cast<const qxPicture*>(picture)->texture);
}

// Only the low byte of the type holds the kind. A null item matches none, which lets bare styles
// pass through the item tests below.
bool IsKind(const qxItem* item, BYTE kind) { return item != nullptr && (item->type & 0xFF) == kind; }

// The order of the tests is the precedence: a style with both a pattern byte and a picture reads
// as a mode byte fill. WriteFill therefore clears the byte and the data pair when it sets a
// texture or picture. Text and buttons count as filled even with the fill bit off.
LONG FillKindOf(const qxItemStyle* style, const qxItem* item) {
  const bool fills = (style->flags & kFills) != 0 || IsKind(item, item_kind::kText) || IsKind(item, item_kind::kButton);
  if (!fills) return qxFillNone;
  if (style->flags & kSpecialFill) return qxFillSpecial;
  if (style->fillPattern != 0) return qxFillModeByte;
  if (style->dataPair != nullptr) return qxFillPattern;
  if (Texture(style->picture) != nullptr) return qxFillTexture;
  if (style->picture != nullptr) return qxFillPicture;
  return qxFillColors;
}

const qxScaleRecord* ScaleOf(const qxItem* item) {
  if (item != nullptr && item->page != nullptr && item->page->presentation != nullptr)
    return &item->page->presentation->scale;
  // Styles and items that belong to no presentation are measured at the screen scale.
  return gfxScreenScale();
}

qxMeasure ToTwips(const qxStyleGroup& g, const qxScaleRecord* scale, LONG axis, MeasureCache& cache) {
  if (cache.scale == scale && cache.value == g.value) return cache.twips;
  // 16.16 inches to twips, rounded half away from zero.
  const int64_t product = static_cast<int64_t>(gfxCoordToUnits(g.value, scale, axis)) * 1440;
  // Half an inch is 0x8000, and 0x8000 * 1440 shifted down by 16 gives 720 twips. The product
  // needs 64 bits, as 23 inches already exceed a signed 32-bit value. Negative products are
  // negated before the shift, so both signs round alike.
  const int64_t half = 0x8000;
  cache = {scale, g.value, {kTwips, static_cast<LONG>(product >= 0 ? (product + half) >> 16 : -((-product + half) >> 16))}};
  return cache.twips;
}

// The length keeps the exact 16.16 inches while value holds the coordinate at this scale, so the
// two must be written together; ToTwips reads the coordinate.
void FromMeasure(qxStyleGroup& g, const qxMeasure& m, const qxScaleRecord* scale, LONG axis) {
  qxMeasure inches{1, 0};
  qxConvertMeasure(&m, 1, 0, &inches);
  g.length = inches.value;
  g.value = static_cast<SHORT>(gfxUnitsToCoord(inches.value, scale, axis));
  g.unset = g.value;
}

// The fill data of the kind: the mode byte, a copy of the pattern or of the
// texture (the caller owns both), or the picture.
void MergeFillData(LONG index, qxStyleAttrs* a, const qxItemStyle* style, LONG kind, LONG& knownKind) {
  if (!attrWanted(a->all, a->fillDataState)) return;
  void* current = Read<void*>(&a->fillData);
  if (index > 0) {
    if (attrState(a->fillDataState) != kStateValid) return;
    // The stored data belongs to the first style's kind, so a different kind settles the
    // comparison before the pointer is read as something it is not.
    bool same = knownKind == kind;
    if (same && kind == qxFillPattern) same = objDataPairsEqual(static_cast<qxDataPair*>(current), style->dataPair);
    else if (same && kind == qxFillTexture) {
      const qxPictureExtra* t = Texture(style->picture);
      const auto* known = static_cast<const qxPictureExtra*>(current);
      same = known->scaleX == t->scaleX && known->scaleY == t->scaleY;
    } else if (same && kind == qxFillModeByte) same = current == reinterpret_cast<void*>(static_cast<uintptr_t>(style->fillPattern));
    else if (same && kind == qxFillPicture) same = current == style->picture;
    if (!same) {
      // The kind that was stored, not the current one, decides how to free. Patterns and textures
      // are copies held by the record, whereas a mode byte is no pointer and a picture is only
      // borrowed.
      if (knownKind == qxFillPattern) objFreeDataPair(static_cast<qxDataPair*>(current));
      if (knownKind == qxFillTexture) objFreePictureExtra(static_cast<qxPictureExtra*>(current));
      void* none = nullptr;
      std::memcpy(&a->fillData, &none, sizeof none);
      a->fillDataState = kStateMixed;
    }
    return;
  }
  void* data = nullptr;
  switch (kind) {
    // The mode byte travels in the pointer itself and must never be dereferenced; WriteFill turns
    // it back the same way.
    case qxFillModeByte: data = reinterpret_cast<void*>(static_cast<uintptr_t>(style->fillPattern)); break;
    case qxFillPattern: data = objCopyDataPair(style->dataPair); break;
    case qxFillTexture: data = objCopyPictureExtra(Texture(style->picture)); break;
    case qxFillPicture: data = style->picture; break;
    default: break;
  }
  std::memcpy(&a->fillData, &data, sizeof data);
  knownKind = kind;
  attrSetValid(&a->fillDataState);
}

// Adds one style to the merged record. Each capability bit opens a group of fields, and a style
// lacking it turns the wanted fields of that group to not applicable, even if earlier styles had
// set them.
void ReadStyle(StyleWalk& w, const qxItemStyle* style, BYTE caps, const qxItem* item) {
  qxStyleAttrs* a = w.a;
  const LONG all = a->all;
  // The count advances once per style, so all the fields of this call are merged under the same
  // index.
  const LONG index = w.leaves++;
  const qxScaleRecord* scale = ScaleOf(item);
  auto bit = [](WORD word, WORD mask) { return (word & mask) != 0 ? LONG{1} : LONG{0}; };
  if (caps & kStyleCapFill) {
    const LONG kind = FillKindOf(style, item);
    MergeFillData(index, a, style, kind, w.fillDataKind);
    Merge(index, all, &a->fillKindState, &a->fillKind, kind);
    Merge(index, all, &a->fillColor1State, &a->fillColor1, ColorWord(style->colors[0]));
    Merge(index, all, &a->fillColor2State, &a->fillColor2, ColorWord(style->colors[1]));
    Merge(index, all, &a->fillSwitchState, &a->fillSwitch, bit(style->flags, kFillSwitch));
    Merge(index, all, &a->fillValueState, &a->fillValue, kind == qxFillTexture ? LONG{2} : LONG{0});
  } else {
    for (WORD* s : {&a->fillKindState, &a->fillDataState, &a->fillColor1State, &a->fillColor2State,
                    &a->fillSwitchState, &a->fillValueState})
      NotApplicable(all, s);
  }
  if (caps & kStyleCapLine) {
    // A cleared frame bit reads as 0 even if a pattern byte is still stored; otherwise 1 is a
    // plain line and 2 a patterned one.
    const LONG kind = (style->flags & kFrames) == 0 ? 0 : style->linePattern != 0 ? 2 : 1;
    Merge(index, all, &a->lineKindState, &a->lineKind, kind);
    Merge(index, all, &a->lineModeState, &a->lineMode, static_cast<LONG>(style->linePattern));
    Merge(index, all, &a->lineColor1State, &a->lineColor1, ColorWord(style->colors[2]));
    Merge(index, all, &a->lineColor2State, &a->lineColor2, ColorWord(style->colors[3]));
    constexpr LONG kLineAxes[3] = {kAxisLengthBoth, kAxisLengthX, kAxisLengthY};
    // The conversions run inside the lambdas, so a measure that is unwanted or already mixed costs
    // nothing.
    for (int i = 0; i < 3; ++i) {
      MergeComputed(index, all, &a->lineMeasureStates[i], &a->lineMeasures[i],
                    [&] { return ToTwips(style->groups[i], scale, kLineAxes[i], w.measures[i]); });
      MergeComputed(index, all, &a->styleMeasureStates[i], &a->styleMeasures[i],
                    [&] { return ToTwips(style->lateGroups[i], scale, kAxisLengthBoth, w.measures[3 + i]); });
    }
    Merge(index, all, &a->styleSwitch1State, &a->styleSwitch1, static_cast<LONG>(style->arrowKind & 0x1));
    Merge(index, all, &a->styleSwitch2State, &a->styleSwitch2, static_cast<LONG>((style->arrowKind >> 1) & 0x1));
  } else {
    for (WORD* s : {&a->lineKindState, &a->lineModeState, &a->lineColor1State, &a->lineColor2State,
                    &a->lineMeasureStates[0], &a->lineMeasureStates[1], &a->lineMeasureStates[2],
                    &a->styleSwitch1State, &a->styleSwitch2State, &a->styleMeasureStates[0],
                    &a->styleMeasureStates[1], &a->styleMeasureStates[2]})
      NotApplicable(all, s);
  }
  if (caps & kStyleCapShadow) {
    MergeComputed(index, all, &a->shadowOffsetXState, &a->shadowOffsetX,
                  [&] { return ToTwips(style->groups[3], scale, kAxisLengthX, w.measures[6]); });
    MergeComputed(index, all, &a->shadowOffsetYState, &a->shadowOffsetY,
                  [&] { return ToTwips(style->groups[4], scale, kAxisLengthY, w.measures[7]); });
    // The same three values as for the line: 0 off, 1 plain, 2 patterned.
    const LONG kind = (style->flags & kShadows) == 0 ? 0 : style->shadowPattern != 0 ? 2 : 1;
    Merge(index, all, &a->shadowKindState, &a->shadowKind, kind);
    Merge(index, all, &a->shadowModeState, &a->shadowMode, static_cast<LONG>(style->shadowPattern));
    Merge(index, all, &a->shadowColor1State, &a->shadowColor1, ColorWord(style->colors[4]));
    Merge(index, all, &a->shadowColor2State, &a->shadowColor2, ColorWord(style->colors[5]));
  } else {
    for (WORD* s : {&a->shadowKindState, &a->shadowModeState, &a->shadowColor1State, &a->shadowColor2State,
                    &a->shadowOffsetXState, &a->shadowOffsetYState})
      NotApplicable(all, s);
  }
  const WORD mode = style->mode;
  // Text and button items never report this switch, even when their capabilities include the
  // display group.
  if ((caps & kStyleCapDisplay) && !IsKind(item, item_kind::kText) && !IsKind(item, item_kind::kButton))
    Merge(index, all, &a->display10State, &a->display10, bit(mode, kDisplay10));
  else
    NotApplicable(all, &a->display10State);
  Merge(index, all, &a->display6State, &a->display6, bit(mode, kDisplay6));
  Merge(index, all, &a->display7State, &a->display7, bit(mode, kDisplay7));
  LONG transparency = (mode & kTransparent) ? 127 : 0;
  // The added bits are all within 127, so a transparent sound stays at 127 and an opaque one reads
  // 60. WriteStyle tests bit 0, which is set in 127 and clear in 60, so a value read here writes
  // back the same setting.
  if (IsKind(item, item_kind::kSound) || IsKind(item, item_kind::kMCI)) transparency |= 0x3C;
  Merge(index, all, &a->transparencyState, &a->transparency, transparency);
  if (attrWanted(all, a->hasMediaState)) {
    Merge(index, all, &a->hasMediaState, &a->hasMedia, bit(mode, kHasMedia));
    const bool slot = item != nullptr && (IsKind(item, item_kind::kMovie) || IsKind(item, item_kind::kActor) ||
                                          IsKind(item, item_kind::kSound) || IsKind(item, item_kind::kMCI));
    // The extra bit is added to the state word after the merge, while the value still agrees. A
    // later style that differs overwrites the word with the mixed state, and the bit goes with it.
    if (slot && attrState(a->hasMediaState) == kStateValid) a->hasMediaState |= 0x0100;
  }
  // This switch has a meaning only together with the media bit, and WriteStyle clears and sets it
  // under the same condition.
  if (mode & kHasMedia) Merge(index, all, &a->display8State, &a->display8, bit(mode, kDisplay8));
  else NotApplicable(all, &a->display8State);
  Merge(index, all, &a->display12State, &a->display12, bit(mode, kDisplay12));
  Merge(index, all, &a->hiddenState, &a->hidden, bit(style->flags, kStyleHidden));
  if (item != nullptr) {
    // Bit 0 is the horizontal flip and bit 1 the vertical one, as WriteShape stores them.
    Merge(index, all, &a->flipHState, &a->flipH, static_cast<LONG>(item->boundsFlags & 0x1));
    Merge(index, all, &a->flipVState, &a->flipV, static_cast<LONG>((item->boundsFlags >> 1) & 0x1));
  } else {
    NotApplicable(all, &a->flipHState);
    NotApplicable(all, &a->flipVState);
  }
  // Only these two kinds have a point count that can be read, and WriteShape accepts a new count
  // for the same two.
  if (IsKind(item, 11) || IsKind(item, 13)) Merge(index, all, &a->pointCountState, &a->pointCount, objItemPointCount(item));
  else NotApplicable(all, &a->pointCountState);
  // The set entry: the object set (set-name index) an item belongs to; styles
  // and page backgrounds belong to none.
  if (item != nullptr) Merge(index, all, &a->layerState, &a->layer, item->file.layer);
  else NotApplicable(all, &a->layerState);
}

// A group is read through its members, however deeply nested, and its own style is left out.
// WriteItem, in contrast, also writes the group's own style.
void ReadItem(StyleWalk& w, const qxItem* item) {
  const BYTE kind = item->type & 0xFF;
  if ((kind == item_kind::kGroup || kind == item_kind::kGroup2) && item->groupContents != nullptr) {
    for (const qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next)
      ReadItem(w, member);
    return;
  }
  ReadStyle(w, item->style, objStyleCapabilities(item), item);
}

// A page without a background item reads as an unfilled background.
void ReadBareBackground(StyleWalk& w) {
  // The zeroed flags leave the fill, frame and shadow bits clear, so these three kinds read as
  // none.
  qxItemStyle bare{};
  bare.mode = 1;
  ReadStyle(w, &bare, kBackgroundCapabilities, nullptr);
}

LONG GetStyle(LONG, qxObject* object, void* record) {
  auto& w = *static_cast<StyleWalk*>(record);
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    ReadItem(w, reinterpret_cast<qxItem*>(object));
  } else if (IsPageType(type)) {
    auto* page = reinterpret_cast<qxPage*>(object);
    // Reading does not create a background item; SetStyle is where a page gets one.
    if (page->background != nullptr) ReadStyle(w, page->background->style, kBackgroundCapabilities, page->background);
    else ReadBareBackground(w);
  } else if (type == type_code::kItemStyle) {
    ReadStyle(w, reinterpret_cast<qxItemStyle*>(object), kAllCapabilities, nullptr);
  } else {
    return qxWrongType;
  }
  return qxOK;
}

// Writing ---------------------------------------------------------------------

void SetBit(WORD& word, WORD mask, bool on) { word = static_cast<WORD>(on ? (word | mask) : (word & ~mask)); }

// Gathered over all members of a group, so SetStyle sends one update notice for the whole object.
struct WriteResult {
  bool display = false;
  bool transparency = false;
};

// SameEntries picks between these two overloads by the entry type.
bool SameEntry(const qxTexturePoint& a, const qxTexturePoint& b) {
  return a.code == b.code && a.x == b.x && a.y == b.y;
}
bool SameEntry(const qxTextureStop& a, const qxTextureStop& b) {
  return a.position == b.position && ColorWord(a.color) == ColorWord(b.color);
}

template <typename T>
bool SameEntries(const T* a, const T* b, LONG count) {
  // A count of zero or less is equal whatever the pointers are, so an empty list may be null on
  // one side and not on the other.
  if (a == b || count <= 0) return true;
  if (a == nullptr || b == nullptr) return false;
  return std::equal(a, a + count, b, [](const T& x, const T& y) { return SameEntry(x, y); });
}

bool SameTexture(const qxPictureExtra* a, const qxPictureExtra* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  // The counts are compared before the arrays: the chain stops at the first difference, so
  // SameEntries never runs past the shorter list. The name comparisons are limited to the field
  // size and need no terminating zero.
  return a->kind == b->kind && a->id == b->id && std::strncmp(a->name, b->name, sizeof a->name) == 0 &&
         std::strncmp(a->secondName, b->secondName, sizeof a->secondName) == 0 && a->pointCount == b->pointCount &&
         a->declaredPoints == b->declaredPoints && a->scaleX == b->scaleX && a->scaleY == b->scaleY &&
         a->mode == b->mode && a->flag == b->flag && a->stopCounts[0] == b->stopCounts[0] &&
         a->stopCounts[1] == b->stopCounts[1] && SameEntries(a->points, b->points, a->pointCount) &&
         SameEntries(a->stops[0], b->stops[0], a->stopCounts[0]) &&
         SameEntries(a->stops[1], b->stops[1], a->stopCounts[1]);
}

// A new picture of the presentation holding a copy of the texture
// description, to be generated at the item's frame size (256 x 256 without
// an item) when it is first drawn.
qxMediaResource* NewTexturePicture(const qxPictureExtra* description, const qxItem* item) {
  // The copy is made first and has no owner until the picture takes it, so it has to be freed by
  // hand if the picture cannot be made.
  qxPictureExtra* own = objCopyPictureExtra(description);
  if (own == nullptr) return nullptr;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) {
    objFreePictureExtra(own);
    return nullptr;
  }
  picture->texture = reinterpret_cast<qxObject*>(own);
  picture->state.kind = media_kind::kDib;
  LONG width = kTextureSide, height = kTextureSide;
  if (item != nullptr) {
    width = item->frame.unscaled.right - item->frame.unscaled.left;
    height = item->frame.unscaled.bottom - item->frame.unscaled.top;
  }
  picture->frame = picture->frameCopy = RECT{0, 0, width, height};
  qxPresentation* presentation = item != nullptr && item->page != nullptr ? item->page->presentation : nullptr;
  // Without a presentation the picture joins no resource list and the style is its only holder;
  // WriteFill frees such a picture when it replaces it.
  if (presentation != nullptr) objAddResource(presentation, &picture->head);
  return &picture->head;
}

// The kind decides how the data word is understood: a byte, a data pair, a texture or a picture.
// Bad or failing input returns before the style is touched, so an error leaves the old fill whole.
LONG WriteFill(qxStyleAttrs* a, qxItemStyle* style, qxItem* item) {
  const LONG kind = Read<LONG>(&a->fillKind);
  void* data = Read<void*>(&a->fillData);
  // The pointer is cleared in the same step as the pair is freed, so the style never keeps a stale
  // one.
  auto dropData = [&] { objFreeDataPair(std::exchange(style->dataPair, nullptr)); };
  switch (kind) {
    case qxFillNone:
      // Only the fill bit and the data pair go; the pattern byte, the picture and the colours stay
      // stored.
      SetBit(style->flags, kFills, false);
      dropData();
      break;
    case qxFillSpecial:
    case qxFillColors:
      SetBit(style->flags, kFills, true);
      SetBit(style->flags, kSpecialFill, kind == qxFillSpecial);
      style->fillPattern = 0;
      dropData();
      break;
    case qxFillModeByte:
      SetBit(style->flags, kFills, true);
      SetBit(style->flags, kSpecialFill, false);
      dropData();
      style->fillPattern = static_cast<BYTE>(reinterpret_cast<uintptr_t>(data));
      break;
    case qxFillPattern: {
      if (data == nullptr) return qxBadArgument;
      // Copied before the old pair is dropped, because the caller may pass in the style's own
      // pair.
      qxDataPair* copy = objCopyDataPair(static_cast<qxDataPair*>(data));
      if (copy == nullptr) return qxOutOfMemory;
      SetBit(style->flags, kFills, true);
      SetBit(style->flags, kSpecialFill, false);
      style->fillPattern = 0;
      dropData();
      style->dataPair = copy;
      break;
    }
    case qxFillTexture: {
      if (data == nullptr) return qxBadArgument;
      // The style's own texture written back unchanged keeps its picture.
      if (!SameTexture(static_cast<const qxPictureExtra*>(data), Texture(style->picture))) {
        qxMediaResource* picture = NewTexturePicture(static_cast<const qxPictureExtra*>(data), item);
        if (picture == nullptr) return qxOutOfMemory;
        // A picture listed in a presentation stays there, as other styles may use it; one without
        // a presentation has no other owner and goes now that its successor exists.
        if (style->picture != nullptr && style->picture->presentation == nullptr) objFreeResource(style->picture);
        style->picture = picture;
      }
      SetBit(style->flags, kFills, true);
      SetBit(style->flags, kSpecialFill, false);
      style->fillPattern = 0;
      dropData();
      break;
    }
    case qxFillPicture:
      SetBit(style->flags, kFills, true);
      SetBit(style->flags, kSpecialFill, false);
      style->fillPattern = 0;
      dropData();
      // The style takes the pointer as it is, without a copy, so the picture must outlive its use
      // here.
      if (data != style->picture) style->picture = static_cast<qxMediaResource*>(data);
      break;
    default: return qxNotFound;
  }
  // Character attributes are cleared for a fill other than plain colours, and only where the item
  // already has a text instance to work on.
  if (IsKind(item, item_kind::kText) && kind != qxFillColors && item->text != nullptr && item->text->instance != nullptr)
    txSeam().ClearCharAttrs(item->text->instance, kTextFillAttributes);
  return qxOK;
}

// Flips mirror the item's outline in its frame; a new point count rebuilds a star or regular polygon.
void WriteShape(qxStyleAttrs* a, qxItem* item) {
  const BYTE before = item->boundsFlags;
  BYTE flips = before;
  if (Given(a->flipHState)) flips = static_cast<BYTE>(Read<LONG>(&a->flipH) != 0 ? (flips | 0x1) : (flips & ~0x1));
  if (Given(a->flipVState)) flips = static_cast<BYTE>(Read<LONG>(&a->flipV) != 0 ? (flips | 0x2) : (flips & ~0x2));
  item->boundsFlags = flips;
  // The exclusive or passes on just the axes that change: going from 0x1 to 0x3 gives 0x2, so the
  // outline is mirrored vertically and the horizontal flip is not applied twice.
  bool reshaped = objMirrorItemOutline(item, static_cast<BYTE>(flips ^ before)) != FALSE;
  // The rebuild stands to the left of the or so that it runs even when mirroring has already
  // reported a change.
  if (flips != before) reshaped = objRebuildItemShape(item) != FALSE || reshaped;
  const LONG count = Read<LONG>(&a->pointCount);
  // The rebuild is the last operand, so the outline is touched only for a given, positive count
  // that differs from the present one.
  if (Given(a->pointCountState) && (IsKind(item, 11) || IsKind(item, 13)) && count > 0 &&
      count != objItemPointCount(item) && objRebuildItemShape(item, count)) {
    // Kept with the item (and written as its count) whatever points the outline keeps.
    item->file.pointCount = count;
    reshaped = true;
  }
  if (reshaped) objRescaleItemTo(item, ScaleOf(item), ScaleOf(item), FALSE, FALSE);
}

// Only fields whose state is valid are written, so a record read from a list can be written back
// without disturbing its mixed fields. The order matters: a kind comes before its mode, and the
// media bit before the switch that depends on it.
LONG WriteStyle(qxStyleAttrs* a, qxItemStyle* style, qxItem* item, WriteResult& r) {
  if (Given(a->fillKindState)) {
    if (LONG status = WriteFill(a, style, item)) return status;
  }
  if (Given(a->fillColor1State)) style->colors[0] = WordColor(Read<DWORD>(&a->fillColor1));
  if (Given(a->fillColor2State)) style->colors[1] = WordColor(Read<DWORD>(&a->fillColor2));
  if (Given(a->lineKindState)) {
    const LONG kind = Read<LONG>(&a->lineKind);
    SetBit(style->flags, kFrames, kind != 0);
    // The pattern is cleared before a given line mode is stored. Kind 1 with mode 5 therefore ends
    // with pattern 5 and reads back as kind 2.
    if (kind != 2) style->linePattern = 0;
  }
  if (Given(a->lineModeState)) style->linePattern = static_cast<BYTE>(Read<LONG>(&a->lineMode));
  if (Given(a->lineColor1State)) style->colors[2] = WordColor(Read<DWORD>(&a->lineColor1));
  if (Given(a->lineColor2State)) style->colors[3] = WordColor(Read<DWORD>(&a->lineColor2));
  const qxScaleRecord* scale = ScaleOf(item);
  constexpr LONG kLineAxes[3] = {kAxisLengthBoth, kAxisLengthX, kAxisLengthY};
  for (int i = 0; i < 3; ++i) {
    if (Given(a->lineMeasureStates[i]))
      FromMeasure(style->groups[i], Read<qxMeasure>(&a->lineMeasures[i]), scale, kLineAxes[i]);
    if (Given(a->styleMeasureStates[i]))
      FromMeasure(style->lateGroups[i], Read<qxMeasure>(&a->styleMeasures[i]), scale, kAxisLengthBoth);
  }
  auto arrow = [&](WORD state, const void* slot, BYTE mask) {
    if (!Given(state)) return;
    style->arrowKind = static_cast<BYTE>(Read<LONG>(slot) != 0 ? (style->arrowKind | mask) : (style->arrowKind & ~mask));
  };
  arrow(a->styleSwitch1State, &a->styleSwitch1, 0x1);
  arrow(a->styleSwitch2State, &a->styleSwitch2, 0x2);
  if (Given(a->shadowKindState)) {
    const LONG kind = Read<LONG>(&a->shadowKind);
    SetBit(style->flags, kShadows, kind != 0);
    // As with the line, a shadow mode given in the same record is stored after this and decides
    // the kind read back.
    if (kind != 2) style->shadowPattern = 0;
  }
  if (Given(a->shadowModeState)) style->shadowPattern = static_cast<BYTE>(Read<LONG>(&a->shadowMode));
  if (Given(a->shadowColor1State)) style->colors[4] = WordColor(Read<DWORD>(&a->shadowColor1));
  if (Given(a->shadowColor2State)) style->colors[5] = WordColor(Read<DWORD>(&a->shadowColor2));
  if (Given(a->shadowOffsetXState))
    FromMeasure(style->groups[3], Read<qxMeasure>(&a->shadowOffsetX), scale, kAxisLengthX);
  if (Given(a->shadowOffsetYState))
    FromMeasure(style->groups[4], Read<qxMeasure>(&a->shadowOffsetY), scale, kAxisLengthY);

  // Saved ahead of the first change to the display word, so the comparison below also catches the
  // fill switch.
  const WORD before = style->mode;
  auto display = [&](WORD state, const void* slot, WORD mask) {
    if (Given(state)) SetBit(style->mode, mask, Read<LONG>(slot) != 0);
  };
  // The fill switch is the painter's semi-transparent bit of the flag word;
  // the display word follows it so that a file still holds one word where both agree.
  if (Given(a->fillSwitchState)) {
    const bool on = Read<LONG>(&a->fillSwitch) != 0;
    SetBit(style->flags, kFillSwitch, on);
    SetBit(style->mode, kFillSwitch, on);
  }
  display(a->display10State, &a->display10, kDisplay10);
  display(a->display6State, &a->display6, kDisplay6);
  display(a->display7State, &a->display7, kDisplay7);
  display(a->display12State, &a->display12, kDisplay12);
  if (Given(a->transparencyState)) {
    SetBit(style->mode, kTransparent, (Read<LONG>(&a->transparency) & 0x1) != 0);
    // Or-ing keeps a change found in an earlier member of the same group.
    r.transparency = r.transparency || ((before ^ style->mode) & kTransparent) != 0;
  }
  if (Given(a->hasMediaState)) {
    if (Read<LONG>(&a->hasMedia) != 0) SetBit(style->mode, kHasMedia, true);
    else SetBit(style->mode, kHasMedia | kDisplay8, false);
  }
  // The bit is tested as it stands after the step above, so one record can turn on both the media
  // bit and this switch.
  if (Given(a->display8State) && (style->mode & kHasMedia)) SetBit(style->mode, kDisplay8, Read<LONG>(&a->display8) != 0);
  r.display = r.display || before != style->mode;
  if (Given(a->hiddenState)) SetBit(style->flags, kStyleHidden, Read<LONG>(&a->hidden) != 0);
  if (Given(a->layerState) && item != nullptr) {
    const LONG set = Read<LONG>(&a->layer);
    // The set must be from 0 to 63; 64 is refused with qxBadArgument.
    if (set < 0 || set > 63) return qxBadArgument;
    item->file.layer = set;
  }
  if (item != nullptr) WriteShape(a, item);
  return qxOK;
}

// Members are written before the group itself, and the first error ends the walk. Unlike in
// reading, the group's own style is written too.
LONG WriteItem(qxStyleAttrs* a, qxItem* item, WriteResult& r) {
  const BYTE kind = item->type & 0xFF;
  if ((kind == item_kind::kGroup || kind == item_kind::kGroup2) && item->groupContents != nullptr) {
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      if (LONG status = WriteItem(a, member, r)) return status;
    }
  }
  return WriteStyle(a, item->style, item, r);
}

LONG SetStyle(LONG, qxObject* object, void* record) {
  auto* a = static_cast<StyleWalk*>(record)->a;
  const DWORD type = TypeOf(object);
  WriteResult r;
  // Stays null for an item style or an item that is on no page, and the page notification is then
  // skipped.
  qxPage* page = nullptr;
  if (IsItemType(type)) {
    auto* item = reinterpret_cast<qxItem*>(object);
    page = item->page;
    if (LONG status = WriteItem(a, item, r)) return status;
  } else if (IsPageType(type)) {
    page = reinterpret_cast<qxPage*>(object);
    // A page with no fill is stored as a page without a background item, which ReadBareBackground
    // later reads back as unfilled. The other fields of the record have nothing to go into and are
    // not used.
    if (Given(a->fillKindState) && Read<LONG>(&a->fillKind) == qxFillNone) {
      objFreeBackgroundItem(page);
    } else {
      // A page that has no background item gets one here, so there is a style to write to.
      qxItem* background = objGetBackgroundItem(page);
      if (background == nullptr) return qxOutOfMemory;
      if (LONG status = WriteStyle(a, background->style, background, r)) return status;
    }
  } else if (type == type_code::kItemStyle) {
    if (LONG status = WriteStyle(a, reinterpret_cast<qxItemStyle*>(object), nullptr, r)) return status;
  } else {
    return qxWrongType;
  }
  // The views redraw the object, which also shows an item that became visible.
  engine::notices().vwChangeNotice(a->announce, AsObject(page), object, kNoticeChanged);
  if (page != nullptr) objNotifyChange(page->presentation, page, kPageChanged);
  // This second notice goes out only if a display word really changed, and a change of the
  // transparent bit selects the larger code.
  if (r.display) engine::notices().vwUpdateNotice(a->announce, object, r.transparency ? 1536 : 512);
  return qxOK;
}

LONG Apply(qxObject* object, qxStyleAttrs* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  // Each call starts a fresh walk: the count must begin at 0 for the first style to fill the
  // record, and the caches hold scale pointers that should not outlive the call.
  StyleWalk walk{attrs, 0, 0, {}};
  return attrApply(object, &walk, callback, 0, false);
}

}  // namespace

extern "C" LONG qxGetObjectStyle(qxObject* object, qxStyleAttrs* attrs) { return Apply(object, attrs, GetStyle); }

extern "C" LONG qxSetObjectStyle(qxObject* object, qxStyleAttrs* attrs) { return Apply(object, attrs, SetStyle); }
