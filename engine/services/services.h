// Calls between the engine's subsystems that tests replace with fakes (and
// start-up, for the chart engine loaded at run time), named as those
// subsystems name them. Each default body calls the subsystem's own
// function; every other call goes straight to the subsystem's header.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <platform/gdi/devmode.h>
#include <platform/mm.h>
#include <platform/ole.h>
#include <platform/user.h>

#include <qndul50/filekinds.h>
#include <qndul50/libload.h>

#include "model/records.h"
#include "text/txformats.h"

// The pixel map record of the presentation file, in its fields' order.
struct spPixMapRecord {
  LONG baseAddress;
  WORD rowBytes;  // bit 15 set for a pixel map; the low 13 bits are the row length
  RECT bounds;
  WORD version;
  WORD packType;
  LONG packSize;
  LONG hResolution;
  LONG vResolution;
  WORD pixelType;
  WORD pixelSize;
  WORD componentCount;
  WORD componentSize;
  LONG planeBytes;
  LONG colorTable;
  LONG reserved;
};

// The stream operations the chart engine reads and writes its blocks with.
struct chtStreamOps {
  LONG (*read)(void* context, void* buffer, LONG n, LONG* read);
  LONG (*write)(void* context, const void* data, LONG n);
  LONG (*seek)(void* context, LONG offset, LONG origin, LONG* position);
  void* context;
  LONG handle;  // the utility stream underneath, on which datasheets read and write themselves
};

struct chtPrimitive;

namespace engine {

// Slide rendering: view ports, selections, change notices, item visibility,
// copies of records and coordinate scaling.
class RenderingService {
 public:
  virtual ~RenderingService() = default;
  // kind: 0 changed, 1 added, 2 removed, 3 order changed.
  virtual void vwChangeNotice(qxObject* viewPort, qxObject* container, qxObject* object, LONG kind);
  // An attribute change of the object (window message 1226 with the flag bits).
  virtual void vwUpdateNotice(qxObject* viewPort, qxObject* object, LONG flags);
  virtual BOOL objIsItemVisible(const qxItem* item);
  virtual qxItem* objCopyItemTo(const qxItem* item);
  virtual qxPage* objCopySlide(const qxPage* page);
  virtual void objRescaleItemTo(qxItem* item, const qxScaleRecord* from, const qxScaleRecord* to);
  // The page's preview picture, built when missing; null when none can be had.
  virtual qxPicture* objGetSlidePreview(qxPage* page);
  // Palettes and shared drawing objects made at start-up; FALSE on failure.
  virtual BOOL gfxCreateSharedObjects();
  // Turns the item's content (picture, actor, text or outline) by the angle
  // in degrees, about the centre when given; FALSE for a kind that does not turn.
  virtual BOOL objRotateItem(qxItem* item, LONG angle, const POINT* centre);
  // The renderer's six print settings: the print value, three print options
  // and two print switches.
  virtual void gfxGetPrintSettings(LONG settings[6]);
  virtual void gfxSetPrintSettings(const LONG settings[6]);
  // The slide a printed-slide or speaker-notes placeholder shows (none clears
  // it), and the slide list a printed-page item prints.
  virtual void objSetPrintedSlide(qxItem* placeholder, qxObject* slide);
  // The engine's output mode: the printer bit and the renderer's print colour.
  virtual void gfxSetPrinterOutput(BOOL printer, COLORREF printColour);
  // Renders the item, at the engine's reference scale, into a picture that
  // it then shows as a picture item in place: mode 1 with a mask from white
  // and black backgrounds, 2 on the solid colour `value`, 3 masking the
  // colour `value`, 4 keeping the picture's own transparency. 0 or an
  // engine message (2200 for another mode).
  virtual LONG objConvertItem(qxItem* item, LONG mode, LONG value);
  // The items of one page list, back to front, rendered into one picture
  // that the frontmost shows in place over all of them; the caller removes
  // the others. Modes and answers as for one item.
  virtual LONG objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value);
};

