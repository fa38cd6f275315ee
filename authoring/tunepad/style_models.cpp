/*
 * Holds the style pages' decisions as functions over attribute records and tables, without
 * touching a window or the engine. The kind picks the family of entries: 0 and 6 the fill, 1 the
 * line, 2 the shadow. The entry functions return pointers into the caller's record, or null where
 * the kind has no such entry, and the functions for switching kinds and for the semi-transparent
 * box are built on them.
 */
#include "tunepad/style_models.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr WORD kGiven = 1;
constexpr WORD kNotApplicable = 3;
constexpr DWORD kEmptyCell = 0xFFFFFFFFu;
// The scheme entry of each cell, -1 for an empty cell.
constexpr int kCellScheme[16] = {0, 1, 2, -1, 4, 5, -1, -1, 8, 9, 10, 11, 12, 13, 14, 15};

bool IsFill(WORD kind) { return kind == 0 || kind == 6; }

}  // namespace

void ClearStyleStates(qxStyleAttrs* attrs) {
  attrs->all = 0;
  // Clears everything from fillKindState through layerState in one stretch, so it relies on the
  // order of the struct's fields: a state declared outside that range would keep its old value.
  BYTE* first = reinterpret_cast<BYTE*>(&attrs->fillKindState);
  BYTE* end = reinterpret_cast<BYTE*>(&attrs->layerState) + sizeof attrs->layerState;
  std::memset(first, 0, static_cast<size_t>(end - first));
}

WORD* KindEntryState(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillKindState;
  if (kind == 1) return &attrs->lineKindState;
  if (kind == 2) return &attrs->shadowKindState;
  return nullptr;
}

LONG* KindEntryValue(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillKind;
  if (kind == 1) return &attrs->lineKind;
  if (kind == 2) return &attrs->shadowKind;
  return nullptr;
}

WORD* SemiTransparentState(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillSwitchState;
  if (kind == 2) return &attrs->display10State;
  return nullptr;
}

LONG* SemiTransparentValue(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillSwitch;
  if (kind == 2) return &attrs->display10;
  return nullptr;
}

WORD* ColorEntryState(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillColor1State;
  if (kind == 1) return &attrs->lineColor1State;
  if (kind == 2) return &attrs->shadowColor1State;
  return nullptr;
}

DWORD* ColorEntryValue(qxStyleAttrs* attrs, WORD kind) {
  if (IsFill(kind)) return &attrs->fillColor1;
  if (kind == 1) return &attrs->lineColor1;
  if (kind == 2) return &attrs->shadowColor1;
  return nullptr;
}

// Leaves the change untouched when the whole selection already has this kind. A mixed selection
// fails that test even if the stored value happens to be equal, and so gets the kind. The cast is
// there only because the entry functions take a non-const record; the request is just read.
void PrepareKindSwitch(WORD kind, LONG kindValue, const qxStyleAttrs& request, qxStyleAttrs* change) {
  auto& read = const_cast<qxStyleAttrs&>(request);
  WORD* state = KindEntryState(&read, kind);
  if (!state) return;
  if (*state == kGiven && *KindEntryValue(&read, kind) == kindValue) return;
  *KindEntryState(change, kind) = kGiven;
  *KindEntryValue(change, kind) = kindValue;
  // Where the old kind had no semi-transparency, the new one starts with it given and off.
  if (WORD* semi = SemiTransparentState(&read, kind); semi && *semi == kNotApplicable) {
    *SemiTransparentState(change, kind) = kGiven;
    *SemiTransparentValue(change, kind) = 0;
  }
}

BOOL FixedSemiTransparentBox(WORD kind, int index, bxSemiTransparentBox* box) {
  // 2 and 5 are the numbers BackgroundSubPageFor gives to the gradient and to no fill. FALSE at
  // the end means that the box depends on the attributes, as SemiTransparentBoxFor works out.
  if (IsFill(kind) && (index == 2 || index == 5)) {
    *box = {kNotApplicable, 0, TRUE};
    return TRUE;
  }
  if (kind == 1) {
    *box = {kNotApplicable, 0, FALSE};
    return TRUE;
  }
  if (kind == 2 && index == 3) {
    *box = {kNotApplicable, 0, TRUE};
    return TRUE;
  }
  return FALSE;
}

// The kind must be a fill or 2. A line has no semi-transparent entry, so its null pointer would be
// read here; FixedSemiTransparentBox answers for kind 1 beforehand.
bxSemiTransparentBox SemiTransparentBoxFor(WORD kind, const qxStyleAttrs& read) {
  auto& r = const_cast<qxStyleAttrs&>(read);
  const WORD kindState = *KindEntryState(&r, kind);
  const LONG kindValue = *KindEntryValue(&r, kind);
  if (kindState == kGiven && (kindValue == bxFillNone || (IsFill(kind) && kindValue == bxFillGradient)))
    return {kNotApplicable, 0, TRUE};
  return {*SemiTransparentState(&r, kind), *SemiTransparentValue(&r, kind), TRUE};
}

std::array<BOOL, 6> FillButtonsEnabled(const bxStyleCapabilities& caps) {
  // Supports counts only when something is selected. With no selection and no editing all six
  // buttons are on; while editing only the first is.
  const BOOL special = !caps.editing && (!caps.selected || caps.Supports(16));
  const BOOL none = !caps.editing && (!caps.selected || caps.Supports(32) || caps.Supports(64));
  return {TRUE, !caps.editing, special, special, special, none};
}

std::array<BOOL, 5> BorderButtonsEnabled(const bxStyleCapabilities& caps) {
  return {TRUE, TRUE, TRUE, !caps.selected || caps.Supports(8), TRUE};
}

int BackgroundSubPageFor(LONG fillKind, BOOL withNone) {
  switch (fillKind) {
    case 0:
    case 1: return withNone ? 5 : -1;
    case bxFillSolid: return 0;
    case bxFillPattern: return 1;
    case bxFillGradient: return 2;
    case bxFillTexture: return 3;
    case bxFillPicture: return 4;
    default: return -1;
  }
}

// The scheme must have 16 entries, as the table reaches index 15. Cells 3, 6 and 7 are left empty.
bxWellCells WellCellsFromScheme(const DWORD* scheme) {
  bxWellCells cells{};
  for (int cell = 0; cell < 16; ++cell) {
    const int index = kCellScheme[cell];
    if (index < 0) {
      cells[static_cast<size_t>(cell)] = kEmptyCell;
      continue;
    }
    const DWORD color = scheme[index];
    // The colour's top three bits stay; the rest of the top byte names the entry.
    const DWORD top = ((color >> 24) & 0xE0u) | static_cast<DWORD>(index + 1);
    // Entry 4 with colour 0x20112233 keeps 0x20 of its top byte and adds 5, giving 0x25112233. The
    // entry number is at most 16 and fits the low five bits, so no real cell can equal kEmptyCell.
    cells[static_cast<size_t>(cell)] = (color & 0x00FFFFFFu) | (top << 24);
  }
  return cells;
}

// Compares all 32 bits, so a colour with the same red, green and blue but another top byte is not
// a match. Both a mixed and a custom colour return -1; *custom tells them apart.
int CellForColor(const bxWellCells& cells, DWORD color, BOOL mixed, BOOL* custom) {
  *custom = FALSE;
  if (mixed) return -1;
  for (size_t cell = 0; cell < cells.size(); ++cell)
    if (cells[cell] == color && cells[cell] != kEmptyCell) return static_cast<int>(cell);
  *custom = TRUE;
  return -1;
}
