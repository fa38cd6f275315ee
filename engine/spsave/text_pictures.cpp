// Texts kept as pictures in a save: an item's laid-out text drawn into a
// picture of its own colours, its line starts and character rectangles, and
// the records that carry them after the item's text.
#include "spsave/text_pictures.h"

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/colorreduce.h>
#include <qndul50/dcutil.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "model/model.h"
#include "render/draw_state.h"
#include "render/font_embed_notice.h"
#include "render/text_item_paint.h"
#include "text/txobject.h"
#include "spfile/raw_media.h"
#include "spfileio/spfileio.h"
#include "spsave/record_writers.h"
#include "spsave/save_state.h"

namespace {

#define TRY(expression)                              \
  do {                                               \
    if (LONG failed_ = (expression)) return failed_; \
  } while (0)

// With the transparent colour added, the palette of an eight-bit picture holds 255 entries at
// most, within its limit of 256.
constexpr LONG kMostColours = 254;
constexpr int kNear = 15;
constexpr LONG kBlackOnly = 1;
constexpr DWORD kSnapshotExact = 0x1000 | 0x400;
constexpr DWORD kSnapshotCharacters = 1;
constexpr DWORD kSnapshotLines = 3;

struct SnapshotDeleter {
  // The function that makes snapshots also frees them, given no text and the snapshot with this
  // flag; unique_ptr does not call it for a null snapshot.
  void operator()(txSnapshot* s) const { txNewSnapshot(nullptr, s, 0x2000); }
};
using Snapshot = std::unique_ptr<txSnapshot, SnapshotDeleter>;

// A palette deleted with its holder.
class Palette {
 public:
  explicit Palette(HPALETTE palette) : palette_(palette) {}
  ~Palette() {
    if (palette_ != 0) DeleteObject(palette_);
  }
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;
  HPALETTE get() const { return palette_; }

 private:
  HPALETTE palette_;
};

// A bitmap DC of the item's size whose drawing becomes a DIB.
class TextCanvas {
 public:
  // An empty size or a failed set-up leaves `ok_` false; Draw then returns null and the destructor
  // has nothing to release.
  TextCanvas(LONG width, LONG height) {
    record_.width = width;
    record_.height = height;
    ok_ = width > 0 && height > 0 && uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &record_) != FALSE;
  }
  ~TextCanvas() {
    if (ok_) uiBitmapDC(0, UIBDC_RELEASE, &record_);
  }
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  // The item's text drawn on `background`, in black only with `mode` 1.
  bxPackedDib Draw(qxItem* item, COLORREF background, LONG mode) {
    // Draw works once per canvas, since it gives the DC up; a second call returns null.
    if (!ok_) return nullptr;
    const RECT all{0, 0, record_.width, record_.height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(record_.dc, &all, brush);
    DeleteObject(brush);
    // The text is painted into the current DC, so the former DC and colour mode are put back
    // before this one is released; otherwise later drawing would go to a DC that is gone.
    const HDC previous = gfxSetCurrentDC(record_.dc);
    const LONG previousMode = gfxSetTextColourMode(mode);
    objPaintItemText(all, item);
    gfxSetTextColourMode(previousMode);
    gfxSetCurrentDC(previous);
    // Cleared so that the destructor does not release the DC a second time.
    ok_ = false;
    uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB, &record_);
    return std::exchange(record_.dib, nullptr);
  }

 private:
  uiBitmapDCRecord record_{};
  bool ok_ = false;
};

// Each channel is compared on its own and may differ by no more than 15: grey 100 is near grey 115
// but not grey 116.
bool Near(const PALETTEENTRY& e, COLORREF c) {
  return std::abs(e.peRed - GetRValue(c)) <= kNear && std::abs(e.peGreen - GetGValue(c)) <= kNear &&
         std::abs(e.peBlue - GetBValue(c)) <= kNear;
}

bool Apart(const std::vector<PALETTEENTRY>& entries, COLORREF c) {
  for (const PALETTEENTRY& e : entries) {
    if (Near(e, c)) return false;
  }
  return true;
}

// The last colour of the default palette that no text colour comes near,
// else the first such grey.
COLORREF TransparentColour(const std::vector<PALETTEENTRY>& entries) {
  // The chosen colour fills the background around the text, and one close to a text colour could
  // be merged with it. A text colour rules out up to 31 greys, so nine of them can use up the
  // whole range; white is then the last resort.
  PALETTEENTRY defaults[256] = {};
  const UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 256, defaults);
  for (UINT i = n; i-- > 0;) {
    const COLORREF c = RGB(defaults[i].peRed, defaults[i].peGreen, defaults[i].peBlue);
    if (Apart(entries, c)) return c;
  }
  for (int grey = 1; grey <= 255; ++grey) {
    if (Apart(entries, RGB(grey, grey, grey))) return RGB(grey, grey, grey);
  }
  return RGB(255, 255, 255);
}

