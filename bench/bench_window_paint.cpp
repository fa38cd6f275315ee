// A top-level window with 60 child windows: creation with its first paint
// and destruction, and a whole repaint beside a plain fill of the same
// surface. Prints the time per window tree, the heap it holds, the share
// of a 60 Hz frame, and the repaint/fill ratio (target: within 10x).
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 6;
constexpr int kRows = 10;

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Register() {
  static const bool done = [] {
    setenv("QND_DISPLAY", "headless", 1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchDialog";
    RegisterClassA(&wc);
    wc.lpfnWndProc = ControlProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchControl";
    RegisterClassA(&wc);
    return true;
  }();
  (void)done;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND MakeTree() {
  HWND top = CreateWindowExA(WS_EX_DLGMODALFRAME, "BenchDialog", "Bench", WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | WS_VISIBLE,
                             0, 0, 600, 400, 0, 0, 0, nullptr);
  for (int i = 0; i < kColumns * kRows; ++i)
    CreateWindowExA(0, "BenchControl", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 8 + (i % kColumns) * 96,
                    8 + (i / kColumns) * 34, 90, 30, top, static_cast<HMENU>(100 + i), 0, nullptr);
  return top;
}

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CreatePaintDestroy60(benchmark::State& state) {
  Register();
  double create = 0, destroy = 0, held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    HWND top = 0;
    create += Seconds([&] {
      top = MakeTree();
      Pump();
    });
    held += static_cast<double>(mallinfo2().uordblks - before);
    destroy += Seconds([&] { DestroyWindow(top); });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["create_paint_ms"] = create / n * 1e3;
  state.counters["destroy_ms"] = destroy / n * 1e3;
  state.counters["heap_kb_per_tree"] = held / n / 1024;
  state.counters["share_of_60hz_frame"] = (create / n) / (1.0 / 60);
}
BENCHMARK(BM_CreatePaintDestroy60)->Unit(benchmark::kMillisecond);

void BM_RepaintVsFill(benchmark::State& state) {
  Register();
  HWND top = MakeTree();
  Pump();
  RECT client;
  GetClientRect(top, &client);
  HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  double repaint = 0, fill = 0;
  for (auto _ : state) {
    repaint += Seconds([&] { RedrawWindow(top, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); });
    fill += Seconds([&] {
      HDC hdc = GetDCEx(top, 0, DCX_CACHE);
      FillRect(hdc, &client, brush);
      ReleaseDC(top, hdc);
    });
  }
  DestroyWindow(top);
  state.counters["repaint_vs_fill"] = repaint / fill;
}
BENCHMARK(BM_RepaintVsFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
