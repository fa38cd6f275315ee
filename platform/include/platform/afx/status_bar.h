// CStatusBar: the framework's bar over the layer's status bar control,
// docked at the bottom of its frame. Each pane carries a command id (its
// indicator), a style and a width; a stretching pane takes what the others
// leave. Idle updates ask the frame's handlers for each indicator pane's
// state: a disabled pane shows no text. The window text is the first
// pane's text (the frame's message pane).
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/user/common_controls.h>

#include <vector>

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class PLATFORM_API CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar() = default;
  ~CStatusBar() override;

  using CControlBar::Create;
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; an indicator's text and width come from its string
  // (ID_SEPARATOR gives an empty pane). The first pane stretches and has
  // no border.
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(panes_.size()); }
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  CString GetPaneText(int index) const;
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Hands the panes' edges, texts and borders to the control.
  void UpdateParts();
  // The width of a text in the bar's font.
  int TextWidth(LPCSTR text) const;

 private:
  struct Pane {
    UINT id;
    UINT style;
    int width;
    CString text;
    // What the idle updates learnt of the indicator's route (for `routeId`).
    UINT routeId = 0;
    CCmdUI::Route route;
  };
  void ShowPaneText(int index);
  std::vector<Pane> panes_;
  // The target and the generation of the command routes the panes' routes
  // were learnt under.
  const CCmdTarget* learntTarget_ = nullptr;
  UINT learntRoutes_ = 0;
};

// The update object of a status bar pane.
class PLATFORM_API CStatusCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(LPCSTR text) override;
  CStatusBar* Bar() const { return static_cast<CStatusBar*>(m_pOther); }
};
