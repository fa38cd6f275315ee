// Metafiles in the presentation file and in separate files.
#include "metafile/metafile.h"
#include "metafile/metafile_strips.h"

#include <platform/memory.h>
#include <platform/user.h>
#include <qndul50/compress.h>
#include <qndul50/halftone.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "errors/error_state.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "loader/picture_hooks.h"
#include "loader/record_io.h"
#include "model/model.h"
#include "pictimp/import_builder.h"
#include "render/render_to_bitmap.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "spfileio/file_state.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

// A macro and not a function, so that __LINE__ is the line of the failure.
#define MF_FAIL(id) engSetError((id), EngWhere(engine_module::kMetafile, __LINE__))

namespace {

constexpr LONG kPlaceableHeader = 22;
constexpr LONG kDescriptionMax = 512;
// Without the closing zero: name buffers here need kNameMax + 1 bytes.
constexpr LONG kNameMax = 25;
constexpr LONG kAnisotropic = 8;

// Built from single bytes, so it works at any alignment. The top byte is widened first, because
// shifting 0x80 by 24 would overflow an int.
DWORD Le32(const BYTE* p) { return p[0] | p[1] << 8 | static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24; }
WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
void PutLe16(BYTE* p, LONG v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// The metafile's name: what follows the first separator of its description
// (the zero between its two strings, or a written-out backslash and "0").
size_t NextSeparator(std::string_view text, size_t* width) {
  // A missing separator gives npos, the largest size_t, so the other one wins both comparisons
  // below. If neither is found, npos is returned.
  const size_t zero = text.find('\0');
  const size_t written = text.find("\\0");
  *width = written < zero ? 2 : 1;
  return std::min(zero, written);
}

// A description of "Draw", a zero and "Chart" gives "Chart"; without a separator the name stays
// empty.
void NameFromDescription(HENHMETAFILE metafile, LPSTR name) {
  name[0] = '\0';
  std::vector<CHAR> text(kDescriptionMax + 1, '\0');
  const UINT n = GetEnhMetaFileDescriptionA(metafile, kDescriptionMax, text.data());
  // 0 means that there is no description, and all bits set is the GDI error value.
  if (n == 0 || n == static_cast<UINT>(-1)) return;
  const std::string_view all(text.data(), std::min<size_t>(n, kDescriptionMax));
  size_t width = 0;
  const size_t at = NextSeparator(all, &width);
  if (at == std::string_view::npos) return;
  // The separator lies inside `all`, so at + width is at most its length and substr cannot throw.
  // The name is cut to kNameMax here, before the second separator is looked for; if there is none,
  // the whole rest is kept.
  std::string_view rest = all.substr(at + width, kNameMax);
  rest = rest.substr(0, NextSeparator(rest, &width));
  std::memcpy(name, rest.data(), rest.size());
  name[rest.size()] = '\0';
}

// Tells a placeable, an enhanced and a plain Windows metafile apart by their leading fields and
// returns 0 for anything else. A `frame` from the caller goes before the size in a placeable
// header. The caller owns the handle.
HENHMETAFILE FromBytes(const BYTE* data, LONG size, const METAFILEPICT* frame) {
  if (size >= kPlaceableHeader && Le32(data) == PLACEABLE_METAFILE_KEY) {
    // Declared out here because `use` may point at it until SetWinMetaFileBits has run.
    METAFILEPICT made{};
    const METAFILEPICT* use = frame;
    const LONG units = Le16(data + 14);
    if (use == nullptr && units != 0) {
      const LONG width = static_cast<SHORT>(Le16(data + 10)) - static_cast<SHORT>(Le16(data + 6));
      const LONG height = static_cast<SHORT>(Le16(data + 12)) - static_cast<SHORT>(Le16(data + 8));
      // The header's box is in `units` to the inch, while the extents are in 0.01 mm, 2540 to the
      // inch: a box 720 wide at 1440 units gives 1270. If either extent comes out as 0, no frame
      // is passed.
      made = METAFILEPICT{kAnisotropic, width * 2540 / units, height * 2540 / units, 0};
      if (made.xExt != 0 && made.yExt != 0) use = &made;
    }
    return SetWinMetaFileBits(static_cast<UINT>(size - kPlaceableHeader), data + kPlaceableHeader, 0, use);
  }
  // 88 bytes is the smallest enhanced header, and its signature stands at offset 40.
  if (size >= 88 && Le32(data) == EMR_HEADER && Le32(data + 4) > 87 && Le32(data + 40) == ENHMETA_SIGNATURE)
    return SetEnhMetaFileBits(static_cast<UINT>(size), data);
  if (size >= 18 && Le16(data) == 1 && Le16(data + 2) == 9 && Le16(data + 4) == 0x300) {
    // The header counts its size in 16-bit words. The smaller of that and the buffer is used,
    // which drops trailing bytes: 500 words in a buffer of 1200 bytes pass 1000 bytes on.
    const int64_t own = int64_t{Le32(data + 6)} * 2;
    const LONG used = own < size ? static_cast<LONG>(own) : size;
    return SetWinMetaFileBits(static_cast<UINT>(used), data, 0, frame);
  }
  return 0;
}

// Where a bitmap record keeps the offset of its bitmap header.
LONG BitmapInfoOffset(DWORD type) {
  // At the offset returned stand four 32-bit values: offset and size of the bitmap header, then
  // offset and size of the bits. -1 marks a type that is not handled as a bitmap.
  switch (type) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT: return 84;
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS: return 48;
    default: return -1;
  }
}

// DIB rows are padded to 32 bits: 5 pixels of 8 bits give (40 + 31) / 32 = 2 units, 8 bytes.
LONG RowBytes(LONG width, LONG bits) { return ((width * bits + 31) / 32) * 4; }

}  // namespace

