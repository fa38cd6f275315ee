#include "scene/group_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/memory_stream.h"

namespace {

std::vector<std::uint8_t> Bytes(const MemoryStream& s) { return {s.GetData(), s.GetData() + s.GetSize()}; }

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16);
}

// A container with counts (1..12) and eight bytes in the models section.
std::vector<std::uint8_t> Written() {
  MemoryStream out;
  GroupFileWriter writer(out);
  EXPECT_EQ(writer.Begin(), 0);
  SectionCounts counts;
  for (std::uint32_t i = 0; i < counts.values.size(); ++i) counts.values[i] = i + 1;
  EXPECT_EQ(writer.BeginSection(kSectionCounts), 0);
  EXPECT_EQ(writer.WriteCounts(counts), 0);
  EXPECT_EQ(writer.BeginSection(kSectionModels), 0);
  out.WriteLong(0x11223344);
  out.WriteLong(0x55667788);
  EXPECT_EQ(writer.Finish(), 0);
  return Bytes(out);
}

int Read(const std::vector<std::uint8_t>& bytes, GroupFileHeader* header) {
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  return ReadGroupDirectory(in, header);
}

TEST(GroupFile, TheWriterLaysDownHeaderSizeTableAndDirectory) {
  const std::vector<std::uint8_t> b = Written();
  EXPECT_EQ(std::memcmp(b.data(), "Binary File Format V 9", 22), 0);
  EXPECT_EQ(b[22], 0x1A);
  for (std::size_t i = 23; i < 32; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(static_cast<std::int16_t>(U16(b, 32)), -7);
  EXPECT_EQ(U16(b, 34), 12);
  const std::int16_t sizes[12] = {184, 64, 16, 20, 12, 76, 28, 156, 72, 12, 254, 2};
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(U16(b, 36 + 2 * i), static_cast<std::uint16_t>(sizes[i])) << i;
  EXPECT_EQ(U16(b, 60), 12);
  const std::int16_t order[12] = {1, 2, 3, 13, 8, 4, 10, 6, 7, 9, 11, 12};
  // Counts at 136 (48 bytes), models at 184 (8 bytes); every later section is empty at the end.
  const std::uint32_t offsets[12] = {136, 184, 184, 192, 192, 192, 192, 192, 192, 192, 192, 192};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(U16(b, 62 + 6 * i), static_cast<std::uint16_t>(order[i])) << i;
    EXPECT_EQ(U32(b, 64 + 6 * i), offsets[i]) << i;
  }
  EXPECT_EQ(static_cast<std::int16_t>(U16(b, 134)), -1);
  EXPECT_EQ(U32(b, 136), 1u);
  EXPECT_EQ(b.size(), 192u);
}

TEST(GroupFile, TheReaderFindsSectionsAndTheirSizes) {
  const std::vector<std::uint8_t> b = Written();
  GroupFileHeader header;
  ASSERT_EQ(Read(b, &header), 1);
  EXPECT_EQ(header.version, 9);
  EXPECT_EQ(header.variant, 9);
  ASSERT_EQ(header.directory.size(), 13u);
  EXPECT_EQ(header.SectionSize(header.Find(kSectionCounts)), 48);
  EXPECT_EQ(header.SectionSize(header.Find(kSectionModels)), 8);
  EXPECT_EQ(header.SectionSize(header.Find(kSectionLights)), 0);
  EXPECT_EQ(header.Find(kSectionOldMaps), -1);
  MemoryStream in(b.data(), static_cast<std::int32_t>(b.size()));
  SectionCounts counts;
  ASSERT_EQ(ReadSectionCounts(in, header, header.Find(kSectionCounts), &counts), 1);
  EXPECT_EQ(counts.values[0], 1u);
  EXPECT_EQ(counts.values[11], 12u);
}

TEST(GroupFile, SixteenBitCountsAreReadFromATwentyFourByteSection) {
  std::vector<std::uint8_t> b = Written();
  // Shrink section 1 to 24 bytes of 16-bit counts and move the later offsets down.
  std::vector<std::uint8_t> narrow(b.begin(), b.begin() + 136);
  for (std::uint16_t i = 0; i < 12; ++i) narrow.insert(narrow.end(), {static_cast<std::uint8_t>(i + 100), 0});
  narrow.insert(narrow.end(), b.begin() + 184, b.end());
  for (std::size_t i = 1; i < 12; ++i) {
    const std::uint32_t offset = U32(b, 64 + 6 * i) - 24;
    for (int k = 0; k < 4; ++k) narrow[64 + 6 * i + k] = static_cast<std::uint8_t>(offset >> (8 * k));
  }
  GroupFileHeader header;
  ASSERT_EQ(Read(narrow, &header), 1);
  EXPECT_EQ(header.SectionSize(0), 24);
  MemoryStream in(narrow.data(), static_cast<std::int32_t>(narrow.size()));
  SectionCounts counts;
  ASSERT_EQ(ReadSectionCounts(in, header, 0, &counts), 1);
  EXPECT_EQ(counts.values[0], 100u);
  EXPECT_EQ(counts.values[11], 111u);
}

TEST(GroupFile, DamagedContainersAreRefused) {
  const std::vector<std::uint8_t> good = Written();
  GroupFileHeader header;
  struct Change {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    int accepted;
  };
  for (const Change& c : {Change{"first byte", 0, 'b', 0}, Change{"marker", 32, 0xFD, 0},
                          Change{"old marker", 32, 0xFF, 1}, Change{"object size 161", 36, 161, 0},
                          Change{"older object size 175", 36, 175, 1}, Change{"offset past the end", 65, 0x7F, 0},
                          Change{"offsets out of order", 70, 0x10, 0}, Change{"directory too long", 60, 0xFF, 0}}) {
    std::vector<std::uint8_t> b = good;
    b[c.at] = c.value;
    EXPECT_EQ(Read(b, &header), c.accepted) << c.what;
    if (c.accepted != 0 && c.at == 36) {
      EXPECT_EQ(header.variant, 2);
    }
  }
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    const int result = Read(cut, &header);
    if (n < 136) {
      EXPECT_EQ(result, 0) << n;
    }
  }
}

}  // namespace
