// The PICT and CGM readers over arbitrary bytes, as whole files and as data
// embedded in a longer stream behind its length; the first byte chooses.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "model/model.h"
#include "pictimp/import_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const unsigned control = data[0];
  const bool cgm = (control & 1) != 0;
  const bool embedded = (control & 2) != 0;
  std::vector<uint8_t> bytes;
  // Embedded data: a PICT behind 600 bytes, a CGM behind 4, each after its length.
  const size_t lead = embedded ? (cgm ? 4 : 600) : (cgm ? 0 : 512);
  bytes.assign(lead, 0);
  if (embedded) {
    const uint32_t n = static_cast<uint32_t>(size - 1);
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(n >> shift));
  }
  bytes.insert(bytes.end(), data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  bxSetPos(h, static_cast<LONG>(lead), 0);
  engSetError(0, 0);
  qxPage* page = nullptr;
  if (cgm) {
    impReadCgm(h, nullptr, &page);
  } else {
    impReadPict(h, nullptr, &page);
  }
  objFreeSlide(page);
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
