/*
 * Runs the TIFF and GIF LZW coders through scratch files and checks both the exact bits they write
 * and the bytes they read back. EncodeRows supplies real encoder output, while byte lists, a local
 * bit packer and GifStreamWriter supply hand-made streams such as damaged ones. A decoder keeps
 * its place in the stream between Decode calls, so a test that decodes in pieces holds one coder,
 * one CodecFile and one ReadAheadBuffer for the whole stream. MsbReader unpacks TIFF output so
 * that single codes and their widths can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "images/codec_file.h"
#include "images/codec_stream.h"
#include "images/lzw_coders.h"
#include "test_files.h"

namespace {

// The prefix is written first and the coder appends after it, which lets the GIF tests supply the
// minimum code size byte that the encoder leaves out. Encode counts groups, not bytes: a 2100-byte
// row with group 3 is passed as 700.
template <typename Coder>
std::vector<uint8_t> EncodeRows(Coder& coder, const std::vector<std::vector<uint8_t>>& rows, int group = 1,
                                std::vector<uint8_t> prefix = {}) {
  const std::string path = ScratchPath("lzw_encode.bin");
  WriteBytes(path, prefix);
  {
    // The inner block ends the life of the CodecFile before the same path is read back.
    CodecFile file;
    file.Open(path.c_str(), open_mode::kWrite, 0);
    file.Seek(0, SEEK_END);
    for (const auto& row : rows) coder.Encode(row.data(), static_cast<int>(row.size()) / group, file);
  }
  return ReadBytes(path);
}

template <typename Coder>
std::vector<uint8_t> DecodeBytes(Coder& coder, const std::vector<uint8_t>& bytes, int count, int group = 1) {
  const std::string path = ScratchPath("lzw_decode.bin");
  WriteBytes(path, bytes);
  CodecFile file;
  file.Open(path.c_str(), open_mode::kRead, 0);
  ReadAheadBuffer buffer(&file);
  // The 0xEE fill marks bytes that Decode never wrote, so zeros seen after a damaged code must
  // come from the decoder.
  std::vector<uint8_t> out(static_cast<size_t>(count) * group, 0xEE);
  coder.Decode(buffer, out.data(), count);
  return out;
}

// Reads codes most significant bit first (TIFF order).
struct MsbReader {
  // Only a reference is held, so the vector must outlive the reader.
  const std::vector<uint8_t>& bytes;
  size_t bit = 0;
  // The bit position carries over between calls, and the caller must leave at least width unread
  // bits. Nine-bit reads of the hex bytes 80 10 60 20 give 256, 65 and 257.
  int Get(int width) {
    int v = 0;
    for (int i = 0; i < width; ++i, ++bit) v = v << 1 | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
    return v;
  }
};

// Writes codes least significant bit first into GIF sub-blocks.
struct GifStreamWriter {
  std::vector<uint8_t> data;
  uint32_t acc = 0;
  int bits = 0;
  // At most 7 bits wait between calls, so a 12-bit code needs no more than 19 bits of acc.
  // Put(256, 9) emits byte 0 and keeps one set bit; Put(65, 9) then forms 65 * 2 + 1 and emits
  // 131.
  void Put(int code, int size) {
    acc |= static_cast<uint32_t>(code) << bits;
    bits += size;
    while (bits >= 8) data.push_back(static_cast<uint8_t>(acc)), acc >>= 8, bits -= 8;
  }
  std::vector<uint8_t> Finish(int minimumSize) {
    // The last partial byte goes out with its unused high bits zero.
    if (bits) data.push_back(static_cast<uint8_t>(acc));
    std::vector<uint8_t> out{static_cast<uint8_t>(minimumSize)};
    // A length byte of 1 to 255 precedes the data of each sub-block, so 300 bytes become blocks of
    // 255 and 45.
    for (size_t i = 0; i < data.size(); i += 255) {
      const size_t n = std::min<size_t>(255, data.size() - i);
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
    }
    // A sub-block of length zero ends the chain.
    out.push_back(0);
    return out;
  }
};

// The same seed gives the same bytes, since unsigned overflow wraps. Values stay within 0 to 8: a
// remainder of 0 to 6 plus an offset of 0 to 2 that changes after 50 bytes.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Few distinct values with runs, so strings grow long and the table fills.
    v[i] = static_cast<uint8_t>((seed >> 16) % 7 + (i / 50) % 3);
  }
  return v;
}

}  // namespace

TEST(TiffLzwCoderTest, OneByteRowIsClearByteEndPaddedToFourBytes) {
  TiffLzwCoder coder(1);
  const std::vector<uint8_t> out = EncodeRows(coder, {{0x41}});
  // Codes 256, 65 and 257 at nine bits take 27 bits, and five zero bits fill up the fourth byte.
  EXPECT_EQ(out, (std::vector<uint8_t>{0x80, 0x10, 0x60, 0x20}));
}

TEST(TiffLzwCoderTest, EachEncodeCallDecodesAlone) {
  TiffLzwCoder encoder(3);
  const std::vector<std::vector<uint8_t>> rows = {Pattern(3 * 700, 1), Pattern(3 * 5, 2), Pattern(3 * 4000, 3)};
  // The encoder is reused, but the file and the decoder are new for each row. A row that relied on
  // strings learned from an earlier one would therefore fail to decode, hence the leading clear
  // code.
  for (const auto& row : rows) {
    const std::vector<uint8_t> out = EncodeRows(encoder, {row}, 3);
    MsbReader reader{out};
    EXPECT_EQ(reader.Get(9), 256);
    TiffLzwCoder decoder(3);
    EXPECT_EQ(DecodeBytes(decoder, out, static_cast<int>(row.size() / 3), 3), row);
    EXPECT_FALSE(decoder.Damaged());
  }
}

TEST(TiffLzwCoderTest, WidthGrowsRightAfterCode511) {
  // 255 distinct-pair bytes assign codes 258..511; the last code and the
  // end code then go out at 10 bits.
  std::vector<uint8_t> row(255);
  // The pair (0, 1) becomes code 258 and (253, 254) becomes 511, so bytes 0 to 253 still go out at
  // nine bits.
  for (int i = 0; i < 255; ++i) row[i] = static_cast<uint8_t>(i);
  TiffLzwCoder coder(1);
  const std::vector<uint8_t> out = EncodeRows(coder, {row});
  MsbReader reader{out};
  EXPECT_EQ(reader.Get(9), 256);
  for (int i = 0; i < 254; ++i) ASSERT_EQ(reader.Get(9), i);
  EXPECT_EQ(reader.Get(10), 254);
  EXPECT_EQ(reader.Get(10), 257);
  TiffLzwCoder decoder(1);
  EXPECT_EQ(DecodeBytes(decoder, out, 255), row);
}

TEST(TiffLzwCoderTest, RunsCodeTheStringNotYetInTheTable) {
  const std::vector<uint8_t> row(1000, 9);
  TiffLzwCoder coder(1);
  const std::vector<uint8_t> out = EncodeRows(coder, {row});
  MsbReader reader{out};
  reader.Get(9);
  EXPECT_EQ(reader.Get(9), 9);
  EXPECT_EQ(reader.Get(9), 258);  // "9 9", sent while being defined
  // The decoder meets 258 before it has that entry, and must build it from the previous string
  // plus that string's own first byte.
  TiffLzwCoder decoder(1);
  EXPECT_EQ(DecodeBytes(decoder, out, 1000), row);
}

TEST(TiffLzwCoderTest, RowsSplitAnywhereAndLongStreamsClearAtTwelveBits) {
  const std::vector<uint8_t> data = Pattern(200000, 7);
  TiffLzwCoder coder(1);
  const std::vector<uint8_t> out = EncodeRows(coder, {data});
  TiffLzwCoder decoder(1);
  const std::string path = ScratchPath("lzw_split.bin");
  WriteBytes(path, out);
  CodecFile file;
  file.Open(path.c_str(), open_mode::kRead, 0);
  ReadAheadBuffer buffer(&file);
  std::vector<uint8_t> decoded(data.size());
  size_t at = 0;
  // These pieces add up to 51021 bytes and may end inside a string, whose rest must then open the
  // next piece.
  for (int n : {1, 3, 1000, 17, 50000}) {
    decoder.Decode(buffer, decoded.data() + at, n);
    at += static_cast<size_t>(n);
  }
  // With a null output the 100 bytes are decoded but not stored, so comparison resumes at 51121.
  decoder.Decode(buffer, nullptr, 100);
  at += 100;
  decoder.Decode(buffer, decoded.data() + at, static_cast<int>(data.size() - at));
  EXPECT_TRUE(std::equal(data.begin() + 51121, data.end(), decoded.begin() + 51121));
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 51021, decoded.begin()));
}

TEST(TiffLzwCoderTest, FullTableWithoutClearDecodesOnInSmallPieces) {
  // clear, 4200 single bytes that fill the table, then entries 258 ("0 1")
  // and 259 ("1 2") from the full table, and the end code.
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int bits = 0;
  // Bits already emitted stay in acc and drift out at the top. That does no harm, because the cast
  // keeps just the eight bits wanted.
  auto put = [&](int code, int width) {
    acc = acc << width | static_cast<uint32_t>(code);
    bits += width;
    while (bits >= 8) bytes.push_back(static_cast<uint8_t>(acc >> (bits - 8))), bits -= 8;
  };
  int width = 9, next = 258;
  put(256, width);
  const int codes = 4200;
  for (int i = 0; i < codes; ++i) {
    put(i % 3, width);
    // The first code after a clear defines no entry and later ones define one each. Entry 4095 is
    // taken at i = 3838, so the last 361 codes meet a full table.
    if (i > 0 && next < 4096) {
      ++next;
      // TIFF widens one code early: when entry 510 exists and next is 511, the following code
      // already has 10 bits.
      if (next == (1 << width) - 1 && width < 12) ++width;
    }
  }
  put(258, width);
  put(259, width);
  put(257, width);
  // Eight zero bits push out the part of the end code still waiting in acc.
  put(0, 8);
  std::vector<uint8_t> expected;
  for (int i = 0; i < codes; ++i) expected.push_back(static_cast<uint8_t>(i % 3));
  expected.insert(expected.end(), {0, 1, 1, 2});

  const std::string path = ScratchPath("lzw_full.bin");
  WriteBytes(path, bytes);
  CodecFile file;
  file.Open(path.c_str(), open_mode::kRead, 0);
  ReadAheadBuffer buffer(&file);
  TiffLzwCoder decoder(1);
  std::vector<uint8_t> decoded(expected.size());
  for (size_t at = 0; at < decoded.size();) {
    // Pieces of 7 and 1 bytes alternate, and the last one, at 4200, has 4.
    const int n = static_cast<int>(std::min<size_t>(at % 2 ? 1 : 7, decoded.size() - at));
    decoder.Decode(buffer, decoded.data() + at, n);
    at += static_cast<size_t>(n);
  }
  EXPECT_FALSE(decoder.Damaged());
  EXPECT_EQ(decoded, expected);
}

TEST(TiffLzwCoderTest, CodeBeyondTheTableIsDamage) {
  // clear, 'A', then code 300 while the next free code is 258.
  const std::vector<uint8_t> bytes = {0x80, 0x10, 0x65, 0x80, 0x00, 0x00};
  TiffLzwCoder decoder(1);
  const std::vector<uint8_t> out = DecodeBytes(decoder, bytes, 4);
  EXPECT_TRUE(decoder.Damaged());
  // The rest of the requested output must be zeroed, not left at the 0xEE fill.
  EXPECT_EQ(out, (std::vector<uint8_t>{0x41, 0, 0, 0}));
}

TEST(GifLzwCoderTest, OneRowEndsWithTheEndCodeInAShortSubBlock) {
  GifLzwCoder coder(1, 1);
  const std::vector<uint8_t> row = {1, 2, 3, 1, 2, 3, 1, 2};
  std::vector<uint8_t> out = EncodeRows(coder, {row}, 1, {8});
  ASSERT_GE(out.size(), 3u);
  // Byte 0 is the prefix and byte 1 the sub-block length, which counts what follows it.
  EXPECT_EQ(out[1], out.size() - 2);
  EXPECT_LT(out[1], 255);
  // The encoder does not write the closing zero-length sub-block, so the test adds it.
  out.push_back(0);
  GifLzwCoder decoder(1, 0);
  // Asking for nine bytes of an eight-byte row makes the decoder read on to the end code. The
  // surplus byte is dropped before the comparison.
  std::vector<uint8_t> decoded = DecodeBytes(decoder, out, 9);
  EXPECT_TRUE(decoder.Ended());
  EXPECT_FALSE(decoder.Damaged());
  decoded.pop_back();
  EXPECT_EQ(decoded, row);
}

TEST(GifLzwCoderTest, FullSubBlockComesFirstAndManyRowsRoundTrip) {
  std::vector<std::vector<uint8_t>> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(Pattern(1001, static_cast<uint32_t>(i)));
  GifLzwCoder coder(1, 40);
  std::vector<uint8_t> out = EncodeRows(coder, rows, 1, {8});
  // The prefix, a length byte and 255 data bytes fill positions 0 to 256, so position 257 holds
  // the second length.
  ASSERT_GT(out.size(), 257u);
  EXPECT_EQ(out[1], 255);
  EXPECT_EQ(out[257], 255);
  out.push_back(0);
  GifLzwCoder decoder(1, 0);
  const std::string path = ScratchPath("gif_rows.bin");
  WriteBytes(path, out);
  CodecFile file;
  file.Open(path.c_str(), open_mode::kRead, 0);
  ReadAheadBuffer buffer(&file);
  // The 40 Encode calls form one stream, so one decoder has to read the rows in order.
  for (const auto& row : rows) {
    std::vector<uint8_t> got(row.size());
    decoder.Decode(buffer, got.data(), static_cast<int>(got.size()));
    ASSERT_EQ(got, row);
  }
  EXPECT_FALSE(decoder.Damaged());
}

TEST(GifLzwCoderTest, ExactlyTwoThousandFortyBitsMakeOneFullSubBlock) {
  GifLzwCoder coder(1, 1);
  std::vector<uint8_t> row(227);
  // The 226 new pairs take codes 258 to 483, so no code needs ten bits.
  for (int i = 0; i < 227; ++i) row[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> out = EncodeRows(coder, {row}, 1, {8});
  // 229 nine-bit codes (clear, 227 bytes, end) are 2061 bits: one full
  // sub-block of 2040 bits, then a 3-byte one.
  ASSERT_EQ(out.size(), 1u + 256 + 4);
  EXPECT_EQ(out[1], 255);
  EXPECT_EQ(out[257], 3);
}

TEST(GifLzwCoderTest, RunsCodeTheStringNotYetInTheTable) {
  const std::vector<uint8_t> row(300, 4);
  GifLzwCoder coder(1, 1);
  std::vector<uint8_t> out = EncodeRows(coder, {row}, 1, {8});
  out.push_back(0);
  GifLzwCoder decoder(1, 0);
  EXPECT_EQ(DecodeBytes(decoder, out, 300), row);
}

TEST(GifLzwCoderTest, FullTableWithoutClearDecodesOn) {
  GifStreamWriter writer;
  // With a minimum code size of 2, clear is 4, end is 5, the first free code is 6 and codes start
  // 3 bits wide.
  int size = 3, next = 6;
  writer.Put(4, size);
  const int codes = 4200;
  for (int i = 0; i < codes; ++i) {
    writer.Put(i % 3, size);
    if (i > 0 && next < 4096) {
      ++next;
      // GIF widens one code later than TIFF: 3 bits become 4 when next reaches 8, not 7. At 4096
      // the size stays 12.
      if (next == (1 << size) && size < 12) ++size;
    }
  }
  writer.Put(5, size);
  GifLzwCoder decoder(1, 0);
  const std::vector<uint8_t> out = DecodeBytes(decoder, writer.Finish(2), codes);
  EXPECT_FALSE(decoder.Damaged());
  for (int i = 0; i < codes; ++i) ASSERT_EQ(out[i], i % 3) << i;
}

TEST(GifLzwCoderTest, CodeAboveTheNextFreeCodeIsDamage) {
  GifStreamWriter writer;
  writer.Put(256, 9);
  writer.Put(65, 9);
  // After one literal the next free code is 258, the highest that could be valid here.
  writer.Put(400, 9);
  GifLzwCoder decoder(1, 0);
  const std::vector<uint8_t> out = DecodeBytes(decoder, writer.Finish(8), 3);
  EXPECT_TRUE(decoder.Damaged());
  EXPECT_EQ(out, (std::vector<uint8_t>{65, 0, 0}));
}

TEST(GifLzwCoderTest, BadMinimumCodeSizeIsDamage) {
  GifLzwCoder decoder(1, 0);
  // The leading 0 is the minimum code size; a one-byte sub-block and the terminator follow it.
  DecodeBytes(decoder, {0, 1, 0, 0}, 2);
  EXPECT_TRUE(decoder.Damaged());
}
