// Control classes registered once, whose windows get their framework object
// automatically on their first message (as when a dialog template creates
// them) and lose it, deleted, with their window.
//
// A control class derives from bxTRegisteredControl<Self, Base> and
// declares `static const bxControlClassInfo kClassInfo;`.
#pragma once

#include <platform/afx/maps.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

struct bxControlClassInfo {
  LPCSTR name;
  UINT style;
  BOOL arrowCursor;
  // The system class a superclassing control copies (its procedure stays
  // the default procedure of the control); null for a class of its own.
  LPCSTR systemClass;
};

// Registers the class with the library's instance and `attachProc` unless
// the library already has it; returns the name. Throws CResourceException
// when registration fails. `superProc` receives the system class's
// procedure of a superclassing control.
QNDUL_API LPCSTR bxRegisterControlClass(const bxControlClassInfo& info, WNDPROC attachProc, WNDPROC* superProc);
// Unregisters a class bxRegisterControlClass registered; FALSE when it was not registered.
QNDUL_API BOOL bxUnregisterControlClass(const bxControlClassInfo& info);
// The utility library's own module.
QNDUL_API HINSTANCE bxLibraryInstance();

template <class T, class Base = CWnd>
class bxTRegisteredControl : public Base {
 public:
  static LPCSTR RegisterClass() { return bxRegisterControlClass(T::kClassInfo, &AttachWndProc, &SuperProc()); }
  static BOOL UnregisterClass() { return bxUnregisterControlClass(T::kClassInfo); }

  // The class's procedure until the window has its object: makes the
  // object, then hands the window to the framework. A window the program
  // created with its own object was subclassed by the framework, which then
  // calls this procedure as the default one.
  static LRESULT CALLBACK AttachWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    if (current == &AfxWndProc) {
      return SuperProc() ? CallWindowProcA(SuperProc(), hwnd, message, wParam, lParam)
                         : DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (!CWnd::FromHandlePermanent(hwnd)) {
      auto* control = new T;
      control->Attach(hwnd);
      AutoObjects().SetAt(control, 1);
      control->m_pfnSuper = SuperProc();
    }
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    return AfxWndProc(hwnd, message, wParam, lParam);
  }

  // Whether the window procedure made this object.
  BOOL IsAutomatic() const {
    WORD mark = 0;
    return AutoObjects().Lookup(const_cast<bxTRegisteredControl*>(this), mark);
  }

 protected:
  void PostNcDestroy() override {
    Base::PostNcDestroy();
    if (AutoObjects().RemoveKey(this)) delete this;
  }

 private:
  static CMapPtrToWord& AutoObjects() {
    static CMapPtrToWord objects(10);
    return objects;
  }
  static WNDPROC& SuperProc() {
    static WNDPROC proc = nullptr;
    return proc;
  }
};
