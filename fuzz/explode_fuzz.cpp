// Explode on arbitrary bytes with a bounded output, and Implode of the same
// bytes, which must explode back to them exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "compress/implode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qnd::implode;
  const std::span<const uint8_t> input(data, size);

  constexpr size_t kMaxOutput = 1 << 20;
  std::vector<uint8_t> out;
  Explode(input, out, kMaxOutput);
  if (out.size() > kMaxOutput) abort();

  // The first byte picks the dictionary size of the round trip.
  const unsigned dictionaryBits = 4 + (size == 0 ? 0 : data[0] % 3);
  const std::vector<uint8_t> packed = Implode(input, dictionaryBits);
  if (packed.size() > ImplodeBound(size)) abort();
  std::vector<uint8_t> back;
  if (Explode(packed, back, size) != ExplodeResult::Ok) abort();
  if (back.size() != size || !std::equal(back.begin(), back.end(), input.begin())) abort();
  return 0;
}
