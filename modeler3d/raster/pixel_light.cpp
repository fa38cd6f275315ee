/*
 * Computes the diffuse colour and the highlight of one pixel from the lights of the frame.
 * Evaluate serves both entry points and goes through FrameLightTable twice: the first pass adds
 * ambient and diffuse light and leaves each light's direction, shadow and intensity behind, the
 * second reads these to build the highlights. Mirror reflection and traced colour are then pulled
 * into the highlight. These leftovers live in PixelLightStates and in the light entries
 * themselves, so one pixel must be finished before the next begins. The fast mode uses integer
 * vectors, the exact one floating-point directions taken from the pixel's own position.
 */
#include "raster/pixel_light.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/pools.h"
#include "raster/edge_table.h"
#include "render/highlight_tables.h"
#include "render/light_tables.h"
#include "render/render_state.h"
#include "render/shadow_buffers.h"
#include "render/sparkles.h"

PixelLightSettings PixelLights;
std::uint8_t ExactPixelLightMode = 0;
// Runs parallel to FrameLightTable, index for index. In the fast mode fromLight is input for bulbs
// and spots, to be filled in before the pixel is evaluated; slot is rewritten for every pixel.
std::vector<PixelLightState> PixelLightStates;

namespace {

constexpr int kGlintCone = 8073;

FixedVector3 Negated(const FixedVector3& v) {
  return {static_cast<std::int16_t>(-v.x), static_cast<std::int16_t>(-v.y), static_cast<std::int16_t>(-v.z)};
}

FixedVector3 Renormalised(int x, int y, int z) {
  // Halve until the components fit 16 bits; the direction is what counts.
  while (std::abs(x) > 32767 || std::abs(y) > 32767 || std::abs(z) > 32767) x /= 2, y /= 2, z /= 2;
  FixedVector3 v{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z)};
  NormalizeFixedVector(&v);
  return v;
}

// Toward the eye at the origin from the pixel; camera-space depth grows
// away from the eye, so a parallel view looks back along -z.
FixedVector3 ViewVector(const float point[3]) {
  if (!PerspectiveOn) return {0, 0, static_cast<std::int16_t>(-FixedUnit)};
  const double x = -point[0], y = -point[1], z = -point[2];
  const double length = std::sqrt(x * x + y * y + z * z);
  // Written as a negated test so that NaN also takes the fallback, as do a point at the eye and an
  // infinite length.
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, static_cast<std::int16_t>(-FixedUnit)};
  return Renormalised(static_cast<int>(x / length * FixedUnit), static_cast<int>(y / length * FixedUnit),
                      static_cast<int>(z / length * FixedUnit));
}

// One step of the saturating pull of a channel toward its target.
void Pull(std::uint8_t& channel, int target, int light, int q) {
  const int step = ((target - channel) * (light + 1) / 256) * q >> 8;
  channel = static_cast<std::uint8_t>(std::clamp(channel + step, 0, 255));
}

// Kinds from 2 upward share the last entry of the per-kind settings.
int KindIndex(const LightEntry& light) { return std::min<int>(light.kind, 2); }

}  // namespace

// Cosine to the cone's axis on a scale of 8191, then three zones: 0 outside the outer cone, a
// linear ramp in the penumbra, and a power of the cosine inside. The + 1 keeps the scale through
// the shift, as 8191 * 8192 >> 13 is 8191.
std::int32_t SpotFactor(const LightEntry& light, const FixedVector3& l) {
  const std::int32_t c = (light.spotDirectionFixed[0] * (l.x + 1) + light.spotDirectionFixed[1] * (l.y + 1) +
                          light.spotDirectionFixed[2] * (l.z + 1)) >>
                         13;
  if (c <= light.outerCosineFixed) return 0;
  if (c <= light.innerCosineFixed) return static_cast<std::int32_t>((c - light.outerCosineFixed) * light.penumbraSlope);
  return static_cast<std::int32_t>(std::pow(c * 0.0001220852, static_cast<double>(light.spotExponent)) * 8191);
}

