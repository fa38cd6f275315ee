// A gallery of twelve thumbnail cells (93 x 70) repainted on a surface of
// the screen's format, against pixman compositing the same pictures and
// filling the same frame lines. Prints the ratio as a counter (pixman time
// / our time: above 1 means faster than pixman; the target is at least
// 1 / 1.5).
#include "shell/controls/thumbnail_button.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <array>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = 93, kH = 70, kColumns = 4, kRows = 3, kCells = kColumns * kRows;
constexpr int kWide = kColumns * kW, kHigh = kRows * kH;

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Section {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  void* bits = nullptr;
  Section(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(0);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    SelectObject(dc, bitmap);
  }
  ~Section() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void BM_ThumbnailGalleryVsPixman(benchmark::State& state) {
  platform::display::SetHeadlessScreenSize(1024, 768);
  // The strip: the twelve pictures in three columns of four.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 3 * kW;
  info.bmiHeader.biHeight = -4 * kH;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  CBitmap strip_bitmap;
  strip_bitmap.Attach(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0));
  auto* strip_pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 4 * kH; ++y)
    for (int x = 0; x < 3 * kW; ++x) strip_pixels[y * 3 * kW + x] = (x * 2654435761u) ^ (y * 40503u);

  WNDCLASSA wc{};
  wc.lpfnWndProc = &::DefWindowProcA;
  wc.lpszClassName = "BenchGallery";
  RegisterClassA(&wc);
  CWnd host;
  host.CreateEx(0, "BenchGallery", "gallery", WS_POPUP, 0, 0, kWide, kHigh, 0, 0);
  std::array<ThumbnailButton, kCells> cells;
  for (int i = 0; i < kCells; ++i) {
    const int x = (i % kColumns) * kW, y = (i / kColumns) * kH;
    cells[i].Create(RECT{x, y, x + kW, y + kH}, &host, 1500 + i, i == 0);
    cells[i].SetImage(&strip_bitmap, 3 * kW, 4 * kH, i);
  }
  cells[5].SetSelected(true);

  Section target(kWide, kHigh);
  std::vector<uint32_t> peer_pixels(size_t{kWide} * kHigh);
  pixman_image_t* peer_source =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, 3 * kW, 4 * kH, strip_pixels, 3 * kW * 4);
  pixman_image_t* peer_target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWide, kHigh, peer_pixels.data(), kWide * 4);
  const pixman_color_t black{0, 0, 0, 0xFFFF}, dark{0x8080, 0x8080, 0x8080, 0xFFFF}, light{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] {
      for (int i = 0; i < kCells; ++i) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = target.dc;
        item.rcItem = RECT{0, 0, kW, kH};
        SetViewportOrgEx(target.dc, (i % kColumns) * kW, (i / kColumns) * kH, nullptr);
        cells[i].DrawItem(&item);
      }
      SetViewportOrgEx(target.dc, 0, 0, nullptr);
    });
    peer += Seconds([&] {
      for (int i = 0; i < kCells; ++i) {
        const int x = (i % kColumns) * kW, y = (i / kColumns) * kH;
        const int sx = (i / 4) * kW, sy = (i % 4) * kH;
        const bool pressed = i == 5;
        const int from = pressed ? 1 : 3;
        pixman_image_composite32(PIXMAN_OP_SRC, peer_source, nullptr, peer_target, sx + from, sy + from, 0, 0, x + 3,
                                 y + 3, kW - 3, kH - 3);
        const pixman_box32_t outline[] = {{x, y, x + kW, y + 1}, {x, y + kH - 1, x + kW, y + kH},
                                          {x, y, x + 1, y + kH}, {x + kW - 1, y, x + kW, y + kH}};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, peer_target, &black, 4, outline);
        std::array<pixman_box32_t, 4> shade, lit;
        for (int k = 1; k <= 2; ++k) {
          const int j = k - 1;
          shade[j * 2] = {x + k, y + kH - k - 1, x + kW - k, y + kH - k};
          shade[j * 2 + 1] = {x + kW - k - 1, y + k, x + kW - k, y + kH - k - 1};
          lit[j * 2] = {x + k, y + k, x + kW - k - 1, y + k + 1};
          lit[j * 2 + 1] = {x + k, y + k, x + k + 1, y + kH - k - 1};
        }
        pixman_image_fill_boxes(PIXMAN_OP_SRC, peer_target, pressed ? &light : &dark, 4, shade.data());
        pixman_image_fill_boxes(PIXMAN_OP_SRC, peer_target, pressed ? &dark : &light, 4, lit.data());
      }
    });
    benchmark::ClobberMemory();
  }
  pixman_image_unref(peer_source);
  pixman_image_unref(peer_target);
  state.counters["ratio_vs_pixman"] = peer / ours;
  state.counters["ours_ms_per_repaint"] = ours * 1000.0 / static_cast<double>(state.iterations());
  state.counters["pixman_ms_per_repaint"] = peer * 1000.0 / static_cast<double>(state.iterations());
  for (auto& cell : cells) cell.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_ThumbnailGalleryVsPixman)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
