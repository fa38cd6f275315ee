/*
 * Tests how a link record is stored on disk and read back. Sample fills a record, SampleBytes
 * spells out the expected bytes by hand, and the two writers, one for a memory stream and one for
 * a buffered file, must both match them. Reading depends on the global SceneReadFormat.version,
 * which ReadBack sets for one call and then returns to 9. A version 9 record has 258 bytes and a
 * version 8 record 254, without the last float.
 */
#include "scene/link_file_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "golden_bytes.h"
#include "images/host_files.h"
#include "images/memory_stream.h"
#include "images/tests/test_files.h"
#include "scene/scene_records.h"

namespace {

LinkRecord Sample() {
  // Values sit at the edges of their stored widths: a use count of 300 for one byte, 0xFFFF for 16
  // bits, and negative numbers in both quadruples.
  LinkRecord r{};
  r.flags = 0x8123'4567u;
  // Neither hold and value0 nor value826 below has a place in SampleBytes. They are set to
  // non-zero values so that writing one by mistake would break the byte comparison.
  r.hold = 0xFFu, r.value0 = 77, r.useCount = 300;
  r.value812 = 7 * 127;
  r.quad813[0] = 1, r.quad813[1] = -2, r.quad813[2] = 3, r.quad813[3] = 4;
  r.quad814[0] = 0, r.quad814[1] = 0, r.quad814[2] = 0x10000, r.quad814[3] = -5;
  for (int i = 0; i < 16; ++i) r.block815[i] = static_cast<float>(i) * 0.5f;
  r.values816to819[0] = 3, r.values816to819[1] = 0xFFFF, r.values816to819[2] = 5, r.values816to819[3] = 6;
  r.bytes828to830[0] = 10, r.bytes828to830[1] = 20, r.bytes828to830[2] = 30;
  r.value827 = 2, r.value826 = 0x1234;
  r.vectors831to833[0] = {1, 2, 3}, r.vectors831to833[1] = {4, 5, 6}, r.vectors831to833[2] = {7, 8, 9};
  // Several floats are kept in the record as raw 32-bit words, so their bits are compared and no
  // rounding enters.
  r.value834 = std::bit_cast<std::uint32_t>(0.25f);
  for (int i = 0; i < 8; ++i) std::memcpy(r.block835 + 4 * i, &r.block815[i], 4);
  for (int i = 0; i < 16; ++i) {
    const float f = static_cast<float>(16 - i);
    std::memcpy(r.block836 + 4 * i, &f, 4);
  }
  r.values837to838[0] = std::bit_cast<std::uint32_t>(1.5f), r.values837to838[1] = std::bit_cast<std::uint32_t>(2.5f);
  r.tail = std::bit_cast<std::uint32_t>(2.0f);
  return r;
}

// The record's table in order: flags as two words, map number, another link,
// four 16-bit and four 32-bit values, the first matrix, the object reference
// and three 16-bit values, a byte, a 16-bit value, three vectors, a float,
// the colour, four pairs of floats, the second matrix, two floats, a float.
GoldenBytes SampleBytes(bool version9) {
  GoldenBytes g;
  // The low half of the flags goes first: 0x81234567 becomes 0x4567, then 0x8123. The 4 is the map
  // number passed to the writer, not a field of the record.
  g.U16(0x4567).U16(0x8123).U16(4).U16(2);
  g.U16(1).U16(0xFFFE).U16(3).U16(4);
  g.U32(0).U32(0).U32(0x10000).U32(0xFFFFFFFBu);
  for (int i = 0; i < 16; ++i) g.F32(static_cast<float>(i) * 0.5f);
  g.U16(3).U16(0xFFFF).U16(5).U16(6);
  // The use count is one byte on disk, so 300 is limited to 255. Plain truncation would give 44.
  g.U8(255).U16(7 * 127);
  for (int i = 1; i <= 9; ++i) g.F32(static_cast<float>(i));
  g.F32(0.25f).U8(10).U8(20).U8(30);
  for (int i = 0; i < 8; ++i) g.F32(static_cast<float>(i) * 0.5f);
  for (int i = 0; i < 16; ++i) g.F32(static_cast<float>(16 - i));
  g.F32(1.5f).F32(2.5f);
  if (version9) g.F32(2.0f);
  return g;
}

int ReadBack(const std::vector<std::uint8_t>& bytes, int version, LinkRecord* r, std::int16_t* map,
             std::int32_t* end = nullptr) {
  // The reader takes its layout from this global. It is put back to 9 below, before returning, so
  // that later reads are not affected by a version 8 case.
  SceneReadFormat.version = version;
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  const int result = ReadLinkRecord(in, r, map);
  // The read position shows how many bytes were consumed, which a record in a longer file depends
  // on: one byte too many would shift whatever follows.
  if (end != nullptr) *end = in.TellRead();
  SceneReadFormat.version = 9;
  return result;
}

TEST(LinkFileRecords, GoldenBytesInBothFormsAndBack) {
  const LinkRecord sample = Sample();
  const GoldenBytes g = SampleBytes(true);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kLinkRecordDiskSize));
  MemoryStream out;
  ASSERT_EQ(WriteLinkRecord(out, &sample, 4), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(out.GetData(), out.GetData() + out.GetSize()), g.b);

  // The buffered file is opened by the Windows form of the scratch folder, while ReadBytes below
  // uses the host path; both lead to the same file.
  const std::string name = WindowsFolderName(ScratchPath("")) + "link.bin";
  BufferedFile* file = BufferedFileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(BufferedFileWriteLinkRecord(file, &sample, 4), 0);
  // The close flushes the buffer, so it must succeed before the file is read back.
  ASSERT_EQ(BufferedFileFlushClose(file), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("link.bin")), g.b);

  LinkRecord back{};
  std::int16_t map = 0;
  std::int32_t end = 0;
  ASSERT_EQ(ReadBack(g.b, 9, &back, &map, &end), 0);
  EXPECT_EQ(end, kLinkRecordDiskSize);
  EXPECT_EQ(map, 4);
  // The file holds a map number and no pointer, so the reader leaves picture null and returns the
  // number through its own argument for the caller to resolve.
  EXPECT_TRUE(back.picture == nullptr);
  EXPECT_EQ(back.flags, sample.flags);
  EXPECT_EQ(back.useCount, 255);
  EXPECT_EQ(back.value812, 7 * 127);
  // The stored fields come back as they were; the use count was limited to 255.
  EXPECT_EQ(std::memcmp(back.quad813, sample.quad813, sizeof back.quad813), 0);
  EXPECT_EQ(std::memcmp(back.quad814, sample.quad814, sizeof back.quad814), 0);
  EXPECT_EQ(std::memcmp(back.block815, sample.block815, sizeof back.block815), 0);
  EXPECT_EQ(std::memcmp(back.values816to819, sample.values816to819, sizeof back.values816to819), 0);
  EXPECT_EQ(std::memcmp(back.bytes828to830, sample.bytes828to830, 3), 0);
  EXPECT_EQ(back.value827, sample.value827);
  EXPECT_EQ(std::memcmp(back.vectors831to833, sample.vectors831to833, sizeof back.vectors831to833), 0);
  EXPECT_EQ(back.value834, sample.value834);
  EXPECT_EQ(std::memcmp(back.block835, sample.block835, 32), 0);
  EXPECT_EQ(std::memcmp(back.block836, sample.block836, 64), 0);
  EXPECT_EQ(back.values837to838[1], sample.values837to838[1]);
  EXPECT_EQ(back.tail, sample.tail);
}

