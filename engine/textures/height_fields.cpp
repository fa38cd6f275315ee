// Texture generators that compute a height field and hand it to the common
// post-processing: fractals, waves, rings, bumps, borders, sets, domes,
// cones and ripples.
#include <algorithm>
#include <array>
#include <cmath>

#include "sndport/texture_entries.h"
#include "textures/tex_module.h"

namespace textures {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

LONG Seed(const Work& w) { return w.Int(kSeed); }
// Both texture files draw from this one generator, so the order and number of draws decide what a
// given seed produces. Adding or moving a draw changes the picture.
Random& Rng() { return module().random; }
// Rounds first and then limits to 32 bits, so an extreme parameter saturates instead of
// overflowing the cast.
LONG R32(double v) { return Clamp32(Round(v)); }
// A zero divisor gives 0, which turns a wave of zero length into a constant rather than an
// infinite frequency.
double Over(double a, double b) { return b != 0 ? a / b : 0.0; }

void Finish(Work& w) { PostProcess(w, w.Int(kStretch)); }

void PlaneWave(Work& w) {
  const LONG n = w.n;
  const double e = -kPi * w.Norm(kP2);
  // Cycles per pixel. The wavelength runs from 2 pixels at P4 = 0 to 2n pixels at P4 = 1, so n =
  // 256 gives 1/2 down to 1/512.
  const double o = Over(1.0, w.Norm(kP4) * (2 * n - 2) + 2);
  double cx = Cos(e) * o, cy = Sin(e) * o;
  if (w.Seamless()) {
    // A tiling wave must complete whole cycles over n pixels on both axes. With n = 256 and cx =
    // 0.013 the 3.328 cycles become 3, so cx becomes 3/256. Direction and wavelength shift
    // slightly in exchange.
    cx = static_cast<double>(Round(cx * n)) / n;
    cy = static_cast<double>(Round(cy * n)) / n;
  }
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Put(x, y, R32(4094 * Sin(kTwoPi * cx * x + kTwoPi * cy * y)));
  }
  Finish(w);
}

void Rings(Work& w) {
  const LONG n = w.n;
  const double px = n * w.Real(kP2), py = n * w.Real(kP3);
  // Distance over which the cosine makes half a turn, so one full ring spans 2a pixels. It is also
  // the divisor below, hence the replacement of 0.
  double a = (n - 1) * w.Real(kP4) + 1;
  if (a == 0) a = 1;
  const double f = w.Int(kCount) * kPi / 180;
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) {
      const double h = std::hypot(x - px, y - py);
      double value = Cos(f + h * kPi / a) * 4094;
      // The rings keep full height out to distance a and then fade with the square root of the
      // distance. At h = 4a the amplitude is halved to 2047.
      if (h > a) value /= std::sqrt(h / a);
      w.Put(x, y, R32(value));
    }
  }
  Finish(w);
}

// Height change from the centre (index 0) to the rim (index 64) of a bump. Bumps subtracts 127, so
// the first and last entries mean no change and a stamp joins the surrounding field without a
// step.
constexpr std::array<LONG, 65> kBumpProfile = {
    127, 112, 95, 79, 63, 47, 31, 15, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   17,  45, 70, 50, 36, 25, 15, 10,  5,   0,   0,   0,   0,   0,   32,  64,  96,
    128, 180, 240, 255, 250, 235, 220, 205, 190, 175, 160, 150, 145, 140, 135, 132, 130, 129, 128, 128, 127};

