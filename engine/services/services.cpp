#include "services/services.h"

#include "spfileio/spfileio.h"

#include "errors/error_state.h"
#include "library/media_binding.h"
#include "model/alloc.h"
#include "model/model.h"
#include "objects/actor_record.h"
#include "objects/actor_transform.h"
#include "objects/item_rotation.h"
#include "show/chart_builds.h"
#include "objects/containers.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/picture_paint.h"
#include "render/text_item_paint.h"
#include "render/palettes.h"
#include "render/pen_state.h"
#include "render/preview_cache.h"
#include "render/render_to_bitmap.h"
#include "render/rescale.h"
#include "loader/media_loader.h"
#include "sndport/sndport.h"
#include "metafile/metafile.h"
#include "spmacfl/spmacfl.h"
#include "transdib/texture_picture.h"
#include "transdib/transdib.h"
#include "spfile/file_preview.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "text/txengine.h"
#include "text/txview.h"
#include "views/change_notices.h"
#include "views/contexts.h"
#include "views/view_ports.h"

#include <platform/memory.h>
#include <platform/afx/document.h>
#include <platform/afx/string.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <qndul50/dib.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

namespace engine {


// The rich-text engine's records behind the object model's calls.
qxObject* TextService::txNewContext() { return reinterpret_cast<qxObject*>(::txNewContext()); }
qxObject* TextService::txNewInstance(qxObject* context) { return reinterpret_cast<qxObject*>(::txNewInstance(context)); }
qxObject* TextService::txClone(qxObject* instance) { return reinterpret_cast<qxObject*>(::txClone(instance)); }
void TextService::txDestroy(qxObject* instance) { ::txDestroy(instance); }
void TextService::txDestroyContext(qxObject* context) { ::txDestroyContext(context); }
void TextService::txSelectAll(qxObject* instance) {
  const txSelection all{0x7FFFFFFF, 0x7FFFFFFE, 1};
  ::txSetSelection(instance, &all);
}
void TextService::txDeleteSelection(qxObject* instance) { ::txDeleteSelection(instance, FALSE); }
BOOL TextService::txApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return tx::AsInstance(instance) != nullptr && (::txParagraphAttr(instance, value, code) != 0 || (code & 0x4000) == 0);
}
void TextService::txSetSetting(LONG setting, LONG value) { ::txSetOption(setting, value); }
void TextService::txSetLayoutSize(qxObject* instance, LONG width, LONG height) {
  ::txSetLayoutSize(instance, width, height);
}
void TextService::txSetScale(qxObject* instance, LONG x, LONG y) { ::txSetScale(instance, x, y); }
LONG TextService::txSelectionLink(qxObject* instance) {
  txSelection selection{};
  if (tx::AsInstance(instance) == nullptr || !::txGetSelection(instance, &selection)) return 0;
  tx::CharFormat format;
  LONG limit = 0;
  if (!::txGetFormatAt(instance, std::min(selection.start, selection.end), 0, &format, &limit)) return 0;
  return format.link;
}
void TextService::txClearCharAttrs(qxObject* instance, LONG bits) {
  if (tx::AsInstance(instance) != nullptr) ::txSetRunAttr(instance, tx::kInherit, bits);
}
void TextService::txSetSelectionLink(qxObject* instance, LONG link) {
  if (tx::AsInstance(instance) != nullptr) ::txSetLink(instance, link);
}
std::vector<txLinkRange> TextService::txLinkRanges(qxObject* instance) {
  std::vector<txLinkRange> ranges;
  txSnapshot* snapshot = tx::AsInstance(instance) != nullptr ? ::txNewSnapshot(instance, nullptr, 0x1006) : nullptr;
  if (snapshot == nullptr) return ranges;
  for (const txPiece& piece : snapshot->pieces) {
    if (piece.flags != 0) continue;  // a bullet
    tx::CharFormat format;
    LONG limit = 0;
    const LONG link = ::txGetFormatAt(instance, piece.first, 0, &format, &limit) ? format.link : 0;
    ranges.push_back({piece.first, piece.last + 1, {piece.left, piece.top, piece.right, piece.bottom}, link});
  }
  ::txNewSnapshot(instance, snapshot, 0x2000);
  const txSelection caret{1, 1, 1};
  ::txSetSelection(instance, &caret);
  return ranges;
}
std::vector<std::pair<COLORREF, LONG>> TextService::txRunColours(qxObject* instance) {
  std::vector<std::pair<COLORREF, LONG>> runs;
  const tx::qxTextInstance* text = tx::AsInstance(instance);
  if (text == nullptr) return runs;
  const LONG end = text->End();
  for (LONG position = 1; position < end;) {
    tx::CharFormat format;
    LONG limit = end;
    if (!::txGetFormatAt(instance, position, 0, &format, &limit) || limit <= position) break;
    const tx::ColorEntry* colour = ::txGetColor(instance, format.color);
    runs.emplace_back(colour != nullptr ? colour->rgb : 0, limit - position);
    position = limit;
  }
  return runs;
}

