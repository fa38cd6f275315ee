/*
 * Shows two push-like choices for a launcher button and acts on a click of the second. Both
 * palettes share the window, the buttons and the routing; the constructor's Choices supplies texts
 * and ids, and the virtual OnSecondChoice supplies the action.
 */
#include "shell/palettes/text_tools_palette.h"

#include <platform/user.h>

#include "shell/palettes/palette_ids.h"

BEGIN_MESSAGE_MAP(TextToolsPalette, ToolOptionsPalette)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
constexpr DWORD kRadio = BS_PUSHLIKE | BS_AUTORADIOBUTTON;
}

BOOL TextToolsPalette::Open(CWnd* parent, UINT captionId, UINT buttonId) {
  return OpenBesideToolButton(*this, parent, captionId, buttonId, SIZE{120, 40});
}

int TextToolsPalette::OnCreate(LPCREATESTRUCT cs) {
  if (ToolOptionsPalette::OnCreate(cs) == -1) return -1;
  if (!MakeButton(first_, choices_.firstText, kRadio, RECT{0, 0, 80, 20}, choices_.firstId) ||
      !MakeButton(second_, choices_.secondText, kRadio, RECT{0, 20, 80, 40}, choices_.secondId))
    return -1;
  first_.SetCheck(BST_CHECKED);
  FitClient(80, 40);
  return 0;
}

void TextToolsPalette::ResetButtons() {
  // SetCheck doesn't release the other radio button as a click does, so both states are set.
  first_.SetCheck(BST_CHECKED);
  second_.SetCheck(BST_UNCHECKED);
}

BOOL TextToolsPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The first choice only shows pressed; the main frame's command selects
  // its tool.
  if (LOWORD(wParam) == choices_.secondId && HIWORD(wParam) == BN_CLICKED) {
    OnSecondChoice();
    return TRUE;
  }
  return ToolOptionsPalette::OnCommand(wParam, lParam);
}

void TextToolsPalette::OnSecondChoice() {
  // Without an installed frame the click only changes the buttons.
  if (PaletteFrame* frame = InstalledPaletteFrame()) frame->SelectTool(ID_TOOL_TEXT_WIZARD);
}

void SelectionToolsPalette::OnSecondChoice() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_SELECT_BY_NAME);
  // The click left the second button pressed, but Select by Name is a single command, not a
  // lasting choice.
  ResetButtons();
}
