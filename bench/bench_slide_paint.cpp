// A whole 1920 x 1080 slide painted by the page painter into a 32-bit DIB
// section: a gradient background, 12 framed shapes (one with a shadow), a
// 44-point title and five 28-point paragraphs, and a 1024 x 768 picture
// drawn at 960 x 720. Beside it in the same run: a memcpy of one frame, and
// pixman doing the same pixel work (the gradient, the shapes' fills, the
// scaled picture). Prints the times and ratios; the target is one 60 Hz
// frame (16.7 ms) and at most three times pixman's time.
#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "loader/flburst.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/shapes.h"
#include "text/txobject.h"

namespace {

using Clock = std::chrono::steady_clock;
// The slide's page, the DIB section and pixman's target all take this size, so one page unit is
// one pixel.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;
// A RECT's right and bottom are one past the last pixel, so the picture covers x 880 to 1839 and y
// 300 to 1019.
constexpr RECT kPictureRect{880, 300, 880 + 960, 300 + 720};

// Runs f exactly once and returns wall time from a clock that cannot step back.
template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fills in the item's type and rectangles before linking it into the page. Frame and bounds share
// the rectangle r, while the cached copies get -32000 on the left instead of r.
qxItem* AddItem(qxPage* page, BYTE kind, const RECT& r) {
  qxItem* item = objNewItem(page);
  item->type = type_code::kItemClass | kind;
  item->frame.unscaled = item->bounds.unscaled = r;
  item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
  objInsertItem(page, item);
  return item;
}

// The order matters: the text goes in first, then a selection spans it, then the size applies to
// that selection. Positions count from 1 and the end is one past the last character, so the
// 29-character title is selected as 1 to 30. Sizes are in sixteenths of a point, so 44 points is
// passed as 704.
void SetText(qxItem* item, qxPresentation* presentation, const char* text, LONG points) {
  qxObject* instance = txObject(txNewInstance(presentation->textContext));
  txReplaceSelection(instance, text);
  const txSelection all{1, static_cast<LONG>(std::strlen(text)) + 1, 1};
  txSetSelection(instance, &all);
  txSetFontSize(instance, points * 16);
  item->text = objNewTextRecord(instance);
  item->style->flags = 0;
}

// Holds the presentation to be painted, plus the rectangle and kind of each shape in two parallel
// vectors, from which PixmanScene rebuilds the same outlines.
struct Slide {
  qxPresentation* presentation = objNewPresentation();
  qxPage* page = objNewSlide();
  std::vector<RECT> shapes;
  std::vector<BYTE> kinds;
  bxPackedDib picture = bxCreateDib(32, kPictureWidth, kPictureHeight);

