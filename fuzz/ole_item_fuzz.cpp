// An OLE item's records over arbitrary bytes, in both formats; what was read
// is written back. The first byte chooses the format.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "model/model.h"
#include "ole/ole.h"
#include "spfileio/spfileio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kOle;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    if (oleReadItem(h, item, (data[0] & 1) != 0) == 0) {
      const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
      spFileSession writing(spFileSession::Kind::Save, out);
      oleWriteItem(out, item);
      bxClose(out, nullptr);
    }
  }
  objFreeOleRecord(item);
  objFreeItem(item);
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
