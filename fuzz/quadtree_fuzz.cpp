// The quadtree decomposition over DIBs of any depth, size, colour table,
// source rectangle and transparency taken from the input; the pixel block
// is as large as the header says, filled from the remaining bytes.
#include <platform/gdi.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/bitmap_decompose.h"

namespace {

void CountPiece(void* client, HDC, const RECT*, const RECT*, const BYTE*) { ++*static_cast<size_t*>(client); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12 || size > 1 << 14) return 0;
  static constexpr WORD kDepths[6] = {1, 4, 8, 16, 24, 32};
  const LONG width = 1 + data[0] % 64, height = 1 + data[1] % 64;
  const WORD depth = kDepths[data[2] % 6];
  const bool topDown = (data[3] & 1) != 0;
  const LONG sourceLeft = static_cast<int8_t>(data[4]), sourceTop = static_cast<int8_t>(data[5]);
  const LONG sourceWidth = data[6] % 80, sourceHeight = data[7] % 80;
  const LONG targetWidth = data[8], targetHeight = data[9];
  const COLORREF transparent = RGB(data[10], data[11], data[10] ^ data[11]);
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, topDown ? -height : height, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
  const size_t stride = static_cast<size_t>((width * depth + 31) / 32) * 4;
  std::vector<BYTE> bits(stride * static_cast<size_t>(height));
  const size_t rest = size - 12;
  for (size_t i = 0; i < bits.size() && rest > 0; ++i) bits[i] = data[12 + i % rest];
  for (size_t i = 0; i < 256 * sizeof(RGBQUAD) && rest > 0; ++i) {
    header[sizeof(BITMAPINFOHEADER) + i] = data[12 + (i * 7) % rest];
  }
  size_t pieces = 0;
  gfxDrawDibQuadTree(0, 0, 0, targetWidth, targetHeight, sourceLeft, sourceTop, sourceWidth, sourceHeight, bits.data(),
                     info, transparent, 0, CountPiece, &pieces);
  return 0;
}
