// Fixed-point multiply and divide, the sine table and the 3D vector length.
#include <qndul50/fixed.h>

#include <platform/core.h>

#include <array>
#include <cstdint>

namespace {

// round(sin(i degrees) x 1,000,000) for i = 0..90.
constexpr std::array<int32_t, 91> kSine = {
    0,      17452,  34899,  52336,  69756,  87156,  104528, 121869, 139173, 156434, 173648, 190809, 207912,
    224951, 241922, 258819, 275637, 292372, 309017, 325568, 342020, 358368, 374607, 390731, 406737, 422618,
    438371, 453990, 469472, 484810, 500000, 515038, 529919, 544639, 559193, 573576, 587785, 601815, 615661,
    629320, 642788, 656059, 669131, 681998, 694658, 707107, 719340, 731354, 743145, 754710, 766044, 777146,
    788011, 798636, 809017, 819152, 829038, 838671, 848048, 857167, 866025, 874620, 882948, 891007, 898794,
    906308, 913545, 920505, 927184, 933580, 939693, 945519, 951057, 956305, 961262, 965926, 970296, 974370,
    978148, 981627, 984808, 987688, 990268, 992546, 994522, 996195, 997564, 998630, 999391, 999848, 1000000,
};

// Integer square root, two bits of the value per step.
uint32_t floorSqrt(uint32_t value) {
  uint32_t root = 0;
  uint32_t bit = 1u << 30;
  while (bit > value) bit >>= 2;
  while (bit != 0) {
    if (value >= root + bit) {
      value -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return root;
}

}  // namespace

extern "C" {

// MulDiv(a, b, 0x10000) done with shifts, as every scaled coordinate goes
// through it: halves round away from zero, results past 32 bits give -1.
LONG bxFixMul(LONG a, LONG b) {
  const int64_t product = int64_t{a} * b;
  const bool negative = product < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  uint64_t quotient = magnitude >> 16;
  if ((magnitude & 0xFFFF) >= 0x8000) ++quotient;
  const uint64_t limit = negative ? uint64_t{1} << 31 : uint64_t{INT32_MAX};
  if (quotient > limit) return -1;
  return negative ? static_cast<LONG>(-static_cast<int64_t>(quotient)) : static_cast<LONG>(quotient);
}

LONG bxFixDiv(LONG a, LONG b) { return MulDiv(a, 0x10000, b); }

LONG bxSIN(LONG degrees) {
  const bool negative = degrees < 0;
  int64_t angle = negative ? -int64_t{degrees} : int64_t{degrees};
  angle %= 360;
  bool flip = negative;
  if (angle > 180) {
    angle -= 180;
    flip = !flip;
  }
  if (angle > 90) angle = 180 - angle;
  const int32_t value = kSine[static_cast<std::size_t>(angle)];
  return flip ? -value : value;
}

LONG bxCOS(LONG degrees) { return bxSIN(static_cast<LONG>(int64_t{degrees} % 360 + 90)); }

WORD bxHypotenuse_3D(LONG x, LONG y, LONG z) {
  const int32_t sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y), sz = static_cast<int16_t>(z);
  const uint32_t sum = static_cast<uint32_t>(sx * sx) + static_cast<uint32_t>(sy * sy) + static_cast<uint32_t>(sz * sz);
  return static_cast<WORD>(floorSqrt(sum));
}

}  // extern "C"
