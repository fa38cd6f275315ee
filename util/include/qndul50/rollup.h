// bxCRollupWnd: a floating tool palette that rolls up to its caption and
// unrolls again, animated; a roll button in the caption, the same command
// in the system menu, a double click on the caption. Closing hides it.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <qndul50/export.h>

// System menu command that rolls or unrolls.
#define BX_SC_ROLLUP 0x1000
// Sent to the window itself for its minimum size: lParam points to the
// proposed minimum (x width, y height); answering 1 replaces it.
#define BX_ROLLM_MINSIZE 0x6408
#define BX_ROLLUP_TIMER 1

class QNDUL_API bxCRollupWnd : public CMiniFrameWnd {
  DECLARE_DYNAMIC(bxCRollupWnd)
 public:
  bxCRollupWnd() = default;

  void Rollup();
  void Unroll();
  void Toggle();
  void Hide();
  void GetFullSize(SIZE* size) const;
  BOOL IsRolled() const { return m_bRolled; }
  BOOL IsAnimating() const { return m_bAnimating; }
  int GetRolledHeight() const { return m_nRolledHeight; }
  // The roll button in window coordinates.
  RECT GetButtonRect() const;

  int m_bRolled = 0;
  int m_bAnimating = 0;

 protected:
  void ReadMetrics();
  void UpdateSystemMenu();
  void DrawButton();
  // One animation step; TRUE when it was the last.
  BOOL Step();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnClose();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
  afx_msg UINT OnNcHitTest(POINT point);
  afx_msg LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg LRESULT OnWinIniChange(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nFullWidth = 0;
  int m_nFullHeight = 0;
  int m_nCurWidth = 0;
  int m_nCurHeight = 0;
  int m_bPressed = 0;
  int m_bHot = 0;
  int m_nCaption = 0;
  int m_nFrameX = 0;
  int m_nFrameY = 0;
  int m_nButtonX = 0;
  int m_nButtonY = 0;
  int m_nRolledHeight = 0;
  int m_nStep = 0;
};
