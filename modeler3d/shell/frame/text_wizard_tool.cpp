#include "shell/frame/text_wizard_tool.h"

#include <platform/user.h>

#include "shell/frame/text_launcher.h"
#include "shell/palettes/palette_ids.h"
#include "shell/palettes/palette_links.h"
#include "wizards/text_wizard.h"

void TextWizardTool::Activate(ZTModelView* view) {
  Tool::Activate(view);
  ++runs_;
  RunTextWizardSheet(AfxGetMainWnd());
}

void TextWizardTool::Deactivate() {
  Tool::Deactivate();
  PaletteFrame* frame = InstalledPaletteFrame();
  const UINT next = frame ? frame->CurrentToolCommand() : 0;
  if (next != ID_TOOL_TEXT && next != ID_TOOL_TEXT_LAUNCHER) TheTextLauncher().HidePalette();
}

HCURSOR TextWizardTool::GetCursor() { return ::LoadCursorA(0, IDC_ARROW); }

TextWizardTool& TheTextWizardTool() {
  static TextWizardTool tool;
  return tool;
}