namespace emf_strips {

// The view points into the record and owns nothing, so it must not be used after the record is
// gone. `out` is written only on success.
bool FindStrip(const ENHMETARECORD* record, StripView* out) {
  const LONG at = BitmapInfoOffset(record->iType);
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  const DWORD size = record->nSize;
  // The 16 covers the four values read below.
  if (at < 0 || size < static_cast<DWORD>(at) + 16) return false;
  const DWORD offInfo = Le32(bytes + at);
  const DWORD infoSize = Le32(bytes + at + 4);
  const DWORD offBits = Le32(bytes + at + 8);
  // The tests below compare each size with what remains after its offset, as a sum could wrap:
  // offset 0xFFFFFFF0 plus size 0x20 is 0x10. The offset must be a multiple of 4 because the
  // header is then used in place as a structure.
  const DWORD bitsSize = Le32(bytes + at + 12);
  // A pattern copy carries no bitmap.
  if (infoSize < sizeof(BITMAPINFOHEADER) || offInfo > size || infoSize > size - offInfo || offBits > size ||
      bitsSize > size - offBits || offInfo % 4 != 0)
    return false;
  out->header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes + offInfo);
  out->info = bytes + offInfo;
  out->infoSize = static_cast<LONG>(infoSize);
  out->bits = bytes + offBits;
  out->bitsSize = static_cast<LONG>(bitsSize);
  return true;
}

namespace {

bool PlainStripFits(const StripView& strip) {
  const BITMAPINFOHEADER& h = *strip.header;
  // Only plain rows have a length that follows from the header; RLE data is let through here.
  if (h.biCompression != BI_RGB) return true;
  return int64_t{RowBytes(h.biWidth, h.biBitCount)} * h.biHeight <= strip.bitsSize;
}

}  // namespace

// A positive height also leaves out top-down bitmaps, whose height is negative. PlainStripFits
// comes last, so it computes with sizes already bounded: the widest row is 32767 * 32 + 31 =
// 1048575 bits, well inside a LONG.
bool UsableStrip(const StripView& strip) {
  const BITMAPINFOHEADER& h = *strip.header;
  const bool form = h.biCompression == BI_RGB || h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
  const bool depth = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 ||
                     h.biBitCount == 24 || h.biBitCount == 32;
  return form && depth && h.biWidth > 0 && h.biHeight > 0 && h.biHeight <= 32767 && h.biWidth <= 32767 &&
         PlainStripFits(strip);
}