// Starts from random noise and adds round stamps of mostly shrinking radius. The sums build up in
// Q, and only the finished values are passed to Enter, because a pixel can be changed by many
// stamps.
void Bumps(Work& w) {
  const LONG n = w.n;
  const bool seamless = w.Seamless();
  const LONG d = R32(w.Real(kP2) * n);
  const LONG e = std::max(d / 64, 1);
  // The count follows t4 within its range.
  LONG count = R32(20 + 200 * std::clamp(w.Norm(kP4), 0.0, 1.0));
  auto seed = static_cast<uint32_t>(Seed(w));
  Random& rng = Rng();
  rng.state = seed;
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Q(x, y) = rng.Next(-n / 4, n / 4);
    w.Step(1);
  }
  LONG l = std::clamp(d, 0, n / 2);
  const LONG base = n / 4;
  for (; count > 0; --count) {
    // Each bump restarts the generator from a value drawn before the previous bump's pixel loops.
    // Those loops use a varying number of draws, which therefore cannot shift the size or place of
    // later bumps.
    rng.state = seed;
    const LONG r = std::clamp(rng.Next(e, l), 0, n);
    // A radius in the top third lowers the limit for the bumps that follow, so big ones stay rare.
    // With l = 90 a radius of 61 brings l down to 60.
    if (r > 2 * l / 3) l = 2 * l / 3;
    const LONG cx = rng.Next(0, n), cy = rng.Next(0, n);
    // Height grows a little faster than the radius. For n = 256 and r = 128 the factor is 0.435 *
    // 64, about 27.9.
    const double u = std::pow(static_cast<double>(r) / n, 1.2) * base;
    const auto v = static_cast<uint32_t>(rng.Draw());
    for (LONG i = 0; r > 0 && i < r; ++i) {
      for (LONG j = 0; j < r; ++j) {
        // Distance in 64ths of the radius, roughened by up to about 4 steps. Near the centre the
        // jitter can make it negative, hence the absolute value. Points beyond 64 are the corners
        // of the square and are skipped.
        const LONG p = std::abs((texHypot(i, j) + rng.Next(-r / 16, r / 16)) * 64 / r);
        if (p > 64) continue;
        const LONG c = kBumpProfile[static_cast<size_t>(p)] - 127;
        auto bump = [&](LONG x, LONG y) {
          // The noise is drawn before the bounds test, so a stamp hanging over the edge uses the
          // same draws as one that lies inside.
          const LONG add = R32((rng.Next(-20, 20) + c) * u);
          if (seamless) {
            x = (x % n + n) % n;
            y = (y % n + n) % n;
          } else if (x < 0 || y < 0 || x >= n || y >= n) {
            return;
          }
          w.Q(x, y) = Clamp32(static_cast<int64_t>(w.Q(x, y)) + add);
        };
        bump(cx + i, cy + j);
        bump(cx - i, cy - j);
        // On an axis the other two mirror images coincide with the two already stamped, and adding
        // them again would double the height there.
        if (i != 0 && j != 0) {
          bump(cx - i, cy + j);
          bump(cx + i, cy - j);
        }
      }
    }
    seed = v;
    // The limit is kept at twice the smallest radius, so that repeated shrinking never leaves the
    // next draw an empty range.
    l = std::max(l, 2 * e);
    w.Step(0);
  }
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Enter(w.Q(x, y));
  }
  Finish(w);
}

