// The area-save tool's palette: Save To Disk and Save To Clipboard of the
// dragged area.
#pragma once

#include <platform/afx/controls.h>

#include "shell/palettes/tool_options_palette.h"

class AreaOutputPalette : public ToolOptionsPalette {
 public:
  using ToolOptionsPalette::ToolOptionsPalette;

  // At `point` (screen), 150 x 80 until its client is sized.
  BOOL Open(CWnd* parent, UINT captionId, POINT point);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSaveToDisk() { tool().SaveToDisk(); }
  afx_msg void OnSaveToClipboard() { tool().SaveToClipboard(); }
  DECLARE_MESSAGE_MAP()

 private:
  CButton disk_;
  CButton clipboard_;
};
