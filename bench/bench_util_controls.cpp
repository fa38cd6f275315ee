// The section combo filled with 10,000 sorted items in 20 sections beside
// the layer's sorted combo box given the same strings (target: within
// 1.5x), and a 16 by 8 colour well repainted whole beside FillRect of the
// same cells (target: within 2x).
#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/colorwell.h>
#include <qndul50/sectioncombo.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

constexpr int kItems = 10000;
constexpr int kSections = 20;

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("BenchControlsHost"); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0); }
  ~Host() override { DestroyWindow(); }
};

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    unsigned seed = 12345;
    for (int i = 0; i < kItems; ++i) {
      seed = seed * 1103515245u + 12345u;
      char text[16];
      std::snprintf(text, sizeof text, "item%08u", seed % 100000000u);
      out.emplace_back(text);
    }
    return out;
  }();
  return texts;
}

void BM_SectionComboSortedFill(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    bxCSectionComboBox combo;
    combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT, RECT{0, 0, 200, 200},
                 &host, 1, 0);
    for (int i = 0; i < kItems; ++i) combo.AddString(i % kSections, Texts()[static_cast<size_t>(i)].c_str());
    benchmark::DoNotOptimize(combo.GetCount());
  }
}
BENCHMARK(BM_SectionComboSortedFill)->Unit(benchmark::kMillisecond);

void BM_LayerSortedComboFill(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    CComboBox combo;
    combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, RECT{0, 0, 200, 200}, &host, 1);
    for (int i = 0; i < kItems; ++i) combo.AddString(Texts()[static_cast<size_t>(i)].c_str());
    benchmark::DoNotOptimize(combo.GetCount());
  }
}
BENCHMARK(BM_LayerSortedComboFill)->Unit(benchmark::kMillisecond);

constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr int kCell = 16;

void BM_ColorWellRepaint(benchmark::State& state) {
  bxCColorWell::RegisterClass();
  Host host;
  bxCColorWell well;
  well.Create(WS_VISIBLE, RECT{0, 0, kColumns * kCell, kRows * kCell}, &host, 1);
  well.SetGridSize(kRows, kColumns);
  for (int i = 0; i < kColumns * kRows; ++i) well.SetCellColor(i, RGB(i * 2, 255 - i, i));
  for (auto _ : state) {
    well.Redraw();
    well.UpdateWindow();
  }
}
BENCHMARK(BM_ColorWellRepaint)->Unit(benchmark::kMicrosecond);

void BM_FillRectCells(benchmark::State& state) {
  Host host;
  HDC dc = ::GetDC(host.m_hWnd);
  for (auto _ : state) {
    for (int i = 0; i < kColumns * kRows; ++i) {
      const RECT cell{(i % kColumns) * kCell + 1, (i / kColumns) * kCell + 1, (i % kColumns + 1) * kCell - 1,
                      (i / kColumns + 1) * kCell - 1};
      HBRUSH brush = ::CreateSolidBrush(RGB(i * 2, 255 - i, i));
      ::FillRect(dc, &cell, brush);
      ::DeleteObject(brush);
    }
  }
  ::ReleaseDC(host.m_hWnd, dc);
}
BENCHMARK(BM_FillRectCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
