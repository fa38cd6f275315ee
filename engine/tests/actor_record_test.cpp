// The actor record: frames written and read back byte for byte, masked
// frames folded into transparent 8-bit pictures, and damaged records refused.
#include "objects/actor_record.h"

#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "tests/fakes.h"

namespace actor_record {

using Bytes = std::string;

// Runs the actor record through memory streams: NewActor makes empty actors, AddMaskedFrame fills
// one, Save turns an actor into bytes and Load reads bytes into another. The fixture owns the
// actors it makes, so a test never frees them and may compare several side by side.
class ActorRecordTest : public EngineTest {
 protected:
  void TearDown() override {
    for (qxActor* a : actors) {
      a->head.presentation = nullptr;
      objFreeResource(&a->head);
    }
    EngineTest::TearDown();
  }
  qxActor* NewActor() {
    actors.push_back(reinterpret_cast<qxActor*>(objNewResource(type_code::kActor)));
    return actors.back();
  }
  // A 5 x 2 8-bit frame, registration (1, 0) in centre form, the left column masked.
  void AddMaskedFrame(qxActor* actor) {
    bxPackedDib dib = bxCreateDib(8, 5, 2);
    // Indexes run from 1 to 5 in both rows, so no source pixel is 0 and a 0 read back can only
    // come from the mask.
    for (LONG y = 0; y < 2; ++y)
      for (LONG x = 0; x < 5; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>(x + 1);
    qxMediaInstance* frame = objNewMediaInstance();
    frame->dib = GlobalHandle(dib);
    GlobalUnlock(frame->dib);
    frame->rect = {0, 0, 5, 2};
    frame->offsets[1] = 1;
    // Rows of a one-bit bitmap are padded to 16 bits for CreateBitmap, so 5 pixels take 2 bytes
    // and two rows take 4; 0x80 sets just the leftmost pixel of a row.
    const BYTE bits[4] = {0x80, 0x00, 0x80, 0x00};
    frame->mask = CreateBitmap(5, 2, 1, 1, bits);
    frame->transparent = {1, 2, 3, 0};
    objAddMediaInstance(&actor->head, frame);
  }
  // Whatever reached the stream is returned even when the write fails, which lets a test tell a
  // refusal before the first byte from one halfway through.
  static Bytes Save(qxActor* actor, LONG* status) {
    const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
    *status = actWriteActor(&actor->head, out);
    Bytes bytes(static_cast<size_t>(bxGetSize(out)), '\0');
    bxSetPos(out, 0, SEEK_SET);
    bxLread(out, bytes.data(), static_cast<LONG>(bytes.size()));
    bxClose(out, nullptr);
    return bytes;
  }
  // The bytes are taken by value because the stream works directly on their memory; the copy lives
  // until after bxClose. The end position, if wanted, has to be fetched while the stream is still
  // open.
  static LONG Load(qxActor* actor, Bytes bytes, LONG* end = nullptr) {
    const LONG in = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    const LONG status = actReadActor(&actor->head, in);
    if (end != nullptr) *end = bxGetPos(in);
    bxClose(in, nullptr);
    return status;
  }
  std::vector<qxActor*> actors;
};

// Low byte first: 0x0102 gives 02 01 00 00. The braces build the string from four characters, so
// zero bytes are kept.
Bytes Le32(DWORD v) { return Bytes{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// The length counts the body alone, without the tag and the length field, so a group is 8 bytes
// longer than the number it carries.
Bytes Group(const Bytes& body) { return "ACTR" + Le32(static_cast<DWORD>(body.size())) + body; }

// The reviewed bytes of a saved actor (QND_UPDATE_GOLDENS=1 rewrites them).
Bytes Golden(const std::string& name, const Bytes& ours) {
  const std::string path = std::string(std::getenv("QND_TEST_DATA")) + "/actors/" + name;
  // The temporary stream closes at the end of its statement, so the file is complete before it is
  // opened again below.
  if (const char* update = std::getenv("QND_UPDATE_GOLDENS"); update != nullptr && std::string(update) == "1")
    std::ofstream(path, std::ios::binary).write(ours.data(), static_cast<std::streamsize>(ours.size()));
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Going through BYTE stops a char of 0x80 or more from being sign-extended into the higher bytes.
DWORD Le32At(const Bytes& b, size_t at) {
  DWORD v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<DWORD>(static_cast<BYTE>(b[at + i])) << (8 * i);
  return v;
}

TEST_F(ActorRecordTest, MaskedFrameWritesItsRecordsAndReadsBackTransparent) {
  qxActor* actor = NewActor();
  std::strcpy(actor->name, "Hop");
  actor->lo = 0x0102;
  AddMaskedFrame(actor);
  LONG status = -1;
  const Bytes saved = Save(actor, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(saved, Golden("masked_frame.act", saved));
  // Header, name, kinds and the frame's extent with its registration point in top-left form (1 + 5 / 2).
  const Bytes head = "ACTR" + Le32(static_cast<DWORD>(saved.size() - 8)) +
                     Bytes("psnm\x03Hop", 8) + Bytes("wdkd\x62\x6d", 6) + Bytes("wdlo\x02\x01", 6) + "nnel" +
                     Bytes("wdek\x62\x6d", 6) + Bytes("ptex\x05\x00\x02\x00", 8) + Bytes("ptrg\x03\x00\x01\x00", 8) +
                     "tzim";
  ASSERT_GE(saved.size(), head.size() + 12);
  EXPECT_EQ(saved.substr(0, head.size()), head);
  // The picture is packed blocks, the first the 14-byte file header.
  EXPECT_EQ(Le32At(saved, head.size() + 8), 14u);
  // A payload's length leaves out its own 4 bytes, so the next record starts 4 + length after the
  // length field begins.
  const size_t image = head.size() + 4 + Le32At(saved, head.size());
  ASSERT_LE(image + 20, saved.size());
  EXPECT_EQ(saved.substr(image, 12), "dwms" + Le32(4) + "tzmb");
  // The mask's 4 bytes are one packed block.
  const size_t bits = image + 12;
  EXPECT_EQ(Le32At(saved, bits + 4 + 4), 4u);
  const size_t colour = bits + 4 + Le32At(saved, bits);
  EXPECT_EQ(saved.substr(colour), "dwrb" + Le32(RGB(1, 2, 3)) + "nndn");

  qxActor* back = NewActor();
  ASSERT_EQ(Load(back, saved), 0);
  EXPECT_STREQ(back->name, "Hop");
  EXPECT_EQ(back->lo, 0x0102);
  const qxMediaInstance* f = back->firstFrame;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->next, nullptr);
  EXPECT_EQ(f->mask, 0u);
  // Reading turns the point back into centre form: 3 - 5 / 2 = 1 across and 1 - 2 / 2 = 0 down,
  // with whole-number division.
  EXPECT_EQ(f->offsets[1], 1);
  EXPECT_EQ(f->offsets[3], 0);
  EXPECT_EQ(f->transparent.red, 0);
  void* dib = GlobalLock(f->dib);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  EXPECT_EQ(info.biBitCount, 8);
  for (LONG y = 0; y < 2; ++y) {
    EXPECT_EQ(*bxDibXY(dib, 0, y), 0);  // masked: transparent
    for (LONG x = 1; x < 5; ++x) EXPECT_NE(*bxDibXY(dib, x, y), 0);
  }
  GlobalUnlock(f->dib);
  // Bounds around the registration point (3, 1 in top-left form).
  EXPECT_EQ(back->rect.left, -3);
  EXPECT_EQ(back->rect.right, 2);

  // Without a mask left, the second save is stable.
  const Bytes again = Save(back, &status);
  ASSERT_EQ(status, 0);
  qxActor* third = NewActor();
  ASSERT_EQ(Load(third, again), 0);
  EXPECT_EQ(Save(third, &status), again);
}

// A frame of the given depth, 6 x 3, each pixel its own colour index (or
// grey level), optionally masked in its first column.
bxPackedDib Picture(LONG bits, LONG colorsUsed) {
  bxPackedDib dib = bxCreateDib(bits, 6, 3);
  auto* header = static_cast<BITMAPINFOHEADER*>(dib);
  // The used-colour count goes into the header before the table or a row is looked up, since in a
  // packed picture the table's length decides where the pixels start.
  if (bits <= 8 && colorsUsed != 0) header->biClrUsed = static_cast<DWORD>(colorsUsed);
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  // The factors are odd, so even in a 256-entry table, where the products wrap at 256, no two
  // entries share a colour. Entry 0 is black and entry 1 is blue 7, green 5, red 3.
  for (LONG i = 0; bits <= 8 && i < bxDibNumColors(dib); ++i)
    table[i] = RGBQUAD{static_cast<BYTE>(i * 7), static_cast<BYTE>(i * 5), static_cast<BYTE>(i * 3), 0};
  for (LONG y = 0; y < 3; ++y) {
    BYTE* row = bxDibXY(dib, 0, y);
    for (LONG x = 0; x < 6; ++x) {
      // Values count up across the rows and wrap at 16: (3, 1) gives 9, and (4, 2) gives 16 % 16 =
      // 0, a black pixel outside the masked column. One-bit pictures just alternate 0 and 1.
      const LONG v = (x + y * 6) % (bits == 1 ? 2 : 16);
      // Pixels narrower than a byte are ORed in with the leftmost in the highest bits, which
      // counts on the rows starting out as zeros.
      if (bits == 1) row[0] = static_cast<BYTE>(row[0] | v << (7 - x));
      if (bits == 4) row[x / 2] = static_cast<BYTE>(row[x / 2] | v << (x % 2 == 0 ? 4 : 0));
      if (bits == 8) row[x] = static_cast<BYTE>(v);
      if (bits == 24) std::memset(row + x * 3, v * 16, 3);
    }
  }
  return dib;
}

// The colour a picture shows at (x, y), from its table or its bytes.
COLORREF ColorAt(const void* dib, LONG x, LONG y) {
  BITMAPINFOHEADER info{};
  bxDibInfo(const_cast<void*>(dib), &info);
  const BYTE* row = bxDibXY(const_cast<void*>(dib), 0, y);
  if (info.biBitCount == 24) return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
  const LONG index = info.biBitCount == 8   ? row[x]
                     : info.biBitCount == 4 ? (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15
                                            : (row[0] >> (7 - x)) & 1;
  const auto* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(const_cast<void*>(dib)));
  return RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

qxMediaInstance* AddFrame(qxActor* actor, bxPackedDib dib, bool masked) {
  qxMediaInstance* frame = objNewMediaInstance();
  frame->dib = GlobalHandle(dib);
  GlobalUnlock(frame->dib);
  frame->rect = {0, 0, 6, 3};
  if (masked) {
    const BYTE bits[6] = {0x80, 0, 0x80, 0, 0x80, 0};
    frame->mask = CreateBitmap(6, 3, 1, 1, bits);
  }
  objAddMediaInstance(&actor->head, frame);
  return frame;
}

// The picture's header, colour table and pixels.
Bytes DibBytes(HGLOBAL dib) {
  void* p = GlobalLock(dib);
  BITMAPINFOHEADER info{};
  bxDibInfo(p, &info);
  const size_t stride = (static_cast<size_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
  const size_t size = info.biSize + static_cast<size_t>(bxDibNumColors(p)) * 4 + stride * info.biHeight;
  Bytes bytes(static_cast<const char*>(p), std::min<size_t>(size, GlobalSize(dib)));
  GlobalUnlock(dib);
  return bytes;
}

// The short tables of 9 and 12 colours show that the reader keeps the stored number of colours and
// does not fill the table up to the depth's maximum.
TEST_F(ActorRecordTest, UnmaskedFramesKeepTheirPicturesByteForByte) {
  qxActor* actor = NewActor();
  for (const auto& [bits, used] : {std::pair{1, 0}, {4, 0}, {4, 9}, {8, 12}, {24, 0}})
    AddFrame(actor, Picture(bits, used), false);
  LONG status = -1;
  const Bytes saved = Save(actor, &status);
  ASSERT_EQ(status, 0);
  qxActor* back = NewActor();
  ASSERT_EQ(Load(back, saved), 0);
  const qxMediaInstance* b = back->firstFrame;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next, b = b->next) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(DibBytes(b->dib), DibBytes(f->dib));
  }
  EXPECT_EQ(b, nullptr);
}

TEST_F(ActorRecordTest, MasksOnEveryDepthFoldIntoEightBitPictures) {
  // The two 8-bit cases differ in room: without a used count the table has all 256 entries, and
  // index 0 still has to be given up to transparency without losing a visible colour.
  for (const auto& [bits, used] : {std::pair{1, 0}, {4, 0}, {8, 0}, {8, 16}, {24, 0}}) {
    SCOPED_TRACE(testing::Message() << bits << " bits, " << used << " colours");
    qxActor* actor = NewActor();
    AddFrame(actor, Picture(bits, used), true);
    LONG status = -1;
    const Bytes saved = Save(actor, &status);
    ASSERT_EQ(status, 0);
    qxActor* back = NewActor();
    ASSERT_EQ(Load(back, saved), 0);
    const qxMediaInstance* f = back->firstFrame;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mask, 0u);
    void* dib = GlobalLock(f->dib);
    void* source = GlobalLock(actor->firstFrame->dib);
    BITMAPINFOHEADER info{};
    ASSERT_TRUE(bxDibInfo(dib, &info));
    EXPECT_EQ(info.biBitCount, 8);
    for (LONG y = 0; y < 3; ++y) {
      EXPECT_EQ(*bxDibXY(dib, 0, y), 0);
      for (LONG x = 1; x < 6; ++x) {
        ASSERT_NE(*bxDibXY(dib, x, y), 0);
        // The colour shown is the source pixel's; opaque black is lifted off the transparent key.
        const COLORREF expected = ColorAt(source, x, y);
        // Above one bit this happens at (4, 2), where Picture writes value 0: the black pixel
        // comes back as RGB(0, 0, 8) under an index other than 0.
        EXPECT_EQ(ColorAt(dib, x, y), expected == 0 ? RGB(0, 0, 8) : expected) << x << "," << y;
      }
    }
    GlobalUnlock(actor->firstFrame->dib);
    GlobalUnlock(f->dib);
  }
}

// Builds a record by hand in which picture and mask follow their lengths directly, without packed
// blocks. It carries no name, actor kind or registration point either, so those records may be
// missing.
TEST_F(ActorRecordTest, PlainPayloadsOfEarlierWritersStillRead) {
  bxPackedDib dib = Picture(8, 16);
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  ASSERT_TRUE(bxWriteDIB(memory, dib));
  Bytes file(static_cast<size_t>(bxGetSize(memory)), '\0');
  bxSetPos(memory, 0, SEEK_SET);
  bxLread(memory, file.data(), static_cast<LONG>(file.size()));
  bxClose(memory, nullptr);
  const Bytes body = Bytes("nnel") + Bytes("wdek\x74\x78", 6) + Bytes("ptex\x06\x00\x03\x00", 8) + "tzim" +
                     Le32(static_cast<DWORD>(file.size())) + file + "dwms" + Le32(6) + "tzmb" + Le32(6) +
                     Bytes("\x80\x00\x80\x00\x80\x00", 6) + "nndn";
  qxActor* actor = NewActor();
  ASSERT_EQ(Load(actor, Group(body)), 0);
  const qxMediaInstance* f = actor->firstFrame;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, 1);  // a text frame
  EXPECT_EQ(f->mask, 0u);
  void* read = GlobalLock(f->dib);
  EXPECT_EQ(*bxDibXY(read, 0, 1), 0);
  GlobalUnlock(f->dib);
  bxFreeDibBlock(dib);
  // The text frame's kind survives a save.
  LONG status = -1;
  const Bytes saved = Save(actor, &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(saved.find(Bytes("wdek\x74\x78", 6)), Bytes::npos);
}

TEST_F(ActorRecordTest, ActorWithoutFramesIsRefusedBeforeWriting) {
  qxActor* actor = NewActor();
  LONG status = 0;
  EXPECT_TRUE(Save(actor, &status).empty());
  EXPECT_EQ(status, 2202);
}

// One damaged record with the status it must give: 2102 for a text actor, 2200 for an image that
// is no picture, 2202 for a record that breaks the format.
struct BadCase {
  const char* what;
  Bytes bytes;
  LONG status;
};

TEST_F(ActorRecordTest, DamagedRecordsAreRefused) {
  // This frame is 5 x 2, so its mask must be 2 bytes by 2 rows = 4; the cases with a size of 8 or
  // with 2 bytes of data break that. Explicit lengths keep the zero bytes, at which a bare literal
  // would end.
  const Bytes frame = Bytes("nnel") + Bytes("ptex\x05\x00\x02\x00", 8);
  // In the last case the name's count and its text are separate literals because a hex escape
  // takes in all hex digits after it, and a and b are such digits.
  const std::vector<BadCase> cases = {
      {"text actor", Group(Bytes("wdkd\x74\x78", 6) + "nndn"), 2102},
      {"text actor as 1", Group(Bytes("wdkd\x01\x00", 6) + "nndn"), 2102},
      {"unknown kind", Group(Bytes("wdkd\x07\x00", 6) + "nndn"), 2202},
      {"not an actor", Bytes("ACTX") + Le32(4) + "nndn", 2202},
      {"group longer than the stream", "ACTR" + Le32(100) + "nndn", 2202},
      {"mask size not the frame's", Group(frame + "dwms" + Le32(8) + "tzmb" + Le32(8) + Bytes(8, '\0') + "nndn"), 2202},
      {"mask shorter than its size", Group(frame + "dwms" + Le32(4) + "tzmb" + Le32(2) + Bytes(2, '\0') + "nndn"), 2202},
      {"mask beyond the group", Group(frame + "dwms" + Le32(4) + "tzmb" + Le32(4) + Bytes(2, '\0')), 2202},
      {"mask without size", Group(frame + "tzmb" + Le32(4) + Bytes(4, '\0') + "nndn"), 2202},
      {"image beyond the group", Group(Bytes("nnel") + "tzim" + Le32(50) + "BM"), 2202},
      {"image not a picture", Group(Bytes("nnel") + "tzim" + Le32(4) + "XXXX" + "nndn"), 2200},
      {"frame record outside a frame", Group(Bytes("ptex\x01\x00\x01\x00", 8) + "nndn"), 2202},
      {"unknown record", Group(Bytes("zzzz") + "nndn"), 2202},
      {"truncated name", Group(Bytes("psnm\x09") + "ab"), 2202},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    qxActor* actor = NewActor();
    EXPECT_EQ(Load(actor, c.bytes), c.status);
  }
}

TEST_F(ActorRecordTest, ReadAcceptsOlderTagsAndKeepsALockedName) {
  // Here the mask comes under dwbs and tzbi and the colour under dwtc, where a save writes dwms,
  // tzmb and dwrb, and the kinds are the numbers 0 and 1.
  const Bytes body = Bytes("psnm\x03New", 8) + Bytes("wdkd\x00\x00", 6) + "nnel" + Bytes("wdek\x01\x00", 6) +
                     Bytes("ptex\x05\x00\x02\x00", 8) + Bytes("ptrg\x03\x00\x01\x00", 8) + "dwbs" + Le32(4) + "tzbi" +
                     Le32(4) + Bytes(4, '\xff') + "dwtc" + Le32(RGB(9, 8, 7)) + "nndn" + "late";
  qxActor* actor = NewActor();
  std::strcpy(actor->name, "Old");
  actor->nameKept = 1;
  LONG end = 0;
  // NEXT stands for whatever follows the group in the stream and must be left unread, while late
  // lies inside the group's length.
  ASSERT_EQ(Load(actor, Group(body) + "NEXT", &end), 0);
  EXPECT_EQ(end, static_cast<LONG>(body.size() + 8));  // the group's bytes after its end record are skipped
  EXPECT_STREQ(actor->name, "Old");
  const qxMediaInstance* f = actor->firstFrame;
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->mask, 0u);  // no picture to fold it into
  EXPECT_EQ(f->transparent.red, 9);
  EXPECT_EQ(f->offsets[1], 1);  // odd width 5: 3 - 2
  EXPECT_EQ(f->offsets[3], 0);
}

TEST_F(ActorRecordTest, ActorFileLoadsItsFramesThroughTheMediaLoader) {
  qxActor* actor = NewActor();
  AddMaskedFrame(actor);
  LONG status = -1;
  const Bytes saved = Save(actor, &status);
  ASSERT_EQ(status, 0);
  const std::string path = std::string(std::getenv("QND_CONFIG_DIR")) + "/walker.act";
  std::ofstream(path, std::ios::binary).write(saved.data(), static_cast<std::streamsize>(saved.size()));
  qxActor* loaded = NewActor();
  // The two calls report success differently: 1 here, 0 from flbLoadMedia.
  ASSERT_EQ(flbSetMediaLocation(&loaded->state, nullptr, path.c_str(), 12, -1, 0, FALSE), 1);
  ASSERT_EQ(flbLoadMedia(&loaded->state, nullptr, loaded), 0);
  ASSERT_NE(loaded->firstFrame, nullptr);
  EXPECT_EQ(loaded->firstFrame->rect.right, 5);
  EXPECT_EQ(loaded->firstFrame->mask, 0u);
}

}  // namespace actor_record
