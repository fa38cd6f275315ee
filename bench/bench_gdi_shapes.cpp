// Region algebra against pixman's regions on the same rectangles, and
// polygon filling against a rectangle fill of the same bounds. Each
// benchmark prints its ratio as a counter (above 1: ours is faster).
#include "gdi/region.h"

#include <platform/gdi.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using platform::gdi::Region;
using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<POINT> Star(int points, int cx, int cy, int outer, int inner) {
  std::vector<POINT> star;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = i * 3.14159265358979 / points;
    const int r = i % 2 ? inner : outer;
    star.push_back({static_cast<LONG>(cx + r * std::sin(a)), static_cast<LONG>(cy - r * std::cos(a))});
  }
  return star;
}

struct PixmanRegion {
  explicit PixmanRegion(const Region& region) {
    std::vector<pixman_box32_t> boxes;
    for (const RECT& r : region.rects()) boxes.push_back({r.left, r.top, r.right, r.bottom});
    pixman_region32_init_rects(&value, boxes.data(), static_cast<int>(boxes.size()));
  }
  PixmanRegion() { pixman_region32_init(&value); }
  ~PixmanRegion() { pixman_region32_fini(&value); }
  pixman_region32_t value;
};

void BM_RegionCombineVsPixman(benchmark::State& state) {
  const Region a = Region::FromEllipse({0, 0, 1600, 1200});
  const std::vector<POINT> star = Star(24, 900, 700, 650, 300);
  const Region b = Region::FromPolygon(star.data(), static_cast<int>(star.size()), WINDING);
  PixmanRegion pa(a), pb(b);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] {
      for (int mode : {RGN_OR, RGN_AND, RGN_DIFF}) benchmark::DoNotOptimize(Region::Combine(a, b, mode));
    });
    peer += Seconds([&] {
      PixmanRegion u, i, d;
      pixman_region32_union(&u.value, &pa.value, &pb.value);
      pixman_region32_intersect(&i.value, &pa.value, &pb.value);
      pixman_region32_subtract(&d.value, &pa.value, &pb.value);
      benchmark::DoNotOptimize(u.value.data);
    });
  }
  state.counters["ratio_vs_pixman"] = peer / ours;
}
BENCHMARK(BM_RegionCombineVsPixman)->Unit(benchmark::kMillisecond);

void BM_PolygonFillVsRectFill(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(1920, 1080, 1, 32, nullptr);
  SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc, WINDING);
  const std::vector<POINT> star = Star(36, 960, 540, 530, 420);
  const RECT bounds{430, 10, 1490, 1070};
  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] { Polygon(dc, star.data(), static_cast<int>(star.size())); });
    peer += Seconds([&] { FillRect(dc, &bounds, brush); });
  }
  state.counters["ratio_vs_rect_fill"] = peer / ours;
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteObject(brush);
}
BENCHMARK(BM_PolygonFillVsRectFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
