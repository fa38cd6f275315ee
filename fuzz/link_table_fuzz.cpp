// Any bytes as the payload of a presentation's "DXLX" record: the reader
// stops at its own length, and what it keeps writes out again whole.
#include <qnden50/objects.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "errors/error_state.h"
#include "links/link_table.h"
#include "model/records.h"
#include "spfileio/spfileio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A memory stream over no bytes would take the block for a sized one.
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxObject* presentation = nullptr;
  if (qxCreateObject(0x0200, &presentation, nullptr) != qxOK) std::abort();
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    expLinkTableRead(reinterpret_cast<qxPresentation*>(presentation));
  }
  bxClose(h, nullptr);
  const qxLinkTable* table = reinterpret_cast<qxPresentation*>(presentation)->linkTable.get();
  if (table) {
    const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
    spFileSession session(spFileSession::Kind::Save, out);
    engSetError(0, 0);
    if (expLinkTableWrite(table) != 0) std::abort();
    bxClose(out, nullptr);
  }
  engSetError(0, 0);
  qxDisposeObject(presentation);
  return 0;
}
