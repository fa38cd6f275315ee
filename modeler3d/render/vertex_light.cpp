/*
 * Computes the lit colour of a surface point from the lights in FrameLightTable and the renderer's
 * global switches. EvaluateLightModel gathers diffuse light and highlights separately as
 * fractions, then converts them to 0..255 by truncation. For flat polygons, SetupPlaneGradient
 * runs that model at the four corners of a bounding rectangle and InterpolatePlaneGradient blends
 * the results, which is valid after a setup that returned kGradientShaded. Evaluation also writes
 * to the light table: each light's pixelVectors[0] carries its highlight from the first pass to
 * the second.
 */
#include "render/vertex_light.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "images/scene_services.h"
#include "raster/frame_lights.h"
#include "render/highlight_tables.h"
#include "render/light_tables.h"
#include "render/object_state.h"
#include "render/render_state.h"

namespace {

struct Vec {
  double x = 0;
  double y = 0;
  double z = 0;
};

double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec From(const Vector3& v) { return {v.x, v.y, v.z}; }
// A zero vector stays zero. A light placed exactly at the point thus gets a dot product of 0 and
// drops out without a special case.
Vec Unit(Vec v) {
  const double length = std::sqrt(Dot(v, v));
  if (length > 0) {
    v.x /= length;
    v.y /= length;
    v.z /= length;
  }
  return v;
}

// The eye sits at the origin in perspective; in parallel projection every point is seen along the
// same axis.
Vec ViewVector(const Vec& p) { return PerspectiveOn ? Unit({-p.x, -p.y, -p.z}) : Vec{0, 0, -1}; }

struct KindSwitches {
  bool diffuse;
  bool highlight;
  bool fixedAxis;
};

// A light's own flags can switch its diffuse or highlight part off, and the options for its kind
// can do so as well; both must allow it. Without options, the light's flags decide alone.
KindSwitches Switches(const LightEntry& light) {
  const LightRenderOptions* options = g_lightRenderOptions;
  if (!options) return {!light.noDiffuse, !light.noHighlight, false};
  return {!light.noDiffuse && options->FlagBit0Clear(light.kind) != 0,
          !light.noHighlight && options->FlagBit1Clear(light.kind) != 0, options->FlagBit2(light.kind) != 0};
}

// Without options both factors are 1, so a light is applied intensitySteps times.
int SampleFactor() { return g_lightRenderOptions ? g_lightRenderOptions->sampleFactor : 1; }
int HighlightFactor() { return g_lightRenderOptions ? g_lightRenderOptions->further : 1; }

// Unit vector toward the light, or none for kinds the model does not light.
bool LightVector(const LightEntry& light, const Vec& p, Vec* l) {
  // The stored direction runs from the light to the scene, so it is negated. It is not normalised,
  // and its length would scale the brightness.
  if (light.kind == kLightDistant) {
    *l = {-light.direction[0], -light.direction[1], -light.direction[2]};
    return true;
  }
  if (light.kind != kLightBulb && light.kind != kLightSpot) return false;
  *l = Unit({light.position[0] - p.x, light.position[1] - p.y, light.position[2] - p.z});
  return true;
}

// The floor of 0.003 still becomes 0 as a byte, since 0.003 x 255 is 0.765; the ceiling keeps
// summed light at 255.
double Clamp(double v) { return std::clamp(v, 0.003, 1.0); }

double Brightened(double c, int angle) { return Brighten(static_cast<int>(c * 255), angle) / 255.0; }

}  // namespace

// The view vector is written whatever the answer, so callers can use it for surfaces facing away
// too.
int FacingTest(const Vector3& normal, const Vector3& point, Vector3* view) {
  const Vec v = ViewVector(From(point));
  *view = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
  return Dot(v, From(normal)) > 0 ? 1 : 0;
}

// The sum is formed as int before the limit, so 200 + 100 gives 255 instead of wrapping. The
// fourth channel is left as it was.
void AddSecondColour(LitColour& lit, const LitColour& second) {
  for (int i = 0; i < 3; ++i) lit[i] = static_cast<std::uint16_t>(std::min(lit[i] + second[i], 255));
}

