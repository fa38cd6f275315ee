#include "services/services.h"

#include "spfileio/spfileio.h"

#include "errors/error_state.h"
#include "library/media_binding.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/seam.h"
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
#include "text/txobject.h"
#include "text/txstandin.h"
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


// The text engine's calls in the object model's terms (text/txobject.h).
qxObject* TextService::txNewContext() { return txObject(::txNewContext()); }
qxObject* TextService::txNewInstance(qxObject* context) { return txObject(::txNewInstance(context)); }
qxObject* TextService::txClone(qxObject* instance) { return txObject(::txClone(instance)); }
void TextService::txDestroy(qxObject* instance) { ::txDestroy(instance); }
BOOL TextService::txApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return txStandIn().ApplyCharFormat(instance, value, code);
}
void TextService::txSetLayoutSize(qxObject* instance, LONG width, LONG height) {
  ::txSetLayoutSize(instance, width, height);
}
void TextService::txSetScale(qxObject* instance, LONG x, LONG y) { ::txSetScale(instance, x, y); }
void TextService::txClearCharAttrs(qxObject* instance, LONG bits) { txStandIn().ClearCharAttrs(instance, bits); }
LONG TextService::txTextLength(qxObject* instance) { return ::txTextLength(instance); }
BOOL TextService::txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags) {
  return ::txSetSelection(instance, start, end, flags);
}
BOOL TextService::txSelectRange(qxObject* instance, LONG startParagraph, LONG startChar, LONG endParagraph, LONG endChar) {
  return ::txSelectRange(instance, startParagraph, startChar, endParagraph, endChar);
}
BOOL TextService::txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style) {
  return ::txGetParagraphText(instance, index, text, style);
}
BOOL TextService::txGetSelectionFormat(qxObject* instance, txSelectionFormat* out) {
  return ::txGetSelectionFormat(instance, out);
}
LONG TextService::txQueryAttr(qxObject* instance, LONG code) { return ::txParagraphAttr(instance, 0, code | 0x4000); }
LONG TextService::txFormatOverrides(qxObject* instance) { return txStandIn().FormatOverrides(instance); }
BOOL TextService::txSetRunAttr(qxObject* instance, LONG bits, LONG mask) {
  return ::txSetRunAttr(instance, bits, mask);
}
BOOL TextService::txSetFont(qxObject* instance, LONG font) { return ::txSetFont(instance, font); }
BOOL TextService::txSetFontSize(qxObject* instance, LONG size) { return ::txSetFontSize(instance, size); }
BOOL TextService::txSetParagraphStyle(qxObject* instance, LONG style) { return ::txApplyStyle(instance, style, 0); }
LONG TextService::txLayoutCode(qxObject* instance) { return ::txLayoutCode(instance); }
void TextService::txSetLayoutCode(qxObject* instance, LONG code) { ::txSetLayoutCode(instance, code); }
void TextService::txRelayout(qxObject* instance) { ::txRebuildLines(instance); }
BOOL TextService::txGetTextBounds(qxObject* instance, RECT* bounds) { return ::txGetTextBounds(instance, bounds, 0); }
BOOL TextService::txGetColorEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link) {
  return ::txColorTableEntry(instance, index, rgb, link);
}
LONG TextService::txAddColor(qxObject* instance, COLORREF rgb, LONG link) { return ::txAddColor(instance, rgb, link); }
BOOL TextService::txSetRunColor(qxObject* instance, LONG index) { return ::txSetRunColor(instance, index); }
void TextService::txSetBackground(qxObject* instance, COLORREF colour) { txStandIn().SetBackground(instance, colour); }
HWND TextService::txEditWindow(qxObject* instance) { return ::txEditWindow(instance); }
LONG TextService::txFontCount(qxObject* context) { return ::txFontCount(context); }
BOOL TextService::txGetFontName(qxObject* context, LONG index, std::string* name) {
  return ::txGetFontName(context, index, name);
}
LONG TextService::txFontValue(qxObject* context, LONG index) { return ::txFontValue(context, index); }
BOOL TextService::txFontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  return txStandIn().FontMetrics(context, index, metrics);
}
LONG TextService::txFontClass(qxObject* instance) { return txStandIn().FontClass(instance); }
BOOL TextService::txCountFontUsesStep(qxObject* context) {
  ::txCountFontUses(context);
  return FALSE;
}
LONG TextService::txFontUses(qxObject* context, LONG index) { return ::txFontUses(context, index); }
BOOL TextService::txReplaceFontNumber(qxObject* instance, LONG oldFont, LONG newFont) {
  return ::txReplaceFont(instance, oldFont, newFont);
}
BOOL TextService::txUpdateStyle(qxObject* instance, LONG number) { return ::txUpdateStyles(instance, number, 0); }
DWORD TextService::txAnchorBits(qxObject* instance) { return ::txAnchorBits(instance); }
LONG TextService::txTallestLine(qxObject* instance) { return ::txTallestLine(instance); }
LONG TextService::txRaiseCharScale(qxObject* instance, LONG below, LONG to) {
  return ::txRaiseCharScale(instance, below, to);
}
void TextService::txRefreshStyles(qxObject* instance) { ::txUpdateStyles(instance, 0, 1); }
void TextService::txTrimMemory(qxObject* instance, DWORD flags) { ::txTrimMemory(instance, flags); }
void TextService::txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator) {
  ::txScaleFontSizes(instance, numerator, denominator);
}
void TextService::txSetViewRect(qxObject* instance, const RECT* rect) { ::txSetViewRect(instance, rect); }
void TextService::txGetScale(qxObject* instance, LONG* x, LONG* y) { ::txGetScale(instance, x, y); }
DWORD TextService::txModeWord(qxObject* instance) { return ::txModeWord(instance); }
void TextService::txSetModeWord(qxObject* instance, DWORD mode) { ::txSetModeWord(instance, mode); }
void TextService::txSetFlagBits(qxObject* instance, DWORD flags) { ::txSetFlagBits(instance, flags); }
void TextService::txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user) {
  ::txSetColorHook(instance, hook, user);
}
BOOL TextService::txOpenEditor(qxObject* instance, HWND parent, LONG option) {
  return txStandIn().OpenEditor(instance, parent, option);
}



// The presentation's owner is the host program's document.
void HostService::setModifiedFlag(void* document, BOOL modified) {
  if (document != nullptr) static_cast<CDocument*>(document)->SetModifiedFlag(modified);
}
void HostService::engMessageBoxOk(LONG) {}
LONG HostService::engMessageBoxId(LONG, UINT) { return -1; }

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

Seam<TextService> g_text;
Seam<HostService> g_host;
Seam<FilesService> g_files;

}  // namespace

TextService& text() { return g_text.get(); }
HostService& host() { return g_host.get(); }
FilesService& files() { return g_files.get(); }

void InstallText(TextService* service) { g_text.install(service); }
void InstallHost(HostService* service) { g_host.install(service); }
void InstallFiles(FilesService* service) { g_files.install(service); }

}  // namespace engine
