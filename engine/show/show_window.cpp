// The show window's procedure: the record in window word 0, creation and
// painting (the tick repaints from the back buffer).
#include "show/show.h"
#include "show/show_services.h"
#include "show/voices.h"

namespace {

shwShowRecord* RecordOf(HWND window) { return reinterpret_cast<shwShowRecord*>(GetWindowLongPtrA(window, 0)); }

}  // namespace

LRESULT CALLBACK shwSlideShowWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    auto* show = create != nullptr ? static_cast<shwShowRecord*>(create->lpCreateParams) : nullptr;
    if (show == nullptr) return -1;
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(show));
    if (show->param(show_param::kNoSound) == 0) engine::showServices().sndCreateVoices(show);
    return 0;
  }
  shwShowRecord* show = RecordOf(window);
  if (show == nullptr || show->presentation == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: {
      show->repaintPending = TRUE;
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case MM_MCINOTIFY:
    case MM_WOM_OPEN:
    case MM_WOM_CLOSE:
    case MM_WOM_DONE:
    case MM_WIM_OPEN:
    case MM_WIM_CLOSE:
    case MM_WIM_DATA:
    case kStreamedAudioNotify:
      shwVoiceNotify(show, message, wparam, lparam);
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

shwShowRecord* shwShowOf(const qxPresentation* presentation) {
  return presentation != nullptr ? static_cast<shwShowRecord*>(presentation->show) : nullptr;
}
