/*
 * Makes the palette on the first activation, resets it on later ones, shows it, and then has the
 * palette frame select tool 110. The pointer kept here does not own the palette; once
 * ForgetPalette clears it, the next activation makes a new one.
 */
#include "shell/frame/selection_launcher.h"

#include <platform/user.h>

#include <memory>

#include "shell/palettes/palette_ids.h"
#include "shell/palettes/text_tools_palette.h"

namespace {

constexpr UINT kSelectionTool = 110;

}  // namespace

void SelectionLauncherTool::Activate(ZTModelView*) {
  if (palette_) {
    palette_->ResetButtons();
  } else {
    // The window owns the palette once it is made.
    auto palette = std::make_unique<SelectionToolsPalette>(*this);
    // If Open fails, the unique_ptr deletes the palette and palette_ stays null, but the tool is
    // still selected below.
    if (palette->Open(AfxGetMainWnd(), IDS_SELECTION_TOOLS, kSelectionTool)) palette_ = palette.release();
  }
  if (palette_) palette_->ShowWindow(SW_SHOWNOACTIVATE);
  if (PaletteFrame* frame = InstalledPaletteFrame()) frame->SelectTool(kSelectionTool);
}

HCURSOR SelectionLauncherTool::GetCursor() { return ::LoadCursorA(0, IDC_ARROW); }

SelectionLauncherTool& TheSelectionLauncher() {
  static SelectionLauncherTool launcher;
  return launcher;
}
