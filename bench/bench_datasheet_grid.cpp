// Full repaints of a 1920x1080 datasheet editor over 10,000 filled cells
// (the grid alone, and the whole editor window with its bars), each beside
// a plain fill of the same surface, in one run. Target: each repaint within
// 1/60 s; the counters give the ratio to the fill.
#include <benchmark/benchmark.h>

#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include "frame/spread_frame.h"
#include "library/spread_app.h"
#include "view/grid_paint.h"

#include <chrono>
#include <cstdlib>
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

// Mean repaint and fill, the worst repaint, their ratio and whether every
// repaint stayed within a 60 Hz frame.
void Report(benchmark::State& state, double repaint, double fill, double worst) {
  const double n = static_cast<double>(state.iterations());
  state.counters["repaint_ms"] = repaint / n * 1e3;
  state.counters["fill_ms"] = fill / n * 1e3;
  state.counters["worst_repaint_ms"] = worst * 1e3;
  state.counters["ratio_to_fill"] = fill > 0 ? repaint / fill : 0;
  state.counters["within_frame"] = worst <= 1.0 / 60 ? 1 : 0;
}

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
  Report(state, repaint, fill, worst);
}
BENCHMARK(BM_GridRepaintBesideFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The editor window at 1920x1080 repainted whole (frame, toolbar, edit bar,
// status bar and the grid pane), beside a fill of a 1920x1080 surface.
void BM_EditorRepaintBesideFill(benchmark::State& state) {
  bxCSheetModuleState module;
  bxCSpreadsheetDoc sheet;
  FillSheet(sheet);
  bxCSpreadFrame frame;
  if (!frame.CreateFrame(sheet, 0)) {
    state.SkipWithError("the editor did not open");
    return;
  }
  frame.MoveWindow(0, 0, kWidth, kHeight);
  frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  Surface surface;
  const RECT whole{0, 0, kWidth, kHeight};
  const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
  double repaint = 0, fill = 0, worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame.RedrawWindow(nullptr, 0, redraw);
    const auto t1 = std::chrono::steady_clock::now();
    FillRect(surface.dc, &whole, white);
    const auto t2 = std::chrono::steady_clock::now();
    repaint += Seconds(t1 - t0);
    fill += Seconds(t2 - t1);
    worst = std::max(worst, Seconds(t1 - t0));
  }
  Report(state, repaint, fill, worst);
  frame.DestroyWindow();
}
BENCHMARK(BM_EditorRepaintBesideFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Windows paint in memory, whatever display the machine has.
int main(int argc, char** argv) {
  setenv("QND_DISPLAY", "headless", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