// The text's distinct colours, reduced to at most 254 (weighted by their
// characters) when it has more.
std::vector<PALETTEENTRY> TextColours(qxObject* instance) {
  // An empty result also stands for a reduction that could not start or gave no palette;
  // spTextToPicture then treats the text as one of a single colour and draws it in black.
  const auto runs = txRunColours(instance);
  std::vector<PALETTEENTRY> entries;
  for (const auto& run : runs) {
    const PALETTEENTRY e{GetRValue(run.first), GetGValue(run.first), GetBValue(run.first), 0};
    const bool known = std::any_of(entries.begin(), entries.end(), [&](const PALETTEENTRY& o) {
      return o.peRed == e.peRed && o.peGreen == e.peGreen && o.peBlue == e.peBlue;
    });
    if (!known) entries.push_back(e);
  }
  if (static_cast<LONG>(entries.size()) <= kMostColours) return entries;
  entries.clear();
  bxColorReduce* reduce = bxStartColorReduce();
  if (reduce == nullptr) return entries;
  for (const auto& [colour, count] : runs) {
    // The three channel tables lie one after another, red from 0, green from 256, blue from 512;
    // their values add up to the byte offset of the colour's counter. The count stops at 65535
    // instead of wrapping, and a run of no characters still weighs 1.
    auto* counter = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(reduce->counters) +
                                            reduce->channelTables[GetRValue(colour)] +
                                            reduce->channelTables[256 + GetGValue(colour)] +
                                            reduce->channelTables[512 + GetBValue(colour)]);
    *counter = static_cast<WORD>(std::min<LONG>(0xFFFF, *counter + std::max<LONG>(count, 1)));
  }
  const Palette palette(bxEndColorReduce(reduce, kMostColours));
  if (palette.get() == 0) return entries;
  entries.resize(256);
  entries.resize(GetPaletteEntries(palette.get(), 0, 256, entries.data()));
  return entries;
}

// A one-bit DIB, black where the drawing is dark.
bxPackedDib OneBit(bxPackedDib drawn, LONG width, LONG height) {
  bxPackedDib bits = bxCreateDib(1, width, height);
  if (bits == nullptr) return nullptr;
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(bits));
  table[0] = RGBQUAD{0, 0, 0, 0};
  table[1] = RGBQUAD{255, 255, 255, 0};
  BITMAPINFOHEADER info{};
  bxDibInfo(drawn, &info);
  const LONG bytes = info.biBitCount / 8;
  for (LONG y = 0; y < height; ++y) {
    const BYTE* from = bxDibXY(drawn, 0, y);
    BYTE* to = bxDibXY(bits, 0, y);
    for (LONG x = 0; x < width; ++x) {
      const BYTE* p = from + x * bytes;
      // Light means a channel sum of 384 or more: 128, 128, 128 turns white and 127, 128, 128
      // black, so the soft edges of letters fall to one side or the other.
      const bool light = p[0] + p[1] + p[2] >= 3 * 128;
      // For x = 10 this sets 0x20 in byte 1, the leftmost pixel being the top bit. Bits are only
      // set, never cleared, so the new DIB has to start out zeroed, which is black.
      if (light) to[x / 8] = static_cast<BYTE>(to[x / 8] | (0x80 >> (x % 8)));
    }
  }
  return bits;
}

bool KeepsTables(const qxTextRecord* text) { return text->buffers[0] != nullptr || text->buffers[1] != nullptr; }

// Line starts and character rectangles from a snapshot of the laid-out
// text: a start per line, a rectangle per character other than line breaks
// and blanks.
struct Tables {
  std::vector<LONG> lineStarts;
  std::vector<RECT> rects;
};

