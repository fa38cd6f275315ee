// bxCButtonStyleDlg (790): the shape and edge of the selected buttons, or
// with none selected the presentation's default button style, shown on a
// preview button of the current page that lives as long as the dialog.
#pragma once

#include "fills/button_look.h"

#include <platform/afx/controls.h>
#include <qndul50/dlgutils.h>
#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

#include <vector>

constexpr UINT IDD_BUTTON_STYLE = 790;
constexpr int IDC_BUTTON_SHAPES = 1097;
constexpr int IDC_BUTTON_PRESETS = 1098;
constexpr int IDC_BUTTON_INSIDE = 1021;
constexpr int IDC_BUTTON_OUTSIDE = 1022;
constexpr int IDC_BUTTON_DEPTH = 1023;
constexpr int IDC_BUTTON_PREVIEW = 1033;
constexpr UINT IDB_BUTTON_SHAPES = 278;
constexpr UINT IDB_BUTTON_PRESETS = 279;
constexpr DWORD kButtonItemType = 0x0110;

class bxCButtonStyleDlg : public bxCDialog {
 public:
  // Over the page and the item selection (either may be null); the
  // presentation's undo covers the restyled buttons.
  bxCButtonStyleDlg(CWnd* parent, qxObject* presentation, qxObject* page, qxObject* selection);
  ~bxCButtonStyleDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  const bxButtonLook& GetLook() const { return m_look; }
  LONG GetPreset() const { return m_nPreset; }
  qxObject* GetPreviewButton() const { return m_pPreview; }
  // Which of the shape (1097) or preset (1098) bar's buttons are checked.
  std::vector<UINT> CheckedButtons(int bar) const;
  // How many selected buttons OK restyled.
  int GetRestyledCount() const { return m_nRestyled; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateToolBars();
  // The current shape and preset shown checked on their bars.
  void ShowChoice();
  void SizePreview();
  void UpdatePreview();
  void OnTrack(HWND bar, int code);
  LONG* ValueOf(int trackBar);

  qxObject* m_pPresentation;
  qxObject* m_pPage;
  qxObject* m_pSelection;
  qxObject* m_pPreview = nullptr;
  bxButtonLook m_look;
  LONG m_nPreset = -1;
  int m_nRestyled = 0;
  bxCToolBarCtrl m_shapes;
  bxCToolBarCtrl m_presets;
};

// Command 40575 over the active view's page and selection: IDOK or IDCANCEL.
INT_PTR RunButtonStyleDialog(CWnd* parent);
