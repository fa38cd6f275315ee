// Frame windows of the framework, enough for small frames: CFrameWnd
// (creation, control bars docked along its sides, the client area laid
// out, close) and CMiniFrameWnd, a tool window frame with a small caption
// and its system menu.
#pragma once

#include <platform/afx/msg_map.h>
#include <platform/afx/wnd.h>

class CControlBar;

class PLATFORM_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // A null class name uses the framework's own frame class.
  using CWnd::Create;
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCSTR menuName = nullptr, DWORD exStyle = 0);
  // Places the visible control bars along the sides they are docked to
  // (top and bottom bars across the whole width, left and right ones
  // between them), then sizes the view (the child with id AFX_IDW_PANE_FIRST, else the
  // first child that is not a bar) to the rest of the client area.
  virtual void RecalcLayout();
  // The sides (CBRS_ALIGN_ bits) that bars may dock to.
  void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle; }
  // Docks the bar to a side: AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT or
  // _BOTTOM, or 0 for the first side both the bar and the frame allow.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0);

  DWORD m_dwDockStyle = 0;

  // The framework's frame window class, registered on first use.
  static LPCSTR FrameClass();

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMiniFrameWnd)
 public:
  CMiniFrameWnd() = default;

  // A small-caption tool window; WS_SYSMENU gives it its system menu.
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr, UINT id = 0);
};
