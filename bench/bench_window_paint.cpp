// A dialog of 60 real controls (push buttons, check boxes, edits, statics,
// list boxes, combo boxes) from an in-memory template: creation with its
// first paint, destruction, and a whole repaint beside a plain fill of the
// same surface. Prints the time and peak heap per dialog, the share of a
// 60 Hz frame (target: creation and first paint under one frame) and the
// repaint/fill ratio (target: within 10x).
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

namespace {

// The heap the C++ side holds, and its high-water mark since the last reset.
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void* Allocate(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const size_t size_held = malloc_usable_size(p);
  const size_t live = g_live.fetch_add(size_held, std::memory_order_relaxed) + size_held;
  for (size_t peak = g_peak.load(std::memory_order_relaxed);
       live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed);) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 6;
constexpr int kRows = 10;
constexpr int kListColumn = 4;
constexpr int kComboColumn = 5;
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

void Word(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void Dword(std::vector<BYTE>& out, DWORD v) {
  Word(out, static_cast<WORD>(v));
  Word(out, static_cast<WORD>(v >> 16));
}

void Text(std::vector<BYTE>& out, const std::string& s) {
  for (unsigned char c : s) Word(out, c);
  Word(out, 0);
}

// A dialog template in the platform's layout: one control kind per column,
// ten rows, each kind's usual styles.
std::vector<BYTE> MakeTemplate() {
  std::vector<BYTE> out;
  Dword(out, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  Dword(out, 0);
  Word(out, kColumns * kRows);
  for (WORD v : {0, 0, kColumns * 62 + 8, kRows * 22 + 8}) Word(out, v);
  Word(out, 0);  // no menu
  Word(out, 0);  // the dialog class
  Text(out, "Bench");
  Word(out, 8);
  Text(out, "MS Sans Serif");
  for (int i = 0; i < kColumns * kRows; ++i) {
    struct Kind {
      WORD atom;
      DWORD style;
      const char* text;
      short cy;
    };
    static constexpr Kind kKinds[kColumns] = {
        {kButton, BS_PUSHBUTTON | WS_TABSTOP, "Push", 14},
        {kButton, BS_AUTOCHECKBOX | WS_TABSTOP, "Check", 10},
        {kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "Some text", 12},
        {kStatic, SS_LEFT, "A label", 8},
        {kListBox, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, "", 20},
        {kComboBox, CBS_DROPDOWNLIST | WS_TABSTOP, "", 60},
    };
    const Kind& kind = kKinds[i % kColumns];
    while (out.size() % 4) out.push_back(0);
    Dword(out, kind.style | WS_CHILD | WS_VISIBLE);
    Dword(out, 0);
    for (short v : {static_cast<short>(4 + (i % kColumns) * 62), static_cast<short>(4 + (i / kColumns) * 22),
                    short{58}, kind.cy})
      Word(out, static_cast<WORD>(v));
    Word(out, static_cast<WORD>(100 + i));
    Word(out, 0xFFFF);
    Word(out, kind.atom);
    Text(out, kind.text);
    Word(out, 0);  // no creation data
  }
  return out;
}

const std::vector<BYTE>& Template() {
  static const std::vector<BYTE> bytes = [] {
    setenv("QND_DISPLAY", "headless", 1);
    return MakeTemplate();
  }();
  return bytes;
}

// Fills the lists as a dialog procedure would.
INT_PTR CALLBACK BenchProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int column = i % kColumns;
    if (column != kListColumn && column != kComboColumn) continue;
    const bool list = column == kListColumn;
    const HWND item = GetDlgItem(dialog, 100 + i);
    for (const char* entry : {"First", "Second", "Third", "Fourth", "Fifth"})
      SendMessageA(item, list ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendMessageA(item, list ? LB_SETCURSEL : CB_SETCURSEL, 1, 0);
  }
  return TRUE;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND MakeDialog() {
  const HWND dialog = CreateDialogIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(Template().data()), 0,
                                                 BenchProc, 0);
  UpdateWindow(dialog);
  Pump();
  return dialog;
}

bool HasAllControls(HWND dialog) {
  for (int i = 0; i < kColumns * kRows; ++i)
    if (!GetDlgItem(dialog, 100 + i)) return false;
  return true;
}

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CreatePaintDestroyDialog(benchmark::State& state) {
  DestroyWindow(MakeDialog());  // fonts and classes are loaded once, outside the measure
  Pump();
  double create = 0, destroy = 0, peak = 0;
  for (auto _ : state) {
    const size_t before = g_live.load();
    g_peak.store(before);
    HWND dialog = 0;
    create += Seconds([&] { dialog = MakeDialog(); });
    if (!dialog || !HasAllControls(dialog)) {
      state.SkipWithError("the dialog or one of its controls was not created");
      break;
    }
    destroy += Seconds([&] {
      DestroyWindow(dialog);
      Pump();
    });
    peak += static_cast<double>(g_peak.load() - before);
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["create_paint_ms"] = create / n * 1e3;
  state.counters["destroy_ms"] = destroy / n * 1e3;
  state.counters["peak_heap_kb_per_dialog"] = peak / n / 1024;
  state.counters["share_of_60hz_frame"] = (create / n) / (1.0 / 60);
}
BENCHMARK(BM_CreatePaintDestroyDialog)->Unit(benchmark::kMillisecond);

void BM_RepaintVsFill(benchmark::State& state) {
  const HWND dialog = MakeDialog();
  if (!dialog || !HasAllControls(dialog)) {
    state.SkipWithError("the dialog or one of its controls was not created");
    return;
  }
  RECT client;
  GetClientRect(dialog, &client);
  const HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  double repaint = 0, fill = 0;
  for (auto _ : state) {
    repaint += Seconds([&] {
      RedrawWindow(dialog, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
    fill += Seconds([&] {
      HDC hdc = GetDCEx(dialog, 0, DCX_CACHE);
      FillRect(hdc, &client, brush);
      ReleaseDC(dialog, hdc);
    });
  }
  DestroyWindow(dialog);
  Pump();
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["repaint_ms"] = repaint / n * 1e3;
  state.counters["fill_ms"] = fill / n * 1e3;
  state.counters["repaint_vs_fill"] = repaint / fill;
}
BENCHMARK(BM_RepaintVsFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
