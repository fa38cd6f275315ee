#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/image_base.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"

namespace {

// Counts the XOR segments it is asked to draw.
class XorRecorder : public ImageBase {
 public:
  void GetSize(int size[2]) override {
    size[0] = 640;
    size[1] = 480;
  }
  void BeginXorDrawing() override { ++begins; }
  void XorLineTo(int, int) override { ++segments; }
  int begins = 0;
  int segments = 0;
};

// Draws the XOR segments on a window with the inverting pen.
class WindowSurface : public ImageBase {
 public:
  explicit WindowSurface(HWND window) : window_(window) {}
  void GetSize(int size[2]) override {
    RECT client{};
    GetClientRect(window_, &client);
    size[0] = client.right;
    size[1] = client.bottom;
  }
  void BeginXorDrawing() override {
    dc_ = GetDC(window_);
    oldMode_ = SetROP2(dc_, R2_NOT);
  }
  void XorMoveTo(int x, int y) override { ::MoveToEx(dc_, x, y, nullptr); }
  void XorLineTo(int x, int y) override { ::LineTo(dc_, x, y); }
  void EndXorDrawing() override {
    SetROP2(dc_, oldMode_);
    ReleaseDC(window_, dc_);
  }

 private:
  HWND window_;
  HDC dc_ = 0;
  int oldMode_ = 0;
};

// Standard output and error of a shell command, trimmed.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// A box mesh: 8 corners, 6 quadrilateral faces, 24 edges.
BuiltModel Cube(float x0, float y0, float z0, float x1, float y1, float z1) {
  const BuiltModel cube = BuildModel({{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z1}, {x0, y1, z1},
                                      {x1, y1, z1}, {x1, y0, z1}},
                                     {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}});
  ComputeModelBoundingBox(cube.model);
  GetModelRecord(cube.model)->byteValue = 7;
  return cube;
}

// A flat strip of n quadrilaterals (4n edges) in the plane z = 0.
BuiltModel FlatStrip(int n) {
  std::vector<ModelVertex> vertices;
  for (int i = 0; i <= n; ++i) {
    vertices.push_back({static_cast<float>(i), 0, 0});
    vertices.push_back({static_cast<float>(i), 1, 0});
  }
  std::vector<std::vector<std::uint16_t>> polygons;
  for (int i = 0; i < n; ++i) {
    const auto a = static_cast<std::uint16_t>(2 * i);
    polygons.push_back({a, static_cast<std::uint16_t>(a + 2), static_cast<std::uint16_t>(a + 3),
                        static_cast<std::uint16_t>(a + 1)});
  }
  const BuiltModel strip = BuildModel(vertices, polygons);
  ComputeModelBoundingBox(strip.model);
  return strip;
}

class OutlineTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    UpdateViewMatrix();
    TheSelectionManager().Reset();
    OutlineEdgeBudget = 100000;
    PerspectiveOn = 1;
  }
  void TearDown() override {
    FreeOutlineArrays();
    GeometryFixture::TearDown();
  }
  static void Select(std::int16_t handle) { TheSelectionManager().Select(handle, 1); }
  static int DrawnEntries() {
    int drawn = 0;
    for (int e = 0; e < OutlineEntryCount; ++e) drawn += OutlineEdgeFlags[static_cast<std::size_t>(e)] != 0 ? 1 : 0;
    return drawn;
  }
};

TEST_F(OutlineTest, BoxModelShowsItsFacesWithSharedEdgesOnce) {
  Select(Cube(0, 0, 0, 2, 4, 6).object);
  BuildBoundingBoxes(AlwaysMatch);
  EXPECT_EQ(OutlinePolygonCount, 6);
  EXPECT_EQ(OutlineEntryCount, 24);
  EXPECT_EQ(OutlineVertexCount, 8);
  EXPECT_EQ(DrawnEntries(), 12);
  EXPECT_EQ(OutlineRebuilt, 1);
  EXPECT_EQ(PerspectiveOn, 1);

  // In a parallel view the three mid-plane rectangles come too.
  PerspectiveOn = 0;
  BuildBoundingBoxes(AlwaysMatch);
  EXPECT_EQ(OutlinePolygonCount, 9);
  EXPECT_EQ(OutlineVertexCount, 20);
  EXPECT_EQ(DrawnEntries(), 24);
  const Vector3& firstRectangleCorner = OutlineVertices[8];
  EXPECT_FLOAT_EQ(firstRectangleCorner.z, 3.0f);
}