Tables LaidOutTables(qxItem* item) {
  Tables tables;
  qxObject* instance = item->text->instance;
  RECT bounds{};
  objMeasureItemText(item, nullptr, &bounds, 2);
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return tables;
  if (Snapshot lines{txNewSnapshot(instance, nullptr, kSnapshotExact | kSnapshotLines)}) {
    for (const txPiece& p : lines->pieces) {
      // Positions count the leading line feed at index 0, which "HATX" leaves out, so one is taken
      // off: a line that begins at 1 is stored as 0.
      if ((p.flags & 3) == 0) tables.lineStarts.push_back(p.first - 1);
    }
  }
  if (Snapshot characters{txNewSnapshot(instance, nullptr, kSnapshotExact | kSnapshotCharacters)}) {
    for (const txPiece& p : characters->pieces) {
      if ((p.flags & 3) != 0 || p.first < 1 || p.first >= t->End()) continue;
      const char c = t->text[static_cast<size_t>(p.first)];
      if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
      tables.rects.push_back(RECT{p.left, p.top, p.right, p.bottom});
    }
  }
  return tables;
}

// "HALN": 16-bit line starts.
LONG WriteLineStarts(const LONG* starts, size_t count) {
  // The lambda captures nothing; the array and its length reach it through the payload's data
  // pointer. Both `data` and the payload are locals, so they serve only for the length of the call
  // below.
  const std::pair<const LONG*, size_t> data{starts, count};
  const spRecordPayload payload{&data, [](LONG stream, const void* d) -> LONG {
                                  const auto& [values, n] = *static_cast<const std::pair<const LONG*, size_t>*>(d);
                                  for (size_t i = 0; i < n; ++i) TRY(spWriteWord(stream, values[i]));
                                  return 0;
                                }};
  return spWriteTaggedRecord(spTag("HALN"), &payload);
}

// "HACR": 16-bit rectangles.
LONG WriteRects(const RECT* rects, size_t count) {
  const std::pair<const RECT*, size_t> data{rects, count};
  const spRecordPayload payload{&data, [](LONG stream, const void* d) -> LONG {
                                  const auto& [values, n] = *static_cast<const std::pair<const RECT*, size_t>*>(d);
                                  for (size_t i = 0; i < n; ++i)
                                    TRY(spWriteRect(stream, values[i].left, values[i].top, values[i].right, values[i].bottom));
                                  return 0;
                                }};
  return spWriteTaggedRecord(spTag("HACR"), &payload);
}

// "HATX": the text's characters, without the leading line feed and the terminator.
LONG WriteCharacters(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  const spRecordPayload payload{t, [](LONG stream, const void* d) -> LONG {
                                  const auto* text = static_cast<const tx::qxTextInstance*>(d);
                                  const LONG n = text->Length();
                                  // The first character is the leading line feed, hence the + 1;
                                  // an empty text leaves the record without content.
                                  return n > 0 ? spWriteBytes(stream, n, text->text.data() + 1) : 0;
                                }};
  return spWriteTaggedRecord(spTag("HATX"), &payload);
}

// Text as bitmaps applies to a text that is no placeholder; with embedded
// fonts only when a font cannot go with the text, and the user hears of it.
bool TextAsBitmaps(qxItem* item) {
  const spSaveOptions& options = spSave().options;
  if (!options.has(save_option::kTextAsBitmaps) || item->placeholderKind != 0) return false;
  if (!options.has(save_option::kEmbedFonts)) return true;
  if (txCollectMissingFonts(item->text->instance, 0, nullptr)) return false;
  engFontEmbedNotice(spSave().presentation, 0);
  return true;
}

// A picture the save made, freed after it was written.
struct PictureDeleter {
  void operator()(qxPicture* picture) const { objFreeResource(&picture->head); }
};

// The text lets go of the picture in either case, but only one that belongs to no presentation is
// freed; one that has a presentation is left alone.
void ReleaseCachedPicture(qxTextRecord* text) {
  qxMediaResource* picture = std::exchange(text->picture, nullptr);
  if (picture != nullptr && picture->presentation == nullptr) objFreeResource(picture);
}

}  // namespace

