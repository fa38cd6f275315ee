// Decoding one FLI/FLC chunk: colour sub-chunks go into the picture's
// colour table, pixel sub-chunks into frame operations written as RLE8.
#include "movie/fli_chunks.h"
#include "movie/frame_ops.h"

#include <qndul50/streams.h>

#include "dib/dib_block.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qnd::movie {

namespace {

constexpr size_t kSubHeader = 6;
constexpr size_t kTrustedChunk = size_t{4} << 20;

// Bounds-checked reading of one sub-chunk's data; running out marks the
// reader failed and returns zeros.
class Bytes {
 public:
  explicit Bytes(std::span<const BYTE> data) : data_(data) {}

  bool ok() const { return ok_; }
  BYTE Byte() { return Has(1) ? data_[at_++] : 0; }
  signed char Signed() { return static_cast<signed char>(Byte()); }
  WORD Word() {
    const BYTE low = Byte();
    return static_cast<WORD>(low | (Byte() << 8));
  }
  // The next `count` bytes, or nothing when they are not all there.
  std::span<const BYTE> Take(size_t count) {
    if (!Has(count)) return {};
    const std::span<const BYTE> taken = data_.subspan(at_, count);
    at_ += count;
    return taken;
  }

 private:
  bool Has(size_t count) {
    if (ok_ && count <= data_.size() - at_) return true;
    ok_ = false;
    return false;
  }
  std::span<const BYTE> data_;
  size_t at_ = 0;
  bool ok_ = true;
};

// A colour chunk; false when the picture has no colour table.
bool Colors(Bytes& in, bxPackedDib dib, bool sixBit) {
  const std::optional<dib::Layout> layout = dib::LayoutOf(dib);
  const LONG table = layout ? static_cast<LONG>(layout->colors) : 0;
  if (!layout || !layout->table || table == 0) return false;
  const WORD packets = in.Word();
  LONG index = 0;
  for (WORD p = 0; p < packets && in.ok(); ++p) {
    index += in.Byte();
    const BYTE changes = in.Byte();
    const LONG count = changes == 0 ? table - index : changes;
    if (index + count > table || count < 0) break;
    const std::span<const BYTE> rgb = in.Take(static_cast<size_t>(count) * 3);
    if (!in.ok()) break;
    for (LONG i = 0; i < count; ++i) {
      const int shift = sixBit ? 2 : 0;
      BYTE* entry = layout->table + static_cast<size_t>(index + i) * 4;
      entry[0] = static_cast<BYTE>(rgb[i * 3 + 2] << shift);
      entry[1] = static_cast<BYTE>(rgb[i * 3 + 1] << shift);
      entry[2] = static_cast<BYTE>(rgb[i * 3] << shift);
      entry[3] = 0;
    }
    index += count;
  }
  return true;
}

void ByteDelta(Bytes& in, FrameOps& ops) {
  const LONG first = in.Word();
  const LONG rows = in.Word();
  for (LONG r = 0; r < rows && in.ok(); ++r) {
    const LONG y = first + r;
    const BYTE packets = in.Byte();
    LONG x = 0;
    for (BYTE p = 0; p < packets && in.ok(); ++p) {
      x += in.Byte();
      const int count = in.Signed();
      if (count >= 0) {
        ops.Literal(y, x, in.Take(static_cast<size_t>(count)));
        x += count;
      } else {
        ops.Run(y, x, -count, in.Byte());
        x -= count;
      }
    }
  }
}

void WordDelta(Bytes& in, FrameOps& ops) {
  const WORD lines = in.Word();
  LONG y = 0;
  for (WORD line = 0; line < lines && in.ok() && y < ops.height(); ++line) {
    int last_pixel = -1;
    WORD packets = 0;
    for (;;) {
      const WORD w = in.Word();
      if (!in.ok()) return;
      if ((w & 0xC000) == 0xC000) {
        y += 0x10000 - w;
      } else if ((w & 0xC000) == 0x8000) {
        last_pixel = w & 0xFF;
      } else if ((w & 0xC000) == 0) {
        packets = w;
        break;
      } else {
        return;
      }
      if (y >= ops.height()) return;
    }
    LONG x = 0;
    for (WORD p = 0; p < packets && in.ok(); ++p) {
      x += in.Byte();
      const int count = in.Signed();
      if (count >= 0) {
        ops.Literal(y, x, in.Take(static_cast<size_t>(count) * 2));
        x += count * 2;
      } else {
        const std::span<const BYTE> pattern = in.Take(2);
        if (!pattern.empty()) ops.Pattern(y, x, -count, pattern.data());
        x -= count * 2;
      }
    }
    if (last_pixel >= 0) ops.Run(y, ops.width() - 1, 1, static_cast<BYTE>(last_pixel));
    ++y;
  }
}

// Runs per row until the row is full; the packet count byte of each row is
// not relied on, as wide pictures overflow it.
void ByteRun(Bytes& in, FrameOps& ops) {
  for (LONG y = 0; y < ops.height() && in.ok(); ++y) {
    in.Byte();
    LONG x = 0;
    while (x < ops.width() && in.ok()) {
      const int count = in.Signed();
      if (count == 0) break;
      if (count > 0) {
        ops.Run(y, x, count, in.Byte());
        x += count;
      } else {
        ops.Literal(y, x, in.Take(static_cast<size_t>(-count)));
        x -= count;
      }
    }
  }
}

void Black(FrameOps& ops) {
  for (LONG y = 0; y < ops.height(); ++y) ops.Run(y, 0, ops.width(), 0);
}

void Copy(Bytes& in, FrameOps& ops) {
  for (LONG y = 0; y < ops.height() && in.ok(); ++y) ops.Literal(y, 0, in.Take(static_cast<size_t>(ops.width())));
}

DWORD Dword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// Decodes the frame's sub-chunks; a sub-chunk that is too small, passes the
// frame's end or cannot be decoded ends the frame.
void DecodeFrame(std::span<const BYTE> data, WORD subChunks, bxPackedDib dib, bool applyColors, RECT* applied,
                 ChunkResult& result) {
  const dib::Layout layout = *dib::LayoutOf(dib);
  // Most operations take a dozen bytes or more of the frame's data.
  FrameOps ops(layout.width, layout.height, std::min<size_t>(data.size() / 16, 4096));
  size_t at = 0;
  for (WORD i = 0; i < subChunks; ++i) {
    if (data.size() - at < kSubHeader) break;
    const DWORD size = Dword(data.data() + at);
    const WORD type = static_cast<WORD>(data[at + 4] | (data[at + 5] << 8));
    if (size < kSubHeader || size > data.size() - at) break;
    Bytes in(data.subspan(at + kSubHeader, size - kSubHeader));
    bool decoded = true;
    switch (type) {
      case 4: case 11:
        result.colors = true;
        if (applyColors) decoded = Colors(in, dib, type == 11);
        break;
      case 12: ByteDelta(in, ops); break;
      case 7: WordDelta(in, ops); break;
      case 13: Black(ops); break;
      case 15: ByteRun(in, ops); break;
      case 16: Copy(in, ops); break;
      case 18: break;
      default: decoded = false; break;
    }
    if (!decoded || !in.ok()) break;
    at += size;
  }
  if (applied) {
    ops.Apply(layout.bits, layout.stride, applied);
    return;
  }
  // The pixel area takes the changes as RLE8 data.
  const size_t block = dib::KnownBlockSize(dib);
  const size_t offset = static_cast<size_t>(layout.bits - static_cast<BYTE*>(dib));
  const size_t capacity = block > offset ? block - offset : layout.pixel_bytes();
  const size_t written = ops.Encode(layout.bits, capacity);
  dib::Write<DWORD>(dib, dib::field::kSizeImage, static_cast<DWORD>(written));
  dib::Write<DWORD>(dib, dib::field::kCompression, BI_RLE8);
}

}  // namespace

