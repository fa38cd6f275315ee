// Tells the kind of arbitrary bytes through a memory stream. The first byte
// chooses the requests: a preview (of a page, fitted to a small rectangle)
// or a picture, so that picture records and picture readers are reached too.
#include <platform/memory.h>
#include <qndul50/filekinds.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  LONG h = bxOpenMemFileEx(nullptr, BXF_READWRITE | BXF_CREATE, 0);
  if (h == -1) return 0;
  if (size > 1) bxLwrite(h, data + 1, static_cast<LONG>(size - 1));
  bxSetPos(h, 0, 0);
  bxFileProperties record{};
  record.size = BXFP_SIZE;
  record.version = BXFP_VERSION;
  if (choice & 1) record.request |= BXFP_PREVIEW;
  if (choice & 2) record.request |= BXFP_PICTURE;
  if (choice & 4) record.request |= BXFP_FIT;
  if (choice & 8) {
    record.request |= BXFP_PAGE;
    record.pictureIndex = choice >> 4;
  }
  record.target = RECT{0, 0, 1 + (choice >> 4), 1 + (choice & 0x0F)};
  const LONG before = bxGetPos(h);
  bxGetFileProperties(h, &record);
  if (bxGetPos(h) != before) __builtin_trap();
  if (record.preview) GlobalFree(record.preview);
  bxClose(h, nullptr);
  return 0;
}