// Averages the cosine over 2 * count + 1 directions one degree apart, counting those facing away
// as 0. A count of 0 gives plain diffuse light.
int SoftDiffuseLobe(int count, int dot) {
  double b = std::clamp(dot / 255.0, -1.0, 1.0);
  const double a = std::acos(b);
  // Clamped after the angle is taken: a surface turned slightly away can still catch light from
  // the side directions. With dot 0 and count 1, the direction at 89 degrees alone gives 85 *
  // 0.01745, so 1.
  b = std::max(b, 0.0);
  constexpr double kDegree = 0.017453292519943295;
  for (int i = 1; i <= count; ++i) b += std::max(0.0, std::cos(a + i * kDegree)) + std::max(0.0, std::cos(a - i * kDegree));
  return static_cast<int>(255.0 / (2 * count + 1) * b);
}

int SoftDiffuseLookup(int dot) {
  // Keeps the table index within 0 to 510, with entry 255 standing for a dot of 0.
  dot = std::clamp(dot, -255, 255);
  if (const auto* table = reinterpret_cast<const std::uint16_t*>(PoolBase(SoftDiffuseTable))) return table[dot + 255];
  return SoftDiffuseLobe(SoftDiffuseSoftness, dot);
}

namespace {

// 0..254 for a squared distance: the frame's table of the light when it has
// one, else the attenuation curve.
int AttenuationIndexAt(float squared, const LightEntry& light, int lightNumber) {
  // Each light owns 254 entries, and light 1 starts at entry 0. Evaluate passes its table index as
  // the number, so the light at index 0 goes to the curve.
  const std::size_t base = static_cast<std::size_t>(lightNumber - 1) * 254;
  if (lightNumber >= 1 && base + 254 <= AttenuationTables.size()) {
    const float* table = &AttenuationTables[base];
    if (squared > table[0]) return 0;
    if (squared <= table[253]) return 254;
    int lo = 0, hi = 253;
    // The table falls with the index. Throughout, squared is at most table[lo] and above
    // table[hi], so hi ends as the first entry that is smaller: among 100, 81 and 64, a value of
    // 70 gives index 2.
    while (lo + 1 < hi) {
      const int mid = (lo + hi) / 2;
      if (squared > table[mid])
        hi = mid;
      else
        lo = mid;
    }
    return hi;
  }
  return static_cast<int>(AttenuationFactor(light, std::sqrt(static_cast<double>(squared))) * 255);
}

}  // namespace

int LightAttenuationIndex(const float point[3], const LightEntry& light, int lightNumber) {
  const double dx = point[0] - light.position[0], dy = point[1] - light.position[1], dz = point[2] - light.position[2];
  return AttenuationIndexAt(static_cast<float>(dx * dx + dy * dy + dz * dz), light, lightNumber);
}

// The direction runs from the light to the point and has unit length, or is all zero when the two
// coincide. The squared length serves the attenuation too, sparing a second computation.
void LightDirectionAndAttenuation(double direction[3], const LightEntry& light, const float point[3], int lightNumber,
                                  int* index) {
  double squared = 0;
  for (int i = 0; i < 3; ++i) {
    direction[i] = double{point[i]} - light.position[i];
    squared += direction[i] * direction[i];
  }
  const double length = std::sqrt(squared);
  for (int i = 0; i < 3; ++i) direction[i] = length > 0 ? direction[i] / length : 0;
  *index = AttenuationIndexAt(static_cast<float>(squared), light, lightNumber);
}

void PixelToViewPoint(const PixelRecord& pixel, float point[3]) {
  // Screen positions are 16.16 fixed point, and 32768 moves to the pixel's centre: x = 10 gives
  // 688128. The depth is shifted as unsigned because values from 32768 up reach the sign bit.
  const std::int32_t screen[3] = {pixel.x * 65536 + 32768, pixel.row * 65536 + 32768,
                                  static_cast<std::int32_t>(static_cast<std::uint32_t>(pixel.depth) << 16)};
  float unprojected[3];
  UnprojectScreenPoint(screen, unprojected);
  ScaleToView(unprojected, point);
}

