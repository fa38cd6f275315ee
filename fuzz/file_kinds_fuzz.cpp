// Tells the kind of arbitrary bytes through a memory stream.
#include <qndul50/filekinds.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LONG h = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  if (h == -1) return 0;
  if (size) bxLwrite(h, data, static_cast<LONG>(size));
  bxSetPos(h, 0, 0);
  bxFileProperties record{};
  record.size = BXFP_SIZE;
  record.version = BXFP_VERSION;
  bxGetFileProperties(h, &record);
  bxClose(h, nullptr);
  return 0;
}
