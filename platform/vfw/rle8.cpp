// BI_RLE8 frames: runs (count, value), absolute stretches (0, n, n bytes,
// padded to a word), end of line (0, 0), end of picture (0, 1) and moves
// (0, 2, dx, dy), rows bottom-up. Moves never step right of the last
// column, since decoders refuse such a position.
#include <algorithm>
#include <cstring>

#include "vfw/frame_codecs.h"

namespace platform::vfw {
namespace {

// Codes for n pixels from the cursor onwards.
void EmitPixels(const std::uint8_t* p, long n, std::vector<std::uint8_t>& out) {
  // Pixels 5 5 5 1 2 3 become (3, 5) and then (0, 3, 1, 2, 3, 0), the last zero being padding.
  long i = 0;
  while (i < n) {
    long run = 1;
    while (i + run < n && run < 255 && p[i + run] == p[i]) ++run;
    // A pair is already worth a run, taking two bytes as against four for two runs of one.
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(p[i]);
      i += run;
      continue;
    }
    // A literal stretch ends where a run of three begins.
    long j = i;
    // The first pixel here differs from its neighbour or is the last one, so j moves at least once
    // and the outer loop makes progress. Pairs stay inside the stretch: 1 2 2 3 gives (0, 4, 1, 2,
    // 2, 3).
    while (j < n && j - i < 255) {
      if (j + 2 < n && p[j] == p[j + 1] && p[j] == p[j + 2]) break;
      ++j;
    }
    const long length = j - i;
    // After a zero, the values 0, 1 and 2 are escapes, so one or two pixels cannot be an absolute
    // stretch and go out as runs of one.
    if (length >= 3) {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(length));
      out.insert(out.end(), p + i, p + j);
      if (length & 1) out.push_back(0);
    } else {
      for (long k = i; k < j; ++k) {
        out.push_back(1);
        out.push_back(p[k]);
      }
    }
    i = j;
  }
}

void EmitMove(long dx, long dy, std::vector<std::uint8_t>& out) {
  // Both distances must not be negative, as moves go only right and up the rows; two zeros write
  // nothing. A dx of 300 takes two moves, of 255 and 45.
  while (dx > 0 || dy > 0) {
    const long x = std::min(dx, 255L), y = std::min(dy, 255L);
    out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    dx -= x;
    dy -= y;
  }
}

// Equal pixels shorter than this inside a change are coded with it.
constexpr long kShortestSkip = 4;

class Rle8Encoder final : public FrameEncoder {
 public:
  explicit Rle8Encoder(DWORD keyEvery) : keyEvery_(keyEvery) {}

  bool SetFormat(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& stored) override {
    if (input.size() < 40) return false;
    // Goes through a 32-bit signed value so that a negative height stays negative where long is
    // wider.
    auto le = [&](std::size_t at) {
      return static_cast<long>(static_cast<std::int32_t>(input[at] | input[at + 1] << 8 | input[at + 2] << 16 |
                                                         static_cast<std::uint32_t>(input[at + 3]) << 24));
    };
    const int bits = input[14] | input[15] << 8;
    // A negative height means top-down rows, which this coding cannot express, so it is refused
    // along with zero sizes.
    if (bits != 8 || le(16) != 0 || le(4) <= 0 || le(8) <= 0) return false;
    width_ = le(4);
    height_ = le(8);
    stored.assign(input.begin(), input.end());
    // One byte is enough, because the whole compression field was just checked to be zero.
    stored[16] = 1;  // BI_RLE8
    return true;
  }

  DWORD Handler() const override { return 0x454C524Du; }  // "MRLE"

  bool Encode(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& out, bool& key) override {
    const std::size_t size = DibStride(width_, 8) * static_cast<std::size_t>(height_);
    // The width is zero until SetFormat has succeeded, so encoding before that is refused. A
    // longer frame is accepted and its tail ignored.
    if (width_ <= 0 || frame.size() < size) return false;
    // With keyEvery 3, frames 0, 3 and 6 are coded whole. Frame 0 has to be, since previous_ is
    // still empty then.
    key = count_ == 0 || (keyEvery_ > 0 && count_ % keyEvery_ == 0);
    out.clear();
    EncodeRle8(frame.first(size), key ? nullptr : previous_.data(), width_, height_, out);
    // Decoders take a frame of exactly the uncompressed size as raw rows.
    if (out.size() == size) out.insert(out.end(), {0, 1});
    // The coding loses nothing, so the input is also the picture the decoder will hold.
    previous_.assign(frame.begin(), frame.begin() + static_cast<long>(size));
    ++count_;
    return true;
  }

 private:
  DWORD keyEvery_;
  long width_ = 0;
  long height_ = 0;
  DWORD count_ = 0;
  std::vector<std::uint8_t> previous_;
};

