// The framework class of the toolbar common control: a thin wrapper that
// sends the toolbar's button messages to m_hWnd, by command id.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user/common_controls.h>

class PLATFORM_API CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)
 public:
  BOOL AddButtons(int count, const TBBUTTON* buttons) {
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)) != 0;
  }
  int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
  BOOL GetButton(int index, TBBUTTON* button) const {
    return SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)) != 0;
  }
  BOOL EnableButton(int command, BOOL enable = TRUE) {
    return SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELONG(enable ? 1 : 0, 0)) != 0;
  }
  BOOL CheckButton(int command, BOOL check = TRUE) {
    return SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(command), MAKELONG(check ? 1 : 0, 0)) != 0;
  }
  BOOL IsButtonEnabled(int command) const { return SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(command)) != 0; }
  BOOL IsButtonChecked(int command) const { return SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(command)) != 0; }
};
