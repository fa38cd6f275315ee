// The whole presentation reader over arbitrary bytes: the records are read
// into a new presentation and fixed up, or into a page of a presentation
// that has one. The first byte chooses the entry and whether objects that
// fail are skipped; the rest is the file.
#include <platform/user.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "model/model.h"
#include "spfile/spfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool quietBoxes = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
    return true;
  }();
  (void)quietBoxes;
  engSetCurrentWindow(fuzz_dialogs::Owner());
  fuzz_dialogs::Answer() = (data[0] & 2) != 0 ? 1 : 0;
  spOptions().quiet = (data[0] & 4) != 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  engSetError(0, 0);
  qxPresentation* p = objNewPresentation();
  if (p != nullptr) {
    if ((data[0] & 1) == 0) {
      spLoadContext context;
      if (spLoadRecords(&context, h, p, nullptr) == 0) spFixupLoaded(p, nullptr);
    } else {
      qxPage* page = nullptr;
      spLoadPages(h, p, &page);
      if (p->firstSlide != nullptr) {
        bxSetPos(h, 0, 0);
        qxItem* item = nullptr;
        spLoadItemsFromStream(h, p->firstSlide, &item);
      }
    }
    objDisposePresentation(p);
  }
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
