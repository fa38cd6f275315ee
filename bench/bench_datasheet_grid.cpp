// Full repaints of a 1920x1080 datasheet grid over 10,000 filled cells,
// beside a plain fill of the same surface, in one run. Target: each
// repaint within 1/60 s; the counters give the ratio to the fill.
#include <benchmark/benchmark.h>

#include <platform/gdi.h>

#include "library/spread_app.h"
#include "view/grid_paint.h"

#include <chrono>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Surface {
  Surface() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(0);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;
};

void FillSheet(bxCSpreadsheetDoc& sheet) {
  sheet.m_layout.Reset(true);
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c)
      sheet.m_cells.SetCellText(r, c, c % 5 == 0 ? "Item " + std::to_string(r) : std::to_string(r * 1.25 + c), 0,
                                true);
  sheet.m_rcPlotRange = {0, 0, 20, 40};
  sheet.m_rcSelection = {2, 3, 8, 12};
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_GridRepaintBesideFill(benchmark::State& state) {
  bxCSheetModuleState module;
  bxCSpreadsheetDoc sheet;
  FillSheet(sheet);
  Surface surface;
  const bxGridPane pane{{0, 0, kWidth, kHeight}, {true, true}, 0, 0};
  const bxGridPaintObjects& objects = dshApp().PaintObjects();
  const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  double repaint = 0, fill = 0, worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    dshPaintGrid(surface.dc, pane, sheet, objects, true);
    const auto t1 = std::chrono::steady_clock::now();
    FillRect(surface.dc, &pane.client, white);
    const auto t2 = std::chrono::steady_clock::now();
    repaint += Seconds(t1 - t0);
    fill += Seconds(t2 - t1);
    worst = std::max(worst, Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["repaint_ms"] = repaint / n * 1e3;
  state.counters["fill_ms"] = fill / n * 1e3;
  state.counters["worst_repaint_ms"] = worst * 1e3;
  state.counters["ratio_to_fill"] = fill > 0 ? repaint / fill : 0;
  state.counters["within_frame"] = worst <= 1.0 / 60 ? 1 : 0;
}
BENCHMARK(BM_GridRepaintBesideFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
