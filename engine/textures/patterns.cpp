// Texture generators that write levels directly: flat and ramp fills, walks,
// dots and stars, strokes, noise, tiles, banded fractal, cracks, a maze,
// cellular automata and strata.
#include <platform/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "sndport/texture_entries.h"
#include "textures/tex_module.h"

namespace textures {
namespace {

constexpr double kPi = 3.14159265358979323846;

Random& Rng() { return module().random; }
LONG R32(double v) { return Clamp32(Round(v)); }
// Keeps the low eight bits, so values outside the range wrap instead of saturating: 256 becomes 0
// and -1 becomes 255.
BYTE Byte(int64_t v) { return static_cast<BYTE>(static_cast<uint64_t>(v) & 0xFF); }
// The result lies in 0 to n - 1 for negative input as well, so Wrap(-1, 8) is 7. n must be
// positive.
LONG Wrap(LONG v, LONG n) { return (v % n + n) % n; }
void Seed(Work& w) { Rng().state = static_cast<uint32_t>(w.Int(kSeed)); }

void Fill(Work& w, BYTE level) {
  for (LONG y = 0; y < w.n; ++y) {
    for (LONG x = 0; x < w.n; ++x) w.L(x, y) = level;
  }
}

void Ramp(Work& w) {
  for (LONG y = 0; y < w.n; ++y) {
    // The division is by n, not n - 1, so with n = 256 the last row reaches 254.
    for (LONG x = 0; x < w.n; ++x) w.L(x, y) = static_cast<BYTE>(MulDiv(y, 255, w.n));
  }
}

// The eight neighbours in circular order. One index step turns by 45 degrees, odd indices are the
// straight directions and even ones the diagonals, and the walk code relies on all of this.
constexpr std::array<std::pair<LONG, LONG>, 8> kMoves = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

// Random walks; their number and lengths are held to what the field can show.
void Walks(Work& w, LONG variant) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG walks = std::clamp(R32(n * w.Real(kP4) * 8), 0, 32767);
  const LONG longest = std::clamp(R32(w.Real(kP3) * (n - 1) + 1), 0, 4 * n);
  const LONG shortest = std::clamp(R32(w.Real(kP2) * (n - 1) + 1), 0, 4 * n);
  const LONG top = std::clamp(w.Int(kLight), 0, 255);
  Fill(w, 255);
  Seed(w);
  LONG sx = 0, sy = 0;
  for (LONG walk = 0; walk < walks; ++walk) {
    const LONG steps = rng.Next(shortest, longest);
    // Variant 5 picks one of the two turning styles anew for each walk.
    const LONG mode = variant == 5 ? rng.Next(3, 4) : variant;
    LONG level = rng.Next(0, top);
    // Variant 3 keeps a starting point for six walks in a row, so they spread from a common
    // centre. The others move on with every walk.
    if (variant != 3 || walk % 6 == 0) {
      sx = rng.Next(0, n);
      sy = rng.Next(0, n);
    }
    LONG x = sx, y = sy;
    LONG d = rng.Next(0, 7);
    // Variant 0 runs only up or down and variant 1 only left or right. Variant 2 turns an even
    // index into the next odd one and so uses the four straight directions.
    if (variant == 0) d = rng.Next(0, 1) != 0 ? 1 : 5;
    if (variant == 1) d = rng.Next(0, 1) != 0 ? 3 : 7;
    if (variant == 2 && d % 2 == 0) d += 1;
    for (LONG s = 0; s < steps; ++s) {
      if (mode == 3 && rng.Next(0, 1) != 0) d += rng.Next(0, 1) != 0 ? -1 : 1;
      // Mode 4 turns by 45 or 90 degrees at every step, whereas mode 3 turns on about half of
      // them.
      if (mode == 4) d += std::array<LONG, 4>{-2, -1, 1, 2}[static_cast<size_t>(rng.Next(0, 3))];
      d = Wrap(d, 8);
      level = std::clamp(level + rng.Next(-5, 5), 0, 255);
      // The sideways wobble changes only this step and not the heading d, so the line stays on
      // course while looking uneven.
      LONG step = d;
      if (mode <= 3) {
        const LONG r = rng.Next(0, 5);
        if (r == 0) step = Wrap(d - 1, 8);
        if (r == 1) step = Wrap(d + 1, 8);
      }
      x = Wrap(x + kMoves[static_cast<size_t>(step)].first, n);
      y = Wrap(y + kMoves[static_cast<size_t>(step)].second, n);
      w.L(x, y) = static_cast<BYTE>(level);
    }
    w.Step(1);
  }
}

// Follows the tiling choice: a pixel outside the field reappears on the other side or is dropped.
// Callers can therefore draw past the edges without checks.
void PutLit(Work& w, LONG x, LONG y, BYTE level) {
  if (w.Seamless()) {
    x = Wrap(x, w.n);
    y = Wrap(y, w.n);
  } else if (x < 0 || y < 0 || x >= w.n || y >= w.n) {
    return;
  }
  w.L(x, y) = level;
}

void Dots(Work& w, bool stars) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG hi = std::clamp(R32(w.Real(kP3) * 255), 0, 255);
  const LONG lo = std::clamp(R32(w.Real(kP2) * 255), 0, 255);
  const double e = 0.2 + 0.5 * w.Real(kP2);
  const double g = std::pow(32767.0, e);
  // P4 is the share of pixels to be hit. The stars use half of that plus n.
  LONG count = R32(std::clamp(w.Norm(kP4), 0.0, 1.0) * n * n);
  const LONG angle = w.Int(kStretch);
  Fill(w, 255);
  if (stars) count = count / 2 + n;
  Seed(w);
  LONG cx = 0, cy = 0, radius = 0;
  if (stars) {
    cx = rng.Next(0, n);
    cy = rng.Next(0, n);
    // The count gives the disc's diameter as a percentage of the field, so 50 with n = 256 means a
    // radius of 64.
    radius = std::clamp(static_cast<LONG>(static_cast<int64_t>(w.Int(kCount)) * n / 200), -n, n);
  }
  for (LONG i = 0; i < count; ++i) {
    LONG x = rng.Next(0, n - 1), y = rng.Next(0, n - 1);
    if (!stars) {
      w.L(x, y) = static_cast<BYTE>(rng.Next(lo, hi));
    } else {
      LONG u = 0;
      // Zero would divide by zero in the next line, and 32767 would raise zero to a power.
      do u = rng.Draw(); while (u == 0 || u == 32767);
      // Power law that makes small stars common and large ones rare. Dividing by g keeps the
      // result between about 40 and 766 while e is positive. With P2 = 0.5 a middle draw of 16384
      // gives about 46.7, a single pixel of level 208.
      const double size = 40 + 726 * std::pow(32767.0 / u - 1, e) / g;
      const int64_t s = std::isfinite(size) ? static_cast<int64_t>(std::clamp(size, -1e9, 1e9)) : 0;
      if (s <= 254) {
        w.L(x, y) = Byte(254 - s);
      } else if (s <= 512) {
        // The star covers the next column and row too, so it is moved inwards at the far edges.
        if (x == n - 1) --x;
        if (y == n - 1) --y;
        const BYTE v = Byte(255 - (s + 1) / 2);
        w.L(x, y) = w.L(x + 1, y) = w.L(x, y + 1) = w.L(x + 1, y + 1) = v;
      } else {
        // Keeps the whole 3 x 3 block inside the field. Its centre is then set to 0.
        x = std::clamp(x, 1, n - 2);
        y = std::clamp(y, 1, n - 2);
        const BYTE v = Byte(255 - (s - 254) / 2);
        for (LONG dy = -1; dy <= 1; ++dy) {
          for (LONG dx = -1; dx <= 1; ++dx) w.L(x + dx, y + dy) = v;
        }
        w.L(x, y) = 0;
      }
    }
    w.Step(0);
  }
  if (!stars || radius == 0) return;
  const double c = Cos(angle * kPi / 180);
  for (LONG f = -radius; f <= radius; ++f) {
    // Stretching f by the cosine describes the half ellipse where light meets shadow. A zero
    // cosine has no such ellipse, so the value is put outside the radius.
    const LONG hf = c != 0 ? std::clamp(R32(f / c), -8 * n, 8 * n) : radius + 1;
    for (LONG j = 0; j <= radius; ++j) {
      if (texHypot(f, j) >= radius) continue;
      const bool inside = texHypot(hf, j) < radius;
      // Within the ellipse the angle alone decides, and outside it the side of the disc does.
      // Angle 0 lights the full disc, 180 leaves it dark and 90 lights one half.
      const bool lit = inside ? (angle < 91 || angle > 269) : ((angle < 181) == (f < 1));
      PutLit(w, cx + f, cy + j, lit ? 255 : 0);
      PutLit(w, cx + f, cy - j, lit ? 255 : 0);
    }
  }
}

