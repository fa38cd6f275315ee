/*
 * Builds the area-save tool's palette at a screen point given by the caller, not beside a tool
 * button. Clicks reach the inline handlers through the message map, and these call straight into
 * the tool.
 */
#include "shell/palettes/area_output_palette.h"

#include "shell/palettes/palette_ids.h"

BEGIN_MESSAGE_MAP(AreaOutputPalette, ToolOptionsPalette)
  ON_WM_CREATE()
  ON_BN_CLICKED(IDC_SAVE_TO_DISK, OnSaveToDisk)
  ON_BN_CLICKED(IDC_SAVE_TO_CLIPBOARD, OnSaveToClipboard)
END_MESSAGE_MAP()

BOOL AreaOutputPalette::Open(CWnd* parent, UINT captionId, POINT point) {
  return Create(captionId, RECT{point.x, point.y, point.x + 150, point.y + 80}, parent) > 0;
}

int AreaOutputPalette::OnCreate(LPCREATESTRUCT cs) {
  if (ToolOptionsPalette::OnCreate(cs) == -1) return -1;
  // Returning -1 from WM_CREATE makes the window's creation fail.
  if (!MakeButton(disk_, IDS_SAVE_TO_DISK, BS_PUSHBUTTON, RECT{0, 0, 110, 20}, IDC_SAVE_TO_DISK) ||
      !MakeButton(clipboard_, IDS_SAVE_TO_CLIPBOARD, BS_PUSHBUTTON, RECT{0, 20, 110, 40}, IDC_SAVE_TO_CLIPBOARD))
    return -1;
  FitClient(110, 40);
  return 0;
}