// The text engine's calls that the text fake (tests/text_fake.h) still answers
// for the tests over it; every other text call goes to text/txobject.h.
class TextService {
 public:
  virtual ~TextService() = default;
  virtual qxObject* txNewContext();
  virtual qxObject* txNewInstance(qxObject* context);
  virtual qxObject* txClone(qxObject* instance);
  virtual void txDestroy(qxObject* instance);
  virtual BOOL txApplyCharFormat(qxObject* instance, LONG value, LONG code);
  // The instance's layout size in 16.16 inches and its drawing scale (16.16).
  virtual void txSetLayoutSize(qxObject* instance, LONG width, LONG height);
  virtual void txSetScale(qxObject* instance, LONG x, LONG y);
  // Resets character attributes of the selection (1 font, 2 size, 4 colour,
  // 8 style, 0x200 further ones) to the style's values.
  virtual void txClearCharAttrs(qxObject* instance, LONG bits);
  // The number of characters of the instance's text (0 for an empty text).
  virtual LONG txTextLength(qxObject* instance);

  // Selection: start, end (inclusive) and flag 1 to extend; TRUE when taken.
  virtual BOOL txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags);
  // Selects from (paragraph, character) to (paragraph, character); FALSE when refused.
  virtual BOOL txSelectRange(qxObject* instance, LONG startParagraph, LONG startChar, LONG endParagraph, LONG endChar);
  // A paragraph's text (its newline included) and style number; FALSE after the last.
  virtual BOOL txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style);
  // The character format of the selection and the mask of its uniform attributes.
  virtual BOOL txGetSelectionFormat(qxObject* instance, txSelectionFormat* out);
  // Reads one attribute code of the selection (the text engine's code | 0x4000 query).
  virtual LONG txQueryAttr(qxObject* instance, LONG code);
  // The attribute bits set on the text itself rather than taken from its style.
  virtual LONG txFormatOverrides(qxObject* instance);
  virtual BOOL txSetRunAttr(qxObject* instance, LONG bits, LONG mask);
  virtual BOOL txSetFont(qxObject* instance, LONG font);
  virtual BOOL txSetFontSize(qxObject* instance, LONG size);
  // Paragraph style 1 to 10 (20 and 21 one level down and up) of the selected paragraphs.
  virtual BOOL txSetParagraphStyle(qxObject* instance, LONG style);
  // The layout code: the instance's anchoring bits (see txAnchorBits).
  virtual LONG txLayoutCode(qxObject* instance);
  virtual void txSetLayoutCode(qxObject* instance, LONG code);
  virtual void txRelayout(qxObject* instance);
  virtual BOOL txGetTextBounds(qxObject* instance, RECT* bounds);
  // The colour table: an entry's RGB and scheme link; adding (or finding)
  // one gives its index; trimming keeps the first entries.
  virtual BOOL txGetColorEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link);
  virtual LONG txAddColor(qxObject* instance, COLORREF rgb, LONG link);
  virtual BOOL txSetRunColor(qxObject* instance, LONG index);
  virtual void txSetBackground(qxObject* instance, COLORREF colour);
  // The editor window the instance is shown in; 0 when none.
  virtual HWND txEditWindow(qxObject* instance);
  // Fonts of a context: count, face name, the entry's further value and 15 metric words.
  virtual LONG txFontCount(qxObject* context);
  virtual BOOL txGetFontName(qxObject* context, LONG index, std::string* name);
  virtual LONG txFontValue(qxObject* context, LONG index);
  virtual BOOL txFontMetrics(qxObject* context, LONG index, LONG metrics[15]);
  // Which kinds of characters the instance's font draws: 2, 1 or 0.
  virtual LONG txFontClass(qxObject* instance);
  // One step of counting the font uses; FALSE at the end.
  virtual BOOL txCountFontUsesStep(qxObject* context);
  virtual LONG txFontUses(qxObject* context, LONG index);
  virtual BOOL txReplaceFontNumber(qxObject* instance, LONG oldFont, LONG newFont);
  // The instance's format becomes the definition of style `number`.
  virtual BOOL txUpdateStyle(qxObject* instance, LONG number);

  // What the conversion of older texts asks: the anchoring bits (1 and 4
  // centre across, 4 alone right; 2 and 8 centre down, 8 alone bottom), the
  // height of the tallest laid-out line in 16.16 inches, runs whose
  // character scale is below `below` percent raised to `to` (how many were),
  // the runs brought up to the context's styles, optional memory released
  // (the text engine's trim flags) and explicit font sizes scaled.
  virtual DWORD txAnchorBits(qxObject* instance);
  virtual LONG txTallestLine(qxObject* instance);
  virtual LONG txRaiseCharScale(qxObject* instance, LONG below, LONG to);
  virtual void txRefreshStyles(qxObject* instance);
  virtual void txTrimMemory(qxObject* instance, DWORD flags);
  virtual void txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator);

  // In-place editing: the rectangle the text lays out and shows in, its
  // scale, its mode word and flag bits, the resolver of colour-scheme
  // entries, and the editor window opened as a child of the parent (closed
  // with none); TRUE when done.
  virtual void txSetViewRect(qxObject* instance, const RECT* rect);
  virtual void txGetScale(qxObject* instance, LONG* x, LONG* y);
  virtual DWORD txModeWord(qxObject* instance);
  virtual void txSetModeWord(qxObject* instance, DWORD mode);
  virtual void txSetFlagBits(qxObject* instance, DWORD flags);
  virtual void txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user);
  virtual BOOL txOpenEditor(qxObject* instance, HWND parent, LONG option);
};

