// The "ACTR" record: a group of small typed records, each a two-character
// type and a two-character tag, written and read little-endian.
#include "objects/actor_record.h"

#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>
#include <qndul50/colorreduce.h>
#include <qndul50/compress.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "errors/error_state.h"
#include "loader/media_loader.h"
#include "model/model.h"

namespace {

// Saves an actor and its frames as one nested record group and rebuilds them from it. Writing goes
// through Writer, which opens each group or payload with a placeholder length and patches it once
// the body is complete. Reading goes through Reader, which holds its reads inside the group, while
// ReadRecords turns each four-character code into changes on the actor or its current frame. After
// the last record, masked frames are folded into 8-bit pictures, and registration points move from
// the stored top-left form to centre form. Both directions share one stream position and its
// compression mode, so payload code turns packing off again before plain records follow.
constexpr DWORD kActorModule = 8;
constexpr WORD kBitmapKind = 0x6D62;  // "bm"
constexpr WORD kTextKind = 0x7874;    // "tx"

// A macro rather than a function, so that __LINE__ names the line that fails. Its value is what
// the failing function returns.
#define ACT_FAIL(id) engSetError((id), EngWhere(kActorModule, __LINE__))

// Packs type and tag in the order Le32 would read them, first character lowest, so one 32-bit read
// can drive a switch. "nnel" becomes 0x6C656E6E.
constexpr DWORD Code(std::string_view s) {
  return static_cast<DWORD>(static_cast<BYTE>(s[0])) | static_cast<DWORD>(static_cast<BYTE>(s[1])) << 8 |
         static_cast<DWORD>(static_cast<BYTE>(s[2])) << 16 | static_cast<DWORD>(static_cast<BYTE>(s[3])) << 24;
}

uint32_t Le32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

LONG Width(const qxMediaInstance* f) { return f->rect.right - f->rect.left; }
LONG Height(const qxMediaInstance* f) { return f->rect.bottom - f->rect.top; }
// Bytes per scan line of a 1-bit bitmap as the bitmap calls return them.
LONG MaskStride(LONG width) { return (width + 15) / 16 * 2; }

// Writes the group's tagged records through the utility library, keeping
// the position counter the records are framed by.
class Writer {
 public:
  explicit Writer(LONG stream) : stream_(stream), position_(bxGetPos(stream)) {}
  bool Usable() const { return position_ >= 0; }
  bool Record(DWORD type, const char* tag, const void* value = nullptr) {
    return flWriteLL(stream_, &position_, type, tag, value, 0) != FALSE;
  }
  bool Word(const char* tag, WORD value) { return Record(FLT_wd, tag, &value); }
  bool Dword(const char* tag, DWORD value) { return Record(FLT_dw, tag, &value); }
  bool Point(const char* tag, LONG x, LONG y) {
    const POINT p{x, y};
    return Record(FLT_pt, tag, &p);
  }
  // Opens a group or a "tz" payload (which switches the stream to packed
  // blocks); the body's start, or -1.
  LONG Open(DWORD type, const char* tag) {
    // The zero reserves the length field. The returned position is where the body starts, and
    // Close needs exactly that value to find the field again.
    const DWORD zero = 0;
    return Record(type, tag, &zero) ? position_ : -1;
  }
  // Packed bytes of a "tz" payload, one block.
  bool Packed(const void* data, LONG size) {
    if (bxHwrite(stream_, data, size) != size) return false;
    position_ = bxGetPos(stream_);
    return position_ >= 0;
  }
  // Patches the length of what was written since `body`; a payload of no
  // bytes loses its record.
  bool Close(LONG body) {
    // Packing must end before the position is taken. Pictures and masks are written straight to
    // the stream, past the counter, so position_ is read afresh here before the length is patched
    // from it.
    bxFileCompressed(stream_, BX_COMPRESS_NONE);
    position_ = bxGetPos(stream_);
    return position_ >= 0 && flWriteLLUpdate(stream_, &position_, body) != FALSE;
  }
  LONG Stream() const { return stream_; }

