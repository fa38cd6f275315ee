// Trilinear mip-mapped texturing at 640 x 480: the same screen-space
// triangles, each showing a 256 x 256 picture at its own minification (half
// a texel to eight texels a pixel), drawn by our pyramid sampling path and by
// Mesa's llvmpipe and softpipe with GL_LINEAR_MIPMAP_LINEAR through OSMesa,
// all single-threaded and with a depth test. Our side walks each triangle's
// pixels and samples every one through SampleTextureFootprint's pyramid
// path; Mesa gets the same pyramid levels as its mip-map chain. Each Mesa
// driver runs in a child process of its own, since OSMesa picks its driver
// once per process. Targets: ahead of softpipe, within 2x of llvmpipe.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "geometry/memory_block.h"
#include "images/image_buffer.h"
#include "raster/footprint_sampler.h"
#include "raster/mip_pyramid.h"
#include "raster/texture_state.h"

// After the program's headers, whose platform types define APIENTRY first.
#include "osmesa_rate.h"

namespace {

constexpr int kTexture = 256;
constexpr int kWidth = 640, kHeight = 480;

struct Triangle {
  float x[3], y[3];
  float u[3], v[3];  // texels
  float depth;
};

std::vector<Triangle> Triangles() {
  std::mt19937 random(53);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Triangle> out;
  for (int i = 0; i < 3000; ++i) {
    const float cx = unit(random) * kWidth, cy = unit(random) * kHeight, r = 12 + 40 * unit(random);
    const float texelsPerPixel = 0.5f + 7.5f * unit(random) * unit(random);
    const float u0 = unit(random) * kTexture, v0 = unit(random) * kTexture;
    Triangle t{};
    for (int k = 0; k < 3; ++k) {
      const float angle = unit(random) * 6.2831853f;
      t.x[k] = std::clamp(cx + r * std::cos(angle), 0.0f, kWidth - 1.0f);
      t.y[k] = std::clamp(cy + r * std::sin(angle), 0.0f, kHeight - 1.0f);
      t.u[k] = u0 + (t.x[k] - cx) * texelsPerPixel;
      t.v[k] = v0 + (t.y[k] - cy) * texelsPerPixel;
    }
    t.depth = 1 + 98 * unit(random);
    out.push_back(t);
  }
  return out;
}

double CoveredPixels(const std::vector<Triangle>& triangles) {
  double sum = 0;
  for (const Triangle& t : triangles)
    sum += std::abs((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0])) / 2;
  return sum;
}

struct Texture {
  std::unique_ptr<ImageBuffer> image;
  MemoryBlock pyramid;
  MipPyramidDescription description{};
};

std::unique_ptr<Texture> MakeTexture() {
  auto texture = std::make_unique<Texture>();
  ImageDesc desc;
  desc.width = desc.height = kTexture;
  desc.format = PixelFormat(pixel_code::kRgba32);
  texture->image = std::make_unique<ImageBuffer>(desc);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      std::uint8_t* p = texture->image->GetPixelAddress(x, y);
      const bool check = ((x / 16) + (y / 16)) % 2 != 0;
      p[0] = static_cast<std::uint8_t>(check ? 230 : x);
      p[1] = static_cast<std::uint8_t>(check ? 40 : y);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      p[3] = 255;
    }
  BuildMipPyramid(texture->image.get(), &texture->pyramid);
  texture->description.pyramid = &texture->pyramid;
  texture->description.inUse = 1;
  return texture;
}