// The chart engine.
class ChartService {
 public:
  virtual ~ChartService() = default;
  // Gives the presentation its chart engine instance; FALSE on failure.
  virtual BOOL chtAttachPresentation(qxPresentation* presentation, HWND window, LONG flags);
  virtual void chtFreeEngine(qxPresentation* presentation);
  // A chart record (0x0504) with fresh element styles and, for a source
  // chart instance, its own duplicate of it; null on failure.
  virtual qxObject* chtNewChartData(qxObject* source);
  // A new chart instance of the source's chart document with the source's
  // formatting; 0, 2 without a source, 4 when it cannot be made.
  virtual LONG chtDuplicate(void** out, void* source);
  // Makes the item the user data of the record's chart instance; 2 when the
  // record has no instance, else 0.
  virtual LONG chtSetUserData(qxObject* chart, qxItem* item);
  // Frees the chart record, its instance and everything it owns.
  virtual void chtFreeChartData(qxObject* chart);
  // Moves the record's chart instance into the presentation's chart engine.
  virtual void chtRebindChart(qxObject* chart, qxPresentation* presentation);
  // One attribute of a chart element (0 the chart itself); 0 or a chart result.
  virtual LONG chtGetAttr(void* instance, LONG code, LONG element, void* buffer, LONG size);
  virtual LONG chtSetAttr(void* instance, LONG code, LONG element, const void* buffer, LONG size);
  // Copies the formatting groups that the flags choose and re-plots the target.
  virtual LONG chtCopyFormat(void* source, void* target, LONG flags);
  // Draws the chart instance into the device context inside the rectangle.
  virtual LONG chtDraw(HDC dc, const RECT* rect, const void* options, LONG first, LONG second, void* instance);
  virtual BOOL chtPictographInUse(qxPresentation* presentation, qxPictograph* pictograph);
  // Every series link of the presentation's charts that names pictograph
  // `number` names `value` instead; with `notify` each changed chart
  // replots. 0 when some link changed, else 2.
  virtual LONG chtRelinkPictograph(qxPresentation* presentation, DWORD number, DWORD value, LONG notify);
  // The pictograph numbers the record's chart series use, each once.
  virtual std::vector<DWORD> chtChartPictographs(qxObject* chart);
  virtual BOOL chtHasUnusedChartData(qxPresentation* presentation);
  virtual void chtDropUnusedChartData(qxPresentation* presentation);
  // Moves the source presentation's chart data into the target's chart document.
  virtual LONG chtMergeChartData(qxPresentation* target, qxPresentation* source);
  // The layout record of a chart record; null when it keeps none.
  virtual qxChartLayout* chtLayoutRecord(qxObject* chart);
  // Rebuilds a chart item's drawing (mode 0 the finished chart, 1 a
  // snapshot, 3 the show's build step); 5 when the item rebuilt itself.
  virtual LONG chtRebuildChartItem(qxItem* item, LONG mode);
  // What a chart item rebuild asks of a chart instance: its drawing box (the
  // six-value layout record, 16.16 inches about the centre) with the layout
  // status, its layout, its drawing through the item callbacks (the first
  // callback's failure stops it), its finishing hook; 2 for a missing chart.
  virtual LONG chtSetScale(void* instance, const LONG* layout);
  virtual LONG chtBuild(void* instance, LONG flags);
  virtual LONG chtDrawItems(void* instance);
  // A group of items drawing the primitive's symbol about the chart origin;
  // none when it has no symbol or the items cannot be made.
  virtual qxItem* chtBuildSymbolItems(const chtPrimitive* primitive, LONG originX, LONG originY, LONG halfWidth);
  // Non-zero when the item's native Macintosh chart data became a chart with
  // its own datasheet; 0 on failure.
  virtual LONG chtConvertMacChart(qxItem* item);
  // The chart set reads its "GM" block (chtLoadChartSet) or its "DTSS" data
  // (chtLoadChartSetData) through the stream operations; a chart status.
  virtual LONG chtLoadChartSet(void* chartSet, const chtStreamOps* stream);
  virtual LONG chtLoadChartSetData(void* chartSet, LONG* value, const chtStreamOps* stream);
  // Writes the chart set's "GMPM" payload: its marked charts and datasheets.
  virtual LONG chtSaveChartSet(void* chartSet, const chtStreamOps* stream);
  // The presentation writer's chart records: a chart item's record (its
  // payload after the tag; its chart and datasheet are then marked for
  // saving) and the presentation's whole "GMPM" record. Before a save the
  // writer sets the save mode (2 whole, 1 partial) and assigns the save ids.
  // 0 or an engine message.
  virtual LONG chtWriteChartRecord(LONG file, qxObject* chart);
  virtual LONG chtWriteChartDocument(LONG file, qxPresentation* presentation);
  // The numbering of the presentation's charts and datasheets before a save,
  // its clearing, and the save mode (0 after a load or save, 1 before a
  // partial save, 2 before a whole save); 2 without a chart set, else 0.
  virtual LONG chtAssignChartIds(qxPresentation* presentation);
  virtual LONG chtClearChartIds(qxPresentation* presentation);
  virtual LONG chtSetSaveMode(qxPresentation* presentation, LONG mode);
  // The loaded data chart (chart items) or format chart (chart holders) of
  // an id, handed to the caller's record once: a chart that a record holds
  // already is not given again. Null for id 0 or no such chart.
  virtual void* chtFindChartById(qxPresentation* presentation, LONG id);
  virtual void* chtFindHolderChartById(qxPresentation* presentation, LONG id);
  // Turns an item's "GRPC" description (a chart layout of an earlier
  // version) or "TBLE" description (a chart block) into a chart of the
  // presentation; 0, or 4 when the chart cannot be made and the description
  // stays.
  virtual LONG chtConvertChartLayout(qxItem* item);
  virtual LONG chtConvertChartBlock(qxItem* item);
  // Reads an item's older chart description ("GRPC", "GRAF", "TBLE") from
  // the open file into the item's chart record; 0 or an engine message.
  virtual LONG chtReadOlderChart(LONG file, DWORD tag, qxItem* item);
  // A presentation-level "GRPC" or "GRAF" record into a new chart holder of
  // the presentation; other tags are skipped. 0 or an engine message.
  virtual LONG chtReadTopChartRecord(LONG file, DWORD tag, qxPresentation* presentation);
  // Reads a spreadsheet or text file (named, or the stream) into the
  // presentation's chart data; 0 when accepted, else a chart status.
  virtual LONG chtImportData(qxPresentation* presentation, LPCSTR name, LONG stream);
};

