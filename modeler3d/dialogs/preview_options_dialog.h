// "Preview Options" (template 4072, placed as "Preview Settings"): wireframe
// or shaded display and the shaded display's options. The values it has no
// controls for travel through it unchanged.
#pragma once

#include <platform/afx.h>

#include "shell/placement/placed_dialog.h"
#include "views/preview_options.h"

class PreviewOptionsDialog : public PlacedDialog {
 public:
  PreviewOptionsDialog(CWnd* parent, const PreviewOptions& options);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // What the dialog opened with, and on OK what the user left.
  PreviewOptions options;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The shaded options follow the mode buttons, the focus the checked one.
  void ApplyModeRule();
  // The animated option needs shading and textures or the background image.
  void ApplyAnimatedRule();
};
