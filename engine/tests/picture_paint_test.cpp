#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/profile.h>

#include <qndul50/dib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/picture_paint.h"
#include "render/scale.h"
#include "show/show_record.h"
#include "tests/fakes.h"

namespace picture_paint {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 24-bit canvas selected into a memory DC and made the engine's DC.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
    previous_ = gfxSetCurrentDC(dc_);
  }
  ~Canvas() {
    gfxSetCurrentDC(previous_);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // The bounds of the pixels that are not white.
  RECT Inked() const {
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At(x, y) == kWhite) continue;
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
      }
    }
    return r;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
};

bxPackedDib SolidDib(LONG w, LONG h, COLORREF inside, COLORREF border) {
  bxPackedDib dib = bxCreateDib(24, w, h);
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      const COLORREF c = (x == 0 || y == h - 1) ? border : inside;  // rows count from the bottom
      BYTE* p = bxDibXY(dib, x, y);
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
    picture_.dib = GlobalHandle(dib);
    GlobalUnlock(picture_.dib);
    picture_.state.flags = media_flag::kLoaded;
    picture_.frame.left = -32000;
  }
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
  void TearDown() override {
    gfxSetPenState(0, 0, nullptr, 0);
    gfxPaintState() = gfxPaintModes{};
    EngineTest::TearDown();
  }
};

TEST_F(PicturePaintTest, PlacementsOfA100By50PictureInA300By300Item) {
  TestPicture picture(100, 50);
  struct Case {
    SHORT placement;
    RECT drawn;
  };
  const Case cases[] = {
      {1, {100, 125, 200, 175}},  // natural size, centred
      {5, {0, 75, 300, 225}},     // doubled to cover, then fitted and centred
      {0, {0, 0, 300, 300}},      // stretched
      {4, {0, 0, 300, 300}},      // four corners are a fill's; here stretched
  };
  for (const Case& c : cases) {
    Canvas canvas(300, 300);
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
  Canvas canvas(320, 320);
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
  Canvas canvas(300, 300);
  gfxPaintState().shadowMode = TRUE;
  EXPECT_EQ(gfxDrawPictureResource(picture.get(), {0, 0, 300, 300}, nullptr), 0);
  const RECT inked = canvas.Inked();
  EXPECT_TRUE(IsRectEmpty(&inked));
}

TEST_F(PicturePaintTest, AScreenPictureOnA600DpiPrinterIsPlacedInThePresentationsUnits) {
  ASSERT_EQ(gfxScreenScale()->resolutionX, 96);
  qxPresentation* presentation = objNewPresentation();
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
  Canvas screen(10, 10);
  EXPECT_TRUE(gfxPictureStoredSize(screen.dc(), picture.get(), &size));
  EXPECT_EQ(size.cx, 96);  // on the screen no resolution change
  DeleteDC(printer);
  objFreePresentation(presentation);
}

TEST_F(PicturePaintTest, NaturalSizeComesFromTheStoredRectangleOrTheMedia) {
  TestPicture picture(40, 30);
  RECT out{};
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
      const BYTE level = static_cast<BYTE>(20 * i);
      bxPackedDib dib = SolidDib(4, 4, RGB(level, level, level), RGB(level, level, level));
      frame->dib = GlobalHandle(dib);
      GlobalUnlock(frame->dib);
      frame->rect = {0, 0, 4, 4};
      frame->value = 1;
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
  void TearDown() override {
    presentation_->show = nullptr;
    item_->actor = nullptr;
    objFreeResource(&actor_->head);
    objFreePresentation(presentation_);
    platform::SetClockSource(nullptr);
    PicturePaintTest::TearDown();
  }
  BYTE LevelAt(const Canvas& canvas) const { return GetRValue(canvas.At(20, 20)); }
  std::shared_ptr<platform::VirtualClock> clock_;
  qxPresentation* presentation_ = nullptr;
  qxPage* page_ = nullptr;
  qxActor* actor_ = nullptr;
  qxItem* item_ = nullptr;
};

TEST_F(ActorPaintTest, OutsideAShowTheFirstFrameFillsTheItem) {
  Canvas canvas(40, 40);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(38, 38), RGB(0, 0, 0));
}

TEST_F(ActorPaintTest, DuringAShowTheFrameFollowsTheClockAndLoops) {
  shwShowRecord show;
  show.presentation = presentation_;
  presentation_->show = &show;
  Canvas canvas(40, 40);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 0);
  clock_->advance(2000);
  gfxPaintActorItem(item_, item_->frame.unscaled);
  EXPECT_EQ(LevelAt(canvas), 0);  // only an advance moves it on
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

TEST_F(PicturePaintTest, AMaskPaintsItsShapeInTheFillColour) {
  Canvas canvas(20, 20);
  // White is transparent, black opaque: a black 10 x 10 square in the middle.
  const HBITMAP mask = CreateBitmap(20, 20, 1, 1, nullptr);
  const HDC memory = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(memory, mask);
  PatBlt(memory, 0, 0, 20, 20, WHITENESS);
  PatBlt(memory, 5, 5, 10, 10, BLACKNESS);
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
  Canvas canvas(200, 100);
  gfxPaintMovieItem(&item, {0, 0, 200, 100});
  const RECT inked = canvas.Inked();
  EXPECT_FALSE(IsRectEmpty(&inked));
}

TEST(EngineMessageBoxes, AMissingStringShowsNothing) { EXPECT_EQ(engMessageBoxId(64999, 0), -1); }

}  // namespace picture_paint