  Slide() {
    presentation->pageSetup.unscaled = {0, 0, kWidth, kHeight};
    presentation->pageSetup.cached = {-32000, 0, 0, 0};
    objLinkPage(presentation, page, kInsertLast, nullptr);
    qxItem* background = objNewItem(page);
    background->frame.unscaled = background->bounds.unscaled = {0, 0, kWidth, kHeight};
    background->style->flags = 0x0001 | 0x0200;
    // These two colours are repeated as the gradient stops in PixmanScene::Draw; change both
    // together or the two sides paint different backgrounds.
    background->style->colors[0] = {20, 40, 120, 0};
    background->style->colors[1] = {200, 220, 255, 0};
    background->style->fillPattern = 2;
    page->background = background;
    constexpr BYTE kKinds[4] = {1, 2, 4, 27};
    for (int i = 0; i < 12; ++i) {
      // Four columns and three rows. The last shape, i = 11, runs from 640,780 to 810,980, so the
      // grid ends left of the picture at x = 880.
      const LONG l = 40 + (i % 4) * 200, t = 300 + (i / 4) * 240;
      const RECT r{l, t, l + 170, t + 200};
      qxItem* shape = AddItem(page, kKinds[i % 4], r);
      // Bit 0x0004 gives the first shape alone its shadow.
      shape->style->flags = 0x0001 | 0x0002 | (i == 0 ? 0x0004 : 0);
      // The largest i is 11, giving 40 + 187 = 227 and 220 - 143 = 77, so the casts to BYTE lose
      // nothing.
      shape->style->colors[0] = {static_cast<BYTE>(40 + i * 17), 160, static_cast<BYTE>(220 - i * 13), 0};
      shape->style->colors[2] = {20, 20, 20, 0};
      shape->style->colors[4] = shape->style->colors[5] = {10, 10, 10, 0};
      shape->style->groups[1].value = shape->style->groups[2].value = 3;
      shape->style->groups[3].value = shape->style->groups[4].value = 10;
      shapes.push_back(r);
      kinds.push_back(kKinds[i % 4]);
    }
    SetText(AddItem(page, item_kind::kText, {60, 40, 1860, 140}), presentation, "Quarterly results at a glance", 44);
    SetText(AddItem(page, item_kind::kText, {60, 150, 1860, 290}), presentation,
            "Revenue grew in every region\nCosts fell for the third quarter\nTwo new products shipped\n"
            "Customer numbers doubled\nThe outlook stays bright",
            28);
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        BYTE* p = bxDibXY(picture, x, y);
        // Bytes are blue, green, red and unused, and x wraps at 256. At x = 300, y = 5 they are
        // 44, 5 and 41, which PixmanScene packs as 0x0029052C.
        p[0] = static_cast<BYTE>(x);
        p[1] = static_cast<BYTE>(y);
        p[2] = static_cast<BYTE>(x ^ y);
        p[3] = 0;
      }
    }
    auto* resource = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    // The resource keeps a global memory handle, not a pointer. The handle is looked up from the
    // locked pointer, and the lock is released only now that all the pixels are written; don't use
    // picture after this.
    resource->dib = GlobalHandle(picture);
    GlobalUnlock(resource->dib);
    resource->state.flags = media_flag::kLoaded;
    resource->frame.left = -32000;
    objAddResource(presentation, &resource->head);
    qxItem* item = AddItem(page, item_kind::kPicture, kPictureRect);
    item->style->flags = 0;
    item->style->picture = &resource->head;
  }
  ~Slide() { objFreePresentation(presentation); }
  // A copy would hold the same presentation pointer and free it a second time.
  Slide(const Slide&) = delete;
  Slide& operator=(const Slide&) = delete;
};

// Pixman's fixed format has 16 fraction bits, so 1080 becomes 70778880; whole values must stay
// within -32768 to 32767.
pixman_fixed_t Fixed(LONG v) { return pixman_int_to_fixed(v); }

// Pixman: the vertical gradient over the page, the 12 shapes filled as
// triangle fans of the same flattened outlines, the picture scaled.
struct PixmanScene {
  // The outlines are flattened once here, so Draw's time leaves that work out. The scene owns them
  // and frees them in the destructor.
  std::vector<qxShapeOutline*> outlines;
  pixman_image_t* source;
  std::vector<uint32_t> pictureBits;
  explicit PixmanScene(const Slide& slide) : pictureBits(static_cast<size_t>(kPictureWidth) * kPictureHeight) {
    for (size_t i = 0; i < slide.shapes.size(); ++i) {
      outlines.push_back(gfxShapeOutline(slide.shapes[i], slide.kinds[i], nullptr, 0));
    }
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        pictureBits[static_cast<size_t>(y) * kPictureWidth + x] =
            (static_cast<uint32_t>((x ^ y) & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) | (x & 0xFF);
      }
    }
    // Pixman uses this buffer in place without copying it, so pictureBits must not be resized or
    // destroyed while source lives. The destructor body drops source before the members go.
    source = pixman_image_create_bits(PIXMAN_x8r8g8b8, kPictureWidth, kPictureHeight, pictureBits.data(),
                                      kPictureWidth * 4);
    pixman_transform_t scale;
    // The transform maps target pixels back to source pixels, so the factor is source over target:
    // 1024 / 960 makes target column 480 read source column 512.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1024.0 / 960.0), pixman_double_to_fixed(768.0 / 720.0));
    pixman_image_set_transform(source, &scale);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  ~PixmanScene() {
    for (qxShapeOutline* o : outlines) gfxFreeOutline(o);
    pixman_image_unref(source);
  }
  PixmanScene(const PixmanScene&) = delete;
  PixmanScene& operator=(const PixmanScene&) = delete;