BOOL TextService::txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags) {
  const txSelection selection{start, end, flags};
  return ::txSetSelection(instance, &selection);
}
BOOL TextService::txGetSelection(qxObject* instance, LONG* start, LONG* end) {
  txSelection selection{};
  const BOOL range = ::txGetSelection(instance, &selection);
  if (start != nullptr) *start = selection.start;
  if (end != nullptr) *end = selection.end;
  return range;
}
// Paragraph ends count as the position of their line feed; an end
// character of -1000 is the end paragraph's end, -1 (or an end paragraph
// that is not there) selects nothing.
BOOL TextService::txSelectRange(qxObject* instance, LONG startParagraph, LONG startChar, LONG endParagraph,
                                LONG endChar) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return FALSE;
  const LONG first = tx::ParagraphStartAt(t, startParagraph);
  if (first < 0) return FALSE;
  // The position of the paragraph's line feed, or the end of the text.
  auto paragraphEnd = [&](LONG start) {
    const LONG next = tx::ParagraphEnd(t, start);
    return next > start && t->text[static_cast<size_t>(next - 1)] == '\n' ? next - 1 : next;
  };
  const LONG anchor = std::min(first + std::max<LONG>(startChar, 0), paragraphEnd(first));
  LONG caret = anchor;
  const LONG last = endChar != -1 ? tx::ParagraphStartAt(t, endParagraph) : -1;
  if (last >= 0)
    caret = endChar == -1000 ? paragraphEnd(last) : std::min(last + std::max<LONG>(endChar, 0), paragraphEnd(last));
  const txSelection selection{anchor, caret - 1, caret != anchor ? 1 : 0};
  return ::txSetSelection(instance, &selection);
}
LONG TextService::txReplaceSelection(qxObject* instance, const CHAR* text) {
  return text != nullptr ? ::txReplaceSelection(instance, text) : 0;
}
BOOL TextService::txCut(qxObject* instance) { return ::txCut(instance); }
BOOL TextService::txCopy(qxObject* instance) { return ::txCopy(instance); }
BOOL TextService::txPaste(qxObject* instance) { return ::txPaste(instance); }
// Paragraph `index` with its line feed, if it has one, and its style's
// number; FALSE past the last paragraph. The text starts after the line
// feed at position 0, and a line feed at its end opens an empty paragraph.
BOOL TextService::txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return FALSE;
  const LONG start = tx::ParagraphStartAt(t, index);
  if (start < 0) return FALSE;
  const LONG end = start < t->End() ? tx::ParagraphEnd(t, start) : start;
  if (text != nullptr) text->assign(t->text.data() + start, static_cast<size_t>(end - start));
  if (style != nullptr) *style = tx::ParagraphStyle(t, start).number;
  return TRUE;
}
// The selection's character format run by run (what a character typed at
// the caret takes when nothing is selected), with a mask bit kept for each attribute that
// stays the same throughout and the style number of the paragraphs touched.
BOOL TextService::txGetSelectionFormat(qxObject* instance, txSelectionFormat* out) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || out == nullptr) return FALSE;
  tx::CharFormat f;
  DWORD attrMask = 0;
  LONG style = 0;
  const DWORD mask = tx::SelectionFormat(t, &f, &attrMask, &style);
  *out = {f.font, f.size, f.attrs, f.color, style, f.link, mask, attrMask};
  return TRUE;
}
LONG TextService::txQueryAttr(qxObject* instance, LONG code) { return ::txParagraphAttr(instance, 0, code | 0x4000); }
BOOL TextService::txGetBullet(qxObject*, txBulletFormat*) { return FALSE; }
BOOL TextService::txSetBullet(qxObject*, const txBulletFormat*) { return FALSE; }
LONG TextService::txFormatOverrides(qxObject*) { return 0; }
BOOL TextService::txSetRunAttr(qxObject* instance, LONG bits, LONG mask) { return ::txSetRunAttr(instance, bits, mask); }
BOOL TextService::txSetFont(qxObject* instance, LONG font) { return ::txSetFont(instance, font); }
BOOL TextService::txSetFontSize(qxObject* instance, LONG size) { return ::txSetFontSize(instance, size); }
BOOL TextService::txSetParagraphStyle(qxObject* instance, LONG style) { return ::txApplyStyle(instance, style, 0); }
LONG TextService::txLayoutCode(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? static_cast<LONG>(t->anchoring) : 0;
}
void TextService::txSetLayoutCode(qxObject* instance, LONG code) {
  if (auto* t = tx::AsInstance(instance)) t->anchoring = static_cast<DWORD>(code);
}
void TextService::txRelayout(qxObject* instance) {
  if (auto* t = tx::AsInstance(instance)) tx::RebuildLines(t);
}
BOOL TextService::txGetTextBounds(qxObject* instance, RECT* bounds) { return ::txGetTextBounds(instance, bounds, 0); }
LONG TextService::txWrapWidth(qxObject* instance) {
  const auto* t = tx::AsInstance(instance);
  return t != nullptr ? tx::WrapWidth(t) : 0;
}
BOOL TextService::txGetColorEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link) {
  const tx::ColorEntry* entry = tx::AsInstance(instance) != nullptr ? ::txGetColor(instance, index) : nullptr;
  if (entry == nullptr) return FALSE;
  *rgb = entry->rgb;
  *link = entry->user;
  return TRUE;
}
LONG TextService::txAddColor(qxObject* instance, COLORREF rgb, LONG link) {
  const tx::ColorEntry entry{rgb, link};
  LONG reference = 0;
  return ::txFindOrAddColor(instance, &entry, &reference) ? reference : -1;
}
BOOL TextService::txSetRunColor(qxObject* instance, LONG index) { return ::txSetRunColor(instance, index); }
void TextService::txTrimColors(qxObject* instance, LONG count) {
  if (auto* t = tx::AsInstance(instance); t != nullptr && count >= 0 && t->ownColors.size() > static_cast<size_t>(count))
    t->ownColors.resize(static_cast<size_t>(count));
}
void TextService::txResetFormat(qxObject* instance) {
  if (auto* t = tx::AsInstance(instance)) tx::ResetInsertionFormat(t);
}
void TextService::txSetBackground(qxObject*, COLORREF) {}
BOOL TextService::txSetTabs(qxObject* instance, LONG count, const txTabStop* stops) {
  std::vector<tx::TabEntry> entries;
  for (LONG i = 0; i < count; ++i) entries.push_back({stops[i].position, stops[i].kind, stops[i].leader});
  return ::txSetTabs(instance, count, entries.data());
}
std::vector<txTabStop> TextService::txGetTabs(qxObject* instance) {
  std::vector<txTabStop> stops;
  if (const tx::qxTextInstance* t = tx::AsInstance(instance)) {
    for (const tx::TabEntry& e : t->tabs) stops.push_back({e.position, e.kind, e.fill});
  }
  return stops;
}
qxObject* TextService::txLinkedChild(qxObject*) { return nullptr; }
HWND TextService::txEditWindow(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->editWindow : 0;
}
LONG TextService::txFontCount(qxObject* context) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr ? static_cast<LONG>(c->fonts.size()) : 0;
}
BOOL TextService::txGetFontName(qxObject* context, LONG index, std::string* name) {
  CHAR buffer[LF_FACESIZE + 1] = {};
  if (!::txGetFontName(context, buffer, nullptr, LF_FACESIZE, index - 1)) return FALSE;
  *name = buffer;
  return TRUE;
}
LONG TextService::txFontValue(qxObject* context, LONG index) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr && index >= 1 && index <= static_cast<LONG>(c->fonts.size()) ? c->fonts[index - 1].type : 0;
}
BOOL TextService::txFontMetrics(qxObject*, LONG, LONG metrics[15]) {
  std::fill(metrics, metrics + 15, 0);
  return TRUE;
}
LONG TextService::txFontClass(qxObject*) { return 0; }
BOOL TextService::txCountFontUsesStep(qxObject* context) {
  ::txCountFontUses(context);
  return FALSE;
}
LONG TextService::txFontUses(qxObject* context, LONG index) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr && index >= 1 && index <= static_cast<LONG>(c->fonts.size()) ? c->fonts[index - 1].inUse : 0;
}
BOOL TextService::txReplaceFontNumber(qxObject* instance, LONG oldFont, LONG newFont) {
  return ::txReplaceFont(instance, oldFont, newFont);
}
BOOL TextService::txUpdateStyle(qxObject* instance, LONG number) { return ::txUpdateStyles(instance, number, 0); }
DWORD TextService::txAnchorBits(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->anchoring : 0;
}
LONG TextService::txTallestLine(qxObject* instance) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return 0;
  if (t->lines.empty()) tx::RebuildLines(t);
  LONG tallest = 0;
  for (const tx::Line& line : t->lines) tallest = std::max(tallest, line.height);
  return tallest;
}
// The character scale of a run is its paragraph style's character spacing.
LONG TextService::txRaiseCharScale(qxObject* instance, LONG below, LONG to) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return 0;
  LONG raised = 0;
  for (tx::Style& s : t->ownStyles) {
    if ((s.mask & tx::kOvCharSpacing) == 0 || s.charSpacing >= below) continue;
    s.charSpacing = to;
    s.stamp = tx::NewStamp(t->context);
    ++raised;
  }
  if (raised != 0) tx::RebuildLines(t);
  return raised;
}
void TextService::txRefreshStyles(qxObject* instance) { ::txUpdateStyles(instance, 0, 1); }
void TextService::txTrimMemory(qxObject* instance, DWORD flags) { ::txTrimMemory(instance, flags); }
void TextService::txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator) {
  if (auto* t = tx::AsInstance(instance)) ::txScaleFontSizes(instance, t->context, numerator, denominator);
}
std::vector<std::pair<COLORREF, LONG>> TextService::txColorTable(qxObject* record) {
  std::vector<std::pair<COLORREF, LONG>> table;
  const std::vector<tx::ColorEntry>* entries = nullptr;
  if (const tx::qxTextContext* c = tx::AsContext(record)) entries = &c->colors;
  if (const tx::qxTextInstance* t = tx::AsInstance(record)) entries = &t->context->colors;
  if (entries != nullptr) {
    for (const tx::ColorEntry& e : *entries) table.emplace_back(e.rgb, e.user);
  }
  return table;
}
BOOL TextService::txSetColorLink(qxObject* record, LONG index, LONG link) {
  tx::ColorEntry* entry = ::txGetColor(record, index);
  if (entry == nullptr) return FALSE;
  entry->user = link;
  return TRUE;
}
BOOL TextService::txHasStyle(qxObject* record, LONG number) { return ::txGetStyleByNumber(record, number) != nullptr; }
void TextService::txSetViewRect(qxObject* instance, const RECT* rect) { ::txSetViewRect(instance, rect); }
void TextService::txGetScale(qxObject* instance, LONG* x, LONG* y) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  *x = t != nullptr ? t->scaleX : 0;
  *y = t != nullptr ? t->scaleY : 0;
}
DWORD TextService::txModeWord(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->displayFlags : 0;
}
void TextService::txSetModeWord(qxObject* instance, DWORD mode) {
  if (auto* t = tx::AsInstance(instance)) t->displayFlags = mode;
}
DWORD TextService::txFlagBits(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->layoutFlags : 0;
}
void TextService::txSetFlagBits(qxObject* instance, DWORD flags) {
  if (auto* t = tx::AsInstance(instance)) t->layoutFlags = flags;
}
void TextService::txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user) {
  if (auto* t = tx::AsInstance(instance)) {
    t->context->colorHook = hook;
    t->context->hookUser = user;
  }
}
BOOL TextService::txOpenEditor(qxObject* instance, HWND parent, LONG) {
  if (!::txAttachWindow(instance, parent, parent != 0)) return FALSE;
  return parent == 0 || txEditWindow(instance) != 0;
}