// The facing normal decides which side of the surface is seen, while the other normal shades it.
// The second colour receives the highlights in high quality and is otherwise left alone, except
// that a stop clears it; callers should therefore initialise it.
LitColour EvaluateLightModel(const Vector3& point, const Vector3& normal, const Vector3& facingNormal,
                             const float colour[4], LitColour* second, std::uint16_t flat[3]) {
  if (PlainSurface) return {0, 0, 0, 255};
  // Selects how highlights are collected: directly during the light loop, or in a second pass once
  // the diffuse sum is complete.
  const bool colourMapOnly = !ObjectPerPixel && (PolygonFeatures & 0x1) && !(PolygonFeatures & 0x8);
  const double c[3] = {colour[0], colour[1], colour[2]};
  double d[3] = {0, 0, 0};
  double s[3] = {0, 0, 0};
  const double transparency = colour[3];
  const Vec p = From(point);
  const Vec n = From(normal);
  const Vec v = ViewVector(p);
  const Vec axis{0, 0, -1};
  const bool highQuality = HighQualityFlag != 0;

  if (UnlitObject) {
    for (int i = 0; i < 3; ++i) d[i] = c[i];
  } else {
    // When the back of the surface is seen, the sign turns the light test round, so lights on the
    // viewer's side are the ones that count.
    const double side = Dot(v, From(facingNormal)) >= 0 ? 1.0 : -1.0;
    // Keeps its value across lights: metal highlights gathered in the first loop use the angle of
    // the latest ambient light before them in the table.
    int angle = 0;
    // Indexed like the light table; lights skipped early keep a zero vector.
    std::vector<Vec> toLight(FrameLightTable.size());
    for (std::size_t index = 0; index < FrameLightTable.size(); ++index) {
      LightEntry& light = FrameLightTable[index];
      if (!light.on) continue;
      // Lets a stopped render leave early. The colour comes back black, but the transparency is
      // still filled in.
      if (RenderStatus != 0) {
        if (second) *second = {0, 0, 0, 0};
        return {0, 0, 0, static_cast<std::uint16_t>(static_cast<int>(transparency * 255))};
      }
      // Cleared before any of the skips below, because a value left from the previous point would
      // be taken as this point's highlight in the second pass.
      light.pixelVectors[0] = 0.0f;
      const double l[3] = {light.colour[0] / 255.0, light.colour[1] / 255.0, light.colour[2] / 255.0};
      if (light.kind == kLightAmbient) {
        if (!MetalShading) {
          // Ambient light is simply added, in contrast to the gradual filling used for the other
          // kinds.
          for (int i = 0; i < 3; ++i) d[i] += c[i] * l[i];
        } else {
          const double m = -Dot(v, n);
          angle = m > 0 ? static_cast<int>(128 * m) : 0;
          for (int i = 0; i < 3; ++i) d[i] += Brightened(c[i], angle) * l[i];
        }
        if (flat && !ObjectPerPixel && highQuality && (RenderOptions & 0x10)) {
          // Stores how far the sum so far falls short of the surface colour, in 1/256 units: 0.75
          // against 0.25 gives 128.
          for (int i = 0; i < 3; ++i) flat[i] = static_cast<std::uint16_t>(static_cast<int>((c[i] - d[i]) * 256));
        }
        continue;
      }
      double spot = 1.0;
      if (light.kind == kLightSpot) {
        const double at[3] = {p.x, p.y, p.z};
        spot = SpotConeFactorAt(at, light);
        if (!(spot > 0)) continue;
      }
      Vec lv;
      if (!LightVector(light, p, &lv)) continue;
      toLight[index] = lv;
      const double dot = Dot(lv, n) * side;
      // Written as a negated comparison so that a NaN is dropped along with zero and negative
      // values.
      if (!(dot > 0)) continue;
      double t = 1.0;
      if (light.attenuated) {
        const double dist = std::sqrt((p.x - light.position[0]) * (p.x - light.position[0]) +
                                      (p.y - light.position[1]) * (p.y - light.position[1]) +
                                      (p.z - light.position[2]) * (p.z - light.position[2]));
        t = dist == 0 ? 1.0 : AttenuationFactor(light, dist);
        // A light this weak is skipped altogether, highlight included.
        if (t <= 0.003) continue;
      }
      // The cone factor joins the attenuation in t, so it dims both the diffuse part and the
      // highlight.
      if (light.kind == kLightSpot) t *= spot;
      const double k = t * dot;
      const KindSwitches switches = Switches(light);
      if (!MetalShading && switches.diffuse) {
        const int repeats = SampleFactor() * light.intensitySteps;
        for (int r = 0; r < repeats; ++r) {
          // Each repeat covers a share of the distance still missing to the surface colour. With l
          // x k = 0.5 and a start at 0, the sum goes to 1/2, 3/4 and then 7/8 of it, so more steps
          // brighten without overshooting.
          for (int i = 0; i < 3; ++i) d[i] += (c[i] - d[i]) * l[i] * k;
        }
      }
      if (HighlightsFlag && HighlightStrength > 0) {
        // Mirrors the light vector about the normal. The side factor cancels the one inside dot,
        // so the reflection is the same whichever side is seen.
        const Vec reflected{2 * dot * side * n.x - lv.x, 2 * dot * side * n.y - lv.y, 2 * dot * side * n.z - lv.z};
        const double r = Dot(reflected, switches.fixedAxis ? axis : v);
        if (!(r > 0)) continue;
        const double power = static_cast<double>(ClampedPower(r, Shininess)) * HighlightStrength;
        if (!(power > 0)) continue;
        const double q = t * power;
        if (colourMapOnly) {
          if (!switches.highlight) continue;
          const int repeats = HighlightFactor() * light.intensitySteps;
          for (int rep = 0; rep < repeats; ++rep) {
            for (int i = 0; i < 3; ++i) {
              const double add = MetalShading ? Brightened(c[i], angle) : l[i];
              // Here the highlight fills the room up to 1 regardless of the diffuse light.
              s[i] += add * q * (1 - s[i]);
            }
          }
        } else {
          // Only the strength is noted for now, because the room left for highlights depends on
          // the diffuse light of all the lights.
          light.pixelVectors[0] = static_cast<float>(q);
        }
      }
    }
    if (!colourMapOnly) {
      double base[3];
      // Transparency lowers the diffuse share and so leaves more room: 0.8 at transparency 0.5
      // counts as 0.4, with 0.6 free for highlights.
      for (int i = 0; i < 3; ++i) base[i] = transparency != 0 ? d[i] * (1 - transparency) : d[i];
      for (std::size_t index = 0; index < FrameLightTable.size(); ++index) {
        const LightEntry& light = FrameLightTable[index];
        if (!light.on) continue;
        int metalAngle = 0;
        if (MetalShading) {
          const Vec& lv = toLight[index];
          Vec h{v.x + lv.x, v.y + lv.y, v.z + lv.z};
          // Light and view directions that nearly cancel have no usable halfway vector.
          if (Dot(h, h) < 0.0001) continue;
          h = Unit(h);
          const double vh = Dot(v, h);
          if (!(vh > 0)) continue;
          metalAngle = static_cast<int>(128 * vh);
        }
        const double value = light.pixelVectors[0];
        if (value == 0 || !Switches(light).highlight) continue;
        const int repeats = HighlightFactor() * light.intensitySteps;
        for (int r = 0; r < repeats; ++r) {
          for (int i = 0; i < 3; ++i) {
            // Recomputed in each repeat, so successive highlights share the room. From a base of
            // 0.5, a full white highlight adds 0.5 and a further one adds nothing.
            const double headroom = 1 - (base[i] + s[i]);
            s[i] += MetalShading ? Brightened(c[i], metalAngle) * value * headroom
                                 : headroom * value * (light.colour[i] / 255.0);
          }
        }
      }
    }
    // Fast mode returns a single colour, so the highlights are folded into it; high quality keeps
    // them apart for the caller to add later.
    if (!highQuality) {
      for (int i = 0; i < 3; ++i) d[i] += s[i];
    }
  }
  LitColour lit{};
  for (int i = 0; i < 3; ++i) lit[i] = static_cast<std::uint16_t>(static_cast<int>(Clamp(d[i]) * 255));
  lit[3] = static_cast<std::uint16_t>(static_cast<int>(transparency * 255));
  if (highQuality && second) {
    for (int i = 0; i < 3; ++i) (*second)[i] = static_cast<std::uint16_t>(static_cast<int>(Clamp(s[i]) * 255));
    (*second)[3] = 0;
  }
  return lit;
}

