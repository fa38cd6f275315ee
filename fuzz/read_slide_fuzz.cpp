// One slide read from arbitrary bytes for a presentation that is already
// loaded, bound and fixed up, then placed in the presentation and disposed
// with it. Bit 0 of the first byte gives the presentation a master first,
// bit 1 skips objects that fail to load; the rest is the stream.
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
#include "objects/load_fixup.h"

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
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  engSetError(0, 0);
  qxPresentation* p = objNewPresentation();
  if (p != nullptr) {
    if ((data[0] & 1) != 0) {
      qxPage* master = objNewSlide();
      if (master != nullptr) {
        master->type = type_code::kMaster;
        objLinkPage(p, master, kInsertLast, nullptr);
      }
    }
    qxPage* slide = nullptr;
    if (spReadSlide(h, p, &slide) == 0 && slide != nullptr) objLinkPage(p, slide, kInsertLast, nullptr);
    objDisposePresentation(p);
  }
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
