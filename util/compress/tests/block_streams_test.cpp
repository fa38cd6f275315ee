#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

LONG NewStream() {
  return bxOpenMemFileEx(nullptr, 0x1002, 0);
}

std::vector<BYTE> Bytes(LONG h) {
  LONG size = bxGetSize(h);
  std::vector<BYTE> out(size);
  bxSetPos(h, 0, 0);
  bxLread(h, out.data(), size);
  return out;
}

uint32_t Word(const std::vector<BYTE>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(CompressionMode, SetQueryAndRefuse) {
  LONG h = NewStream();
  struct Case {
    LONG mode;
    LONG result;
    LONG after;
  };
  const Case cases[] = {{1, 1, 1}, {3, 1, 1}, {7, 0, 1}, {-1, 0, 1}, {2, 2, 2}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(bxFileCompressed(h, c.mode), c.result) << c.mode;
    EXPECT_EQ(bxFileCompressed(h, 3), c.after) << c.mode;
  }
  EXPECT_EQ(bxFileCompressed(0x7777, 1), 0);
  EXPECT_EQ(bxHread(0x7777, nullptr, 1), -1);
  EXPECT_EQ(bxHwrite(0x7777, "x", 1), -1);
  bxClose(h, nullptr);
}

TEST(ImplodeBlocks, ZerosRoundTripWithTheirHeader) {
  LONG h = NewStream();
  std::vector<BYTE> zeros(10000, 0);
  bxFileCompressed(h, 1);
  EXPECT_EQ(bxHwrite(h, zeros.data(), 10000), 10000);
  EXPECT_EQ(bxFileCompressed(h, 3), 1);
  EXPECT_EQ(bxHwrite(h, "second block", 12), 12);
  std::vector<BYTE> file = Bytes(h);
  uint32_t packed = Word(file, 0);
  EXPECT_GT(packed, 0u);
  EXPECT_LT(packed, 200u);
  EXPECT_EQ(Word(file, 4), 10000u);
  EXPECT_EQ(Word(file, 8 + packed + 4), 12u);

  bxSetPos(h, 0, 0);
  EXPECT_EQ(bxFileCompressed(h, 3), 0);
  bxFileCompressed(h, 1);
  std::vector<BYTE> back(10000, 0xFF);
  EXPECT_EQ(bxHread(h, back.data(), 10000), 10000);
  EXPECT_EQ(back, zeros);
  char text[20] = {};
  EXPECT_EQ(bxHread(h, text, 20), 12);
  EXPECT_STREQ(text, "second block");
  EXPECT_EQ(bxHread(h, text, 20), 0);
  bxClose(h, nullptr);
}

TEST(ImplodeBlocks, RandomDataRoundTrips) {
  std::mt19937 rng(5);
  LONG h = NewStream();
  bxFileCompressed(h, 1);
  std::vector<std::vector<BYTE>> blocks;
  for (size_t size : {1u, 2u, 100u, 5000u, 70000u}) {
    std::vector<BYTE> b(size);
    for (auto& x : b) x = static_cast<BYTE>(rng() % (size > 1000 ? 256 : 4));
    EXPECT_EQ(bxHwrite(h, b.data(), static_cast<LONG>(size)), static_cast<LONG>(size));
    blocks.push_back(b);
  }
  bxSetPos(h, 0, 0);
  bxFileCompressed(h, 1);
  for (const auto& b : blocks) {
    std::vector<BYTE> back(b.size());
    EXPECT_EQ(bxHread(h, back.data(), static_cast<LONG>(back.size())), static_cast<LONG>(b.size()));
    EXPECT_EQ(back, b);
  }
  bxClose(h, nullptr);
}

// Block headers that must be refused without trusting their sizes.
TEST(ImplodeBlocks, ImplausibleHeadersAreRefused) {
  struct Case {
    const char* what;
    uint32_t packed;
    uint32_t plain;
    LONG bufferSize;
  };
  const Case cases[] = {
      {"packed 0", 0, 10, 100},
      {"plain 0", 10, 0, 100},
      {"packed over ten times plain", 101, 10, 100},
      {"plain beyond the buffer", 4, 101, 100},
      {"packed beyond the data", 60, 100, 100},
      {"huge sizes", 0x7FFFFFF0, 0x7FFFFFF0, 100},
  };
  for (const Case& c : cases) {
    LONG h = NewStream();
    BYTE header[8 + 16] = {};
    for (int i = 0; i < 4; ++i) {
      header[i] = static_cast<BYTE>(c.packed >> (8 * i));
      header[4 + i] = static_cast<BYTE>(c.plain >> (8 * i));
    }
    bxLwrite(h, header, sizeof header);
    bxSetPos(h, 0, 0);
    bxFileCompressed(h, 1);
    std::vector<BYTE> out(c.bufferSize);
    EXPECT_EQ(bxHread(h, out.data(), c.bufferSize), 0) << c.what;
    bxClose(h, nullptr);
  }
}

TEST(DeflateMode, ReadsRawDeflateData) {
  std::string plain;
  for (int i = 0; i < 500; ++i) plain += "0123456789";
  std::vector<BYTE> packed(compressBound(plain.size()) + 64);
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(plain.data());
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  packed.resize(z.total_out);
  deflateEnd(&z);

  LONG h = NewStream();
  bxLwrite(h, "skip", 4);
  bxLwrite(h, packed.data(), static_cast<LONG>(packed.size()));
  bxSetPos(h, 4, 0);
  bxFileCompressed(h, 2);
  std::string back(5000, '\0');
  EXPECT_EQ(bxHread(h, back.data(), 5000), 5000);
  EXPECT_EQ(back, plain);

  // Asking for more than the data hold gives what they hold.
  bxSetPos(h, 4, 0);
  bxFileCompressed(h, 2);
  std::string more(6000, '\0');
  EXPECT_EQ(bxHread(h, more.data(), 6000), 5000);

  // Damaged data fail.
  bxSetPos(h, 0, 0);
  bxFileCompressed(h, 2);
  EXPECT_EQ(bxHread(h, more.data(), 6000), 0);
  bxClose(h, nullptr);
}

TEST(DeflateMode, WrittenBlockReadsBackAfterItsHeader) {
  std::mt19937 rng(2);
  std::vector<BYTE> data(300000);
  for (auto& b : data) b = static_cast<BYTE>(rng() % 16);
  LONG h = NewStream();
  bxFileCompressed(h, 2);
  EXPECT_EQ(bxHwrite(h, data.data(), static_cast<LONG>(data.size())), static_cast<LONG>(data.size()));
  EXPECT_EQ(bxFileCompressed(h, 3), 2);
  std::vector<BYTE> file = Bytes(h);
  EXPECT_EQ(Word(file, 0), 0u);
  EXPECT_EQ(Word(file, 4), data.size());
  bxSetPos(h, 8, 0);
  bxFileCompressed(h, 2);
  std::vector<BYTE> back(data.size());
  EXPECT_EQ(bxHread(h, back.data(), static_cast<LONG>(back.size())), static_cast<LONG>(data.size()));
  EXPECT_EQ(back, data);
  bxClose(h, nullptr);
}

TEST(CopyData, RawPackedAndUnpackedCopies) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "copy this line of text. ";
  LONG source = NewStream();
  bxLwrite(source, text.data(), static_cast<LONG>(text.size()));
  bxSetPos(source, 0, 0);

  // Raw, to the source's end, with a counter.
  LONG raw = NewStream();
  LONG counter = -5;
  EXPECT_EQ(bxFileCopyData(source, raw, 0, 0, &counter), static_cast<LONG>(text.size()));
  EXPECT_EQ(counter, static_cast<LONG>(text.size()));
  EXPECT_EQ(Bytes(raw), std::vector<BYTE>(text.begin(), text.end()));

  // Packed into a destination in mode 1, then unpacked from a source in mode 1.
  bxSetPos(source, 0, 0);
  LONG packed = NewStream();
  bxFileCompressed(packed, 1);
  LONG packedSize = bxFileCopyData(source, packed, static_cast<LONG>(text.size()), 0, nullptr);
  EXPECT_GT(packedSize, 0);
  EXPECT_LT(packedSize, static_cast<LONG>(text.size()) / 4);
  bxSetPos(packed, 0, 0);
  bxFileCompressed(packed, 1);
  LONG unpacked = NewStream();
  EXPECT_EQ(bxFileCopyData(packed, unpacked, packedSize, 0, &counter), static_cast<LONG>(text.size()));
  EXPECT_EQ(Bytes(unpacked), std::vector<BYTE>(text.begin(), text.end()));

  // Both sides compressed, nothing to copy, or a bad handle: refused.
  bxFileCompressed(unpacked, 1);
  EXPECT_EQ(bxFileCopyData(packed, unpacked, 10, 0, nullptr), -1);
  bxFileCompressed(unpacked, 0);
  bxSetPos(source, 0, 2);
  EXPECT_EQ(bxFileCopyData(source, unpacked, 0, 0, nullptr), -1);
  EXPECT_EQ(bxFileCopyData(source, unpacked, -4, 0, nullptr), -1);
  EXPECT_EQ(bxFileCopyData(0x5555, unpacked, 4, 0, nullptr), -1);

  // In pieces.
  bxSetPos(source, 0, 0);
  LONG pieces = NewStream();
  EXPECT_EQ(bxFileCopyData(source, pieces, 1000, 300, &counter), 1000);
  EXPECT_EQ(counter, 1000);
  for (LONG h : {source, raw, packed, unpacked, pieces}) bxClose(h, nullptr);
}

}  // namespace
