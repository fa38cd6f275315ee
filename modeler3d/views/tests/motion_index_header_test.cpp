/*
 * Checks how MotionIndexHeader reads a 192-byte header from a stream. It answers the signed 32-bit
 * count in the last four bytes, or -1 if the header is short or neither of its first two bytes is
 * 'C'. Header builds the bytes and Stream opens them as a file in memory.
 */
#include "views/motion_index_header.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// A stream over the bytes, which the test keeps alive.
struct Stream {
  explicit Stream(std::vector<unsigned char>& bytes) : file(fmemopen(bytes.data(), bytes.size(), "rb")) {}
  ~Stream() {
    if (file) std::fclose(file);
  }
  std::FILE* file;
};

std::vector<unsigned char> Header(unsigned char first, unsigned char second, std::uint32_t count, std::size_t size) {
  std::vector<unsigned char> bytes(size, 0x5A);
  bytes[0] = first;
  bytes[1] = second;
  // The count is stored low byte first, 0x01020304 as 04 03 02 01. A shorter buffer has no room
  // for bytes 188 to 191.
  if (size >= 192)
    for (int i = 0; i < 4; ++i) bytes[188 + i] = static_cast<unsigned char>(count >> (8 * i));
  return bytes;
}

TEST(MotionIndexHeader, AnswersTheCountOfAHeaderMarkedInEitherOfItsFirstTwoBytes) {
  struct Case {
    unsigned char first, second;
    std::uint32_t count;
    std::size_t size;
    std::int32_t expected;
  };
  const Case cases[] = {
      {'C', 0, 3, 192, 3},
      {0, 'C', 0x01020304, 300, 0x01020304},
      {'C', 'C', 0xFFFFFFFE, 192, -2},  // signed
      {'c', 'D', 3, 192, -1},           // neither byte is 'C'
      {'C', 0, 3, 100, -1},             // a short file
      {'C', 0, 3, 191, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " bytes " << int(c.first) << "," << int(c.second));
    std::vector<unsigned char> bytes = Header(c.first, c.second, c.count, c.size);
    Stream stream(bytes);
    ASSERT_TRUE(stream.file);
    EXPECT_EQ(MotionIndexHeader(stream.file), c.expected);
  }
}

TEST(MotionIndexHeader, ReadsFromTheStreamsPositionAndLeavesItAfterTheHeader) {
  // Ten bytes before the header and eight after it show that reading starts at the position and
  // takes exactly 192 bytes.
  std::vector<unsigned char> bytes(10 + 192 + 8, 0);
  bytes[10] = 'C';
  bytes[10 + 188] = 2;
  bytes[10 + 192] = 0x77;
  Stream stream(bytes);
  ASSERT_EQ(std::fseek(stream.file, 10, SEEK_SET), 0);
  EXPECT_EQ(MotionIndexHeader(stream.file), 2);
  EXPECT_EQ(std::ftell(stream.file), 10 + 192);
  EXPECT_EQ(std::fgetc(stream.file), 0x77);
}

}  // namespace
