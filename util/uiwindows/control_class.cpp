// Registration of the library's control classes.
#include <qndul50/ctlclass.h>

#include <platform/afx/user_exception.h>
#include <platform/modules.h>

HINSTANCE bxLibraryInstance() {
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&bxLibraryInstance));
  return own;
}

LPCSTR bxRegisterControlClass(const bxControlClassInfo& info, WNDPROC attachProc, WNDPROC* superProc) {
  const HINSTANCE instance = bxLibraryInstance();
  WNDCLASSA wc{};
  if (GetClassInfoA(instance, info.name, &wc) && wc.hInstance == instance) return info.name;
  if (info.systemClass) {
    if (!GetClassInfoA(0, info.systemClass, &wc)) AfxThrowResourceException();
    if (superProc) *superProc = wc.lpfnWndProc;
  } else {
    wc = WNDCLASSA{};
    wc.style = info.style;
    wc.hCursor = info.arrowCursor ? LoadCursorA(0, IDC_ARROW) : 0;
  }
  // Global, so that dialog templates of every module can name the class.
  wc.style |= CS_GLOBALCLASS;
  wc.lpfnWndProc = attachProc;
  wc.hInstance = instance;
  wc.lpszClassName = info.name;
  if (!RegisterClassA(&wc)) AfxThrowResourceException();
  return info.name;
}

BOOL bxUnregisterControlClass(const bxControlClassInfo& info) { return UnregisterClassA(info.name, bxLibraryInstance()); }