// A strip as a DIB of plain rows, RLE expanded. The record's own layout is
// not trusted: the colour table and the rows are copied as far as it holds them.
bxPackedDib PlainStrip(const StripView& strip) {
  const BITMAPINFOHEADER& h = *strip.header;
  const LONG bits = h.biBitCount;
  // A full table has 2^bits colours, 16 for 4 bits. In a DIB header a biClrUsed of 0 means a full
  // table, so the field counts only when it is smaller and not 0. Above 8 bits both `full` and
  // `table` are 0.
  const DWORD full = bits <= 8 ? DWORD{1} << bits : 0;
  const LONG table = static_cast<LONG>(h.biClrUsed != 0 && h.biClrUsed < full ? h.biClrUsed : full);
  const LONG headerSize = static_cast<LONG>(std::min<int64_t>(h.biSize, strip.infoSize));
  // Colours are taken only as far as the info part holds them: a 4-bit strip with 60 info bytes
  // and a 40-byte header gives min(64, 20) = 20 bytes, or 5 colours.
  const LONG tableBytes = std::max<LONG>(std::min<LONG>(table * 4, strip.infoSize - headerSize), 0);
  const BYTE* colors = strip.info + headerSize;
  bxPackedDib plain = bxCreateDib(bits, h.biWidth, h.biHeight);
  if (plain == nullptr) return nullptr;
  const LONG room = bxDibNumColors(plain) * 4;
  if (room > 0) std::memcpy(bxDibPalettePtr(plain), colors, static_cast<size_t>(std::min(room, tableBytes)));
  if (h.biCompression == BI_RGB) {
    const LONG rowBytes = RowBytes(h.biWidth, bits);
    // Stops at the last row that the bits hold completely.
    for (LONG r = 0; r < h.biHeight && int64_t{r + 1} * rowBytes <= strip.bitsSize; ++r)
      std::memcpy(bxDibXY(plain, 0, r), strip.bits + static_cast<size_t>(r) * static_cast<size_t>(rowBytes),
                  static_cast<size_t>(rowBytes));
    return plain;
  }
  // RLE data is expanded from a packed DIB laid out as its header says.
  const SIZE_T size = sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(table) * 4 + static_cast<SIZE_T>(strip.bitsSize);
  // Zeroed memory makes colours that the record did not hold black. Their room is still reserved,
  // so that the bits begin right after `table` entries.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == 0) {
    bxFreeDibBlock(plain);
    return nullptr;
  }
  auto* packed = static_cast<BYTE*>(GlobalLock(block));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(packed);
  *header = h;
  // The block holds the basic header only, followed by `table` colours. The size and colour count
  // must say so, because the place of the bits follows from them.
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biClrUsed = static_cast<DWORD>(table);
  header->biSizeImage = static_cast<DWORD>(strip.bitsSize);
  std::memcpy(packed + sizeof(BITMAPINFOHEADER), colors, static_cast<size_t>(tableBytes));
  std::memcpy(packed + sizeof(BITMAPINFOHEADER) + table * 4, strip.bits, static_cast<size_t>(strip.bitsSize));
  const bool ok = dibPlayRLEDib(plain, packed, FALSE) != FALSE;
  GlobalUnlock(block);
  GlobalFree(block);
  if (!ok) {
    bxFreeDibBlock(plain);
    return nullptr;
  }
  return plain;
}

}  // namespace emf_strips

namespace {

using emf_strips::FindStrip;
using emf_strips::PlainStrip;
using emf_strips::StripView;
using emf_strips::UsableStrip;


// One state serves one walk. In the test, `header` starts as the first strip's and its height
// grows to that of all strips. The second walk gets that finished header, and `dib` is filled from
// the top of the picture down, with `rowsFilled` as the running place.
struct WalkState {
  LONG mode = 0;    // 2 test, 4 assemble
  LONG result = 0;  // 0 nothing yet, 1 a bitmap seen, -1 not a single bitmap
  BITMAPINFOHEADER header{};
  bxPackedDib dib = nullptr;
  LONG rowsFilled = 0;
};

// Appends one strip below the rows already filled. The DIB is made at the first strip with the
// full height from the test walk. On failure `result` becomes -1, and a DIB already made stays in
// the state for emfSingleBitmap to free.
void AddStrip(WalkState& s, const StripView& strip) {
  const BITMAPINFOHEADER& h = *strip.header;
  if (s.dib == nullptr) {
    s.dib = bxCreateDib(s.header.biBitCount, s.header.biWidth, s.header.biHeight);
    if (s.dib == nullptr) {
      s.result = -1;
      return;
    }
  }
  bxPackedDib plain = PlainStrip(strip);
  if (plain == nullptr) {
    s.result = -1;
    return;
  }
  // The strip's palette replaces the kept one when it is at least as large.
  const LONG colors = bxDibNumColors(plain);
  const LONG kept = bxDibNumColors(s.dib);
  // Just `kept` entries are copied, so neither palette is overrun.
  if (colors >= kept && colors > 0 && colors <= 256 && kept > 0)
    std::memcpy(bxDibPalettePtr(s.dib), bxDibPalettePtr(plain), static_cast<size_t>(kept) * sizeof(RGBQUAD));
  const LONG total = s.header.biHeight;
  // The test walk has required the same width and depth of all strips, so this row size holds for
  // both DIBs.
  const LONG rowBytes = RowBytes(h.biWidth, h.biBitCount);
  for (LONG r = 0; r < h.biHeight && s.rowsFilled < total; ++r, ++s.rowsFilled) {
    // Rows are stored bottom-up while strips arrive from the top, so both sides count from the
    // end. With 100 rows in all and 40 filled, the top row of a 20-row strip, row 19, goes to row
    // 59.
    const BYTE* from = bxDibXY(plain, 0, h.biHeight - 1 - r);
    BYTE* to = bxDibXY(s.dib, 0, total - 1 - s.rowsFilled);
    if (from != nullptr && to != nullptr) std::memcpy(to, from, static_cast<size_t>(rowBytes));
  }
  bxFreeDibBlock(plain);
}

// EnumEnhMetaFile calls this for one record after another; returning 0 ends the walk and 1 goes
// on.
int CALLBACK StripWalk(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto& s = *reinterpret_cast<WalkState*>(data);
  StripView strip;
  if (!FindStrip(record, &strip)) {
    // Another drawing record means that the picture is more than a bitmap. A pattern copy ends up
    // here too, since EMR_BITBLT (76) is in the drawing class. Setup, selection and creation
    // records are passed over.
    if (s.mode == 2 && emfRecordClass(record->iType) == emf_class::kDrawing) {
      s.result = -1;
      return 0;
    }
    return 1;
  }
  const BITMAPINFOHEADER& h = *strip.header;
  if (s.mode == 2) {
    // UsableStrip must come first, because the sum relies on a positive height. The heights are
    // added in 64 bits before they are stored: strips of 20000 and 15000 rows make 35000 and are
    // refused.
    if (!UsableStrip(strip) || (s.result == 1 && (h.biWidth != s.header.biWidth || h.biBitCount != s.header.biBitCount)) ||
        int64_t{s.header.biHeight} + h.biHeight > 32767) {
      s.result = -1;
      return 0;
    }
    if (s.result == 0) {
      s.header = h;
      // The strip may have stated a longer header, but only the basic one was copied.
      s.header.biSize = sizeof(BITMAPINFOHEADER);
    } else {
      s.header.biHeight += h.biHeight;
      s.header.biClrUsed += h.biClrUsed;
      s.header.biClrImportant = std::max(s.header.biClrImportant, h.biClrImportant);
    }
    s.result = 1;
    return 1;
  }
  AddStrip(s, strip);
  // AddStrip reports failure through `result`, which ends the walk early.
  return s.result == -1 ? 0 : 1;
}

}  // namespace