int SetupPlaneGradient(std::span<const Vector3> corners, const Vector3& normal, const float colour[4],
                       PlaneGradient* gradient) {
  // A plane with almost no z component is seen edge-on, and solving for z below would divide by
  // nearly zero. The gradient is left unwritten on a refusal.
  if (std::fabs(normal.z) < 0.00005 || corners.empty()) return 0;
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector3& c : corners) {
    minX = std::min<double>(minX, c.x);
    maxX = std::max<double>(maxX, c.x);
    minY = std::min<double>(minY, c.y);
    maxY = std::max<double>(maxY, c.y);
  }
  // The width and height become divisors during interpolation.
  if (maxX - minX < 0.00005 || maxY - minY < 0.00005) return 0;
  const Vec n = From(normal);
  const double plane = Dot(n, From(corners.back()));
  // The order is lower left, lower right, upper right, upper left, with lower meaning the smaller
  // y; the differences stored below depend on it.
  const double xs[4] = {minX, maxX, maxX, minX};
  const double ys[4] = {minY, minY, maxY, maxY};
  LitColour lit[4];
  LitColour second[4];
  for (int k = 0; k < 4; ++k) {
    // Puts the rectangle's corner on the polygon's plane, even where it lies outside the polygon.
    // For normal (0, 0, -1) and corners at z = 5, plane is -5 and z comes out as 5.
    const double z = (plane - n.x * xs[k] - n.y * ys[k]) / n.z;
    const Vector3 p{static_cast<float>(xs[k]), static_cast<float>(ys[k]), static_cast<float>(z)};
    // The light model leaves the second colour alone in fast mode, so it must start at zero.
    second[k] = {0, 0, 0, 0};
    lit[k] = EvaluateLightModel(p, normal, normal, colour, &second[k], nullptr);
  }
  gradient->minX = minX;
  gradient->minY = minY;
  gradient->dx = maxX - minX;
  gradient->dy = maxY - minY;
  gradient->lit[0] = lit[0];
  gradient->lit[1] = lit[1];
  gradient->second[0] = second[0];
  gradient->second[1] = second[1];
  for (int i = 0; i < 4; ++i) {
    // A negative difference wraps in 16 bits: 100 - 120 is stored as 65516 and read back as -20
    // through the signed cast in Bilinear.
    gradient->lit[2][i] = static_cast<std::uint16_t>(lit[2][i] - lit[1][i]);
    gradient->lit[3][i] = static_cast<std::uint16_t>(lit[3][i] - lit[0][i]);
    gradient->second[2][i] = static_cast<std::uint16_t>(second[2][i] - second[1][i]);
    gradient->second[3][i] = static_cast<std::uint16_t>(second[3][i] - second[0][i]);
  }
  return kGradientShaded;
}