ChunkResult DecodeChunk(LONG stream, bxPackedDib dib, RECT* applied) {
  ChunkResult result;
  const LONG start = bxGetPos(stream);
  std::array<BYTE, kChunkHeader> header;
  if (start < 0 || bxLread(stream, header.data(), kChunkHeader) != static_cast<LONG>(kChunkHeader)) return result;
  const DWORD size = Dword(header.data());
  const WORD type = static_cast<WORD>(header[4] | (header[5] << 8));
  const WORD sub_chunks = static_cast<WORD>(header[6] | (header[7] << 8));
  if (size < kChunkHeader) return result;
  result.type = type;
  if (type == kFrameType && size > kChunkHeader && sub_chunks > 0) {
    if (!dib) {
      std::array<BYTE, kSubHeader> first;
      if (bxLread(stream, first.data(), kSubHeader) == static_cast<LONG>(kSubHeader)) {
        const WORD sub_type = static_cast<WORD>(first[4] | (first[5] << 8));
        result.colors = sub_type == 4 || sub_type == 11;
      }
    } else {
      // A chunk claiming more than a few megabytes is held to what the
      // stream has left before room is made for it (asking the stream's
      // size costs its read buffer, so ordinary chunks are not held).
      size_t wanted = size - kChunkHeader;
      if (wanted > kTrustedChunk) {
        const LONG stream_size = bxGetSize(stream);
        const LONG here = start + static_cast<LONG>(kChunkHeader);
        bxSetPos(stream, here, 0);
        wanted = std::min<size_t>(wanted, stream_size > here ? static_cast<size_t>(stream_size - here) : 0);
      }
      // A chunk that fits the stream's buffer is decoded where it lies.
      const void* in_place = wanted > 0 ? bxLreadInPlace(stream, static_cast<LONG>(wanted)) : nullptr;
      std::vector<BYTE> copy;
      std::span<const BYTE> data;
      if (in_place) {
        data = {static_cast<const BYTE*>(in_place), wanted};
      } else if (wanted > 0) {
        copy.resize(wanted);
        const LONG got = bxLread(stream, copy.data(), static_cast<LONG>(copy.size()));
        data = std::span<const BYTE>(copy).first(got > 0 ? static_cast<size_t>(got) : 0);
      }
      const std::optional<dib::Layout> layout = dib::LayoutOf(dib);
      DecodeFrame(data, sub_chunks, dib, layout && !layout->rle(), applied, result);
    }
  }
  bxSetPos(stream, static_cast<LONG>(std::min<int64_t>(int64_t{start} + size, 0x7FFFFFFF)), 0);
  return result;
}

}  // namespace qnd::movie
