// The record readers of a presentation file: the presentation, page and
// scale records, colour schemes, page setups, markers, pictographs and the
// document information; items with their styles, interactions,
// transitions, bevels, texts and media settings; the item extensions (3D
// text, component tables, chart style sets). Each reads one record's
// payload (the tag was read) from the current file and answers 0 or an
// engine message identifier, recorded under this module's number.
#pragma once

#include <platform/types.h>

#include "errors/error_state.h"
#include "model/records.h"

#define SPL_FAIL(id) engSetError((id), EngWhere(engine_module::kSpload, __LINE__))

// Page and item records nest at most this deep; deeper files are refused.
constexpr LONG kSpMaxDepth = 48;

// Reads a compound record's 32-bit length: *empty when it is 0.
LONG spBeginCompound(LONG file, bool* empty);
// Reads the next field tag of a compound record; *end at its "END ".
LONG spNextField(LONG file, DWORD* tag, bool* end);

// Presentation and slide records.
LONG spReadHeaderRecord(LONG file, DWORD tag);
LONG spReadPresentationRecord(LONG file, DWORD tag, qxPresentation* presentation);
LONG spReadPageRecord(LONG file, DWORD tag, qxPage** slot);
// Gives the item's entry the path and its exit the copy (both owned), marked as paths.
void spSetItemPath(qxItem* item, qxShapeOutline* path, qxShapeOutline* copy);
LONG spReadScaleRecord(LONG file, qxScaleRecord** slot);
LONG spReadColorScheme(LONG file, qxColorScheme** slot);
LONG spReadPageSetups(LONG file, std::vector<qxPageSetupEntry>* table);
LONG spReadMarker(LONG file, qxMarker** slot);
LONG spReadPictograph(LONG file, qxPictograph** slot);
LONG spReadDocumentInfo(LONG file, qxPresentation* presentation);

// Item records.
LONG spReadItemRecord(LONG file, qxItem** slot);
LONG spReadSoundItem(LONG file, qxItem** slot);
LONG spReadItemStyle(LONG file, qxItemStyle** slot);
// A picture record ("PHIP") into the style's own picture slot.
LONG spReadStylePicture(qxItemStyle* style);
LONG spReadInteraction(LONG file, qxInteraction** slot, qxItem* target);
LONG spReadTransition(LONG file, qxFillRecord* transition);
LONG spReadBevel(LONG file, qxBevel** slot);
LONG spReadMediaSettings(LONG file, qxItem* item);
LONG spReadItemText(LONG file, qxItem* item);
// "TX" records: a text instance of the presentation's text context, or a context.
LONG spReadTextInstance(LONG file, qxObject** slot, qxObject* context);
LONG spReadTextContext(LONG file, qxObject** slot);

// Item extension records.
LONG spRead3DText(LONG file, qx3DText** slot);
LONG spReadComponentTable(LONG file, qxEntryTable** slot);
LONG spReadEarlierParameters(LONG file, qxEntryTable** slot);
// A chart style set into a new chart record that takes the slot.
LONG spReadChartStyleSet(LONG file, qxObject** slot);

// Text-size conversion from resolution a to b of a presentation, a page or an item.
void spConvertTextSizes(qxPresentation* presentation, LONG a, LONG b);
void spConvertPageTextSizes(qxPage* page, LONG a, LONG b);
void spConvertItemTextSizes(qxItem* item, LONG a, LONG b);
