// Blits of the drawing layer against their peers: BitBlt SRCCOPY against
// memcpy of the same bytes, StretchDIBits against pixman's nearest-neighbour
// scaling of the same images, and a generic ternary operation against the
// SRCCOPY fast path. Each benchmark prints its ratio as a counter
// (peer time / our time: above 1 means faster than the peer).
#include <platform/gdi.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each benchmark times two operations back to back in the same iteration, adds up their times
// separately and publishes the quotient of the sums. Section supplies the 32-bit surfaces that the
// drawing calls work on, and Fill gives the sources varied bytes. Because both sides run
// alternately, a change in machine speed affects them alike.
constexpr int kWide = 1920, kHigh = 1080;
constexpr int kSourceWide = 1024, kSourceHigh = 768;

// A bitmap with directly reachable pixels, selected into a memory device context of its own for as
// long as the object lives.
struct Section {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  void* bits = nullptr;
  Section(int width, int height, int bpp) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top down, so bits points at the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    dc = CreateCompatibleDC(0);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    SelectObject(dc, bitmap);
  }
  ~Section() {
    // The context goes first, because a bitmap shouldn't be deleted while it is still selected
    // into one.
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void Fill(void* bits, size_t bytes) {
  auto* p = static_cast<uint8_t*>(bits);
  // Takes bits 24 to 31 of a multiplicative hash of the index: byte 0 is 0, byte 1 is 158 and byte
  // 2 is 60. The pattern is the same on every run.
  for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
}

template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BitBltSrcCopyVsMemcpy(benchmark::State& state) {
  Section src(kWide, kHigh, 32), dst(kWide, kHigh, 32);
  const size_t bytes = size_t{kWide} * kHigh * 4;
  Fill(src.bits, bytes);
  std::vector<uint8_t> a(bytes), b(bytes);
  Fill(a.data(), bytes);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] { BitBlt(dst.dc, 0, 0, kWide, kHigh, src.dc, 0, 0, SRCCOPY); });
    // Memcpy works on buffers of its own, with the same 1920 * 1080 * 4 = 8,294,400 bytes as the
    // blit.
    peer += Seconds([&] { std::memcpy(b.data(), a.data(), bytes); });
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.counters["ratio_vs_memcpy"] = peer / ours;
}
BENCHMARK(BM_BitBltSrcCopyVsMemcpy)->Unit(benchmark::kMillisecond);

void BM_StretchDIBitsVsPixman(benchmark::State& state) {
  // 1024 * 3 = 3,072 is already a multiple of 4, so the rows need no padding for either the DIB or
  // pixman. Another width would need its stride rounded up.
  const int source_stride = kSourceWide * 3;
  std::vector<uint8_t> source(static_cast<size_t>(source_stride) * kSourceHigh);
  Fill(source.data(), source.size());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSourceWide;
  info.bmiHeader.biHeight = kSourceHigh;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  Section dst(kWide, kHigh, 32);
  // This mode drops or repeats pixels without blending, which matches the nearest filter set on
  // the pixman side.
  SetStretchBltMode(dst.dc, COLORONCOLOR);

  std::vector<uint32_t> pixman_dst(size_t{kWide} * kHigh);
  pixman_image_t* pixman_source = pixman_image_create_bits(PIXMAN_r8g8b8, kSourceWide, kSourceHigh,
                                                           reinterpret_cast<uint32_t*>(source.data()), source_stride);
  pixman_image_t* pixman_target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWide, kHigh, pixman_dst.data(), kWide * 4);
  pixman_transform_t scale;
  // Pixman maps target positions back to the source, so the factors are source over target: 1024 /
  // 1920 = 0.533 takes target x = 960 to source x = 512.
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(double{kSourceWide} / kWide),
                              pixman_double_to_fixed(double{kSourceHigh} / kHigh));
  pixman_image_set_transform(pixman_source, &scale);
  pixman_image_set_filter(pixman_source, PIXMAN_FILTER_NEAREST, nullptr, 0);

  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] {
      StretchDIBits(dst.dc, 0, 0, kWide, kHigh, 0, 0, kSourceWide, kSourceHigh, source.data(), &info, DIB_RGB_COLORS,
                    SRCCOPY);
    });
    peer += Seconds([&] {
      pixman_image_composite32(PIXMAN_OP_SRC, pixman_source, nullptr, pixman_target, 0, 0, 0, 0, 0, 0, kWide, kHigh);
    });
    benchmark::ClobberMemory();
  }
  pixman_image_unref(pixman_source);
  pixman_image_unref(pixman_target);
  state.counters["ratio_vs_pixman"] = peer / ours;
}
BENCHMARK(BM_StretchDIBitsVsPixman)->Unit(benchmark::kMillisecond);

void BM_GenericRop3VsSrcCopy(benchmark::State& state) {
  Section src(kWide, kHigh, 32), dst(kWide, kHigh, 32);
  Fill(src.bits, size_t{kWide} * kHigh * 4);
  // A ternary operation combines source, target and brush, so a solid brush is selected into the
  // target first.
  HBRUSH brush = CreateSolidBrush(RGB(12, 200, 99));
  SelectObject(dst.dc, brush);
  double generic = 0, fast = 0;
  for (auto _ : state) {
    generic += Seconds([&] { BitBlt(dst.dc, 0, 0, kWide, kHigh, src.dc, 0, 0, 0x00B8074A); });
    fast += Seconds([&] { BitBlt(dst.dc, 0, 0, kWide, kHigh, src.dc, 0, 0, SRCCOPY); });
  }
  // A stock brush takes the place of ours, since a brush must not be deleted while selected.
  SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  // Here the fast path is on top: 2 ms against 8 ms gives 0.25, so values near 1 mean the generic
  // path costs little more.
  state.counters["ratio_vs_srccopy"] = fast / generic;
}
BENCHMARK(BM_GenericRop3VsSrcCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
