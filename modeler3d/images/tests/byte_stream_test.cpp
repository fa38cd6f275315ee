/*
 * Checks the byte streams over files and memory together with the C-style buffered file functions,
 * which must produce the same layout. Most tests write values, compare the raw bytes, then read
 * them back through a stream opened on those bytes. Others pin down the edges: seeks at the
 * limits, reads past the end, errors that persist, and a disk without room. The last test lets
 * Python decode a file of typed writes, so the layout isn't judged only by the code that made it.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "images/buffered_file.h"
#include "images/file_stream.h"
#include "images/host_files.h"
#include "images/memory_stream.h"
#include "test_files.h"

namespace {

// The streams take Windows-style names, while the test helpers use host paths; ScratchName and
// ScratchPath lead to the same file in these two forms.
std::string ScratchName(const std::string& name) { return WindowsFolderName(ScratchPath("")) + name; }

// Copies the bytes out, so the result stays valid when the stream later grows or goes away.
std::vector<std::uint8_t> Written(MemoryStream& stream) {
  return {stream.GetData(), stream.GetData() + stream.GetSize()};
}

Matrix4 Identity() {
  Matrix4 m{};
  m.SetIdentity();
  return m;
}

TEST(ByteStreamTest, IntsAreSixteenBitsSignExtended) {
  MemoryStream out;
  EXPECT_EQ(out.WriteInt(0x12345), 0);
  EXPECT_EQ(out.WriteSInt(-2), 0);
  EXPECT_EQ(out.WriteUShort(0xBEEF), 0);
  // Only the low 16 bits are kept, low byte first: 0x12345 becomes 45 23 and -2 becomes FE FF. On
  // reading, the signed form gives -2 again and the unsigned one leaves 0xBEEF positive.
  EXPECT_EQ(Written(out), (std::vector<std::uint8_t>{0x45, 0x23, 0xFE, 0xFF, 0xEF, 0xBE}));
  const auto bytes = Written(out);
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(in.ReadInt(), 0x2345);
  EXPECT_EQ(in.ReadSInt(), -2);
  EXPECT_EQ(in.ReadUShort(), 0xBEEF);
  EXPECT_EQ(in.GetError(), 0);
}

TEST(ByteStreamTest, BitFieldsFillSixteenBitWordsFromBitZero) {
  MemoryStream out;
  EXPECT_EQ(out.WriteBits(0, 1, 1), 0);
  EXPECT_EQ(out.WriteBits(1, 3, 5), 0);
  // Bits are collected until the field that reaches bit 15 arrives, so after four bits nothing has
  // been written yet.
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(out.WriteBits(4, 12, 0xFABC), 0);
  // 1 at bit 0 and 5 at bit 1 make 0x000B. 0xFABC is cut to 12 bits, 0xABC, and moved up by 4 to
  // 0xABC0. Together they are 0xABCB, stored as CB AB.
  EXPECT_EQ(Written(out), (std::vector<std::uint8_t>{0xCB, 0xAB}));
  const auto bytes = Written(out);
  MemoryStream in(bytes.data(), 2);
  EXPECT_EQ(in.ReadBits(0, 1), 1u);
  EXPECT_EQ(in.ReadBits(1, 3), 5u);
  EXPECT_EQ(in.ReadBits(4, 12), 0xABCu);

  const std::string name = ScratchName("bits.bin");
  BufferedFile* file = BufferedFileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  BufferedFileWriteBits(file, 0, 1, 1);
  BufferedFileWriteBits(file, 1, 3, 5);
  EXPECT_EQ(BufferedFileWriteBits(file, 4, 12, 0xABC), 0);
  EXPECT_EQ(BufferedFileFlushClose(file), 0);
  file = BufferedFileOpen(name.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(BufferedFileReadBits(file, 0, 1), 1u);
  EXPECT_EQ(BufferedFileReadBits(file, 1, 3), 5u);
  EXPECT_EQ(BufferedFileReadBits(file, 4, 12), 0xABCu);
  EXPECT_EQ(BufferedFileClose(file), 0);
}

// The size includes the terminating NUL. Results has one entry per call: 0 when the call met the
// end of the file, 1 otherwise.
struct LineCase {
  int complement;
  int size;
  std::vector<std::string> lines;
  std::vector<int> results;
};

TEST(ByteStreamTest, ReadLineKeepsTheNewlineAndStopsAtTheEnd) {
  const std::string text = "ab\ncd";
  std::vector<std::uint8_t> plain(text.begin(), text.end()), complemented;
  for (const std::uint8_t b : plain) complemented.push_back(static_cast<std::uint8_t>(~b));
  EXPECT_EQ(std::vector<std::uint8_t>(complemented.begin(), complemented.begin() + 3),
            (std::vector<std::uint8_t>{0x9E, 0x9D, 0xF5}));
  // With complement on, the zeros read past the end turn into 0xFF and fill the line up to nine
  // characters. Size 3 leaves room for two, so "cd" fills the buffer before the end is noticed and
  // still answers 1. Size 1 has room for the NUL alone.
  const LineCase cases[] = {
      {0, 10, {"ab\n", "cd"}, {1, 0}},
      {1, 10, {"ab\n", "cd\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}, {1, 0}},
      {0, 3, {"ab", "\n", "cd"}, {1, 1, 1}},
      {0, 1, {""}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "complement " << c.complement << " size " << c.size);
    const std::string name = ScratchName("line.txt");
    WriteBytes(ScratchPath("line.txt"), c.complement ? complemented : plain);
    FileStream in;
    ASSERT_EQ(in.Open(name.c_str(), c.complement), 0);
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::array<char, 10> buffer{};
      // The filler makes a missing NUL visible, as the comparison would run on into the #
      // characters.
      buffer.fill('#');
      EXPECT_EQ(in.ReadLine(buffer.data(), c.size), c.results[i]);
      EXPECT_STREQ(buffer.data(), c.lines[i].c_str());
    }
    in.Close();
  }
}

TEST(ByteStreamTest, NonFiniteNumbersAreReplaced) {
  MemoryStream out;
  out.WriteLong(0x7F800000u);                 // +inf as a float
  out.WriteLong(0xFFC00000u);                 // a vector whose x is the default NaN
  out.WriteFloat(2.0f);
  out.WriteFloat(3.0f);
  out.WriteFloat(1.0f);                       // a vector whose y is another NaN
  out.WriteLong(0x7FC01234u);
  out.WriteFloat(3.0f);
  // Element 5 of the first matrix is a NaN, which makes the whole matrix read as the identity; in
  // the second it is an infinity, which is kept.
  for (int i = 0; i < 16; ++i) out.WriteLong(i == 5 ? 0xFFC00001u : std::bit_cast<std::uint32_t>(float(i)));
  for (int i = 0; i < 16; ++i) out.WriteLong(i == 5 ? 0x7F800000u : 0u);
  const auto bytes = Written(out);
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(in.ReadFloat(), 0.0f);
  Vector3 v{};
  EXPECT_EQ(ReadVector3(in, &v), 0);
  // One bad component clears the whole vector: y and z were stored as 2 and 3.
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(ReadVector3(in, &v), 0);
  EXPECT_EQ(v.x, 1.0f);
  // The NaN in y passes through unchanged. Its bits are compared because a NaN is never equal to
  // itself.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(v.y), 0x7FC01234u);
  Matrix4 m{};
  EXPECT_EQ(ReadMatrix4(in, &m), 0);
  EXPECT_EQ(m.Equals(Identity()), 1);
  EXPECT_EQ(ReadMatrix4(in, &m), 0);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(m.m[5]), 0x7F800000u);
  EXPECT_EQ(in.GetError(), 0);
}

TEST(ByteStreamTest, ReadingPastTheEndGivesZerosAndAStickyError) {
  WriteBytes(ScratchPath("three.bin"), {0x11, 0x22, 0x33});
  FileStream in;
  ASSERT_EQ(in.Open(ScratchName("three.bin").c_str(), 0), 0);
  // Three bytes are there and four are asked for; the missing top byte reads as zero.
  EXPECT_EQ(in.ReadLong(), 0x00332211u);
  EXPECT_NE(in.GetError(), 0);
  // A relative seek succeeds but leaves the error standing. Seeks from the start (0) or from the
  // end (2) clear it.
  EXPECT_EQ(in.SeekRead(-1, 1), 0);
  EXPECT_NE(in.GetError(), 0);
  const struct {
    std::int32_t offset;
    int origin;
    std::uint8_t byte;
  } clears[] = {{1, 0, 0x22}, {-1, 2, 0x33}};
  for (const auto& c : clears) {
    // Runs past the end again, so each seek has an error to clear.
    in.ReadLong();
    ASSERT_NE(in.GetError(), 0);
    EXPECT_EQ(in.SeekRead(c.offset, c.origin), 0);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(in.ReadByte(), c.byte);
  }
  EXPECT_EQ(in.Close(), 0);
}

TEST(ByteStreamTest, RelativeSeeksStayInsideTheBuffer) {
  std::vector<std::uint8_t> bytes(10000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  WriteBytes(ScratchPath("seeks.bin"), bytes);
  FileStream in;
  ASSERT_EQ(in.Open(ScratchName("seeks.bin").c_str(), 0), 0);
  // Every step reads one byte after its seek, so the next relative seek starts one further: 10 + 1
  // + 100 = 111, then 112 - 50 = 62. The 5000-byte jumps go far ahead and back again.
  const struct {
    std::int32_t offset;
    int origin;
    std::int32_t at;
  } steps[] = {{10, 0, 10}, {100, 1, 111}, {-50, 1, 62}, {5000, 1, 5063}, {-5000, 1, 64}, {-1, 2, 9999}};
  for (const auto& s : steps) {
    EXPECT_EQ(in.SeekRead(s.offset, s.origin), 0);
    EXPECT_EQ(in.TellRead(), s.at);
    EXPECT_EQ(in.ReadByte(), bytes[s.at]);
  }
  EXPECT_EQ(in.Length(), 10000);
  in.Close();
}

TEST(ByteStreamTest, AFullDiskFailsTheWriteThatFlushesAndTheClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileStream out;
  ASSERT_EQ(out.Create("C:\\dev\\full"), 0);
  int failedAt = -1;
  for (int i = 0; i < 2000 && failedAt < 0; ++i)
    if (out.WriteLong(0x01020304u) != 0) failedAt = i;
  // The first 1024 writes, 4096 bytes, only fill the buffer. The next one has to flush it, and
  // /dev/full refuses the data.
  EXPECT_EQ(failedAt, 1024);
  // The failure isn't repeated by the following write, which fits the buffer again; the close
  // reports it once more.
  EXPECT_EQ(out.WriteLong(1), 0);
  EXPECT_EQ(out.FlushClose(), -1);
}

TEST(ByteStreamTest, ReadingMemoryStreamStaysInsideItsRegion) {
  auto region = std::make_unique<std::uint8_t[]>(10);
  for (int i = 0; i < 10; ++i) region[i] = static_cast<std::uint8_t>(i + 1);
  MemoryStream in(region.get(), 10);
  // Valid positions are 0 to 9: the end itself, 10, is refused from either side. From 9, a step of
  // 1 or -10 leaves the region and fails, while -9 reaches 0. An unknown origin fails too, and a
  // refused seek doesn't move the position.
  const struct {
    std::int32_t offset;
    int origin;
    int result;
  } seeks[] = {{10, 0, 1}, {0, 2, 1}, {-1, 0, 1}, {9, 0, 0}, {-1, 2, 0}, {1, 1, 1}, {-10, 1, 1}, {-9, 1, 0}, {0, 7, 1}};
  for (const auto& s : seeks) EXPECT_EQ(in.SeekRead(s.offset, s.origin), s.result) << s.offset << "," << s.origin;
  EXPECT_EQ(in.TellRead(), 0);
  std::array<std::uint8_t, 16> out{};
  out.fill(0xEE);
  // Sixteen bytes are asked for and ten exist: those are copied, the other six are overwritten
  // with zeros, and the result is 1.
  EXPECT_EQ(in.Read(out.data(), out.size()), 1);
  EXPECT_EQ(out[9], 10);
  EXPECT_EQ(out[10], 0);
  EXPECT_EQ(out[15], 0);
  EXPECT_EQ(in.ReadLong(), 0u);
  EXPECT_EQ(in.GetError(), 1);
  EXPECT_EQ(in.SeekRead(2, 0), 0);
  EXPECT_EQ(in.GetError(), 0);
  EXPECT_EQ(in.ReadByte(), 3);
  EXPECT_EQ(in.Length(), 10);
  // The name plays no part for a stream over memory, but the complement flag is taken over.
  EXPECT_EQ(in.Open("ignored", 1), 0);
  EXPECT_EQ(in.ComplementFlag(), 1);
}

TEST(ByteStreamTest, WritingMemoryStreamGrowsAndOverwrites) {
  MemoryStream out;
  EXPECT_EQ(out.Open("x", 0), 1);
  EXPECT_EQ(out.Create("x"), 0);
  std::vector<std::uint8_t> big(200000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(out.Write(big.data(), static_cast<std::uint32_t>(big.size())), 0);
  EXPECT_EQ(out.GetSize(), 200000);
  // Writing inside the existing data replaces bytes without changing the size; the position ends
  // at 4 + 4 = 8.
  EXPECT_EQ(out.SeekWrite(4, 0), 0);
  EXPECT_EQ(out.WriteLong(0xAABBCCDDu), 0);
  EXPECT_EQ(out.GetSize(), 200000);
  EXPECT_EQ(out.TellWrite(), 8);
  EXPECT_EQ(out.GetData()[4], 0xDD);
  EXPECT_EQ(out.GetData()[199999], big[199999]);
  // From 8 this leads to -12. The seek itself answers 0; it is the write at that position that
  // fails, and GetError stays 0.
  EXPECT_EQ(out.SeekWrite(-20, 1), 0);
  EXPECT_EQ(out.WriteByte(1), 1);
  EXPECT_EQ(out.GetError(), 0);
  EXPECT_EQ(out.FlushClose(), 0);
}

TEST(ByteStreamTest, CompoundValuesOfBothFacesAgree) {
  Matrix4 m{};
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i) * 0.5f;
  const Vector3 v{1.5f, -2.0f, 3.25f};
  const std::uint8_t four[4] = {9, 8, 7, 6};
  MemoryStream out;
  WriteVector3(out, &v);
  WriteMatrix4(out, &m);
  WriteName(out, "LongerThanEight");
  WriteBytes4(out, four);

  const std::string name = ScratchName("compound.bin");
  BufferedFile* file = BufferedFileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  BufferedFileWriteVector3(file, &v);
  BufferedFileWriteMatrix4(file, &m);
  BufferedFileWriteName(file, "LongerThanEight");
  BufferedFileWriteBytes4(file, four);
  // These go only into the file, after everything the memory stream also got, so the two can be
  // compared over the stream's length.
  const std::uint16_t shorts[3] = {1, 0x8000, 0xFFFF};
  BufferedFileWriteShort3(file, shorts);
  ASSERT_EQ(BufferedFileFlushClose(file), 0);
  const auto bytes = ReadBytes(ScratchPath("compound.bin"));
  // Vector 12, matrix 64, name 9, four bytes and three shorts of 2 each: 95 in all, of which the
  // first 89 are common to both.
  ASSERT_EQ(bytes.size(), 12 + 64 + 9 + 4 + 6u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + out.GetSize()), Written(out));

  file = BufferedFileOpen(name.c_str());
  ASSERT_NE(file, nullptr);
  Vector3 v2{};
  Matrix4 m2{};
  char name9[9];
  std::uint8_t four2[4];
  std::uint16_t shorts2[3];
  EXPECT_EQ(BufferedFileReadVector3(file, &v2), 0);
  EXPECT_EQ(BufferedFileReadMatrix4(file, &m2), 0);
  EXPECT_EQ(BufferedFileReadName(file, name9), 0);
  EXPECT_EQ(BufferedFileReadBytes4(file, four2), 0);
  EXPECT_EQ(BufferedFileReadShort3(file, shorts2), 0);
  EXPECT_EQ(v2.z, 3.25f);
  EXPECT_EQ(m2.Equals(m), 1);
  // A name takes nine bytes, eight characters and a NUL; the rest is cut off.
  EXPECT_STREQ(name9, "LongerTh");
  EXPECT_EQ(four2[3], 6);
  EXPECT_EQ(shorts2[1], 0x8000);
  // Nothing is left to read. The failure is remembered, so closing answers -1 even though the
  // earlier reads went well.
  EXPECT_EQ(BufferedFileReadShort3(file, shorts2), 1);
  EXPECT_EQ(BufferedFileClose(file), -1);
}

// Python's struct module judges the byte layout of every typed write.
TEST(ByteStreamTest, PythonReadsEveryTypedWriteBack) {
  // Where CI is "true" a missing python3 fails the test, so the check can't drop out unnoticed;
  // elsewhere it is skipped.
  const bool ci = std::getenv("CI") && std::string(std::getenv("CI")) == "true";
  if (std::system("python3 -c 'import struct' >/dev/null 2>&1") != 0) {
    if (ci) FAIL() << "python3 is missing";
    GTEST_SKIP() << "python3 is missing";
  }
  FileStream out;
  ASSERT_EQ(out.Create(ScratchName("typed.bin").c_str()), 0);
  // One round is 32 bytes, so the file grows to 32000 and the writes pass through many buffer
  // flushes.
  for (int round = 0; round < 1000; ++round) {
    out.WriteChar(-5);
    out.WriteUChar(250);
    out.WriteShort(0xABCD);
    out.WriteInt(-12345);
    out.WriteLong(0xDEADBEEFu);
    out.WriteFloat(1.5f);
    out.WriteDouble(-2.25e100);
    out.WriteSShort(0x1234);
    out.WriteSInt(31000);
    out.WriteUShort(65535);
    out.WriteULong(7u);
  }
  ASSERT_EQ(out.FlushClose(), 0);
  const std::string script = ScratchPath("typed_check.py");
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before Python starts. The leading < in the format means little-endian without padding.
  std::ofstream(script) << "import struct,sys\n"
                           "data=open(sys.argv[1],'rb').read()\n"
                           "fmt='<bBHhIfdHhHI'\n"
                           "size=struct.calcsize(fmt)\n"
                           "assert len(data)==1000*size,len(data)\n"
                           "for i in range(1000):\n"
                           "  v=struct.unpack_from(fmt,data,i*size)\n"
                           "  assert v==(-5,250,0xABCD,-12345,0xDEADBEEF,1.5,-2.25e100,0x1234,31000,65535,7),v\n";
  // A failed assert ends Python with a non-zero status, which is what this line detects.
  EXPECT_EQ(std::system(("python3 " + script + " " + ScratchPath("typed.bin")).c_str()), 0);
}

}  // namespace
