#include "raster/fixed_vector.h"

#include <algorithm>

#include "geometry/scalar_math.h"

const std::int8_t SqrtSeedTable[16] = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4};

std::uint16_t IntSqrt16(std::uint16_t x) {
  if (x == 0) return 0;
  std::uint32_t g;
  if (x >= 0x1000)
    g = static_cast<std::uint32_t>(SqrtSeedTable[x >> 12]) * 64;
  else if (x >= 0x100)
    g = static_cast<std::uint32_t>(SqrtSeedTable[x >> 8]) * 16;
  else if (x >= 0x10)
    g = static_cast<std::uint32_t>(SqrtSeedTable[x >> 4]) * 4;
  else
    g = static_cast<std::uint32_t>(SqrtSeedTable[x]);
  g = (x / g + g) >> 1;
  g = (x / g + g) >> 1;
  if (g * g > x) --g;
  return static_cast<std::uint16_t>(g);
}

std::uint16_t IntSqrt32(std::int32_t x) {
  if (x <= 0x7FFF) return IntSqrt16(static_cast<std::uint16_t>(std::max(x, 0)));
  const std::int32_t h = x >> 16;
  std::int32_t g;
  if (h == 0)
    g = 218;
  else if (h >= 0x1000)
    g = SqrtSeedTable[h >> 12] << 14;
  else if (h >= 0x100)
    g = SqrtSeedTable[h >> 8] << 12;
  else if (h >= 0x10)
    g = SqrtSeedTable[h >> 4] << 10;
  else
    g = SqrtSeedTable[h] << 8;
  for (int step = 0; step < 3; ++step) g = static_cast<std::uint16_t>((x / g + g) >> 1);
  if (std::int64_t{g} * g > x) --g;
  return static_cast<std::uint16_t>(g);
}

void NormalizeFixedVector(FixedVector3* v) {
  // The squared length wraps in 32 bits as the register sum does; callers keep it below 2^31.
  const auto d = static_cast<std::uint32_t>(std::int64_t{v->x} * v->x + std::int64_t{v->y} * v->y +
                                            std::int64_t{v->z} * v->z);
  const std::uint32_t high = d >> 16;
  std::uint32_t length;
  if (high >= 993 && high <= 1054)
    length = (d / 8191 + 8191) >> 1;
  else
    length = IntSqrt32(static_cast<std::int32_t>(d & 0x7FFFFFFF));
  const auto len = static_cast<std::uint16_t>(length);
  if (len == 0) {
    v->x = v->y = v->z = 0;
    DebugTrace("Damn that divide by 0!\n");
    return;
  }
  v->x = static_cast<std::int16_t>(v->x * 8191 / len);
  v->y = static_cast<std::int16_t>(v->y * 8191 / len);
  v->z = static_cast<std::int16_t>(v->z * 8191 / len);
}

std::int32_t FixedDotClamped(const FixedVector3& a, const FixedVector3& b) {
  const auto s = static_cast<std::int32_t>(std::int64_t{a.z} * b.z + std::int64_t{a.y} * b.y +
                                           std::int64_t{a.x} * b.x);
  return std::clamp(s >> 13, -8191, 8191);
}
