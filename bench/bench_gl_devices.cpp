// The bevelled 3D word scene rebuilt and painted at 640 x 480 by the OpenGL
// scene device (display lists compiled from the tessellated model, the
// object's material applied per paint), side by side with a bare OSMesa
// program that draws the same tessellated triangles from vertex arrays with
// the same projection, lights, materials and state. Both run on llvmpipe in
// one thread. Prints the rebuild time, both paint times, their ratio and how
// many pixels of the two pictures differ.
#include <benchmark/benchmark.h>

#include <platform/gl.h>

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "render/devices/gl_scene_device.h"
#include "gl_bare_scene.h"
#include "text_scene.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPaints = 20;

// Keeps the device's picture, top row first, in blue, green, red, pad.
class Image final : public ImageBase {
 public:
  void GetSize(int size[2]) override {
    size[0] = kWidth;
    size[1] = kHeight;
  }
  void PutRow(int y, const uint8_t* row, const PixelFormat*) override {
    std::copy(row, row + kWidth * 4, rows.begin() + static_cast<std::ptrdiff_t>(y) * kWidth * 4);
  }
  std::vector<std::uint8_t> rows = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4);
};

// Pixels whose channels differ by more than 2 between the device's picture
// and the bare program's bottom-up one.
long DifferingPixels(const Image& device, const std::vector<std::uint8_t>& bare) {
  long differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* a = &device.rows[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      const std::uint8_t* b = &bare[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 2) {
          ++differing;
          break;
        }
    }
  return differing;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_GlDevicePaint(benchmark::State& state) {
  const long triangles = text_scene::BuildScene();
  if (triangles < 0) {
    state.SkipWithError("the word could not be built");
    return;
  }
  Image image;
  GLSceneDevice device;
  if (device.AttachToImage(&image) != 0) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const RECT whole{0, 0, kWidth, kHeight};
  double rebuild = 0, ours = 0, bare = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (device.RebuildAll() != 0) {
      state.SkipWithError("the rebuild failed");
      return;
    }
    rebuild = Seconds(start);
    device.DrawToImage(&whole);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaints; ++i) device.DrawToImage(&whole);
    ours = Seconds(start) / kPaints;
  }

  gl_bare_scene::TriangleRecorder recorder;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h)); object && ObjectInUse(*object))
      recorder.BuildObject(object, 0);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 32, 0, 0, nullptr);
  if (!context || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) {
    state.SkipWithError("OSMesa could not draw");
    return;
  }
  auto paintBare = [&] {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_bare_scene::BareState(device, kWidth, kHeight);
    gl_bare_scene::DrawMeshes(device, recorder.meshes);
    glFinish();
  };
  paintBare();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPaints; ++i) paintBare();
  bare = Seconds(start) / kPaints;
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  OSMesaDestroyContext(context);
  device.RenderToImage();
  const long differing = DifferingPixels(image, pixels);
  device.Detach();

  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["rebuild_ms"] = rebuild * 1e3;
  state.counters["paint_ms"] = ours * 1e3;
  state.counters["bare_paint_ms"] = bare * 1e3;
  state.counters["paint_over_bare"] = bare > 0 ? ours / bare : 0;
  state.counters["differing_pixels"] = static_cast<double>(differing);
  std::printf("%dx%d: %ld triangles, rebuild %.1f ms, paint %.2f ms, bare OSMesa %.2f ms (%.2fx), %ld pixels differ\n",
              kWidth, kHeight, triangles, rebuild * 1e3, ours * 1e3, bare * 1e3, bare > 0 ? ours / bare : 0, differing);
}

}  // namespace

BENCHMARK(BM_GlDevicePaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
