#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <qndul50/dib.h>

#include <functional>
#include <memory>

#include "loader/flburst.h"
#include "model/model.h"
#include "render/palettes.h"
#include "render/pen_state.h"
#include "render/picture_paint.h"
#include "tests/engine_canvas.h"
#include "tests/fakes.h"

namespace composed_image {

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kArea{0, 0, 40, 20};

// The display's depth: the mask blit keeps a composed image only for DCs of that depth.
WORD DisplayBits() {
  const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  DeleteDC(screen);
  return static_cast<WORD>(bits);
}

// A 24-bit DIB of one colour, its left half `left` when given.
HGLOBAL Dib(COLORREF colour, COLORREF left = CLR_INVALID) {
  bxPackedDib dib = bxCreateDib(24, 8, 4);
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 8; ++x) {
      const COLORREF c = x < 4 && left != CLR_INVALID ? left : colour;
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  const HGLOBAL handle = GlobalHandle(dib);
  GlobalUnlock(handle);
  return handle;
}

// An 8 x 4 mask, white (transparent) on its left half unless all opaque.
HBITMAP Mask(bool allOpaque) {
  const HBITMAP mask = CreateBitmap(8, 4, 1, 1, nullptr);
  const HDC memory = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(memory, mask);
  PatBlt(memory, 0, 0, 8, 4, BLACKNESS);
  if (!allOpaque) PatBlt(memory, 0, 0, 4, 4, WHITENESS);
  SelectObject(memory, old);
  DeleteDC(memory);
  return mask;
}

bool Alive(HBITMAP bitmap) { return GetObjectType(bitmap) == OBJ_BITMAP; }

class ComposedImageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(gfxInitPalettes());
  }
  void TearDown() override {
    gfxSetPenState(0, 0, nullptr, 0);
    gfxFreePalettes();
    EngineTest::TearDown();
  }
  // A green canvas at the display's depth, the engine's DC while it lives.
  static std::unique_ptr<EngineCanvas> Canvas() {
    auto canvas = std::make_unique<EngineCanvas>(kArea.right, kArea.bottom, DisplayBits());
    const HBRUSH green = CreateSolidBrush(kGreen);
    FillRect(canvas->dc(), &kArea, green);
    DeleteObject(green);
    return canvas;
  }
};

// A loaded picture: a red DIB whose mask leaves its left half transparent.
qxPicture* MaskedPicture() {
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->dib = Dib(kRed);
  picture->mask = Mask(false);
  picture->state.flags = media_flag::kLoaded;
  picture->frame.left = -32000;
  return picture;
}

TEST_F(ComposedImageTest, ASecondPaintOfAMaskedPictureReusesItsComposedImage) {
  qxPicture* picture = MaskedPicture();
  for (int paint = 0; paint < 2; ++paint) {
    const HBITMAP before = picture->composed;
    auto canvas = Canvas();
    ASSERT_EQ(gfxDrawPictureResource(&picture->head, kArea, nullptr), 0);
    EXPECT_EQ(canvas->At(5, 10), kGreen) << paint << ": the transparent half keeps what lay below";
    EXPECT_EQ(canvas->At(35, 10), kRed) << paint;
    ASSERT_TRUE(Alive(picture->composed));
    if (paint == 1) {
      EXPECT_EQ(picture->composed, before) << "the kept image is drawn again";
    }
  }
  const HBITMAP composed = picture->composed;
  objFreeResource(&picture->head);
  EXPECT_FALSE(Alive(composed)) << "freeing the picture frees its composed image";
}

TEST_F(ComposedImageTest, APaletteChangeANewMaskOrNewPictureDataRecomposes) {
  struct Case {
    const char* change;
    std::function<void(qxPicture*)> apply;
    COLORREF left;
    COLORREF right;
  };
  const Case cases[] = {
      {"palette", [](qxPicture*) { gfxLoadEnginePalette(gfxBasePalette()); }, kGreen, kRed},
      {"mask",
       [](qxPicture* p) {
         DeleteObject(p->mask);
         p->mask = Mask(true);
       },
       kRed, kRed},
      {"data",
       [](qxPicture* p) {
         GlobalFree(p->dib);
         p->dib = Dib(kBlue);
       },
       kGreen, kBlue},
  };
  for (const Case& c : cases) {
    qxPicture* picture = MaskedPicture();
    {
      auto canvas = Canvas();
      gfxDrawPictureResource(&picture->head, kArea, nullptr);
    }
    const HBITMAP first = picture->composed;
    ASSERT_TRUE(Alive(first)) << c.change;
    c.apply(picture);
    auto canvas = Canvas();
    gfxDrawPictureResource(&picture->head, kArea, nullptr);
    EXPECT_FALSE(Alive(first)) << c.change << ": the stale image is freed";
    EXPECT_TRUE(Alive(picture->composed)) << c.change;
    EXPECT_EQ(canvas->At(5, 10), c.left) << c.change;
    EXPECT_EQ(canvas->At(35, 10), c.right) << c.change;
    objFreeResource(&picture->head);
  }
}

TEST_F(ComposedImageTest, AnActorFrameKeepsItsComposedBitmapUntilThePaletteChanges) {
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  qxMediaInstance* frame = objNewMediaInstance();
  frame->dib = Dib(kRed, kWhite);
  frame->transparent = {255, 255, 255, 0};
  frame->rect = {0, 0, 8, 4};
  objAddMediaInstance(&actor->head, frame);
  HBITMAP kept = 0;
  for (int paint = 0; paint < 3; ++paint) {
    if (paint == 2) gfxLoadEnginePalette(gfxBasePalette());
    auto canvas = Canvas();
    gfxDrawActorInstance(canvas->dc(), frame, kArea);
    EXPECT_EQ(canvas->At(5, 10), kGreen) << paint << ": white is the frame's transparent colour";
    EXPECT_EQ(canvas->At(35, 10), kRed) << paint;
    ASSERT_TRUE(Alive(frame->bitmap)) << paint;
    if (paint == 1) {
      EXPECT_EQ(frame->bitmap, kept) << "the second paint reuses the composed frame";
    }
    if (paint == 2) {
      EXPECT_FALSE(Alive(kept)) << "a new palette recomposes it";
    }
    kept = frame->bitmap;
  }
  objFreeResource(&actor->head);
  EXPECT_FALSE(Alive(kept));
}

}  // namespace composed_image