void Strokes(Work& w) {
  Random& rng = Rng();
  const LONG n = w.n;
  // Scaled by n so that the strokes per row do not depend on the field size. P4 = 1 gives about 32
  // per row, which at n = 256 is one pixel in eight.
  const int64_t chance = Round(std::clamp(w.Norm(kP4), 0.0, 1.0) * 1048544 / n);
  LONG l = std::clamp(R32(w.Real(kP3) * n * 0.5), -n, n);
  // P2 = 0.5 means no common lean, and values on either side tilt all strokes one way or the
  // other.
  const LONG o = R32((w.Real(kP2) - 0.5) * l * 0.5);
  l = std::max(l, 3);
  Fill(w, 170);
  for (LONG y = 0; y < n; ++y) {
    for (LONG x = 0; x < n; ++x) {
      if (rng.Draw() >= chance) continue;
      const LONG r = rng.Next(0, l), b = rng.Next(-l / 8, l / 8);
      const auto v = static_cast<BYTE>(rng.Next(0, 155));
      for (LONG k = r; k >= 1; --k) {
        // The stroke bends as a parabola: the tip is displaced by b + o and the middle by a
        // quarter of that. With r = 0 the loop does not run, so the divisor is never zero.
        const int64_t dx = static_cast<int64_t>(b + o) * k * k / (static_cast<int64_t>(r) * r);
        // Strokes grow towards smaller y while the rows are scanned downwards, so later ones paint
        // over the tips of earlier ones.
        PutLit(w, Clamp32(x + dx), y - k, v);
      }
    }
    w.Step(1);
  }
}