extern "C" {

// StripWalk depends on the drawing class: a type moved out of it would be ignored by the
// single-bitmap test where now it makes the test fail. Types not listed count as kOther and are
// ignored there as well.
LONG emfRecordClass(DWORD type) {
  switch (type) {
    case 1: case 9: case 10: case 11: case 12: case 13: case 14: case 16: case 17: case 18: case 19: case 20:
    case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31: case 32:
    case 33: case 34: case 35: case 36: case 40: case 50: case 51: case 52: case 57: case 58: case 59: case 60:
    case 61: case 65: case 66: case 68: case 70: case 98: case 100: case 101:
      return emf_class::kSetup;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 15: case 41: case 42: case 43: case 44: case 45:
    case 46: case 47: case 53: case 54: case 55: case 56: case 62: case 63: case 64: case 71: case 72: case 73:
    case 74: case 76: case 77: case 78: case 79: case 80: case 81: case 83: case 84: case 85: case 86: case 87:
    case 88: case 89: case 90: case 91: case 92: case 96: case 97:
      return emf_class::kDrawing;
    case 37: case 48: case 67: case 75: return emf_class::kSelection;
    case 38: case 39: case 49: case 82: case 93: case 94: case 95: case 99: return emf_class::kCreation;
    default: return emf_class::kOther;
  }
}

// A `size` of 0 means the rest of the stream. After a failure *metafile is 0 and `name` is
// untouched; on success the caller owns the handle.
LONG mfReadMetafile(LONG stream, HENHMETAFILE* metafile, LONG size, LPSTR name, const METAFILEPICT* frame) {
  if (metafile == nullptr) return MF_FAIL(engine_message::kDataMissing);
  *metafile = 0;
  const int64_t left = spfileio::BytesLeft(stream);
  // A negative number of bytes left becomes 0, which the next test refuses, and a very large one
  // is capped to fit a LONG.
  if (size == 0) size = static_cast<LONG>(std::min<int64_t>(std::max<int64_t>(left, 0), 0x7FFFFFFF));
  if (size < 4) return MF_FAIL(engine_message::kBadData);
  if (size > left) return MF_FAIL(engine_message::kReadFailed);
  std::vector<BYTE> bytes;
  // The size comes from outside, so running out of memory is turned into an error code and no
  // bad_alloc leaves this C function.
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return MF_FAIL(engine_message::kNoMemory);
  }
  if (bxHread(stream, bytes.data(), size) != size) return MF_FAIL(engine_message::kReadFailed);
  HENHMETAFILE made = FromBytes(bytes.data(), size, frame);
  if (made == 0) return MF_FAIL(engine_message::kBadData);
  // Asking for the size of the bits shows that the metafile can be read back before it is handed
  // out.
  if (GetEnhMetaFileBits(made, 0, nullptr) == 0) {
    DeleteEnhMetaFile(made);
    return MF_FAIL(engine_message::kBadData);
  }
  if (name != nullptr) NameFromDescription(made, name);
  *metafile = made;
  return 0;
}

