#include "shell/frame/text_launcher.h"

#include <platform/user.h>

#include <memory>

#include "shell/palettes/palette_ids.h"
#include "shell/palettes/text_tools_palette.h"

void TextLauncherTool::Activate(ZTModelView*) {
  if (palette_) {
    palette_->ResetButtons();
  } else {
    // The window owns the palette once it is made.
    auto palette = std::make_unique<TextToolsPalette>(*this);
    if (palette->Open(AfxGetMainWnd(), IDS_TEXT_TOOLS, ID_TOOL_TEXT_LAUNCHER)) palette_ = palette.release();
  }
  if (palette_) palette_->ShowWindow(SW_SHOWNOACTIVATE);
  if (PaletteFrame* frame = InstalledPaletteFrame()) frame->SelectTool(ID_TOOL_TEXT);
}

void TextLauncherTool::Deactivate() {
  Tool::Deactivate();
  PaletteFrame* frame = InstalledPaletteFrame();
  const UINT next = frame ? frame->CurrentToolCommand() : 0;
  if (next != ID_TOOL_TEXT && next != ID_TOOL_TEXT_WIZARD) HidePalette();
}

void TextLauncherTool::HidePalette() {
  if (palette_ && ::IsWindow(palette_->m_hWnd)) palette_->ShowWindow(SW_HIDE);
}

HCURSOR TextLauncherTool::GetCursor() { return ::LoadCursorA(0, IDC_ARROW); }

TextLauncherTool& TheTextLauncher() {
  static TextLauncherTool launcher;
  return launcher;
}
