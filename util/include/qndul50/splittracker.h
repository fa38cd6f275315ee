// A bar in the gap between two side-by-side windows that moves the gap
// when dragged, and tells the parent to lay itself out again.
#pragma once

#include <platform/afx/geometry.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

// Sent to the parent after a drag moved the gap (wParam 0, lParam 0).
#define BXM_SPLITMOVED 0x6428

class QNDUL_API bxCSplitTracker : public CWnd {
 public:
  bxCSplitTracker(CWnd* left, CWnd* right);

  using CWnd::Create;
  // Creates the bar in the gap between the two windows. WS_BORDER in
  // `style` asks for a transparent bar instead of a border.
  BOOL Create(DWORD style, CWnd* parent, UINT id);
  // Centres the gap on x (parent client coordinates); no notification.
  void SetSplitPos(int x);
  // Ends a drag without moving anything.
  void EndTracking();

  BOOL IsTracking() const { return m_tracking; }

  int m_minLeft = 10;
  int m_minRight = 10;

 protected:
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnCancelMode();
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  // A window's rectangle in the parent's client coordinates.
  CRect RectInParent(CWnd* wnd) const;
  // XORs the tracker rectangle onto the parent: drawing twice erases.
  void DrawTracker();
  // Moves the gap's left edge to `gapLeft` and the bar into it.
  void MoveGap(int gapLeft);
  int ParentX(POINT point) const;

  CWnd* m_left;
  CWnd* m_right;
  BOOL m_tracking = FALSE;
  CRect m_tracker;
  BOOL m_transparent = FALSE;
};