TEST_F(OutlineTest, ThinnedMeshWithSmallPolygonsShowsOnlyItsBox) {
  // Triangles only (not a box model) with R = 0.05: no geometry, cube and three rectangles.
  const BuiltModel mesh = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                     {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {0, 2, 1}});
  ComputeModelBoundingBox(mesh.model);
  Select(mesh.object);
  OutlineEdgeBudget = 0;
  BuildBoundingBoxes(AlwaysMatch);
  EXPECT_EQ(OutlinePolygonCount, 6 + 3);
  EXPECT_EQ(OutlineVertexCount, 8 + 12);
  EXPECT_EQ(OutlineEntryCount, 16 + 12);
}

TEST_F(OutlineTest, EachObjectsAllowanceGrowsByItsShare) {
  // Two flat strips of 15 quadrilaterals (60 edges each) under a budget of
  // 100: the first may add 50 entries, the second 100 in all.
  const BuiltModel first = FlatStrip(15), second = FlatStrip(15);
  Select(first.object);
  Select(second.object);
  OutlineEdgeBudget = 100;
  BuildBoundingBoxes(AlwaysMatch);
  // First: 60 > 50, its outline is the z-mid rectangle. Second: 60 + 4 <= 100,
  // its geometry is drawn in part (its largest polygon, the first one).
  ASSERT_EQ(OutlinePolygonCount, 2);
  EXPECT_EQ(OutlinePolygons[0], 4);
  EXPECT_EQ(OutlineVertexCount, 4 + 4);
  EXPECT_FLOAT_EQ(OutlineVertices[4].x, 0.0f);
  EXPECT_FLOAT_EQ(OutlineVertices[5].x, 1.0f);
}

TEST_F(OutlineTest, ProjectionDrawsOnlyWhenSomethingChanged) {
  Select(Cube(0, 0, 0, 2, 4, 6).object);
  BuildBoundingBoxes(AlwaysMatch);
  XorRecorder surface;
  ProjectBoundingBoxes(&surface);
  EXPECT_EQ(surface.segments, 12);
  ProjectBoundingBoxes(&surface);
  EXPECT_EQ(surface.begins, 1);
  EXPECT_EQ(OutlineRebuilt, 0);

  // A new view erases the old drawing, then draws the new one.
  ViewMatrix.Translate(1.0, 0.0, 0.0);
  ProjectBoundingBoxes(&surface);
  EXPECT_EQ(surface.segments, 12 + 24);
  // A hide request only erases.
  OutlineHideRequest = 1;
  ProjectBoundingBoxes(&surface);
  EXPECT_EQ(surface.segments, 12 + 24 + 12);
  EXPECT_EQ(OutlineHideRequest, 0);
  ProjectBoundingBoxes(nullptr);
}

TEST_F(OutlineTest, ErasingRestoresTheSurfaceExactly) {
  QND_REQUIRE_PROGRAMS("compare");
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "OutlineTestSurface";
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(0, "OutlineTestSurface", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0,
                                      0, 0, nullptr);
  ASSERT_TRUE(window);
  const HDC dc = GetDC(window);
  const RECT all{0, 0, 640, 480};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);

  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string before = folder + "/outline_before.png", drawn = folder + "/outline_drawn.png",
                    after = folder + "/outline_after.png";
  Select(Cube(-20, -20, -20, 20, 20, 20).object);
  PerspectiveOn = 0;
  BuildBoundingBoxes(AlwaysMatch);
  PerspectiveOn = 1;
  WindowSurface surface(window);
  ASSERT_TRUE(platform::display::SaveWindowPng(window, before));
  ProjectBoundingBoxes(&surface);
  ASSERT_TRUE(platform::display::SaveWindowPng(window, drawn));
  OutlineHideRequest = 1;
  ProjectBoundingBoxes(&surface);
  ASSERT_TRUE(platform::display::SaveWindowPng(window, after));
  DestroyWindow(window);

  EXPECT_NE(Capture("compare -metric AE '" + before + "' '" + drawn + "' null:"), "0");
  EXPECT_EQ(Capture("compare -metric AE '" + before + "' '" + after + "' null:"), "0");
}

