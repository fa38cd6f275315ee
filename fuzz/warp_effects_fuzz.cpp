// Pictures as they come from files, warped and filtered: the first 16 bytes
// choose the warp mode, the effect and their parameters; the rest is a
// packed DIB in a global block of exactly its size.
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>
#include <qndul50/effects.h>
#include <qndul50/warp.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kChoices = 16;

// Keeps the work per input small; the gate allows far larger pictures.
bool SmallEnough(const void* dib) {
  BITMAPINFOHEADER info{};
  return bxDibInfo(const_cast<void*>(dib), &info) && info.biWidth <= 128 && info.biHeight <= 128;
}

void Warp(void* picture, const uint8_t* c) {
  bxWarpParams params{};
  params.picture = picture;
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | ((c[0] & 1) ? BXWARP_FILL : 0);
  params.fillColor = RGB(c[1], c[2], c[3]);
  params.mode = 1 + c[0] % 6;
  for (size_t i = 0; i < 8; ++i) params.parameters[i] = static_cast<int8_t>(c[4 + i]) * ((i % 2) ? 1 : 2);
  params.referenceX = static_cast<int8_t>(c[12]);
  params.referenceY = static_cast<int8_t>(c[13]);
  if (warpImageWithMask(&params) && params.picture != picture) bxFreeDibBlock(params.picture);
}

void Filter(void* picture, const uint8_t* c) {
  bxCDib source, target;
  const HGLOBAL copy = GlobalHandle(bxCopyDib(picture));
  if (!copy || !source.Attach(copy, 0)) return;
  const RECT area{static_cast<int8_t>(c[4]), static_cast<int8_t>(c[5]), c[6], c[7]};
  const LONG type = 1 + c[1] % 11;
  LONG kind = static_cast<int8_t>(c[2]);
  if (type == BXFX_MINMAX || type == BXFX_MEDIAN) kind = c[2] % 9;
  if (type == BXFX_DISTORT) kind = 1 + c[2] % 13;
  // A caller's pattern is an address; the fuzzer has none to give.
  if (type == BXFX_PATTERN && kind == -1) kind = 0;
  const LONG a = (type == BXFX_DISTORT && kind == BXFX_DISTORT_MODE) ? c[8] % 6 : static_cast<int32_t>(c[8] | c[9] << 8 | c[10] << 16 | c[11] << 24);
  bxApplyDibEffect(&source, &target, (c[3] & 1) ? &area : nullptr, type, kind, a, static_cast<int8_t>(c[12]) * 3,
                   static_cast<int32_t>(c[13] | c[14] << 8 | c[15] << 16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size <= kChoices || size > (1u << 20)) return 0;
  const uint8_t* choices = data;
  data += kChoices;
  size -= kChoices;
  // The reference form carries addresses; no picture read from outside has it.
  if (size >= 4 && (data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) == BX_DIBREF_SIZE)
    return 0;
  const HGLOBAL handle = GlobalAlloc(GMEM_FIXED, size);
  if (!handle) return 0;
  void* block = GlobalLock(handle);
  std::memcpy(block, data, size);
  if (bxDIBAccessPTR(block, FALSE) && SmallEnough(block)) {
    Warp(block, choices);
    Filter(block, choices);
  }
  GlobalFree(handle);
  return 0;
}