void Noise(Work& w) {
  Random& rng = Rng();
  Seed(w);
  const LONG lo = R32(w.Real(kP2) * 255), hi = R32(w.Real(kP3) * 255);
  for (LONG y = 0; y < w.n; ++y) {
    // The bounds are not limited to 0 to 255, so values beyond them wrap around through Byte.
    for (LONG x = 0; x < w.n; ++x) w.L(x, y) = Byte(rng.Next(lo, hi));
    w.Step(1);
  }
}

void Tiles(Work& w) {
  const LONG n = w.n;
  LONG e = std::clamp(R32(w.Real(kP3) * n) + 2, 1, 2 * n);
  LONG f = std::clamp(R32(w.Real(kP2) * n) + 2, 1, 2 * n);
  if (w.Seamless()) {
    // Picks the largest power of two below v, so 20 gives 16 and 16 gives 8. The result is never
    // under 1, and values above n end at a power no larger than n. Such sizes divide a
    // power-of-two field evenly, which lets the tiles meet at the edges.
    auto fit = [n](LONG v) {
      LONG p = 1;
      while (p < v && p <= n) p *= 2;
      return std::max<LONG>(p / 2, 1);
    };
    e = fit(e);
    f = fit(f);
  }
  for (LONG y = 0; y < n; ++y) {
    for (LONG x = 0; x < n; ++x) {
      BYTE v = 0;
      // Pixels on a multiple of either tile size form the joints and stay 0. The others alternate
      // between two levels like a chessboard.
      if (x % f != 0 && y % e != 0) v = (x / f) % 2 == (y / e) % 2 ? 1 : 193;
      w.L(x, y) = v;
    }
    w.Step(1);
  }
}

