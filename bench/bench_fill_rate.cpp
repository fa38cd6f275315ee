// Fill rate of the scan converter against Mesa's llvmpipe and softpipe
// drawing the same screen-space triangles off screen through OSMesa, all
// single-threaded: about 100,000 small triangles laid out like lines of 3D
// text and 1,000 large ones, flat colour with a depth test, at 640 x 480 and
// 1280 x 960. Our rows run through the edge table with the quick path (no
// anti-aliasing) and with the 4 x 4 coverage path. Each Mesa driver runs in
// a child process of its own, since OSMesa picks its driver once per process.
// Targets: ahead of softpipe on both paths; on the small triangles the quick
// path ahead of llvmpipe; on the large ones within 2x of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "raster/edge_table.h"
#include "raster/frame_renderer.h"
#include "raster/pixel_fragments.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "render/render_state.h"

#include "osmesa_rate.h"

namespace {


// Two seeded generators build triangle lists for a given frame size, in pixel coordinates with
// depths from 1 to just over 99. Ours draws such a list through the edge table once per iteration,
// sending rows to an output that drops them, while Mesa hands an equal list to an OSMesa driver
// and reports the frame rate it gets back. Both take the height as three quarters of the width and
// publish the same two rates, so their counters compare directly. The renderer is set up through
// globals, which OurFrame writes anew for each frame.
struct Triangle {
  float x[3];
  float y[3];
  float depth;
  std::uint8_t red, green, blue;
};

// Glyph-sized clusters of small triangles in text lines across the screen.
std::vector<Triangle> SmallTriangles(int width, int height) {
  // The fixed seed makes each call with the same size give the same list, which matters because
  // Ours and Mesa build theirs separately.
  std::mt19937 random(51);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Triangle> out;
  // Glyph and stroke sizes grow with the width, so 1280 lays out the same text as 640 at twice the
  // size and four times the area.
  const float scale = width / 640.0f;
  const float glyphW = 9 * scale, glyphH = 13 * scale;
  // At 640 one pass fills 26 lines of 70 glyphs, 10,920 triangles, so the tenth pass over the
  // screen is cut short. Each loop tests the count to stop at exactly 100,000. The frame must hold
  // at least one glyph, or this loop would not end.
  while (out.size() < 100000) {
    for (float line = 4 * scale; line + glyphH < height && out.size() < 100000; line += glyphH * 1.4f)
      for (float column = 4 * scale; column + glyphW < width && out.size() < 100000; column += glyphW) {
        // One depth and colour serve a whole glyph; its strokes then lie 0.01 apart, so
        // overlapping strokes never tie in the depth test.
        const float depth = 1 + 98 * unit(random);
        const auto colour = static_cast<std::uint8_t>(64 + 191 * unit(random));
        for (int stroke = 0; stroke < 6 && out.size() < 100000; ++stroke) {
          const float x = column + unit(random) * (glyphW - 3 * scale), y = line + unit(random) * (glyphH - 3 * scale);
          const float s = (1.5f + 2.5f * unit(random)) * scale;
          // With random factors u and v no greater than 1, twice the area is s * s * (1 - u * v),
          // never negative, so the winding is the same throughout.
          out.push_back({{x, x + s, x + unit(random) * s}, {y, y + unit(random) * s, y + s}, depth + stroke * 0.01f,
                         colour, static_cast<std::uint8_t>(colour / 2), 40});
        }
      }
  }
  return out;
}

// Each triangle takes three independent random angles on a circle whose radius is 10 to 30 percent
// of the width, 64 to 192 pixels at 640. Slivers and both windings therefore occur.
std::vector<Triangle> LargeTriangles(int width, int height) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Triangle> out;
  for (int i = 0; i < 1000; ++i) {
    const float cx = unit(random) * width, cy = unit(random) * height, r = (0.1f + 0.2f * unit(random)) * width;
    Triangle t{};
    for (int k = 0; k < 3; ++k) {
      const float angle = unit(random) * 6.2831853f;
      // Clamping keeps corners inside the frame: with a centre at x = 10, a radius of 100 and an
      // angle of half a turn, x would be -90 and becomes 0.
      t.x[k] = std::fmin(std::fmax(cx + r * std::cos(angle), 0), width - 1.0f);
      t.y[k] = std::fmin(std::fmax(cy + r * std::sin(angle), 0), height - 1.0f);
    }
    t.depth = 1 + 98 * unit(random);
    t.red = static_cast<std::uint8_t>(unit(random) * 255);
    t.green = 90;
    t.blue = 200;
    out.push_back(t);
  }
  return out;
}

// Sums half the absolute cross product of two sides, so (0,0), (4,0), (0,4) counts 8 pixels.
// Overlaps count again and hidden triangles count in full, which makes this the area submitted,
// not the area visible.
double CoveredPixels(const std::vector<Triangle>& triangles) {
  double sum = 0;
  for (const Triangle& t : triangles)
    sum += std::abs((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0])) / 2;
  return sum;
}

// Lets the renderer do all its work for a row without the cost of storing it; DoNotOptimize keeps
// the compiler from treating the pixels as unused.
class DiscardingOutput : public FrameStages {
 public:
  int PrepareFrame() override { return 0; }
  void RenderObject(std::uintptr_t) override {}
  int Progress(int) override { return 0; }
  int OutputWidth() override { return 1 << 20; }
  int OutputHeight() override { return 1 << 20; }
  void WriteRow(int, int, std::span<const std::uint8_t> pixels) override { benchmark::DoNotOptimize(pixels.data()); }
};

