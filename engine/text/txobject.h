// The text engine's calls in the object model's terms: records as object
// handles, selections by paragraph and character, format summaries, colour
// and tab tables, font lists and the fields an in-place edit sets. A record
// that is not live gives 0, null or an empty list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <platform/gdi/devmode.h>
#include <qnden50/objects.h>

#include "text/txengine.h"
#include "text/txformats.h"

// A text record as the object model holds it: every record of the text
// engine starts with its type word.
inline qxObject* txObject(void* record) { return static_cast<qxObject*>(record); }

BOOL txApplyCharFormat(qxObject* instance, LONG value, LONG code);
// The ranges of a links snapshot (kind 6) in order; the caret is then left
// at position 1.
std::vector<txLinkRange> txLinkRanges(qxObject* instance);
// The text's colour runs in order: each run's colour and its character count.
std::vector<std::pair<COLORREF, LONG>> txRunColours(qxObject* instance);
// The link identifier on the selected text range (0 none).
LONG txSelectionLink(qxObject* instance);
// Resets character attributes of the selection (1 font, 2 size, 4 colour,
// 8 style, 0x200 further ones) to the style's values.
void txClearCharAttrs(qxObject* instance, LONG bits);
// Formats the context for the printer's DC and device mode, or for the
// screen when both are none.
void txSetPrintDevice(qxObject* context, HDC printer, const DEVMODEA* mode);
// The number of characters of the instance's text (0 for an empty text).
LONG txTextLength(qxObject* instance);

// Selection: start, end (inclusive) and flag 1 to extend; TRUE when taken.
BOOL txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags);
// The selection (the caret twice without a range); TRUE when a range is selected.
BOOL txGetSelection(qxObject* instance, LONG* start, LONG* end);
// Selects from (paragraph, character) to (paragraph, character); FALSE when refused.
BOOL txSelectRange(qxObject* instance, LONG startParagraph, LONG startChar, LONG endParagraph, LONG endChar);
// A paragraph's text (its newline included) and style number; FALSE after the last.
BOOL txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style);
// The character format of the selection and the mask of its uniform attributes.
BOOL txGetSelectionFormat(qxObject* instance, txSelectionFormat* out);
BOOL txGetBullet(qxObject* instance, txBulletFormat* out);
BOOL txSetBullet(qxObject* instance, const txBulletFormat* bullet);
// Reads one paragraph attribute code of the selection.
LONG txQueryAttr(qxObject* instance, LONG code);
// The attribute bits set on the text itself rather than taken from its style.
LONG txFormatOverrides(qxObject* instance);
// The layout code: the instance's anchoring bits (see txAnchorBits).
LONG txLayoutCode(qxObject* instance);
void txSetLayoutCode(qxObject* instance, LONG code);
// The lines laid out afresh.
void txRebuildLines(qxObject* instance);
// The width the text's lines wrap at, in 16.16 inches (0 for no text).
LONG txWrapWidth(qxObject* instance);
// The colour table: an entry's RGB and scheme link; adding (or finding)
// one gives its index; trimming keeps the first entries.
BOOL txColorTableEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link);
LONG txAddColor(qxObject* instance, COLORREF rgb, LONG link);
void txTrimColors(qxObject* instance, LONG count);
// Default paragraph and character format back to the built-in ones, and the background colour.
void txResetFormat(qxObject* instance);
void txSetBackground(qxObject* instance, COLORREF colour);
BOOL txSetTabs(qxObject* instance, LONG count, const txTabStop* stops);
// The tab stops of the instance in order.
std::vector<txTabStop> txGetTabs(qxObject* instance);
qxObject* txLinkedChild(qxObject* instance);
// The editor window the instance is shown in; 0 when none.
HWND txEditWindow(qxObject* instance);
// Fonts of a context: count, face name, the entry's further value and 15 metric words.
LONG txFontCount(qxObject* context);
BOOL txGetFontName(qxObject* context, LONG index, std::string* name);
LONG txFontValue(qxObject* context, LONG index);
BOOL txFontMetrics(qxObject* context, LONG index, LONG metrics[15]);
// Which kinds of characters the instance's font draws: 2, 1 or 0.
LONG txFontClass(qxObject* instance);
// How often the context's texts use font `index`, as the last txCountFontUses counted.
LONG txFontUses(qxObject* context, LONG index);

// What the conversion of older texts asks: the anchoring bits (1 and 4
// centre across, 4 alone right; 2 and 8 centre down, 8 alone bottom), the
// height of the tallest laid-out line in 16.16 inches, runs whose
// character scale is below `below` percent raised to `to` (how many were)
// and explicit font sizes scaled.
DWORD txAnchorBits(qxObject* instance);
LONG txTallestLine(qxObject* instance);
LONG txRaiseCharScale(qxObject* instance, LONG below, LONG to);
void txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator);
// The colour table of a context or an instance (RGB and scheme link per
// entry), and an entry's link changed.
std::vector<std::pair<COLORREF, LONG>> txColorTable(qxObject* record);
BOOL txSetColorLink(qxObject* record, LONG index, LONG link);

// In-place editing: the text's scale, its mode word and flag bits, the
// resolver of colour-scheme entries, and the editor window opened as a
// child of the parent (closed with none); TRUE when done.
void txGetScale(qxObject* instance, LONG* x, LONG* y);
DWORD txModeWord(qxObject* instance);
void txSetModeWord(qxObject* instance, DWORD mode);
DWORD txFlagBits(qxObject* instance);
void txSetFlagBits(qxObject* instance, DWORD flags);
void txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user);
BOOL txOpenEditor(qxObject* instance, HWND parent, LONG option);
