// The text engine's flat calls. A record argument is a context or an
// instance as each call says; a record that is not live does nothing and
// gives 0 or null.
#pragma once

#include <qnden50/export.h>
#include <qnden50/text.h>

#include "text/txrecords.h"

struct txSelection {
  LONG start;
  LONG end;
  LONG flags;
};

struct txPolygonList;

// What txDrawText draws where: the device, flags, the text box in device
// pixels (its top left is the text's origin), clip, selection, colours.
struct txDrawOptions {
  HDC dc;
  DWORD flags;
  RECT box;
  LONG offsetX;
  LONG offsetY;
  RECT clip;
  LONG selectionStart;
  LONG selectionEnd;
  COLORREF textColor;
  COLORREF linkColor;
  COLORREF shadowColor;
  COLORREF background;
  HBRUSH fillBrush;
  LONG reserved;
  LONG shadowX;
  LONG shadowY;
  HBRUSH shadowBrush;
  LONG polygonCount;
  txPolygonList* polygons;  // flag 0x400000: handed out, freed with txFreePolygons
};

// Glyph outlines as closed polygons in device pixels.
struct txPolygonList {
  std::vector<std::vector<POINT>> polygons;
};

// A piece of a snapshot: bullet pieces have flags 1 (bullet) or 2 (symbol
// bullet) and the bullet character - 64 as number; text pieces the line
// index. Rectangles are the instance's pixels from the text's top left.
struct txPiece {
  LONG flags;
  LONG number;
  LONG first;
  LONG last;  // inclusive
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct txSnapshot {
  LONG signature;
  LONG kind;
  LONG count;  // pieces that are not bullet pieces
  std::vector<txPiece> pieces;
};

// The font files collected while one font's styles are embedded.
struct txEmbedState {
  std::array<std::string, 4> data;
};
constexpr LONG txEmbedOpen = -9;
constexpr LONG txEmbedClose = -10;

extern "C" {

// Records.
QNDEN_API qxTextContext* txNewContext();
QNDEN_API qxTextInstance* txNewInstance(void* context);
QNDEN_API void txDestroy(void* instance);
QNDEN_API void txDestroyContext(void* context);
QNDEN_API LONG txTrimMemory(void* record, DWORD flags);
QNDEN_API qxTextInstance* txClone(void* instance);
QNDEN_API void txSetScale(void* instance, LONG x, LONG y);
QNDEN_API void txSetLayoutSize(void* instance, LONG width, LONG height);
QNDEN_API LONG txGetKind(const void* record);
QNDEN_API LONG txSetOption(LONG kind, LONG value);

// Styles, colours and tab stops.
QNDEN_API tx::Style* txGetStyleEntry(void* record, LONG id, LONG* outId);
QNDEN_API tx::Style* txGetStyleByNumber(void* record, LONG number);
QNDEN_API tx::Style* txGetStyle(void* instance, LONG id);
QNDEN_API LONG txFindOrAddStyle(void* instance, const tx::Style* style);
QNDEN_API void txPackStyles(void* instance);
QNDEN_API LONG txFindOrAddColor(void* record, const tx::ColorEntry* color, LONG* outReference);
QNDEN_API tx::ColorEntry* txGetColor(void* record, LONG reference);
QNDEN_API BOOL txSetTabs(void* record, LONG count, const tx::TabEntry* entries);
QNDEN_API BOOL txSetDefaultTab(void* record, BYTE kind, LONG fill, LONG interval);
QNDEN_API void txScaleFontSizes(void* instance, void* context, LONG numerator, LONG denominator);
QNDEN_API BOOL txUpdateStyles(void* record, LONG number, LONG flag);
// Copies chosen fields of the ten built-in styles; mask holds one word per
// style number (null: everything). 1 when every colour found a place.
QNDEN_API BOOL txCopyStyles(void* target, void* source, const DWORD* mask);
// The context's shared state that the format of a style is read from (its
// styles, colours, fonts, default tab stops, resolution and colour hook) as
// bytes: two equal byte strings of one context give the same format for
// every style. FALSE, and nothing written, for anything but a context.
QNDEN_API BOOL txStyleBasis(const void* context, std::string* out);
// Moves every instance of the first context into the second.
QNDEN_API BOOL txCopyContextStyles(void* context, void* other);
QNDEN_API void txMoveToContext(void* instance, void* context);

// Fonts.
QNDEN_API LONG txFindFont(void* record, LPCSTR face);
QNDEN_API LONG txLookupFont(void* record, LPCSTR face, const LOGFONTA* charsetAndPitch, LONG fontType);
QNDEN_API BOOL txGetFontName(void* record, LPSTR buffer, LONG* outType, LONG length, LONG index);
QNDEN_API void txSetDevice(void* context, LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
QNDEN_API LONG txRebuildFontTable(void* context, HDC dc);
QNDEN_API tx::MetricEntry* txGetFontMetrics(void* instance, tx::CharFormat* format);
QNDEN_API tx::MetricEntry* txSelectRunFont(void* instance, HDC dc, tx::CharFormat* format, HFONT* previous);
QNDEN_API HFONT txCachedFont(HDC dc, const LOGFONTA* logfont);
QNDEN_API void* txCountFontUsesStep(void* record);
QNDEN_API void txCountFontUses(void* context);
QNDEN_API BOOL txReplaceFont(void* record, LONG oldIndex, LONG newIndex);
QNDEN_API BOOL txCanEmbedFont(void* context, LONG font, BOOL allowReadOnly, BOOL* readOnly);
QNDEN_API BOOL txRemoveEmbeddedFonts(void* context);
// Whether the context's stored texts carry the files of their embeddable
// fonts; the previous setting.
QNDEN_API BOOL txSetFontEmbedding(void* context, BOOL embed);
// Flag 4 clears the out array first; 1 does not ask for embeddable fonts, 2
// allows read-only embedding. 1 when every font used is available (and
// embeddable), else 0 with the fonts in the out array.
QNDEN_API BOOL txCollectMissingFonts(void* instance, DWORD flags, std::vector<LONG>* out);
// Style 0..3 of a font into the stream: 1 written, 2 the same file as an
// earlier style's (nothing written), 0 none or a failure. Commands
// txEmbedOpen and txEmbedClose begin and end a font's embedding state.
QNDEN_API LONG txWriteFontData(LONG stream, void* context, LONG font, LONG style, BOOL write, BOOL* readOnly,
                               txEmbedState* state);
// Installs `length` bytes of TrueType data from the stream for the entry.
QNDEN_API BOOL txInstallEmbeddedFont(LONG stream, LONG length, void* context, tx::FontEntry* entry);

// Editing.
QNDEN_API LONG txGetSelection(void* instance, txSelection* out);
QNDEN_API BOOL txSetSelection(void* instance, const txSelection* selection);
QNDEN_API LONG txReplaceSelection(void* instance, LPCSTR text);
// The line, the offset in it and the x (units) of a position.
QNDEN_API BOOL txLocate(void* instance, LONG position, LONG* line, LONG* offset, LONG* x);
// The position whose caret boundary lies nearest a point in units.
QNDEN_API LONG txPointToPosition(void* instance, LONG x, LONG y);
QNDEN_API BOOL txDeleteSelection(void* instance, BOOL keepFormat);
QNDEN_API BOOL txSetFont(void* instance, LONG index);
QNDEN_API BOOL txSetFontSize(void* instance, LONG size);
QNDEN_API BOOL txSetRunColor(void* instance, LONG reference);
QNDEN_API BOOL txSetRunAttr(void* instance, LONG value, LONG mask);
QNDEN_API BOOL txSetLink(void* instance, LONG link);
QNDEN_API LONG txParagraphAttr(void* instance, LONG_PTR value, LONG code);
QNDEN_API BOOL txApplyStyle(void* instance, LONG kind, LONG flags);
// Undo: 1 enables, 2 disables (both give the previous enabled bit), 4 asks
// whether an undo copy exists, 0 undoes (and undoing again redoes).
QNDEN_API LONG txModeFlags(void* instance, DWORD flags);
QNDEN_API BOOL txGetFormatAt(void* instance, LONG position, LONG flags, tx::CharFormat* out, LONG* limit);

// Layout.
QNDEN_API LONG txRelayout(void* instance, LONG kind);
QNDEN_API BOOL txFindTabStop(void* instance, LONG x, LONG limit, tx::TabEntry* out);
QNDEN_API BOOL txGetTextBounds(void* instance, RECT* rect, LONG flags);

// Snapshots: flag 0x1000 makes one of kind flags & 0xF, 0x2000 frees one.
QNDEN_API txSnapshot* txNewSnapshot(void* instance, txSnapshot* snapshot, DWORD flags);
QNDEN_API BOOL txFindPiece(void* instance, DWORD flags, LONG position, txSelection* out);

// Drawing.
QNDEN_API void txDrawText(void* instance, txDrawOptions* options);
QNDEN_API void txFreePolygons(txDrawOptions* options);

// The edit window and the clipboard.
QNDEN_API BOOL txAttachWindow(void* instance, HWND parent, BOOL takeFocus);
// Sends the record (zero-filled here, then given the instance, its window
// and the code) as txNoticeMessage to the host window; 1 when sent. The host
// answers in its result word.
QNDEN_API BOOL txNotifyHost(void* instance, LONG code, txNotice* record);
QNDEN_API BOOL txCopy(void* instance);
QNDEN_API BOOL txCut(void* instance);
QNDEN_API BOOL txPaste(void* instance);
QNDEN_API BOOL txInsertFrom(void* source, void* target, BOOL copyStyles);

// RTF: plain conversion into a new memory block (bxDisposPtr), null when the
// RTF is damaged; text that is not RTF comes back whole.
QNDEN_API char* txRtfToText(LONG stream);
// Without an out pointer: formatted import at the instance's caret from the
// stream (RTF, else text), or from the clipboard with stream 0; 1 when a
// line went in.
QNDEN_API BOOL txImportRtf(void* instance, LONG stream, char** text);
QNDEN_API BOOL txPasteRtf(void* instance);
QNDEN_API BOOL txCanPasteRtf();

// Persistence: flag 1 reads, otherwise writes; 4 with an instance includes
// its context.
QNDEN_API BOOL txSerialize(LONG stream, void* record, DWORD flags);

}  // extern "C"

// What the object model asks of text records beyond the flat calls.
// Every instance of the context takes its insertion format afresh and is laid out again.
void txResetContext(void* context);
// Style `style` of the instance's context, its bullets included, takes the colour (RGB and scheme link).
void txSetStyleColor(void* instance, LONG style, COLORREF rgb, LONG link);
// What is typed at the caret next takes its font, size, attributes and
// colour from the paragraph's style.
void txInheritStyleFormat(void* instance);
// Turns the text by `tenths` of a degree more and lays it out again.
void txTurn(void* instance, LONG tenths);
// How far the text is turned, in tenths of a degree (0 to 3599).
LONG txTurnedTenths(const void* instance);
