// Writes a GIF file description as bytes: header, colour tables, looping
// and graphic control extensions, image descriptors and LZW data.
#include "gif/gif_error.h"
#include "gif/gif_file.h"
#include "gif/lzw.h"

#include "dib/dib_block.h"

#include <algorithm>
#include <climits>

namespace qnd::gif {

namespace {

// Serialises a file description in two stages: WriteFile first checks and unpacks all frames, then
// appends the bytes in file order. The colour bits worked out for a frame in the first stage
// decide its table length and LZW code size in the second, so the two must stay in agreement. The
// first frame's colours become the global table, which frames without a local table refer to. A
// refused description leaves the output untouched, because the checks come before the first byte
// is appended.
void PutWord(std::vector<BYTE>& out, unsigned value) {
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

int BitsFor(unsigned count) {
  // Starts at 2 because GIF's LZW data needs a code size of at least 2, even for two colours. A
  // count of 5 gives 3 bits, and the result stops at 8.
  int bits = 2;
  while (bits < 8 && (1u << bits) < count) ++bits;
  return bits;
}

struct FramePicture {
  dib::Layout layout;
  std::vector<RGBQUAD> colors;
  int bits = 2;  // colour bits of its table and minimum code size
};

bool Describe(const Frame& frame, FramePicture& picture) {
  if (!bxDIBAccessPTR(frame.dib, FALSE)) return false;
  const std::optional<dib::Layout> layout = dib::LayoutOf(frame.dib);
  // What passes has plain uncompressed rows, which Indices can unpack directly.
  if (!layout || layout->core() || layout->ref() || layout->compression != BI_RGB) return false;
  if (layout->bpp != 1 && layout->bpp != 4 && layout->bpp != 8) return false;
  // Sizes are stored as 16-bit words in the image descriptor, so larger ones could not be written.
  if (layout->width > 0xFFFF || layout->height > 0xFFFF) return false;
  picture.layout = *layout;
  picture.colors = dib::ColorsOf(*layout);
  return true;
}

// The frame's indices, rows top to bottom in the order they are written.
std::vector<BYTE> Indices(const FramePicture& picture, bool interlaced, BYTE& highest) {
  const dib::Layout& l = picture.layout;
  std::vector<LONG> order;
  order.reserve(l.height);
  if (interlaced) {
    // The same four passes the reader undoes: a height of 10 is written as rows 0, 8, 4, 2, 6, 1,
    // 3, 5, 7, 9.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (LONG y = start; y < l.height; y += step) order.push_back(y);
  } else {
    for (LONG y = 0; y < l.height; ++y) order.push_back(y);
  }
  std::vector<BYTE> indices(static_cast<size_t>(l.width) * l.height);
  BYTE* out = indices.data();
  highest = 0;
  for (LONG top : order) {
    // Bitmap rows count from the bottom while GIF rows count from the top: of 10 rows, top row 0
    // is bitmap row 9.
    const BYTE* row = l.row(l.height - 1 - top);
    switch (l.bpp) {
      case 8:
        std::copy_n(row, l.width, out);
        break;
      case 4:
        // The left pixel of a pair is in the high half: 0x3A gives 3 and then 10.
        for (LONG x = 0; x < l.width; ++x) out[x] = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
        break;
      default:
        // The leftmost of eight pixels is the highest bit.
        for (LONG x = 0; x < l.width; ++x) out[x] = (row[x / 8] >> (7 - (x & 7))) & 1;
        break;
    }
    // Tracked over all rows, since the caller sizes the codes by the largest index in use as well
    // as by the table length.
    highest = std::max(highest, *std::max_element(out, out + l.width));
    out += l.width;
  }
  return indices;
}

void PutTable(std::vector<BYTE>& out, const std::vector<RGBQUAD>& colors, int bits) {
  // The header states the length as a power of two, so that many entries must follow. Five colours
  // at 3 bits are padded with three black ones, making 24 bytes.
  for (int i = 0; i < (1 << bits); ++i) {
    const RGBQUAD c = i < static_cast<int>(colors.size()) ? colors[i] : RGBQUAD{};
    out.push_back(c.rgbRed);
    out.push_back(c.rgbGreen);
    out.push_back(c.rgbBlue);
  }
}

BYTE NearestIndex(const std::vector<RGBQUAD>& colors, COLORREF color) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (size_t i = 0; i < colors.size(); ++i) {
    const long dr = colors[i].rgbRed - GetRValue(color);
    const long dg = colors[i].rgbGreen - GetGValue(color);
    const long db = colors[i].rgbBlue - GetBValue(color);
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index among equally near colours.
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<BYTE>(best);
}

}  // namespace

int WriteFile(const File& file, std::vector<BYTE>& out) {
  if (file.frames.empty()) return kCannotWrite;
  std::vector<FramePicture> pictures(file.frames.size());
  unsigned screen_width = 0;
  unsigned screen_height = 0;
  for (size_t i = 0; i < file.frames.size(); ++i) {
    if (!Describe(file.frames[i], pictures[i])) return kCannotWrite;
    const dib::Layout& l = pictures[i].layout;
    // The screen must cover the offset too: a frame 20 wide at x 10 needs 30. Offsets count from
    // the screen's corner, not from the first frame.
    screen_width = std::max(screen_width, file.frames[i].x + static_cast<unsigned>(l.width));
    screen_height = std::max(screen_height, file.frames[i].y + static_cast<unsigned>(l.height));
  }
  if (screen_width > 0xFFFF || screen_height > 0xFFFF) return kCannotWrite;

  std::vector<std::vector<BYTE>> indices(file.frames.size());
  for (size_t i = 0; i < file.frames.size(); ++i) {
    const Frame& frame = file.frames[i];
    // Four colours alone need 2 bits, but a highest index of 9 raises that to 4, and the table is
    // then padded to 16 entries.
    BYTE highest = 0;
    indices[i] = Indices(pictures[i], frame.interlaced, highest);
    // Indices beyond the colour table still need codes of their own.
    pictures[i].bits = std::max(BitsFor(static_cast<unsigned>(pictures[i].colors.size())), BitsFor(highest + 1u));
  }

  size_t pixels = 0;
  for (const std::vector<BYTE>& frame : indices) pixels += frame.size();
  // The pixel total is an estimate to limit reallocation, not a bound.
  out.reserve(out.size() + pixels + 1024);
  const FramePicture& first = pictures.front();
  const char* signature = file.version == 0 ? "GIF87a" : "GIF89a";
  out.insert(out.end(), signature, signature + 6);
  PutWord(out, screen_width);
  PutWord(out, screen_height);
  // Bit 7 announces the table and the low bits hold its bits less one: 8 bits give 0x87, which a
  // reader expands to 256 entries.
  out.push_back(static_cast<BYTE>(0x80 | (first.bits - 1)));
  out.push_back(first.colors.empty() ? 0 : NearestIndex(first.colors, file.background));
  out.push_back(file.aspect);
  PutTable(out, first.colors, first.bits);
  if (file.loop) {
    static constexpr char kApplication[] = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 0x0B});
    // Eleven characters are copied, matching the 0x0B before them; the string's closing zero stays
    // out.
    out.insert(out.end(), kApplication, kApplication + 11);
    out.insert(out.end(), {0x03, 0x01});
    PutWord(out, file.loopCount);
    out.push_back(0x00);
  }

