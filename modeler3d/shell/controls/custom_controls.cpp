#include "shell/controls/custom_controls.h"

#include "shell/controls/frame_controls.h"
#include "shell/controls/spinner.h"

#include <platform/afx/module_state.h>
#include <platform/user.h>

#include <new>
#include <type_traits>

namespace {

// The first message of a window of the class makes its object (unless the
// framework already attached one while creating it), hands the window to
// the framework's procedure and passes the message on.
template <class Object>
LRESULT CALLBACK ControlBootstrapProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool routed = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == &AfxWndProc;
  // Called as the default procedure of an object that made its own window.
  if (routed && CWnd::FromHandlePermanent(hwnd)) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  if (!CWnd::FromHandlePermanent(hwnd)) {
    Object* object = nullptr;
    if constexpr (std::is_constructible_v<Object, HWND>) {
      object = new (std::nothrow) Object(hwnd);
    } else {
      object = new (std::nothrow) Object();
      if (object) object->Attach(hwnd);
    }
    if (object) object->owns_itself = true;
  }
  ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  return AfxWndProc(hwnd, message, wParam, lParam);
}

BOOL Register(const char* name, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = name;
  return ::RegisterClassA(&wc) != 0;
}

}  // namespace

BOOL RegisterFrameClass() { return Register(kFrameClass, &ControlBootstrapProc<CFrameCtl>); }
BOOL RegisterBackgroundClass() { return Register(kBackgroundClass, &ControlBootstrapProc<ZTBkgnd>); }
BOOL RegisterSpinnerClass() { return Register(kSpinnerClass, &ControlBootstrapProc<ZTSpinner>); }

BOOL RegisterCustomControls() { return RegisterFrameClass() && RegisterBackgroundClass() && RegisterSpinnerClass(); }