// The presentation's owner is the host program's document.
void HostService::setModifiedFlag(void* document, BOOL modified) {
  if (document != nullptr) static_cast<CDocument*>(document)->SetModifiedFlag(modified);
}
void HostService::engMessageBoxOk(LONG) {}
LONG HostService::engMessageBoxId(LONG, UINT) { return -1; }
void TextService::txSetPrintDevice(qxObject*, HDC, const DEVMODEA*) {}
LONG TextService::txTextLength(qxObject* instance) {
  const qxTextInstance* record = tx::AsInstance(instance);
  return record != nullptr ? record->Length() : 0;
}
void TextService::txDrawText(qxObject* instance, txDrawOptions* options) { ::txDrawText(instance, options); }

// Until the file subsystem describes the engine's own kinds, the utility
// library's detection answers.
LONG FilesService::fileDescribeMedia(LONG stream, bxFileProperties* record) {
  return spRenderFilePreview(stream, record);
}
// A loaded presentation's file; the storage stream name stays empty until
// presentations are read from compound files.
BOOL FilesService::spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream) {
  if (presentation == nullptr || presentation->file.path.empty()) return FALSE;
  *file = presentation->file.path;
  stream->clear();
  return TRUE;
}
void* FilesService::spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette) {
  return ::spBuildDib(bits, length, header, palette);
}

