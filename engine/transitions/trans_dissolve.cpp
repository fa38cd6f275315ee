// Dissolve: the new picture shows through an 8 x 8 pattern brush whose
// pixels are set one at a time in a fixed or random order.
#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>

#include "transitions/transition.h"

namespace {

using Order = std::array<BYTE, 64>;

// Fills the pattern row by row, from left to right.
constexpr Order Ascending() {
  Order o{};
  for (int i = 0; i < 64; ++i) o[static_cast<size_t>(i)] = static_cast<BYTE>(i);
  return o;
}

// With eight pixels to a row, even numbers are even columns: the pattern first becomes vertical
// stripes, and the odd columns then close the gaps.
constexpr Order EvenThenOdd() {
  Order o{};
  for (int i = 0; i < 32; ++i) {
    o[static_cast<size_t>(i)] = static_cast<BYTE>(2 * i);
    o[static_cast<size_t>(32 + i)] = static_cast<BYTE>(2 * i + 1);
  }
  return o;
}

// The index is the pattern number, so the sequence of the tables matters. An entry is a pixel
// numbered row * 8 + column: 36 is row 4, column 4. Each order has to name every pixel from 0 to
// 63 once, as a missing one would not be switched by any step.
constexpr std::array<Order, 15> kOrders{{
    {0,  36, 4,  32, 18, 54, 22, 50, 2,  38, 6,  34, 16, 52, 20, 48, 9,  45, 13, 41, 27, 63,
     31, 59, 11, 47, 15, 43, 25, 61, 29, 57, 1,  37, 5,  33, 19, 55, 23, 51, 3,  39, 7,  35,
     17, 53, 21, 49, 8,  44, 12, 40, 26, 62, 30, 58, 10, 46, 14, 42, 24, 60, 28, 56},
    {0,  18, 2,  16, 9,  27, 11, 25, 1,  19, 3,  17, 8,  26, 10, 24, 36, 54, 38, 52, 45, 63,
     47, 61, 37, 55, 39, 53, 44, 62, 46, 60, 4,  22, 6,  20, 13, 31, 15, 29, 5,  23, 7,  21,
     12, 30, 14, 28, 32, 50, 34, 48, 41, 59, 43, 57, 33, 51, 35, 49, 40, 58, 42, 56},
    {35, 36, 28, 27, 26, 34, 42, 43, 44, 45, 37, 29, 21, 20, 19, 18, 17, 25, 33, 41, 49, 50,
     51, 52, 53, 54, 46, 38, 30, 22, 14, 13, 12, 11, 10, 9,  8,  16, 24, 32, 40, 48, 56, 57,
     58, 59, 60, 61, 62, 63, 55, 47, 39, 31, 23, 15, 7,  6,  5,  4,  3,  2,  1,  0},
    {27, 19, 28, 35, 26, 18, 11, 20, 29, 36, 43, 34, 25, 17, 10, 3,  12, 21, 30, 37, 44, 51,
     42, 33, 24, 16, 9,  2,  59, 4,  13, 22, 31, 38, 45, 52, 50, 41, 32, 23, 8,  1,  58, 60,
     5,  14, 39, 46, 53, 49, 40, 15, 0,  57, 61, 6,  47, 54, 48, 7,  56, 62, 55, 63},
    {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
     41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
     30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63},
    {0,  63, 1,  62, 8,  55, 16, 47, 9,  54, 2,  61, 3,  60, 10, 53, 17, 46, 24, 39, 32, 31,
     25, 38, 18, 45, 11, 52, 4,  59, 5,  58, 12, 51, 19, 44, 26, 37, 33, 30, 40, 23, 48, 15,
     41, 22, 34, 29, 27, 36, 20, 43, 13, 50, 6,  57, 7,  56, 14, 49, 21, 42, 28, 35},
    {0,  1,  2,  3,  4,  5,  6,  7,  15, 14, 13, 12, 11, 10, 9,  8,  16, 17, 18, 19, 20, 21,
     22, 23, 31, 30, 29, 28, 27, 26, 25, 24, 32, 33, 34, 35, 36, 37, 38, 39, 47, 46, 45, 44,
     43, 42, 41, 40, 48, 49, 50, 51, 52, 53, 54, 55, 63, 62, 61, 60, 59, 58, 57, 56},
    {0,  8,  16, 24, 32, 40, 48, 56, 57, 49, 41, 33, 25, 17, 9,  1,  2,  10, 18, 26, 34, 42,
     50, 58, 59, 51, 43, 35, 27, 19, 11, 3,  4,  12, 20, 28, 36, 44, 52, 60, 61, 53, 45, 37,
     29, 21, 13, 5,  6,  14, 22, 30, 38, 46, 54, 62, 63, 55, 47, 39, 31, 23, 15, 7},
    {3,  11, 19, 27, 35, 43, 51, 59, 4,  12, 20, 28, 36, 44, 52, 60, 2,  10, 18, 26, 34, 42,
     50, 58, 5,  13, 21, 29, 37, 45, 53, 61, 1,  9,  17, 25, 33, 41, 49, 57, 6,  14, 22, 30,
     38, 46, 54, 62, 0,  8,  16, 24, 32, 40, 48, 56, 7,  15, 23, 31, 39, 47, 55, 63},
    Ascending(),
    {0,  63, 8,  55, 16, 47, 24, 39, 1,  62, 9,  54, 17, 46, 25, 38, 2,  61, 10, 53, 18, 45,
     26, 37, 3,  60, 11, 52, 19, 44, 27, 36, 4,  59, 12, 51, 20, 43, 28, 35, 5,  58, 13, 50,
     21, 42, 29, 34, 6,  57, 14, 49, 22, 41, 30, 33, 7,  56, 15, 48, 23, 40, 31, 32},
    EvenThenOdd(),
    {0,  2,  4,  6,  9,  11, 13, 15, 17, 19, 21, 23, 24, 26, 28, 30, 32, 34, 36, 38, 41, 43,
     45, 47, 49, 51, 53, 55, 56, 58, 60, 62, 1,  3,  5,  7,  8,  10, 12, 14, 16, 18, 20, 22,
     25, 27, 29, 31, 33, 35, 37, 39, 40, 42, 44, 46, 48, 50, 52, 54, 57, 59, 61, 63},
    {28, 20, 12, 4,  21, 13, 5,  14, 6,  7,  15, 22, 23, 29, 30, 31, 36, 37, 38, 39, 45, 46,
     47, 54, 55, 63, 62, 53, 61, 44, 52, 60, 35, 43, 51, 59, 42, 50, 58, 49, 57, 56, 48, 41,
     40, 34, 33, 32, 27, 26, 25, 24, 18, 17, 16, 9,  8,  0,  1,  10, 2,  19, 11, 3},
    {0,  63, 2,  61, 4,  59, 6,  57, 8,  55, 10, 53, 12, 51, 14, 49, 16, 47, 18, 45, 20, 43,
     22, 41, 24, 39, 26, 37, 28, 35, 30, 33, 32, 31, 34, 29, 36, 27, 38, 25, 40, 23, 42, 21,
     44, 19, 46, 17, 48, 15, 50, 13, 52, 11, 54, 9,  56, 7,  58, 5,  60, 3,  62, 1},
}};

// Both the pattern number that asks for a random table and the number of tables to choose from. A
// new table therefore moves this value and kRandomOrder up by one.
constexpr LONG kRandomTable = 15;
constexpr LONG kRandomOrder = 16;

// May run twice, as it does when kEnd follows kFinish: the handle is zeroed after deletion. A zero
// bitmap also makes Step refuse to work.
void End(trnDissolveState& s) {
  if (s.bitmap != 0) DeleteObject(s.bitmap);
  s.bitmap = 0;
  s.values.clear();
  s.stepRows.clear();
}

LONG Prepare(DWORD op, trnInstance* t, const RECT* destRect) {
  trnDissolveState& s = t->dissolve;
  if ((op & trn::kPackedDib) != 0 || destRect == nullptr) return 0;
  // The pattern is used as an index below, so anything outside 0 to 16 is turned down here.
  if (s.pattern < 0 || s.pattern > kRandomOrder) return 0;
  qnd::dib::CrtRand& rand = t->random();
  Order order{};
  if (s.pattern == kRandomOrder) {
    std::array<bool, 64> used{};
    for (int value = 0; value < 64; ++value) {
      size_t slot = 0;
      do {
        // The largest random number, 0x7FFF, scales to 64, one past the last slot, hence the limit
        // of 63. Taken slots are drawn again until a free one is found.
        slot = static_cast<size_t>(std::min(MulDiv(64, rand.next(), 0x7FFF), 63));
      } while (used[slot]);
      used[slot] = true;
      order[slot] = static_cast<BYTE>(value);
    }
  } else if (s.pattern == kRandomTable) {
    order = kOrders[static_cast<size_t>(rand.next() % kRandomTable)];
  } else {
    order = kOrders[static_cast<size_t>(s.pattern)];
  }
  const bool buildIn = t->buildIn != 0;
  // A build-in starts with no pixel set and adds them; the other direction starts with all eight
  // set in each row and takes them away. Only the low byte holds pixels.
  s.rows.fill(buildIn ? 0 : 0x00FF);
  s.values.assign(64, 0);
  s.stepRows.assign(64, 0);
  // Works out in advance what each of the 64 steps writes: which row changes and the row's whole
  // new byte. Step then only has to copy values.
  std::array<BYTE, 8> built{};
  for (size_t i = 0; i < 64; ++i) {
    const BYTE row = static_cast<BYTE>(order[i] / 8);
    const BYTE bit = static_cast<BYTE>(0x80 >> (order[i] % 8));
    // Without build-in the list is filled from the back, so the order is undone from its last
    // pixel to its first.
    const size_t at = buildIn ? i : 63 - i;
    s.stepRows[at] = row;
    // Storing the byte before the pixel is added gives the row as it looks once that pixel is
    // gone. For pixels 0, 36, 4 the build-in values are row 0: 0x80, row 4: 0x08, row 0: 0x88; in
    // reverse, the last three steps write row 0: 0x80, row 4: 0x00, row 0: 0x00.
    if (!buildIn) s.values[at] = built[row];
    built[row] = static_cast<BYTE>(built[row] | bit);
    if (buildIn) s.values[at] = built[row];
  }
  s.bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  if (s.bitmap == 0) {
    End(s);
    return 0;
  }
  t->unitsDone = 0;
  t->startTime = t->lastStepTime = timeGetTime();
  // One unit for each pixel of the pattern, whatever the size of the area.
  t->totalUnits = 64;
  return 1;
}

LONG Step(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
          const RECT* sourceRect) {
  trnDissolveState& s = t->dissolve;
  if (destRect == nullptr || s.bitmap == 0) return 0;
  // Progress is measured from the other end when building out; only the progress branch below uses
  // it.
  if (t->buildIn == 0) target = trn::kFull - target;
  LONG a = 0;
  if ((op & trn::kProgress) != 0) {
    if ((op & trn::kContinue) != 0) {
      if (target == 0) return 1;
    } else {
      if (target == 0 || start >= target) return 1;
      // A step that does not continue takes its starting point from `start`: a quarter of kFull
      // gives 16 pixels.
      t->unitsDone = MulDiv(64, start, trn::kFull);
    }
    a = MulDiv(64, target, trn::kFull) - t->unitsDone;
    // The target lies behind what is already shown, so nothing is drawn and the run stays open. A
    // difference of zero still redraws the present pattern.
    if (a < 0) return 1;
  } else {
    // With 500 of 2000 ms gone, 16 pixels are due; if 10 are done, 6 follow. At least one is added
    // per call, so the run ends after 64 calls at most. MulDiv gives -1 for a zero duration, which
    // also comes out as one pixel.
    const LONG due = std::min<LONG>(MulDiv(static_cast<LONG>(timeGetTime() - t->startTime), 64, t->duration), 64);
    a = std::max<LONG>(due - t->unitsDone, 1);
  }
  const LONG last = std::min<LONG>(t->unitsDone + a, 64);
  // The steps must be applied in sequence, because a row's later value already includes its
  // earlier ones. Both limits keep the index within the 64 prepared steps.
  for (LONG k = std::max<LONG>(t->unitsDone, 0); k < last; ++k)
    s.rows[s.stepRows[static_cast<size_t>(k)]] = s.values[static_cast<size_t>(k)];
  const bool complete = t->unitsDone + a >= 64;
  std::array<BYTE, 16> bits{};
  for (size_t r = 0; r < 8; ++r) {
    // SetBitmapBits expects each row padded to 16 bits, so the eight pixels go into the first byte
    // and the second is filler: 0x00FF is written as FF 00.
    bits[2 * r] = static_cast<BYTE>(s.rows[r] & 0xFF);
    bits[2 * r + 1] = static_cast<BYTE>(s.rows[r] >> 8);
  }
  SetBitmapBits(s.bitmap, static_cast<DWORD>(bits.size()), bits.data());
  // A pattern brush does not follow later changes to its bitmap, so each step needs a new one.
  HBRUSH brush = CreatePatternBrush(s.bitmap);
  // unitsDone has not moved yet, so a repeated call would write the same row values again without
  // harm.
  if (brush == 0) return 0;
  trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, brush);
  t->unitsDone += a;
  t->lastStepTime = timeGetTime();
  return complete ? 0 : 1;
}

}  // namespace

LONG trnDissolveHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect,
                        HDC source, const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(op, t, destRect);
    case trn::kStep: return Step(op, t, start, target, dest, destRect, source, sourceRect);
    // Draws the whole new picture without a brush and, unlike a plain step, also gives up the
    // pattern; another run needs kPrepare first.
    case trn::kFinish:
      if (destRect != nullptr)
        trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
      End(t->dissolve);
      return 1;
    case trn::kEnd: End(t->dissolve); return 1;
    default: return 0;
  }
}