// Gives null when there is no laid-out text instance, when the frame is empty or when a step
// fails; otherwise the caller owns the picture. Its size comes from the unscaled frame.
extern "C" qxPicture* spTextToPicture(qxItem* item, qxColor* transparent) {
  if (item == nullptr || item->text == nullptr || item->text->instance == nullptr) return nullptr;
  const RECT& frame = item->frame.unscaled;
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0) return nullptr;
  const std::vector<PALETTEENTRY> colours = TextColours(item->text->instance);
  bxPackedDib dib = nullptr;
  COLORREF clear = 0;
  // A text of one colour, or none, is drawn black on white and kept at one bit per pixel. One with
  // more colours is drawn over the transparent colour and mapped to eight bits with a palette of
  // its own colours.
  if (colours.size() <= 1) {
    bxPackedDib drawn = TextCanvas(width, height).Draw(item, RGB(255, 255, 255), kBlackOnly);
    if (drawn == nullptr) return nullptr;
    dib = OneBit(drawn, width, height);
    bxFreeDibBlock(drawn);
  } else {
    clear = TransparentColour(colours);
    std::vector<PALETTEENTRY> entries = colours;
    entries.push_back(PALETTEENTRY{GetRValue(clear), GetGValue(clear), GetBValue(clear), 0});
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    const Palette palette(CreatePalette(logical));
    bxPackedDib drawn = TextCanvas(width, height).Draw(item, clear, 0);
    if (drawn == nullptr || palette.get() == 0) {
      bxFreeDibBlock(drawn);
      return nullptr;
    }
    dib = bxDib24toDib8(drawn, nullptr, palette.get(), FALSE);
    bxFreeDibBlock(drawn);
  }
  if (dib == nullptr) return nullptr;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) {
    bxFreeDibBlock(dib);
    return nullptr;
  }
  // The picture keeps the memory handle and not the pointer, and the block is left unlocked; from
  // here on it belongs to the picture.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  picture->frame = RECT{0, 0, width, height};
  picture->embedded = 1;
  picture->transparent = qxColor{GetRValue(clear), GetGValue(clear), GetBValue(clear), 0};
  if (transparent != nullptr) *transparent = picture->transparent;
  return picture;
}

LONG spWriteTextPicture(qxPicture* picture) {
  // A picture with a DIB in memory goes out as the "PMTX" record; any other is written as its
  // picture data inside "BMTX". The transparent colour follows either one.
  if (picture->dib != 0) {
    TRY(spWriteTaggedRecord(spTag("PMTX"), picture));
  } else {
    const spRecordPayload payload{picture, [](LONG stream, const void* d) -> LONG {
                                    return spWritePictureData(stream, const_cast<qxPicture*>(static_cast<const qxPicture*>(d)));
                                  }};
    TRY(spWriteTaggedRecord(spTag("BMTX"), &payload));
  }
  return spsave::Color(spTag("CLBI"), picture->transparent);
}

// The records go out in the order "HALN", "HACR", "HATX", picture, "CLBI". Tables the text already
// keeps are written as they are; a fresh layout is made only when it keeps none and is to go out
// as a bitmap.
LONG spWriteTextTables(qxItem* item) {
  qxTextRecord* text = item->text;
  const tx::qxTextInstance* t = tx::AsInstance(text->instance);
  if (t == nullptr || t->Length() == 0) return 0;
  const bool bitmaps = TextAsBitmaps(item);
  const bool keeps = KeepsTables(text);
  if (keeps) {
    // The buffers carry no count, so it comes from their size: 12 bytes are three line starts, and
    // 48 bytes in the other buffer are three rectangles.
    if (const auto* breaks = static_cast<const LONG*>(text->buffers[1]))
      TRY(WriteLineStarts(breaks, static_cast<size_t>(bxSizePtr(text->buffers[1])) / sizeof(LONG)));
    if (const auto* rects = static_cast<const RECT*>(text->buffers[0]))
      TRY(WriteRects(rects, static_cast<size_t>(bxSizePtr(text->buffers[0])) / sizeof(RECT)));
  } else if (bitmaps) {
    const Tables tables = LaidOutTables(item);
    TRY(WriteLineStarts(tables.lineStarts.data(), tables.lineStarts.size()));
    TRY(WriteRects(tables.rects.data(), tables.rects.size()));
  }
  // Kept rectangles alone are enough for the characters and the picture to follow, even when text
  // as bitmaps is off; kept line starts alone are not.
  if (bitmaps || text->buffers[0] != nullptr) {
    TRY(WriteCharacters(text->instance));
    // An existing picture is reused and stays with the text; otherwise one is made for this save
    // and freed on leaving.
    if (text->picture != nullptr) return spWriteTextPicture(reinterpret_cast<qxPicture*>(text->picture));
    const std::unique_ptr<qxPicture, PictureDeleter> made(spTextToPicture(item, nullptr));
    if (made == nullptr) return SPS_FAIL(engine_message::kNoMemory);
    return spWriteTextPicture(made.get());
  }
  const spSaveOptions& options = spSave().options;
  if (spSave().wholeDocument && !options.playerFormat() &&
      (options.has(save_option::kEmbedResources) || options.playerExport()))
    ReleaseCachedPicture(text);
  return 0;
}
