// The Grid dialog: whether the model view shows its drawing grid and snaps
// to it, and the grid's horizontal and vertical spacing, each held to the
// smallest spacing the view can show … 1000 with one decimal.
#pragma once

#include <platform/afx.h>

#include "shell/controls/numeric_spin_edit.h"
#include "shell/placement/placed_dialog.h"

class GridDialog : public PlacedDialog {
 public:
  // Both spacings start at the smallest values, both switches off.
  GridDialog(CWnd* parent, int smallestX, int smallestY);

  void SetValues(float spacingX, float spacingY, int showGrid, int snap);
  int GetShowGrid() const { return showGrid_; }
  int GetSnap() const { return snap_; }
  float GetSpacingX() const { return spacingX_; }
  float GetSpacingY() const { return spacingY_; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  NumericSpinEdit fieldX_;
  NumericSpinEdit fieldY_;
  int showGrid_ = 0;
  int snap_ = 0;
  float spacingX_;
  float spacingY_;
  float smallestX_;
  float smallestY_;
};