// Builds two wavy lines and blends linearly from one to the other across the field. Variant 0 also
// bends the pattern sideways by P3, variants 1 and 2 add small noise to the lines, and variant 2
// swaps the axes.
void BlendedBorders(Work& w, LONG variant) {
  const LONG n = w.n;
  Random& rng = Rng();
  rng.state = static_cast<uint32_t>(Seed(w));
  const double w0 = variant == 0 ? 0.5 - w.Real(kP3) : 0.0;
  const double p2 = w.Real(kP2);
  const LONG m1 = R32((variant == 0 ? 9 : 3) * p2), m2 = R32((variant == 0 ? 5 : 2) * p2);
  // Whole numbers of cycles make the sine parts of each line meet their own start after n pixels.
  // The second line gets counts close to those of the first, so the blend looks related on both
  // sides.
  const LONG f1 = rng.Next(m1, m1 + 2), f2 = rng.Next(m2, m2 + 2);
  const LONG f3 = f1 + (variant == 0 ? rng.Next(-3, -1) : rng.Next(-2, 0));
  const LONG f4 = f2 + rng.Next(-1, 0);
  double phase[4];
  for (double& p : phase) p = rng.Draw() * kTwoPi / 32767;
  std::vector<LONG> b1(static_cast<size_t>(n)), b2(static_cast<size_t>(n));
  for (LONG k = 0; k < n; ++k) {
    const size_t i = static_cast<size_t>(k);
    b1[i] = R32(4095 * Sin(kTwoPi * f1 * k / n + phase[0]));
    b2[i] = R32(4095 * Sin(kTwoPi * f3 * k / n + phase[2]));
    if (variant != 0) {
      b1[i] += rng.Next(-40, 40);
      b2[i] += rng.Next(-40, 40);
    }
    b1[i] += R32(1365 * Sin(kTwoPi * f2 * k / n + phase[1]));
    b2[i] += R32(2730 * Sin(kTwoPi * f4 * k / n + phase[3]));
  }
  auto put = [&](LONG line, LONG k, LONG v) {
    if (variant == 2) w.Put(line, k, v);
    else w.Put(k, line, v);
  };
  for (LONG k = 0; k < n; ++k) {
    put(0, k, b1[static_cast<size_t>(k)]);
    put(n - 1, k, b2[static_cast<size_t>(k)]);
  }
  // Weighted mean of both lines at position k, where m = 0 gives b1 alone. The products are taken
  // in 64 bits before the division.
  auto at = [&](LONG k, LONG m) {
    const size_t i = static_cast<size_t>(k);
    return static_cast<LONG>((static_cast<int64_t>(b1[i]) * (n - m) + static_cast<int64_t>(b2[i]) * m) / n);
  };
  for (LONG m = 1; m < n; ++m) {
    // The sideways shift grows with the square of m and takes the sign of w0. With P3 = 0, n = 256
    // and m = 128 it is 64 * 64 / 256 = 16 pixels. P3 = 0.5 makes w0 zero and skips the
    // resampling.
    double g = (m * w0) * (m * w0) / n;
    if (w0 < 0) g = -g;
    for (LONG k = 0; k < n; ++k) {
      if (w0 == 0) {
        put(m, k, at(k, m));
        continue;
      }
      const double pos = k + g + 0.00001;
      const double whole = std::floor(pos);
      const double f = pos - whole;
      // The shift can carry the position past either end. Taking the remainder, adding n and
      // taking it again brings negative positions into 0 to n - 1 too.
      const LONG k0 = static_cast<LONG>(std::fmod(std::fmod(whole, n) + n, n));
      const LONG k1 = ((f > 0 ? k0 + 1 : k0 - 1) % n + n) % n;
      const LONG wf = static_cast<LONG>(std::trunc(std::fabs(f) * 256));
      // Linear interpolation between two neighbours with weights in 256ths that add up to 256.
      // When the fraction is 0 the neighbour has weight 0, so which one was chosen does not
      // matter.
      put(m, k, static_cast<LONG>((static_cast<int64_t>(wf) * at(k1, m) + static_cast<int64_t>(256 - wf) * at(k0, m)) / 256));
    }
  }
  Finish(w);
}

