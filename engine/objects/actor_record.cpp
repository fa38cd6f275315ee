// The "ACTR" record: a group of small typed records, each a two-character
// type and a two-character tag, written and read little-endian.
#include "objects/actor_record.h"

#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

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

constexpr DWORD kActorModule = 8;
constexpr WORD kBitmapKind = 0x6D62;  // "bm"
constexpr WORD kTextKind = 0x7874;    // "tx"

#define ACT_FAIL(id) engSetError((id), EngWhere(kActorModule, __LINE__))

constexpr DWORD Code(std::string_view s) {
  return static_cast<DWORD>(static_cast<BYTE>(s[0])) | static_cast<DWORD>(static_cast<BYTE>(s[1])) << 8 |
         static_cast<DWORD>(static_cast<BYTE>(s[2])) << 16 | static_cast<DWORD>(static_cast<BYTE>(s[3])) << 24;
}

LONG Width(const qxMediaInstance* f) { return f->rect.right - f->rect.left; }
LONG Height(const qxMediaInstance* f) { return f->rect.bottom - f->rect.top; }
// Bytes per scan line of a 1-bit bitmap as the bitmap calls return them.
LONG MaskStride(LONG width) { return (width + 15) / 16 * 2; }

class Writer {
 public:
  explicit Writer(LONG stream) : stream_(stream) {}
  bool Bytes(const void* data, size_t size) {
    return bxLwrite(stream_, data, static_cast<LONG>(size)) == static_cast<LONG>(size);
  }
  bool Head(std::string_view code) { return Bytes(code.data(), 4); }
  bool Word(std::string_view code, WORD value) {
    const BYTE b[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    return Head(code) && Bytes(b, 2);
  }
  bool Dword(std::string_view code, DWORD value) { return Head(code) && Long(value); }
  bool Long(DWORD value) {
    const BYTE b[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                       static_cast<BYTE>(value >> 24)};
    return Bytes(b, 4);
  }
  bool Point(std::string_view code, LONG x, LONG y) {
    const auto sx = static_cast<WORD>(static_cast<SHORT>(x)), sy = static_cast<WORD>(static_cast<SHORT>(y));
    const BYTE b[4] = {static_cast<BYTE>(sx), static_cast<BYTE>(sx >> 8), static_cast<BYTE>(sy),
                       static_cast<BYTE>(sy >> 8)};
    return Head(code) && Bytes(b, 4);
  }
  // Opens a length-prefixed payload; Close patches the length with what was written.
  LONG Open(std::string_view code) {
    const LONG at = bxGetPos(stream_);
    return at >= 0 && Head(code) && Long(0) ? at : -1;
  }
  // Patches a payload's length; a "tz" payload of zero bytes is dropped.
  bool Close(LONG at, LONG headerSize, bool dropEmpty) {
    const LONG end = bxGetPos(stream_);
    if (end < 0) return false;
    const LONG length = end - at - headerSize;
    if (dropEmpty && length == 0) return bxSetPos(stream_, at, SEEK_SET) == at;
    return bxSetPos(stream_, at + headerSize - 4, SEEK_SET) >= 0 && Long(static_cast<DWORD>(length)) &&
           bxSetPos(stream_, end, SEEK_SET) == end;
  }

 private:
  LONG stream_;
};

LONG WriteFrame(Writer& w, LONG stream, qxMediaInstance* f) {
  const LONG width = Width(f), height = Height(f);
  if (!w.Head("nnel") || !w.Word("wdek", kBitmapKind) || !w.Point("ptex", width, height) ||
      !w.Point("ptrg", f->offsets[1] + width / 2, f->offsets[3] + height / 2))
    return ACT_FAIL(engine_message::kWriteFailed);
  void* dib = f->dib != 0 ? GlobalLock(f->dib) : nullptr;
  if (dib == nullptr) return ACT_FAIL(engine_message::kCannotLoadResource);
  const LONG image = w.Open("tzim");
  const bool wrote = image >= 0 && bxWriteDIB(stream, dib) && w.Close(image, 8, true);
  GlobalUnlock(f->dib);
  if (!wrote) return ACT_FAIL(engine_message::kWriteFailed);
  if (f->mask != 0) {
    const LONG size = MaskStride(width) * height;
    std::vector<BYTE> bits(static_cast<size_t>(std::max<LONG>(size, 0)));
    if (size <= 0 || GetBitmapBits(f->mask, size, bits.data()) != size) return ACT_FAIL(engine_message::kWriteFailed);
    if (!w.Dword("dwms", static_cast<DWORD>(size)) || !w.Head("tzmb") || !w.Long(static_cast<DWORD>(size)) ||
        !w.Bytes(bits.data(), bits.size()))
      return ACT_FAIL(engine_message::kWriteFailed);
  }
  const qxColor& c = f->transparent;
  if (!w.Dword("dwrb", RGB(c.red, c.green, c.blue))) return ACT_FAIL(engine_message::kWriteFailed);
  return 0;
}

// Reads the record group within [position, end) of the stream.
class Reader {
 public:
  Reader(LONG stream, LONG end) : stream_(stream), end_(end) {}
  bool Bytes(void* data, LONG size) {
    const LONG at = bxGetPos(stream_);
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

// The DIB of a BMP file payload, kept byte for byte so that a reopened actor
// saves the same picture; 0 when the headers do not match the payload.
HGLOBAL DibFromFile(std::span<const BYTE> file) {
  constexpr size_t kFileHeader = 14;
  if (file.size() < kFileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M') return 0;
  const auto packed = file.subspan(kFileHeader);
  BITMAPINFOHEADER info{};
  std::memcpy(&info, packed.data(), sizeof info);
  const int64_t height = info.biHeight < 0 ? -static_cast<int64_t>(info.biHeight) : info.biHeight;
  if (info.biSize < sizeof info || info.biSize > packed.size() || info.biWidth <= 0 || height == 0 ||
      info.biPlanes != 1 || (info.biBitCount != 1 && info.biBitCount != 4 && info.biBitCount != 8 &&
                             info.biBitCount != 16 && info.biBitCount != 24 && info.biBitCount != 32))
    return 0;
  const int64_t colors = info.biBitCount <= 8 ? (info.biClrUsed != 0 ? info.biClrUsed : 1 << info.biBitCount)
                                              : (info.biCompression == BI_BITFIELDS ? 3 : info.biClrUsed);
  const int64_t stride = (static_cast<int64_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
  const int64_t bits = info.biCompression == BI_RGB || info.biCompression == BI_BITFIELDS ? stride * height
                                                                                            : info.biSizeImage;
  if (colors > 256 || info.biSize + colors * 4 + bits > static_cast<int64_t>(packed.size())) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
  void* to = block != 0 ? GlobalLock(block) : nullptr;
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

// Masked 8-bit frames get their masked pixels made transparent (index 0) and
// lose the mask, which playback then no longer needs.
void FoldMask(qxMediaInstance* f) {
  if (f->mask == 0 || f->dib == 0) return;
  void* dib = GlobalLock(f->dib);
  BITMAPINFOHEADER info{};
  const bool eight = dib != nullptr && bxDibInfo(dib, &info) && info.biBitCount == 8;
  const bool folded = eight && dib8MakeTransparent(dib, f->mask, 0);
  GlobalUnlock(f->dib);
  if (!folded) return;
  f->transparent = {};
  DeleteObject(f->mask);
  f->mask = 0;
}

LONG ReadRecords(Reader& r, qxActor* actor) {
  qxMediaInstance* frame = nullptr;
  qxMediaInstance* reuse = actor->firstFrame;
  DWORD maskSize = 0;
  bool haveMaskSize = false;
  while (r.Position() < r.End()) {
    DWORD code = 0;
    if (!r.Long(code)) return ACT_FAIL(engine_message::kBadData);
    const bool inFrame = frame != nullptr;
    switch (code) {
      case Code("psnm"): {
        BYTE n = 0;
        CHAR name[256] = {};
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
        if (reuse != nullptr) {
          frame = reuse;
          reuse = reuse->next;
        } else {
          frame = objNewMediaInstance();
          if (frame == nullptr) return ACT_FAIL(engine_message::kNoMemory);
          objAddMediaInstance(&actor->head, frame);
        }
        ClearPicture(frame);
        haveMaskSize = false;
        break;
      case Code("nndn"): return 0;
      default: {
        if (!inFrame) return ACT_FAIL(engine_message::kBadData);
        switch (code) {
          case Code("wdek"): {
            WORD kind = 0;
            if (!r.Word(kind)) return ACT_FAIL(engine_message::kBadData);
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
            frame->offsets[1] = static_cast<SHORT>(x);
            frame->offsets[3] = static_cast<SHORT>(y);
            break;
          }
          case Code("tzim"): {
            DWORD length = 0;
            if (!r.Long(length) || length > static_cast<DWORD>(r.End() - r.Position()))
              return ACT_FAIL(engine_message::kBadData);
            std::vector<BYTE> payload(length);
            if (!r.Bytes(payload.data(), static_cast<LONG>(length))) return ACT_FAIL(engine_message::kBadData);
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
            if (!r.Long(length)) return ACT_FAIL(engine_message::kBadData);
            // The mask must hold exactly the frame's scan lines and lie within the record.
            const int64_t expected = static_cast<int64_t>(MaskStride(Width(frame))) * Height(frame);
            if (!haveMaskSize || expected <= 0 || maskSize != expected || length < maskSize ||
                length > static_cast<DWORD>(r.End() - r.Position()))
              return ACT_FAIL(engine_message::kBadData);
            std::vector<BYTE> bits(length);
            if (!r.Bytes(bits.data(), static_cast<LONG>(length))) return ACT_FAIL(engine_message::kBadData);
            const HBITMAP mask = CreateBitmap(Width(frame), Height(frame), 1, 1, bits.data());
            if (mask == 0) return ACT_FAIL(engine_message::kDataMissing);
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

void actUpdateBounds(qxMediaResource* resource, BOOL toCentre) {
  auto* actor = reinterpret_cast<qxActor*>(resource);
  if (actor == nullptr) return;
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
  const LONG group = w.Open("ACTR");
  const size_t nameLength = strnlen(actor->name, sizeof actor->name);
  const BYTE n = static_cast<BYTE>(nameLength);
  if (group < 0 || !w.Head("psnm") || !w.Bytes(&n, 1) || !w.Bytes(actor->name, nameLength) ||
      !w.Word("wdkd", kBitmapKind) || !w.Word("wdlo", actor->lo))
    return ACT_FAIL(engine_message::kWriteFailed);
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) {
    if (f->dib == 0 && flbLoadMedia(&f->state, actor->head.presentation, f) != 0)
      return ACT_FAIL(engine_message::kCannotLoadResource);
    if (LONG failed = WriteFrame(w, stream, f)) return failed;
  }
  if (!w.Head("nndn") || !w.Close(group, 8, false)) return ACT_FAIL(engine_message::kWriteFailed);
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
  if (length > static_cast<DWORD>(size - start - 8)) return ACT_FAIL(engine_message::kBadData);
  Reader r(stream, start + 8 + static_cast<LONG>(length));
  if (LONG failed = ReadRecords(r, actor)) return failed;
  // Whatever follows the end record inside the group is skipped with the group.
  if (bxSetPos(stream, r.End(), SEEK_SET) != r.End()) return ACT_FAIL(engine_message::kBadData);
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) FoldMask(f);
  actUpdateBounds(resource, TRUE);
  return 0;
}

}  // extern "C"
