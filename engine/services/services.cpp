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
#include "show/show_playback.h"
#include "sndport/sndport.h"
#include "metafile/metafile.h"
#include "spmacfl/spmacfl.h"
#include "transdib/texture_picture.h"
#include "transdib/transdib.h"
#include "webexport/numbered_pictures.h"
#include "spfile/file_preview.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "text/txobject.h"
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

namespace {
constexpr LONG kMciNoDevice = 263;
}  // namespace

void RenderingService::vwChangeNotice(qxObject* viewPort, qxObject* container, qxObject* object, LONG kind) {
  ::vwChangeNotice(vwAsViewPort(viewPort), container, object, kind).Deliver(0, 0);
}
void RenderingService::vwUpdateNotice(qxObject*, qxObject* object, LONG flags) {
  qxObject* container = object != nullptr ? objGetContainer(object) : nullptr;
  ::vwUpdateNotice(vwPresentationOf(container != nullptr ? container : object), object).Deliver(flags);
}
BOOL RenderingService::objIsItemVisible(const qxItem* item) { return ::vwIsItemVisible(item); }
qxItem* RenderingService::objCopyItemTo(const qxItem* item) { return ::objCopyItemTo(item, 0, 0); }
qxPage* RenderingService::objCopySlide(const qxPage* page) { return ::objCopySlide(page); }
void RenderingService::objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to) {
  ::objRescaleItemTo(item, from, to, FALSE, FALSE);
}
BOOL RenderingService::objRotateItem(qxItem* item, LONG angle, const POINT* centre) {
  return ::objRotateItem(item, angle, centre);
}
BOOL RenderingService::gfxCreateSharedObjects() { return gfxInitPalettes(); }

// The text engine's calls in the object model's terms (text/txobject.h).
qxObject* TextService::txNewContext() { return txObject(::txNewContext()); }
qxObject* TextService::txNewInstance(qxObject* context) { return txObject(::txNewInstance(context)); }
qxObject* TextService::txClone(qxObject* instance) { return txObject(::txClone(instance)); }
void TextService::txDestroy(qxObject* instance) { ::txDestroy(instance); }
BOOL TextService::txApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return ::txApplyCharFormat(instance, value, code);
}
void TextService::txSetLayoutSize(qxObject* instance, LONG width, LONG height) {
  ::txSetLayoutSize(instance, width, height);
}
void TextService::txSetScale(qxObject* instance, LONG x, LONG y) { ::txSetScale(instance, x, y); }
void TextService::txClearCharAttrs(qxObject* instance, LONG bits) { ::txClearCharAttrs(instance, bits); }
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
LONG TextService::txFormatOverrides(qxObject* instance) { return ::txFormatOverrides(instance); }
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
void TextService::txSetBackground(qxObject* instance, COLORREF colour) { ::txSetBackground(instance, colour); }
HWND TextService::txEditWindow(qxObject* instance) { return ::txEditWindow(instance); }
LONG TextService::txFontCount(qxObject* context) { return ::txFontCount(context); }
BOOL TextService::txGetFontName(qxObject* context, LONG index, std::string* name) {
  return ::txGetFontName(context, index, name);
}
LONG TextService::txFontValue(qxObject* context, LONG index) { return ::txFontValue(context, index); }
BOOL TextService::txFontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  return ::txFontMetrics(context, index, metrics);
}
LONG TextService::txFontClass(qxObject* instance) { return ::txFontClass(instance); }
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
  return ::txOpenEditor(instance, parent, option);
}