// Playback: slide shows started from a show request.
class PlaybackService {
 public:
  virtual ~PlaybackService() = default;
  // 0 and the presentation's show link set, else a message identifier.
  virtual LONG shwStartShow(qxPage* start, const LONG request[25]);
  // 0 while the show runs, non-zero when it has ended.
  virtual LONG shwService(void* show);
  virtual void shwEndShow(void* show);
  virtual void shwQuit(void* show);
  virtual void shwPauseOrContinue(void* show);
  virtual void shwToggleSuspend(void* show);
  virtual void shwRefreshSlide(void* show);
  virtual void shwPrevSlide(void* show);
  virtual void shwNextSlide(void* show);
  virtual void shwSetSpeed(void* show, LONG rate);
  virtual void shwSetLevel(void* show, LONG level);
  virtual void shwAdoptedWindowHidden(void* show);
  virtual BOOL shwGoToSlideIndex(void* show, LONG number);
  virtual void shwToggleDisplay(void* show);
  virtual BOOL shwDisplayOn(void* show);
  virtual void shwToggleContinuous(void* show);
  virtual BOOL shwContinuousOn(void* show);
  virtual LONG shwSlideNumber(void* show);
  virtual qxPage* shwSlideByNumber(void* show, LONG number);
  // Whether the show counts the slides each medium is used on (full-screen shows do).
  virtual BOOL shwCountsMediaUse(void* show);
  // Whether the show has gone past the item: its slide lies behind, or its exit is over.
  virtual BOOL shwItemPassed(void* show, const qxItem* item);
  // The window procedure of "spScreenSlideWnd", the show window.
  virtual WNDPROC shwScreenSlideWndProc();
  // The binder of the media handlers: for library kinds 2 movie, 4 sound,
  // 5 actor, 13 drawing and 16 texture, fills the record's calls with that
  // kind's handlers (operation 1; 1 when bound) or releases them (operation 0).
  virtual LONG engBindLibraryCalls(LONG operation, bxLibraryCalls* record);
  // An MCI command string: 0 or an MCI error; the reply goes into the buffer.
  virtual LONG mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND window);
  virtual BOOL mciGetErrorString(LONG error, CHAR* text, UINT size);
  // Makes the sound resource's port for its device kind (flag 1: opened
  // and closed once to check the file); 0 or an engine message.
  virtual LONG sndCreatePort(qxSound* sound, WORD deviceKind, LONG flag);
  // Releases the sound resource's port as the resource is freed.
  virtual void sndReleasePort(qxSound* sound);
  // The sound's length in milliseconds, its port opened and closed once; 0 unknown.
  virtual LONG sndPortLength(qxSound* sound);
  // The wave format the sound's port reports: channels, bits per sample and
  // sample rate in Hz; FALSE when it reports none.
  virtual BOOL sndWaveFormat(qxSound* sound, LONG format[3]);
  // The file the sound was taken from, or with `wantAddress` its stored
  // address form; null for a sound kept in the presentation or without one.
  virtual const char* sndSourceName(qxSound* sound, BOOL wantAddress);
  // A new detached actor whose frames are the actor's turned and scaled
  // step by step (scales in percent, angles in degrees); null on failure.
  virtual qxMediaResource* actTransform(qxMediaResource* actor, LONG count, LONG newCount, LONG startScaleX,
                                             LONG startScaleY, LONG endScaleX, LONG endScaleY, LONG startAngle,
                                             LONG endAngle, BOOL negate, BOOL openEnd, BOOL cycle);
  // Makes a chart item's built items and snapshot picture current (make 1),
  // or frees a private snapshot (make 0); nothing while a show runs on the
  // item's page.
  virtual void shwRefreshChartSnapshot(qxItem* item, LONG make);
  // Writes the actor's frames as an "ACTR" record at the stream's position;
  // 0 or an engine message.
  virtual LONG actWriteActor(qxMediaResource* actor, LONG stream);
};

