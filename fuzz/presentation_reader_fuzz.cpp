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

#include "errors/error_state.h"
#include "errors/message_box.h"
#include "model/model.h"
#include "spfile/spfile.h"

namespace {

bool g_skip = false;

// The engine's object-error dialogs are answered at once: skip or abort.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    EndDialog(static_cast<HWND>(lParam), g_skip ? 1 : 0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND Owner() {
  static const HWND owner = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "PresentationReaderFuzzOwner";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "Fuzz", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, 0, 0, 0, nullptr);
  }();
  return owner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool quietBoxes = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
    return true;
  }();
  (void)quietBoxes;
  engSetCurrentWindow(Owner());
  g_skip = (data[0] & 2) != 0;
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
