// Frame windows of the framework, enough for small frames: CFrameWnd
// (creation, the client area laid out, close) and CMiniFrameWnd, a tool
// window frame with a small caption and its system menu.
#pragma once

#include <platform/afx/msg_map.h>
#include <platform/afx/wnd.h>

class PLATFORM_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // A null class name uses the framework's own frame class.
  using CWnd::Create;
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCSTR menuName = nullptr, DWORD exStyle = 0);
  // Sizes the first child (the client view) to the whole client area.
  virtual void RecalcLayout();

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
