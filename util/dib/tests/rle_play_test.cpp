// RLE expansion onto a picture: random streams of runs, deltas, absolute
// runs and row ends land exactly where the drawing layer's decoder puts
// them, for both depths, with skipped pixels left as they were, and the
// bounds reported are those of the pixels that changed.
#include <qndul50/dib.h>
#include <qndul50/halftone.h>

#include <platform/gdi.h>

#include "gdi/dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Of ten equally likely draws one gives a row end, one a delta, one an absolute run and seven a
// repeated run. About half of the streams close with the end code and the others just stop; with
// no operations and no end code the stream is empty.
std::vector<uint8_t> RandomStream(std::mt19937& random, bool four) {
  std::vector<uint8_t> s;
  std::uniform_int_distribution<int> op(0, 9), byte(0, 255), small(0, 40);
  const int ops = std::uniform_int_distribution<int>(0, 60)(random);
  for (int i = 0; i < ops; ++i) {
    switch (op(random)) {
      case 0: s.insert(s.end(), {0, 0}); break;
      // Moves of up to 40 right and 5 up can leave the picture, which is at most 37 x 11.
      case 1: s.insert(s.end(), {0, 2, static_cast<uint8_t>(small(random)), static_cast<uint8_t>(small(random) / 8)}); break;
      case 2: {
        // Counts start at 3, because 0, 1 and 2 after a zero byte are escapes.
        const uint8_t n = static_cast<uint8_t>(3 + small(random));
        s.insert(s.end(), {0, n});
        const size_t bytes = four ? (n + 1u) / 2 : n;
        // Absolute data is padded to an even length: 5 pixels at 4 bits take 3 bytes, so 4 are
        // written.
        for (size_t k = 0; k < ((bytes + 1) & ~size_t{1}); ++k) s.push_back(static_cast<uint8_t>(byte(random)));
        break;
      }
      default: s.insert(s.end(), {static_cast<uint8_t>(1 + small(random)), static_cast<uint8_t>(byte(random))});
    }
  }
  if (op(random) < 5) s.insert(s.end(), {0, 1});
  return s;
}

TEST(RlePlay, MatchesTheDrawingLayersDecoder) {
  // The fixed seed repeats the same streams, so a failing round can be run again.
  std::mt19937 random(20261219);
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const bool four = round % 2 == 1;
    const LONG bits = four ? 4 : 8, width = 1 + round % 37, height = 1 + round % 11;
    const std::vector<uint8_t> stream = RandomStream(random, four);
    if (stream.empty()) continue;
    // A block with room for any stream, its header then made the picture's.
    void* source = bxCreateDib(8, 64, 64);
    auto* header = static_cast<BITMAPINFOHEADER*>(source);
    header->biWidth = width;
    header->biHeight = height;
    header->biBitCount = static_cast<WORD>(bits);
    header->biCompression = four ? BI_RLE4 : BI_RLE8;
    header->biSizeImage = static_cast<DWORD>(stream.size());
    // At most 60 absolute runs of 2 + 44 bytes and an end code make 2762 bytes, which fit in the
    // 4096 pixel bytes. The address is taken after the header is final, as it depends on the
    // depth.
    std::memcpy(bxDibXY(source, 0, 0), stream.data(), stream.size());
    void* target = bxCreateDib(bits, width, height);
    const LONG stride = ((width * bits + 31) / 32) * 4;
    // A changing fill shows any skipped pixel that gets touched.
    for (LONG i = 0; i < stride * height; ++i) bxDibXY(target, 0, 0)[i] = static_cast<BYTE>(0x5A + i);
    std::vector<BYTE> expected(bxDibXY(target, 0, 0), bxDibXY(target, 0, 0) + stride * height);
    // The decoder's picture and the pixels it wrote, laid onto the copy.
    platform::gdi::DibHeader h;
    h.width = width;
    h.height = height;
    h.bpp = static_cast<int>(bits);
    h.compression = header->biCompression;
    platform::gdi::Surface written;
    const platform::gdi::Surface decoded = platform::gdi::DecodeRle(h, {stream.data(), stream.size()}, &written);
    for (LONG y = 0; y < height; ++y) {
      for (LONG x = 0; x < width; ++x) {
        // Surfaces count rows from the top and the picture block from the bottom, hence the flip.
        if (!written.pixel(x, height - 1 - y)) continue;
        const BYTE v = static_cast<BYTE>(decoded.pixel(x, height - 1 - y));
        // At 4 bits two pixels share a byte, the even column in the high half, so only one half
        // may be replaced.
        BYTE& at = expected[static_cast<size_t>(y * stride + (four ? x / 2 : x))];
        if (!four) at = v;
        else if (x % 2) at = static_cast<BYTE>((at & 0xF0) | (v & 15));
        else at = static_cast<BYTE>((at & 0x0F) | ((v & 15) << 4));
      }
    }
    // The changed pixels' bounds, rows from the top, by whole bytes at 4 bits.
    const std::vector<BYTE> before(bxDibXY(target, 0, 0), bxDibXY(target, 0, 0) + stride * height);
    RECT bounds{0, 0, 0, 0};
    for (LONG y = 0; y < height; ++y) {
      for (LONG x = 0; x < width; ++x) {
        const size_t at = static_cast<size_t>(y * stride + (four ? x / 2 : x));
        // A pixel written with the value it already had does not count as changed.
        if (before[at] == expected[at]) continue;
        // Column 5 widens to columns 4 to 6; in a picture 5 wide, column 4 stops at the edge, 4 to
        // 5.
        const LONG left = four ? x / 2 * 2 : x, right = std::min(width, four ? x / 2 * 2 + 2 : x + 1);
        const RECT pixel{left, height - 1 - y, right, height - y};
        // UnionRect ignores an empty rectangle, so the zero start does not pull the bounds to the
        // corner.
        UnionRect(&bounds, &bounds, &pixel);
      }
    }
    void* again = bxCreateDib(bits, width, height);
    std::memcpy(bxDibXY(again, 0, 0), before.data(), before.size());
    ASSERT_TRUE(dibPlayRLEDib(target, source, FALSE)) << round;
    EXPECT_EQ(std::memcmp(bxDibXY(target, 0, 0), expected.data(), expected.size()), 0) << "round " << round;
    // The start value is no valid result, so bounds left unset are noticed even when nothing
    // changed and zeros are expected.
    RECT changed{-1, -1, -1, -1};
    ASSERT_TRUE(dibPlayRLEDibEx(again, source, FALSE, &changed)) << round;
    EXPECT_EQ(std::memcmp(bxDibXY(again, 0, 0), expected.data(), expected.size()), 0) << "round " << round;
    EXPECT_TRUE(EqualRect(&changed, &bounds)) << "round " << round << ": " << changed.left << "," << changed.top << " "
                                              << changed.right << "," << changed.bottom << " for " << bounds.left << ","
                                              << bounds.top << " " << bounds.right << "," << bounds.bottom;
    ++compared;
    bxFreeDibBlock(again);
    bxFreeDibBlock(source);
    bxFreeDibBlock(target);
  }
  // Empty streams are skipped; this makes sure they remain rare among the 400 rounds.
  EXPECT_GT(compared, 350);
}

}  // namespace