// At position 0 the whole current file is one metafile; anywhere else a tagged record is read. The
// new handle stays local until everything has succeeded, so a failure leaves the picture's
// metafile as it was.
LONG mfReadMetafileRecord(qxPicture* picture) {
  if (picture == nullptr) return MF_FAIL(engine_message::kDataMissing);
  const LONG stream = spCurrentFile().file;
  LONG at = 0;
  if (LONG failed = spGetPos(stream, &at)) return failed;
  HENHMETAFILE metafile = 0;
  if (at == 0) {
    CHAR name[kNameMax + 1] = {};
    if (LONG failed = mfReadMetafile(stream, &metafile, 0, name, nullptr)) return failed;
    // A name marked as kept, or an empty new one, leaves the picture's name alone. All 26 bytes
    // are copied, so the field must be at least that long.
    if (!picture->nameKept && name[0] != '\0') std::memcpy(picture->name, name, sizeof name);
  } else {
    LONG length = 0;
    if (LONG failed = flburst::ReadRecordSize(stream, &length)) return failed;
    if (length == 0) return 0;
    // Filled by the extent and mode tags as they come. A PRMF block is converted with what has
    // been read up to then, so those tags count only when they stand before it; PREM does not use
    // the frame.
    METAFILEPICT frame{};
    for (;;) {
      DWORD tag = 0;
      if (LONG failed = spReadTag(stream, &tag)) {
        // The picture does not own this handle yet, so each failing way out has to delete it.
        if (metafile != 0) DeleteEnhMetaFile(metafile);
        return failed;
      }
      if (tag == kSpEndTag) break;
      LONG failed = 0;
      WORD word = 0;
      switch (tag) {
        // The cast to SHORT keeps negative extents negative: 0xFFFF is stored as -1.
        case spTag("SHXE"): failed = spReadWord(stream, &word); frame.xExt = static_cast<SHORT>(word); break;
        case spTag("SHYE"): failed = spReadWord(stream, &word); frame.yExt = static_cast<SHORT>(word); break;
        case spTag("SHMM"): failed = spReadWord(stream, &word); frame.mm = static_cast<SHORT>(word); break;
        case spTag("PRMF"):
        case spTag("PREM"): {
          // The count is checked ahead of the read that allocates by it. PeekBlockFits goes back
          // to the block's start, so spReadGlobalBlock reads the count again.
          if ((failed = flburst::PeekBlockFits(stream)) != 0) break;
          HGLOBAL block = 0;
          LONG size = 0;
          if ((failed = spReadGlobalBlock(stream, &block, &size)) != 0) break;
          // A null block without a failure is passed over and makes no metafile.
          const auto* data = block != 0 ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr;
          if (block != 0 && data == nullptr) {
            failed = MF_FAIL(engine_message::kNoMemory);
          } else if (data != nullptr) {
            HENHMETAFILE made = tag == spTag("PREM") ? SetEnhMetaFileBits(static_cast<UINT>(size), data)
                                                     : SetWinMetaFileBits(static_cast<UINT>(size), data, 0, &frame);
            if (made == 0) {
              failed = MF_FAIL(engine_message::kBadData);
            } else {
              // If a record holds several metafiles, the last one counts and the earlier handle is
              // deleted here.
              if (metafile != 0) DeleteEnhMetaFile(metafile);
              metafile = made;
            }
            GlobalUnlock(block);
          }
          // GDI has made its own copy of the bits, so the block can go whether or not the
          // conversion worked.
          if (block != 0) GlobalFree(block);
          break;
        }
        default: failed = spTagPayloadSize(stream, tag); break;
      }
      if (failed != 0) {
        if (metafile != 0) DeleteEnhMetaFile(metafile);
        return failed;
      }
    }
  }
  // A record without a metafile is no error and leaves the picture's present one in place.
  if (metafile == 0) return 0;
  if (picture->metafile != 0) DeleteEnhMetaFile(picture->metafile);
  picture->metafile = metafile;
  return 0;
}