TEST_F(OutlineTest, SelectionCentreOfTheBoxes) {
  const BuiltModel cube = Cube(0, 0, 0, 2, 4, 6);
  Select(cube.object);
  // An object of a kind without a box changes nothing.
  const std::int16_t ambient = CreateObjectRecord(0, 0);
  SetObjectKind(*GetObjectRecord(ambient), kKindAmbientLight);
  Select(ambient);
  Vector3 centre;
  ComputeSelectionCenter(&centre, 1);
  EXPECT_FLOAT_EQ(centre.x, 1.0f);
  EXPECT_FLOAT_EQ(centre.y, 2.0f);
  EXPECT_FLOAT_EQ(centre.z, 3.0f);

  GetObjectRecord(cube.object)->transform.Translate(10.0, 0.0, 0.0);
  ComputeSelectionCenter(&centre, 1);
  EXPECT_FLOAT_EQ(centre.x, 11.0f);
  TheSelectionManager().Deselect(ambient);
  // A single object alone is measured in its own frame.
  ComputeSelectionCenter(&centre, 0);
  EXPECT_FLOAT_EQ(centre.x, 1.0f);
  EXPECT_EQ(WorldReferenceObject, -1);
}

TEST_F(OutlineTest, CurrentObjectsCentreLeavesTheSelection) {
  const BuiltModel cube = Cube(0, 0, 0, 2, 4, 6), other = Cube(10, 10, 10, 11, 11, 11);
  GetObjectRecord(cube.object)->transform.Translate(5.0, 0.0, 0.0);
  Select(other.object);
  SetCurrentObject(cube.object);
  float x = 0, y = 0, z = 0;
  GetSelectionCenter(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_FLOAT_EQ(z, 3.0f);
  EXPECT_EQ(CurrentObjectHandle, cube.object);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 1);
  EXPECT_EQ(TheSelectionManager().At(0, IsObjectSelected), other.object);
  EXPECT_EQ(TheSelectionManager().StateDepth(), 0);
}

// A clock that moves on 300 ms at every reading: the slowest machine.
class SlowClock : public platform::ClockSource {
 public:
  std::uint64_t nanoseconds() override { return now_ += 300'000'000; }
  void sleep(std::uint64_t nanoseconds) override { now_ += nanoseconds; }

 private:
  std::uint64_t now_ = 0;
};

TEST_F(OutlineTest, SlowMachineGetsTheSmallestBudgets) {
  platform::SetClockSource(std::make_shared<SlowClock>());
  CalibrateOutlineBudgets();
  platform::SetClockSource(nullptr);
  EXPECT_EQ(OutlinePolyBudget, 75);
  EXPECT_EQ(OutlineEdgeBudget, 300);
  EXPECT_EQ(OutlineVertexBudget, 300);
}

// A clock that moves on 20 ms at every reading and counts its readings.
class CountedClock : public platform::ClockSource {
 public:
  std::uint64_t nanoseconds() override {
    ++readings;
    return now_ += 20'000'000;
  }
  void sleep(std::uint64_t nanoseconds) override { now_ += nanoseconds; }
  int readings = 0;

 private:
  std::uint64_t now_ = 0;
};

// The calls are timed for a few milliseconds, not a fifth of a second: a
// first round that took 20 ms is the measurement.
TEST_F(OutlineTest, CalibrationEndsOnceItsCallsTookAFewMilliseconds) {
  const auto clock = std::make_shared<CountedClock>();
  platform::SetClockSource(clock);
  CalibrateOutlineBudgets();
  platform::SetClockSource(nullptr);
  EXPECT_EQ(clock->readings, 2);
  EXPECT_EQ(OutlineEdgeBudget, 300);
}

}  // namespace
