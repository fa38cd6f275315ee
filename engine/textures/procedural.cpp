// Procedural textures: the shared buffers and tables, the transfer curve,
// the post-processing of height fields, mirroring and the composition of
// the layers into a DIB.
#include <platform/core.h>
#include <platform/modules.h>
#include <qndul50/dib.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "sndport/texture_entries.h"
#include "textures/tex_module.h"
#include "textures/textures.h"

namespace textures {

namespace {
// Degrees per radian: multiplying turns radians into degrees, dividing turns them back.
constexpr double kDegrees = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
// Buffers never shrink below 128 x 128, so render sizes from 16 to 128 share one allocation.
constexpr LONG kMinSize = 128;
}  // namespace

Module& module() {
  static Module m;
  return m;
}

// A linear congruential step; the unsigned state wraps modulo 2^32. Bits 16 to 30 are returned, so
// the result lies in 0..32767.
LONG Random::Draw() {
  state = state * 214013u + 2531011u;
  return static_cast<LONG>((state >> 16) & 0x7FFF);
}

// Both ends are included and may come in either order. Next(1, 6) with a draw of 32767 gives 1 + 6
// * 32767 / 32768 = 6. Equal ends return that value but still use up a draw, so the sequence moves
// on.
LONG Random::Next(LONG a, LONG b) {
  const int64_t v = Draw();
  if (a < b) return static_cast<LONG>(a + (static_cast<int64_t>(b) - a + 1) * v / 32768);
  return static_cast<LONG>(b + v * (static_cast<int64_t>(a) - b + 1) / 32768);
}

// The sum of three draws makes a bell-shaped spread. It reaches at most 98301, which shifts down
// to 767, so results lie in -383..384.
LONG Random::Gauss() {
  const LONG sum = Draw() + Draw() + Draw();
  return (sum >> 7) - 383;
}

// NaN becomes 0 and infinities are clamped first, because casting either to an integer would be
// undefined.
int64_t Round(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -1e15, 1e15);
  return static_cast<int64_t>(std::round(v));
}