// Returns a weight whose high byte is the highlight's strength, up to 255 * 255 before falloff. A
// cosine u above FixedUnit, which the caller's widening can produce, gets no falloff and so forms
// the flat centre of the spot.
int HighlightWeight(int level, int shadowFactor, int u, int shininess, int slot) {
  int w = level * shadowFactor;
  if (u <= FixedUnit) {
    if (HighlightFalloffOption & 1) {
      const double angle = std::acos(u * 0.00012208521548040532);
      double factor;
      if (const double* table = FalloffTable()) {
        const double index = angle * shininess * 6.2437707;
        // Stops one short of the last entry so that table[i + 1] exists; with f limited to 1,
        // angles beyond the table take its last value.
        const int i = std::min(static_cast<int>(index), kFalloffEntries - 2);
        const double f = std::min(index - i, 1.0);
        factor = table[i] + (table[i + 1] - table[i]) * f;
      } else {
        factor = std::exp(-shininess * angle);
      }
      w = static_cast<int>(static_cast<std::int64_t>(u) * static_cast<int>(w * factor) >> 13);
    } else if (HighlightFalloffOption != 0) {
      const double angle = std::acos(u * 0.00012208521548040532);
      w = static_cast<int>(static_cast<std::int64_t>(w) * HighlightLookup(std::min(shininess, 26), angle) >> 16);
    } else {
      // Raises the cosine to a power by repeated multiplication with u / 8192: shininess 2 means
      // 16 rounds, and 0 means 3 for a broad spot.
      const int repeats = shininess == 0 ? 3 : shininess * 8;
      for (int i = 0; i < repeats && w != 0; ++i) w = static_cast<int>(static_cast<std::int64_t>(w) * u * 8 >> 16);
    }
  }
  // Fades the highlight out as the light sinks toward the surface's horizon, so that it does not
  // end in a hard edge; a slot of 256 halves it.
  if (slot < 512) w = w * slot >> 9;
  return w;
}

