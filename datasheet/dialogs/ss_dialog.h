// The base of every datasheet dialog: the framework dialog with context
// help on its controls from the library's help file.
#pragma once

#include <platform/afx/dialog.h>

#include <cstdint>

// The library's help file; empty until the application or a caller sets it.
void SetHelpFilePath(LPCSTR path);
LPCSTR dshHelpFilePath();

class bxCssDialog : public CDialog {
 public:
  bxCssDialog(UINT templateId, CWnd* parent);

  BOOL OnInitDialog() override;
  // The topic of a control, 0 for none; a control without help of its own
  // is replaced by the window after it.
  virtual uint32_t GetHelpTopic(HWND& control, uint32_t helpNumber);
  // The control under a screen point: a plain push button or any other
  // control wins over group boxes, check boxes and radio buttons.
  static HWND ControlAtPoint(HWND window, POINT point);

  int32_t m_bHelpAvailable = 0;

 protected:
  // Opens the control's topic with the help command; false when nothing
  // was shown.
  bool ShowControlHelp(HWND control, UINT command);
  uint32_t HelpNumber();

  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  afx_msg LRESULT OnInitContextHelp(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()
};
