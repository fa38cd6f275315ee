// Short-lived wrappers bound to a dialog's control by id, without
// subclassing it, and the small window functions the dialogs share.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/dialog.h>
#include <platform/afx/win_app.h>
#include <qndul50/numbercombo.h>

template <class T>
class bxCDlgItem : public T {
 public:
  explicit bxCDlgItem(CWnd* parent) : m_pParent(parent) {}
  bxCDlgItem(CWnd* parent, UINT id, BOOL permanent) : m_pParent(parent) { Attach(id, permanent); }
  ~bxCDlgItem() override { Detach(); }
  bxCDlgItem(const bxCDlgItem&) = delete;
  bxCDlgItem& operator=(const bxCDlgItem&) = delete;

  // Binds the control `id` of the parent: its permanent object when it has
  // one, else (permanent clear) a temporary object, else this wrapper. An
  // object that is not a T is never handed out as one: the wrapper then
  // holds the handle itself.
  BOOL Attach(UINT id, BOOL permanent) {
    Detach();
    const HWND control = m_pParent ? ::GetDlgItem(m_pParent->GetSafeHwnd(), static_cast<int>(id)) : 0;
    if (!control) return FALSE;
    CWnd* found = permanent ? CWnd::FromHandlePermanent(control) : CWnd::FromHandle(control);
    if (T* bound = dynamic_cast<T*>(found)) {
      m_pBound = bound;
      return TRUE;
    }
    m_bAttached = T::Attach(control);
    return m_bAttached;
  }
  // Releases the binding; the control's handle, 0 when nothing was bound.
  HWND Detach() {
    if (m_bAttached && this->m_hWnd) {
      m_bAttached = FALSE;
      return T::Detach();
    }
    const HWND bound = m_pBound ? m_pBound->GetSafeHwnd() : 0;
    m_pBound = nullptr;
    return bound;
  }
  // The bound control's object, or null.
  T* Get() { return m_bAttached ? this : m_pBound; }
  BOOL DestroyWindow() override {
    const HWND control = m_bAttached ? this->m_hWnd : m_pBound ? m_pBound->GetSafeHwnd() : 0;
    Detach();
    return ::DestroyWindow(control);
  }

 private:
  CWnd* m_pParent;
  T* m_pBound = nullptr;
  BOOL m_bAttached = FALSE;
};

// The wrapper of every combo box the chart pages read or fill.
using bxCNumberComboItem = bxCDlgItem<bxCNumberCombo>;

// Shows the wait cursor until left, also by an exception.
class WaitCursorGuard {
 public:
  WaitCursorGuard();
  ~WaitCursorGuard();
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;

  HCURSOR m_hPrevious;
};

// The main window of the current thread's thread object, or null.
CWnd* GetAppMainWnd();
// Creates `wnd` as a child where the control `id` stands (same id, place
// and tab order) and destroys the control.
BOOL ReplaceDlgItem(CWnd* dialog, CWnd* wnd, UINT id);
// Creates `wnd` as a bordered, vertically scrolled child over the rectangle.
BOOL CreateChildFromRect(CWnd* wnd, DWORD style, const RECT& rect, CWnd* parent, UINT id);
int AddComboItem(CWnd* combo, LPCSTR text, DWORD data);
int AddListBoxItem(CWnd* listBox, LPCSTR text, DWORD data);
// The selected entry's item data; with no selection -1 when `noneAsMinusOne`, else 0.
DWORD GetComboSelData(CWnd* combo, BOOL noneAsMinusOne);
