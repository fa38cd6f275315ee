// Calls between the engine's subsystems that tests replace with fakes,
// named as those subsystems name them. Each default body calls the
// subsystem's own function; every other call goes straight to the
// subsystem's header.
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

namespace engine {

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

// What lies around the presentation file outside the engine: the file
// system and memory, and the host's OLE sites. Tests read presentations
// from compound files, describe the files the catalogue asks about, run
// the DIB builder out of memory and record what is asked of the sites.
class FilesService {
 public:
  virtual ~FilesService() = default;
  // Describes the media file of the stream into the record (and previews or
  // plays it as the request asks); 1 when described, else 0.
  virtual LONG fileDescribeMedia(LONG stream, bxFileProperties* record);
  // The file a presentation was read from and its storage stream name inside
  // that file (empty for a plain file); FALSE when it has no file.
  virtual BOOL spPresentationSource(qxPresentation* presentation, std::string* file, std::string* stream);
  // A DIB from a bit array (freed in every case) with the header's layout
  // and the palette (may be 0); null on failure.
  virtual void* spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette);
  // The host's OLE site callbacks: a verb on the site (an OLE result), closing
  // and destroying the site.
  virtual LONG hostOleDoVerb(void* site, HWND window, LONG verb, const RECT* rect);
  virtual void hostOleClose(void* site);
  virtual void hostOleDestroy(void* site);
};

// The host program: its document's modified flag and the engine's message
// boxes, which tests record instead of showing.
class HostService {
 public:
  virtual ~HostService() = default;
  virtual void setModifiedFlag(void* document, BOOL modified);
  virtual void engMessageBoxOk(LONG stringId);
  // A message box with the text of the engine's string and the style's
  // buttons and icon; -1 when none is shown.
  virtual LONG engMessageBoxId(LONG stringId, UINT style);
};

TextService& text();
HostService& host();
FilesService& files();

// Installs an implementation; null restores the default one.
void InstallText(TextService* service);
void InstallHost(HostService* service);
void InstallFiles(FilesService* service);

}  // namespace engine