// One frame of the triangles through the edge table and the rows.
void OurFrame(const std::vector<Triangle>& triangles, int width, int height, bool coverage) {
  // Coverage mode places vertices on a grid four times finer each way, while the region and the
  // table height below stay in whole pixels.
  const int unit = coverage ? 4 : 1;
  EdgeAntiAliasing = coverage ? 1 : 0;
  PerspectiveOn = 0;
  RenderRegion = {0, 0, width - 1, height - 1};
  DepthRange[0] = 0;
  DepthRange[1] = 101;
  DepthScale = 202;
  // The order within a frame is fixed: prepare the tables, add polygons and their edges, render
  // the rows, then reset the tables for the next iteration.
  PrepareFrameTables(height);
  for (const Triangle& t : triangles) {
    RasterPolygon* polygon = AllocPolygonRecord();
    // When no record is left, the frame is rendered with the triangles added so far.
    if (!polygon) break;
    // The allocator's owner link is saved because clearing the whole record would wipe it.
    RecordLink* owner = polygon->owner;
    *polygon = RasterPolygon{};
    polygon->owner = owner;
    const std::uint16_t colour[3] = {t.red, t.green, t.blue};
    for (int k = 0; k < 3; ++k) {
      const int j = (k + 1) % 3;
      // Coordinates become 16.16 fixed point: x = 10.5 with coverage is 10.5 * 4 * 65536 =
      // 2,752,512. The largest, near 1280 * 4 * 65536 = 335,544,320, still fits 32 signed bits.
      const ScreenVertex a{static_cast<std::int32_t>(t.x[k] * unit * 65536), static_cast<std::int32_t>(t.y[k] * unit * 65536), 0};
      const ScreenVertex b{static_cast<std::int32_t>(t.x[j] * unit * 65536), static_cast<std::int32_t>(t.y[j] * unit * 65536), 0};
      AddPolygonEdge(a, b, colour, colour, polygon, 0, colour, colour, nullptr, nullptr, t.depth, t.depth);
    }
    // With no x or y term the plane has one depth over the whole triangle, matching the equal
    // depths given to both ends of its edges.
    polygon->plane[0] = polygon->plane[1] = 0;
    polygon->plane[2] = -1;
    polygon->plane[3] = -static_cast<float>(EncodeDepth(t.depth));
    // The list index is cut to 16 bits, so triangle 65,536 of the small set gets id 0 again.
    polygon->surfaceId = static_cast<std::uint16_t>(&t - triangles.data());
  }
  RenderFrameRows();
  ResetFrameTables();
}

void Ours(benchmark::State& state, bool large, bool coverage) {
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  const std::vector<Triangle> triangles = large ? LargeTriangles(width, height) : SmallTriangles(width, height);
  DiscardingOutput output;
  // The renderer holds a pointer to a local object, so it is taken out again before the function
  // returns.
  InstallFrameStages(&output);
  for (auto _ : state) OurFrame(triangles, width, height, coverage);
  InstallFrameStages(nullptr);
  // This counter kind multiplies by the iterations and divides by the time: 100,000 triangles over
  // 10 iterations in 0.5 s give 2 million a second.
  state.counters["triangles/s"] = benchmark::Counter(static_cast<double>(triangles.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pixels/s"] = benchmark::Counter(CoveredPixels(triangles), benchmark::Counter::kIsIterationInvariantRate);
}

// Frames per second of one Mesa driver drawing the triangles in flat colour.
double MesaFramesPerSecond(const char* driver, const std::vector<Triangle>& triangles, int width, int height) {
  std::vector<float> vertices;
  std::vector<std::uint8_t> colours;
  for (const Triangle& t : triangles)
    for (int k = 0; k < 3; ++k) {
      // Depth 50 becomes z = -0.5; dividing by 100 keeps the z of both sets between -1 and 0.
      vertices.insert(vertices.end(), {t.x[k], t.y[k], -t.depth / 100});
      colours.insert(colours.end(), {t.red, t.green, t.blue, 255});
    }
  return OsMesaFramesPerSecond(driver, width, height, static_cast<int>(triangles.size() * 3), [&] {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
  });
}

// The driver is measured once, before the benchmark loop, which then only reports the time of one
// frame, 0.02 s at 50 frames a second. That is why these are registered with manual time and a
// single iteration.
void Mesa(benchmark::State& state, const char* driver, bool large) {
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  const std::vector<Triangle> triangles = large ? LargeTriangles(width, height) : SmallTriangles(width, height);
  const double fps = MesaFramesPerSecond(driver, triangles, width, height);
  // A rate of zero or less means failure and must not reach the division below. After
  // SkipWithError the loop body does not run.
  if (fps <= 0) {
    state.SkipWithError("OSMesa could not draw");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) state.SetIterationTime(1 / fps);
  // These are plain counters because the values are already per second.
  state.counters["triangles/s"] = triangles.size() * fps;
  state.counters["pixels/s"] = CoveredPixels(triangles) * fps;
}

}  // namespace

BENCHMARK_CAPTURE(Ours, SmallQuick, false, false)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, SmallCoverage, false, true)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, SmallLlvmpipe, "llvmpipe", false)->Arg(640)->Arg(1280)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, SmallSoftpipe, "softpipe", false)->Arg(640)->Arg(1280)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, LargeQuick, true, false)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, LargeCoverage, true, true)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, LargeLlvmpipe, "llvmpipe", true)->Arg(640)->Arg(1280)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, LargeSoftpipe, "softpipe", true)->Arg(640)->Arg(1280)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
