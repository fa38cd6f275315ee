#pragma once
// Four channels of one texel as 32-bit lanes, for the samplers' bilinear
// blends. Part() is t * k / 256 truncated toward zero, the samplers' exact
// rounding, for t within a channel difference (-255 to 255 and a little
// more) and k a fraction 0 to 256 in 1/256. On SSE2 one pmaddwd multiplies
// all four lanes: each lane's low half holds t and k whole, and k's high
// half is 0, so the pair sum is the product alone.

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TexelLanes {
 public:
  TexelLanes() = default;

  // The four bytes of a 4-byte texel.
  static TexelLanes FromBytes(const std::uint8_t* texel) {
    std::uint32_t word;
    std::memcpy(&word, texel, sizeof word);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    return TexelLanes(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), zero), zero));
#else
    return FromInts({static_cast<int>(word & 255), static_cast<int>(word >> 8 & 255),
                     static_cast<int>(word >> 16 & 255), static_cast<int>(word >> 24)});
#endif
  }

  // A one-byte texel in the first lane, the rest 0.
  static TexelLanes FromByte(std::uint8_t value) { return FromInts({value, 0, 0, 0}); }

  static TexelLanes FromInts(const std::array<int, 4>& v) {
#if defined(__SSE2__)
    return TexelLanes(_mm_setr_epi32(v[0], v[1], v[2], v[3]));
#else
    TexelLanes out;
    out.v_ = v;
    return out;
#endif
  }

  std::array<int, 4> Ints() const {
#if defined(__SSE2__)
    std::array<int, 4> out;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data()), v_);
    return out;
#else
    return v_;
#endif
  }

  friend TexelLanes operator+(TexelLanes a, TexelLanes b) {
#if defined(__SSE2__)
    return TexelLanes(_mm_add_epi32(a.v_, b.v_));
#else
    for (size_t k = 0; k < 4; ++k) a.v_[k] += b.v_[k];
    return a;
#endif
  }

  friend TexelLanes operator-(TexelLanes a, TexelLanes b) {
#if defined(__SSE2__)
    return TexelLanes(_mm_sub_epi32(a.v_, b.v_));
#else
    for (size_t k = 0; k < 4; ++k) a.v_[k] -= b.v_[k];
    return a;
#endif
  }

  // t * k / 256 in every lane, truncated toward zero; |t| < 32768, k 0 to 256.
  friend TexelLanes Part(TexelLanes t, int k) {
#if defined(__SSE2__)
    const __m128i product = _mm_madd_epi16(t.v_, _mm_set1_epi32(k));
    const __m128i bias = _mm_and_si128(_mm_srai_epi32(product, 31), _mm_set1_epi32(255));
    return TexelLanes(_mm_srai_epi32(_mm_add_epi32(product, bias), 8));
#else
    for (int& lane : t.v_) lane = lane * k / 256;
    return t;
#endif
  }

 private:
#if defined(__SSE2__)
  explicit TexelLanes(__m128i v) : v_(v) {}
  __m128i v_ = _mm_setzero_si128();
#else
  std::array<int, 4> v_{};
#endif
};