BOOL ChartService::chtAttachPresentation(qxPresentation*, HWND, LONG) { return TRUE; }
void ChartService::chtFreeEngine(qxPresentation*) {}
qxObject* ChartService::chtNewChartData(qxObject*) { return nullptr; }
LONG ChartService::chtDuplicate(void** out, void* source) {
  if (out != nullptr) *out = nullptr;
  return out == nullptr || source == nullptr ? 2 : 4;
}
LONG ChartService::chtSetUserData(qxObject*, qxItem*) { return 2; }
LONG ChartService::chtRebuildChartItem(qxItem*, LONG) { return 0; }
LONG ChartService::chtSetScale(void*, const LONG*) { return 2; }
LONG ChartService::chtBuild(void*, LONG) { return 2; }
LONG ChartService::chtDrawItems(void*) { return 2; }
qxItem* ChartService::chtBuildSymbolItems(const chtPrimitive*, LONG, LONG, LONG) { return nullptr; }
LONG ChartService::chtConvertMacChart(qxItem*) { return 0; }
void ChartService::chtFreeChartData(qxObject* chart) { chtFreeChartRecord(reinterpret_cast<qxChart*>(chart)); }
void ChartService::chtRebindChart(qxObject*, qxPresentation*) {}
LONG ChartService::chtGetAttr(void*, LONG, LONG, void*, LONG) { return 2; }
LONG ChartService::chtSetAttr(void*, LONG, LONG, const void*, LONG) { return 2; }
LONG ChartService::chtCopyFormat(void*, void*, LONG) { return 2; }
LONG ChartService::chtDraw(HDC, const RECT*, const void*, LONG, LONG, void*) { return 2; }
BOOL ChartService::chtPictographInUse(qxPresentation*, qxPictograph*) { return FALSE; }
LONG ChartService::chtRelinkPictograph(qxPresentation*, DWORD, DWORD, LONG) { return 2; }
std::vector<DWORD> ChartService::chtChartPictographs(qxObject*) { return {}; }
BOOL ChartService::chtHasUnusedChartData(qxPresentation*) { return FALSE; }
void ChartService::chtDropUnusedChartData(qxPresentation*) {}
LONG ChartService::chtMergeChartData(qxPresentation*, qxPresentation*) { return 0; }
qxChartLayout* ChartService::chtLayoutRecord(qxObject* chart) {
  return chart != nullptr ? reinterpret_cast<qxChart*>(chart)->layout : nullptr;
}

LONG PlaybackService::shwStartShow(qxPage*, const LONG*) { return engine_message::kNotAvailable; }
LONG PlaybackService::shwService(void*) { return engine_message::kBadData; }
void PlaybackService::shwEndShow(void*) {}
void PlaybackService::shwQuit(void*) {}
void PlaybackService::shwPauseOrContinue(void*) {}
void PlaybackService::shwToggleSuspend(void*) {}
void PlaybackService::shwRefreshSlide(void*) {}
void PlaybackService::shwPrevSlide(void*) {}
void PlaybackService::shwNextSlide(void*) {}
void PlaybackService::shwSetSpeed(void*, LONG) {}
void PlaybackService::shwSetLevel(void*, LONG) {}
void PlaybackService::shwAdoptedWindowHidden(void*) {}
BOOL PlaybackService::shwGoToSlideIndex(void*, LONG) { return FALSE; }
void PlaybackService::shwToggleDisplay(void*) {}
BOOL PlaybackService::shwDisplayOn(void*) { return FALSE; }
void PlaybackService::shwToggleContinuous(void*) {}
BOOL PlaybackService::shwContinuousOn(void*) { return FALSE; }
LONG PlaybackService::shwSlideNumber(void*) { return 0; }
qxPage* PlaybackService::shwSlideByNumber(void*, LONG) { return nullptr; }
BOOL PlaybackService::shwCountsMediaUse(void*) { return FALSE; }
BOOL PlaybackService::shwItemPassed(void*, const qxItem*) { return FALSE; }
WNDPROC PlaybackService::shwScreenSlideWndProc() { return DefWindowProcA; }
LONG PlaybackService::engBindLibraryCalls(LONG operation, bxLibraryCalls* record) {
  return ::engBindLibraryCalls(operation, record);
}
// Without the MCI devices of playback every command fails as for an unknown device.
LONG PlaybackService::mciSendString(const CHAR*, CHAR* returnString, UINT size, HWND) {
  if (returnString != nullptr && size > 0) returnString[0] = '\0';
  return kMciNoDevice;
}
BOOL PlaybackService::mciGetErrorString(LONG, CHAR* text, UINT size) {
  if (text != nullptr && size > 0) text[0] = '\0';
  return FALSE;
}