LONG Clamp32(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

namespace {
// Rounds to whole degrees and drops the sign, which the callers account for. The result is 0..359.
size_t DegreeIndex(double radians) {
  const double degrees = std::fmod(static_cast<double>(Round(std::fabs(radians) * kDegrees)), 360.0);
  return static_cast<size_t>(degrees);
}
}  // namespace

// Only the magnitude is looked up; the sign is restored because sine is odd. BuildTables must have
// run first.
double Sin(double radians) {
  const double s = module().sines[DegreeIndex(radians)];
  return radians < 0 ? -s : s;
}

// Uses cos x = sin(90 + |x|), which also covers negative angles. For pi the index is 90 + 180 =
// 270, giving -1.
double Cos(double radians) {
  const double degrees = std::fmod(static_cast<double>(Round(90.0 + std::fabs(radians) * kDegrees)), 360.0);
  return module().sines[static_cast<size_t>(degrees)];
}

void BuildTables(Module& m) {
  for (size_t d = 0; d <= 360; ++d) m.sines[d] = std::sin(static_cast<double>(d) / kDegrees);
  // Floating-point sines of these angles can be slightly off zero or one, so the exact values are
  // written over them.
  m.sines[0] = m.sines[180] = m.sines[360] = 0.0;
  m.sines[90] = 1.0;
  m.sines[270] = -1.0;
  for (size_t k = 0; k < 256; ++k) {
    // 256 directions make a full circle: k = 64 maps to 90 degrees and k = 192 to 270.
    const size_t a = k * 360 / 256;
    // The peaks are held to 255, so a component of a step stays just below one pixel in the 1/256
    // units that Smear uses.
    m.directions[k] = a == 90 ? 255 : a == 270 ? -255 : static_cast<LONG>(std::trunc(256.0 * m.sines[a]));
  }
  // No curve kind is -1, so the next BuildCurve with a known kind computes the table afresh.
  m.curveKind = -1;
}

void FreeBuffers(Module& m) {
  // Swapping with an empty vector releases the memory, which clear() would not have to do. Layer
  // pointers into these buffers are not reset here.
  for (auto& b : m.buffers) std::vector<BYTE>().swap(b);
  std::vector<int32_t>().swap(m.field);
  m.fieldStride = 0;
  m.bufferSize = 0;
}

void FreeAll(Module& m) {
  // The layers are detached while the current texture still exists; clearing the list below
  // destroys the textures it owns.
  if (m.current != nullptr) DetachBuffers(*m.current);
  FreeBuffers(m);
  m.list.clear();
  m.current = nullptr;
  m.currentId = -1;
  m.currentComposition = -1;
  m.curveKind = -1;
}

void DetachBuffers(Texture& t) {
  for (Layer& layer : t.layers) {
    layer.buffer = nullptr;
    layer.bufferSize = 0;
  }
}

// Memory is reallocated only when the area or the composition changes; otherwise the layers are
// just attached again. Layer 0 always gets a buffer, layer 1 for any composition but 0, layer 2
// only for composition 3. Generates must follow the same rule.
bool SizeBuffers(Texture& t, LONG n) {
  Module& m = module();
  const LONG s = std::max(n, kMinSize);
  const size_t area = static_cast<size_t>(s) * static_cast<size_t>(s);
  if (area != m.bufferSize || t.composition != m.currentComposition) {
    try {
      // The old field is released before the new one is requested, so both never occupy memory
      // together.
      std::vector<int32_t>().swap(m.field);
      // The field has one more row and column than the render size, hence the stride of s + 1.
      m.field.assign(static_cast<size_t>(s + 1) * static_cast<size_t>(s + 1), 0);
      m.fieldStride = s + 1;
      std::vector<BYTE>().swap(m.buffers[1]);
      std::vector<BYTE>().swap(m.buffers[2]);
      if (area != m.bufferSize) {
        std::vector<BYTE>().swap(m.buffers[0]);
        m.buffers[0].assign(area, 0);
      }
      if (t.composition != 0) m.buffers[1].assign(area, 0);
      if (t.composition == 3) m.buffers[2].assign(area, 0);
      m.bufferSize = area;
      m.currentComposition = t.composition;
    } catch (const std::bad_alloc&) {
      FreeBuffers(m);
      m.currentComposition = -1;
      // A render size of 0 makes texGenerate return null and makes the next texSetOutputSize try
      // the allocation again.
      if (m.current != nullptr) m.current->renderSize = 0;
      return false;
    }
  }
  for (size_t i = 0; i < t.layers.size(); ++i) {
    std::vector<BYTE>& b = m.buffers[i];
    // An empty buffer is attached as null, which texGenerate takes as a sign to skip the layer.
    t.layers[i].buffer = b.empty() ? nullptr : b.data();
    t.layers[i].bufferSize = b.size();
  }
  return true;
}

// Reports the generators' units, never more than the announced total: the
// estimate table is what the caller's progress display is sized by.
void ReportStep(LONG units) {
  Module& m = module();
  const texProgressProcs procs = texProgress();
  if (procs.step == nullptr) return;
  if (units == 0) {
    // With progressN = 128, every 128 zero reports become one unit, so entering a full 128 x 128
    // field adds up to 128 units.
    if (++m.zeroReports < m.progressN) return;
    m.zeroReports = 0;
    units = 1;
  }
  units = std::min(units, m.progressLeft);
  if (units <= 0) return;
  m.progressLeft -= units;
  procs.step(units);
}

// Non-finite values read as 0, and the limit of a million keeps later arithmetic within bounds.
double Work::Real(LayerParam which) const {
  const double v = layer.p(which).current();
  return std::isfinite(v) ? std::clamp(v, -1e6, 1e6) : 0.0;
}

// A minimum of 0, a maximum of 50 and a current value of 25 give 0.5. A value outside its range
// gives a result outside 0..1, and an empty range gives 0.
double Work::Norm(LayerParam which) const {
  const Param& p = layer.p(which);
  const double span = p.numbers[3] - p.numbers[2];
  if (span == 0 || !std::isfinite(span)) return 0.0;
  const double t = (p.current() - p.numbers[2]) / span;
  return std::isfinite(t) ? std::clamp(t, -1e6, 1e6) : 0.0;
}

LONG Work::Int(LayerParam which) const { return layer.p(which).whole(); }

void Work::Enter(int32_t v) {
  smallest = std::min(smallest, v);
  largest = std::max(largest, v);
  ReportStep(0);
}

void Work::Step(LONG units) { ReportStep(units); }

// Fills the one curve all layers share, mapping a height of 0..4095 to a level of 0..4095. It
// therefore has to run right before the layer's own generator, as texGenerate does. An unknown
// kind leaves the previous curve in place.
void BuildCurve(Layer& layer) {
  Module& m = module();
  const LONG kind = layer.p(kCurve).whole();
  auto real = [&](LayerParam p) {
    const double v = layer.p(p).current();
    return std::isfinite(v) ? std::clamp(v, -4096.0, 4096.0) : 0.0;
  };
  const double r = real(kRepeat), x13 = real(kStart), x14 = real(kEnd), x01 = real(kExponent);
  if (kind == m.curveKind && r == m.curveKey[0] && x13 == m.curveKey[1] && x14 == m.curveKey[2] &&
      x01 == m.curveKey[3])
    return;
  auto& c = m.curve;
  const int64_t s = Round(std::fabs(r));
  const int64_t lo = Round(x13 * 4095), hi = Round(x14 * 4095);
  // The span is a divisor below, so equal ends count as 1.
  const int64_t span = hi == lo ? 1 : hi - lo;
  auto set = [&](int64_t k, int64_t v) { c[static_cast<size_t>(k)] = static_cast<int32_t>(std::clamp<int64_t>(v, 0, 4095)); };
  // Rises from 0 at a to 4095 at b; when both coincide the divisor becomes 1.
  auto ramp = [&](int64_t a, int64_t b, int64_t k) { return (4095 * (k - a) / (b - a == 0 ? 1 : b - a)) % 4096; };
  bool known = true;
  switch (kind) {
    // A sawtooth with s teeth between lo and hi. With s = 2 over the full range, k = 1024 gives
    // 2048 and k = 2048 gives 4096 % 4096 = 0, where the second tooth starts.
    case 900:
      for (int64_t k = 0; k < 4096; ++k) set(k, k < lo || k > hi ? 0 : (s * 4095 * (k - lo) / span) % 4096);
      break;
    case 901: {
      // The integer d / 2 below is the number of whole cosine cycles. For r = 1 the curve starts
      // at 0, peaks mid-range and returns to 0.
      const int64_t d = Round(2 * r);
      for (int64_t k = 0; k < 4096; ++k)
        set(k, static_cast<int64_t>(std::trunc((Cos(kPi - static_cast<double>(k) * static_cast<double>(d / 2) * 2 * kPi / 4095) + 1) * 2047.5)));
      break;
    }
    case 902:
      for (int64_t k = 0; k < 4096; ++k) {
        if (k < lo || k > hi) { set(k, 0); continue; }
        // A triangle wave: y covers 8190 per repeat, half for the rise and half for the fall. With
        // s = 1 over the full range, k = 1000 gives 2000, while k = 3000 gives y = 6000, an odd
        // half, and so 4095 - 1904 = 2191.
        const int64_t y = s * 8190 * (k - lo) / span;
        set(k, (y / 4095) % 2 != 0 ? 4095 - y % 4096 : y % 4096);
      }
      break;
    // A square wave of s alternating bands, the first at 0. With s = 4 over the full range, k =
    // 1100 falls in band 1 and gives 4095; k = 2100 falls in band 2 and gives 0.
    case 903:
      for (int64_t k = 0; k < 4096; ++k)
        set(k, k < lo || k > hi ? 0 : ((s * 4095 * (k - lo) / span) / 4095) % 2 != 0 ? 4095 : 0);
      break;
    case 904: {
      // Bands of width 0 leave the curve flat.
      const int64_t u = Round(x13 * 4095);
      for (int64_t k = 0; k < 4096; ++k) {
        if (u == 0) { set(k, 0); continue; }
        // y folds back at each multiple of the band width u, so for positive parameters the curve
        // zigzags between about 4095 - u and 4095.
        const int64_t y = Round(2.0 * static_cast<double>(k) * x13 * r);
        set(k, (y / u) % 2 != 0 ? 4095 - y % u : y % u - u + 4095);
      }
      break;
    }
    case 905: {
      // The curve holds w up to a, climbs to its peak of 4095 at v, one third of the way from a to
      // the end, then falls in a straight line to x at k = 4095. With a = 0 the peak is at 1365.
      const int64_t w = Round(r * 4095), a = lo, v = a + (4095 - a) / 3, x = hi;
      for (int64_t k = 0; k < 4096; ++k) {
        if (k < a) set(k, w);
        else if (k <= v) set(k, ((4095 - w) * (k - a) / (v - a == 0 ? 1 : v - a) + w) % 4096);
        else set(k, ((k - 4095) * (x - 4095) / (4095 - v == 0 ? 1 : 4095 - v) + x) % 4096);
      }
      break;
    }
    case 906: {
      // One step or fewer: a single step of the whole range.
      const int64_t b = s > 1 ? 4095 / (s - 1) : 4095;
      for (int64_t k = 0; k < 4096; ++k) {
        if (k < lo) set(k, 0);
        else if (k <= hi) set(k, b * (((k - lo) * (b + 4093) / span) / (b == 0 ? 1 : b)));
        else set(k, 4095);
      }
      break;
    }
    case 907: {
      // A ramp between two thresholds. Scaling by 4094 here and 4095 there keeps a one below b
      // when both parameters are 1. If b lies below a, the ramp shrinks to a hard step at a.
      const int64_t a = Round(r * 4094), b = Round(x13 * 4095);
      for (int64_t k = 0; k < 4096; ++k) set(k, k < a ? 0 : k <= b ? ramp(a, b, k) : 4095);
      break;
    }
    case 908: {
      // Restarts the shared generator, so a given seed and parameters always build the same curve.
      m.random.state = static_cast<uint32_t>(layer.p(kSeed).whole());
      double g[13];
      // Displacement strength for midpoint subdivision: x13 sets how fast it fades from level to
      // level and r scales it. At x13 = 1 or more the root is 0 and the curve is a straight line.
      const double root = std::sqrt(std::max(0.0, 1.0 - std::pow(2.0, 2 * x13 - 2)));
      for (int n = 0; n < 13; ++n) g[n] = std::pow(0.5, n * x13) * root * r;
      std::array<int64_t, 4097> e{};
      e[4096] = 4095;
      // Each level fills the midpoints between points already set: first 2048 from the ends 0 and
      // 4096, then 1024 and 3072, down to the odd entries. The order matters because e[p - h] and
      // e[p + h] must be final.
      for (int l = 1, h = 2048; l <= 12; ++l, h /= 2) {
        for (int p = h; p <= 4096 - h; p += 2 * h) {
          int64_t v = Round(m.random.Gauss() * g[l] + static_cast<double>((e[p - h] + e[p + h]) / 2));
          // Values beyond either end are reflected back inside: 4200 becomes 3990 and -50 becomes
          // 50.
          if (v > 4095) v = 8190 - v;
          e[p] = std::min<int64_t>(std::llabs(v), 1 << 20);
        }
      }
      for (int64_t k = 0; k < 4096; ++k) set(k, e[static_cast<size_t>(k)]);
      c[4096] = 4095;
      break;
    }
    case 909:
      // A reciprocal curve: halving the distance to lo doubles the value before it wraps, so the
      // teeth crowd towards lo. Excluding k = lo avoids a division by zero.
      for (int64_t k = 0; k < 4096; ++k) set(k, k <= lo || k > hi ? 0 : (s * span * 4095 / (k - lo)) % 4096);
      break;
    case 910: {
      const int64_t centre = Round(x13 * 4095);
      const int64_t w = std::clamp<int64_t>(Round(x14 * 4095), 2, 4095);
      int64_t a = centre - w / 2, b = centre + w / 2;
      // A window reaching past an end is shifted rather than cut, keeping its width: centre 100
      // with width 1000 becomes 0..1000.
      if (a < 0) { a = 0; b = w; }
      if (b > 4095) { b = 4095; a = 4095 - w; }
      for (int64_t k = 0; k < 4096; ++k) set(k, k < a ? 0 : k <= b ? ramp(a, b, k) : 4095);
      break;
    }
    default: known = false; break;
  }
  if (!known) return;
  // Exponents close to 1 skip the power step.
  const bool shaped = x01 < 0.95 || x01 > 1.05;
  const double scale = std::pow(4095.0, x01);
  for (size_t k = 0; k < 4096; ++k) {
    // The curve is inverted here, and a negative repeat inverts it back below. The power keeps
    // 4095 fixed: with exponent 2, an entry of 2048 becomes 2047 and then 2047 * 2047 / 4095 =
    // 1023.
    int64_t v = 4095 - c[k];
    if (shaped) v = Round(std::pow(static_cast<double>(v), x01) * 4095.0 / scale);
    v = std::clamp<int64_t>(v, 0, 4095);
    if (r < 0) v = 4095 - v;
    c[k] = static_cast<int32_t>(v);
  }
  m.curveKind = kind;
  m.curveKey[0] = r;
  m.curveKey[1] = x13;
  m.curveKey[2] = x14;
  m.curveKey[3] = x01;
}

// Takes the field through normalising, the curve, an optional horizontal stretch and an optional
// relief, then writes byte levels. The generator must have entered its heights first, since
// smallest and largest set the scale. Rows report n units in each of the two or three passes.
void PostProcess(Work& w, LONG stretch) {
  const LONG n = w.n;
  const auto& curve = module().curve;
  int64_t range = static_cast<int64_t>(w.largest) - w.smallest;
  int64_t scale = 4095;
  // Wide ranges shrink scale and range by the same factor. A range of 1200000 gives q = 3, scale
  // 1365 and range 400000, so the top height still maps to 1365 * 1200000 / 400000 = 4095.
  // Whole-number division loses precision as q grows.
  if (range > 500000) {
    const int64_t q = range / 500000 + 1;
    scale = 4095 / q;
    range /= q;
  }
  std::vector<LONG> index, frac;
  const bool stretched = stretch > 1;
  if (stretched) {
    // The step is in 1/256 units of magnification. A stretch of 50 gives 512, so column 3 reads
    // position 384: index 1, fraction 128, halfway between samples 1 and 2. Above 98 the whole row
    // spans just the first two samples.
    const int64_t step = stretch > 98 ? static_cast<int64_t>(n) * 256 : Round(100.0 / (100 - stretch) * 256);
    index.resize(static_cast<size_t>(n));
    frac.resize(static_cast<size_t>(n));
    for (LONG i = 0; i < n; ++i) {
      const int64_t pos = static_cast<int64_t>(i) * 65536 / step;
      index[static_cast<size_t>(i)] = static_cast<LONG>(std::min<int64_t>(pos / 256, n - 1));
      frac[static_cast<size_t>(i)] = static_cast<LONG>(pos % 256);
    }
  }
  std::vector<int32_t> values(static_cast<size_t>(n) * static_cast<size_t>(n));
  std::vector<int32_t> row(static_cast<size_t>(n));
  for (LONG y = 0; y < n; ++y) {
    for (LONG x = 0; x < n; ++x) {
      // A flat field has no range to divide by and takes the middle height.
      const int64_t v = range != 0 ? scale * (static_cast<int64_t>(w.Q(x, y)) - w.smallest) / range : 2047;
      row[static_cast<size_t>(x)] = curve[static_cast<size_t>(std::clamp<int64_t>(v, 0, 4095))];
    }
    int32_t* out = &values[static_cast<size_t>(y) * static_cast<size_t>(n)];
    for (LONG x = 0; x < n; ++x) {
      if (!stretched) {
        out[x] = row[static_cast<size_t>(x)];
        continue;
      }
      const LONG i = index[static_cast<size_t>(x)], f = frac[static_cast<size_t>(x)];
      const int32_t next = i + 1 > n - 1 ? row[0] : row[static_cast<size_t>(i + 1)];
      out[x] = (f * next + (256 - f) * row[static_cast<size_t>(i)]) / 256;
    }
    w.Step(1);
  }
  if (w.layer.p(kRelief).current() != 0) {
    const LONG e = w.Int(kLight);
    // Angles above 360 select a softer light: 360 is taken off, the directional weights shrink and
    // the centre weight grows.
    const bool soft = e > 360;
    const double a = (soft ? e - 360 : e) / kDegrees;
    const LONG u = soft ? 64 : 192;
    const LONG cv = static_cast<LONG>(Round(-Cos(a) * u)), sv = static_cast<LONG>(Round(Sin(a) * u));
    const LONG centre = soft ? 191 : 63;
    // Opposite weights cancel, so flat areas depend on the centre alone and slopes along the light
    // direction stand out. At 90 degrees cv is 0 and sv is 192, giving a top row of -192, a bottom
    // row of 192 and only the centre between them.
    const LONG weights[3][3] = {{-(cv + sv), -sv, cv - sv}, {-cv, centre, cv}, {sv - cv, sv, cv + sv}};
    const bool seamless = w.Seamless();
    // Neighbours beyond an edge wrap to the opposite side for seamless textures; otherwise they
    // reflect, so -1 reads 1 and n reads n - 2.
    auto at = [&](LONG i) {
      if (i < 0) return seamless ? n - 1 : std::min<LONG>(1, n - 1);
      if (i >= n) return seamless ? 0 : std::max<LONG>(n - 2, 0);
      return i;
    };
    std::vector<int32_t> embossed(values.size());
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (LONG y = 0; y < n; ++y) {
      for (LONG x = 0; x < n; ++x) {
        int64_t sum = 0;
        for (LONG dy = -1; dy <= 1; ++dy) {
          for (LONG dx = -1; dx <= 1; ++dx)
            sum += static_cast<int64_t>(weights[dy + 1][dx + 1]) * values[static_cast<size_t>(at(y + dy)) * n + static_cast<size_t>(at(x + dx))];
        }
        const auto v = static_cast<int32_t>(sum / 256);
        embossed[static_cast<size_t>(y) * n + static_cast<size_t>(x)] = v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
      w.Step(1);
    }
    for (size_t i = 0; i < values.size(); ++i) {
      // The relief sums can be negative, so they are spread over 0..4095 again; a uniform result
      // becomes 2047.
      const int64_t v = highest != lowest ? (static_cast<int64_t>(embossed[i]) - lowest) * 4095 / (highest - lowest) : 2047;
      values[i] = static_cast<int32_t>(v);
    }
  }
  for (LONG y = 0; y < n; ++y) {
    // Drops 12-bit values to 8 bits: 4095 >> 4 = 255. Rows are packed n apart, the half size under
    // mirroring, which Mirror relies on.
    for (LONG x = 0; x < n; ++x) w.L(x, y) = static_cast<BYTE>(values[static_cast<size_t>(y) * n + static_cast<size_t>(x)] >> 4);
    w.Step(1);
  }
}

bool RunGenerator(Work& w) {
  const LONG kind = w.Int(kGenerator);
  if (kind < 0 || kind > 37) return false;
  // The pattern family is tried only if the height-field family declines the kind.
  return RunHeightField(w, kind) || RunPattern(w, kind);
}

namespace {

LONG LayerUnits(const Layer& layer, LONG n) {
  // PostProcess reports 2n units, or 3n with relief; the remaining n are left for filling the
  // field.
  const LONG r = layer.p(kRelief).current() != 0 ? 4 : 3;
  const LONG kind = layer.p(kGenerator).whole();
  const Param& p4 = layer.p(kP4);
  // Applies the same limits as Work::Real and Work::Norm, since no Work exists yet when the total
  // is announced.
  const double x04 = std::isfinite(p4.current()) ? std::clamp(p4.current(), -1e6, 1e6) : 0.0;
  const double span = p4.numbers[3] - p4.numbers[2];
  const double t = span != 0 && std::isfinite(span) ? std::clamp((x04 - p4.numbers[2]) / span, -1e6, 1e6) : 0.0;
  const LONG x10 = layer.p(kCount).whole();
  switch (kind) {
    case 0: case 1: case 4: case 5: case 14: case 15: case 18: case 19: case 20: case 21: case 36: return r * n;
    case 6: case 7: case 8: case 9: case 10: case 11: return Clamp32(Round(x04 * n * 8));
    case 12: return Clamp32(Round(n * t));
    case 17: return Clamp32(Round(2 * n * t));
    case 13: return Clamp32(3 * n + Round((n * t + 1) * 4));
    case 16: case 25: case 26: return n;
    case 22: case 23: case 24: return 6 * n;
    case 27: return 3 * n;
    case 28: return x10;
    case 32: case 33: return 2 * n;
    case 34: return x04 != 0 ? Clamp32(Round(1 / (x04 * x04 * kPi)) + r * n) : r * n;
    case 35: case 37: return Clamp32(static_cast<int64_t>(n) * x10);
    default: return 0;
  }
}

bool Generates(const Texture& t, size_t layer) {
  return layer == 0 || (layer == 1 && t.composition != 0) || (layer == 2 && t.composition == 3);
}

// The progress total: the generators' units of the layers generated now;
// mirroring and composing report nothing.
LONG Estimate(const Texture& t, LONG n) {
  // Summed in 64 bits because a single layer can already reach the 32-bit limit.
  int64_t total = 0;
  for (size_t l = 0; l < t.layers.size(); ++l) {
    if (Generates(t, l) && t.layers[l].regenerate) total += LayerUnits(t.layers[l], n);
  }
  return Clamp32(total);
}

// Spreads the quarter generated at half size to the full stride and mirrors
// it into the other three quarters.
void Mirror(BYTE* levels, LONG n) {
  const LONG h = n / 2;
  // Runs backwards because the spreading is done in place: each target lies at or after its
  // source, so no unread level is overwritten.
  for (LONG y = h - 1; y >= 0; --y) {
    for (LONG x = h - 1; x >= 0; --x) levels[static_cast<size_t>(y) * n + x] = levels[static_cast<size_t>(y) * h + x];
  }
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < h; ++x) {
      const BYTE v = levels[static_cast<size_t>(y) * n + x];
      levels[static_cast<size_t>(y) * n + (n - 1 - x)] = v;
      levels[static_cast<size_t>(n - 1 - y) * n + x] = v;
      levels[static_cast<size_t>(n - 1 - y) * n + (n - 1 - x)] = v;
    }
  }
}

// Looks up a level in 0..255, interpolating byte by byte between neighbouring entries, which are
// expected in ascending position. An empty table yields a word with three equal bytes.
DWORD ColorWord(const std::vector<texColorEntry>& entries, LONG v) {
  if (entries.empty()) return static_cast<DWORD>(v) * 0x010101u;
  if (v == 0) return entries[0].color;
  if (v < 255) {
    // Positions are rounded to the level scale: 32768 becomes 128.
    auto scaled = [&](size_t i) { return static_cast<LONG>((255ull * entries[i].position + 32768) >> 16); };
    for (size_t i = 1; i < entries.size(); ++i) {
      const LONG pi = scaled(i);
      if (pi < v) continue;
      // The first entry counts as position 0, matching the direct return for level 0. Halfway
      // between positions 100 and 200, bytes 0 and 80 mix to 40.
      const LONG prev = i >= 2 ? scaled(i - 1) : 0;
      const LONG den = pi - prev == 0 ? 1 : pi - prev;
      DWORD word = 0;
      for (int b = 0; b < 4; ++b) {
        const LONG c0 = static_cast<LONG>(entries[i - 1].color >> (8 * b) & 0xFF);
        const LONG c1 = static_cast<LONG>(entries[i].color >> (8 * b) & 0xFF);
        word |= static_cast<DWORD>(static_cast<BYTE>(c0 + MulDiv(c1 - c0, v - prev, den))) << (8 * b);
      }
      return word;
    }
  }
  return entries.back().color;
}

// The bytes are amounts taken away from white: byte 0 from red, byte 1 from blue, byte 2 from
// green, and the top byte from all three, never below 0. The word 0x40000080 gives red 255 - 128 -
// 64 = 63, with green and blue at 191.
RGBQUAD ToQuad(DWORD w) {
  const LONG dark = static_cast<LONG>(w >> 24 & 0xFF);
  auto channel = [&](int b) { return static_cast<BYTE>(std::max<LONG>(0, 255 - static_cast<LONG>(w >> (8 * b) & 0xFF) - dark)); };
  return RGBQUAD{channel(1), channel(2), channel(0), 0};
}

// Entry i holds the colour of level 255 - i of the table.
std::array<RGBQUAD, 256> Lookup(const ColorTable& table) {
  std::array<RGBQUAD, 256> out{};
  // Reading the table backwards offsets the inversion done at the end of BuildCurve.
  for (LONG i = 0; i < 256; ++i) out[static_cast<size_t>(i)] = ToQuad(ColorWord(table.entries, 255 - i));
  return out;
}

// A weight of 0 gives a and 256 gives b.
RGBQUAD Mix(RGBQUAD a, RGBQUAD b, LONG w) {
  auto one = [&](BYTE ca, BYTE cb) { return static_cast<BYTE>((w * cb + (256 - w) * ca) / 256); };
  return RGBQUAD{one(a.rgbBlue, b.rgbBlue), one(a.rgbGreen, b.rgbGreen), one(a.rgbRed, b.rgbRed), 0};
}

// Averages layer 0 along a path that follows the directions stored in layer 1, f steps forwards
// and f backwards from the pixel. The divisor stays 2f even when a path ends early, so shortened
// paths come out lower. The caller passes blend + 1, which keeps f at 1 or more.
BYTE Smear(const Texture& t, LONG n, LONG x, LONG y, LONG f) {
  const auto& dirs = module().directions;
  const BYTE* a = t.layers[0].buffer;
  const BYTE* b = t.layers[1].buffer;
  const bool seamless = t.seamless.current() != 0;
  int64_t sum = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const LONG sign = pass == 0 ? 1 : -1;
    int64_t px = static_cast<int64_t>(x) * 256, py = static_cast<int64_t>(y) * 256;
    LONG cx = x, cy = y;
    for (LONG moves = 0; moves < f; ++moves) {
      sum += a[static_cast<size_t>(cy) * n + cx];
      const LONG h = b[static_cast<size_t>(cy) * n + cx];
      // Level 0 means no direction and ends the path; levels 1 to 255 select directions 0 to 254.
      if (h == 0) break;
      // Adding 64, a quarter circle, turns the sine table into the cosine needed for x.
      px += sign * dirs[static_cast<size_t>((h - 1 + 64) % 256)];
      py += sign * dirs[static_cast<size_t>((h - 1) % 256)];
      if (seamless) {
        const int64_t side = static_cast<int64_t>(n) * 256;
        // The remainder of a negative position is negative in C++, so the side is added before the
        // second modulo.
        px = (px % side + side) % side;
        py = (py % side + side) % side;
      } else if (px < 0 || py < 0 || px / 256 >= n || py / 256 >= n) {
        // Negative positions are tested separately because -1 / 256 truncates to 0 and would pass
        // for the first column.
        break;
      }
      cx = static_cast<LONG>(px / 256);
      cy = static_cast<LONG>(py / 256);
    }
  }
  return static_cast<BYTE>(std::min<int64_t>(255, sum / (2 * static_cast<int64_t>(f))));
}

