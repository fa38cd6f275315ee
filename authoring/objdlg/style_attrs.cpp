/*
 * Copies, merges and fills in style blocks, in which each value has a state word telling whether
 * it is given. A table of offsets lets loops treat the plain values alike; the fill data is
 * handled apart, since it may be an object the block owns. Ownership is not stored but worked out
 * from the fill kind, its state and the object's type, so an owned object must be disposed of
 * before those fields change. Disposing and copying go through the style engine, and bxCStyleAttrs
 * ties them to construction, assignment and destruction.
 */
#include "objdlg/style_attrs.h"

#include "objdlg/style_engine.h"

#include <cstddef>
#include <cstring>

namespace {

// Merging takes any nonzero state as given, while the ownership test asks for exactly this value.
constexpr WORD kGiven = 1;
constexpr DWORD kWhite = 0x00FFFFFF;
constexpr DWORD kBlack = 0x00000000;
constexpr DWORD kDarkBlue = 0x00C00000;  // red 0, green 0, blue 192

// A value entry of the block: where its state and value lie, and the value's size.
struct Entry {
  size_t state;
  size_t value;
  size_t size;
};

// The type is named by hand and must match the field, because its size drives the memcpy in
// MergeStyleAttrs. A field without an entry is not merged, and its state is not reset for the
// defaults.
#define QND_STYLE_ENTRY(state, value, type) Entry{offsetof(qxStyleAttrs, state), offsetof(qxStyleAttrs, value), sizeof(type)}
// Every entry but the fill object, which has an owner to respect.
constexpr Entry kEntries[] = {
    QND_STYLE_ENTRY(fillKindState, fillKind, LONG),
    QND_STYLE_ENTRY(fillColor1State, fillColor1, DWORD),
    QND_STYLE_ENTRY(fillColor2State, fillColor2, DWORD),
    QND_STYLE_ENTRY(fillSwitchState, fillSwitch, LONG),
    QND_STYLE_ENTRY(fillValueState, fillValue, LONG),
    QND_STYLE_ENTRY(lineKindState, lineKind, LONG),
    QND_STYLE_ENTRY(lineModeState, lineMode, LONG),
    QND_STYLE_ENTRY(lineColor1State, lineColor1, DWORD),
    QND_STYLE_ENTRY(lineColor2State, lineColor2, DWORD),
    QND_STYLE_ENTRY(lineMeasureStates[0], lineMeasures[0], qxMeasure),
    QND_STYLE_ENTRY(lineMeasureStates[1], lineMeasures[1], qxMeasure),
    QND_STYLE_ENTRY(lineMeasureStates[2], lineMeasures[2], qxMeasure),
    QND_STYLE_ENTRY(styleSwitch1State, styleSwitch1, LONG),
    QND_STYLE_ENTRY(styleSwitch2State, styleSwitch2, LONG),
    QND_STYLE_ENTRY(styleMeasureStates[0], styleMeasures[0], qxMeasure),
    QND_STYLE_ENTRY(styleMeasureStates[1], styleMeasures[1], qxMeasure),
    QND_STYLE_ENTRY(styleMeasureStates[2], styleMeasures[2], qxMeasure),
    QND_STYLE_ENTRY(shadowKindState, shadowKind, LONG),
    QND_STYLE_ENTRY(shadowModeState, shadowMode, LONG),
    QND_STYLE_ENTRY(shadowColor1State, shadowColor1, DWORD),
    QND_STYLE_ENTRY(shadowColor2State, shadowColor2, DWORD),
    QND_STYLE_ENTRY(shadowOffsetXState, shadowOffsetX, qxMeasure),
    QND_STYLE_ENTRY(shadowOffsetYState, shadowOffsetY, qxMeasure),
    QND_STYLE_ENTRY(display10State, display10, LONG),
    QND_STYLE_ENTRY(flipHState, flipH, LONG),
    QND_STYLE_ENTRY(flipVState, flipV, LONG),
    QND_STYLE_ENTRY(display6State, display6, LONG),
    QND_STYLE_ENTRY(display7State, display7, LONG),
    QND_STYLE_ENTRY(transparencyState, transparency, LONG),
    QND_STYLE_ENTRY(hasMediaState, hasMedia, LONG),
    QND_STYLE_ENTRY(display8State, display8, LONG),
    QND_STYLE_ENTRY(pointCountState, pointCount, LONG),
    QND_STYLE_ENTRY(display12State, display12, LONG),
    QND_STYLE_ENTRY(hiddenState, hidden, LONG),
    QND_STYLE_ENTRY(layerState, layer, LONG),
};
#undef QND_STYLE_ENTRY

// Every state field named in the table must be a WORD for this cast to hold.
WORD& stateOf(qxStyleAttrs* attrs, const Entry& e) {
  return *reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(attrs) + e.state);
}
WORD stateOf(const qxStyleAttrs* attrs, const Entry& e) {
  return *reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(attrs) + e.state);
}
BYTE* valueOf(qxStyleAttrs* attrs, const Entry& e) { return reinterpret_cast<BYTE*>(attrs) + e.value; }
const BYTE* valueOf(const qxStyleAttrs* attrs, const Entry& e) {
  return reinterpret_cast<const BYTE*>(attrs) + e.value;
}