void FourBorders(Work& w) {
  const LONG n = w.n;
  Random& rng = Rng();
  rng.state = static_cast<uint32_t>(Seed(w));
  const LONG u = R32(80 * w.Real(kP2)), o = R32(15 * w.Real(kP2));
  const double step = kTwoPi / n;
  // Cycle counts scatter around a value set by P2. For P2 = 1, u is 80 and t1 lies in 64 to 96,
  // while o is 15 and t2 lies in 10 to 20. Opposite edges then differ by a few cycles at most.
  const LONG t1 = rng.Next(u - u / 5, u + u / 5);
  const LONG l1 = rng.Next(u - u / 4, u + u / 5);
  const LONG t2 = rng.Next(o - o / 3, o + o / 3);
  const LONG l2 = rng.Next(o - o / 3, o + o / 3);
  const LONG b1 = t1 + rng.Next(-3, 3), b2 = t2 + rng.Next(-1, 1);
  const LONG r1 = l1 + rng.Next(-3, 3), r2 = l2 + rng.Next(-1, 1);
  auto wave = [&](LONG at, LONG a, LONG b) { return R32(4095 * Sin(at * step * a)) + R32(2047 * Sin(at * step * b)); };
  for (LONG x = 0; x < n; ++x) {
    w.Put(x, 0, wave(x, t1, t2));
    w.Put(x, n - 1, wave(x, b1, b2));
  }
  // The rows above already hold the corners, so the columns leave them out.
  for (LONG y = 1; y < n - 1; ++y) {
    w.Put(0, y, wave(y, l1, l2));
    w.Put(n - 1, y, wave(y, r1, r2));
  }
  for (LONG x = 1; x < n - 1; ++x) {
    for (LONG y = 1; y < n - 1; ++y) {
      // Sum of the top-to-bottom and left-to-right blends, not their mean, so the interior can
      // reach twice the edge height. It reads the edges back from Q, which is why they must be
      // written first.
      const int64_t v = (static_cast<int64_t>(y) * w.Q(x, n - 1) + static_cast<int64_t>(n - y) * w.Q(x, 0)) / n +
                        (static_cast<int64_t>(x) * w.Q(n - 1, y) + static_cast<int64_t>(n - x) * w.Q(0, y)) / n;
      w.Put(x, y, Clamp32(v));
    }
  }
  Finish(w);
}

void WarpedWaves(Work& w, bool across) {
  const LONG n = w.n;
  double g = Over(1.0, (2 * n - 2) * w.Norm(kP2) + 2);
  double c = Over(1.0, (2 * n - 2) * w.Norm(kP3) + 2);
  // Both frequencies are rounded to whole cycles before b is derived, so the warp depth matches
  // the wave that is really drawn.
  if (w.Seamless()) {
    g = static_cast<double>(Round(n * g)) / n;
    c = static_cast<double>(Round(n * c)) / n;
  }
  // Phase swing that moves the wave sideways by up to P4 * n / 10 pixels. For n = 256 and P4 = 1
  // that is 25.6 pixels at any wavelength.
  const double b = w.Norm(kP4) * kTwoPi * c * n * 0.1;
  for (LONG i = 0; i < n; ++i) {
    for (LONG j = 0; j < n; ++j) {
      const LONG v = R32(4094 * Sin(Sin(kTwoPi * g * i) * b + kTwoPi * c * j));
      if (across) w.Put(j, i, v);
      else w.Put(i, j, v);
    }
  }
  Finish(w);
}

void ShapedFractal(Work& w, LONG kind) {
  // Fractal runs through its own post-processing first, because the loop below reads finished
  // levels from L and writes new heights from them.
  Fractal(w);
  const LONG n = w.n;
  // The range left by the fractal no longer applies. Starting from reversed extremes lets the new
  // heights set it.
  w.smallest = 2000000000;
  w.largest = -2000000000;
  const int64_t a = Round(300 * w.Real(kP3));
  // Width of the bell in pixels. Count 25 with n = 256 gives 65, and at that distance the factor
  // has dropped from 256 to 94.
  const double c = 1 + 0.01 * w.Int(kCount) * n;
  for (LONG i = 0; i < n; ++i) {
    for (LONG j = 0; j < n; ++j) {
      int64_t v;
      if (kind == 22) {
        // A ridge along the middle column, falling to about zero at the sides, with fractal relief
        // added. The factor i makes it flat in the first row and steepest in the last.
        v = (255 - a * (w.L(n - 1 - i, j) - 127) / 100 - std::abs(j - n / 2) * 512 / n) * i;
      } else {
        const double dx = Over(j - n / 2, c), dy = Over(i - n / 2, c);
        const int64_t bell = Round(256 * std::exp(-(dx * dx + dy * dy)));
        // Kind 24 centres the levels on 127 before scaling, so its relief goes both up and down,
        // while kind 23 only rises from zero.
        v = bell * (kind == 23 ? w.L(j, i) : w.L(j, i) - 127);
      }
      w.Put(j, i, Clamp32(v));
    }
  }
  PostProcess(w, 0);
}

