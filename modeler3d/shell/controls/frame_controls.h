// "ZTI_Background", whose parent paints it through WM_DRAWITEM, and
// "ZTI_Frame", a decorative raised, sunken, bump or etched frame.
#pragma once

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/wnd.h>

// Style bits of a "ZTI_Frame" window: bump wins over etched, either over
// sunken.
inline constexpr DWORD kFrameSunken = 1, kFrameBump = 2, kFrameEtched = 4;

class ZTBkgnd : public CWnd {
  DECLARE_DYNAMIC(ZTBkgnd)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Set for objects made by the class's first window procedure.
  bool owns_itself = false;

 protected:
  virtual void Paint();
  afx_msg void OnPaint() { Paint(); }
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()
};

class CFrameCtl : public CWnd {
  DECLARE_DYNAMIC(CFrameCtl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  bool owns_itself = false;

  // The looks, for a rectangle whose right and bottom are drawn on.
  static void DrawDoubleFrame(HDC dc, const RECT& r, bool bump);
  static void DrawSingleFrame(HDC dc, const RECT& r, bool raised);
  // The look the style asks for, over a client rectangle.
  static void DrawFrame(HDC dc, const RECT& client, DWORD style);

 protected:
  virtual int OnCreateFrame(LPCREATESTRUCT create);
  virtual LRESULT OnHitTest(POINT point);
  virtual void Paint();
  afx_msg int OnCreate(LPCREATESTRUCT create) { return OnCreateFrame(create); }
  afx_msg LRESULT OnNcHitTest(POINT point) { return OnHitTest(point); }
  afx_msg void OnPaint() { Paint(); }
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()
};
