// Background-only renders through the off-screen render buffer at 1280 x 960
// against pixman doing the same to a buffer of that size: a plain colour
// fill, and a 640 x 480 picture scaled up to the output (pixman area-
// averaging with a box convolution, as the render's scaler does, and for
// reference its much cheaper bilinear filter). Each benchmark prints its
// ratio as a counter (peer time / our time: above 1 means faster than the
// peer; the target is above 0.67, within 1.5x of pixman).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times background renders against pixman for a colour fill, a scaled picture and a tiled picture.
// Each benchmark builds a Scene, sets the global background state, then alternates our render and
// pixman's within every iteration, adding up separate totals. The benchmark's own time therefore
// covers both sides, and the ratio counter is the figure to read.
constexpr int kWide = 1280, kHigh = 960;
constexpr int kPictureWide = 640, kPictureHigh = 480;

// Runs the callable once and returns the elapsed wall time in seconds, from a clock that never
// goes backwards.
template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pixel code must stand for four bytes a pixel, since the code below fills rows and sets
// pixman strides on that basis.
ImageDesc Desc(int width, int height) {
  ImageDesc desc;
  desc.width = width;
  desc.height = height;
  desc.format = PixelFormat(68);
  return desc;
}

// A scene with one cube behind the camera, so that a frame runs but draws
// nothing over the background.
struct Scene {
  SceneContext context;
  Scene() {
    // The constructor resets global model, camera and renderer state, so a benchmark must create
    // its Scene before it sets any background values.
    context.Init();
    ResetModelStore();
    InitViewAndCamera();
    ResetRendererGlobals();
    const std::vector<ModelVertex> cube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                           {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    const BuiltModel built = BuildModel(cube, {{0, 2, 3, 1}, {4, 5, 7, 6}});
    // Element 11 is the z translation, so this moves the cube a million units along negative z.
    GetObjectRecord(built.object)->transform.m[11] = -1e6f;
  }
};

// The buffer is made anew on each call, so its setup and teardown count in our time. Callers pass
// mode 0 for the colour and 1 for pictures.
int RenderOnce(ImageBuffer& target, int mode) {
  OffscreenBuffer buffer;
  buffer.Setup(mode, 0, 256);
  buffer.AddConsumer(&target, 0);
  return buffer.Render();
}

void BM_ColourBackgroundVsPixmanFill(benchmark::State& state) {
  Scene scene;
  SetBackgroundValues(0x2000, 0x8000, 0xC000, 0);
  ImageBuffer target(Desc(kWide, kHigh));
  std::vector<uint32_t> peerPixels(size_t{kWide} * kHigh);
  // pixman draws straight into peerPixels, so the vector must outlive the image. The stride is in
  // bytes: 1280 * 4 = 5120.
  pixman_image_t* peer = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWide, kHigh, peerPixels.data(), kWide * 4);
  // The same 16-bit channels as our background, with full alpha so that the premultiplied colour
  // is unchanged.
  const pixman_color_t colour{0x2000, 0x8000, 0xC000, 0xFFFF};
  const pixman_rectangle16_t all{0, 0, kWide, kHigh};
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours += Seconds([&] { RenderOnce(target, 0); });
    theirs += Seconds([&] { pixman_image_fill_rectangles(PIXMAN_OP_SRC, peer, &colour, 1, &all); });
    benchmark::DoNotOptimize(target.GetData());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(peer);
  // 30 ms for pixman against 20 ms for ours gives 1.5.
  state.counters["ratio_vs_pixman"] = theirs / ours;
}
BENCHMARK(BM_ColourBackgroundVsPixmanFill)->Unit(benchmark::kMillisecond);