void BandedFractal(Work& w) {
  const int64_t a = Round(w.Real(kP3) * 255.9);
  const int64_t base = w.Int(kCount);
  // Fractal has to finish its post-processing first, because the loop reads levels from L and
  // replaces them in place.
  Fractal(w);
  for (LONG y = 0; y < w.n; ++y) {
    for (LONG x = 0; x < w.n; ++x) {
      int64_t c = base + a * (w.L(x, y) - 127) / 255;
      if (c < 0) c += 256;
      // The remainder is made non-negative and shifted by one, so the bands run through 1 to 255
      // and level 0 does not occur.
      w.L(x, y) = Byte(((c % 255) + 255) % 255 + 1);
    }
    w.Step(1);
  }
}

// State of a crack on its way down: the rows left before a new direction is drawn, and the
// sideways step per row in eighths of a pixel.
struct Run {
  LONG counter = 0;
  LONG slope = 0;
};

void Cracks(Work& w) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG half = std::clamp(n / 128, 1, 3);
  const LONG r0 = n / 128;
  const double div = 2 + 62 * w.Real(kP3);
  const LONG r1 = div != 0 ? std::clamp(R32(n / div), -n, n) : n;
  // Compared below with a draw up to 30000, this gives about 20 * P2 branches for a crack crossing
  // the whole field, whatever n is.
  const int64_t branchChance = Round(w.Real(kP2) * 600000 / n);
  const LONG lines = std::clamp(w.Int(kCount), 0, n);
  struct Branch {
    LONG row, column, length;
  };
  std::vector<Branch> branches;
  Fill(w, 255);
  Seed(w);
  std::vector<LONG> starts(static_cast<size_t>(lines));
  for (LONG& s : starts) s = rng.Next(0, n - 1);
  Run run;
  // Moves one row down and returns the column. x counts eighths of a pixel to allow shallow
  // slopes: from 800 a slope of -12 leads to 788, which is column 98. The run is shared, so a new
  // crack first continues the stretch left by the previous one.
  auto advance = [&](int64_t& x) {
    if (run.counter == 0) {
      run.counter = rng.Next(r0, r1);
      run.slope = rng.Next(-16, 16);
    } else {
      --run.counter;
    }
    x += run.slope;
    return static_cast<LONG>(x / 8);
  };
  for (LONG start : starts) {
    int64_t x = static_cast<int64_t>(start) * 8;
    for (LONG row = 0; row < n; ++row) {
      const LONG c = advance(x);
      // The crack's path ends at the side edges even though its width wraps around them.
      if (c >= n || c < 0) break;
      if (rng.Next(0, 30000) < branchChance && branches.size() < 100) branches.push_back({row, c, rng.Next(n / 8, n / 3)});
      // Darkest in the middle and lighter outwards. For half = 3 the levels are 0, 42, 85 and 128.
      for (LONG k = -half; k <= half; ++k) w.L(Wrap(c + k, n), row) = static_cast<BYTE>(128 * std::abs(k) / half);
    }
    w.Step(1);
  }
  for (size_t b = branches.size(); b-- > 1;) {
    int64_t x = static_cast<int64_t>(branches[b].column) * 8;
    // A branch starts out straight down and takes a new slope once the inherited counter has run
    // out.
    run.slope = 0;
    const LONG last = std::min<LONG>(branches[b].row + branches[b].length, n - 1);
    for (LONG row = branches[b].row; row <= last; ++row) {
      const LONG c = advance(x);
      if (c >= n || c < 0) break;
      for (LONG k = -half; k <= half; ++k) {
        BYTE& level = w.L(Wrap(c + k, n), row);
        // Taking the minimum means a branch can darken a pixel but never lighten a crack it
        // crosses. Its own levels go from 64 in the middle to 255 at the rim.
        level = static_cast<BYTE>(std::min<LONG>(level, 64 + 191 * std::abs(k) / half));
      }
    }
  }
}