bxPackedDib Compose(const Texture& t, LONG n) {
  const LONG width = t.outWidth, height = t.outHeight;
  // Compositions 0 and 4 produce palette indices; the others write 24-bit colour.
  const bool eight = t.composition == 0 || t.composition == 4;
  bxPackedDib dib = bxCreateDib(eight ? 8 : 24, width, height);
  if (dib == nullptr) return nullptr;
  const BYTE* la = t.layers[0].buffer;
  const BYTE* lb = t.layers[1].buffer;
  const BYTE* lc = t.layers[2].buffer;
  const LONG blend = std::clamp<LONG>(t.blend.whole(), 0, 256);
  std::array<RGBQUAD, 256> lookupA = Lookup(t.layers[0].colors), lookupB{};
  if (eight) {
    auto* palette = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
    std::copy(lookupA.begin(), lookupA.end(), palette);
  } else if (t.composition != 3) {
    lookupB = Lookup(t.layers[1].colors);
  }
  for (LONG r = 0; r < height; ++r) {
    // Output row 0 comes from the last row of levels. Sizes from texFitSize never exceed n, so y
    // stays at 0 or above.
    const LONG y = n - 1 - r;
    BYTE* out = bxDibXY(dib, 0, r);
    for (LONG x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * n + static_cast<size_t>(x);
      if (eight) {
        out[x] = t.composition == 0 ? la[at] : Smear(t, n, x, y, blend + 1);
        continue;
      }
      RGBQUAD c{};
      if (t.composition == 3) {
        // Each layer serves directly as one colour channel, without a colour table.
        c = RGBQUAD{static_cast<BYTE>(255 - lc[at]), static_cast<BYTE>(255 - lb[at]), static_cast<BYTE>(255 - la[at]), 0};
      } else {
        // Outside compositions 1 and 3, layer 0 also acts as a mask: well below blend it shows its
        // own colour, well above it layer 1's, with a soft edge of 16 levels each way. With blend
        // 100 and level 108 the weight is 256 * 24 / 32 = 192, three quarters of layer 1.
        const RGBQUAD ca = lookupA[la[at]], cb = lookupB[lb[at]];
        if (blend == 256) c = ca;
        else if (blend == 0) c = cb;
        else if (t.composition == 1) c = Mix(ca, cb, blend);
        else if (la[at] > blend + 16) c = cb;
        else if (la[at] < blend - 16) c = ca;
        else c = Mix(ca, cb, MulDiv(256, la[at] - blend + 16, 32));
      }
      out[3 * x] = c.rgbBlue;
      out[3 * x + 1] = c.rgbGreen;
      out[3 * x + 2] = c.rgbRed;
    }
  }
  return dib;
}

}  // namespace

}  // namespace textures