// Pictures and items painted on devices: the media loader's fit of a
// picture to a DC and the painters of pictures, of items mapped into
// another rectangle and of item texts; by default the engine's own painters.
class PaintingService {
 public:
  virtual ~PaintingService() = default;
  // 1 when the picture's media is loaded and fitted to the DC, else 0.
  virtual LONG flbMediaForDC(qxMediaResource* picture, HDC dc);
  // Draws the picture (or the given DIB standing in for its own) into the
  // rectangle by its placement.
  virtual void gfxDrawPictureResource(HDC dc, qxMediaResource* picture, void* dib, const RECT& rect, LONG placement);
  virtual void gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize);
  // The item's text painted into the rectangle on the current DC; the text
  // painter's status.
  virtual LONG objPaintItemText(const RECT& rect, qxItem* item);
};

// What a picture export draws: pages or items of a presentation into a
// picture file of the kind (1 bitmap, 7 JPEG, 41 metafile).
struct expPictureRequest {
  qxPresentation* presentation;
  LPCSTR path;
  LONG stream;
  qxItem** items;
  qxPage** pages;
  LONG count;
  LONG kind;
  RECT rect;
};

// Web export: pictures of pages and items.
class WebExportService {
 public:
  virtual ~WebExportService() = default;
  // 0 or an engine message.
  virtual LONG expExportPicture(const expPictureRequest& request);
};

