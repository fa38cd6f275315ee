// The engine's shape drawing against pixman on the same work: 1,000 filled
// and framed shapes (ellipses, rounded rectangles, stars, polygons) and 100
// linear and radial gradient rectangles into a 1920 x 1080 32-bit DIB
// section. Pixman fills the same flattened polygons as aliased triangles and
// draws the same gradients. Prints both times and their ratio (pixman / ours:
// above 0.5 meets the target of staying within twice pixman's time).
#include <platform/gdi.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <random>
#include <vector>

#include "render/draw_state.h"
#include "render/fill.h"
#include "render/outline.h"
#include "render/shapes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Scene {
  std::vector<qxShapeOutline*> shapes;
  std::vector<RECT> gradients;
  std::vector<qxShapeOutline*> gradientBoxes;  // a gradient without an outline is one colour
  Scene() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(0, kWidth - 200), y(0, kHeight - 200), size(20, 200);
    constexpr LONG kKinds[4] = {2, 4, 13, 27};
    for (int i = 0; i < 1000; ++i) {
      const LONG l = x(random), t = y(random);
      shapes.push_back(gfxShapeOutline({l, t, l + size(random), t + size(random)}, kKinds[i % 4], nullptr, 0));
    }
    for (int i = 0; i < 100; ++i) {
      const LONG l = x(random), t = y(random);
      gradients.push_back({l, t, l + size(random), t + size(random)});
      gradientBoxes.push_back(gfxShapeOutline(gradients.back(), 1, nullptr, 0));
    }
  }
  ~Scene() {
    for (qxShapeOutline* o : shapes) gfxFreeOutline(o);
    for (qxShapeOutline* o : gradientBoxes) gfxFreeOutline(o);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
};

constexpr qxColor kStops[2] = {{250, 40, 20, 0}, {20, 60, 240, 0}};

void DrawOurs(HDC dc, const Scene& scene) {
  gfxSetCurrentDC(dc);
  gfxState().line = {0, 0, 0, 0};
  gfxState().fill = {30, 180, 60, 0};
  for (const qxShapeOutline* o : scene.shapes) {
    gfxState().lineMode = 1;
    gfxFillOutline(o);
    gfxState().lineMode = 0;
    gfxFrameOutline(o);
  }
  for (size_t i = 0; i < scene.gradients.size(); ++i) {
    const RECT& r = scene.gradients[i];
    const gfxGradient gradient{2, kStops, nullptr, i % 2 == 0 ? 2 : 0, 0, {}};
    gfxFillSpec fill;
    fill.gradient = &gradient;
    gfxFillShape(dc, r, scene.gradientBoxes[i], fill, FALSE);
  }
  gfxSetCurrentDC(0);
}

pixman_fixed_t Fixed(LONG v) { return pixman_int_to_fixed(v); }

void FillPixman(pixman_image_t* target, const Scene& scene) {
  const pixman_color_t green{30 * 257, 180 * 257, 60 * 257, 0xFFFF};
  pixman_image_t* solid = pixman_image_create_solid_fill(&green);
  std::vector<pixman_triangle_t> triangles;
  for (const qxShapeOutline* o : scene.shapes) {
    triangles.clear();
    const LONG cx = (o->bounds.left + o->bounds.right) / 2, cy = (o->bounds.top + o->bounds.bottom) / 2;
    for (LONG i = 0; i + 1 < o->count; ++i) {
      triangles.push_back({{Fixed(cx), Fixed(cy)},
                           {Fixed(o->points[i].x), Fixed(o->points[i].y)},
                           {Fixed(o->points[i + 1].x), Fixed(o->points[i + 1].y)}});
    }
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, target, PIXMAN_a1, 0, 0, 0, 0,
                               static_cast<int>(triangles.size()), triangles.data());
  }
  pixman_image_unref(solid);
}

void GradientsPixman(pixman_image_t* target, const Scene& scene) {
  const pixman_gradient_stop_t stops[2] = {{0, {250 * 257, 40 * 257, 20 * 257, 0xFFFF}},
                                           {pixman_fixed_1, {20 * 257, 60 * 257, 240 * 257, 0xFFFF}}};
  for (size_t i = 0; i < scene.gradients.size(); ++i) {
    const RECT& r = scene.gradients[i];
    pixman_image_t* gradient = nullptr;
    if (i % 2 == 0) {
      const pixman_point_fixed_t p1{Fixed(r.left), Fixed(r.top)}, p2{Fixed(r.left), Fixed(r.bottom)};
      gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    } else {
      const pixman_point_fixed_t c{Fixed((r.left + r.right) / 2), Fixed((r.top + r.bottom) / 2)};
      gradient = pixman_image_create_radial_gradient(&c, &c, 0, Fixed((r.right - r.left) / 2), stops, 2);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, target, r.left, r.top, 0, 0, r.left, r.top,
                             r.right - r.left, r.bottom - r.top);
    pixman_image_unref(gradient);
  }
}

void BM_ShapesAndGradientsVsPixman(benchmark::State& state) {
  const Scene scene;
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  SelectObject(dc, section);
  std::vector<uint32_t> peerPixels(static_cast<size_t>(kWidth) * kHeight);
  pixman_image_t* peer =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, peerPixels.data(), kWidth * 4);
  double ours = 0, theirs = 0, theirFills = 0;
  for (auto _ : state) {
    ours += Seconds([&] { DrawOurs(dc, scene); });
    const double fills = Seconds([&] { FillPixman(peer, scene); });
    theirFills += fills;
    theirs += fills + Seconds([&] { GradientsPixman(peer, scene); });
  }
  state.counters["pixman_fill_ms"] = theirFills * 1000 / static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours * 1000 / static_cast<double>(state.iterations());
  state.counters["pixman_ms"] = theirs * 1000 / static_cast<double>(state.iterations());
  state.counters["ratio_vs_pixman"] = theirs / ours;
  pixman_image_unref(peer);
  DeleteDC(dc);
  DeleteObject(section);
}
BENCHMARK(BM_ShapesAndGradientsVsPixman)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
