/*
 * Writes map records to memory and to a file, compares them with hand-built bytes, and reads them
 * back. A record is three counted strings (name, directory with drive, extension) followed by a
 * block that starts with its own length. Bit 0x400 of the type selects a short block without the
 * last three fields. The reader uses the length both to refuse blocks that are too small and to
 * skip what it does not know.
 */
#include "scene/map_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/memory_stream.h"
#include "images/tests/test_files.h"
#include "golden_bytes.h"

namespace {


MapRecord Sample(std::uint16_t type) {
  MapRecord r{};
  r.path.drive = 'C';
  std::strcpy(r.path.directory, "\\MAPS\\");
  std::strcpy(r.path.name, "BRICK");
  std::strcpy(r.path.extension, "BMP");
  r.type = type, r.valueA = 3, r.valueB = 4, r.value = 0.5f;
  // Map flags 0, 2 and 4: disk bits 0, 3 and 2.
  r.flags = 0x15;
  return r;
}

std::vector<std::uint8_t> StreamBytes(const MapRecord& r, std::uint16_t number, std::uint8_t extra) {
  MemoryStream out;
  EXPECT_EQ(WriteMapRecord(out, &r, number, extra), 0);
  // Copies the bytes out while the stream that owns them still exists.
  return {out.GetData(), out.GetData() + out.GetSize()};
}

// Returns the reader's result, 0 for success and 1 for a refusal. The optional end receives the
// read position, which shows how much was consumed.
int ReadBack(const std::vector<std::uint8_t>& bytes, MapRecord* r, std::uint8_t* extra, std::int32_t* end = nullptr) {
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  const int result = ReadMapRecord(in, r, extra);
  if (end != nullptr) *end = in.TellRead();
  return result;
}

TEST(MapRecords, GoldenBytesWithTheLongAndShortBlocks) {
  GoldenBytes g;
  // The length 15 counts what follows it: four shorts (8), a float (4), a short (2) and a byte
  // (1). The flags 0x15 become 1 + 8 + 4 = 0x0D on disk.
  g.Counted("BRICK").Counted("C:\\MAPS\\").Counted("BMP").U16(15).U16(7).U16(14).U16(3).U16(0x0D).F32(0.5f).U16(4).U8(9);
  EXPECT_EQ(StreamBytes(Sample(14), 7, 9), g.b);
  // The buffered-file form writes the same bytes.
  const std::string name = WindowsFolderName(ScratchPath("")) + "map.bin";
  BufferedFile* file = BufferedFileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  const MapRecord sample = Sample(14);
  EXPECT_EQ(BufferedFileWriteMapRecord(file, &sample, 7, 9), 0);
  // The file must be flushed and closed before its bytes are read back.
  ASSERT_EQ(BufferedFileFlushClose(file), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("map.bin")), g.b);

  MapRecord back{};
  std::uint8_t extra = 0;
  ASSERT_EQ(ReadBack(g.b, &back, &extra), 0);
  EXPECT_EQ(back.path.drive, 'C');
  EXPECT_STREQ(back.path.directory, "\\MAPS\\");
  EXPECT_STREQ(back.path.name, "BRICK");
  EXPECT_EQ(back.path.Extension(), "BMP");
  EXPECT_EQ(back.number, 7);
  EXPECT_EQ(back.flags, 0x15u);
  EXPECT_EQ(back.valueB, 4);
  EXPECT_EQ(extra, 9);

  GoldenBytes s;
  // With 0x400 set, the block ends after the flags, so its length is four shorts, 8 bytes; the 9
  // passed as extra is not written.
  s.Counted("BRICK").Counted("C:\\MAPS\\").Counted("BMP").U16(8).U16(2).U16(14 | 0x400).U16(3).U16(0x0D);
  EXPECT_EQ(StreamBytes(Sample(14 | 0x400), 2, 9), s.b);
  ASSERT_EQ(ReadBack(s.b, &back, &extra), 0);
  EXPECT_EQ(back.type, 14 | 0x400);
}

TEST(MapRecords, ALongerBlockIsSkippedToItsEnd) {
  GoldenBytes g;
  // The length 20 is the known 15 bytes plus the five filler bytes. The two bytes after them
  // belong to whatever comes next, so reading must stop 2 short of the end.
  g.Counted("BRICK").Counted("\\MAPS\\").Counted("BMP").U16(20).U16(1).U16(14).U16(3).U16(0).F32(0.5f).U16(4).U8(9);
  for (int i = 0; i < 5; ++i) g.U8(0xEE);
  g.U16(0xBEEF);
  MapRecord back{};
  std::uint8_t extra = 0;
  std::int32_t end = 0;
  ASSERT_EQ(ReadBack(g.b, &back, &extra, &end), 0);
  EXPECT_EQ(back.path.drive, 0);
  EXPECT_EQ(end, static_cast<std::int32_t>(g.b.size()) - 2);
}

TEST(MapRecords, LengthsThatDoNotFitAreRefused) {
  MapRecord back{};
  std::uint8_t extra = 0;
  const std::string longName(81, 'N'), longDirectory(256, 'D');
  // The limits broken in turn are the name (81), the directory after its drive (256), the
  // extension (5), a block below the short size (7), and a block of 12, which holds the short
  // fields but not the 15 bytes that type 14 needs.
  for (const auto& [name, directory, extension, block] :
       {std::tuple{longName, std::string("\\"), std::string("BMP"), 15},
        std::tuple{std::string("A"), "C:" + longDirectory, std::string("BMP"), 15},
        std::tuple{std::string("A"), std::string("\\"), std::string("JPEGX"), 15},
        std::tuple{std::string("A"), std::string("\\"), std::string("BMP"), 7},
        std::tuple{std::string("A"), std::string("\\"), std::string("BMP"), 12}}) {
    GoldenBytes g;
    g.Counted(name).Counted(directory).Counted(extension).U16(static_cast<std::uint16_t>(block)).U16(1).U16(14).U16(0).U16(0);
    g.F32(1).U16(0).U8(0);
    EXPECT_EQ(ReadBack(g.b, &back, &extra), 1) << name.size() << " " << directory.size() << " " << extension << " " << block;
  }
  // A directory of exactly 255 characters after its drive is read.
  GoldenBytes g;
  g.Counted("A").Counted("C:" + std::string(255, 'D')).Counted("BMP").U16(8).U16(1).U16(0x400).U16(0).U16(0);
  EXPECT_EQ(ReadBack(g.b, &back, &extra), 0);
  EXPECT_EQ(std::strlen(back.path.directory), 255u);
}

}  // namespace