// Escape-time sets; a zero scale leaves every count 0.
void EscapeSet(Work& w, bool julia) {
  const LONG n = w.n;
  const LONG limit = std::clamp(w.Int(kCount), 0, 256);
  const double p4 = w.Real(kP4);
  const double s = p4 != 0 ? 4 / p4 : 0;
  // P2 and P3 name the centre of the window and P4 the magnification, so P4 = 2 shows a square 2
  // units wide.
  const double ox = w.Real(kP2) - s / 2, oy = w.Real(kP3) - s / 2;
  // Dividing by n - 1 puts the first and last pixels exactly on the window's borders.
  const double step = s / (n - 1);
  // The constant is given in ten-thousandths, so a kLight of -7000 means -0.7. The seed serves as
  // its imaginary part here.
  const double jr = w.Int(kLight) * 0.0001, ji = Seed(w) * 0.0001;
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) {
      const double zx0 = ox + x * step, zy0 = oy + y * step;
      double zx = julia ? zx0 : 0, zy = julia ? zy0 : 0;
      const double cr = julia ? jr : zx0, ci = julia ? ji : zy0;
      LONG count = 0;
      while (count < limit && zx * zx + zy * zy < 10000) {
        // The new real part waits in t because the next line still needs the old one.
        const double t = zx * zx - zy * zy + cr;
        zy = 2 * zx * zy + ci;
        zx = t;
        ++count;
      }
      w.Put(x, y, s != 0 ? count : 0);
    }
  }
  Finish(w);
}

// Domes placed along the golden angle; a spacing below one pixel leaves the field flat.
void Domes(Work& w) {
  const LONG n = w.n;
  Random& rng = Rng();
  const LONG jitter = R32(4096 * w.Real(kP2));
  const double g = n * w.Real(kP4);
  // The placement loop compares against Q, so the field has to be zero before the first dome.
  // Pixels that no dome reaches keep this value.
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Put(x, y, 0);
  }
  if (g >= 1) {
    // As many discs of radius g as fit the field's area. With n = 256 and g = 12.8 that is 127.
    const int64_t count = Round(static_cast<double>(n) * n / (g * g * kPi));
    // This factor makes the outermost centre lie about n / sqrt(2) from the middle, which is the
    // distance to the corners, so the spiral covers the whole square.
    const double k = std::sqrt(kPi / 2) * g;
    const LONG radius = std::min<LONG>(R32(1.7 * g), 256);
    std::vector<LONG> profile(static_cast<size_t>(radius) + 1);
    for (LONG i = 0; i <= radius; ++i) {
      const double f = static_cast<double>(i) / radius;
      // Parabola from 65535 at the centre to 0 at the rim. The table has radius + 1 entries
      // because a distance equal to the radius is still looked up.
      profile[static_cast<size_t>(i)] = R32((1 - f * f) * 65535);
    }
    double angle = 0;
    for (int64_t c = count; c >= 0; --c) {
      angle -= 2.3999632297283418;
      if (angle < 0) angle += kTwoPi;
      const double rho = std::max(0.0, std::sqrt(static_cast<double>(c)) * k);
      const LONG cx = R32(rho * Cos(angle)) + n / 2, cy = R32(rho * Sin(angle)) + n / 2;
      for (LONG i = 0; i < radius; ++i) {
        for (LONG j = 0; j < radius; ++j) {
          const LONG e = std::abs(texHypot(i, j));
          if (e > radius) continue;
          const LONG top = profile[static_cast<size_t>(e)];
          for (const auto& [x, y] : {std::pair{cx + i, cy + j}, std::pair{cx - i, cy - j}, std::pair{cx - i, cy + j},
                                     std::pair{cx + i, cy - j}}) {
            // The higher surface wins where domes overlap. The test uses the height without
            // jitter, and the jitter is added only when writing.
            if (x < 0 || y < 0 || x >= n || y >= n || w.Q(x, y) >= top) continue;
            w.Put(x, y, top + rng.Next(-jitter, jitter));
          }
        }
      }
      w.Step(1);
    }
  }
  Finish(w);
}

