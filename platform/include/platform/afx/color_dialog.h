// CColorDialog: the framework's colour dialog over ChooseColorA, with the
// custom colours kept for the whole process.
#pragma once

#include <platform/afx/common_dialog.h>
#include <platform/user/choosedlg.h>

class PLATFORM_API CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  // A non-zero initial colour starts the dialog on it (CC_RGBINIT).
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

  CHOOSECOLORA m_cc{};

  // IDOK or IDCANCEL; -1 when the dialog cannot be made.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // Moves a running dialog to `color`; before it runs, makes it the start.
  void SetCurrentColor(COLORREF color);
  // The 16 custom colours every colour dialog of the process shares.
  static COLORREF* GetSavedCustomColors();

 protected:
  // The user pressed OK with m_cc.rgbResult chosen: TRUE keeps the dialog open.
  virtual BOOL OnColorOK();
  BOOL OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) override;

  DECLARE_MESSAGE_MAP()
};