// Each write runs only while `failed` is 0, so the first error is the one returned and nothing
// more is written after it.
LONG mfWriteMetafileRecord(qxPicture* picture) {
  if (picture == nullptr) return MF_FAIL(engine_message::kCannotLoadResource);
  // The load is judged by the handle it leaves and not by its result.
  if (picture->metafile == 0) flbLoadMedia(&picture->state, picture->head.presentation, picture);
  if (picture->metafile == 0) return MF_FAIL(engine_message::kCannotLoadResource);
  const LONG stream = spCurrentFile().file;
  std::vector<BYTE> bits;
  LONG failed = 0;
  if (spCurrentFile().olderFormatWrite) {
    HDC screen = GetDC(0);
    if (screen == 0) return MF_FAIL(engine_message::kNoMemory);
    // kUnsetShadow in frame.left marks a frame that is not set; its extents are written as 0.
    const LONG right = picture->frame.left == kUnsetShadow ? 0 : picture->frame.right;
    const LONG bottom = picture->frame.left == kUnsetShadow ? 0 : picture->frame.bottom;
    // Without a buffer the call returns the size needed. The second call must use the same mode
    // and device context, so that the size still holds.
    const UINT n = GetWinMetaFileBits(picture->metafile, 0, nullptr, kAnisotropic, screen);
    bits.resize(n);
    if (n != 0) GetWinMetaFileBits(picture->metafile, n, bits.data(), kAnisotropic, screen);
    ReleaseDC(0, screen);
    if (n == 0) return MF_FAIL(engine_message::kNoMemory);
    if (failed == 0) failed = spWriteTag(stream, spTag("SHMM"));
    if (failed == 0) failed = spWriteWord(stream, kAnisotropic);
    if (failed == 0) failed = spWriteTag(stream, spTag("SHXE"));
    if (failed == 0) failed = spWriteWord(stream, right);
    if (failed == 0) failed = spWriteTag(stream, spTag("SHYE"));
    if (failed == 0) failed = spWriteWord(stream, bottom);
    if (failed == 0) failed = spWriteTag(stream, spTag("PZMF"));
  } else {
    const UINT n = GetEnhMetaFileBits(picture->metafile, 0, nullptr);
    if (n == 0) return MF_FAIL(engine_message::kNoMemory);
    bits.resize(n);
    GetEnhMetaFileBits(picture->metafile, n, bits.data());
    failed = spWriteTag(stream, spTag("PZEM"));
  }
  // The tag stays "PZ" only when the file is compressed: then the bits are imploded.
  const bool compressed = failed == 0 && spFamilyOf(spCurrentFile().lastTag) == spFamily("PZ");
  LONG start = 0;
  if (failed == 0) failed = spBeginLength(stream, &start);
  // Compression is switched on only after the length has been begun and off before it is ended, so
  // just the bits are compressed.
  if (failed == 0 && compressed) {
    spCurrentFile().compressedRecord = TRUE;
    bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  }
  if (failed == 0) failed = spWriteBytes(stream, static_cast<LONG>(bits.size()), bits.data());
  // Not tied to `failed`: after a write error too, the stream and the file state must leave
  // compressed mode.
  if (compressed) {
    bxFileCompressed(stream, BX_COMPRESS_NONE);
    spCurrentFile().compressedRecord = FALSE;
  }
  if (failed == 0) failed = spEndLength(stream, start);
  if (failed == 0) failed = spWriteTag(stream, kSpEndTag);
  return failed;
}

// Unlike the record writer, this does not load the picture, so the metafile must already be there.
LONG mfWritePlaceable(qxPicture* picture, LONG stream) {
  if (picture == nullptr || picture->metafile == 0) return MF_FAIL(engine_message::kCannotLoadResource);
  HDC screen = GetDC(0);
  if (screen == 0) return MF_FAIL(engine_message::kNoMemory);
  const UINT n = GetWinMetaFileBits(picture->metafile, 0, nullptr, kAnisotropic, screen);
  std::vector<BYTE> bits(n);
  if (n != 0) GetWinMetaFileBits(picture->metafile, n, bits.data(), kAnisotropic, screen);
  ReleaseDC(0, screen);
  if (n == 0) return MF_FAIL(engine_message::kNoMemory);
  BYTE header[kPlaceableHeader] = {};
  // The placeable key 0x9AC6CDD7, low byte first, which FromBytes looks for when reading.
  header[0] = 0xD7;
  header[1] = 0xCD;
  header[2] = 0xC6;
  header[3] = 0x9A;
  const RECT r = picture->frame.left == kUnsetShadow ? RECT{} : picture->frame;
  PutLe16(header + 6, r.left);
  PutLe16(header + 8, r.top);
  PutLe16(header + 10, r.right);
  PutLe16(header + 12, r.bottom);
  // Units to the inch: FromBytes turns a frame 2000 wide into 2000 * 2540 / 1000 = 5080, or two
  // inches.
  PutLe16(header + 14, 1000);
  // Must come last, because the checksum covers the header fields set above.
  PutLe16(header + 20, QndPlaceableChecksum(header));
  // The header is written in mode 0 whatever mode the stream is in. The value returned here is put
  // back for the metafile bits that follow.
  const LONG mode = bxFileCompressed(stream, 3);
  bxFileCompressed(stream, 0);
  const bool headerOk = bxLwrite(stream, header, kPlaceableHeader) == kPlaceableHeader;
  bxFileCompressed(stream, mode);
  if (!headerOk || bxHwrite(stream, bits.data(), static_cast<LONG>(n)) != static_cast<LONG>(n))
    return MF_FAIL(engine_message::kWriteFailed);
  return 0;
}

