// Picture files through bxGetFileImage: the DIB reader, the image adapter's
// PNG, JPEG and TIFF readers, and the GIF fallback.
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_READ | BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (stream == -1) return 0;
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO | BXIR_FORMAT | BXIR_COUNT;
  if (bxGetFileImage(stream, &request) == BXIR_OK) bxFreeDibBlock(request.dib);
  bxClose(stream, nullptr);
  return 0;
}