using namespace textures;

extern "C" LONG texFitSize(LONG* width, LONG* height) {
  if (width == nullptr || height == nullptr) return 0;
  // Empty sizes are taken as one pixel.
  LONG w = std::max<LONG>(*width, 1), h = std::max<LONG>(*height, 1);
  // Subtracting 1 keeps exact powers of two: 256 counts the 8 bits of 255 and stays 256, while 257
  // goes up to 512. The exponent is held to 4..10, so n lies in 16..1024.
  const LONG m = std::min(texSizeLimit(), std::max(w, h)) - 1;
  LONG bits = 0;
  for (LONG v = m; v > 0; v >>= 1) ++bits;
  bits = std::clamp<LONG>(std::max<LONG>(bits, 1), 4, 10);
  const LONG n = 1 << bits;
  // The longer side becomes n and the other is scaled to keep the proportions: if n is 512, 300 x
  // 200 becomes 512 x 341.
  if (w < h) {
    w = static_cast<LONG>(static_cast<int64_t>(w) * n / h);
    h = n;
  } else {
    h = static_cast<LONG>(static_cast<int64_t>(n) * h / w);
    w = n;
  }
  *width = std::max<LONG>(w, 1);
  *height = std::max<LONG>(h, 1);
  return n;
}

extern "C" LONG texSetOutputSize(LONG width, LONG height) {
  Texture* t = module().current;
  if (t == nullptr) return 0;
  const LONG n = texFitSize(&width, &height);
  // The new size is stored only after the buffers fit it; a failed allocation returns 0 before
  // that.
  if (n != t->renderSize && !SizeBuffers(*t, n)) return 0;
  t->renderSize = n;
  t->outWidth = width;
  t->outHeight = height;
  MarkAll(*t);
  return 1;
}