namespace {

// Both light modes; the exact one takes the pixel's point from its record.
void Evaluate(const PixelLightInput& in, PixelLightResult& out, bool exact) {
  const RasterPolygon& polygon = *in.polygon;
  FixedVector3 normal = in.normal, second = in.second;
  if (polygon.flags & kPolygonBackSide) {
    normal = Negated(normal);
    second = Negated(second);
  }
  NormalizeFixedVector(&normal);
  // The second vector is an offset added to the unit normal, so the normal must be normalised
  // first. Without it both are the same.
  second = in.useSecond ? Renormalised(second.x + normal.x, second.y + normal.y, second.z + normal.z) : normal;
  float exactPoint[3] = {};
  bool pointKnown = false;
  // Unprojects the pixel at most once, and only if some step asks for its position; the fast mode
  // hands out the caller's point.
  auto point = [&]() -> const float* {
    if (!exact) return in.point;
    if (!pointKnown) PixelToViewPoint(in.pixel, exactPoint);
    pointKnown = true;
    return exactPoint;
  };
  // A parallel view ignores the position, so the exact mode avoids unprojecting here.
  const FixedVector3 view = ViewVector(PerspectiveOn ? point() : in.point);
  ShadowJitterA = in.pixel.x;
  ShadowJitterB = in.pixel.row;
  if (PixelLightStates.size() < FrameLightTable.size()) PixelLightStates.resize(FrameLightTable.size());

  const int c[3] = {in.colour[0], in.colour[1], in.colour[2]};
  const bool tinted = (polygon.flags & kPolygonTintedHighlight) != 0;
  // A tinted surface shows its sheen: brighter toward grazing angles.
  const int viewSheen = std::max(FixedDotClamped(view, second) >> 5, 0) / 2;
  std::uint8_t d[3] = {0, 0, 0};
  for (std::size_t n = 0; n < FrameLightTable.size(); ++n) {
    LightEntry& light = FrameLightTable[n];
    PixelLightState& state = PixelLightStates[n];
    // Cleared first because states outlast the pixel: a light skipped below must not leave an old
    // slot for the highlight pass.
    state.slot = -1;
    if (!(light.on & in.lightMask)) continue;
    if (light.kind == kLightAmbient) {
      for (int ch = 0; ch < 3; ++ch) {
        const int base = tinted ? std::min<int>(Brighten(c[ch], viewSheen), 255) : c[ch];
        int value = d[ch] + (((base + 1) * light.colour[ch] >> 8) & 0xFF);
        if (in.reflection) value = value * (256 - in.highlightLevel) / 256;
        d[ch] = static_cast<std::uint8_t>(std::min(value, 255));
      }
      // Pulls what the ambient light left toward the surface colour; at 255 the channel lands
      // exactly on it.
      if (in.selfIllumination)
        for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<std::uint8_t>(d[ch] + (c[ch] - d[ch]) * (in.selfIllumination + 1) / 256);
      continue;
    }
    int attenuation = 255;
    FixedVector3 fromLight;
    double exactFrom[3] = {};
    // Lights whose direction is worked out afresh at each pixel in the exact mode. Other bulbs use
    // the direction already in their state.
    const bool perPixel = light.kind == kLightSpot || (light.kind == kLightBulb && PixelLights.pointLightsPerPixel);
    if (light.kind == kLightDistant) {
      fromLight = {light.distantDirectionFixed[0], light.distantDirectionFixed[1], light.distantDirectionFixed[2]};
      for (int i = 0; i < 3; ++i) exactFrom[i] = light.distantDirection[i];
    } else if (exact && perPixel) {
      const float* at = point();
      if (light.attenuated) {
        LightDirectionAndAttenuation(exactFrom, light, at, static_cast<int>(n), &attenuation);
      } else {
        double length = 0;
        for (int i = 0; i < 3; ++i) {
          exactFrom[i] = double{at[i]} - light.position[i];
          length += exactFrom[i] * exactFrom[i];
        }
        length = std::sqrt(length);
        for (double& v : exactFrom) v = length > 0 ? v / length : 0;
      }
      for (int i = 0; i < 3; ++i) light.pixelDirection[i] = static_cast<float>(exactFrom[i]);
      state.fromLight = {static_cast<std::int16_t>(exactFrom[0] * FixedUnit),
                         static_cast<std::int16_t>(exactFrom[1] * FixedUnit),
                         static_cast<std::int16_t>(exactFrom[2] * FixedUnit)};
      fromLight = state.fromLight;
    } else {
      // Brings the stored direction back to unit length, since the dot products below count on it.
      fromLight = Renormalised(state.fromLight.x, state.fromLight.y, state.fromLight.z);
      if (exact) {
        exactFrom[0] = fromLight.x / double{FixedUnit};
        exactFrom[1] = fromLight.y / double{FixedUnit};
        exactFrom[2] = fromLight.z / double{FixedUnit};
      }
    }
    // The exact per-pixel branch has obtained its attenuation together with the direction.
    if (light.attenuated && !(exact && perPixel))
      attenuation = LightAttenuationIndex(point(), light, static_cast<int>(n));
    if (light.attenuated && attenuation == 0) continue;
    int intensity = attenuation;
    if (light.kind == kLightSpot && exact) {
      const double factor = SpotConeFactor(exactFrom, light);
      if (factor < 0) continue;
      // A negative factor means outside the cone and one above 1 leaves the attenuation as it is;
      // values between dim the light.
      if (factor <= 1) {
        intensity = static_cast<int>(factor * 255);
        if (light.attenuated) intensity = intensity * (attenuation + 1) / 256;
        if (intensity == 0) continue;
      }
    } else if (light.kind == kLightSpot) {
      const std::int32_t v = SpotFactor(light, fromLight);
      if (v <= 0) continue;
      if (v < 8192) {
        // Brings the 13-bit factor to 0 to 255. Adding 1 to the attenuation lets a full 255 leave
        // the intensity unchanged.
        intensity = v >> 5;
        if (light.attenuated) intensity = intensity * (attenuation + 1) / 256;
        if (intensity == 0) continue;
      }
    }
    const FixedVector3 toLight = Negated(fromLight);
    // The exact mode's dots are float products scaled to 255 and to the unit.
    auto exactDot = [&](const FixedVector3& v) {
      return -(v.x * exactFrom[0] + v.y * exactFrom[1] + v.z * exactFrom[2]) / FixedUnit;
    };
    const std::int32_t dot =
        exact ? static_cast<std::int32_t>(exactDot(normal) * FixedUnit) : FixedDotClamped(normal, toLight);
    int t = exact ? static_cast<int>(exactDot(normal) * 255) : dot / 32;
    // The slot keeps the cosine against the plain normal for the highlight pass. Soft diffuse
    // light may still raise t above 0 when that cosine is too small; the surface is then lit but
    // gets no highlight from this light.
    state.slot = t < 1 ? -1 : dot;
    if (PixelLights.softDiffuse) t = SoftDiffuseLookup(t);
    if (in.useSecond) {
      // The second normal decides the diffuse light, while the slot stays with the first.
      t = exact ? static_cast<int>(exactDot(second) * 255) : FixedDotClamped(second, toLight) / 32;
      if (PixelLights.softDiffuse) t = SoftDiffuseLookup(t);
    }
    if (t < 1) {
      state.slot = -1;
      continue;
    }
    // The shadow factor read again by the highlight pass; 255 is unshadowed and must be restored
    // for every pixel.
    light.pixelBytes[0] = 255;
    if (light.castsShadows && in.shadowPass && (((polygon.flags & kPolygonShadowsOnly) && PlainShadowsOn) || ShadowsOn)) {
      const int m = LookUpShadow(light, point(), 0);
      light.pixelBytes[0] = static_cast<std::uint8_t>(m);
      // Full shadow removes the highlight as well as the diffuse light.
      if (m == 0) {
        state.slot = -1;
        continue;
      }
      t = t * (m + 1) >> 8;
    }
    light.pixelBytes[1] = static_cast<std::uint8_t>(intensity);
    if (PixelLights.diffuseAllowed[KindIndex(light)] && !light.noDiffuse && !(polygon.flags & kPolygonTintedHighlight)) {
      // Full light gives 256, so one white step reaches the surface colour exactly. With t = 127
      // and intensity 255 the strength is 128, and a channel of 200 goes from 0 to 100, then to
      // 150 on a second repeat.
      const int strength = (t + 1) * intensity / 256 + 1;
      const int repeats = PixelLights.diffuseMultiplier * light.intensitySteps;
      for (int i = 0; i < repeats; ++i)
        for (int ch = 0; ch < 3; ++ch)
          d[ch] = static_cast<std::uint8_t>(d[ch] + (strength * ((light.colour[ch] + 1) * (c[ch] - d[ch]) >> 8) >> 8));
    }
  }

  // The highlight fills the headroom above the diffuse colour. A tinted
  // (metal) surface takes no diffuse light, so its headroom starts at what
  // the ambient left, not at the surface colour it never reaches.
  int target[3] = {c[0], c[1], c[2]};
  if (tinted) std::copy(d, d + 3, target);
  if (in.highlightLevel != 0 || in.rayTrace) {
    const int transparency = in.colour[3];
    // A transparent surface reserves less room for its own colour and leaves more to the
    // highlight: a channel of 200 at transparency 128 counts as 100.
    for (int& ch : target) ch = transparency == 0 ? ch : transparency == 255 ? 0 : ch * (256 - transparency) / 256;
  }
  std::uint8_t h[3] = {0, 0, 0};
  const int spread = polygon.shininess;
  for (std::size_t n = 0; n < FrameLightTable.size(); ++n) {
    LightEntry& light = FrameLightTable[n];
    const PixelLightState& state = PixelLightStates[n];
    if (!(light.on & in.lightMask) || light.kind == kLightAmbient || light.noHighlight || state.slot == -1 ||
        !PixelLights.highlightAllowed[KindIndex(light)])
      continue;
    const FixedVector3 toLight =
        light.kind == kLightDistant
            ? Negated(FixedVector3{light.distantDirectionFixed[0], light.distantDirectionFixed[1],
                                   light.distantDirectionFixed[2]})
            : Negated(Renormalised(state.fromLight.x, state.fromLight.y, state.fromLight.z));
    int sheen = 0;
    if (tinted) {
      const int halfway = FixedDotClamped(
          view, Renormalised(toLight.x + view.x, toLight.y + view.y, toLight.z + view.z));
      if (halfway < 0) continue;
      sheen = (halfway >> 5) / 2;
    }
    // Mirrors the light about the normal, 2(N.L)N - L. Shifting by 12 instead of 13 supplies the
    // factor 2.
    const FixedVector3 reflected = Renormalised((state.slot * normal.x >> 12) - toLight.x,
                                                (state.slot * normal.y >> 12) - toLight.y,
                                                (state.slot * normal.z >> 12) - toLight.z);
    const int s = FixedDotClamped(reflected, PixelLights.highlightAgainstSecond[KindIndex(light)] ? second : view);
    // Widens the spot by raising the cosine, more so for shinier surfaces.
    const int u = s + (light.highlightSpread * spread * spread >> 7);
    if (u < 1) continue;
    // Uses the cosine before widening, so highlightSpread does not affect which pixels are noted
    // as sparkles.
    if (PixelLights.glints && s > kGlintCone) AddSparklePoint(polygon.surfaceId, static_cast<int>(n), in.pixel.x, in.pixel.row);
    const int w = HighlightWeight(in.highlightLevel, light.pixelBytes[0], u, spread, state.slot);
    // Less than one whole step of strength in the high byte.
    if (w < 256) continue;
    // For w = 32640 and intensity 255 this is 128 * 255 / 256 + 1 = 128, about half of a full
    // pull.
    const int q = (w / 256 + 1) * light.pixelBytes[1] / 256 + 1;
    const int repeats = PixelLights.highlightMultiplier * light.intensitySteps;
    for (int i = 0; i < repeats; ++i)
      for (int ch = 0; ch < 3; ++ch) {
        // A tinted surface colours its highlight through its sheen.
        const int strength = tinted ? q * std::min<int>(Brighten(c[ch], sheen), 255) >> 8 : q;
        Pull(h[ch], 255 - target[ch], light.colour[ch], strength);
      }
  }
  // The reflection is pulled as a light's highlight is, a tinted surface
  // colouring it through its sheen.
  if (in.reflection)
    for (int ch = 0; ch < 3; ++ch) {
      const int strength = in.highlightLevel + 1;
      Pull(h[ch], 255 - target[ch], in.reflectionColour[ch],
           tinted ? strength * std::min<int>(Brighten(c[ch], viewSheen), 255) >> 8 : strength);
    }
  if (in.rayTrace)
    for (int ch = 0; ch < 3; ++ch) Pull(h[ch], 255 - target[ch], in.tracedColour[ch], in.tracedWeight + 1);
  std::copy(d, d + 3, out.diffuse);
  std::copy(h, h + 3, out.highlight);
}

}  // namespace

// Needs the view-space point and, for bulbs and spots, each state's fromLight to be set
// beforehand.
void EvaluatePixelLight(const PixelLightInput& in, PixelLightResult& out) { Evaluate(in, out, false); }

// Derives the position from the pixel record, so the values in the input's point are not used.
void EvaluatePixelLightExact(const PixelLightInput& in, PixelLightResult& out) { Evaluate(in, out, true); }
