#include "gdi/index_lookup.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QND_VECTOR_LOOKUP 1
#endif

namespace platform::gdi {

namespace {

void ScalarRow(const uint32_t* table, const uint8_t* in, uint8_t* out, int n) {
  for (int k = 0; k < n; ++k) std::memcpy(out + 4 * static_cast<size_t>(k), &table[in[k]], 4);
}

#ifdef QND_VECTOR_LOOKUP

bool HasVectorLookup() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}

constexpr std::array<uint8_t, 64> kReorder = [] {
  std::array<uint8_t, 64> order{};
  for (int lane = 0; lane < 4; ++lane)
    for (int j = 0; j < 4; ++j)
      for (int t = 0; t < 4; ++t) order[16 * lane + 4 * j + t] = static_cast<uint8_t>(16 * j + 4 * lane + t);
  return order;
}();

// Each of the four byte planes is looked up for 64 indices at once (two
// 128-byte permutes picked by the index's top bit); the planes are then
// interleaved into 32-bit values. Interleaving works within 16-byte lanes,
// so the indices are first reordered: byte 16L + 4j + t takes index
// 16j + 4L + t, which puts the values of indices 16j .. 16j + 15 in the
// j-th result.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void VectorRows(
    const std::array<std::array<uint8_t, 256>, 4>& planes, const uint32_t* table, std::span<const IndexLookup::Span> rows,
    int n) {
  const __m512i reorder = _mm512_loadu_si512(kReorder.data());
  __m512i low[4][2], high[4][2];
  for (int b = 0; b < 4; ++b) {
    low[b][0] = _mm512_load_si512(planes[b].data());
    low[b][1] = _mm512_load_si512(planes[b].data() + 64);
    high[b][0] = _mm512_load_si512(planes[b].data() + 128);
    high[b][1] = _mm512_load_si512(planes[b].data() + 192);
  }
  for (const IndexLookup::Span& row : rows) {
    const uint8_t* in = row.in;
    uint8_t* out = row.out;
    int k = 0;
    for (; k + 64 <= n; k += 64) {
      const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, reorder, _mm512_loadu_si512(in + k));
      const __mmask64 top = _mm512_movepi8_mask(index);
      __m512i plane[4];
      for (int b = 0; b < 4; ++b)
        plane[b] = _mm512_mask_blend_epi8(top, _mm512_permutex2var_epi8(low[b][0], index, low[b][1]),
                                          _mm512_permutex2var_epi8(high[b][0], index, high[b][1]));
      const __m512i lo01 = _mm512_unpacklo_epi8(plane[0], plane[1]), hi01 = _mm512_unpackhi_epi8(plane[0], plane[1]);
      const __m512i lo23 = _mm512_unpacklo_epi8(plane[2], plane[3]), hi23 = _mm512_unpackhi_epi8(plane[2], plane[3]);
      _mm512_storeu_si512(out + 4 * static_cast<size_t>(k), _mm512_unpacklo_epi16(lo01, lo23));
      _mm512_storeu_si512(out + 4 * static_cast<size_t>(k) + 64, _mm512_unpackhi_epi16(lo01, lo23));
      _mm512_storeu_si512(out + 4 * static_cast<size_t>(k) + 128, _mm512_unpacklo_epi16(hi01, hi23));
      _mm512_storeu_si512(out + 4 * static_cast<size_t>(k) + 192, _mm512_unpackhi_epi16(hi01, hi23));
    }
    ScalarRow(table, in + k, out + 4 * static_cast<size_t>(k), n - k);
  }
}

#else

bool HasVectorLookup() { return false; }

#endif

}  // namespace

IndexLookup::IndexLookup(const uint32_t* table, bool vector) : vector_(vector && HasVectorLookup()) {
  std::memcpy(table_.data(), table, sizeof table_);
  if (!vector_) return;
  for (size_t b = 0; b < planes_.size(); ++b)
    for (size_t i = 0; i < table_.size(); ++i) planes_[b][i] = static_cast<uint8_t>(table_[i] >> (8 * b));
}

void IndexLookup::Row(const uint8_t* in, uint8_t* out, int n) const {
  const Span row{in, out};
  this->Rows({&row, 1}, n);
}

void IndexLookup::Rows(std::span<const IndexLookup::Span> rows, int n) const {
#ifdef QND_VECTOR_LOOKUP
  // Short rows are not worth the table's loading.
  if (vector_ && n >= 64) {
    VectorRows(planes_, table_.data(), rows, n);
    return;
  }
#endif
  for (const IndexLookup::Span& row : rows) ScalarRow(table_.data(), row.in, row.out, n);
}

}  // namespace platform::gdi