LONG PlaybackService::sndCreatePort(qxSound* sound, WORD deviceKind, LONG) { return ::sndCreatePort(sound, deviceKind); }
void PlaybackService::sndReleasePort(qxSound* sound) {
  sndReleaseSound(static_cast<sndObject*>(sound->port));
  sound->port = nullptr;
}
LONG PlaybackService::sndPortLength(qxSound* sound) {
  auto* object = static_cast<sndObject*>(sound->port);
  if (object == nullptr || (object->flags & kSndValid) == 0) return 0;
  // A port already open (playing) answers as it is.
  const bool open = object->port != 0;
  if (!open && !sndOpenPort(0, object)) return 0;
  LONG length = 0;
  const BOOL known = sndPortCall(object, &length, nullptr, nullptr, nullptr);
  if (!open) sndClosePort(object);
  return known && length > 0 ? length : 0;
}
BOOL PlaybackService::sndWaveFormat(qxSound* sound, LONG format[3]) {
  const auto* object = static_cast<const sndObject*>(sound->port);
  if (object == nullptr || object->format.deviceKind != kSndWaveform || object->format.rate == 0) return FALSE;
  format[0] = object->format.channels;
  format[1] = object->format.bits;
  format[2] = static_cast<LONG>(object->format.rate);
  return TRUE;
}
const char* PlaybackService::sndSourceName(qxSound* sound, BOOL wantAddress) {
  return ::sndSourceFileName(sound, wantAddress);
}
// Without the chart engine's readers the block is passed over whole.
// Without the chart engine's importers no file is accepted.
LONG ChartService::chtImportData(qxPresentation*, LPCSTR, LONG) { return 2; }
LONG ChartService::chtLoadChartSet(void*, const chtStreamOps*) { return 0; }
LONG ChartService::chtLoadChartSetData(void*, LONG*, const chtStreamOps*) { return 0; }
LONG ChartService::chtSaveChartSet(void*, const chtStreamOps*) { return 2; }
LONG ChartService::chtWriteChartRecord(LONG, qxObject*) { return engine_message::kNotAvailable; }
LONG ChartService::chtWriteChartDocument(LONG, qxPresentation*) { return engine_message::kNotAvailable; }
LONG ChartService::chtAssignChartIds(qxPresentation*) { return 2; }
LONG ChartService::chtClearChartIds(qxPresentation*) { return 2; }
LONG ChartService::chtSetSaveMode(qxPresentation*, LONG) { return 2; }
void* ChartService::chtFindChartById(qxPresentation*, LONG) { return nullptr; }
void* ChartService::chtFindHolderChartById(qxPresentation*, LONG) { return nullptr; }
LONG ChartService::chtConvertChartLayout(qxItem*) { return 4; }
LONG ChartService::chtConvertChartBlock(qxItem*) { return 4; }
LONG ChartService::chtReadOlderChart(LONG file, DWORD tag, qxItem*) { return spTagPayloadSize(file, tag); }
LONG ChartService::chtReadTopChartRecord(LONG file, DWORD tag, qxPresentation*) { return spTagPayloadSize(file, tag); }


// The presentation's owner is the host program's document.
void HostService::setModifiedFlag(void* document, BOOL modified) {
  if (document != nullptr) static_cast<CDocument*>(document)->SetModifiedFlag(modified);
}
void HostService::engMessageBoxOk(LONG) {}
LONG HostService::engMessageBoxId(LONG, UINT) { return -1; }
void RenderingService::gfxGetPrintSettings(LONG settings[6]) { std::fill_n(settings, 6, 0); }
void RenderingService::gfxSetPrintSettings(const LONG*) {}
void RenderingService::objSetPrintedSlide(qxItem* placeholder, qxObject* slide) {
  gfxSetPrintedSlide(placeholder, slide != nullptr && IsPageType(TypeOf(slide)) ? reinterpret_cast<qxPage*>(slide) : nullptr);
}
void RenderingService::gfxSetPrinterOutput(BOOL, COLORREF) {}
// Modes 1 and 4 both take the mask the white and black renderings give.
LONG RenderingService::objConvertItem(qxItem* item, LONG mode, LONG value) {
  return objConvertItems(&item, 1, mode, value);
}
LONG RenderingService::objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value) {
  switch (mode) {
    case 1:
    case 4: return gfxRenderItems(items, count, kConvertAutomatic, 0);
    case 2: return gfxRenderItems(items, count, kConvertOnColour, static_cast<COLORREF>(value));
    case 3: return gfxRenderItems(items, count, kConvertTransparentColour, static_cast<COLORREF>(value));
    default: return engine_message::kDataMissing;
  }
}
void PlaybackService::shwRefreshChartSnapshot(qxItem* item, LONG make) { ::shwRefreshChartSnapshot(item, make); }
LONG PlaybackService::actWriteActor(qxMediaResource* actor, LONG stream) { return ::actWriteActor(actor, stream); }
qxMediaResource* PlaybackService::actTransform(qxMediaResource* actor, LONG current, LONG count, LONG startX,
                                                    LONG startY, LONG endX, LONG endY, LONG startAngle, LONG endAngle,
                                                    BOOL negate, BOOL openEnd, BOOL cycle) {
  return ::actTransform(actor, current, count, startX, startY, endX, endY, startAngle, endAngle, negate, openEnd,
                             cycle);
}