TEST(LinkFileRecords, VersionEightRecordLacksTheLastFloat) {
  const GoldenBytes g = SampleBytes(false);
  ASSERT_EQ(g.b.size(), static_cast<std::size_t>(kLinkRecordV8DiskSize));
  LinkRecord back{};
  std::int16_t map = 0;
  std::int32_t end = 0;
  ASSERT_EQ(ReadBack(g.b, 8, &back, &map, &end), 0);
  EXPECT_EQ(end, kLinkRecordV8DiskSize);
  // The tail is not in the file, so the reader supplies 1.0.
  EXPECT_EQ(back.tail, std::bit_cast<std::uint32_t>(1.0f));
}

// Bits 30 and 31 are worked out from bit 8 and the last float. With bit 8 clear they are erased;
// with bit 8 set and either one present they are kept; with both absent, a last float of exactly
// 1.0 gives 01 and another value gives 11.
TEST(LinkFileRecords, FlagsThirtyAndThirtyOneAreFixedUp) {
  struct Case {
    std::uint32_t flags;
    int version;
    float last;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0x100u, 8, 0.0f, 0x4000'0100u},          // bit 8, 30-31 clear, version 8 (last 1.0): 01
      {0x100u, 9, 1.0f, 0x4000'0100u},          // last exactly 1.0: 01
      {0x100u, 9, 0.5f, 0xC000'0100u},          // any other last float: 11
      {0x8000'0100u, 9, 1.0f, 0x8000'0100u},    // already set: kept
      {0xC000'0001u, 9, 1.0f, 0x1u},            // bit 8 clear: 30-31 cleared
  };
  for (const Case& c : cases) {
    LinkRecord r = Sample();
    r.flags = c.flags, r.tail = std::bit_cast<std::uint32_t>(c.last);
    MemoryStream out;
    ASSERT_EQ(WriteLinkRecord(out, &r, -1), 0);
    std::vector<std::uint8_t> bytes(out.GetData(), out.GetData() + out.GetSize());
    // Cutting the last four bytes turns the record into the version 8 form. The 0.0 written for
    // that row is lost with them, and the reader's 1.0 decides the result.
    if (c.version == 8) bytes.resize(kLinkRecordV8DiskSize);
    LinkRecord back{};
    std::int16_t map = 0;
    ASSERT_EQ(ReadBack(bytes, c.version, &back, &map), 0);
    EXPECT_EQ(back.flags, c.expected) << std::hex << c.flags;
    // No map is written as -1 in 16 bits and must come back as -1, not as 65535.
    EXPECT_EQ(map, -1);
  }
}

TEST(LinkFileRecords, TruncatedRecordIsAnError) {
  const GoldenBytes g = SampleBytes(true);
  // The cuts fall in different places: 1 and 3 inside the two flag words, 100 between the second
  // and third of four 16-bit values, and 257 one byte before the end of the last float.
  for (const std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{100}, std::size_t{257}}) {
    const std::vector<std::uint8_t> cut(g.b.begin(), g.b.begin() + static_cast<std::ptrdiff_t>(n));
    LinkRecord back{};
    std::int16_t map = 0;
    EXPECT_NE(ReadBack(cut, 9, &back, &map), 0) << n;
  }
}

TEST(LinkFileRecords, QuadruplesInBothWidths) {
  // The short form keeps the low 16 bits: 0x12345 becomes 0x2345 and -0x10000 becomes 0. Reading
  // extends the sign, so 0xFFFF returns as -1. The long form keeps the four values whole.
  const std::int32_t values[4] = {-1, 0x7FFF, 0x12345, -0x10000};
  MemoryStream out;
  ASSERT_EQ(WriteShort4(out, values), 0);
  ASSERT_EQ(WriteLong4(out, values), 0);
  GoldenBytes g;
  g.U16(0xFFFF).U16(0x7FFF).U16(0x2345).U16(0).U32(0xFFFFFFFFu).U32(0x7FFF).U32(0x12345).U32(0xFFFF0000u);
  ASSERT_EQ(std::vector<std::uint8_t>(out.GetData(), out.GetData() + out.GetSize()), g.b);
  MemoryStream in(g.b.data(), static_cast<std::int32_t>(g.b.size()));
  std::int32_t shorts[4] = {}, longs[4] = {};
  ASSERT_EQ(ReadShort4(in, shorts), 0);
  ASSERT_EQ(ReadLong4(in, longs), 0);
  EXPECT_EQ(shorts[0], -1);
  EXPECT_EQ(shorts[2], 0x2345);
  EXPECT_EQ(longs[3], -0x10000);
}

}  // namespace
