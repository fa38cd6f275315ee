// A whole slide painted into a 24-bit DIB by the page painter: a gradient
// background, a shadowed rectangle, text, a picture and a button, against a
// reviewed picture (ImageMagick decides; QND_UPDATE_GOLDENS=1 rewrites it).
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/gdi/png.h>

#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <qndtest/outside_tools.h>

#include "loader/flburst.h"
#include "model/model.h"
#include "render/button_paint.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txobject.h"

namespace slide_golden {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Runs a command through the shell and returns what it printed. Standard error is merged into the
// output because ImageMagick's compare prints its metric there. A pipe that can't be opened gives
// an empty string.
std::string Shell(const std::string& command) {
  std::string out;
  // The deleter is pclose, so the child process is waited for on the way out of the function.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

// Makes an item of the given kind whose frame and bounds are the same rectangle, then inserts it
// in the page. Later items are added after earlier ones, and the caller goes on filling in the
// style through the returned pointer.
qxItem* AddItem(qxPage* page, BYTE kind, const RECT& r) {
  qxItem* item = objNewItem(page);
  item->type = type_code::kItemClass | kind;
  item->frame.unscaled = item->bounds.unscaled = r;
  item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
  objInsertItem(page, item);
  return item;
}

// A 64 x 48 picture of colour bands.
qxMediaResource* BandsPicture(qxPresentation* presentation) {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  // At 64 by 48 the products below stay within a byte: 63 * 4 is 252 and 47 * 5 is 235.
  bxPackedDib dib = bxCreateDib(24, 64, 48);
  for (LONG y = 0; y < 48; ++y) {
    for (LONG x = 0; x < 64; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      // A 24-bit DIB stores its pixels as blue, green, red, so p[2] is the red channel.
      p[0] = static_cast<BYTE>(x * 4);
      p[1] = static_cast<BYTE>(y * 5);
      // Red alternates in squares of eight pixels: (8, 0) gives 1 + 0, odd, so 220, while (8, 8)
      // gives 1 + 1, even, so 40.
      p[2] = static_cast<BYTE>((x / 8 + y / 8) % 2 != 0 ? 220 : 40);
    }
  }
  // The resource keeps the memory handle, not the pointer. Once the block is unlocked, dib must
  // not be used again.
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  picture->state.flags = media_flag::kLoaded;
  picture->frame.left = -32000;
  objAddResource(presentation, &picture->head);
  return &picture->head;
}

class SlideGoldenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QND_REQUIRE_PROGRAMS("compare");
    // The process id in the name keeps test runs at the same time out of each other's directories.
    dir_ = std::filesystem::temp_directory_path() / ("qnd_slide_golden_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so its first row is the top of the slide.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    // The bitmap that was in the DC is kept, since ours has to be selected out again before it can
    // be deleted.
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
    previous_ = gfxSetCurrentDC(dc_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, kWidth, kHeight};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
  }
  // Checks the presentation and the DC before releasing them, because both are still null if SetUp
  // stopped early.
  void TearDown() override {
    if (presentation_ != nullptr) objFreePresentation(presentation_);
    gfxSetCurrentDC(previous_);
    gfxSetPenState(0, 0, nullptr, 0);
    if (dc_ != 0) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
      DeleteDC(dc_);
    }
    // With an error code remove_all reports a failure instead of throwing, so leftover files can't
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    EngineTest::TearDown();
  }
  // Fills the slide with one item of each sort under test. The background hangs on the page's own
  // pointer, while the others go through AddItem into its item list.
  void BuildSlide() {
    qxItem* background = objNewItem(slide_);
    background->frame.unscaled = background->bounds.unscaled = {0, 0, kWidth, kHeight};
    background->frame.cached = background->bounds.cached = {-32000, 0, 0, 0};
    background->style->flags = 0x0001;
    background->style->mode = 1;
    // A gradient object of two stops, top to bottom.
    qxDataPair* gradient = objNewDataPair();
    ASSERT_NE(gradient, nullptr);
    gradient->values = static_cast<LONG*>(bxNewPtrN(2 * sizeof(LONG)));
    ASSERT_NE(gradient->values, nullptr);
    const qxColor stops[2] = {{20, 40, 120, 0}, {200, 220, 255, 0}};
    // Each LONG of the values holds the four bytes of one qxColor, hence two LONGs for two stops.
    std::memcpy(gradient->values, stops, sizeof stops);
    gradient->kind = 2;
    gradient->reference = 2;
    background->style->dataPair = gradient;
    slide_->background = background;

    qxItem* box = AddItem(slide_, item_kind::kRectangle, {60, 200, 260, 330});
    box->style->flags = 0x0001 | 0x0002 | 0x0004;
    box->style->colors[0] = {240, 180, 40, 0};
    box->style->colors[2] = {90, 40, 0, 0};
    box->style->colors[4] = box->style->colors[5] = {30, 30, 30, 0};
    box->style->groups[1].value = box->style->groups[2].value = 3;
    // These two are the shadow's offsets, right and down. Without them the shadow flag would draw
    // nothing.
    box->style->groups[3].value = box->style->groups[4].value = 8;

    qxItem* title = AddItem(slide_, item_kind::kText, {40, 40, 600, 120});
    title->style->flags = 0;
    // The text is typed into a fresh instance first, and the filled instance is then wrapped in
    // the record the item holds.
    qxObject* instance = txObject(txNewInstance(presentation_->textContext));
    ASSERT_GT(txReplaceSelection(instance, "Painted slide"), 0);
    title->text = objNewTextRecord(instance);

    qxItem* picture = AddItem(slide_, item_kind::kPicture, {340, 180, 560, 340});
    picture->style->flags = 0;
    picture->style->picture = BandsPicture(presentation_);
    picture->style->fileByte = 5;

    qxItem* button = AddItem(slide_, item_kind::kButton, {420, 380, 580, 440});
    button->style->flags = 0x0001;
    button->style->colors[0] = {150, 150, 160, 0};
    button->style->colors[1] = {60, 60, 140, 0};
    auto* bevel = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
    ASSERT_NE(bevel, nullptr);
    bevel->kind = kBevelRounded;
    bevel->flags = kBevelFace | kBevelBands;
    bevel->widths[0].value = 4;
    bevel->widths[1].value = -2;
    button->button = bevel;
  }

  std::filesystem::path dir_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
};

TEST_F(SlideGoldenTest, ASlideOfEveryKindMatchesItsReviewedPicture) {
  BuildSlide();
  // The target is exactly the page's size, so fitting neither scales nor shifts the slide.
  const RECT target{0, 0, kWidth, kHeight};
  gfxDrawSlide(slide_, &target, TRUE, nullptr, nullptr, FALSE);
  const std::string golden = std::string(std::getenv("QND_TEST_DATA")) + "/pixels/painted_slide.png";
  // Only the exact value 1 rewrites the picture, and that run returns without comparing anything.
  if (const char* update = std::getenv("QND_UPDATE_GOLDENS"); update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(QndSaveDCPng(dc_, golden.c_str()));
    return;
  }
  const std::string ours = (dir_ / "painted_slide.png").string();
  ASSERT_TRUE(QndSaveDCPng(dc_, ours.c_str()));
  // The AE metric counts the pixels that differ, and null: throws away the difference picture
  // compare would otherwise write.
  std::istringstream count(Shell("compare -metric AE '" + ours + "' '" + golden + "' null:"));
  long pixels = -1;
  count >> pixels;
  EXPECT_EQ(pixels, 0);
}

}  // namespace slide_golden