class Rle8Decoder final : public FrameDecoderCodec {
 public:
  Rle8Decoder(long width, long height) : width_(width), height_(height) {}
  int CanvasBits() const override { return 8; }
  // Nothing is kept here between frames; the picture lives in the caller's canvas.
  void Restart() override {}
  bool Decode(std::span<const std::uint8_t> chunk, std::vector<std::uint8_t>& canvas) override {
    const std::size_t size = DibStride(width_, 8) * static_cast<std::size_t>(height_);
    canvas.resize(size);
    // Must be tested before the codes are read. Encode lengthens a coded frame that happens to
    // have this size, so its own frames are not mistaken for raw rows.
    if (chunk.size() == size) {
      std::copy(chunk.begin(), chunk.end(), canvas.begin());
      return true;
    }
    return DecodeRle8(chunk, width_, height_, canvas);
  }

 private:
  long width_;
  long height_;
};

}  // namespace

void EncodeRle8(std::span<const std::uint8_t> frame, const std::uint8_t* previous, long width, long height,
                std::vector<std::uint8_t>& out) {
  const std::size_t stride = DibStride(width, 8);
  if (!previous) {
    for (long y = 0; y < height; ++y) {
      EmitPixels(frame.data() + static_cast<std::size_t>(y) * stride, width, out);
      // The last row needs no end of line, because the end of picture follows it directly.
      if (y + 1 < height) out.insert(out.end(), {0, 0});
    }
    out.insert(out.end(), {0, 1});
    return;
  }
  // Where the decoder's cursor stands after the codes written so far; the moves are measured from
  // it, so it has to keep in step with DecodeRle8.
  long cx = 0, cy = 0;
  for (long y = 0; y < height; ++y) {
    const std::uint8_t* now = frame.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* before = previous + static_cast<std::size_t>(y) * stride;
    long x = 0;
    while (x < width) {
      while (x < width && now[x] == before[x]) ++x;
      // An unchanged row writes nothing and leaves the cursor behind, and a later move spans it. A
      // wholly unchanged frame is just the end of picture.
      if (x == width) break;
      const long start = x;
      long end = x;
      // The change runs on over gaps of equal pixels too short to skip.
      while (end < width) {
        // With changes at 2, 3 and 6, the gap of two is coded along and the change runs from 2 to
        // 6. With changes at 2, 3 and 8, the gap of four ends it after 3.
        long gap = end;
        while (gap < width && now[gap] == before[gap]) ++gap;
        if (gap == width || gap - end >= kShortestSkip) break;
        end = gap;
        while (end < width && now[end] != before[end]) ++end;
      }
      if (cy == y && start >= cx) {
        EmitMove(start - cx, 0, out);
      } else if (start >= cx && cx < width) {
        EmitMove(start - cx, y - cy, out);
      } else {
        // A change left of the cursor, or a cursor past the last column, needs an end of line,
        // which returns to column 0 and advances one row. From column 10 of row 2 to column 4 of
        // row 5 this writes (0, 0) and (0, 2, 4, 2).
        out.insert(out.end(), {0, 0});
        EmitMove(start, y - cy - 1, out);
      }
      EmitPixels(now + start, end - start, out);
      cx = end;
      cy = y;
      x = end;
    }
  }
  out.insert(out.end(), {0, 1});
}

bool DecodeRle8(std::span<const std::uint8_t> codes, long width, long height, std::vector<std::uint8_t>& canvas) {
  const std::size_t stride = DibStride(width, 8);
  // The bounds checks below compare against width and height only, so the canvas must be known to
  // hold them.
  if (canvas.size() < stride * static_cast<std::size_t>(height)) return false;
  long x = 0, y = 0;
  std::size_t i = 0;
  while (i + 1 < codes.size()) {
    const std::uint8_t a = codes[i], b = codes[i + 1];
    i += 2;
    if (a > 0) {
      // The row may equal height after a final end of line; only drawing there is refused.
      if (y >= height || x + a > width) return false;
      std::memset(canvas.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x), b, a);
      x += a;
    } else if (b == 0) {
      x = 0;
      // An end of line after the last row is accepted, a second one is not.
      if (++y > height) return false;
    } else if (b == 1) {
      return true;
    } else if (b == 2) {
      if (i + 2 > codes.size()) return false;
      x += codes[i];
      y += codes[i + 1];
      i += 2;
      if (x > width || y > height) return false;
    } else {
      const std::size_t n = b;
      // Checked before copying, for both the source bytes and the row. The padding byte is not
      // required, so a stretch may be the last thing in the chunk.
      if (i + n > codes.size() || y >= height || x + static_cast<long>(n) > width) return false;
      std::copy(codes.begin() + static_cast<long>(i), codes.begin() + static_cast<long>(i + n),
                canvas.begin() + static_cast<long>(static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)));
      x += static_cast<long>(n);
      i += n + (n & 1);
    }
  }
  // Codes that run out without an end of picture still count as a frame, and a single leftover
  // byte is ignored.
  return true;
}

std::unique_ptr<FrameEncoder> MakeRle8Encoder(DWORD keyEvery) { return std::make_unique<Rle8Encoder>(keyEvery); }

std::unique_ptr<FrameDecoderCodec> MakeRle8Decoder(long width, long height) {
  return std::make_unique<Rle8Decoder>(width, height);
}

}  // namespace platform::vfw
