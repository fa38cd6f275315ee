// CToolButton: a small owner-drawn button whose pictures are four columns
// of a bitmap strip (normal, toggled, pressed, disabled); a click inside it
// flips its on state and tells the parent.
#pragma once

#include <platform/afx.h>
#include <platform/afx/controls.h>

class CToolButton : public CButton {
  DECLARE_DYNAMIC(CToolButton)
 public:
  CToolButton() = default;

  // Stores the strip, the button's row and its first column and loads the
  // strip from the program's resources; FALSE when it cannot be loaded.
  BOOL Init(UINT bitmapId, int row, int columnBase);
  // Stores the on state and repaints at once.
  void SetToggled(int toggled);
  int IsToggled() const { return toggled_; }
  int IsPressed() const { return pressed_; }

  // The strip column drawn for an owner-draw item state.
  int ColumnFor(UINT itemState) const;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  UINT bitmapId_ = 0;
  int row_ = 0;
  int columnBase_ = 0;
  int toggled_ = 0;
  int pressed_ = 0;
  CBitmap picture_;
};