// A maze of cells 2 to 16 pixels wide; other cell sizes are held to that range.
void Maze(Work& w) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG turn = R32(w.Real(kP4));
  const LONG b = std::clamp(w.Int(kCount), 2, 16);
  const LONG r = (n - 1) / b;
  // Last grid line that fits. With n = 256 and b = 8 there are 31 cells and z is 248, so the
  // pixels beyond it lie outside the maze.
  const LONG z = b * r;
  Seed(w);
  // During construction the levels serve as marks: 6 is unvisited, 7 the frame, 8 a blocked block,
  // 5 a finished passage, 4 the start, and 0 to 3 the direction by which a point was entered. The
  // last loop turns them into black and white.
  Fill(w, 6);
  for (LONG i = 0; i <= z; ++i) {
    w.L(i, 0) = w.L(i, z) = 7;
    w.L(0, i) = w.L(z, i) = 7;
  }
  const LONG rw = R32((r - 4) * w.Real(kP2)), rh = R32((r - 4) * w.Real(kP3));
  if (rw != 0 && rh != 0) {
    const LONG cx = rng.Next(2, r - rw - 2), cy = rng.Next(2, r - rh - 2);
    for (LONG y = std::max<LONG>(b * cy, 1); y < std::min<LONG>(b * (cy + rh), z); ++y) {
      for (LONG x = std::max<LONG>(b * cx, 1); x < std::min<LONG>(b * (cx + rw), z); ++x) w.L(x, y) = 8;
    }
  }
  constexpr std::array<std::pair<LONG, LONG>, 4> kWay = {{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
  LONG x = b, y = b;
  // With fewer than two cells the starting point would lie on the frame.
  if (r >= 2) {
    w.L(x, y) = 4;
    LONG q = 0, s = 0;
    // An upper bound on the steps in proportion to the number of cells, so the search ends
    // whatever the draws are.
    const int64_t limit = 64 * (static_cast<int64_t>(r) * r + 1);
    for (int64_t tries = 0; tries < limit; ++tries) {
      if (rng.Next(0, 100) < turn) q = s = rng.Next(0, 3);
      const LONG tx = x + b * kWay[static_cast<size_t>(q)].first, ty = y + b * kWay[static_cast<size_t>(q)].second;
      if (tx > 0 && ty > 0 && tx < z && ty < z && w.L(tx, ty) == 6) {
        // Storing the direction of arrival in the picture itself replaces a stack for the way
        // back.
        w.L(tx, ty) = static_cast<BYTE>(q);
        for (LONG k = 1; k < b; ++k) w.L(x + k * kWay[static_cast<size_t>(q)].first, y + k * kWay[static_cast<size_t>(q)].second) = 5;
        x = tx;
        y = ty;
        continue;
      }
      q = (q + 1) % 4;
      // Once q has turned round to s, the walk stops looking from here and steps back. Until then
      // it tries the next direction.
      if (q != s) continue;
      const LONG o = w.L(x, y);
      w.L(x, y) = 5;
      // Marks from 4 upwards hold no direction. Reaching the start again therefore ends the
      // search.
      if (o >= 4) break;
      q = s = o;
      // Undoes the move that led here. A stored 0 stands for (1, 0), so x goes back by b.
      x -= b * kWay[static_cast<size_t>(o)].first;
      y -= b * kWay[static_cast<size_t>(o)].second;
    }
  }
  // Breaks the frame on both sides in the first b rows and closes column b there. This must
  // precede the conversion below, which makes 6 black and 7 white.
  for (LONG row = 0; row < b && row < n; ++row) {
    w.L(0, row) = 6;
    w.L(z, row) = 6;
    w.L(b, row) = 7;
  }
  for (LONG yy = 0; yy < n; ++yy) {
    for (LONG xx = 0; xx < n; ++xx) {
      const BYTE v = w.L(xx, yy);
      w.L(xx, yy) = v == 5 || v == 7 ? 255 : 0;
    }
  }
}

// A cellular automaton whose next state depends only on the sum of the cells within the radius.
// The number holds the result for each sum as digits in base states.
struct Rule {
  LONG states, radius, number;
  bool random;
};

constexpr std::array<Rule, 113> kRules = {{
    {2, 2, 2, false},     {2, 2, 6, false},     {2, 2, 6, true},      {2, 2, 10, false},    {2, 2, 10, true},
    {2, 2, 12, false},    {2, 2, 14, false},    {2, 2, 18, false},    {2, 2, 18, true},     {2, 2, 20, false},
    {2, 2, 20, true},     {2, 2, 22, false},    {2, 2, 26, false},    {2, 2, 26, true},     {2, 2, 28, false},
    {2, 2, 30, false},    {2, 2, 34, false},    {2, 2, 34, true},     {2, 2, 38, false},    {2, 2, 42, false},
    {2, 2, 42, true},     {2, 2, 44, false},    {2, 2, 46, false},    {2, 2, 50, false},    {2, 2, 50, true},
    {2, 3, 102, false},   {2, 3, 106, false},   {2, 3, 108, false},   {2, 3, 110, false},   {2, 3, 114, false},
    {2, 3, 116, false},   {2, 3, 118, false},   {2, 3, 120, false},   {2, 3, 122, false},   {3, 1, 336, false},
    {3, 1, 339, false},   {3, 1, 342, false},   {3, 1, 345, false},   {3, 1, 348, false},   {3, 1, 354, false},
    {3, 1, 357, false},   {4, 1, 11975, false}, {4, 1, 21048, false}, {4, 1, 6755, false},  {4, 1, 21084, false},
    {4, 1, 6534, false},  {4, 1, 29918, true},  {5, 1, 140, false},   {5, 1, 165, false},   {5, 1, 175, false},
    {5, 1, 180, false},   {5, 1, 185, false},   {5, 1, 190, false},   {5, 1, 195, false},   {5, 1, 1080, false},
    {5, 1, 24366, false}, {5, 1, 19758, false}, {5, 1, 27400, false}, {5, 1, 21944, false}, {5, 1, 24512, false},
    {5, 1, 21241, false}, {5, 1, 24918, false}, {5, 1, 23935, false}, {5, 1, 23935, true},  {5, 1, 22882, false},
    {5, 1, 27116, false}, {5, 1, 21667, false}, {5, 1, 31521, false}, {5, 2, 770, false},   {5, 2, 1130, false},
    {5, 2, 5730, false},  {5, 2, 15380, false}, {5, 2, 16970, false}, {5, 2, 13480, false}, {5, 2, 18001, false},
    {5, 2, 16151, false}, {5, 2, 26023, false}, {5, 2, 25127, false}, {5, 2, 20037, false}, {5, 2, 18560, false},
    {5, 2, 18560, true},  {5, 2, 17929, true},  {5, 2, 20821, false}, {5, 2, 20173, false}, {5, 2, 20173, true},
    {5, 2, 31544, false}, {5, 3, 21320, false}, {6, 1, 3083, false},  {6, 1, 9171, false},  {6, 1, 9507, false},
    {6, 1, 9629, false},  {6, 1, 9954, false},  {6, 1, 10922, false}, {6, 1, 13433, false}, {6, 1, 13577, false},
    {6, 1, 14068, false}, {6, 1, 16171, false}, {6, 1, 17578, false}, {6, 1, 29707, false}, {6, 1, 18913, false},
    {6, 1, 28910, false}, {6, 1, 25975, false}, {6, 1, 17430, true},  {6, 1, 11437, false}, {6, 1, 10627, false},
    {6, 1, 10627, true},  {6, 1, 7674, false},  {6, 1, 32713, false}, {6, 1, 32713, true},  {6, 1, 18401, false},
    {6, 1, 18401, true},  {7, 1, 10675, false}, {7, 2, 30113, false},
}};

// One-dimensional automata; a density of 0 starts from an empty row.
void Automaton(Work& w, bool table) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG density = R32(w.Real(kP4) * 100);
  Rule rule{};
  if (table) {
    // The 113 must match the size of kRules. Wrapping makes any count, negative ones included,
    // select a valid entry.
    rule = kRules[static_cast<size_t>(Wrap(w.Int(kCount), 113))];
  } else {
    LONG c = R32(w.Real(kP2));
    c = c < 2 ? 2 : std::min<LONG>(c, 10);
    rule = {c, std::clamp(R32(w.Real(kP3)), 1, 5), std::max<LONG>(w.Int(kCount), 0), w.layer.p(kRelief).current() != 0};
  }
  const LONG c = rule.states, k = rule.radius;
  // One digit for each possible sum. Three states with radius 1 give sums 0 to 6 and so 7 digits.
  std::vector<LONG> digits(static_cast<size_t>((c - 1) * (2 * k + 1) + 1));
  // Rounds the number up to a multiple of c, which makes the digit for sum 0 zero, so empty
  // surroundings stay empty. With 4 states 11975 becomes 11976.
  int64_t d = c * ((static_cast<int64_t>(rule.number) + c - 1) / c);
  for (LONG& digit : digits) {
    digit = static_cast<LONG>(d % c);
    d /= c;
  }
  Seed(w);
  Fill(w, 0);
  std::vector<BYTE> start(static_cast<size_t>(n));
  for (BYTE& cell : start) {
    // Draws of c or more count as empty, so a larger upper limit thins the row out. Two states at
    // density 50 draw from 1 to 4, and only a 1 gives a live cell.
    const LONG v = density > 0 ? rng.Next(1, static_cast<LONG>(static_cast<int64_t>(c) * 100 / density)) : 0;
    cell = static_cast<BYTE>(v > 0 && v < c ? v : 0);
  }
  for (LONG y = 0; y < n; ++y) {
    for (LONG i = 0; i < n; ++i) {
      // A random rule updates n randomly chosen columns. Some are hit repeatedly, and those not
      // hit keep the 0 from Fill.
      const LONG x = rule.random ? rng.Next(0, n - 1) : i;
      LONG sum = 0;
      for (LONG dx = -k; dx <= k; ++dx) {
        const LONG at = Wrap(x + dx, n);
        // The first row reads the separate start row, later ones the row above. L must hold raw
        // states until all rows are done, so the scaling to levels comes in a loop of its own.
        sum += y == 0 ? start[static_cast<size_t>(at)] : w.L(at, y - 1);
      }
      w.L(x, y) = static_cast<BYTE>(digits[static_cast<size_t>(std::min<LONG>(sum, static_cast<LONG>(digits.size()) - 1))]);
    }
    w.Step(1);
  }
  for (LONG y = 0; y < n; ++y) {
    for (LONG x = 0; x < n; ++x) {
      const LONG v = w.L(x, y);
      // Empty cells stay 0, while live ones brighten with their state and towards the bottom. The
      // sum stays below 256, so Byte cuts nothing off.
      if (v != 0) w.L(x, y) = Byte(127 * y / n + v * 128 / (c - 1));
    }
    w.Step(1);
  }
}

