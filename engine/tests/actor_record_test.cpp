// The actor record: frames written and read back byte for byte, masked
// frames folded into transparent 8-bit pictures, and damaged records refused.
#include "objects/actor_record.h"

#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "tests/fakes.h"

namespace actor_record {

using Bytes = std::string;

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
    for (LONG y = 0; y < 2; ++y)
      for (LONG x = 0; x < 5; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>(x + 1);
    qxMediaInstance* frame = objNewMediaInstance();
    frame->dib = GlobalHandle(dib);
    GlobalUnlock(frame->dib);
    frame->rect = {0, 0, 5, 2};
    frame->offsets[1] = 1;
    const BYTE bits[4] = {0x80, 0x00, 0x80, 0x00};
    frame->mask = CreateBitmap(5, 2, 1, 1, bits);
    frame->transparent = {1, 2, 3, 0};
    objAddMediaInstance(&actor->head, frame);
  }
  static Bytes Save(qxActor* actor, LONG* status) {
    const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
    *status = actWriteActor(&actor->head, out);
    Bytes bytes(static_cast<size_t>(bxGetSize(out)), '\0');
    bxSetPos(out, 0, SEEK_SET);
    bxLread(out, bytes.data(), static_cast<LONG>(bytes.size()));
    bxClose(out, nullptr);
    return bytes;
  }
  static LONG Load(qxActor* actor, Bytes bytes, LONG* end = nullptr) {
    const LONG in = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    const LONG status = actReadActor(&actor->head, in);
    if (end != nullptr) *end = bxGetPos(in);
    bxClose(in, nullptr);
    return status;
  }
  std::vector<qxActor*> actors;
};

Bytes Le32(DWORD v) { return Bytes{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
Bytes Group(const Bytes& body) { return "ACTR" + Le32(static_cast<DWORD>(body.size())) + body; }

TEST_F(ActorRecordTest, MaskedFrameWritesItsRecordsAndReadsBackTransparent) {
  qxActor* actor = NewActor();
  std::strcpy(actor->name, "Hop");
  actor->lo = 0x0102;
  AddMaskedFrame(actor);
  LONG status = -1;
  const Bytes saved = Save(actor, &status);
  ASSERT_EQ(status, 0);
  // Header, name, kinds and the frame's extent with its registration point in top-left form (1 + 5 / 2).
  const Bytes head = "ACTR" + Le32(static_cast<DWORD>(saved.size() - 8)) +
                     Bytes("psnm\x03Hop", 8) + Bytes("wdkd\x62\x6d", 6) + Bytes("wdlo\x02\x01", 6) + "nnel" +
                     Bytes("wdek\x62\x6d", 6) + Bytes("ptex\x05\x00\x02\x00", 8) + Bytes("ptrg\x03\x00\x01\x00", 8) +
                     "tzim";
  ASSERT_GE(saved.size(), head.size());
  EXPECT_EQ(saved.substr(0, head.size()), head);
  const Bytes tail = Bytes("dwms") + Le32(4) + "tzmb" + Le32(4) + Bytes("\x80\x00\x80\x00", 4) + "dwrb" +
                     Le32(RGB(1, 2, 3)) + "nndn";
  EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);

  qxActor* back = NewActor();
  ASSERT_EQ(Load(back, saved), 0);
  EXPECT_STREQ(back->name, "Hop");
  EXPECT_EQ(back->lo, 0x0102);
  const qxMediaInstance* f = back->firstFrame;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->next, nullptr);
  EXPECT_EQ(f->mask, 0u);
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

TEST_F(ActorRecordTest, ActorWithoutFramesIsRefusedBeforeWriting) {
  qxActor* actor = NewActor();
  LONG status = 0;
  EXPECT_TRUE(Save(actor, &status).empty());
  EXPECT_EQ(status, 2202);
}

struct BadCase {
  const char* what;
  Bytes bytes;
  LONG status;
};

TEST_F(ActorRecordTest, DamagedRecordsAreRefused) {
  const Bytes frame = Bytes("nnel") + Bytes("ptex\x05\x00\x02\x00", 8);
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
  const Bytes body = Bytes("psnm\x03New", 8) + Bytes("wdkd\x00\x00", 6) + "nnel" + Bytes("wdek\x01\x00", 6) +
                     Bytes("ptex\x05\x00\x02\x00", 8) + Bytes("ptrg\x03\x00\x01\x00", 8) + "dwbs" + Le32(4) + "tzbi" +
                     Le32(4) + Bytes(4, '\xff') + "dwtc" + Le32(RGB(9, 8, 7)) + "nndn" + "late";
  qxActor* actor = NewActor();
  std::strcpy(actor->name, "Old");
  actor->nameKept = 1;
  LONG end = 0;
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
  ASSERT_EQ(flbSetMediaLocation(&loaded->state, nullptr, path.c_str(), 12, -1, 0, FALSE), 1);
  ASSERT_EQ(flbLoadMedia(&loaded->state, nullptr, loaded), 0);
  ASSERT_NE(loaded->firstFrame, nullptr);
  EXPECT_EQ(loaded->firstFrame->rect.right, 5);
  EXPECT_EQ(loaded->firstFrame->mask, 0u);
}

}  // namespace actor_record
