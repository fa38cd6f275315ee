// Drop-down combo boxes that commit a number only on Enter, Tab, a list
// choice or leaving, falling back to the last accepted text when the field
// is left empty or nothing is picked.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>

// Posted by the combo box to itself: put the last accepted text back.
inline constexpr UINT kRestoreTextMessage = WM_APP + 9;
inline constexpr int kComboEditId = 1001;

// Takes Enter and Tab from the dialog and turns their release into a loss
// of focus.
class CommitComboBox : public CComboBox {
 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};

// The combo box's own edit field: digits and a few editing characters.
class ComboDigitEdit : public CEdit {
 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};

class EditableComboBox : public CommitComboBox {
 public:
  EditableComboBox() = default;

  BOOL SubclassEdit();
  BOOL SubclassControls(UINT id, CWnd* dialog);
  void SetText(LPCSTR text);
  void AcceptText();
  BOOL SelectLastText();
  virtual LRESULT RestoreText();
  // The accepted text is in last_text().
  virtual void OnTextAccepted() = 0;
  virtual void OnCloseUpHook() {}
  virtual void OnSelChange();
  virtual void OnKillFocus();

  const CString& last_text() const { return last_text_; }
  ComboDigitEdit& edit() { return edit_; }

 protected:
  afx_msg void OnSelChangeReflect() { OnSelChange(); }
  afx_msg void OnKillFocusReflect() { OnKillFocus(); }
  afx_msg void OnDropDownReflect();
  afx_msg void OnCloseUpReflect();
  afx_msg LRESULT OnRestoreText(WPARAM, LPARAM) { return RestoreText(); }
  DECLARE_MESSAGE_MAP()

 private:
  ComboDigitEdit edit_;
  CString last_text_;
};
