/*
 * Checks the read-ahead buffer of CodecStream and the TGA and PCX run coders against bytes small
 * enough to work out by hand. The stream tests write a scratch file, open it through the fixture
 * and read through Buffer(), watching Failed, Left and Position. The encoding tests send one row
 * through a coder into a file and compare the whole file. The decoding tests put hand-made packets
 * in a file and ask one coder for its pixels, in the TGA case over several calls, so that what it
 * keeps between calls is tested too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "images/codec_stream.h"
#include "images/run_coders.h"
#include "test_files.h"

namespace {

// The step of 7 is odd, so values repeat only after 256 bytes and a read that is a few bytes off
// shows up. Byte 0 is 3 and byte 99 is 696 mod 256 = 184, which is not zero and so differs from
// the filler past the end.
std::vector<uint8_t> Sequence(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// Encodes one row with a coder into a file and answers the file's bytes.
std::vector<uint8_t> EncodeRow(StreamCoder& coder, const std::vector<uint8_t>& row, int count) {
  const std::string path = ScratchPath("encoded.bin");
  {
    // The block ends the life of the file object, opened for exclusive use, before ReadBytes opens
    // the same path.
    CodecFile file;
    file.Open(path.c_str(), open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive);
    coder.Encode(row.data(), count, file);
  }
  return ReadBytes(path);
}

struct StreamFixture : testing::Test {
  void Open(const std::vector<uint8_t>& bytes) {
    path = ScratchPath("stream.bin");
    WriteBytes(path, bytes);
    stream.Open(path.c_str(), open_mode::kRead | open_mode::kMustExist | open_mode::kBinary, share_mode::kDenyWrite);
    // A failed ASSERT leaves only this helper; the calling test body still goes on.
    ASSERT_FALSE(stream.Failed());
  }
  std::string path;
  CodecStream stream;
};

}  // namespace

TEST_F(StreamFixture, ReadOfExactlyTheRestSucceedsOneMoreFails) {
  Open(Sequence(100));
  ReadAheadBuffer& in = *stream.Buffer();
  uint8_t head[10], rest[91];
  in.Read(head, 10);
  EXPECT_FALSE(stream.Failed());
  in.Read(rest, 90);
  // Reaching the end exactly is no failure. The flag rises only when a read asks for a byte beyond
  // it, as the next one does.
  EXPECT_FALSE(stream.Failed());
  EXPECT_EQ(rest[89], Sequence(100)[99]);
  in.Read(rest, 1);
  EXPECT_TRUE(stream.Failed());
}

// Read calls this process has made, from /proc/self/io.
long ReadCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = -1;
  // Each line is a name with its colon and a number, so the key is compared with the colon
  // included.
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

TEST_F(StreamFixture, BytesPastTheEndAreZerosWithoutReadingAgain) {
  // A decoder running on over a truncated file asks byte after byte.
  Open(Sequence(100));
  ReadAheadBuffer& in = *stream.Buffer();
  uint8_t all[100];
  in.Read(all, 100);
  const long before = ReadCalls();
  ASSERT_GE(before, 0);
  int nonzero = 0;
  for (int i = 0; i < 20000; ++i) nonzero += in.ReadByte() != 0;
  EXPECT_EQ(nonzero, 0);
  EXPECT_TRUE(stream.Failed());
  // Position counts the filler bytes as well: 100 real ones plus 20000 past the end.
  EXPECT_EQ(in.Position(), 20100);
  // The bound is not zero because reading /proc/self/io itself costs read calls. One call for each
  // missing byte would give about 20000.
  EXPECT_LT(ReadCalls() - before, 10);
  // A seek back finds the bytes again.
  in.Seek(99, 0);
  EXPECT_EQ(in.ReadByte(), Sequence(100)[99]);
}

TEST_F(StreamFixture, WholeSmallFileInOneReadIsNoFailure) {
  Open(Sequence(100));
  uint8_t all[100];
  stream.Buffer()->Read(all, 100);
  EXPECT_FALSE(stream.Failed());
  EXPECT_EQ(all[99], Sequence(100)[99]);
}

TEST_F(StreamFixture, LargeReadBypassesBufferAndEmptiesIt) {
  const auto bytes = Sequence(200000);
  Open(bytes);
  ReadAheadBuffer& in = *stream.Buffer();
  uint8_t first;
  // This one-byte read leaves a partly used buffer, so the large read must take up at file offset
  // 1. It ends at 1 + 70000 = 70001, and big[0] is bytes[1].
  in.Read(&first, 1);
  std::vector<uint8_t> big(70000);
  in.Read(big.data(), 70000);
  EXPECT_FALSE(stream.Failed());
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(in.Position(), 70001);
  EXPECT_EQ(big[0], bytes[1]);
  EXPECT_EQ(big[69999], bytes[70000]);
}

TEST_F(StreamFixture, SeeksServeForwardMovesFromTheBuffer) {
  const auto bytes = Sequence(1000);
  Open(bytes);
  ReadAheadBuffer& in = *stream.Buffer();
  uint8_t b;
  in.Read(&b, 1);
  // The first read loaded more than its one byte. Bytes still left after the seek show that the
  // buffer was kept and only the place in it moved.
  in.Seek(500, 0);
  EXPECT_EQ(in.Position(), 500);
  EXPECT_GT(in.Left(), 0u);
  in.Seek(10, 0);  // backwards: the file is repositioned
  EXPECT_EQ(in.Left(), 0u);
  in.Read(&b, 1);
  EXPECT_EQ(b, bytes[10]);
  // Origin 2 counts from the end: 1000 - 4 = 996.
  in.Seek(-4, 2);
  in.Read(&b, 1);
  EXPECT_EQ(b, bytes[996]);
}

TEST(CodecStreamTest, UnknownCoderKindKeepsTheCoder) {
  CodecStream stream;
  StreamCoder* plain = stream.Coder();
  // An unknown kind answers 6 and must leave the earlier coder installed, hence the pointer
  // comparison; a known kind answers 0 and replaces it.
  EXPECT_EQ(stream.SetCoder(0), 6);
  EXPECT_EQ(stream.Coder(), plain);
  EXPECT_EQ(stream.SetCoder(coder_kind::kTgaRun, 3), 0);
  EXPECT_NE(stream.Coder(), plain);
}

// One row of single-byte values and the file bytes it must become; the PCX test uses it too.
struct TgaEncodeCase {
  const char* name;
  std::vector<uint8_t> row;
  std::vector<uint8_t> expected;
};

TEST(TgaRunCoderTest, EncodedBytes) {
  std::vector<uint8_t> distinct130(130);
  std::iota(distinct130.begin(), distinct130.end(), 0);
  // A header below 128 announces header + 1 raw pixels, so 127 covers 128 of them and the
  // 130-pixel row needs a second packet, 1, for the last two. A run header is 128 + length - 1:
  // 255 means 128 equal pixels and 129 means two. That is why 129 equal pixels end in a raw packet
  // of one.
  std::vector<uint8_t> expected130 = {127};
  expected130.insert(expected130.end(), distinct130.begin(), distinct130.begin() + 128);
  expected130.insert(expected130.end(), {1, 128, 129});
  const TgaEncodeCase cases[] = {
      {"129 equal", std::vector<uint8_t>(129, 5), {255, 5, 0, 5}},
      {"130 different", distinct130, expected130},
      {"pair then single", {1, 1, 2}, {129, 1, 0, 2}},
      {"raw then run", {1, 2, 3, 3}, {1, 1, 2, 129, 3}},
      {"single", {9}, {0, 9}},
  };
  for (const TgaEncodeCase& c : cases) {
    TgaRunCoder coder(1);
    EXPECT_EQ(EncodeRow(coder, c.row, static_cast<int>(c.row.size())), c.expected) << c.name;
  }
}

TEST(TgaRunCoderTest, RunCrossesRowsAndSkipsRawData) {
  const std::string path = ScratchPath("runs.bin");
  // A run of 4 pixels, then 3 raw 2-byte pixels.
  WriteBytes(path, {131, 0xAA, 0xBB, 2, 1, 2, 3, 4, 5, 6});
  CodecStream stream;
  stream.Open(path.c_str(), open_mode::kRead | open_mode::kBinary, share_mode::kDenyWrite);
  TgaRunCoder coder(2);
  uint8_t row[6];
  // Header 131 is a run of 131 - 127 = 4 pixels. Three are taken here, and the coder must remember
  // the fourth for the next call, because its bytes are already consumed.
  coder.Decode(*stream.Buffer(), row, 3);
  EXPECT_EQ(row[4], 0xAA);
  coder.Decode(*stream.Buffer(), row, 2);  // the run's last pixel, then raw
  EXPECT_EQ(row[0], 0xAA);
  EXPECT_EQ(row[2], 1);
  // Without an output row the pixel 3, 4 is still consumed, so the next pixel read is 5, 6.
  coder.Decode(*stream.Buffer(), nullptr, 1);  // skip one raw pixel
  coder.Decode(*stream.Buffer(), row, 1);
  EXPECT_EQ(row[0], 5);
  EXPECT_FALSE(stream.Failed());
}

// A count byte is 192 + length with a length of at most 63, so 70 equal bytes become 63 (255) and
// 7 (199). A single byte of 192 or more would read as a count, so 200 is written as a run of one,
// 193 200.
TEST(PcxRunCoderTest, EncodedBytes) {
  const TgaEncodeCase cases[] = {
      {"escaped single", {200}, {193, 200}},
      {"run of 70", std::vector<uint8_t>(70, 9), {255, 9, 199, 9}},
      {"plain singles", {1, 2}, {1, 2}},
      {"pair", {7, 7}, {194, 7}},
  };
  for (const TgaEncodeCase& c : cases) {
    PcxRunCoder coder(1, 8, 8, 1, static_cast<int>(c.row.size()));
    EXPECT_EQ(EncodeRow(coder, c.row, static_cast<int>(c.row.size())), c.expected) << c.name;
  }
}

TEST(PcxRunCoderTest, FourPlanesOfOneBitBuildNibbles) {
  const std::string path = ScratchPath("planes.bin");
  // Plane 0 all set (escaped), plane 1 none, plane 2 the first pixel,
  // plane 3 a run of one byte 0x01.
  WriteBytes(path, {0xC1, 0xFF, 0x00, 0x80, 0xC1, 0x01});
  CodecStream stream;
  stream.Open(path.c_str(), open_mode::kRead | open_mode::kBinary, share_mode::kDenyWrite);
  PcxRunCoder coder(1, 4, 1, 4, 1);
  uint8_t row[8];
  coder.Decode(*stream.Buffer(), row, 8);
  // Plane k adds the value 1 << k, and the top bit of a plane byte is the leftmost pixel. Pixel 0
  // has planes 0 and 2 (0xFF, 0x80), giving 5; pixel 7 has planes 0 and 3 (0xFF, 0x01), giving 9.
  EXPECT_EQ(row[0], 1 | 4);
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[7], 1 | 8);
}