qxObject* fillObject(const qxStyleAttrs* attrs) { return static_cast<qxObject*>(attrs->fillData); }

// Leaves borrowed data and mode bytes alone. Clearing the pointer makes a second call do nothing,
// since a null fill is not owned.
void disposeOwnedFill(qxStyleAttrs* attrs) {
  if (!HoldsOwnedFillObject(attrs)) return;
  StyleEngine().dispose(fillObject(attrs));
  attrs->fillData = nullptr;
}

// The block's own copy of an owned fill object; on failure it holds none.
void takeCopyOfFill(qxStyleAttrs* dst, qxObject* source) {
  // Overwrites dst->fillData without disposing of it, so the caller must already have dealt with
  // any object dst owned. The null on failure matters after a block copy, where dst would
  // otherwise still point at the source's object and dispose of it too.
  qxObject* copy = nullptr;
  if (StyleEngine().copy(source, &copy) == qxOK && copy) {
    dst->fillData = copy;
    dst->fillDataState = kGiven;
  } else {
    dst->fillData = nullptr;
    dst->fillDataState = 0;
  }
}

void setMeasure(WORD& state, qxMeasure& measure, qxMeasure value) {
  state = kGiven;
  measure = value;
}

}  // namespace

// Kind and object type must agree: a pattern fill with a qxTypeDataPair object is owned, a pattern
// fill with a qxTypePictureExtra object is not. The kind has to be tested before the type is read,
// because reading it dereferences the data.
BOOL HoldsOwnedFillObject(const qxStyleAttrs* attrs) {
  if (!attrs || attrs->fillKindState != kGiven || !attrs->fillData) return FALSE;
  // A mode-byte fill carries its byte, not an object, in the data.
  if (attrs->fillKind != qxFillPattern && attrs->fillKind != qxFillTexture) return FALSE;
  const DWORD type = fillObject(attrs)->type;
  return (attrs->fillKind == qxFillPattern && type == qxTypeDataPair) ||
         (attrs->fillKind == qxFillTexture && type == qxTypePictureExtra);
}

bxCStyleAttrs::bxCStyleAttrs() : qxStyleAttrs{} {
  // The measures get a unit, but their states stay 0, so a new block gives no values.
  for (qxMeasure* m : {&lineMeasures[0], &lineMeasures[1], &lineMeasures[2], &styleMeasures[0], &styleMeasures[1],
                       &styleMeasures[2], &shadowOffsetX, &shadowOffsetY})
    *m = {qxUnitInches, 0};
}

// The default constructor runs first because CopyStyleAttrs looks for an owned fill in its target,
// which must not be uninitialised memory.
bxCStyleAttrs::bxCStyleAttrs(const bxCStyleAttrs& other) : bxCStyleAttrs() { CopyStyleAttrs(this, &other); }

bxCStyleAttrs& bxCStyleAttrs::operator=(const bxCStyleAttrs& other) {
  if (this != &other) CopyStyleAttrs(this, &other);
  return *this;
}

// Both blocks hold the same pointer after the base copy; clearing the source's leaves one owner.
bxCStyleAttrs::bxCStyleAttrs(bxCStyleAttrs&& other) noexcept : qxStyleAttrs(other) { other.fillData = nullptr; }

bxCStyleAttrs& bxCStyleAttrs::operator=(bxCStyleAttrs&& other) noexcept {
  if (this != &other) {
    // Must precede the assignment, which overwrites the only pointer to the old object.
    ReleaseFillObject();
    static_cast<qxStyleAttrs&>(*this) = other;
    other.fillData = nullptr;
  }
  return *this;
}

bxCStyleAttrs::~bxCStyleAttrs() { ReleaseFillObject(); }

BOOL bxCStyleAttrs::HoldsFillObject() const { return HoldsOwnedFillObject(this); }

void bxCStyleAttrs::ReleaseFillObject() { disposeOwnedFill(this); }

// dst must be an initialised block, since its old fill is examined first. Without the self test,
// that step would dispose of the very object to be copied. An owned fill is duplicated, while
// borrowed data is shared as a plain pointer.
void CopyStyleAttrs(qxStyleAttrs* dst, const qxStyleAttrs* src) {
  if (dst == src) return;
  disposeOwnedFill(dst);
  *dst = *src;
  if (HoldsOwnedFillObject(src)) takeCopyOfFill(dst, fillObject(src));
}

