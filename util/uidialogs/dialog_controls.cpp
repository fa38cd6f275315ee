// Helpers of bxCDialog that enable, show, read and select controls by id.
#include <platform/core.h>
#include <qndul50/uidialog.h>

#include <cstdlib>

namespace {

bool IsButtonClass(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "BUTTON") == 0;
}

// The combo box control `id`: its permanent object, else a temporary one
// attached for the duration of the call.
class DlgItemCombo {
 public:
  DlgItemCombo(HWND dialog, UINT id) {
    HWND control = ::GetDlgItem(dialog, static_cast<int>(id));
    if (!control) return;
    combo_ = dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(control));
    if (!combo_ && temporary_.Attach(control)) combo_ = &temporary_;
  }
  ~DlgItemCombo() {
    if (combo_ == &temporary_) temporary_.Detach();
  }
  DlgItemCombo(const DlgItemCombo&) = delete;
  DlgItemCombo& operator=(const DlgItemCombo&) = delete;

  CComboBox* get() const { return combo_; }

 private:
  CComboBox temporary_;
  CComboBox* combo_ = nullptr;
};

}  // namespace

BOOL bxCDialog::EnableControls(const UINT* ids, int count, BOOL enable) {
  BOOL result = FALSE;
  for (int i = 0; i < count; ++i) result = ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(ids[i])), enable);
  return result;
}

BOOL bxCDialog::ShowControls(const UINT* ids, int count, int show) {
  BOOL result = FALSE;
  for (int i = 0; i < count; ++i) result = ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(ids[i])), show);
  return result;
}

BOOL bxCDialog::ShowEnableControls(const UINT* ids, int count, int show, BOOL enable) {
  BOOL result = FALSE;
  for (int i = 0; i < count; ++i) {
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(ids[i]));
    ::ShowWindow(control, show);
    result = ::EnableWindow(control, enable);
  }
  return result;
}

template <class Apply>
void bxCDialog::ForRun(HWND first, int n, Apply apply) {
  const UINT step = n < 0 ? GW_HWNDPREV : GW_HWNDNEXT;
  HWND window = first;
  for (int left = std::abs(n); left > 0 && window; --left) {
    apply(window);
    window = ::GetWindow(window, step);
  }
}

void bxCDialog::EnableControlRun(UINT firstId, int n, BOOL enable) {
  ForRun(::GetDlgItem(m_hWnd, static_cast<int>(firstId)), n, [enable](HWND w) { ::EnableWindow(w, enable); });
}

void bxCDialog::EnableControlRun(CWnd* first, int n, BOOL enable) {
  ForRun(first ? first->m_hWnd : 0, n, [enable](HWND w) { ::EnableWindow(w, enable); });
}

void bxCDialog::ShowControlRun(UINT firstId, int n, int show) {
  ForRun(::GetDlgItem(m_hWnd, static_cast<int>(firstId)), n, [show](HWND w) { ::ShowWindow(w, show); });
}

void bxCDialog::ShowControlRun(CWnd* first, int n, int show) {
  ForRun(first ? first->m_hWnd : 0, n, [show](HWND w) { ::ShowWindow(w, show); });
}

void bxCDialog::EnableControlLabel(UINT id, BOOL enable) {
  HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (HWND label = control ? ::GetWindow(control, GW_HWNDPREV) : 0) ::EnableWindow(label, enable);
}

void bxCDialog::EnableAllControls(BOOL enable) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::EnableWindow(child, enable);
}

BOOL bxCDialog::IsButtonChecked(UINT id) {
  HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (!control) return FALSE;
  return ::SendMessageA(control, BM_GETCHECK, 0, 0) != 0 && ::IsWindowEnabled(control);
}

DWORD_PTR bxCDialog::GetComboSelData(UINT id) {
  DlgItemCombo combo(m_hWnd, id);
  return GetComboSelData(combo.get());
}

DWORD_PTR bxCDialog::GetComboSelData(CComboBox* combo) {
  if (!combo || !combo->m_hWnd) return static_cast<DWORD_PTR>(-1);
  const int selected = combo->GetCurSel();
  if (selected < 0) return static_cast<DWORD_PTR>(-1);
  return combo->GetItemData(selected);
}

int bxCDialog::SelectComboItemData(UINT id, DWORD value) {
  DlgItemCombo combo(m_hWnd, id);
  return SelectComboItemData(combo.get(), value);
}

int bxCDialog::SelectComboItemData(CComboBox* combo, DWORD value) {
  if (!combo || !combo->m_hWnd) return -1;
  const int count = combo->GetCount();
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD>(combo->GetItemData(i)) == value) {
      combo->SetCurSel(i);
      return i;
    }
  }
  return -1;
}

void bxCDialog::GetDlgItemText(UINT id, CString& text) const {
  if (HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id))) CWnd::FromHandle(control)->GetWindowText(text);
}

void bxCDialog::SetDlgItemPath(UINT id, LPCSTR path) {
  HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (!control || !path) return;
  RECT rect;
  ::GetClientRect(control, &rect);
  // A check box keeps its check mark clear of the text.
  if (IsButtonClass(control)) rect.right -= (rect.bottom - rect.top) * 3 / 2;
  char text[MAX_PATH + 8] = {};
  lstrcpynA(text, path, MAX_PATH);
  HDC dc = ::GetDC(control);
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)));
  DrawTextExA(dc, text, -1, &rect, DT_MODIFYSTRING | DT_PATH_ELLIPSIS | DT_NOPREFIX, nullptr);
  SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  ::SetWindowTextA(control, text);
}
