// Mode-1 block reads (and mode-2 inflation) over arbitrary stream bytes.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  LONG mode = (data[0] & 1) ? BX_COMPRESS_DEFLATE : BX_COMPRESS_IMPLODE;
  LONG capacity = 1 + (data[0] >> 1) * 512;
  std::vector<uint8_t> bytes(data + 1, data + size);
  LONG h = bxOpenMemFileEx(bytes.empty() ? nullptr : bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  std::vector<uint8_t> out(static_cast<size_t>(capacity));
  for (int block = 0; block < 8; ++block) {
    bxFileCompressed(h, mode);
    if (bxHread(h, out.data(), capacity) <= 0) break;
  }
  bxClose(h, nullptr);
  return 0;
}