// The host's callback table kept by the open contexts (slots 3, 4 and 5);
// without one there is no site to run a verb on.
LONG FilesService::hostOleDoVerb(void* site, HWND window, LONG verb, const RECT* rect) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host == nullptr || host->activateItem == nullptr) return static_cast<LONG>(0x80004001);
  return host->activateItem(site, window, verb, rect);
}
void FilesService::hostOleClose(void* site) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->closeItem != nullptr) host->closeItem(site);
}
void FilesService::hostOleDestroy(void* site) {
  const qxHostCallbacks* host = engHostCallbacks();
  if (host != nullptr && host->releaseItem != nullptr) host->releaseItem(site);
}

namespace {

template <class Service>
struct Slot {
  Service byDefault;
  Service* installed = nullptr;
  Service& get() { return installed != nullptr ? *installed : byDefault; }
};

Slot<TextService> g_text;
Slot<HostService> g_host;
Slot<FilesService> g_files;

}  // namespace

TextService& text() { return g_text.get(); }
HostService& host() { return g_host.get(); }
FilesService& files() { return g_files.get(); }

void InstallText(TextService* service) { g_text.installed = service; }
void InstallHost(HostService* service) { g_host.installed = service; }
void InstallFiles(FilesService* service) { g_files.installed = service; }

}  // namespace engine
