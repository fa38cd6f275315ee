// A stored chart format (".QGF", request 1107) over arbitrary bytes: loaded
// into a presentation's chart formats, as the chart gallery and QuickFormat
// load it, then deleted from it again.
#include <platform/memory.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialog_owner.h"
#include "errors/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool quiet = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  engSetCurrentWindow(fuzz_dialogs::Owner());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return 0;
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) == qxOK) {
    qxLoadRequest r{};
    r.sourceKind = qx_source::kMemory;
    r.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(block));
    r.operation = qx_operation::kGraphicStyles;
    r.target = presentation;
    r.callerReports = 1;
    if (qxLoadPresentation(&r) == qxOK && r.result != nullptr) qxDeleteObject(presentation, r.result);
    qxDisposeObject(presentation);
  }
  GlobalFree(block);
  return 0;
}