  // The gradient replaces every pixel of the target, so no clearing is needed between iterations;
  // the shapes and then the picture go over it.
  void Draw(pixman_image_t* target) const {
    // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 20 becomes 5140.
    const pixman_gradient_stop_t stops[2] = {{0, {20 * 257, 40 * 257, 120 * 257, 0xFFFF}},
                                             {pixman_fixed_1, {200 * 257, 220 * 257, 255 * 257, 0xFFFF}}};
    const pixman_point_fixed_t p1{0, 0}, p2{0, Fixed(kHeight)};
    pixman_image_t* gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(gradient);
    const pixman_color_t green{30 * 257, 180 * 257, 60 * 257, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&green);
    std::vector<pixman_triangle_t> triangles;
    for (const qxShapeOutline* o : outlines) {
      triangles.clear();
      // The centre of the bounds is the fan's shared corner, which fills a shape properly if its
      // whole outline can be seen from there.
      const LONG cx = (o->bounds.left + o->bounds.right) / 2, cy = (o->bounds.top + o->bounds.bottom) / 2;
      // Joins neighbouring points only: five points make four triangles, and fewer than two make
      // none. Closing the shape relies on the last point repeating the first.
      for (LONG i = 0; i + 1 < o->count; ++i) {
        triangles.push_back({{Fixed(cx), Fixed(cy)},
                             {Fixed(o->points[i].x), Fixed(o->points[i].y)},
                             {Fixed(o->points[i + 1].x), Fixed(o->points[i + 1].y)}});
      }
      // The one-bit mask makes each pixel wholly in or out, so the edges are not smoothed.
      pixman_composite_triangles(PIXMAN_OP_OVER, solid, target, PIXMAN_a1, 0, 0, 0, 0,
                                 static_cast<int>(triangles.size()), triangles.data());
    }
    pixman_image_unref(solid);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, kPictureRect.left,
                             kPictureRect.top, 960, 720);
  }
};

void BM_SlidePaintVsPixmanAndMemcpy(benchmark::State& state) {
  Slide slide;
  const PixmanScene scene(slide);
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // The negative height makes the rows run top-down, as they do in pixman's image.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  const HGDIOBJ old = SelectObject(dc, section);
  // Backs the peer image, so it must outlive the pixman_image_unref below.
  std::vector<uint32_t> peerPixels(static_cast<size_t>(kWidth) * kHeight);
  std::vector<uint32_t> copy(peerPixels.size());
  pixman_image_t* peer = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, peerPixels.data(), kWidth * 4);
  gfxSetCurrentDC(dc);
  gfxDrawSlide(slide.page, nullptr, FALSE, nullptr, nullptr, FALSE);  // fonts and caches warm
  double ours = 0, theirs = 0, copying = 0;
  for (auto _ : state) {
    // The three are timed in turn within each iteration, so a change in machine load touches them
    // alike. The benchmark's own time covers their sum; the counters separate them.
    ours += Seconds([&] { gfxDrawSlide(slide.page, nullptr, FALSE, nullptr, nullptr, FALSE); });
    theirs += Seconds([&] { scene.Draw(peer); });
    // At 32 bits a pixel the rows have no padding, so one copy of 8,294,400 bytes takes the whole
    // frame.
    copying += Seconds([&] { std::memcpy(copy.data(), bits, copy.size() * 4); });
    benchmark::DoNotOptimize(copy.data());
  }
  // The painter lets go of the DC before it is deleted.
  gfxSetCurrentDC(0);
  gfxSetPenState(0, 0, nullptr, 0);
  const auto n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours * 1000 / n;
  state.counters["pixman_ms"] = theirs * 1000 / n;
  state.counters["memcpy_ms"] = copying * 1000 / n;
  state.counters["ours_over_pixman"] = ours / theirs;
  state.counters["ours_over_memcpy"] = ours / copying;
  // A fraction of 16.7 ms: 10 ms gives 0.6, and above 1 the frame is missed.
  state.counters["frame_budget_used"] = ours * 1000 / n / (1000.0 / 60.0);
  pixman_image_unref(peer);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
}
BENCHMARK(BM_SlidePaintVsPixmanAndMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