extern "C" LONG texGetRenderSize() {
  Texture* t = module().current;
  return t != nullptr ? t->renderSize : 0;
}

extern "C" void* texGenerate() {
  Module& m = module();
  Texture* t = m.current;
  if (t == nullptr || t->renderSize < 16 || t->layers[0].buffer == nullptr) return nullptr;
  // A definition read again may have changed the layers the buffers serve.
  if (t->composition != m.currentComposition) {
    if (!SizeBuffers(*t, t->renderSize)) return nullptr;
    MarkAll(*t);
  }
  const LONG big = t->renderSize;
  const bool mirror = t->mirror.current() != 0;
  const LONG n = mirror ? big / 2 : big;
  const texProgressProcs procs = texProgress();
  // The estimate has to precede the loop below, which clears the regenerate flags it counts.
  m.progressLeft = Estimate(*t, n);
  if (procs.begin != nullptr) procs.begin(m.progressLeft);
  m.progressN = n;
  m.zeroReports = 0;
  std::array<bool, 3> generated{};
  for (size_t l = 0; l < t->layers.size(); ++l) {
    Layer& layer = t->layers[l];
    if (!Generates(*t, l) || !layer.regenerate || layer.buffer == nullptr) continue;
    BuildCurve(layer);
    // Under mirroring only a quarter is generated, yet the field keeps its full-size stride.
    Work work{*t, layer, n, layer.buffer, m.field, m.fieldStride};
    generated[l] = RunGenerator(work);
    layer.regenerate = false;
  }
  if (mirror) {
    for (size_t l = 0; l < t->layers.size(); ++l) {
      // Layers not generated in this call already hold full-size levels; mirroring them again
      // would read those as a packed quarter.
      if (!generated[l]) continue;
      Mirror(t->layers[l].buffer, big);
    }
  }
  // Composing always runs on the full size, reusing the stored levels of layers that were not
  // regenerated.
  bxPackedDib dib = Compose(*t, big);
  if (procs.end != nullptr) procs.end();
  return dib;
}

// These entry points share their state with curve kind 908, so building such a curve restarts the
// sequence they continue.
extern "C" void texSeedRandom(DWORD seed) { module().random.state = seed; }
extern "C" LONG texNextRandom(LONG a, LONG b) { return module().random.Next(a, b); }
extern "C" LONG texGauss() { return module().random.Gauss(); }

namespace textures {

// Callers find functions by slot number, so the order is part of the interface. The array must
// have room for at least 16 entries.
void FillCallTable(FARPROC* slots) {
  auto put = [&](size_t slot, auto* function) { slots[slot] = platform::AsFarProc(function); };
  put(0, &texCountTextures);
  put(1, &texEnumTextures);
  put(2, &texSelectTexture);
  put(3, &texSetOutputSize);
  put(4, &texGetParam);
  put(5, &texSetParam);
  put(6, &texGenerate);
  put(7, &texSetColorTable);
  put(8, &texReloadTexture);
  put(9, &texFitSize);
  put(10, &texGetColorTable);
  put(11, &texGetCurrentId);
  put(12, &texCountColorTables);
  put(13, &texCountParams);
  put(14, &texListParams);
  put(15, &texGetRenderSize);
}

}  // namespace textures
