// The standard toolbar: New to Make Movie, the background and colour
// buttons, the animation preview button, the zoom box and context help.
#pragma once

#include <platform/afx/control_bars.h>

#include "shell/bars/zoom_combo_box.h"
#include "shell/controls/owner_draw_buttons.h"

// The standard toolbar's window id (the framework's) and its zoom box's.
inline constexpr UINT kMainToolBarId = 59392;
inline constexpr UINT kZoomBoxId = 40047;

class MainToolBar : public CToolBar {
 public:
  MainToolBar();

  // The bar in `parent` with its buttons and controls: nonzero when made,
  // -1 when the bar or its bitmap fails, 0 when a control fails.
  int Create(CWnd* parent);

  ColorBarButton& GetBackgroundButton() { return background_; }
  ColorBarButton& GetColorButton() { return color_; }
  StateBitmapButton& GetPreviewButton() { return preview_; }
  ZoomComboBox& GetZoomBox() { return zoom_; }

  // The buttons, then the zoom box: it takes no text while a long
  // operation runs (the scene context's busy flag).
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 private:
  ColorBarButton background_;
  ColorBarButton color_;
  StateBitmapButton preview_;
  ZoomComboBox zoom_;
};
