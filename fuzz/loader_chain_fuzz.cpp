// The load entry point over arbitrary bytes in memory: the file-kind service
// and the chain of loaders, for a whole presentation or for a part loaded
// into a presentation. The first byte chooses the operation.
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
#include "font_library_leaks.h"
#include "model/records.h"

namespace {

constexpr LONG kOperations[] = {1, 1100, 1101, 1102, 1104, 1108, 1109, 1111, 1112, 5000, 5002, 5001, 5004, 1110};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool quiet = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  engSetCurrentWindow(fuzz_dialogs::Owner());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size - 1);
  if (!block) return 0;
  std::memcpy(GlobalLock(block), data + 1, size - 1);
  GlobalUnlock(block);
  qxObject* presentation = nullptr;
  if (qxCreateObject(type_code::kPresentation, &presentation, nullptr) == qxOK) {
    qxLoadRequest r{};
    r.sourceKind = qx_source::kMemory;
    r.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(block));
    r.operation = kOperations[data[0] % std::size(kOperations)];
    const bool toSlide = r.operation == 1102;
    r.target = toSlide ? reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide)
                       : presentation;
    r.selector = (data[0] & 0x80) ? 3 : toSlide ? 1 : 0;
    if (qxLoadPresentation(&r) == qxOK && r.result && r.result != presentation) qxDisposeObject(r.result);
    qxDisposeObject(presentation);
  }
  GlobalFree(block);
  return 0;
}

