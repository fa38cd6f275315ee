// Any bytes as the payload of a chart item's chart record ("GEPC"): the
// element styles, name, id and texts are read and the record freed.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog_owner.h"
#include "chart/cht_items.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "spfileio/spfileio.h"
#include "spload/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // A damaged object asks whether to skip it; the owner answers at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  std::vector<uint8_t> bytes(data, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxObject* chart = nullptr;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    spReadChartStyleSet(h, &chart);
  }
  chtFreeChartData(chart);
  bxClose(h, nullptr);
  engSetError(0, 0);
  return 0;
}