void Cone(Work& w) {
  const LONG n = w.n;
  const double px = n * w.Real(kP2), py = n * w.Real(kP3);
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Put(x, y, R32(std::hypot(x - px, y - py) * 4094 / n));
  }
  Finish(w);
}

// Ripples from P10 sources; no sources leave the field flat.
void Ripples(Work& w) {
  const LONG n = w.n;
  Random& rng = Rng();
  const LONG sources = std::clamp(w.Int(kCount), 0, 64);
  for (LONG x = 0; x < n; ++x) {
    for (LONG y = 0; y < n; ++y) w.Q(x, y) = 0;
  }
  // The noise is shared out among the sources so that the total stays within 255. Four sources get
  // up to 63 each.
  const LONG noise = sources > 0 ? 255 / sources : 0;
  double d = (n - 1) * w.Real(kP4) + 1;
  if (d == 0) d = 1;
  const double k = kPi / d;
  auto seed = static_cast<uint32_t>(Seed(w));
  for (LONG s = 0; s < sources; ++s) {
    rng.state = seed;
    const LONG h = rng.Next(75, 150);
    const double f = h * k * 0.01;
    const double cx = rng.Next(10, 90) * n * 0.01;
    const double cy = rng.Next(10, 90) * n * 0.01;
    const LONG amplitude = rng.Next(2047, 4094);
    const double phase = rng.Next(-180, 180) * kPi / 180;
    // Drawn before the pixel loops, so the next source's position and strength do not depend on
    // how much noise this one uses.
    seed = static_cast<uint32_t>(rng.Draw());
    const bool last = s == sources - 1;
    for (LONG x = 0; x < n; ++x) {
      for (LONG y = 0; y < n; ++y) {
        const double big = std::hypot(x - cx, y - cy) * f + phase;
        LONG g = 0;
        // The first cycle has full strength, after which the wave fades with the number of cycles.
        // At 8 pi it is down to a quarter, and from 16 pi on it adds nothing.
        if (big < 16 * kPi) g = big > kTwoPi ? R32(Sin(big) * amplitude / (big / kTwoPi)) : R32(Sin(big) * amplitude);
        const int32_t v = Clamp32(static_cast<int64_t>(w.Q(x, y)) + g + rng.Next(0, noise));
        // Only the last source's pass produces final heights, so only that pass uses Put. Earlier
        // passes keep partial sums in Q.
        if (last) w.Put(x, y, v);
        else w.Q(x, y) = v;
      }
    }
  }
  if (sources == 0) {
    for (LONG x = 0; x < n; ++x) {
      for (LONG y = 0; y < n; ++y) w.Enter(0);
    }
  }
  Finish(w);
}

}  // namespace

