/*
 * Builds two lookup tables on demand and offers a bounded power function. The exponential table is
 * built once and kept for later frames until it is freed, while the soft diffuse table is made
 * anew from the current softness on each call.
 */
#include "render/light_tables.h"

#include <cmath>
#include <memory>
#include <new>

#include "render/point_projection.h"
#include "render/render_services.h"
#include "render/render_state.h"

std::uint8_t HighlightFalloffOption = 2;
int FrameHighlightValue = 0;
int SoftDiffuseSoftness = 12;
PoolHandle SoftDiffuseTable = -1;

namespace {
std::unique_ptr<double[]> falloff;
}

const double* FalloffTable() { return falloff.get(); }

void FreeFalloffTable() { falloff.reset(); }

int PrepareFrameLightTables() {
  if (HighlightFalloffOption != 0 && SubPixelMode != 0 && FrameHighlightValue > 1 && (HighlightFalloffOption & 1) &&
      !falloff) {
    falloff.reset(new (std::nothrow) double[kFalloffEntries]);
    if (falloff)
      for (int i = 0; i < kFalloffEntries; ++i) falloff[i] = std::exp(-kFalloffStep * i);
  }
  UseWholePixelScale();
  Renderer().ResetLightEvaluationCache();
  return 0;
}

void BuildSoftDiffuseTable() {
  if (SoftDiffuseTable != -1) PoolFree(&SoftDiffuseTable);
  if (PoolAlloc(511, 0, 2, &SoftDiffuseTable) != 0) {
    SoftDiffuseTable = -1;
    return;
  }
  auto* table = reinterpret_cast<std::uint16_t*>(PoolBase(SoftDiffuseTable));
  // Dot value -255 lands in entry 0, 0 in entry 255 and 255 in entry 510, the last one.
  for (int d = -255; d <= 255; ++d) table[d + 255] = Renderer().SoftDiffuseLobe(SoftDiffuseSoftness, d);
}

long double ClampedPower(double a, double b) {
  if (a <= 0) return 0;
  // This is ln a; the return converts back to base 2. For a = 0.5 and b = 2, p is -1.386 and the
  // result 0.25.
  const long double l = std::log2(static_cast<long double>(a)) * 0.693147180559945309417L;
  if (l <= -10) return 0;
  const long double p = l * b;
  if (p <= -10) return 0;
  return std::exp2(p * 1.442695040888963407360L);
}
