// "Zoom" (template 4011): the active model view's zoom set while the user
// watches. Every preset, edit and spin step is applied at once through the
// zoom box's ApplyZoomText; OK keeps the result as one undoable change
// (undo action 37, last command 1064), Cancel puts the opening zoom back as
// a number. It does not remember its position.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>

// What the dialog reads of the view it zooms.
class ZoomedView {
 public:
  virtual ~ZoomedView() = default;
  // 1.0 is 100%.
  virtual double ZoomFactor() = 0;
  virtual bool FitsToWindow() = 0;
};

class ZTZoomDlg : public CDialog {
 public:
  ZTZoomDlg(CWnd* parent, ZoomedView& view);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // The view's zoom in the buttons and, with `spin`, the up-down control.
  void ShowZoom(bool spin);
  double OpeningPercent() const { return openingPercent_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void ApplyPercent(int percent);
  void OnFieldDone();

  ZoomedView& view_;
  double openingPercent_ = 0;
};