  for (size_t i = 0; i < file.frames.size(); ++i) {
    const Frame& frame = file.frames[i];
    const FramePicture& picture = pictures[i];
    if (frame.delay || frame.transparent) {
      out.insert(out.end(), {0x21, 0xF9, 0x04});
      // Bit 0 switches the transparent index on; with the default disposal bits this makes 0x09.
      out.push_back(static_cast<BYTE>(frame.controlBits | (frame.transparent ? 1 : 0)));
      PutWord(out, frame.delay);
      out.push_back(frame.transparent ? frame.transparentIndex : 0);
      out.push_back(0x00);
    }
    out.push_back(0x2C);
    PutWord(out, frame.x);
    PutWord(out, frame.y);
    PutWord(out, static_cast<unsigned>(picture.layout.width));
    PutWord(out, static_cast<unsigned>(picture.layout.height));
    BYTE packed = frame.localTable ? static_cast<BYTE>(0x80 | (picture.bits - 1)) : 0;
    if (frame.interlaced) packed |= 0x40;
    out.push_back(packed);
    if (frame.localTable) PutTable(out, picture.colors, picture.bits);
    // Without a local table the frame's codes must fit the global table.
    const int code_size = frame.localTable ? picture.bits : std::max(picture.bits, first.bits);
    // A decoder takes its starting code width from this byte, so the encoder must be given the
    // same value.
    out.push_back(static_cast<BYTE>(code_size));
    LzwEncode(indices[i], code_size, out);
  }
  // The trailer ends the file for both reading passes, which do not look at the zero after it.
  out.push_back(0x3B);
  out.push_back(0x00);
  return kOk;
}

}  // namespace qnd::gif