// Until the file subsystem describes the engine's own kinds, the utility
// library's detection answers.
LONG FilesService::fileDescribeMedia(LONG stream, bxFileProperties* record) {
  return spRenderFilePreview(stream, record);
}
// The older format knows neither the newer records nor JPEG pixmaps; a save
// that may compress keeps JPEG pixmaps as they are.
LONG FilesService::spSaveSwitches() {
  const spFileState& file = spCurrentFile();
  if (file.olderFormatWrite) return sp_save::kNoMediaCopy;
  return file.compressionAllowed ? sp_save::kJpegPixmaps : 0;
}
void FilesService::spClearLoadMarks(qxPresentation* presentation) { ::spClearLoadMarks(presentation); }
// While a presentation loads, the file it comes from.
std::string FilesService::spCurrentPath() {
  const qxPresentation* presentation = spLoadPresentation();
  return presentation != nullptr ? presentation->file.path : std::string();
}
// A loaded presentation's file; the storage stream name stays empty until
// presentations are read from compound files.
BOOL FilesService::spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream) {
  if (presentation == nullptr || presentation->file.path.empty()) return FALSE;
  *file = presentation->file.path;
  stream->clear();
  return TRUE;
}
// Picture payloads: the Macintosh picture data readers.
LONG FilesService::spReadPixMap(LONG stream, spPixMapRecord* record) { return spReadPixMapFrom(stream, record); }
LONG FilesService::spReadRegionMask(LONG stream, HBITMAP* bitmap, RECT* rect, BOOL invert) {
  return spReadRegionMaskFrom(stream, bitmap, rect, invert);
}
void* FilesService::spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette) {
  return ::spBuildDib(bits, length, header, palette);
}
qxPicture* RenderingService::objGetSlidePreview(qxPage* page) { return ::objGetSlidePreview(page, FALSE, TRUE); }
LONG PaintingService::flbMediaForDC(qxMediaResource* resource, HDC) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return 0;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  // A texture picture is generated rather than read.
  if (picture->dib == 0 && picture->texture != nullptr && flbGenerateTexture(picture) != 0) return 0;
  if (picture->dib == 0 && flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0) return 0;
  return picture->dib != 0 ? 1 : 0;
}

void PaintingService::gfxDrawPictureResource(HDC dc, qxMediaResource* resource, void* dib, const RECT& rect,
                                             LONG placement) {
  if (dib == nullptr) {
    // The picture itself, by its placement (four corners without a warped copy stretch).
    qxDrawOptions options{};
    options.placement = static_cast<SHORT>(placement == 4 ? 0 : placement);
    ::gfxDrawPictureInRect(dc, resource, rect, options);
    return;
  }
  BITMAPINFOHEADER info{};
  if (bxDibInfo(dib, &info)) {
    const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    // Drawing mode 6 (not) makes every block operation an XOR, pictures included.
    bxBltParams blt{BXBLT_ROP, dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    static_cast<DWORD>(gfxState().drawMode == 6 ? SRCINVERT : SRCCOPY), dib, {0, 0, info.biWidth, height}};
    bxBltDIB(&blt);
  }
}

void PaintingService::gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize) {
  ::gfxPaintItemMapped(item, source, target, sameSize);
}
LONG PaintingService::objPaintItemText(const RECT& rect, qxItem* item) { return ::objPaintItemText(rect, item); }


// Slides and objects go out as numbered bitmap, JPEG or metafile pictures.
LONG WebExportService::expExportPicture(const expPictureRequest& request) { return expSaveNumberedPictures(request); }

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

Slot<RenderingService> g_rendering;
Slot<TextService> g_text;
Slot<ChartService> g_chart;
// Playback by default is the slide show engine itself.
struct PlaybackSlot {
  ShowPlayback byDefault;
  PlaybackService* installed = nullptr;
  PlaybackService& get() { return installed != nullptr ? *installed : byDefault; }
} g_playback;
Slot<HostService> g_host;
Slot<FilesService> g_files;
Slot<PaintingService> g_painting;
Slot<WebExportService> g_webExport;

}  // namespace

RenderingService& rendering() { return g_rendering.get(); }
TextService& text() { return g_text.get(); }
ChartService& chart() { return g_chart.get(); }
PlaybackService& playback() { return g_playback.get(); }
HostService& host() { return g_host.get(); }
FilesService& files() { return g_files.get(); }
PaintingService& painting() { return g_painting.get(); }
WebExportService& webExport() { return g_webExport.get(); }

void InstallRendering(RenderingService* service) { g_rendering.installed = service; }
void InstallText(TextService* service) { g_text.installed = service; }
void InstallChart(ChartService* service) { g_chart.installed = service; }
void InstallPlayback(PlaybackService* service) { g_playback.installed = service; }
void InstallHost(HostService* service) { g_host.installed = service; }
void InstallFiles(FilesService* service) { g_files.installed = service; }
void InstallPainting(PaintingService* service) { g_painting.installed = service; }
void InstallWebExport(WebExportService* service) { g_webExport.installed = service; }

}  // namespace engine
