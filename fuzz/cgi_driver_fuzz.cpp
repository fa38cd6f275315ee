// The 3D program's CGI device driver fed arbitrary function blocks: the
// input is a mode byte and then blocks, each a 16-bit size and its bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "filters/cgi_driver.h"
#include "filters/filter_records.h"
#include "filters/meta_picture_builder.h"

namespace fa = filter_abi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MetaPictureBuilder builder(data[0] % 3);
  ClearCgiFailureCode();
  fa::FilterDriverBlock driver{};
  fa::CgiOpenBlock open{};
  open.replySize = 64;
  open.secondSize = 16;
  open.driver = &driver;
  int32_t description[fa::kDescriptionEntries] = {};
  open.description = description;
  CgiDriverEntry(nullptr, 0, &open);
  size_t at = 1;
  while (at + 2 <= size) {
    size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    at += 2;
    std::vector<uint8_t> block(std::max<size_t>(length, 16));
    std::memcpy(block.data(), data + at, length);
    at += length;
    fa::Write<uint32_t>(block.data(), fa::kCgiLength, static_cast<uint32_t>(block.size() - 16));
    fa::Write<uintptr_t>(block.data(), fa::kCgiUserData, reinterpret_cast<uintptr_t>(&builder));
    // A negative precision names the filter's own memory, which a stream
    // of bytes cannot hold: the cells stay in the block.
    if (fa::Read<int32_t>(block.data(), 0) == 1033 && block.size() >= 100) {
      const int32_t precision = fa::Read<int32_t>(block.data(), fa::kCellPrecision);
      fa::Write<int32_t>(block.data(), fa::kCellPrecision, precision == INT32_MIN ? 0 : std::abs(precision));
    }
    CgiDriverEntry(nullptr, 2, block.data());
  }
  CgiDriverEntry(nullptr, -1, nullptr);
  return 0;
}
