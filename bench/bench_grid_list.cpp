// The picture grid list with 10,000 items in 8 columns, scrolled from top to
// bottom a page at a time while DrawItem renders a 64x64 DIB per cell,
// beside the bare work: the same DIBs stretched straight into the same cells
// and the same captions drawn with DrawText (target: within 1.5x, with at
// most 16 cached bitmaps alive).
#include <platform/afx/dc.h>
#include <platform/afx/wnd.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/gridlist.h>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

constexpr int kItems = 10000;
constexpr int kColumns = 8;
constexpr int kRows = 6;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 96;
constexpr int kDib = 64;
constexpr int kDibs = 8;

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("BenchGridHost"); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 700, 0, 0); }
  ~Host() override { DestroyWindow(); }
};

// Eight 64x64 24-bit pictures of gradients, the items cycling through them.
struct Dib {
  BITMAPINFO info{};
  std::vector<uint8_t> bits;
};

const std::vector<Dib>& Dibs() {
  static const std::vector<Dib> dibs = [] {
    std::vector<Dib> out(kDibs);
    for (int d = 0; d < kDibs; ++d) {
      Dib& dib = out[static_cast<size_t>(d)];
      dib.info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kDib, kDib, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
      dib.bits.resize(static_cast<size_t>(kDib * kDib * 3));
      for (int y = 0; y < kDib; ++y)
        for (int x = 0; x < kDib; ++x) {
          uint8_t* p = &dib.bits[static_cast<size_t>((y * kDib + x) * 3)];
          p[0] = static_cast<uint8_t>(x * 4);
          p[1] = static_cast<uint8_t>(y * 4);
          p[2] = static_cast<uint8_t>(d * 32);
        }
    }
    return out;
  }();
  return dibs;
}

std::string Caption(int index) { return "Picture " + std::to_string(index); }

void StretchInto(HDC dc, const RECT& area, int index) {
  const Dib& dib = Dibs()[static_cast<size_t>(index % kDibs)];
  const int x = area.left + (area.right - area.left - kDib) / 2, y = area.top + (area.bottom - area.top - kDib) / 2;
  ::StretchDIBits(dc, x, y, kDib, kDib, 0, 0, kDib, kDib, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY);
}

class PictureGrid : public bxCListWnd {
 public:
  int mostCached = 0;
  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override {
    bxCListWnd::DrawItem(dc, index, cell, picture, text);
    StretchInto(dc->GetSafeHdc(), picture, index);
    mostCached = std::max(mostCached, GetCachedCount());
    return TRUE;
  }
};

void BM_GridListPageThrough(benchmark::State& state) {
  Host host;
  PictureGrid grid;
  grid.m_nColumns = kColumns;
  grid.m_nVisibleRows = kRows;
  const int scroll = ::GetSystemMetrics(SM_CXVSCROLL);
  grid.Create(WS_VISIBLE, RECT{0, 0, kColumns * kCellWidth + scroll, kRows * kCellHeight}, &host, 1);
  for (int i = 0; i < kItems; ++i) grid.InsertItem(-1, Caption(i).c_str(), i);
  const int pages = (kItems / kColumns + kRows - 1) / kRows;
  for (auto _ : state) {
    grid.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 0));
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    for (int page = 1; page < pages; ++page) {
      grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
      grid.UpdateWindow();
    }
  }
  state.counters["cached"] = grid.mostCached;
}
BENCHMARK(BM_GridListPageThrough)->Unit(benchmark::kMillisecond);

// The same pictures and captions drawn straight into the same cells.
void BM_BarePageThrough(benchmark::State& state) {
  Host host;
  const HDC dc = ::GetDC(host.m_hWnd);
  LOGFONTA face{};
  face.lfHeight = -::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
  face.lfCharSet = ANSI_CHARSET;
  std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "MS Sans Serif");
  const HFONT font = ::CreateFontIndirectA(&face);
  const HGDIOBJ oldFont = ::SelectObject(dc, font);
  const int rows = (kItems + kColumns - 1) / kColumns;
  for (auto _ : state) {
    for (int top = 0; top < rows; top += kRows) {
      for (int i = top * kColumns; i < std::min(kItems, (top + kRows) * kColumns); ++i) {
        const int left = (i % kColumns) * kCellWidth, y = (i / kColumns - top) * kCellHeight;
        const RECT cell{left, y, left + kCellWidth, y + kCellHeight};
        const RECT picture{cell.left, cell.top, cell.right, cell.bottom - 20};
        RECT text{cell.left, cell.bottom - 20, cell.right, cell.bottom};
        ::FillRect(dc, &cell, ::GetSysColorBrush(COLOR_WINDOW));
        StretchInto(dc, picture, i);
        const std::string caption = Caption(i);
        ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      }
    }
  }
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::ReleaseDC(host.m_hWnd, dc);
}
BENCHMARK(BM_BarePageThrough)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (times_.count("BM_GridListPageThrough") && times_.count("BM_BarePageThrough") &&
        times_["BM_BarePageThrough"] > 0)
      std::printf("ratio GridListPageThrough / BarePageThrough: %.2f (target 1.5)\n",
                  times_["BM_GridListPageThrough"] / times_["BM_BarePageThrough"]);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