// One frame: every pixel centre inside a triangle, nearer than what the depth
// row holds, is sampled at its texel position with the triangle's footprint size.
void OurFrame(const std::vector<Triangle>& triangles, Texture& texture, std::vector<std::uint32_t>& colour,
              std::vector<float>& depth) {
  std::fill(depth.begin(), depth.end(), 1e30f);
  TextureSampleState state{};
  state.pyramidLink = &texture.description;
  state.windowX1 = state.windowY1 = kTexture - 1;
  state.samplerMode = kSamplerPyramid;
  state.edgeWrap = 1;
  state.colourWanted = 1;
  state.repeat = 1;
  for (const Triangle& t : triangles) {
    const float area = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    if (std::fabs(area) < 1e-6f) continue;
    // Affine texel gradients and the footprint's diameter in 24.8.
    const auto gradient = [&](const float* q, float& dx, float& dy) {
      dx = ((q[1] - q[0]) * (t.y[2] - t.y[0]) - (q[2] - q[0]) * (t.y[1] - t.y[0])) / area;
      dy = ((q[2] - q[0]) * (t.x[1] - t.x[0]) - (q[1] - q[0]) * (t.x[2] - t.x[0])) / area;
    };
    float dudx, dudy, dvdx, dvdy;
    gradient(t.u, dudx, dudy);
    gradient(t.v, dvdx, dvdy);
    const auto size = static_cast<std::int32_t>(
        256 * std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy)));
    const int y0 = static_cast<int>(std::floor(std::min({t.y[0], t.y[1], t.y[2]})));
    const int y1 = static_cast<int>(std::ceil(std::max({t.y[0], t.y[1], t.y[2]})));
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int y = std::max(y0, 0); y <= std::min(y1, kHeight - 1); ++y) {
      // The row's span: where all three edge functions are not negative.
      const float py = y + 0.5f;
      float lo = 0, hi = kWidth;
      for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        const float a = -sign * (t.y[j] - t.y[k]), c = sign * ((t.x[j] - t.x[k]) * (py - t.y[k])) - a * t.x[k];
        if (a > 0)
          lo = std::max(lo, -c / a);
        else if (a < 0)
          hi = std::min(hi, -c / a);
        else if (c < 0)
          hi = -1;
      }
      const int first = std::max(static_cast<int>(std::ceil(lo - 0.5f)), 0);
      const int last = std::min(static_cast<int>(std::floor(hi - 0.5f)), kWidth - 1);
      for (int x = first; x <= last; ++x) {
        const float px = x + 0.5f;
        const size_t at = static_cast<size_t>(y) * kWidth + x;
        if (t.depth >= depth[at]) continue;
        depth[at] = t.depth;
        const float u = t.u[0] + (px - t.x[0]) * dudx + (py - t.y[0]) * dudy;
        const float v = t.v[0] + (px - t.x[0]) * dvdx + (py - t.y[0]) * dvdy;
        const auto cu = static_cast<std::int32_t>(u * 256), cv = static_cast<std::int32_t>(v * 256);
        SampleTextureFootprint(texture.image.get(), &state, FootprintRectangle{cu, cu, cv, cv}, 0, cu, cv, size);
        colour[at] = static_cast<std::uint32_t>(state.colour[0]) | static_cast<std::uint32_t>(state.colour[1]) << 8 |
                     static_cast<std::uint32_t>(state.colour[2]) << 16 | 0xFF000000u;
      }
    }
  }
}

void Ours(benchmark::State& state) {
  const std::vector<Triangle> triangles = Triangles();
  auto texture = MakeTexture();
  std::vector<std::uint32_t> colour(static_cast<size_t>(kWidth) * kHeight);
  std::vector<float> depth(colour.size());
  for (auto _ : state) {
    OurFrame(triangles, *texture, colour, depth);
    benchmark::DoNotOptimize(colour.data());
  }
  state.counters["pixels/s"] = benchmark::Counter(CoveredPixels(triangles), benchmark::Counter::kIsIterationInvariantRate);
}

// Frames per second of one Mesa driver drawing the triangles with our levels
// as the texture's mip-map chain.
double MesaFramesPerSecond(const char* driver, const std::vector<Triangle>& triangles, Texture& texture) {
  std::vector<float> vertices, coordinates;
  for (const Triangle& t : triangles)
    for (int k = 0; k < 3; ++k) {
      vertices.insert(vertices.end(), {t.x[k], t.y[k], -t.depth / 100});
      coordinates.insert(coordinates.end(), {t.u[k] / kTexture, t.v[k] / kTexture});
    }
  return OsMesaFramesPerSecond(driver, kWidth, kHeight, static_cast<int>(triangles.size() * 3), [&] {
    // Rows bottom first, as GL counts them.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::uint8_t* block = texture.pyramid.Base();
    const int levels = static_cast<int>(MipHeaderWord(block, kMipLevelSlots));
    std::vector<std::uint8_t> rows;
    for (int level = 0, size = kTexture; size > 0 && level <= levels; ++level, size /= 2) {
      const std::uint8_t* base = level == 0 ? texture.image->GetPixelAddress(0, 0) : block + MipHeaderWord(block, level - 1);
      rows.resize(static_cast<size_t>(size) * size * 4);
      for (int r = 0; r < size; ++r)
        std::copy_n(base + static_cast<size_t>(size - 1 - r) * size * 4, static_cast<size_t>(size) * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>(r) * size * 4);
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size, size, 0, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates.data());
  });
}

void Mesa(benchmark::State& state, const char* driver) {
  const std::vector<Triangle> triangles = Triangles();
  auto texture = MakeTexture();
  const double fps = MesaFramesPerSecond(driver, triangles, *texture);
  if (fps <= 0) {
    state.SkipWithError("OSMesa could not draw");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) state.SetIterationTime(1 / fps);
  state.counters["pixels/s"] = CoveredPixels(triangles) * fps;
}

}  // namespace

BENCHMARK(Ours)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, Llvmpipe, "llvmpipe")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mesa, Softpipe, "softpipe")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
