/*
 * Computes seven 256 x 256 pictures from formulas and writes them as TGA files. A seeded hash
 * gives repeatable values at grid points, Noise blends between them, and Turbulence adds four
 * scales of the result. The marble, wood and environment functions turn that sum into a colour
 * through Mix, and WriteTga calls one of them for each pixel. No state is kept between calls, so a
 * rerun draws the same pictures.
 */
#include "gallery_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Must stay a power of two, because Lattice wraps coordinates with kSize - 1 as a bit mask.
constexpr int kSize = 256;
using Rgb = std::array<double, 3>;

// Smooth value noise of period kSize, so that a map tiles.
double Lattice(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x & (kSize - 1)) * 374761393u +
                    static_cast<std::uint32_t>(y & (kSize - 1)) * 668265263u + static_cast<std::uint32_t>(seed) * 982451653u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(double x, double y, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  // These weights have zero slope at 0 and 1, so no creases show where cells meet; 0.25 becomes
  // about 0.156.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed), c = Lattice(x0, y0 + 1, seed),
               d = Lattice(x0 + 1, y0 + 1, seed);
  return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Noise summed over octaves whose cells divide the map evenly.
double Turbulence(double x, double y, int seed) {
  double sum = 0, amplitude = 0.5;
  // Cells of 32, 16, 8 and 4 pixels weigh 0.5 down to 0.0625, so the sum cannot pass 0.9375.
  // Adding the cell to the seed gives each octave its own lattice.
  for (int cell = 32; cell >= 4; cell /= 2, amplitude *= 0.5) sum += amplitude * Noise(x / cell, y / cell, seed + cell);
  return sum;
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Marble: a base with dark veins along a turbulent wave.
Rgb Marble(int x, int y, const Rgb& base, const Rgb& vein, int seed) {
  const double wave = std::sin((x + y) * 2 * M_PI / kSize * 2 + 9 * Turbulence(x, y, seed));
  // The vein is full where the wave crosses zero, and the sixth power keeps it thin: at 0.5 only
  // 1/64 of it is left.
  return Mix(base, vein, std::pow(1 - std::fabs(wave), 6));
}

// Wood: rings round a centre off the map, bent by noise.
Rgb Wood(int x, int y, const Rgb& light, const Rgb& dark, int seed) {
  const double dx = x - kSize * 0.5, dy = (y + kSize * 1.5) * 0.35;
  const double rings = std::sqrt(dx * dx + dy * dy) / 9 + 3 * Turbulence(x, y, seed);
  // The cubed fraction darkens slowly and then drops back to light at the next ring: halfway gives
  // 0.125.
  return Mix(light, dark, std::pow(rings - std::floor(rings), 3));
}

// An environment for reflections: sky above a bright horizon, ground below.
Rgb Environment(int x, int y, const Rgb& sky, const Rgb& ground, int seed) {
  const double v = static_cast<double>(y) / (kSize - 1);
  const Rgb horizon{250, 250, 240};
  const double clouds = Turbulence(x, y, seed);
  // Cloud values under 0.45 give a negative weight, which Mix clamps to clear sky.
  if (v < 0.5) return Mix(Mix(sky, horizon, v * 2), Rgb{255, 255, 255}, (clouds - 0.45) * 2 * (1 - v));
  return Mix(horizon, ground, (v - 0.5) * 2 + 0.3 * (clouds - 0.5));
}

// An uncompressed 24-bit TGA, its rows from the top.
bool WriteTga(const std::filesystem::path& file, const std::function<Rgb(int, int)>& pixel) {
  std::vector<std::uint8_t> bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = kSize & 0xFF;
  bytes[13] = kSize >> 8;
  bytes[14] = kSize & 0xFF;
  bytes[15] = kSize >> 8;
  bytes[16] = 24;
  // Marks the first row as the top one; without it readers would show the picture upside down.
  bytes[17] = 0x20;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = pixel(x, y);
      // TGA stores blue first, hence the channels run backwards.
      for (int channel = 2; channel >= 0; --channel)
        bytes.push_back(static_cast<std::uint8_t>(std::clamp(c[static_cast<std::size_t>(channel)], 0.0, 255.0)));
    }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteGalleryMaps(const std::filesystem::path& install) {
  const std::filesystem::path maps = install / "MAPS";
  struct Map {
    const char* name;
    std::function<Rgb(int, int)> pixel;
  };
  const Map all[] = {
      {"Marbgry4.tga", [](int x, int y) { return Marble(x, y, {215, 215, 212}, {90, 92, 96}, 1); }},
      {"Marbgrn1.tga", [](int x, int y) { return Marble(x, y, {30, 110, 60}, {210, 230, 215}, 2); }},
      {"Marbred2.tga", [](int x, int y) { return Marble(x, y, {180, 50, 60}, {245, 215, 205}, 3); }},
      {"Woodoak1.tga", [](int x, int y) { return Wood(x, y, {196, 140, 72}, {120, 72, 28}, 4); }},
      {"Woodpin2.tga", [](int x, int y) { return Wood(x, y, {232, 196, 120}, {176, 120, 56}, 5); }},
      {"Reflexa.tga", [](int x, int y) { return Environment(x, y, {150, 190, 235}, {200, 205, 215}, 6); }},
      {"reflect1.tga", [](int x, int y) { return Environment(x, y, {60, 110, 200}, {70, 55, 40}, 7); }},
  };
  // Stops at the first failure, leaving the maps already written in place. The MAPS folder must
  // exist beforehand.
  for (const Map& map : all)
    if (!WriteTga(maps / map.name, map.pixel)) return false;
  return true;
}
