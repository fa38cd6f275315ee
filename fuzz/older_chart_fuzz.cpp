// Any bytes as an item's older chart description: the first byte chooses
// "GRPC", "GRAF" or "TBLE", the rest is the description's payload. The item
// sits on a slide of a presentation with a chart set, and what was read is
// converted as the load fix-up (or the user's request) would.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chart/cht_items.h"
#include "chart/cht_older.h"
#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "model/model.h"
#include "spfileio/spfileio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool installed = [] {
    setenv("QND_DISPLAY", "headless", 1);
    return true;
  }();
  (void)installed;
  // A damaged object asks whether to skip it: the first byte's bit 2 answers.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  fuzz_dialogs::Answer() = (data[0] & 4) != 0 ? 1 : 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxPresentation* p = objNewPresentation();
  if (p == nullptr) std::abort();
  qxPage* page = objNewSlide();
  objLinkPage(p, page, kInsertLast, nullptr);
  qxItem* item = objNewItem(page);
  objLinkItem(page, item, kInsertLast, nullptr);
  static constexpr DWORD kTags[3] = {spTag("GRPC"), spTag("GRAF"), spTag("TBLE")};
  const DWORD tag = kTags[data[0] % 3];
  LONG r = 0;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    r = chtReadOlderChart(h, tag, item);
  }
  bxClose(h, nullptr);
  if (r == 0) {
    if (tag == kTags[0]) chtConvertGrpcItem(item);
    if (tag == kTags[1]) chtConvertMacChartItem(item);
    if (tag == kTags[2]) chtConvertTableItem(item);
  }
  engSetError(0, 0);
  objFreePresentation(p);
  return 0;
}

