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
#include "render/devices/model_tessellation.h"
#include "text_scene.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPaints = 20;

// Both sides draw with one driver, in the calling thread, without a display.
[[maybe_unused]] const bool kPinned = [] {
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  setenv("QND_DISPLAY", "headless", 1);
  return true;
}();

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

// One object's triangles as the tessellator hands them to a device.
struct Mesh {
  const ObjectRecord* object = nullptr;
  std::vector<float> positions;
  std::vector<float> normals;
  // Runs of triangles of one winding: first vertex and front face.
  std::vector<std::pair<GLint, GLenum>> windings;
  bool culled = false;
};

// Draws nothing and needs no context: it keeps what the tessellator gives.
class TriangleRecorder final : public GLEmptyDevice {
 public:
  TriangleRecorder() { tessellator = CreateModelTessellator(); }
  ~TriangleRecorder() override {
    if (tessellator) gluDeleteTess(tessellator);
    tessellator = nullptr;
  }
  // Back faces are culled as the scene device's list does it.
  bool BeginModel(ObjectRecord* object) override {
    const std::uint32_t cull = renderFlags & (kRenderCullSolids | kRenderCullAll);
    const std::uint8_t kind = GetModelRecord(object->dataIndex)->byteValue;
    const bool solid = kind == 7 || kind == 8 || kind == 11 || kind == 12;
    meshes.push_back({object, {}, {}, {}, cull == kRenderCullAll || (cull != 0 && solid)});
    return true;
  }
  bool BeginPolygon(ObjectRecord* object, std::int32_t polygon) override {
    const ModelPolygon* p = GetModelPolygon(object->dataIndex, polygon);
    if (p->flags & kTessContour) return true;
    const bool reversed = ((object->flags & kObjectReversed) != 0) != ((p->flags & kTessReversed) != 0);
    const GLenum front = reversed ? GL_CW : GL_CCW;
    Mesh& mesh = meshes.back();
    if (mesh.windings.empty() || mesh.windings.back().second != front)
      mesh.windings.emplace_back(static_cast<GLint>(mesh.positions.size() / 3), front);
    return true;
  }
  void TessVertex(const Vector3* p, const Vector3* n, const std::uint32_t*) override {
    meshes.back().positions.insert(meshes.back().positions.end(), {p->x, p->y, p->z});
    meshes.back().normals.insert(meshes.back().normals.end(), {n->x, n->y, n->z});
  }

  std::vector<Mesh> meshes;
};

// The scene device's state for a paint of the whole frame, set by hand.
void BareState(GLSceneDevice& materials) {
  glViewport(0, 0, kWidth, kHeight);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  double l, r, b, t;
  GetProjectionFactors(&l, &r, &b, &t);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(l * 0.25, r * 0.25, b * 0.25, t * 0.25, CameraDistance * 0.25, CameraDistance * 8.01);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, static_cast<float>(-CameraDistance));
  int light = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (!object || !ObjectInUse(*object) || !(object->flags & kObjectDrawn)) continue;
    if (ObjectKind(*object) != kKindLight && h != 0) continue;
    glEnable(static_cast<GLenum>(GL_LIGHT0 + light));
    glPushMatrix();
    materials.ApplyObjectTransform(object);
    materials.SetupGLLight(static_cast<GLenum>(GL_LIGHT0 + light), object, static_cast<std::int16_t>(h));
    glPopMatrix();
    ++light;
  }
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

  TriangleRecorder recorder;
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
    BareState(device);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (const Mesh& mesh : recorder.meshes) {
      glPushMatrix();
      device.ApplyObjectTransform(mesh.object);
      std::uint32_t colour = 0;
      for (int i = 0; i < 4; ++i) colour |= std::uint32_t{mesh.object->color[i]} << (8 * i);
      device.ApplyObjectMaterial(mesh.object, nullptr, colour);
      glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
      glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
      if (mesh.culled)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      const auto total = static_cast<GLint>(mesh.positions.size() / 3);
      for (std::size_t w = 0; w < mesh.windings.size(); ++w) {
        const GLint first = mesh.windings[w].first;
        const GLint end = w + 1 < mesh.windings.size() ? mesh.windings[w + 1].first : total;
        glFrontFace(mesh.windings[w].second);
        glDrawArrays(GL_TRIANGLES, first, end - first);
      }
      glPopMatrix();
    }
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
