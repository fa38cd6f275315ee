// The decisions of the Tunepad's style pages and selectors, apart from their
// windows: the kind switch a change carries, the Semi-Transparent box, the
// toolbar buttons a selection allows, and the colour page's well.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <array>

// Fill kinds of the drawing style as the Tunepad names them.
enum bxTunepadFillKind : LONG {
  bxFillNone = 0,
  bxFillSolid = 2,
  bxFillPattern = 3,
  bxFillGradient = 4,
  bxFillTexture = 5,
  bxFillPicture = 6,
};

// Every entry's state of a style record cleared (values stay).
void ClearStyleStates(qxStyleAttrs* attrs);

// The kind entry of a style kind (0 and 6 fill, 1 line, 2 shadow): its
// state and value in the record; null for any other kind.
WORD* KindEntryState(qxStyleAttrs* attrs, WORD kind);
LONG* KindEntryValue(qxStyleAttrs* attrs, WORD kind);
// The semi-transparent entry of the kind (fill or shadow); null for lines.
WORD* SemiTransparentState(qxStyleAttrs* attrs, WORD kind);
LONG* SemiTransparentValue(qxStyleAttrs* attrs, WORD kind);
// The colour entry of the kind (fill, line or shadow colour).
WORD* ColorEntryState(qxStyleAttrs* attrs, WORD kind);
DWORD* ColorEntryValue(qxStyleAttrs* attrs, WORD kind);

// Marks in `change` the switch of the kind's entry to `kindValue` unless
// `request` has it already; a fill or shadow whose semi-transparent entry
// does not apply is also made opaque.
void PrepareKindSwitch(WORD kind, LONG kindValue, const qxStyleAttrs& request, qxStyleAttrs* change);

// What the Semi-Transparent box shows.
struct bxSemiTransparentBox {
  WORD state;  // as SetCheckBoxState takes it: 3 disables
  LONG value;
  BOOL shown;
};
// Before reading: the box of a sub-page that never offers the switch
// (gradient and none fills, the none shadow, every line page), else FALSE.
BOOL FixedSemiTransparentBox(WORD kind, int index, bxSemiTransparentBox* box);
// After reading the kind entry and the semi-transparent entry.
bxSemiTransparentBox SemiTransparentBoxFor(WORD kind, const qxStyleAttrs& read);

// The toolbar buttons a selection allows, in sub-page order. `editing`:
// an item's text is edited in place; `selected`: something is selected;
// `supports` answers capability query 2 for a mask over the selection.
struct bxStyleCapabilities {
  BOOL editing;
  BOOL selected;
  DWORD supported;  // the query-2 bits every selected item supports
  BOOL Supports(DWORD mask) const { return (supported & mask) == mask; }
};
std::array<BOOL, 6> FillButtonsEnabled(const bxStyleCapabilities& caps);
std::array<BOOL, 5> BorderButtonsEnabled(const bxStyleCapabilities& caps);

// The sub-page a background fill page shows for its record's fill kind,
// -1 for none to show.
int BackgroundSubPageFor(LONG fillKind, BOOL withNone);

// The colour page's well: cells from the 16 scheme colours (cell colours
// carry the scheme index + 1 in their top byte), empty cells white with
// top byte 255.
using bxWellCells = std::array<DWORD, 16>;
bxWellCells WellCellsFromScheme(const DWORD* scheme);
// The cell that shows a colour: the first holding it, -1 for a mixed
// colour or one no cell holds (then `custom` is set).
int CellForColor(const bxWellCells& cells, DWORD color, BOOL mixed, BOOL* custom);
