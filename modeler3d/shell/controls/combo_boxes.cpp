#include "shell/controls/combo_boxes.h"

#include <platform/user.h>

BEGIN_MESSAGE_MAP(CommitComboBox, CComboBox)
  ON_WM_GETDLGCODE()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ComboDigitEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(EditableComboBox, CommitComboBox)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChangeReflect)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
  ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDownReflect)
  ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUpReflect)
  ON_MESSAGE(kRestoreTextMessage, OnRestoreText)
END_MESSAGE_MAP()

UINT CommitComboBox::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CommitComboBox::OnKeyUp(UINT key, UINT, UINT) {
  if (key == VK_RETURN || key == VK_TAB) {
    PostMessage(WM_KILLFOCUS, 0, 0);
    return;
  }
  Default();
}

UINT ComboDigitEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void ComboDigitEdit::OnChar(UINT character, UINT, UINT) {
  if (character == '\r' || character == '\t') {
    if (auto* combo = dynamic_cast<EditableComboBox*>(GetParent())) {
      combo->AcceptText();
      combo->OnTextAccepted();
    }
    return;
  }
  if (character == '\b' || character == '%' || character == '\'' || (character >= '0' && character <= '9')) {
    Default();
    return;
  }
  MessageBeep(0);
}

BOOL EditableComboBox::SubclassEdit() {
  HWND child = ::GetDlgItem(m_hWnd, kComboEditId);
  return child && edit_.SubclassWindow(child);
}

BOOL EditableComboBox::SubclassControls(UINT id, CWnd* dialog) {
  return SubclassDlgItem(id, dialog) && SubclassEdit();
}

void EditableComboBox::AcceptText() {
  CString text;
  if (edit_.GetSafeHwnd()) edit_.GetWindowText(text);
  if (!text.IsEmpty()) {
    last_text_ = text;
  } else if (edit_.GetSafeHwnd()) {
    edit_.SetWindowText(last_text_);
  }
}

void EditableComboBox::SetText(LPCSTR text) {
  if (edit_.GetSafeHwnd()) edit_.SetWindowText(text);
  AcceptText();
}

BOOL EditableComboBox::SelectLastText() { return SelectString(-1, last_text_) != CB_ERR; }

LRESULT EditableComboBox::RestoreText() {
  if (edit_.GetSafeHwnd()) edit_.SetWindowText(last_text_);
  return 0;
}

void EditableComboBox::OnSelChange() {
  const int selected = GetCurSel();
  if (selected == CB_ERR) {
    PostMessage(kRestoreTextMessage);
    return;
  }
  GetLBText(selected, last_text_);
  if (edit_.GetSafeHwnd()) edit_.SetWindowText(last_text_);
  OnTextAccepted();
}

void EditableComboBox::OnKillFocus() {
  AcceptText();
  OnTextAccepted();
}

void EditableComboBox::OnDropDownReflect() {
  if (SelectString(-1, last_text_) == CB_ERR) {
    SetCurSel(-1);
    PostMessage(kRestoreTextMessage);
  }
}

void EditableComboBox::OnCloseUpReflect() {
  OnCloseUpHook();
  PostMessage(kRestoreTextMessage);
}
