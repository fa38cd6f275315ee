// bxCCustomGradientDlg (773): a gradient of any number of stops built on
// the strip, and the user's library of named gradients under
// "UserGradients" of the user settings, kept as value texts.
#pragma once

#include "fills/gradient_edit.h"
#include "fills/strip_stop_controls.h"
#include "objdlg/color_button.h"

#include <qndul50/settings.h>
#include <qndul50/uidialog.h>

constexpr UINT IDD_CUSTOM_GRADIENT = 773;
constexpr int IDC_GRADIENT_LIBRARY = 1636;
constexpr int IDC_GRADIENT_SAVE = 1161;
constexpr int IDC_GRADIENT_DELETE = 1162;
constexpr int IDC_GRADIENT_POSITION = 2083;
constexpr int IDC_GRADIENT_COLOR = 1439;
constexpr int IDC_GRADIENT_STRIP = 2084;
constexpr LPCSTR kUserGradientsSection = "UserGradients";

class bxCCustomGradientDlg : public bxCDialog {
 public:
  // Without a store the library is the user's settings.
  explicit bxCCustomGradientDlg(CWnd* parent, bxCSettings* library = nullptr);

  // Filled by the opener before DoModal; the gradient made after IDOK.
  qxGradientProps m_gradient{};

  BOOL OnInitDialog() override;
  bxCGradEdit* GetStrip() const { return m_pStrip; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The name prompter of Save; false when cancelled.
  virtual bool AskGradientName(CString& name);
  // The confirmation of Delete: IDYES or IDNO.
  virtual INT_PTR ConfirmDelete();

 private:
  void FillLibrary();
  void SelectLibraryGradient();
  void Save();
  void Delete();
  void UpdateLibraryButtons();
  void ForgetLibrarySelection();
  CString SelectedName();

  bxCSettings* m_pLibrary;
  bxCUserRegSettings m_userSettings;
  bxCQndColorButton m_colorButton;
  bxCGradEdit* m_pStrip = nullptr;
  bxStripStopControls m_stop;
};
