// Compressed records: reads of 12 bytes or more are implode blocks, counted
// payloads join the blocks that fill them, and compressed outlines.
#include <platform/memory.h>
#include <qndul50/dib.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <span>

#include "file_fixture.h"

// StormLib's implode kit, called as a black box: its raw entry point, which
// cannot share a unit with the platform's types through the kit's header.
extern "C" unsigned int explode(unsigned int (*read)(char* buf, unsigned int* size, void* param),
                                void (*write)(char* buf, unsigned int* size, void* param), char* work, void* param);

namespace {

// Checks compressed records by writing them to memory streams, looking at the raw bytes and
// reading them back. The record helper frames a payload as tag, length, imploded bytes and end
// tag, and most tests build on that layout. Pipe and its two callbacks hand a packed block to an
// independent unpacker, so the writer is not judged by its own reader alone. Later tests alter
// sizes or packed bytes in a good record and expect a failure status or a null result.
struct Pipe {
  std::span<const uint8_t> input;
  size_t read = 0;
  Bytes output;
};

unsigned int ReadPiece(char* buf, unsigned int* size, void* param) {
  Pipe& pipe = *static_cast<Pipe*>(param);
  // The piece is capped at what is left, so once the input is used up the result is 0, which tells
  // the unpacker that there is no more.
  const size_t n = std::min<size_t>(*size, pipe.input.size() - pipe.read);
  std::copy_n(pipe.input.data() + pipe.read, n, buf);
  pipe.read += n;
  return static_cast<unsigned int>(n);
}

void WritePiece(char* buf, unsigned int* size, void* param) {
  // The unpacker delivers its output in several calls, so each piece is appended to the ones
  // before.
  static_cast<Pipe*>(param)->output.insert(static_cast<Pipe*>(param)->output.end(), buf, buf + *size);
}

// The kit's unpacking of raw implode data; nothing when it reports an error.
std::optional<Bytes> StormExplode(std::span<const uint8_t> packed) {
  std::vector<char> work(64 * 1024);
  Pipe pipe;
  pipe.input = packed;
  // Zero means success; on any other result the output gathered so far is dropped.
  if (explode(ReadPiece, WritePiece, work.data(), &pipe) != 0) return std::nullopt;
  return pipe.output;
}

using Kind = spFileSession::Kind;

// The same seed gives the same bytes in each run. Random bytes have next to no repeats, which
// makes them suitable for blocks that should not shrink.
Bytes Random(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// Block headers are little-endian, unlike the record counts. The top byte is cast before its shift
// because a byte promotes to a signed int. The caller must make sure that four bytes exist from at
// onwards.
uint32_t Little(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

class Compressed : public FileTest {
 protected:
  // Writes a counted record whose payload goes out in compressed mode.
  Bytes record(DWORD tag, const std::function<void(LONG)>& payload) {
    MemStream file;
    // Must be set before the tag is written, because the tag writer uses it to choose between the
    // packed and plain forms of a tag.
    session(file.handle(), Kind::Save).compressionAllowed = TRUE;
    LONG start = 0;
    EXPECT_EQ(spWriteTag(file.handle(), tag), 0);
    EXPECT_EQ(spBeginLength(file.handle(), &start), 0);
    // Implode mode covers the payload alone, so the tag, the count and the end tag stay readable
    // as plain bytes.
    bxFileCompressed(file.handle(), BX_COMPRESS_IMPLODE);
    payload(file.handle());
    bxFileCompressed(file.handle(), BX_COMPRESS_NONE);
    EXPECT_EQ(spEndLength(file.handle(), start), 0);
    EXPECT_EQ(spWriteTag(file.handle(), kSpEndTag), 0);
    return file.bytes();
  }
};

TEST_F(Compressed, ElevenBytesArePlainAndTwelveAreOneBlock) {
  const Bytes eleven = Random(11, 1);
  const Bytes twelve = Bytes(12, 'A');
  MemStream out;
  session(out.handle(), Kind::Save);
  bxFileCompressed(out.handle(), BX_COMPRESS_IMPLODE);
  ASSERT_EQ(spWriteBytes(out.handle(), 11, eleven.data()), 0);
  ASSERT_EQ(spWriteBytes(out.handle(), 12, twelve.data()), 0);
  const Bytes bytes = out.bytes();
  ASSERT_GT(bytes.size(), 11u + 8u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 11), eleven);
  // The block starts at 11 with two 32-bit sizes, packed then plain. The packed bytes therefore
  // begin at 11 + 8 = 19 and run to the end of the stream.
  EXPECT_EQ(Little(bytes, 11) + 8 + 11, bytes.size());
  EXPECT_EQ(Little(bytes, 15), 12u);
  // The packed bytes are the implode format as the kit reads it.
  const auto exploded = StormExplode(std::span(bytes).subspan(19));
  ASSERT_TRUE(exploded.has_value());
  EXPECT_EQ(*exploded, twelve);

  MemStream in(bytes);
  session(in.handle());
  bxFileCompressed(in.handle(), BX_COMPRESS_IMPLODE);
  Bytes back(12);
  // The reads repeat the writer's sizes, 11 and then 12. Nothing in the bytes marks the start of a
  // block; the size asked for decides whether a header is expected.
  ASSERT_EQ(spReadBytes(in.handle(), 11, back.data()), 0);
  EXPECT_EQ(Bytes(back.begin(), back.begin() + 11), eleven);
  ASSERT_EQ(spReadBytes(in.handle(), 12, back.data()), 0);
  EXPECT_EQ(back, twelve);
}

TEST_F(Compressed, LargerBlocksExplodeWithTheKit) {
  Bytes text;
  // The lines come to 6980 bytes, more than implode's largest window of 4096, and they repeat
  // enough to pack to less than half.
  for (int i = 0; i < 400; ++i) {
    const std::string line = "slide " + std::to_string(i % 37) + " item " + std::to_string(i) + "\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  MemStream out;
  session(out.handle(), Kind::Save);
  bxFileCompressed(out.handle(), BX_COMPRESS_IMPLODE);
  ASSERT_EQ(spWriteBytes(out.handle(), static_cast<LONG>(text.size()), text.data()), 0);
  const Bytes bytes = out.bytes();
  EXPECT_LT(bytes.size(), text.size() / 2);
  const auto exploded = StormExplode(std::span(bytes).subspan(8));
  ASSERT_TRUE(exploded.has_value());
  EXPECT_EQ(*exploded, text);
}

TEST_F(Compressed, DibWrittenPartByPartReadsBackWhole) {
  bxPackedDib dib = bxCreateDib(8, 37, 21);
  ASSERT_NE(dib, nullptr);
  for (LONG y = 0; y < 21; ++y)
    for (LONG x = 0; x < 37; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>((x * 7 + y * 3) % 251);
  // The same DIB written without compression is the reference that the record must give back byte
  // for byte.
  MemStream plain;
  ASSERT_TRUE(bxWriteDIB(plain.handle(), dib));
  const Bytes bmp = plain.bytes();

  const Bytes file = record(spTag("DBBM"), [&](LONG h) { ASSERT_TRUE(bxWriteDIB(h, dib)); });
  GlobalFree(GlobalHandle(dib));
  // The file holds the packed tag DZBM, while the reader below reports DBBM and keeps the
  // difference in compressedRecord.
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "DZBM");

  MemStream in(file);
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  EXPECT_EQ(tag, spTag("DBBM"));
  EXPECT_TRUE(spCurrentFile().compressedRecord);
  HGLOBAL block = 0;
  LONG size = 0;
  // The size returned is that of the unpacked bytes, although the record's own count covers the
  // packed ones. The caller owns the block and frees it.
  ASSERT_EQ(spReadGlobalBlock(in.handle(), &block, &size), 0);
  ASSERT_EQ(size, static_cast<LONG>(bmp.size()));
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  EXPECT_EQ(Bytes(data, data + size), bmp);
  GlobalUnlock(block);
  GlobalFree(block);
  // The end tag is found only if the block read stopped exactly at the end of the payload.
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  EXPECT_EQ(tag, kSpEndTag);
}

TEST_F(Compressed, BlocksThatPackLargerThanTheirBytesReadBack) {
  for (size_t n : {500u, 2000u}) {
    const Bytes data = Random(n, static_cast<unsigned>(n));
    const Bytes file = record(spTag("PZBA"), [&](LONG h) {
      const spBlock block{static_cast<LONG>(n), data.data()};
      ASSERT_EQ(spWriteBlock(h, &block), 0);
    });
    // Offset 8 follows the tag and the count and holds the packed size. It exceeds n here, so a
    // reader must not take the plain size as an upper limit for the packed one.
    EXPECT_GT(Little(file, 8), n) << "packs larger than its plain bytes";

    MemStream in(file);
    session(in.handle());
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    EXPECT_EQ(tag, spTag("PRBA"));
    void* block = nullptr;
    LONG size = 0;
    ASSERT_EQ(spReadBlock(in.handle(), &block, &size), 0) << n;
    ASSERT_EQ(size, static_cast<LONG>(n));
    EXPECT_EQ(Bytes(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + size), data);
    bxDisposPtr(block);
    EXPECT_EQ(pending(), 0);
  }
}

TEST_F(Compressed, DamagedBlockHeadersFailBeforeAllocating) {
  const Bytes data = Random(100, 9);
  const Bytes good = record(spTag("PZBA"), [&](LONG h) {
    const spBlock block{100, data.data()};
    spWriteBlock(h, &block);
  });
  // Here at is an offset into the whole record: 4 is the record's count, 8 the block's packed size
  // and 12 its plain size.
  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
  };
  const uint32_t packed = Little(good, 8);
  // The packed size is raised by just 1, the smallest change that makes the block run past its
  // record.
  for (const Damage& d : {Damage{"plain size beyond what implode gives", 12, packed * 1000},
                          Damage{"packed size beyond the record", 8, packed + 1},
                          Damage{"record count beyond the file", 4, 0x7FFFFFF0}}) {
    Bytes bad = good;
    const bool bigEndian = d.at == 4;
    // The value is stored in the byte order of its field. For 0x7FFFFFF0 at 4 the shifts are 24,
    // 16, 8 and 0, giving 7F FF FF F0; the two block sizes use 0, 8, 16 and 24.
    for (int i = 0; i < 4; ++i)
      bad[d.at + i] = static_cast<uint8_t>(d.value >> (bigEndian ? 24 - 8 * i : 8 * i));
    // The first error is the one kept, so the error of the previous round is cleared.
    engSetError(0, 0);
    MemStream in(bad);
    session(in.handle());
    DWORD tag = 0;
    ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
    void* block = nullptr;
    LONG size = 0;
    EXPECT_EQ(spReadBlock(in.handle(), &block, &size), 2000) << d.name;
    EXPECT_EQ(block, nullptr) << d.name;
  }
}

TEST_F(Compressed, ARecordEndingInLessThanABlockHeaderFails) {
  const Bytes data = Random(100, 10);
  Bytes file = record(spTag("PZBA"), [&](LONG h) {
    const spBlock block{100, data.data()};
    spWriteBlock(h, &block);
  });
  // Four stray bytes after the block, counted by the record, then a huge block header beyond it.
  const Bytes stray{1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F};
  file.insert(file.end() - 4, stray.begin(), stray.begin() + 4);
  // Byte 7 is the low byte of the big-endian count. The addition carries nothing into byte 6, so
  // the payload has to stay small enough for the sum to fit in one byte.
  file[7] = static_cast<uint8_t>(file[7] + 4);
  file.insert(file.end(), stray.begin() + 4, stray.end());
  MemStream in(file);
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  void* block = nullptr;
  LONG size = 0;
  // The first block is whole, but the four counted bytes after it cannot hold an 8-byte header, so
  // the entire read fails and returns no block.
  EXPECT_EQ(spReadBlock(in.handle(), &block, &size), 2000);
  EXPECT_EQ(block, nullptr);
}

TEST_F(Compressed, OutlinesOfMoreThanTenPointsPackTheirPoints) {
  qxShapeOutline* outline = gfxNewOutline3(12);
  outline->count = 12;
  outline->bounds = RECT{0, 0, 0x20000, 0x30000};
  // The last x is 11 x 0x1000 = 45056, too large for a signed 16-bit coordinate, so the points
  // must travel in 32 bits.
  for (LONG i = 0; i < 12; ++i) outline->unscaled[i] = {i * 0x1000, -i};
  MemStream out;
  session(out.handle(), Kind::Save).compressionAllowed = TRUE;
  ASSERT_EQ(spWriteTag(out.handle(), spTag("pgIP")), 0);
  ASSERT_EQ(spWriteOutline32(out.handle(), outline), 0);
  gfxFreeOutline(outline);
  const Bytes bytes = out.bytes();
  // The length is what the block took, not 12 x 8 + 19.
  const uint32_t length = bytes[4] << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7];
  EXPECT_EQ(length + 8, bytes.size());
  // After the tag and length come 19 bytes of outline header, whose last byte says whether the
  // points are packed. The block follows at 27, with its plain size at 31: 12 points of 8 bytes
  // make 96.
  EXPECT_EQ(bytes[8 + 18], 1);
  EXPECT_EQ(Little(bytes, 8 + 19 + 4), 96u);

  MemStream in(bytes);
  session(in.handle());
  DWORD tag = 0;
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  qxShapeOutline* back = nullptr;
  ASSERT_EQ(spReadOutline32(in.handle(), &back), 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->count, 12);
  EXPECT_EQ(back->unscaled[11].x, 11 * 0x1000);
  EXPECT_EQ(back->unscaled[11].y, -11);
  EXPECT_EQ(back->bounds.bottom, 0x30000);
  EXPECT_EQ(in.position(), static_cast<LONG>(bytes.size()));
  // Unpacking the points must not leave implode mode on for whatever is read next.
  EXPECT_EQ(bxFileCompressed(in.handle(), BX_COMPRESS_QUERY), BX_COMPRESS_NONE);
  gfxFreeOutline(back);
}

TEST_F(Compressed, PackedPointsThatFailToUnpackDropTheOutline) {
  for (LONG n : {4, 6}) {
    qxShapeOutline* outline = gfxNewOutline3(n);
    outline->count = static_cast<WORD>(n);
    for (LONG i = 0; i < n; ++i) outline->unscaled[i] = {i, i};
    MemStream out;
    // Compression is not allowed in this session, so the outline goes out with plain points.
    session(out.handle(), Kind::Save);
    ASSERT_EQ(spWriteOutline32(out.handle(), outline), 0);
    gfxFreeOutline(outline);
    // Turn the plain record into a packed one whose block is damaged.
    Bytes points(static_cast<size_t>(n) * 8, 0);
    MemStream block;
    bxFileCompressed(block.handle(), BX_COMPRESS_IMPLODE);
    bxHwrite(block.handle(), points.data(), static_cast<LONG>(points.size()));
    Bytes packed = block.bytes();
    packed[8] = 7;  // no such literal mode
    Bytes bytes = out.bytes();
    // Keeps the length and the 19-byte header and drops the plain points. No tag was written, so
    // offsets are 4 lower than in a full record.
    bytes.resize(4 + 19);
    bytes[4 + 18] = 1;
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    // The length covers everything after its own four bytes, so it is worked out once the packed
    // block is in place.
    const uint32_t length = static_cast<uint32_t>(bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    bytes.insert(bytes.end(), {'E', 'N', 'D', ' '});

    engSetError(0, 0);
    MemStream in(bytes);
    session(in.handle());
    qxShapeOutline* back = nullptr;
    // The same damage ends in two ways. With 4 points the status is 0, no error is pending and the
    // file stands at the end tag; with 6 the status is 2000. The outline is null in both, so a
    // caller has to test the pointer as well as the status.
    if (n < 5) {
      EXPECT_EQ(spReadOutline32(in.handle(), &back), 0);
      EXPECT_EQ(back, nullptr) << "no outline with unfilled points";
      EXPECT_EQ(pending(), 0);
      EXPECT_EQ(in.position(), static_cast<LONG>(bytes.size() - 4));
    } else {
      EXPECT_EQ(spReadOutline32(in.handle(), &back), 2000);
      EXPECT_EQ(back, nullptr);
    }
  }
}

}  // namespace
