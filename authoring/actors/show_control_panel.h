// bxCShowControlPanel (template 816): the small floating panel of a running
// slide show, a toolbar of Previous, Next, Restart, Pause, Pause on Blank
// Screen and Stop over a speed and a volume slider. Its clicks become the
// show's commands (see show_panel_commands.h); the show keeps it current
// through the host panel messages below. It never keeps the keyboard
// focus: after each action the focus goes back to the window set by 0x046B.
#pragma once

#include <platform/afx/slider_ctrl.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qndul50/uidialog.h>

#include <array>
#include <memory>

#include "actors/show_panel_commands.h"
#include "app/qndapp.h"

struct qxObject;

// What the show sends its host's panel.
inline constexpr UINT kPanelShowMessage = 0x0464;    // wParam non-zero: show
inline constexpr UINT kPanelHideMessage = 0x0465;    // wParam non-zero: hide
inline constexpr UINT kPanelVolumeMessage = 0x0466;  // wParam: level 0..64
inline constexpr UINT kPanelSpeedMessage = 0x0467;   // wParam: level 0..64
inline constexpr UINT kPanelPausedMessage = 0x0468;  // wParam: paused on a blank screen
inline constexpr UINT kPanelRunsMessage = 0x0469;
inline constexpr UINT kPanelSlideMessage = 0x046A;   // lParam: qxShowSlideNotice or null
inline constexpr UINT kPanelFocusMessage = 0x046B;   // lParam: the window the focus returns to

class bxCShowControlPanel : public bxCDialog, public qndShowController {
 public:
  static constexpr UINT kTemplate = 816;
  static constexpr UINT kToolBar = 2524;
  static constexpr UINT kButtonsBitmap = 322;
  static constexpr UINT kFirstTip = 61455;  // .. 61460, in command order
  static constexpr int kSliderLevels = 64;

  explicit bxCShowControlPanel(qxObject* show);

  // Modeless over `parent`, hidden and off-screen until the show asks for it.
  BOOL CreatePanel(CWnd* parent);
  HWND PanelWindow() const override { return m_hWnd; }

  BOOL OnInitDialog() override;
  DWORD GetHelpContextId(HWND& control, int topic) override;

  CToolBarCtrl& ToolBar() { return m_toolBar; }
  BOOL IsShown() const { return m_bVisible; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  BOOL AttachToolBar();
  LRESULT OnShowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Send(const bxShowPanelAction& action);
  // A due focus return gives the focus back to the focus target.
  void ReturnFocus();
  BOOL TipText(NMHDR* header) const;

  qxObject* m_pShow;
  BOOL m_bVisible = FALSE;
  BOOL m_bFirstShow = TRUE;
  HWND m_hFocusPending = 0;
  HWND m_hFocusTarget = 0;
  std::array<CString, 6> m_tips;
  CToolBarCtrl m_toolBar;
  CSliderCtrl m_speed;
  CSliderCtrl m_volume;
};

// The panel over the main window for the show of `presentation`; null when
// it cannot be made (the show then runs without one).
std::unique_ptr<qndShowController> bxCreateShowControlPanel(qxObject* presentation, CWnd* parent);
