// Posters read without loading, and actor files added to a movie.
#include "animplayer/kp_loader.h"
#include "animplayer/kp_poster.h"
#include "animplayer/tests/kp_writer.h"

#include <gtest/gtest.h>

namespace {

using kptest::Writer;

// Builds small movie and actor files in memory and checks what kpPoster and ImportActorFile make
// of them. The Writer lays out the chunks, DibBytes supplies whole pictures to store in them, and
// a MemoryStream hands the bytes over through a handle. PosterOf reduces one poster call to plain
// values, while the tests that look at pixels call kpPoster themselves and free the picture
// afterwards.
std::vector<uint8_t> DibBytes(LONG bits, LONG width, LONG height) {
  bxPackedDib dib = bxCreateDib(bits, width, height);
  const auto* p = static_cast<const uint8_t*>(dib);
  std::vector<uint8_t> bytes(p, p + GlobalSize(GlobalHandle(dib)));
  bxFreeDibBlock(dib);
  return bytes;
}

// Holds copies of the header values, so the picture can be freed before anything is asserted.
// Without a picture, found stays false and the sizes stay 0.
struct PosterResult {
  LONG width = 0, height = 0, bits = 0;
  DWORD colour = 0;
  bool found = false;
};

PosterResult PosterOf(const std::vector<uint8_t>& bytes) {
  kptest::MemoryStream stream(bytes);
  PosterResult r;
  bxPackedDib dib = kpPoster(stream.handle(), &r.colour);
  BITMAPINFOHEADER info{};
  if (dib && bxDibInfo(dib, &info)) {
    r.found = true;
    r.width = info.biWidth;
    r.height = info.biHeight;
    r.bits = info.biBitCount;
  }
  bxFreeDibBlock(dib);
  return r;
}

TEST(KpPoster, MovieGivesItsStoredPicture) {
  Writer w;
  // The extent of 9 x 9 differs from the 6 x 5 picture, so the sizes below show that the stored
  // picture was measured.
  w.begin("BXKT").begin("VERS").done().end().begin("PREF").pt("ex", 9, 9).tz("pi", DibBytes(8, 6, 5)).done().end();
  w.begin("SEEN").wd("nf", 2).done().end().end();
  PosterResult r = PosterOf(w.bytes());
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.width, 6);
  EXPECT_EQ(r.height, 5);
  EXPECT_EQ(r.colour, 0xFFFFFFu);

  Writer none;
  none.begin("BXKT").begin("PREF").pt("ex", 9, 9).done().end().end();
  EXPECT_FALSE(PosterOf(none.bytes()).found);
  EXPECT_FALSE(PosterOf({'j', 'u', 'n', 'k', 0, 0, 0, 0}).found);
}

TEST(KpPoster, ActorFileGivesItsFirstCelWithItsTransparentColour) {
  // 17 x 2 monochrome: rows of 4 bytes; the first pixel of the top row set.
  std::vector<uint8_t> bits = {0x80, 0, 0, 0, 0, 0, 0, 0};
  Writer w;
  w.begin("ACTR").nn("el").pt("ex", 17, 2).dw("bs", 8).tz("bi", bits).dw("rb", 0x123456);
  // A second cel of another size and depth: a width of 17 below can only come from the first.
  w.nn("el").tz("im", DibBytes(8, 3, 3)).done().end();
  kptest::MemoryStream stream(w.bytes());
  DWORD colour = 0;
  bxPackedDib dib = kpPoster(stream.handle(), &colour);
  ASSERT_NE(dib, nullptr);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  EXPECT_EQ(info.biWidth, 17);
  EXPECT_EQ(info.biBitCount, 4);
  // 0x123456 with 2 in the high byte, the form PALETTERGB gives a colour.
  EXPECT_EQ(colour, 0x02123456u);
  // Rows are stored bottom first: the set pixel is in the last row.
  EXPECT_EQ(*bxDibXY(dib, 0, 1) >> 4, 1);
  // At 4 bits a byte holds two pixels, the left one in the high half, hence the shift.
  EXPECT_EQ(*bxDibXY(dib, 0, 0) >> 4, 0);
  bxFreeDibBlock(dib);

  Writer short_;
  // A 17 x 2 monochrome cel needs 8 bytes; with 2 there is no poster.
  short_.begin("ACTR").nn("el").pt("ex", 17, 2).tz("bi", {1, 2}).done().end();
  EXPECT_FALSE(PosterOf(short_.bytes()).found);
}

TEST(KpActorFile, AddsAPlacementCyclingItsCels) {
  Writer w;
  w.begin("ACTR").ps("nm", "Walker");
  w.nn("el").pt("ex", 10, 20).pt("rg", 5, 20);
  // Cel 1 spans x -5..5 and y -20..0, cel 2 x 0..30 and y -5..5. The third cel does not widen that
  // union.
  w.nn("el").pt("ex", 30, 10).pt("rg", 0, 5);
  w.nn("el").pt("ex", 4, 4).done().end();
  kp::Context c;
  kp::ResetMovie(c, {});
  kptest::MemoryStream stream(w.bytes());
  ASSERT_EQ(kp::ImportActorFile(c, stream.handle(), false), 30);
  // Cels span x -5..30 and y -20..5 around their registration points.
  EXPECT_EQ(c.stageWidth, 35);
  EXPECT_EQ(c.stageHeight, 25);
  EXPECT_EQ(c.frameCount, 30);
  const kp::PlayerPlacement& p = *c.scene.placements.front();
  EXPECT_EQ(p.baseX, 5);
  EXPECT_EQ(p.baseY, 20);
  ASSERT_EQ(p.path.size(), 30u);
  EXPECT_EQ(p.path[0].cel, 1);
  EXPECT_EQ(p.path[2].cel, 3);
  // Three cels over 30 frames make ten rounds: path[i] shows cel i % 3 + 1, so index 3 is back at
  // cel 1.
  EXPECT_EQ(p.path[3].cel, 1);
  EXPECT_EQ(p.path[29].frame, 30);

  Writer empty;
  empty.begin("ACTR").ps("nm", "Empty").done().end();
  kptest::MemoryStream none(empty.bytes());
  EXPECT_EQ(kp::ImportActorFile(c, none.handle(), false), 0);
}

}  // namespace