// Strata below a horizon; at most 16 layers.
void Strata(Work& w) {
  Random& rng = Rng();
  const LONG n = w.n;
  const LONG a = std::clamp(R32(n * w.Real(kP4)), 0, n - 1);
  const LONG layers = std::clamp(w.Int(kCount), 0, 16);
  const LONG shade = std::clamp(w.Int(kLight), -1024, 1024);
  Seed(w);
  const LONG below = std::max<LONG>(n - 1 - a, 1);
  // The first layer is thin and each later one twice as thick. Both this and below are held to at
  // least 1 because they are used as divisors.
  int64_t d = layers > 0 ? std::max<int64_t>(below / (static_cast<int64_t>(layers) * layers), 1) : 1;
  const LONG e = std::max<LONG>(rng.Next(1, 6) * 128 / n, 1);
  for (LONG y = 0; y < n; ++y) {
    for (LONG x = 0; x < n; ++x) w.L(x, y) = y < a ? 255 : 250;
  }
  int64_t f = a - d - e + 4;
  LONG g = -1;
  int64_t h = static_cast<int64_t>(layers) * shade + 34;
  // Levels are held between the layer's base h and 250. If h is above 250, the 250 wins.
  auto level = [&](int64_t v) { return static_cast<BYTE>(std::min<int64_t>(250, std::max(h, v))); };
  for (LONG i = 1; i <= layers; ++i) {
    const int64_t l = f + d;
    const int64_t m = std::max<int64_t>((a - l) * 250 / below - h + 250, 48);
    const int64_t mn = std::min<int64_t>(n - 1, l);
    int64_t acc = e * f + 5, o = f, t = f;
    for (LONG x = 0; x < n; ++x) {
      // The boundary is a random walk in steps of 1/e row. g equals -i in layer i, so the range is
      // symmetric and deeper layers get rougher edges.
      acc += rng.Next(g, i);
      const int64_t u = acc / e;
      if (t <= mn) {
        // Covers the rows between the previous, current and next boundary heights, so a steep step
        // leaves no gap. Inner layers get one extra row.
        const int64_t end = std::min(std::max({u, o, t}) + (i < layers ? 1 : 0), mn);
        int64_t k = t;
        for (; k <= end; ++k) {
          if (k >= 0) w.L(x, static_cast<LONG>(k)) = level(h + (m * k - f * m) / d);
        }
        if (k <= mn) {
          // The same gradient in 256ths of a level, so that each further row needs only an
          // addition. Random darkening gives the layer its grain.
          const int64_t step = m * 256 / d;
          int64_t acc2 = (k - f) * step;
          for (; k < n; ++k, acc2 += step) {
            // Inner layers stop at a ragged depth of about four thicknesses, since the following
            // layers paint over what lies below. The last layer runs to the bottom.
            if (i < layers && k > f + 4 * d + i - rng.Next(0, 4) - 1) break;
            if (k >= 0) w.L(x, static_cast<LONG>(k)) = level(h + (acc2 >> 8) - rng.Next(0, 32));
          }
        }
      }
      w.Step(1);
      o = t;
      t = u;
    }
    // The next layer starts one thickness lower, doubles that thickness up to a fixed cap and
    // shifts the base level by shade.
    f = l;
    g -= 1;
    d = std::min<int64_t>(2 * d, 1 << 20);
    h -= shade;
  }
}

}  // namespace

// Apart from kind 27, which goes through Fractal, these generators write the final levels to L
// themselves without a height field. False means the kind is not handled here.
bool RunPattern(Work& w, LONG kind) {
  switch (kind) {
    case 2: Fill(w, 0); return true;
    case 3: Ramp(w); return true;
    // Kinds 6 to 11 become the walk variants 0 to 5.
    case 6: case 7: case 8: case 9: case 10: case 11: Walks(w, kind - 6); return true;
    case 12: Dots(w, false); return true;
    case 17: Dots(w, true); return true;
    case 16: Strokes(w); return true;
    case 25: Noise(w); return true;
    case 26: Tiles(w); return true;
    case 27: BandedFractal(w); return true;
    case 28: Cracks(w); return true;
    case 31: Maze(w); return true;
    case 32: Automaton(w, true); return true;
    case 33: Automaton(w, false); return true;
    case 35: Strata(w); return true;
    default: return false;
  }
}

}  // namespace textures
