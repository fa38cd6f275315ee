#include "images/differenced_rows.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#define QND_SUMMED_LANES 1
#endif

namespace {

// Pixels from `x` on, one at a time; the running sums start from the pixel
// before `x` as written.
void SumFrom(const uint8_t* in, uint8_t* out, int x, int width, int group) {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  if (x > 0) b = out[4 * x - 4], g = out[4 * x - 3], r = out[4 * x - 2], a = out[4 * x - 1];
  const uint8_t* p = in + static_cast<size_t>(x) * group;
  uint8_t* d = out + 4 * static_cast<size_t>(x);
  for (; x < width; ++x, p += group, d += 4) {
    r = static_cast<uint8_t>(r + p[0]), g = static_cast<uint8_t>(g + p[1]), b = static_cast<uint8_t>(b + p[2]);
    if (group == 4) a = static_cast<uint8_t>(a + p[3]);
    d[0] = b, d[1] = g, d[2] = r, d[3] = a;
  }
}

#ifdef QND_SUMMED_LANES

bool HasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Four pixels a step: one shuffle puts each in its 32-bit lane in blue,
// green, red, alpha order, two shifted adds make the running sums within
// the step, and the last pixel of the step before carries into all four.
// Returns the pixels done; a step reads 16 bytes, so it stops short of
// the row's end.
__attribute__((target("ssse3"))) int SumLanes(const uint8_t* in, uint8_t* out, int width, int group) {
  const __m128i order = group == 3 ? _mm_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128)
                                   : _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  __m128i carry = _mm_setzero_si128();
  int x = 0;
  for (; group * x + 16 <= group * width; x += 4) {
    __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + group * x)), order);
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi8(v, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * static_cast<size_t>(x)), v);
    carry = _mm_shuffle_epi32(v, 0xFF);
  }
  return x;
}

#endif

}  // namespace

void SumDifferencedRow(const uint8_t* in, uint8_t* out, int width, int group) {
  int done = 0;
#ifdef QND_SUMMED_LANES
  if (HasByteShuffle()) done = SumLanes(in, out, width, group);
#endif
  SumFrom(in, out, done, width, group);
}
