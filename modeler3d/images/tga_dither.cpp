// The 5-5-5 reduction with carried error. The carries persist across rows
// and files, and each stretch of 8 to 23 pixels stirs them with random bits.
//
// A pixel's byte is 8 h + l (l its low three bits); with the carry c the sum
// gives the channel h + ((l + c) >> 3), 31 at most, and the next carry
// (l + c) & 7. The three carries ride in the bytes of one word; within a
// stretch the carry before a pixel is the first carry plus the low bits of
// the pixels before it, modulo 8, so four pixels at a time take prefix sums.
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "images/crt_random.h"
#include "images/tga_codec.h"

namespace {

// Blue, green and red carries in bytes 0, 1 and 2.
uint32_t g_carries = 0;

constexpr uint32_t kLowBits = 0x070707, kHighBits = 0x1F1F1F, kOnes = 0x010101;

// One pixel (blue, green, red, alpha bytes as a little-endian word).
inline uint16_t Reduce(uint32_t pixel, uint32_t& carries, uint16_t alpha) {
  const uint32_t sum = (pixel & kLowBits) + carries;
  carries = sum & kLowBits;
  uint32_t v = ((pixel >> 3) & kHighBits) + ((sum >> 3) & kOnes);
  v -= (v >> 5) & kOnes;
  return static_cast<uint16_t>((v & 0x1F) | ((v >> 3) & 0x3E0) | ((v >> 6) & 0x7C00) | ((pixel >> 24) ? alpha : 0));
}

#if defined(__SSE2__)
// Four pixels from s into four words at d, of which the first `used` count:
// the carries (in every lane of c) are those after the last of them.
inline void ReduceFour(const uint8_t* s, uint8_t* d, __m128i& c, __m128i alpha, int used) {
  const __m128i low = _mm_set1_epi32(kLowBits), high = _mm_set1_epi32(kHighBits), ones = _mm_set1_epi32(kOnes);
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i l = _mm_and_si128(x, low);
  __m128i inclusive = _mm_add_epi32(l, _mm_slli_si128(l, 4));
  inclusive = _mm_add_epi32(inclusive, _mm_slli_si128(inclusive, 8));
  const __m128i sum = _mm_add_epi32(l, _mm_and_si128(_mm_add_epi32(c, _mm_sub_epi32(inclusive, l)), low));
  __m128i last;
  switch (used) {
    case 1: last = _mm_shuffle_epi32(inclusive, 0x00); break;
    case 2: last = _mm_shuffle_epi32(inclusive, 0x55); break;
    case 3: last = _mm_shuffle_epi32(inclusive, 0xAA); break;
    default: last = _mm_shuffle_epi32(inclusive, 0xFF);
  }
  c = _mm_and_si128(_mm_add_epi32(c, last), low);
  __m128i v = _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(x, 3), high), _mm_and_si128(_mm_srli_epi32(sum, 3), ones));
  v = _mm_sub_epi32(v, _mm_and_si128(_mm_srli_epi32(v, 5), ones));
  // Blue and red as the two 16-bit halves of each word, weighted 1 and
  // 1024; green moved down into bits 5 to 9.
  __m128i w = _mm_madd_epi16(_mm_and_si128(v, _mm_set1_epi32(0x00FF00FF)), _mm_set1_epi32(0x04000001));
  w = _mm_or_si128(w, _mm_and_si128(_mm_srli_epi32(v, 3), _mm_set1_epi32(0x3E0)));
  const __m128i transparent = _mm_cmpeq_epi32(_mm_srli_epi32(x, 24), _mm_setzero_si128());
  w = _mm_or_si128(w, _mm_andnot_si128(transparent, alpha));
  // Words of at most 16 bits, sign-extended so the signed pack keeps them.
  w = _mm_srai_epi32(_mm_slli_epi32(w, 16), 16);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packs_epi32(w, w));
}
#endif

}  // namespace

void TgaCodec::DitherTo555(uint8_t* destination, const uint8_t* source, int count, bool alphaBit) {
  const uint16_t alpha = alphaBit ? 0x8000 : 0;
  uint32_t carries = g_carries;
#if defined(__SSE2__)
  // Words past a stretch may be written ahead only over words of their own.
  const auto to = reinterpret_cast<uintptr_t>(destination), from = reinterpret_cast<uintptr_t>(source);
  const bool apart = to + static_cast<size_t>(count) * 2 <= from || from + static_cast<size_t>(count) * 4 <= to;
  const __m128i alphaWords = _mm_set1_epi32(alpha);
#endif
  int done = 0;
  while (done < count) {
    const int r = crt::Rand();
    const int length = std::min(((r >> 10) & 15) + 8, count - done);
    carries ^= static_cast<uint32_t>(((r >> 9) & 3) | ((r >> 6) & 3) << 8 | ((r >> 3) & 3) << 16);
    const uint8_t* s = source + static_cast<size_t>(done) * 4;
    uint8_t* d = destination + static_cast<size_t>(done) * 2;
    int k = 0;
#if defined(__SSE2__)
    __m128i c = _mm_set1_epi32(static_cast<int>(carries));
    for (; k + 4 <= length; k += 4) ReduceFour(s + k * 4, d + k * 2, c, alphaWords, 4);
    // The stretch's last pixels take four more from the row while it has
    // them; the next stretch writes the words past its end again.
    if (k < length && done + k + 4 <= count && apart) {
      ReduceFour(s + k * 4, d + k * 2, c, alphaWords, length - k);
      k = length;
    }
    carries = static_cast<uint32_t>(_mm_cvtsi128_si32(c));
#endif
    for (; k < length; ++k) {
      uint32_t pixel;
      std::memcpy(&pixel, s + k * 4, 4);
      const uint16_t w = Reduce(pixel, carries, alpha);
      // Little-endian words, as the files and DIBs hold them.
      d[k * 2] = static_cast<uint8_t>(w);
      d[k * 2 + 1] = static_cast<uint8_t>(w >> 8);
    }
    done += length;
  }
  g_carries = carries;
}