// Reads the drawing into a temporary slide, turns the slide's first item into a metafile and gives
// that to the picture. The old metafile is deleted only when the new one exists.
LONG mfImportPicture(qxPicture* picture) {
  if (picture == nullptr) return MF_FAIL(engine_message::kDataMissing);
  const LONG kind = picture->state.kind;
  if (kind != media_kind::kPict && kind != media_kind::kCgm) return MF_FAIL(engine_message::kBadTag);
  const LONG stream = spCurrentFile().file;
  const LONG start = bxGetPos(stream);
  qxPage* slide = nullptr;
  const LONG failed = kind == media_kind::kPict ? impReadPict(stream, picture->head.presentation, &slide)
                                                : impReadCgm(stream, picture->head.presentation, &slide);
  // Set before the failure test, so a failed import records them too. The size counts from
  // `start`, not from the stored position: a read from 100 to 600 gives position 104 and size 500.
  picture->state.filePosition = start + 4;
  picture->state.size = bxGetPos(stream) - start;
  if (failed != 0) return failed;
  qxItem* outer = slide != nullptr ? slide->firstItem : nullptr;
  if (outer == nullptr) {
    objFreeSlide(slide);
    return MF_FAIL(engine_message::kCannotLoadResource);
  }
  const HENHMETAFILE drawn = gfxItemsToMetafile(&outer, 1);
  // The item belongs to the slide, so the slide is freed only after it has been drawn.
  objFreeSlide(slide);
  if (drawn == 0) return MF_FAIL(engine_message::kNoMemory);
  if (picture->metafile != 0) DeleteEnhMetaFile(picture->metafile);
  picture->metafile = drawn;
  return 0;
}

// Both functions have the same signature, so the compiler would not notice if their order were
// swapped.
void mfInstallPictureHooks() { flbSetPictureHooks({mfImportPicture, mfReadMetafileRecord}); }

// The first walk tests that the metafile is nothing but strips of one bitmap and adds up their
// height; the second builds the DIB, which the caller then owns. Without `assemble` the result is
// 1 as a bare yes, which must be neither read through nor freed.
bxPackedDib emfSingleBitmap(HENHMETAFILE metafile, BITMAPINFOHEADER* header, BOOL assemble) {
  if (metafile == 0) return nullptr;
  WalkState test;
  test.mode = 2;
  const RECT area{0, 0, 300, 300};
  // No device context is needed, as StripWalk only looks at the records and draws nothing.
  EnumEnhMetaFile(0, metafile, StripWalk, &test, &area);
  if (test.result != 1) return nullptr;
  if (header != nullptr) *header = test.header;
  if (!assemble) return reinterpret_cast<bxPackedDib>(1);
  WalkState build;
  build.mode = 4;
  // AddStrip needs the full height before the first strip is copied, which is why the test walk
  // comes first.
  build.header = test.header;
  EnumEnhMetaFile(0, metafile, StripWalk, &build, &area);
  if (build.result == -1 || build.dib == nullptr) {
    bxFreeDibBlock(build.dib);
    return nullptr;
  }
  return build.dib;
}

