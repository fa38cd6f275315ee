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
  int state;      // the field's state number (1-based)
  size_t offset;  // of its 32-bit value
};
namespace bxTransition {
inline constexpr bxTransitionField kKind{4, offsetof(qxTransitionFields, code)};
inline constexpr bxTransitionField kShape{5, offsetof(qxTransitionFields, code6Value0)};
inline constexpr bxTransitionField kVerticalTiles{6, offsetof(qxTransitionFields, code6Value2)};
inline constexpr bxTransitionField kHorizontalTiles{7, offsetof(qxTransitionFields, code6Value3)};
inline constexpr bxTransitionField kDirection{8, offsetof(qxTransitionFields, direction)};
inline constexpr bxTransitionField kPattern{9, offsetof(qxTransitionFields, code5Value)};
inline constexpr bxTransitionField kBlockWidth{10, offsetof(qxTransitionFields, code2Value1)};
inline constexpr bxTransitionField kBlockHeight{11, offsetof(qxTransitionFields, code2Value2)};
inline constexpr bxTransitionField kRandomness{12, offsetof(qxTransitionFields, code2Flags)};
inline constexpr bxTransitionField kSliderEffect{13, offsetof(qxTransitionFields, code10Flags)};
inline constexpr bxTransitionField kCover{14, offsetof(qxTransitionFields, code4Switch1)};
inline constexpr bxTransitionField kUncover{15, offsetof(qxTransitionFields, code4Switch2)};
inline constexpr bxTransitionField kOrientation{16, offsetof(qxTransitionFields, code4Mode)};
inline constexpr bxTransitionField kBlindsCount{17, offsetof(qxTransitionFields, code4Amount)};
inline constexpr bxTransitionField kFadeColor{18, offsetof(qxTransitionFields, code3Value)};
inline constexpr bxTransitionField kTileFade{19, offsetof(qxTransitionFields, code6Flag)};
inline constexpr bxTransitionField kBlinksCount{20, offsetof(qxTransitionFields, code6Value2Second)};
inline constexpr bxTransitionField kCenterOfRotation{21, offsetof(qxTransitionFields, code11Value2)};
inline constexpr bxTransitionField kRotationEffect{28, offsetof(qxTransitionFields, code11Value1High)};
inline constexpr bxTransitionField kAxes[3] = {{22, offsetof(qxTransitionFields, code11Switches)},
                                               {23, offsetof(qxTransitionFields, code11Switches) + 4},
                                               {24, offsetof(qxTransitionFields, code11Switches) + 8}};
inline constexpr bxTransitionField kAngles[3] = {{29, offsetof(qxTransitionFields, code11Values3)},
                                                 {30, offsetof(qxTransitionFields, code11Values3) + 4},
                                                 {31, offsetof(qxTransitionFields, code11Values3) + 8}};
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
