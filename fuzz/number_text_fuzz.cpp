// Chart number text over arbitrary format records, values and buffer sizes:
// the text always ends inside its buffer and its reported length matches it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/chart.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int16_t Word() { return static_cast<int16_t>(Byte() | Byte() << 8); }
  double Double() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Byte()) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  chtNumberFormat f{};
  f.decimals = static_cast<int16_t>(in.Word() % 64);
  f.currencyDecimals = static_cast<int16_t>(in.Word() % 64);
  f.currencyPosition = in.Word();
  f.negativeFormat = in.Byte();
  f.negativeCurrencyFormat = in.Byte();
  f.leadingZero = in.Byte();
  f.isCurrency = in.Byte();
  f.isPercent = in.Byte();
  f.decimalSymbol[0] = static_cast<char>(in.Byte());
  f.groupingSymbol[0] = static_cast<char>(in.Byte());
  for (size_t i = 0; i + 1 < sizeof f.currencySymbol; ++i) f.currencySymbol[i] = static_cast<char>(in.Byte());
  const double value = in.Double();
  const LONG bufferSize = in.Byte();
  std::vector<char> out(static_cast<size_t>(bufferSize) + 1, 'x');
  LONG length = -1;
  const LONG r = chtFormatNumber(&f, value, out.data(), bufferSize, &length);
  if (r == CHT_OK && (length < 0 || length >= bufferSize || std::strlen(out.data()) != static_cast<size_t>(length)))
    std::abort();
  if (out[static_cast<size_t>(bufferSize)] != 'x') std::abort();
  return 0;
}