// Switches of the save in progress that decide whether stored media are
// copied unchanged from their files.
namespace sp_save {
constexpr LONG kNoMediaCopy = 0x1;   // every medium is written anew
constexpr LONG kJpegPixmaps = 0x2;  // the format keeps pixmaps as JPEG data
}  // namespace sp_save

// Presentation files: reading, writing and describing media files.
class FilesService {
 public:
  virtual ~FilesService() = default;
  // The sp_save switches of the save in progress.
  virtual LONG spSaveSwitches();
  // Describes the media file of the stream into the record (and previews or
  // plays it as the request asks); 1 when described, else 0.
  virtual LONG fileDescribeMedia(LONG stream, bxFileProperties* record);
  // The per-load bookkeeping of the presentation's slides and resources is cleared.
  virtual void spClearLoadMarks(qxPresentation* presentation);
  // The path of the presentation file being read or written; empty when none.
  virtual std::string spCurrentPath();
  // The file a presentation was read from and its storage stream name inside
  // that file (empty for a plain file); FALSE when it has no file.
  virtual BOOL spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream);
  // Picture payloads of the presentation file, read from the stream: a pixel
  // map record, a palette from a colour table block and a region mask of the
  // rectangle's size; 0 or a message identifier.
  virtual LONG spReadPixMap(LONG stream, spPixMapRecord* record);
  virtual LONG spReadRegionMask(LONG stream, HBITMAP* bitmap, RECT* rect, BOOL invert);
  // A DIB from a bit array (freed in every case) with the header's layout
  // and the palette (may be 0); null on failure.
  virtual void* spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette);
  // The host's OLE site callbacks: a verb on the site (an OLE result), closing
  // and destroying the site.
  virtual LONG hostOleDoVerb(void* site, HWND window, LONG verb, const RECT* rect);
  virtual void hostOleClose(void* site);
  virtual void hostOleDestroy(void* site);
};

// The host program: its document's modified flag and the engine's messages.
class HostService {
 public:
  virtual ~HostService() = default;
  virtual void setModifiedFlag(void* document, BOOL modified);
  virtual void engMessageBoxOk(LONG stringId);
  // A message box with the text of the engine's string and the style's
  // buttons and icon; -1 when none is shown.
  virtual LONG engMessageBoxId(LONG stringId, UINT style);
};

RenderingService& rendering();
TextService& text();
ChartService& chart();
PlaybackService& playback();
HostService& host();
FilesService& files();
PaintingService& painting();
WebExportService& webExport();

// Installs an implementation; null restores the default one.
void InstallRendering(RenderingService* service);
void InstallText(TextService* service);
void InstallChart(ChartService* service);
void InstallPlayback(PlaybackService* service);
void InstallHost(HostService* service);
void InstallFiles(FilesService* service);
void InstallPainting(PaintingService* service);
void InstallWebExport(WebExportService* service);

}  // namespace engine
