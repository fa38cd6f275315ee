// flReadLL over arbitrary record bytes, with a table of every record type,
// and the array reader on what follows.
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copies at most four bytes of the tag and no terminator. The empty braces have zeroed the field,
// so "RC" is stored as R, C, 0, 0 while "NAME" fills all four.
flTagTable Entry(LONG code, DWORD type, const char* tag, BYTE flags) {
  flTagTable e{code, type, {}, 0, flags};
  std::memcpy(e.tag, tag, std::strlen(tag) < 4 ? std::strlen(tag) : 4);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  BYTE swapFlags = data[0] & (FLF_SWAP | FLF_PACKED | FLF_SHORTLEN);
  DWORD readFlags = data[1] & (FLR_INDEX | FLR_STOP);
  std::vector<uint8_t> bytes(data + 2, data + size);
  LONG h = bxOpenMemFileEx(bytes.empty() ? nullptr : bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  // The table is passed without a count, so the all-zero entry has to stay last.
  std::vector<flTagTable> table = {
      Entry(0, 1, "", swapFlags),       Entry(1, FLT_tg, "NAME", swapFlags), Entry(2, FLT_rc, "RC", swapFlags),
      Entry(3, FLT_pt, "PT", 0),        Entry(4, FLT_wd, "WD", swapFlags),   Entry(5, FLT_by, "BY", 0),
      Entry(6, FLT_CL, "CL", swapFlags), Entry(7, FLT_DO, "DO", swapFlags),  Entry(8, FLT_dw, "DW", swapFlags),
      Entry(9, FLT_ps, "PS", 0),        Entry(10, FLT_td, "TD", swapFlags),  Entry(11, FLT_tz, "TZ", 0),
      Entry(12, FLT_nn, "dn", 0),       Entry(13, FLT_1B, "Q", swapFlags),   Entry(0, 0, "", 0),
  };
  LONG limit = static_cast<LONG>(bytes.size());
  LONG position = 0;
  LONG out[4];
  // The room offered for the data cycles through 0, 8 and 16 bytes, and 16 is all of out with a
  // four-byte LONG. The fixed count bounds the work per input.
  for (int i = 0; i < 64; ++i) {
    LONG code = flReadLL(h, &position, limit, table.data(), out, (i % 3) * 8, readFlags);
    if (code == FL_NOMATCH && out[0] == -1) break;
    if (code == 10 || code == 11) {
      // The end is worked out before flReadArray can move the position, so the skip below covers
      // just what the array reader left over.
      LONG end = position + out[0];
      if (void* array = flReadArray(h, &position, end, nullptr, 1 + (out[0] & 7), 1 + (i % 4))) bxDisposPtr(array);
      if (!flSkipTagLL(h, &position, end - position)) break;
    }
  }
  bxClose(h, nullptr);
  return 0;
}