void MergeStyleAttrs(qxStyleAttrs* dst, const qxStyleAttrs* src) {
  const bool srcOwns = HoldsOwnedFillObject(src);
  const bool srcGivesObject = srcOwns || src->fillDataState != 0;
  // Done before the loop below, which may overwrite the fill kind that ownership is read from. An
  // object both blocks point to is left alive, because it is still needed as the source of the
  // copy.
  if (HoldsOwnedFillObject(dst) && srcGivesObject && fillObject(dst) != fillObject(src)) {
    StyleEngine().dispose(fillObject(dst));
    dst->fillData = nullptr;
  }
  if (src->all) dst->all = src->all;
  for (const Entry& e : kEntries) {
    // A value src does not give leaves dst's own in place: with lineKindState 0 in src, dst keeps
    // its line kind and that kind's state.
    if (stateOf(src, e) == 0) continue;
    stateOf(dst, e) = stateOf(src, e);
    std::memcpy(valueOf(dst, e), valueOf(src, e), e.size);
  }
  if (srcOwns) {
    takeCopyOfFill(dst, fillObject(src));
  } else if (src->fillDataState != 0) {
    dst->fillDataState = src->fillDataState;
    dst->fillData = src->fillData;
    // A reference the merged kind would make dst own gets a copy of its own,
    // so that the object is never disposed twice.
    if (HoldsOwnedFillObject(dst)) takeCopyOfFill(dst, fillObject(src));
  }
}

// Takes the defaults from a temporary item style of the engine, or from the constants below when
// none can be created. The block must be initialised, and its owned fill goes first, because the
// clearing wipes the kind that marks it as owned.
void GetDefaultStyleAttrs(qxStyleAttrs* attrs) {
  disposeOwnedFill(attrs);
  attrs->all = 0;
  attrs->fillDataState = 0;
  for (const Entry& e : kEntries) stateOf(attrs, e) = 0;
  // The integer and object values lie together before the colours.
  auto* bytes = reinterpret_cast<BYTE*>(attrs);
  // The range ends just before fillColor1, so moving either field changes what is cleared. Values
  // outside it keep their old bytes but no longer count as given.
  std::memset(bytes + offsetof(qxStyleAttrs, fillKind), 0,
              offsetof(qxStyleAttrs, fillColor1) - offsetof(qxStyleAttrs, fillKind));

  qxObject* style = nullptr;
  if (StyleEngine().create(qxTypeItemStyle, &style, nullptr) == qxOK && style) {
    attrs->all = 1;
    StyleEngine().getStyle(style, attrs);
    // The block must not keep a reference into the style it is about to dispose.
    if (attrs->fillDataState == kGiven && attrs->fillData && !HoldsOwnedFillObject(attrs)) {
      attrs->fillData = nullptr;
      attrs->fillDataState = 0;
    }
    StyleEngine().dispose(style);
    return;
  }

  // On this path `all` stays 0, and entries not set below, such as the flips and the layer, remain
  // not given.
  attrs->fillKindState = kGiven;
  attrs->fillKind = qxFillColors;
  attrs->fillColor1State = attrs->fillColor2State = kGiven;
  attrs->fillColor1 = kDarkBlue;
  attrs->fillColor2 = kWhite;
  attrs->lineKindState = kGiven;
  attrs->lineKind = 1;
  attrs->lineColor1State = attrs->lineColor2State = kGiven;
  attrs->lineColor1 = kBlack;
  attrs->lineColor2 = kWhite;
  setMeasure(attrs->lineMeasureStates[0], attrs->lineMeasures[0], {qxUnitInches, 910});
  // Only the states are set here; the two switches keep the values the block holds after the
  // clearing above.
  attrs->styleSwitch1State = attrs->styleSwitch2State = kGiven;
  // Each number goes into the low 16 bits below a 1000 in the high 16, so 20 becomes 65536020 and
  // 5 becomes 65536005.
  const LONG proportion[3] = {20, 5, 20};
  for (int i = 0; i < 3; ++i)
    setMeasure(attrs->styleMeasureStates[i], attrs->styleMeasures[i], {qxUnitScreen, (1000 << 16) | proportion[i]});
  // A given 0 differs from a value not given: merging this block into another sets that block's
  // shadow kind to 0.
  attrs->shadowKindState = kGiven;
  attrs->shadowKind = 0;
  attrs->shadowColor1State = attrs->shadowColor2State = kGiven;
  attrs->shadowColor1 = kBlack;
  attrs->shadowColor2 = kWhite;
  // Packed like the style measures, with 1 in the low half: 65536001 on both axes.
  setMeasure(attrs->shadowOffsetXState, attrs->shadowOffsetX, {qxUnitScreen, (1000 << 16) | 1});
  setMeasure(attrs->shadowOffsetYState, attrs->shadowOffsetY, {qxUnitScreen, (1000 << 16) | 1});
}