// Diamond-square on the (N + 1) x (N + 1) field.
void Fractal(Work& w) {
  const LONG n = w.n;
  Random& rng = Rng();
  rng.state = static_cast<uint32_t>(Seed(w));
  const bool seamless = w.Seamless();
  std::array<LONG, 21> a{};
  a[0] = 255;
  // Each level uses two entries, one per half step, so a full level scales the noise by 0.5 to the
  // power P4. With P4 = 1 the table starts 255, 180, 128.
  const double factor = std::pow(0.5, w.Real(kP4) / 2);
  double amplitude = 255;
  for (size_t k = 1; k < a.size(); ++k) {
    amplitude *= factor;
    a[k] = R32(amplitude);
  }
  // A detail start beyond the twenty amplitudes ramps up to the last one.
  const LONG detail = std::clamp(R32(w.Real(kP2) * 20), 0, 20);
  if (detail > 0) {
    // Weakens the coarse levels so that small detail dominates. With detail 4 and a[4] = 64 the
    // first entries become 0, 16, 32 and 48.
    for (LONG e = 0; e < detail; ++e) a[static_cast<size_t>(e)] = static_cast<LONG>(static_cast<int64_t>(e) * a[static_cast<size_t>(detail)] / detail);
  }
  auto gauss = [&](size_t level) { return static_cast<int64_t>(rng.Gauss()) * a[std::min(level, a.size() - 1)]; };
  // A tiling field has a single corner value, so one draw serves all four corners.
  if (seamless) {
    const auto v = Clamp32(gauss(0));
    w.Put(0, 0, v);
    w.Put(0, n, v);
    w.Put(n, 0, v);
    w.Put(n, n, v);
  } else {
    w.Put(0, 0, Clamp32(gauss(0)));
    w.Put(0, n, Clamp32(gauss(0)));
    w.Put(n, 0, Clamp32(gauss(0)));
    w.Put(n, n, Clamp32(gauss(0)));
  }
  size_t level = 1;
  // Each level fills square centres first and then edge midpoints, which need those centres. The
  // midpoints fall on the grid only if s halves evenly down to 1, so n must be a power of two.
  for (LONG s = n; s > 1; s /= 2, ++level) {
    const LONG h = s / 2;
    for (LONG x = h; x < n; x += s) {
      for (LONG y = h; y < n; y += s) {
        const int64_t sum = static_cast<int64_t>(w.Q(x - h, y - h)) + w.Q(x - h, y + h) + w.Q(x + h, y - h) + w.Q(x + h, y + h);
        w.Put(x, y, Clamp32(gauss(2 * level - 1) + (sum >> 2)));
      }
    }
    for (LONG x = 0; x <= n; x += h) {
      // The starting offset alternates between columns, so the loop visits just the edge midpoints
      // and leaves corners and centres alone.
      for (LONG y = (x / h) % 2 == 0 ? h : 0; y <= n; y += s) {
        if (seamless && (x == n || y == n)) continue;
        int64_t sum = 0;
        LONG count = 0;
        for (const auto& [dx, dy] : {std::pair{-h, 0}, std::pair{h, 0}, std::pair{0, -h}, std::pair{0, h}}) {
          LONG px = x + dx, py = y + dy;
          // At a border a plain field averages the three neighbours it has. A tiling one takes the
          // fourth from the opposite side, so -h becomes n - h.
          if (px < 0 || px > n || py < 0 || py > n) {
            if (!seamless) continue;
            px = (px + n) % n;
            py = (py + n) % n;
          }
          sum += w.Q(px, py);
          ++count;
        }
        const int64_t mean = count == 4 ? sum >> 2 : sum / std::max<LONG>(count, 1);
        w.Put(x, y, Clamp32(gauss(2 * level) + mean));
      }
    }
    if (seamless) {
      // The last row and column repeat the first. They must be refreshed at every level because
      // the next, finer level reads them as neighbours.
      for (LONG i = 0; i <= n; ++i) {
        w.Q(n, i) = w.Q(0, i);
        w.Q(i, n) = w.Q(i, 0);
      }
    }
  }
  Finish(w);
}

// Returns false for a kind it does not handle. Its cases do not overlap those of RunPattern, so a
// kind is drawn by one of the two at most.
bool RunHeightField(Work& w, LONG kind) {
  switch (kind) {
    case 0: case 1: Fractal(w); return true;
    case 4: PlaneWave(w); return true;
    case 5: Rings(w); return true;
    case 13: Bumps(w); return true;
    case 14: BlendedBorders(w, 0); return true;
    case 18: BlendedBorders(w, 1); return true;
    case 19: BlendedBorders(w, 2); return true;
    case 15: FourBorders(w); return true;
    case 20: WarpedWaves(w, true); return true;
    case 21: WarpedWaves(w, false); return true;
    case 22: case 23: case 24: ShapedFractal(w, kind); return true;
    case 29: EscapeSet(w, false); return true;
    case 30: EscapeSet(w, true); return true;
    case 34: Domes(w); return true;
    case 36: Cone(w); return true;
    case 37: Ripples(w); return true;
    default: return false;
  }
}

}  // namespace textures
