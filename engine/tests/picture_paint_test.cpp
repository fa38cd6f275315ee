/*
 * Paints pictures, OLE items, actors, movies and masks onto small canvases and checks single
 * pixels or the bounding box of what was inked. The test pictures are red with a blue edge, so
 * pixels tell where a copy starts and how it was placed. Actor frames carry their index as a grey
 * level and run on a virtual clock, so one pixel names the frame that was drawn. Painting reads
 * process-wide state, namely pen state, paint modes, clock source, current DC and the show and
 * movie hooks, and a test that replaces one of these has it put back before the next test.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/profile.h>

#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "ole/ole.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/picture_paint.h"
#include "render/scale.h"
#include "render/show_hooks.h"
#include "show/show_record.h"
#include "tests/engine_canvas.h"
#include "tests/fakes.h"

namespace picture_paint {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);


// Fills a 24-bit DIB with inside, except for the left column and the top row, which take border.
// The block comes back still locked: a caller either turns the pointer into a handle and unlocks
// it, or hands the pointer to bxFreeDibBlock.
bxPackedDib SolidDib(LONG w, LONG h, COLORREF inside, COLORREF border) {
  bxPackedDib dib = bxCreateDib(24, w, h);
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      const COLORREF c = (x == 0 || y == h - 1) ? border : inside;  // rows count from the bottom
      BYTE* p = bxDibXY(dib, x, y);
      // A 24-bit DIB pixel is stored blue, green, red, so kRed is written as the bytes 0, 0, 255.
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return dib;
}

// A loaded picture whose DIB is red with a blue left column and top row.
class TestPicture {
 public:
  TestPicture(LONG w, LONG h) {
    picture_.head.type = type_code::kPicture;
    bxPackedDib dib = SolidDib(w, h, kRed, kBlue);
    // The record holds a handle, not the pointer, and the lock left over from creation is given up
    // here so that later lock and unlock pairs balance.
    picture_.dib = GlobalHandle(dib);
    GlobalUnlock(picture_.dib);
    picture_.state.flags = media_flag::kLoaded;
    // With left at -32000 the frame does not count as a stored rectangle, and the natural size is
    // measured from the DIB. The natural size test relies on this before it assigns a real frame.
    picture_.frame.left = -32000;
  }
  // Frees the DIB alone. Anything a test links to the record, such as a presentation, stays the
  // test's to free, and copying is deleted because two copies would free one handle twice.
  ~TestPicture() { GlobalFree(picture_.dib); }
  TestPicture(const TestPicture&) = delete;
  TestPicture& operator=(const TestPicture&) = delete;
  qxMediaResource* get() { return &picture_.head; }
  qxPicture& record() { return picture_; }

 private:
  qxPicture picture_{};
};

class PicturePaintTest : public EngineTest {
 protected:
  // Pen state and paint modes outlive a canvas. Without this reset the shadowMode set by one test
  // would suppress the pictures of the next. The base teardown runs last, as the derived state was
  // set up on top of it.
  void TearDown() override {
    gfxSetPenState(0, 0, nullptr, 0);
    gfxPaintState() = gfxPaintModes{};
    EngineTest::TearDown();
  }
};

TEST_F(PicturePaintTest, AnOleItemShowsItsPictureItsShadowAsARectangleOrItsPlaceholder) {
  TestPicture picture(100, 50);
  qxItem* item = objNewItem(static_cast<qxPage*>(nullptr));
  item->type = type_code::kItemClass | item_kind::kOle;
  // The frame is 100 x 50 like the picture, so canvas point (60, 40) shows picture pixel (50, 30),
  // well away from the blue edge. Point (120, 70) lies beyond the frame's right 110 and bottom 60,
  // so blue there can come from the shadow alone.
  item->frame.unscaled = item->bounds.unscaled = {10, 10, 110, 60};
  item->style->flags = 0x0001 | 0x0004;
  item->style->groups[3].value = item->style->groups[4].value = 20;
  item->style->colors[4] = item->style->colors[5] = {0, 0, 255, 0};
  item->style->picture = picture.get();
  {
    EngineCanvas canvas(200, 100);
    gfxPaintItem(item);
    EXPECT_EQ(canvas.At(60, 40), kRed);    // the object's picture, stretched into the frame
    EXPECT_EQ(canvas.At(120, 70), kBlue);  // its shadow, a plain rectangle
  }
  item->style->flags = 0x0001;
  item->style->picture = nullptr;
  {
    EngineCanvas canvas(200, 100);
    // The ground is blackened first because a white fill would not show on a white canvas. (5, 5)
    // lies outside the frame and has to stay black, which proves that the fill keeps to the item.
    PatBlt(canvas.dc(), 0, 0, 200, 100, BLACKNESS);
    oleDrawItem(item, nullptr);
    EXPECT_EQ(canvas.At(100, 45), kWhite) << "no server renders a picture: the frame is filled white";
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 0));
    EXPECT_NE(canvas.At(10, 10), kWhite) << "the placeholder's bevel";
  }
  objFreeItem(item);
}

TEST_F(PicturePaintTest, PlacementsOfA100By50PictureInA300By300Item) {
  TestPicture picture(100, 50);
  struct Case {
    SHORT placement;
    RECT drawn;
  };
  // The picture is twice as wide as high. Centred at natural size it leaves (300 - 100) / 2 = 100
  // at the sides and (300 - 50) / 2 = 125 above. Fitted to the width of 300 it becomes 150 high,
  // which leaves 75 above and below.
  const Case cases[] = {
      {1, {100, 125, 200, 175}},  // natural size, centred
      {5, {0, 75, 300, 225}},     // doubled to cover, then fitted and centred
      {0, {0, 0, 300, 300}},      // stretched
      {4, {0, 0, 300, 300}},      // four corners are a fill's; here stretched
  };
  for (const Case& c : cases) {
    EngineCanvas canvas(300, 300);
    qxDrawOptions options{};
    options.placement = c.placement;
    EXPECT_EQ(gfxDrawPictureResource(picture.get(), {0, 0, 300, 300}, &options), 0);
    const RECT inked = canvas.Inked();
    EXPECT_TRUE(EqualRect(&inked, &c.drawn)) << c.placement << ": " << inked.left << "," << inked.top << ","
                                            << inked.right << "," << inked.bottom;
  }
}

TEST_F(PicturePaintTest, TilesStartAtTheTopLeftAndTheLastAreClipped) {
  TestPicture picture(100, 50);
  // The canvas is larger than the 300 x 280 target, so a tile that ran over would widen the inked
  // box. Three columns and six rows cover the target; the last row starts at 250 and keeps 30 of
  // its 50 lines, which still includes the centre probed at 275.
  EngineCanvas canvas(320, 320);
  qxDrawOptions options{};
  options.placement = 2;
  gfxDrawPictureResource(picture.get(), {0, 0, 300, 280}, &options);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(canvas.At(column * 100, row * 50), kBlue) << row << "," << column;
      EXPECT_EQ(canvas.At(column * 100 + 50, row * 50 + 25), kRed) << row << "," << column;
    }
  }
  const RECT inked = canvas.Inked();
  const RECT expected{0, 0, 300, 280};
  EXPECT_TRUE(EqualRect(&inked, &expected));
}

TEST_F(PicturePaintTest, ShadowModeDrawsNoPicture) {
  TestPicture picture(100, 50);
  EngineCanvas canvas(300, 300);
  // Skipping the picture in shadow mode counts as success: the call returns 0 and leaves no ink.
  gfxPaintState().shadowMode = TRUE;
  EXPECT_EQ(gfxDrawPictureResource(picture.get(), {0, 0, 300, 300}, nullptr), 0);
  const RECT inked = canvas.Inked();
  EXPECT_TRUE(IsRectEmpty(&inked));
}

TEST_F(PicturePaintTest, AScreenPictureOnA600DpiPrinterIsPlacedInThePresentationsUnits) {
  ASSERT_EQ(gfxScreenScale()->resolutionX, 96);
  qxPresentation* presentation = objNewPresentation();
  // The presentation counts 72 units to the inch and the screen 96 pixels. A picture of 96 x 48
  // pixels is therefore 1 x 0.5 inch, which makes 72 x 36 units on the printer, while the screen
  // DC reports the plain pixel count.
  presentation->scale = {0, 0, 0x10000, 0x10000, 72, 72};
  TestPicture picture(96, 48);
  picture.record().head.presentation = presentation;
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string out = std::string(tmp != nullptr ? tmp : "/tmp") + "/picture-600.png";
  WriteProfileStringA("devices", "Fine Printer", "qndraster,LPT1:");
  WriteProfileStringA("Fine Printer", "Resolution", "600");
  HDC printer = CreateDCA(nullptr, "Fine Printer", out.c_str(), nullptr);
  ASSERT_NE(printer, 0u);
  SIZE size{};
  EXPECT_TRUE(gfxPictureStoredSize(printer, picture.get(), &size));
  EXPECT_EQ(size.cx, 72);
  EXPECT_EQ(size.cy, 36);
  EngineCanvas screen(10, 10);
  EXPECT_TRUE(gfxPictureStoredSize(screen.dc(), picture.get(), &size));
  EXPECT_EQ(size.cx, 96);  // on the screen no resolution change
  DeleteDC(printer);
  objFreePresentation(presentation);
}

TEST_F(PicturePaintTest, NaturalSizeComesFromTheStoredRectangleOrTheMedia) {
  TestPicture picture(40, 30);
  RECT out{};
  // The first call has no usable frame and falls back on the DIB's 40 x 30. Once a frame of 20 x
  // 10 is stored, that wins over the media. A null resource returns 0 and empties the rectangle,
  // which still held the previous result.
  EXPECT_EQ(objItemNaturalSize(picture.get(), &out), 1);
  EXPECT_EQ(out.right, 40);
  EXPECT_EQ(out.bottom, 30);
  picture.record().frame = {0, 0, 20, 10};  // the stored rectangle at the screen's record
  EXPECT_EQ(objItemNaturalSize(picture.get(), &out), 1);
  EXPECT_EQ(out.right, 20);
  EXPECT_EQ(objItemNaturalSize(nullptr, &out), 0);
  EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(ActorFrames, TheFrameAtATimeWrapsIntoTheLoopRange) {
  struct Case {
    LONG count, rate, loop;
    BOOL looping;
    DWORD elapsed;
    LONG frame;
  };
  // The running frame number is n = elapsed * rate / 1000, so 2000 ms at rate 5 gives 10. A loop
  // value of 4 counts from one and means index 3, which leaves a range of 10 - 3 = 7 frames.
  // Wrapping starts when n reaches the count, and loop 0 wraps over the whole actor.
  const Case cases[] = {
      {10, 5, 4, TRUE, 2000, 6},   // n = 10 wraps to 3 + 10 mod 7: the 7th frame
      {10, 5, 4, TRUE, 1800, 9},   // not yet at the end
      {10, 5, 4, FALSE, 2000, 9},  // without looping the last stays
      {10, 5, 0, TRUE, 2600, 3},   // from the first frame: 13 mod 10
      {10, 0, 0, TRUE, 2600, 0},   // no rate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfxActorFrameAt(c.count, c.rate, c.loop, c.looping, c.elapsed), c.frame) << c.elapsed;
  }
}

// An actor of ten 4 x 4 frames, each one grey level brighter, drawn straight from its DIBs.
class ActorPaintTest : public PicturePaintTest {
 protected:
  // Builds a presentation with one page and one item that shows the actor. The loop start 4, rate
  // 5 and looping switch repeat the first case of the frame table above, so the painted frames can
  // be worked out with the same formula.
  void SetUp() override {
    PicturePaintTest::SetUp();
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
    presentation_ = objNewPresentation();
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
    actor_ = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
    actor_->head.presentation = presentation_;
    actor_->rect = {-2, -2, 2, 2};
    actor_->lo = 4;
    for (int i = 0; i < 10; ++i) {
      qxMediaInstance* frame = objNewMediaInstance();
      // Frame i has grey level 20 * i, so a painted level divided by 20 is the zero-based frame
      // index: 120 is index 6.
      const BYTE level = static_cast<BYTE>(20 * i);
      bxPackedDib dib = SolidDib(4, 4, RGB(level, level, level), RGB(level, level, level));
      frame->dib = GlobalHandle(dib);
      GlobalUnlock(frame->dib);
      frame->rect = {0, 0, 4, 4};
      frame->kind = 1;
      frame->actor = &actor_->head;
      objAddMediaInstance(&actor_->head, frame);
    }
    item_ = objNewItem(page_);
    item_->type = type_code::kItemClass | item_kind::kActor;
    item_->actor = &actor_->head;
    item_->frame.unscaled = item_->bounds.unscaled = {0, 0, 40, 40};
    item_->file.values[1] = 5;
    item_->file.lpSwitch = 1;
    objInsertItem(page_, item_);
  }
  // The show record is a local of the test body and is gone by now, so its pointer is cleared
  // first. The item drops the actor before the actor is freed, which leaves no stale pointer for
  // the freeing of the presentation. The clock source goes back last, as it is process-wide.
  void TearDown() override {
    presentation_->show = nullptr;
    item_->actor = nullptr;
    objFreeResource(&actor_->head);
    objFreePresentation(presentation_);
    platform::SetClockSource(nullptr);
    PicturePaintTest::TearDown();
  }
  BYTE LevelAt(const EngineCanvas& canvas) const { return GetRValue(canvas.At(20, 20)); }
  std::shared_ptr<platform::VirtualClock> clock_;
  qxPresentation* presentation_ = nullptr;
  qxPage* page_ = nullptr;
  qxActor* actor_ = nullptr;
  qxItem* item_ = nullptr;
};

TEST_F(ActorPaintTest, OutsideAShowTheFirstFrameFillsTheItem) {
  EngineCanvas canvas(40, 40);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  // The canvas is white and frame 0 is black, so black near both corners shows that the 4 x 4
  // frame was stretched over the full 40 x 40 item.
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(38, 38), RGB(0, 0, 0));
}

TEST_F(ActorPaintTest, DuringAShowTheFrameFollowsTheClockAndLoops) {
  shwShowRecord show;
  show.presentation = presentation_;
  presentation_->show = &show;
  EngineCanvas canvas(40, 40);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 0);
  // Time counts from the show's first paint, not from the clock's zero. The clock now reads 3000;
  // taken as elapsed time that would give n = 15 and index 3 + 15 mod 7 = 4, level 80, instead of
  // the 120 expected below.
  clock_->advance(2000);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 0);  // only an advance moves it on
  // Bit 0x0200 asks the next paint to move the actor on. The paint clears it again, so it has to
  // be set before each further step.
  show.items[item_].runFlags |= 0x0200;
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 120);  // the 7th frame
  EXPECT_EQ(show.items[item_].runFlags & 0x0200, 0);
  clock_->advance(600);  // n = 13: 3 + 13 mod 7, the last frame
  show.items[item_].runFlags |= 0x0200;
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 180);
  EXPECT_EQ(show.items[item_].runFlags & 0x0088, 0x0088);
}

TEST_F(ActorPaintTest, AShowsActorItemShowsTheFrameTheShowGivesIt) {
  // The hook is a plain function pointer and its lambda cannot capture, so the frame it returns
  // has to be reachable through a static.
  static qxMediaInstance* given = nullptr;
  given = gfxNthActorFrame(actor_, 5);
  const gfxShowHooks kept = gfxShows();
  gfxShowHooks fake = kept;
  fake.actorFrame = [](shwShowRecord*, qxItem*, qxActor*) { return given; };
  gfxSetShowHooks(fake);
  shwShowRecord show;
  show.presentation = presentation_;
  presentation_->show = &show;
  EngineCanvas canvas(40, 40);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  // The hooks are put back before the checks, so a failed check cannot leave the fake installed
  // for later tests.
  gfxSetShowHooks(kept);
  EXPECT_EQ(LevelAt(canvas), 100);
  EXPECT_TRUE(show.items.empty()) << "the frame is the show's to keep";
}

// A movie item's frame is drawn by the player the show keeps for it during a
// show, else by the movie's own; the first frame drawn becomes the poster.
TEST_F(PicturePaintTest, AMovieItemsFrameComesFromTheShowsPlayerOrItsOwn) {
  struct Seen {
    int prepared = 0;
    std::vector<void*> players;
    bool inShow = false;
  };
  static Seen seen;
  // A static keeps its contents when the test is repeated in one process, so the record of calls
  // is emptied at the start.
  seen = {};
  static int ownPlayer = 0;
  static int showPlayer = 0;
  static bxPackedDib frame = nullptr;
  frame = SolidDib(8, 6, kRed, kRed);
  const gfxShowHooks keptShows = gfxShows();
  const gfxMovieHooks keptMovies = gfxMovies();
  gfxShowHooks shows = keptShows;
  // The address of showPlayer serves as the show, and the moviePlayer hook returns that same
  // address as the player. The list of players then tells directly which path each of the two
  // paints took.
  shows.showOf = [](const qxPage*) { return seen.inShow ? reinterpret_cast<shwShowRecord*>(&showPlayer) : nullptr; };
  shows.moviePlayer = [](shwShowRecord* show, const qxItem*) -> void* { return show; };
  gfxSetShowHooks(shows);
  gfxSetMovieHooks({
      [](qxMovie*) -> LONG {
        ++seen.prepared;
        return 1;
      },
      [](void* player, HDC, const RECT&, LONG) -> void* {
        seen.players.push_back(player);
        return frame;
      },
  });
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  movie->player = static_cast<qxMoviePlayer*>(bxNewPtrN(sizeof(qxMoviePlayer)));
  movie->player->instance = &ownPlayer;
  qxPage page{};
  qxItem item{};
  item.type = type_code::kItemClass | item_kind::kMovie;
  item.movie = &movie->head;
  item.page = &page;
  {
    EngineCanvas canvas(200, 100);
    gfxPaintMovieItem(&item, {0, 0, 200, 100});
    seen.inShow = true;
    gfxPaintMovieItem(&item, {0, 0, 200, 100});
  }
  gfxSetShowHooks(keptShows);
  gfxSetMovieHooks(keptMovies);
  EXPECT_EQ(seen.prepared, 2);
  EXPECT_EQ(seen.players, (std::vector<void*>{&ownPlayer, &showPlayer}));
  BITMAPINFOHEADER poster{};
  ASSERT_NE(movie->player->poster, HGLOBAL{});
  ASSERT_TRUE(bxDibInfo(GlobalLock(movie->player->poster), &poster));
  GlobalUnlock(movie->player->poster);
  EXPECT_EQ(poster.biWidth, 8);
  // instance points at a static int, not at a real player, and is cleared so that freeing the
  // movie does not find it.
  movie->player->instance = nullptr;
  objFreeResource(&movie->head);
  // The frame is still the test's to free after the movie and its poster are gone, so painting
  // must not take over the block that the player returned.
  bxFreeDibBlock(frame);
}

TEST_F(PicturePaintTest, AMaskPaintsItsShapeInTheFillColour) {
  EngineCanvas canvas(20, 20);
  // White is transparent, black opaque: a black 10 x 10 square in the middle.
  const HBITMAP mask = CreateBitmap(20, 20, 1, 1, nullptr);
  const HDC memory = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(memory, mask);
  PatBlt(memory, 0, 0, 20, 20, WHITENESS);
  PatBlt(memory, 5, 5, 10, 10, BLACKNESS);
  // A bitmap can be selected into one DC at a time, so the mask has to leave this DC before
  // gfxBlitMask can use it.
  SelectObject(memory, old);
  DeleteDC(memory);
  gfxState().fill = {0, 0, 255, 0};
  gfxBlitMask(mask, canvas.dc(), {0, 0, 20, 20}, nullptr, 1, 0);
  EXPECT_EQ(canvas.At(10, 10), kBlue);
  EXPECT_EQ(canvas.At(2, 2), kWhite);
  DeleteObject(mask);
}

TEST_F(PicturePaintTest, AMovieItemWithoutAMovieShowsItsPlaceholder) {
  qxItem item{};
  item.type = type_code::kItemClass | item_kind::kMovie;
  EngineCanvas canvas(200, 100);
  // item.movie is null here, and the call must still leave some ink in place of the missing frame.
  gfxPaintMovieItem(&item, {0, 0, 200, 100});
  const RECT inked = canvas.Inked();
  EXPECT_FALSE(IsRectEmpty(&inked));
}

TEST_F(PicturePaintTest, APrintedMovieItemShowsItsStoredFrame) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string dir = tmp != nullptr ? tmp : "/tmp";
  const std::string path = dir + "/green.avi";
  const std::string command =
      "ffmpeg -v error -y -f lavfi -i color=c=0x00C000:size=64x48:rate=25:duration=1 -c:v mpeg4 -q:v 2 '" + path + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  std::snprintf(movie->path, sizeof movie->path, "%s", path.c_str());
  std::snprintf(movie->name, sizeof movie->name, "%s", "Green");
  qxItem item{};
  item.type = type_code::kItemClass | item_kind::kMovie;
  item.movie = &movie->head;
  const std::string out = dir + "/movie-printed.png";
  WriteProfileStringA("devices", "Movie Printer", "qndraster,LPT1:");
  WriteProfileStringA("Movie Printer", "Resolution", "72");
  HDC printer = CreateDCA(nullptr, "Movie Printer", out.c_str(), nullptr);
  ASSERT_NE(printer, 0u);
  const HDC previous = gfxSetCurrentDC(printer);
  gfxPaintMovieItem(&item, {10, 10, 210, 160});
  ASSERT_NE(movie->player, nullptr);
  ASSERT_NE(movie->player->poster, 0u);
  // (110, 85) is the centre of the target rectangle. The film's green is 192, but the MPEG-4
  // coding is lossy, so the checks allow a range around it. The mask drops the top byte of the
  // COLORREF.
  const COLORREF middle = GetPixel(printer, 110, 85) & 0xFFFFFF;
  EXPECT_LT(GetRValue(middle), 40);
  EXPECT_GT(GetGValue(middle), 150);
  EXPECT_LT(GetBValue(middle), 40);
  // The printer must stop being the current DC before it is deleted, or later painting would go to
  // a dead handle.
  gfxSetCurrentDC(previous);
  DeleteDC(printer);
  objFreeResource(&movie->head);
}

TEST(EngineMessageBoxes, AMissingStringShowsNothing) { EXPECT_EQ(engMessageBoxId(64999, 0), -1); }

}  // namespace picture_paint