void BM_ScaledPictureVsPixmanScale(benchmark::State& state) {
  Scene scene;
  auto* picture = new ImageBuffer(Desc(kPictureWide, kPictureHigh));
  for (int y = 0; y < kPictureHigh; ++y) {
    uint8_t* row = picture->GetRowAddress(y);
    // x counts bytes, not pixels, so all four channels vary: x = 40, y = 2 gives 306, stored as
    // 50.
    for (int x = 0; x < kPictureWide * 4; ++x) row[x] = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
  }
  ImageHandle handle;
  scene.context.Registry().FindOrAdd(picture, &handle);
  SetBackgroundPicture(handle);
  BackgroundMode = kBackgroundPicture;
  BackgroundLayout = kLayoutScaled;
  // The output globals match the target's size, so the scaled layout doubles the picture both
  // ways.
  OutputWidth = kWide;
  OutputHeight = kHigh;
  ImageBuffer target(Desc(kWide, kHigh));

  std::vector<uint32_t> peerPixels(size_t{kWide} * kHigh);
  // Both pixman sources read our picture's bytes in place, so it must stay alive until they are
  // released, and its rows must be packed with no padding.
  auto* pictureBits = reinterpret_cast<uint32_t*>(picture->GetData());
  pixman_image_t* boxSource =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kPictureWide, kPictureHigh, pictureBits, kPictureWide * 4);
  // Filter and transform belong to a pixman image, so each filter needs its own image over the
  // same pixels.
  pixman_image_t* bilinearSource =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kPictureWide, kPictureHigh, pictureBits, kPictureWide * 4);
  pixman_image_t* peer = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWide, kHigh, peerPixels.data(), kWide * 4);
  pixman_transform_t scale;
  // pixman transforms map destination to source, hence 640 / 1280 = 0.5: output column 1000 reads
  // near picture column 500.
  const double sx = double{kPictureWide} / kWide, sy = double{kPictureHigh} / kHigh;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(boxSource, &scale);
  pixman_image_set_transform(bilinearSource, &scale);
  int values = 0;
  // The call allocates the kernel table and writes its length to values. The two 4s are subsample
  // bits, giving 16 positions per axis.
  pixman_fixed_t* box = pixman_filter_create_separable_convolution(
      &values, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
      PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
  pixman_image_set_filter(boxSource, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, box, values);
  // pixman copied the table when the filter was set, so it can be released here.
  free(box);
  pixman_image_set_filter(bilinearSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);

  double ours = 0, theirs = 0, bilinear = 0;
  for (auto _ : state) {
    ours += Seconds([&] { RenderOnce(target, 1); });
    theirs += Seconds([&] {
      pixman_image_composite32(PIXMAN_OP_SRC, boxSource, nullptr, peer, 0, 0, 0, 0, 0, 0, kWide, kHigh);
    });
    bilinear += Seconds([&] {
      pixman_image_composite32(PIXMAN_OP_SRC, bilinearSource, nullptr, peer, 0, 0, 0, 0, 0, 0, kWide, kHigh);
    });
    benchmark::DoNotOptimize(target.GetData());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(boxSource);
  pixman_image_unref(bilinearSource);
  pixman_image_unref(peer);
  state.counters["ratio_vs_pixman_bilinear"] = bilinear / ours;
  // The background settings are global, so they are put back before the next benchmark runs.
  ResetBackground();
  state.counters["ratio_vs_pixman"] = theirs / ours;
}
BENCHMARK(BM_ScaledPictureVsPixmanScale)->Unit(benchmark::kMillisecond);

// A tiled background in a movie: the first frame tiles the picture into the
// background cache (through the tiling stage of the picture services), the
// following frames copy the cache; pixman tiles the picture every time.
void BM_TiledPictureFromCacheVsPixmanTile(benchmark::State& state) {
  Scene scene;
  // 160 x 120 pixels, so the 1280 x 960 output takes 8 x 8 whole tiles.
  auto* picture = new ImageBuffer(Desc(kPictureWide / 4, kPictureHigh / 4));
  for (int y = 0; y < kPictureHigh / 4; ++y) {
    uint8_t* row = picture->GetRowAddress(y);
    // A row is 160 * 4 = 640 bytes, which is why kPictureWide serves here as a byte count and
    // later as the stride.
    for (int x = 0; x < kPictureWide; ++x) row[x] = static_cast<uint8_t>((x * 5 + y * 11) & 0xFF);
  }
  ImageHandle handle;
  scene.context.Registry().FindOrAdd(picture, &handle);
  SetBackgroundPicture(handle);
  BackgroundMode = kBackgroundPicture;
  BackgroundLayout = kLayoutTiled;
  OutputWidth = kWide;
  OutputHeight = kHigh;
  ImageBuffer target(Desc(kWide, kHigh));
  // The cache must be on before the untimed render below, which fills it; otherwise the first
  // timed frame would include the tiling.
  EnableBackgroundCache();
  RenderOnce(target, 1);

  std::vector<uint32_t> peerPixels(size_t{kWide} * kHigh);
  pixman_image_t* source =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kPictureWide / 4, kPictureHigh / 4,
                               reinterpret_cast<uint32_t*>(picture->GetData()), kPictureWide);
  // Normal repeat wraps source coordinates, so output column 170 reads picture column 10.
  pixman_image_set_repeat(source, PIXMAN_REPEAT_NORMAL);
  pixman_image_t* peer = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWide, kHigh, peerPixels.data(), kWide * 4);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours += Seconds([&] { RenderOnce(target, 1); });
    theirs += Seconds([&] {
      pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, peer, 0, 0, 0, 0, 0, 0, kWide, kHigh);
    });
    benchmark::DoNotOptimize(target.GetData());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(source);
  pixman_image_unref(peer);
  // The cache is switched on for this benchmark alone, so it is turned off again along with the
  // background settings.
  DisableBackgroundCache(1);
  ResetBackground();
  state.counters["ratio_vs_pixman"] = theirs / ours;
}
BENCHMARK(BM_TiledPictureFromCacheVsPixmanTile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