 private:
  LONG stream_;
  LONG position_;
};

LONG WriteFrame(Writer& w, qxMediaInstance* f) {
  const LONG width = Width(f), height = Height(f);
  const bool bitmap = f->kind == 0;
  // The record order matters to ReadRecords: "el" starts a frame, and "ex" must come before the
  // mask, whose expected size is computed from the frame's rectangle. Adding half the size turns
  // the centre-form point into a top-left one: offset 4 in a frame 20 wide is stored as 14. Odd
  // widths survive the round trip because both directions use the same truncated half.
  if (!w.Record(FLT_nn, "el") || !w.Word("ek", bitmap ? kBitmapKind : kTextKind) || !w.Point("ex", width, height) ||
      !w.Point("rg", f->offsets[1] + width / 2, f->offsets[3] + height / 2))
    return ACT_FAIL(engine_message::kWriteFailed);
  if (bitmap) {
    void* dib = f->dib != 0 ? GlobalLock(f->dib) : nullptr;
    if (dib == nullptr) return ACT_FAIL(engine_message::kCannotLoadResource);
    const LONG image = w.Open(FLT_tz, "im");
    // The chain stops at the first failure, but its result is only tested after the unlock, so the
    // picture is unlocked on success and failure alike.
    const bool wrote = image >= 0 && bxWriteDIB(w.Stream(), dib) && w.Close(image);
    GlobalUnlock(f->dib);
    if (!wrote) return ACT_FAIL(engine_message::kWriteFailed);
  }
  if (f->mask != 0) {
    // The first call, with stream -1, only measures. The size goes out ahead of the bits because
    // the reader refuses a mask whose size has not been announced within the same frame.
    const LONG size = actMaskBits(-1, f->mask, nullptr);
    if (size <= 0 || !w.Dword("ms", static_cast<DWORD>(size))) return ACT_FAIL(engine_message::kWriteFailed);
    const LONG bits = w.Open(FLT_tz, "mb");
    LONG position = 0;
    if (bits < 0 || !actMaskBits(w.Stream(), f->mask, &position) || !w.Close(bits))
      return ACT_FAIL(engine_message::kWriteFailed);
  }
  const qxColor& c = f->transparent;
  if (!w.Dword("rb", RGB(c.red, c.green, c.blue))) return ACT_FAIL(engine_message::kWriteFailed);
  return 0;
}

// Reads the record group within [position, end) of the stream.
class Reader {
 public:
  Reader(LONG stream, LONG end) : stream_(stream), end_(end) {}
  bool Bytes(void* data, LONG size) {
    const LONG at = bxGetPos(stream_);
    // Comparing with the remaining room, rather than adding size to the position, cannot overflow.
    // A read that would cross the group's end fails before any byte is taken.
    return size >= 0 && at >= 0 && size <= end_ - at && bxLread(stream_, data, size) == size;
  }
  bool Word(WORD& value) {
    BYTE b[2];
    if (!Bytes(b, 2)) return false;
    value = static_cast<WORD>(b[0] | b[1] << 8);
    return true;
  }
  bool Long(DWORD& value) {
    BYTE b[4];
    if (!Bytes(b, 4)) return false;
    value = static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
            static_cast<DWORD>(b[3]) << 24;
    return true;
  }
  bool Point(LONG& x, LONG& y) {
    WORD a, b;
    if (!Word(a) || !Word(b)) return false;
    // The cast to SHORT restores the sign: stored 0xFFF6 comes back as -10, which a registration
    // point left of its frame needs.
    x = static_cast<SHORT>(a);
    y = static_cast<SHORT>(b);
    return true;
  }
  LONG Position() const { return bxGetPos(stream_); }
  LONG End() const { return end_; }

