// The control classes' run-time classes and their reflected owner drawing.
#include <platform/afx/controls.h>

#include <string>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result) *result = TRUE;
  return TRUE;
}

namespace {

// The owner-draw messages of list and combo boxes go to their virtuals.
template <class Control>
BOOL OwnerDrawNotify(Control& control, UINT message, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else {
    control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  }
  if (result) *result = TRUE;
  return TRUE;
}

CString ItemText(int length, auto fetch) {
  if (length < 0) return CString();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = fetch(text.data());
  text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
  return CString(std::string_view(text));
}

}  // namespace

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM && message != WM_MEASUREITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  return OwnerDrawNotify(*this, message, lParam, result);
}

void CListBox::GetText(int index, CString& text) const {
  text = ItemText(GetTextLen(index), [&](LPSTR buffer) { return GetText(index, buffer); });
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM && message != WM_MEASUREITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  return OwnerDrawNotify(*this, message, lParam, result);
}

void CComboBox::GetLBText(int index, CString& text) const {
  text = ItemText(GetLBTextLen(index), [&](LPSTR buffer) { return GetLBText(index, buffer); });
}