namespace {

// The channel's bilinear value; the upper corners are stored as 16-bit
// differences to the corner below.
int Bilinear(const LitColour* corners, int i, double u, double v) {
  const int c0 = corners[0][i];
  const int c1 = corners[1][i];
  const int c2 = c1 + static_cast<std::int16_t>(corners[2][i]);
  const int c3 = c0 + static_cast<std::int16_t>(corners[3][i]);
  // Each side is truncated before the blend across, which reproduces the corner values exactly.
  // Sides of 27 and 22 give 24 at u = 0.5.
  const int left = static_cast<int>(c0 + v * (c3 - c0));
  const int right = static_cast<int>(c1 + v * (c2 - c1));
  return static_cast<int>(left + u * (right - left));
}

}  // namespace

// The point's z is not used, since x and y fix its place on the plane. Points outside the
// rectangle are extrapolated without a clamp.
LitColour InterpolatePlaneGradient(const Vector3& point, const PlaneGradient& gradient, LitColour* second) {
  const double u = (point.x - gradient.minX) / gradient.dx;
  const double v = (point.y - gradient.minY) / gradient.dy;
  LitColour lit{};
  for (int i = 0; i < 3; ++i) lit[i] = static_cast<std::uint16_t>(Bilinear(gradient.lit, i, u, v));
  // Transparency comes from the surface colour and is equal at all four corners, so it needs no
  // blending.
  lit[3] = gradient.lit[0][3];
  if (second) {
    for (int i = 0; i < 3; ++i) (*second)[i] = static_cast<std::uint16_t>(Bilinear(gradient.second, i, u, v));
  }
  return lit;
}
