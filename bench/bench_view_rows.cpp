// The rows of a 1920 x 1080 render streamed through PutNextRow into a view
// surface (bands converted to the screen's format, copied into the
// off-screen bitmap and the window) on a 32-bit and a 16-bit (5-5-5)
// headless screen, beside pixman doing the same work: converting the rows,
// one at a time as they arrive, into an image of the screen's format (the
// off-screen bitmap) and compositing each finished band of it onto a second
// image of that format (the window). Also times pixman's single conversion
// into one image, the least any such path can cost. Prints the ratios as
// counters (pixman time / our time: above 1 means faster than pixman; the
// target is at least 1 / 1.5 against the same work).
#include "views/view_surface.h"

#include <platform/display.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "thread_clock.h"

namespace {

constexpr int kWide = 1920, kHigh = 1080;

// A rendered frame's 32-bit rows (blue, green, red, alpha): shaded
// gradients with a changing pattern, so no row repeats another.
std::vector<uint32_t> RenderedFrame() {
  std::vector<uint32_t> frame(size_t{kWide} * kHigh);
  for (int y = 0; y < kHigh; ++y)
    for (int x = 0; x < kWide; ++x) {
      const uint32_t blue = (x * 255 / kWide) ^ (y & 0x1F);
      const uint32_t green = (y * 255 / kHigh + x / 7) & 0xFF;
      const uint32_t red = ((x + y) * 2654435761u) >> 24;
      frame[size_t{kWide} * y + x] = blue | green << 8 | red << 16 | 0xFF000000u;
    }
  return frame;
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

void BM_ViewRowsVsPixman(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  if (!platform::display::SetHeadlessScreenFormat(kWide, kHigh, depth)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  const std::vector<uint32_t> frame = RenderedFrame();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &HostProcedure;
  wc.lpszClassName = "BenchViewRows";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "BenchViewRows", "", WS_POPUP | WS_VISIBLE, 0, 0, kWide, kHigh, 0, 0, 0, nullptr);
  {
    views::ViewSurface surface;
    surface.SetWindow(window);
    surface.CreateOffscreenBitmap(kWide, kHigh);
    if (!surface.OffscreenBitmap()) {
      state.SkipWithError("no off-screen bitmap for the view");
    } else {
      const PixelFormat rgba(pixel_code::kRgba32);
      const pixman_format_code_t screen = depth == 16 ? PIXMAN_x1r5g5b5 : PIXMAN_x8r8g8b8;
      const int stride = depth == 16 ? (kWide * 2 + 3) & ~3 : kWide * 4;
      std::vector<uint32_t> peerPixels(static_cast<size_t>(stride / 4) * kHigh);
      pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWide, kHigh,
                                                        const_cast<uint32_t*>(frame.data()), kWide * 4);
      pixman_image_t* target = pixman_image_create_bits(screen, kWide, kHigh, peerPixels.data(), stride);
      std::vector<uint32_t> peerWindow(peerPixels.size());
      pixman_image_t* window = pixman_image_create_bits(screen, kWide, kHigh, peerWindow.data(), stride);
      // The view's band: as many rows of the screen's format as fit its band bytes.
      const int bandRows = std::clamp(views::kBandBytes / stride, 1, kHigh);
      double ours = 0, peer = 0, single = 0;
      for (auto _ : state) {
        double start = ThreadNanoseconds();
        surface.StartRows(0, nullptr);
        for (int y = 0; y < kHigh; ++y)
          surface.PutNextRow(reinterpret_cast<const uint8_t*>(frame.data() + size_t{kWide} * y), &rgba);
        surface.AbortUpdate();
        ours += ThreadNanoseconds() - start;
        start = ThreadNanoseconds();
        for (int y = 0; y < kHigh; ++y) {
          pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, y, 0, 0, 0, y, kWide, 1);
          const int done = y + 1;
          if (done % bandRows == 0 || done == kHigh) {
            const int top = (done - 1) / bandRows * bandRows;
            pixman_image_composite32(PIXMAN_OP_SRC, target, nullptr, window, 0, top, 0, 0, 0, top, kWide, done - top);
          }
        }
        peer += ThreadNanoseconds() - start;
        start = ThreadNanoseconds();
        for (int y = 0; y < kHigh; ++y)
          pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, y, 0, 0, 0, y, kWide, 1);
        single += ThreadNanoseconds() - start;
        benchmark::DoNotOptimize(peerPixels.data());
        benchmark::DoNotOptimize(peerWindow.data());
        benchmark::ClobberMemory();
      }
      pixman_image_unref(source);
      pixman_image_unref(target);
      pixman_image_unref(window);
      const double runs = static_cast<double>(state.iterations());
      state.counters["ours_ms"] = ours / 1e6 / runs;
      state.counters["pixman_ms"] = peer / 1e6 / runs;
      state.counters["ratio_vs_pixman"] = peer / ours;
      state.counters["pixman_one_image_ms"] = single / 1e6 / runs;
      state.counters["ratio_vs_one_image"] = single / ours;
    }
  }
  DestroyWindow(window);
  platform::display::SetHeadlessScreenSize(1024, 768);
}
BENCHMARK(BM_ViewRowsVsPixman)->Arg(32)->Arg(16)->ArgName("bits")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