 private:
  LONG stream_;
  LONG end_;
};

// Plain bytes of a "tz" payload of `length` bytes at the reader's position:
// the packed blocks the writer makes, one after another, or (from writers
// that did not pack) the bytes as they stand. False when neither fits.
constexpr uint32_t kMaxPlain = 1u << 27;
constexpr uint32_t kMaxRatio = 1024;  // above any ratio the packer reaches

// Each block starts with two little-endian sizes, packed then plain. A block with packed 100 and
// plain 400 adds 400 bytes and moves `at` on by 108. Blocks must fill the range exactly. A length
// of 0 succeeds with no bytes, which the picture and mask code then refuse as too short.
bool Unpack(LONG stream, LONG start, LONG length, std::vector<BYTE>& plain) {
  plain.clear();
  const LONG end = start + length;
  LONG at = start;
  while (at < end) {
    BYTE head[8];
    if (end - at < 8 || bxSetPos(stream, at, SEEK_SET) != at || bxLread(stream, head, 8) != 8) return false;
    const uint32_t packed = Le32(head), size = Le32(head + 4);
    // These checks run before the buffer grows, so a damaged header cannot demand a huge
    // allocation: 10 packed bytes may claim at most 10240 plain ones, and all blocks together at
    // most kMaxPlain. The last subtraction cannot wrap, since plain never exceeds that limit.
    if (packed == 0 || packed > static_cast<uint32_t>(end - at - 8) || size == 0 ||
        size > static_cast<uint64_t>(packed) * kMaxRatio || size > kMaxPlain - plain.size())
      return false;
    const size_t old = plain.size();
    plain.resize(old + size);
    // The header was only peeked at. The unpacking read has to start at the block's header again,
    // so the stream goes back first.
    bxSetPos(stream, at, SEEK_SET);
    bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
    const LONG got = bxHread(stream, plain.data() + old, static_cast<LONG>(size));
    // Packing goes off before the result is judged, so the failure return also leaves the stream
    // plain for the fallback read.
    bxFileCompressed(stream, BX_COMPRESS_NONE);
    at += 8 + static_cast<LONG>(packed);
    if (got != static_cast<LONG>(size) || bxGetPos(stream) != at) return false;
  }
  return true;
}

bool PayloadAt(LONG stream, LONG start, LONG length, std::vector<BYTE>& plain) {
  // A plain BMP fails the block test quickly: under 64 KB with zero reserved bytes, bytes 4 to 7
  // of its header are zero, which reads as a plain size of 0. The fallback then discards anything
  // partly unpacked and rereads from start. Callers must have checked length against the group's
  // end, as it sets the allocation here.
  if (Unpack(stream, start, length, plain)) return true;
  plain.assign(static_cast<size_t>(length), 0);
  return bxSetPos(stream, start, SEEK_SET) == start && bxLread(stream, plain.data(), length) == length;
}

bool ReadPayload(Reader& r, LONG stream, DWORD length, std::vector<BYTE>& plain) {
  const LONG start = r.Position();
  return start >= 0 && length <= static_cast<DWORD>(r.End() - start) &&
         PayloadAt(stream, start, static_cast<LONG>(length), plain);
}

// The DIB of a BMP file payload, kept byte for byte so that a reopened actor
// saves the same picture; 0 when the headers do not match the payload.
HGLOBAL DibFromFile(std::span<const BYTE> file) {
  constexpr size_t kFileHeader = 14;
  if (file.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M') return 0;
  const auto packed = file.subspan(kFileHeader);
  BITMAPINFOHEADER info{};
  std::memcpy(&info, packed.data(), sizeof info);
  // Widened before negation, because the lowest 32-bit height has no positive 32-bit counterpart.
  // A negative height means a top-down picture.
  const int64_t height = info.biHeight < 0 ? -static_cast<int64_t>(info.biHeight) : info.biHeight;
  if (info.biSize < sizeof info || info.biSize > packed.size() || info.biWidth <= 0 || height == 0 ||
      info.biPlanes != 1 || (info.biBitCount != 1 && info.biBitCount != 4 && info.biBitCount != 8 &&
                             info.biBitCount != 16 && info.biBitCount != 24 && info.biBitCount != 32))
    return 0;
  // Counts the four-byte entries between header and pixels. Zero biClrUsed in an indexed picture
  // means a full table, so 4 bits give 16. BI_BITFIELDS puts three colour masks there instead.
  const int64_t colors = info.biBitCount <= 8 ? (info.biClrUsed != 0 ? info.biClrUsed : 1 << info.biBitCount)
                                              : (info.biCompression == BI_BITFIELDS ? 3 : info.biClrUsed);
  // Rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, which round up to 32 bytes.
  // Five such rows need 160 bytes, plus 40 of header, so the payload after the file header must
  // hold at least 200.
  const int64_t stride = (static_cast<int64_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
  const int64_t bits = info.biCompression == BI_RGB || info.biCompression == BI_BITFIELDS ? stride * height
                                                                                            : info.biSizeImage;
  if (colors > 256 || info.biSize + colors * 4 + bits > static_cast<int64_t>(packed.size())) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
  void* to = block != 0 ? GlobalLock(block) : nullptr;
  // GlobalFree returns null when it succeeds, so this one expression frees a block that could not
  // be locked and still reports failure.
  if (to == nullptr) return block != 0 ? GlobalFree(block) : 0;
  std::memcpy(to, packed.data(), packed.size());
  GlobalUnlock(block);
  return block;
}

// A frame whose picture comes from the stream: the old picture and mask go.
void ClearPicture(qxMediaInstance* f) {
  if (f->dib != 0) GlobalFree(f->dib);
  f->dib = 0;
  if (f->mask != 0) DeleteObject(f->mask);
  f->mask = 0;
}

// The colours of a deep picture when there are at most 255 of them (room
// stays for the transparent entry), else the halftone palette.
HPALETTE DeepPalette(bxPackedDib dib, const BITMAPINFOHEADER& info) {
  // A 24-bit picture is scanned directly and others through a temporary copy. Only that copy is
  // freed below; `dib` stays the caller's.
  bxPackedDib wide = info.biBitCount == 24 ? dib : bxConvertDib(dib, 0, BXCONV_TO24 | BXCONV_KEEPSOURCE);
  if (wide == nullptr) return 0;
  const LONG width = info.biWidth, height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  std::vector<COLORREF> colors;
  // The scan stops at the 256th distinct colour, as that already decides for the halftone palette.
  // This also keeps the linear search short.
  for (LONG y = 0; y < height && colors.size() < 256; ++y) {
    const BYTE* row = bxDibXY(wide, 0, y);
    for (LONG x = 0; x < width && colors.size() < 256; ++x) {
      // DIB pixels are stored blue, green, red, so the red byte is the third one.
      const COLORREF c = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
      if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    }
  }
  if (wide != dib) bxFreeDibBlock(wide);
  if (colors.size() > 255) return bxCreateHalftonePalette();
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(colors.size());
  for (size_t i = 0; i < colors.size(); ++i)
    log->palPalEntry[i] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
  return CreatePalette(log);
}

// An 8-bit copy of a picture: indexed pictures keep their colours with room
// for one more, deeper ones take their own colours when at most 256, else
// the halftone palette's. Null when it cannot be made.
bxPackedDib EightBitCopy(bxPackedDib dib, const BITMAPINFOHEADER& info) {
  const bool rle = info.biCompression == BI_RLE4 || info.biCompression == BI_RLE8;
  bxPackedDib plain = rle ? bxConvertDib(dib, 0, BXCONV_EXPAND | BXCONV_KEEPSOURCE) : dib;
  if (plain == nullptr) return nullptr;
  bxPackedDib made = nullptr;
  const LONG width = info.biWidth, height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  if (info.biBitCount <= 8) {
    const LONG colors = std::min<LONG>(bxDibNumColors(plain), 1 << info.biBitCount);
    made = bxCreateDib(8, width, height);
    if (made != nullptr) {
      // The source's colours and room for the transparent entry.
      static_cast<BITMAPINFOHEADER*>(made)->biClrUsed = static_cast<DWORD>(std::min<LONG>(colors + 1, 256));
      std::memcpy(bxDibPalettePtr(made), bxDibPalettePtr(plain), static_cast<size_t>(colors) * sizeof(RGBQUAD));
      const int bits = info.biBitCount, perByte = 8 / bits, top = (1 << bits) - 1;
      for (LONG y = 0; y < height; ++y) {
        const BYTE* from = bxDibXY(plain, 0, y);
        BYTE* to = bxDibXY(made, 0, y);
        for (LONG x = 0; x < width; ++x) {
          // The leftmost pixel sits in the highest bits. With 4 bits per pixel, byte 0xA3 gives
          // shift 4 and index 0xA for the first pixel, then shift 0 and index 3 for the second. At
          // 8 bits the shift is 0 throughout.
          const int shift = 8 - bits * (x % perByte + 1);
          to[x] = static_cast<BYTE>(from[x / perByte] >> shift & top);
        }
      }
    }
  } else {
    const HPALETTE palette = DeepPalette(plain, info);
    made = palette != 0 ? bxDib24toDib8(plain, nullptr, palette, FALSE) : nullptr;
    if (palette != 0) DeleteObject(palette);
  }
  // `plain` is freed only when it was expanded here; otherwise it is the caller's own picture.
  if (plain != dib && plain != made) bxFreeDibBlock(plain);
  return made;
}

void DropMask(qxMediaInstance* f) {
  f->transparent = {};
  DeleteObject(f->mask);
  f->mask = 0;
}

// A masked frame's picture becomes 8 bits with its masked pixels made
// transparent (index 0); the mask, which playback then no longer needs, goes.
void FoldMask(qxMediaInstance* f) {
  if (f->mask == 0 || f->dib == 0) return;
  void* dib = GlobalLock(f->dib);
  BITMAPINFOHEADER info{};
  if (dib == nullptr || !bxDibInfo(dib, &info)) {
    if (dib != nullptr) GlobalUnlock(f->dib);
    return;
  }
  // A full table has no room to grow: its colours are merged in place.
  if (info.biBitCount == 8 && info.biCompression == BI_RGB && bxDibNumColors(dib) == 256) {
    // Works on the frame's own picture, so there is nothing to swap. If it fails, the mask stays
    // with the frame.
    const bool folded = dib8MakeTransparent(dib, f->mask, 0) != FALSE;
    GlobalUnlock(f->dib);
    if (folded) DropMask(f);
    return;
  }
  bxPackedDib eight = EightBitCopy(dib, info);
  GlobalUnlock(f->dib);
  if (eight == nullptr) return;
  if (!dib8MakeTransparent(eight, f->mask, 0)) {
    bxFreeDibBlock(eight);
    return;
  }
  // The old picture goes only after the new one is ready, so each earlier failure leaves the frame
  // with its picture and mask. `eight` is a locked pointer, hence the handle lookup and the unlock
  // after it.
  GlobalFree(f->dib);
  f->dib = GlobalHandle(eight);
  GlobalUnlock(f->dib);
  DropMask(f);
}

LONG ReadRecords(Reader& r, LONG stream, qxActor* actor) {
  qxMediaInstance* frame = nullptr;
  qxMediaInstance* reuse = actor->firstFrame;
  DWORD maskSize = 0;
  bool haveMaskSize = false;
  // Ends at "nndn" or at the group's end, whichever comes first. An unknown code is an error
  // because the payload's size, and so the next record's start, cannot be told.
  while (r.Position() < r.End()) {
    DWORD code = 0;
    if (!r.Long(code)) return ACT_FAIL(engine_message::kBadData);
    const bool inFrame = frame != nullptr;
    switch (code) {
      case Code("psnm"): {
        BYTE n = 0;
        CHAR name[256] = {};
        // The length byte allows at most 255 characters, so the 256-byte buffer keeps a
        // terminator. The name is read even when the actor keeps its own, as the stream must still
        // move past it.
        if (!r.Bytes(&n, 1) || !r.Bytes(name, n)) return ACT_FAIL(engine_message::kBadData);
        if (!actor->nameKept) {
          const size_t kept = std::min<size_t>(n, sizeof actor->name - 1);
          std::memcpy(actor->name, name, kept);
          actor->name[kept] = '\0';
        }
        break;
      }
      case Code("wdkd"): {
        WORD kind = 0;
        if (!r.Word(kind)) return ACT_FAIL(engine_message::kBadData);
        if (kind == 1 || kind == kTextKind) return ACT_FAIL(2102);
        if (kind != 0 && kind != kBitmapKind) return ACT_FAIL(engine_message::kBadData);
        break;
      }
      case Code("wdlo"):
        if (!r.Word(actor->lo)) return ACT_FAIL(engine_message::kBadData);
        break;
      case Code("nnel"):
        // Existing frames are refilled in list order before new ones are added. A new frame joins
        // the actor before its records are read, so a later error leaves it there, partly filled.
        if (reuse != nullptr) {
          frame = reuse;
          reuse = reuse->next;
        } else {
          frame = objNewMediaInstance();
          if (frame == nullptr) return ACT_FAIL(engine_message::kNoMemory);
          objAddMediaInstance(&actor->head, frame);
        }
        ClearPicture(frame);
        frame->kind = 0;
        // Forces every frame to announce its own mask size; one left over from the frame before
        // would otherwise pass.
        haveMaskSize = false;
        break;
      case Code("nndn"): return 0;
      default: {
        if (!inFrame) return ACT_FAIL(engine_message::kBadData);
        switch (code) {
          case Code("wdek"): {
            WORD kind = 0;
            if (!r.Word(kind)) return ACT_FAIL(engine_message::kBadData);
            if (kind == 0 || kind == kBitmapKind) frame->kind = 0;
            if (kind == 1 || kind == kTextKind) frame->kind = 1;
            break;
          }
          case Code("ptex"): {
            LONG w = 0, h = 0;
            if (!r.Point(w, h) || w < 0 || h < 0) return ACT_FAIL(engine_message::kBadData);
            frame->rect = {0, 0, w, h};
            break;
          }
          case Code("ptrg"): {
            LONG x = 0, y = 0;
            if (!r.Point(x, y)) return ACT_FAIL(engine_message::kBadData);
            // The point stays in top-left form until actReadActor has read all records and calls
            // actUpdateBounds.
            frame->offsets[1] = static_cast<SHORT>(x);
            frame->offsets[3] = static_cast<SHORT>(y);
            break;
          }
          case Code("tzim"): {
            DWORD length = 0;
            std::vector<BYTE> payload;
            if (!r.Long(length) || !ReadPayload(r, stream, length, payload)) return ACT_FAIL(engine_message::kBadData);
            const HGLOBAL dib = DibFromFile(payload);
            if (dib == 0) return ACT_FAIL(engine_message::kDataMissing);
            frame->dib = dib;
            break;
          }
          case Code("dwms"):
          case Code("dwbs"):
            if (!r.Long(maskSize)) return ACT_FAIL(engine_message::kBadData);
            haveMaskSize = true;
            break;
          case Code("tzmb"):
          case Code("tzbi"): {
            DWORD length = 0;
            // The mask must hold exactly the frame's scan lines.
            const int64_t expected = static_cast<int64_t>(MaskStride(Width(frame))) * Height(frame);
            if (!r.Long(length) || !haveMaskSize || expected <= 0 || maskSize != expected)
              return ACT_FAIL(engine_message::kBadData);
            LONG position = r.Position();
            if (position < 0 || length > static_cast<DWORD>(r.End() - position))
              return ACT_FAIL(engine_message::kBadData);
            // Bits short of the size the record announced are as damaged as a wrong size.
            const HBITMAP mask = actReadMask(stream, Width(frame), Height(frame), &position, static_cast<LONG>(length));
            if (mask == 0) return ACT_FAIL(engine_message::kBadData);
            if (frame->mask != 0) DeleteObject(frame->mask);
            frame->mask = mask;
            break;
          }
          case Code("dwrb"):
          case Code("dwtc"): {
            DWORD color = 0;
            if (!r.Long(color)) return ACT_FAIL(engine_message::kBadData);
            frame->transparent = {GetRValue(color), GetGValue(color), GetBValue(color), 0};
            break;
          }
          default: return ACT_FAIL(engine_message::kBadData);
        }
      }
    }
  }
  return 0;
}

}  // namespace

extern "C" {

// The result has two meanings: a byte count when stream is -1, otherwise TRUE or FALSE. Zero is
// failure in both, including a null mask or a size beyond a LONG.
LONG actMaskBits(LONG stream, HBITMAP mask, LONG* position) {
  BITMAP b{};
  if (mask == 0 || GetObjectA(mask, sizeof b, &b) == 0 || b.bmWidth <= 0 || b.bmHeight <= 0) return 0;
  const int64_t size = static_cast<int64_t>(MaskStride(b.bmWidth)) * b.bmHeight;
  if (size > INT32_MAX) return 0;
  if (stream == -1) return static_cast<LONG>(size);
  std::vector<BYTE> bits(static_cast<size_t>(size));
  const LONG n = static_cast<LONG>(size);
  if (GetBitmapBits(mask, n, bits.data()) != n || bxHwrite(stream, bits.data(), n) != n) return FALSE;
  if (position != nullptr) *position = bxGetPos(stream);
  return TRUE;
}

HBITMAP actReadMask(LONG stream, LONG width, LONG height, LONG* position, LONG size) {
  const int64_t expected = static_cast<int64_t>(MaskStride(width)) * height;
  std::vector<BYTE> bits;
  // Surplus bytes are accepted, but too few are refused, because CreateBitmap reads height full
  // scan lines from the buffer. *position moves only once the payload has passed, and the caller
  // owns the bitmap.
  if (position == nullptr || width <= 0 || height <= 0 || size < 0 || *position < 0 ||
      !PayloadAt(stream, *position, size, bits) || static_cast<int64_t>(bits.size()) < expected)
    return 0;
  *position += size;
  return CreateBitmap(width, height, 1, 1, bits.data());
}

void actUpdateBounds(qxMediaResource* resource, BOOL toCentre) {
  auto* actor = reinterpret_cast<qxActor*>(resource);
  if (actor == nullptr) return;
  // Starting from an empty box at the origin keeps the registration point itself inside the
  // bounds, even when every frame lies to one side of it.
  RECT bounds{};
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) {
    const LONG halfW = Width(f) / 2, halfH = Height(f) / 2;
    if (toCentre) {
      // The frame's box around the registration point, taken in top-left form.
      bounds.left = std::min<LONG>(bounds.left, -f->offsets[1]);
      bounds.top = std::min<LONG>(bounds.top, -f->offsets[3]);
      bounds.right = std::max<LONG>(bounds.right, Width(f) - f->offsets[1]);
      bounds.bottom = std::max<LONG>(bounds.bottom, Height(f) - f->offsets[3]);
      f->offsets[1] = static_cast<SHORT>(f->offsets[1] - halfW);
      f->offsets[3] = static_cast<SHORT>(f->offsets[3] - halfH);
    } else {
      f->offsets[1] = static_cast<SHORT>(f->offsets[1] + halfW);
      f->offsets[3] = static_cast<SHORT>(f->offsets[3] + halfH);
    }
  }
  if (toCentre) actor->rect = bounds;
}

LONG actWriteActor(qxMediaResource* resource, LONG stream) {
  auto* actor = reinterpret_cast<qxActor*>(resource);
  // An actor with no frames has nothing a reader could show: refuse it before writing.
  if (actor == nullptr || actor->firstFrame == nullptr) return ACT_FAIL(engine_message::kBadData);
  if (bxGetPos(stream) < 0) return ACT_FAIL(engine_message::kReadFailed);
  Writer w(stream);
  CHAR name[sizeof actor->name + 1] = {};
  // The stored name may fill its array without a terminator; the zeroed buffer, one byte longer,
  // supplies it.
  std::memcpy(name, actor->name, strnlen(actor->name, sizeof actor->name));
  const LONG group = w.Open(FLT_tg, "ACTR");
  if (group < 0 || !w.Record(FLT_ps, "nm", name) || !w.Word("kd", kBitmapKind) || !w.Word("lo", actor->lo))
    return ACT_FAIL(engine_message::kWriteFailed);
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) {
    // A frame without a picture in memory is loaded first, because WriteFrame takes a bitmap
    // frame's picture from its handle.
    if (f->dib == 0 && flbLoadMedia(&f->state, actor->head.presentation, f) != 0)
      return ACT_FAIL(engine_message::kCannotLoadResource);
    if (LONG failed = WriteFrame(w, f)) {
      // A payload cut short leaves the stream packing: the caller's next records go out plain.
      bxFileCompressed(stream, BX_COMPRESS_NONE);
      return failed;
    }
  }
  // Only this Close gives the group its real length. An earlier return leaves the placeholder, so
  // what was written counts as a record only when the function returns 0.
  if (!w.Record(FLT_nn, "dn") || !w.Close(group)) return ACT_FAIL(engine_message::kWriteFailed);
  return 0;
}

LONG actReadActor(qxMediaResource* resource, LONG stream) {
  auto* actor = reinterpret_cast<qxActor*>(resource);
  if (actor == nullptr) return ACT_FAIL(engine_message::kBadData);
  const LONG start = bxGetPos(stream), size = bxGetSize(stream);
  BYTE head[8];
  if (start < 0 || size < start || size - start < 8 || bxLread(stream, head, 8) != 8 ||
      std::memcmp(head, "ACTR", 4) != 0)
    return ACT_FAIL(engine_message::kBadData);
  const DWORD length = static_cast<DWORD>(head[4]) | static_cast<DWORD>(head[5]) << 8 |
                       static_cast<DWORD>(head[6]) << 16 | static_cast<DWORD>(head[7]) << 24;
  // Bounding the length by what the stream still holds also keeps the end position within a LONG.
  // With start 100 and length 40 the group ends at 148, as the length does not count the 8-byte
  // head.
  if (length > static_cast<DWORD>(size - start - 8)) return ACT_FAIL(engine_message::kBadData);
  Reader r(stream, start + 8 + static_cast<LONG>(length));
  if (LONG failed = ReadRecords(r, stream, actor)) return failed;
  // Whatever follows the end record inside the group is skipped with the group.
  if (bxSetPos(stream, r.End(), SEEK_SET) != r.End()) return ACT_FAIL(engine_message::kBadData);
  // Folding waits for the last record because a frame's mask may come before its picture, and both
  // are needed. The bounds use the frames' rectangles, which folding leaves alone.
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) FoldMask(f);
  actUpdateBounds(resource, TRUE);
  return 0;
}

}  // extern "C"