// Turns a metafile that is just one bitmap into a DIB; for others it works out a missing or
// zero-width frame. A picture that has a DIB after loading returns early, without the rescaling at
// the end.
LONG flbLoadMetafileMedia(qxPicture* picture) {
  if (picture == nullptr) return MF_FAIL(engine_message::kDataMissing);
  if (picture->metafile == 0 && picture->dib == 0)
    if (LONG failed = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return failed;
  if (picture->metafile == 0 || picture->dib != 0) return 0;
  if (emfSingleBitmap(picture->metafile, nullptr, FALSE) != nullptr) {
    // If the DIB cannot be built, the metafile is kept.
    if (bxPackedDib dib = emfSingleBitmap(picture->metafile, nullptr, TRUE)) {
      BITMAPINFOHEADER info{};
      bxDibInfo(dib, &info);
      // The picture keeps the global memory handle, not the pointer, and owns the DIB from here
      // on.
      picture->dib = GlobalHandle(dib);
      if ((picture->state.flags & media_flag::kReloadable) == 0) picture->state.kind = media_kind::kDib;
      DeleteEnhMetaFile(picture->metafile);
      picture->metafile = 0;
      picture->frame = RECT{0, 0, info.biWidth, info.biHeight};
    }
  } else if (picture->frame.left == kUnsetShadow || picture->frame.right == picture->frame.left) {
    ENHMETAHEADER h{};
    if (GetEnhMetaFileHeader(picture->metafile, sizeof h, &h) != 0 && h.szlMillimeters.cx > 0 && h.szlMillimeters.cy > 0) {
      // The frame is in 0.01 mm, and the device's pixels over its millimetres turn it into pixels:
      // 1920 pixels on 480 mm with a frame 12000 wide give 1920 * 12000 / 48000 = 480.
      const int64_t width = int64_t{h.szlDevice.cx} * (h.rclFrame.right - h.rclFrame.left) / (int64_t{h.szlMillimeters.cx} * 100);
      const int64_t height = int64_t{h.szlDevice.cy} * (h.rclFrame.bottom - h.rclFrame.top) / (int64_t{h.szlMillimeters.cy} * 100);
      picture->frame = RECT{0, 0, static_cast<LONG>(std::clamp<int64_t>(width, 0, 32767)),
                            static_cast<LONG>(std::clamp<int64_t>(height, 0, 32767))};
    }
  }
  picture->frameCopy.left = kUnsetShadow;
  const qxScaleRecord* from = nullptr;
  const qxScaleRecord* to = nullptr;
  if (objDefaultScales(picture->head.presentation, &from, &to)) objRescalePictureRect(&picture->head, from, to, FALSE);
  return 0;
}

// Returns 0 when the mark is there and -1 when not: one important colour in a table that states
// more than one. A null or unreadable DIB also gives -1.
LONG gfxDibMarkCheck(bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (dib == nullptr || !bxDibInfo(dib, &info)) return -1;
  return info.biClrImportant == 1 && info.biClrUsed > 1 ? 0 : -1;
}

// For the older format, an 8-bit DIB with fewer than 256 colours is first copied into one with a
// full table; others are written as they are. The caller keeps `dib`.
LONG spWriteDib(LONG stream, bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (dib == nullptr || bxDIBAccessPTR(dib, FALSE) == nullptr || !bxDibInfo(dib, &info))
    return MF_FAIL(engine_message::kCannotLoadResource);
  bxPackedDib written = dib;
  bxPackedDib made = nullptr;
  const LONG colors = bxDibNumColors(dib);
  if (spCurrentFile().olderFormatWrite && info.biBitCount == 8 && colors < 256) {
    made = bxCreateDib(8, info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight);
    if (made == nullptr) return MF_FAIL(engine_message::kNoMemory);
    std::memcpy(bxDibPalettePtr(made), bxDibPalettePtr(dib), static_cast<size_t>(colors) * sizeof(RGBQUAD));
    auto* header = static_cast<BITMAPINFOHEADER*>(made);
    // 0 stands for a full table, which is what the copy has, although only `colors` entries were
    // filled from the source.
    header->biClrUsed = 0;
    header->biClrImportant = 0;
    bool ok = true;
    // RLE rows have no fixed length, so they are expanded; plain rows can be copied one by one.
    if (info.biCompression == BI_RLE8) {
      ok = dibPlayRLEDib(made, dib, FALSE) != FALSE;
    } else {
      const LONG rows = info.biHeight < 0 ? -info.biHeight : info.biHeight;
      const LONG rowBytes = RowBytes(info.biWidth, 8);
      for (LONG y = 0; y < rows; ++y) std::memcpy(bxDibXY(made, 0, y), bxDibXY(dib, 0, y), static_cast<size_t>(rowBytes));
    }
    if (!ok) {
      bxFreeDibBlock(made);
      return MF_FAIL(engine_message::kNoMemory);
    }
    written = made;
  }
  const BOOL ok = bxWriteDIB(stream, written);
  // Frees just the copy; `made` is null when the caller's own DIB was written.
  bxFreeDibBlock(made);
  return ok ? 0 : MF_FAIL(engine_message::kWriteFailed);
}

}  // extern "C"
