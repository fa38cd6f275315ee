// The transition catalogue: the one numbered list of transitions every
// transition dialog shows, turned into the engine's encoding inside a
// transition block and back, with each entry's name and option page.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/properties.h>

#include <cstddef>
#include <cstring>
#include <span>

// Direction codes of the preset button, the centre of rotation and the dialogs.
enum bxDirection : LONG {
  bxDirTopCenter = 0,
  bxDirTopLeft,
  bxDirCenterLeft,
  bxDirBottomLeft,
  bxDirBottomCenter,
  bxDirBottomRight,
  bxDirCenterRight,
  bxDirTopRight,
  bxDirCenter,
  bxDirNone,
};

// Catalogue indexes the program names.
constexpr LONG kTransitionNone = 0;
constexpr LONG kTransitionBlock = 2;
constexpr LONG kTransitionRandom = 13;
constexpr LONG kTransitionBlinks = 29;
constexpr LONG kTransitionCount = 51;
constexpr UINT kUnknownTransitionName = 49135;

// The fields of the engine's transition block the catalogue and the pages
// use. The block is packed, so values are reached by offset, never by
// reference.
struct bxTransitionField {
  int state;      // its qxTransitionState
  size_t offset;  // of its 32-bit value
};
namespace bxTransition {
inline constexpr bxTransitionField kKind{qxTsCode, offsetof(qxTransitionFields, code)};
inline constexpr bxTransitionField kShape{qxTsCode6Value0, offsetof(qxTransitionFields, code6Value0)};
inline constexpr bxTransitionField kVerticalTiles{qxTsCode6Value2, offsetof(qxTransitionFields, code6Value2)};
inline constexpr bxTransitionField kHorizontalTiles{qxTsCode6Value3, offsetof(qxTransitionFields, code6Value3)};
inline constexpr bxTransitionField kDirection{qxTsDirection, offsetof(qxTransitionFields, direction)};
inline constexpr bxTransitionField kPattern{qxTsCode5Value, offsetof(qxTransitionFields, code5Value)};
inline constexpr bxTransitionField kBlockWidth{qxTsCode2Value1, offsetof(qxTransitionFields, code2Value1)};
inline constexpr bxTransitionField kBlockHeight{qxTsCode2Value2, offsetof(qxTransitionFields, code2Value2)};
inline constexpr bxTransitionField kRandomness{qxTsCode2Flags, offsetof(qxTransitionFields, code2Flags)};
inline constexpr bxTransitionField kSliderEffect{qxTsCode10Flags, offsetof(qxTransitionFields, code10Flags)};
inline constexpr bxTransitionField kCover{qxTsCode4Switch1, offsetof(qxTransitionFields, code4Switch1)};
inline constexpr bxTransitionField kUncover{qxTsCode4Switch2, offsetof(qxTransitionFields, code4Switch2)};
inline constexpr bxTransitionField kOrientation{qxTsCode4Mode, offsetof(qxTransitionFields, code4Mode)};
inline constexpr bxTransitionField kBlindsCount{qxTsCode4Amount, offsetof(qxTransitionFields, code4Amount)};
inline constexpr bxTransitionField kFadeColor{qxTsCode3Value, offsetof(qxTransitionFields, code3Value)};
inline constexpr bxTransitionField kTileFade{qxTsCode6Flag, offsetof(qxTransitionFields, code6Flag)};
inline constexpr bxTransitionField kBlinksCount{qxTsCode6Value2Second, offsetof(qxTransitionFields, code6Value2Second)};
inline constexpr bxTransitionField kCenterOfRotation{qxTsCode11Value2, offsetof(qxTransitionFields, code11Value2)};
inline constexpr bxTransitionField kRotationEffect{qxTsCode11Value1High, offsetof(qxTransitionFields, code11Value1High)};
inline constexpr bxTransitionField kAxes[3] = {{qxTsCode11Switches, offsetof(qxTransitionFields, code11Switches)},
                                               {qxTsCode11Switches + 1, offsetof(qxTransitionFields, code11Switches) + 4},
                                               {qxTsCode11Switches + 2, offsetof(qxTransitionFields, code11Switches) + 8}};
inline constexpr bxTransitionField kAngles[3] = {{qxTsCode11Values3, offsetof(qxTransitionFields, code11Values3)},
                                                 {qxTsCode11Values3 + 1, offsetof(qxTransitionFields, code11Values3) + 4},
                                                 {qxTsCode11Values3 + 2, offsetof(qxTransitionFields, code11Values3) + 8}};
}  // namespace bxTransition

inline WORD& StateOf(qxTransitionFields& block, const bxTransitionField& field) { return block.states[field.state - 1]; }
inline WORD StateOf(const qxTransitionFields& block, const bxTransitionField& field) {
  return block.states[field.state - 1];
}
inline LONG ValueOf(const qxTransitionFields& block, const bxTransitionField& field) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&block) + field.offset, sizeof value);
  return value;
}
inline void SetValue(qxTransitionFields& block, const bxTransitionField& field, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(&block) + field.offset, &value, sizeof value);
}
// Gives the field the value with state 1.
inline void SetField(qxTransitionFields& block, const bxTransitionField& field, LONG value) {
  StateOf(block, field) = qxStateValid;
  SetValue(block, field, value);
}

class bxCTransitionTable {
 public:
  LONG GetIndex(const qxTransitionFields& block) const;
  // The preset menu item (0 to 8) showing the block's direction.
  LONG GetDirectionItem(const qxTransitionFields& block) const;
  UINT GetNameId(LONG index) const;
  void SetAttributes(LONG index, qxTransitionFields& block) const;
  LONG GetPatternIndex(const qxTransitionFields& block) const;
  LONG GetShapeIndex(const qxTransitionFields& block) const;

  // The one catalogue of the run.
  static const bxCTransitionTable& Instance();
};

LONG GetTransitionIndex(const qxTransitionFields* block);
LONG GetTransitionDirectionItem(const qxTransitionFields* block);
// TRUE when the index's name loaded (an empty name counts as not loaded).
BOOL LoadTransitionName(LONG index, CString& name);
void SetTransitionAttributes(LONG index, qxTransitionFields* block);

// A row of a transition dialog's list: the index, its option page and what
// it offers (bxTransitionCaps).
struct bxTransitionRow {
  LONG index;
  UINT pageTemplate;
  DWORD caps;
};
enum bxTransitionCaps : DWORD {
  bxCapDirection = 1,
  bxCapNoCenter = 2,
  bxCapSpeed = 4,
};
std::span<const bxTransitionRow> ObjectTransitionRows();
std::span<const bxTransitionRow> SlideTransitionRows();
