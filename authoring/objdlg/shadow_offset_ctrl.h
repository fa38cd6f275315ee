// The shadow offset control of the Shadow tab's Offset page: a sunken box
// showing a rectangle with its grey shadow, whose offset the user drags. The
// offset is in pixels of the box, -75 to 75 each way; a drag with Ctrl held
// moves only the picture until the button is released.
#pragma once

#include <platform/afx/wnd.h>

class CDC;

// Where the shape and the offset lie in a box of the given client size.
struct bxShadowOffsetGeometry {
  static constexpr int kLimit = 75;
  // The shape's square: with m the smaller side, m/2 wide, centred.
  static RECT ShapeSquare(int width, int height);
  // The offset a point of the client area stands for: its distance from the
  // square's centre, held to -75..75 on each axis.
  static POINT OffsetAt(POINT point, int width, int height);
};

class bxCShadowOffsetCtrl : public CWnd {
 public:
  bxCShadowOffsetCtrl() = default;

  int m_nX = 0;
  int m_nY = 0;
  int m_bDragging = FALSE;
  int m_bMoved = FALSE;
  UINT m_nNotifyMessage = 0;

  // Stores the offset; with `notify` and a message id, sends the parent the
  // message with (x, y); repaints.
  void SetPosition(int x, int y, BOOL notify);
  void SetNotifyMessage(UINT message) { m_nNotifyMessage = message; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnCaptureChanged(CWnd* other);
  DECLARE_MESSAGE_MAP()

 private:
  POINT OffsetOf(POINT point) const;
};
