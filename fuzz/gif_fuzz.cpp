// GIF files through the reader: the frame count, then the first frames
// decoded with compositing, each handed back as a picture.
#include <qndul50/gif.h>
#include <qndul50/streams.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_READ | BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (stream == -1) return 0;
  bxImageRequest count{};
  count.flags = BXIR_COUNT | BXIR_FORMAT;
  if (bxGetFileImage_GIF(stream, &count) == BXIR_OK) {
    for (DWORD frame = 0; frame < count.frame && frame < 4; ++frame) {
      bxImageRequest request{};
      request.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FRAME;
      request.frame = frame;
      if (bxGetFileImage_GIF(stream, &request) == BXIR_OK) bxFreeDibBlock(request.dib);
    }
  }
  bxClose(stream, nullptr);
  return 0;
}
