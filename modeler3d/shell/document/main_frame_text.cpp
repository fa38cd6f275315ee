// The text ribbon's Bold and Italic buttons: they flip the Text tool's style
// and, while it is current, restyle the text being typed.
#include "shell/document/main_frame.h"
#include "tools/text_tool.h"

namespace {
constexpr UINT kBold = 6038;
}  // namespace

void CMainFrame::OnTextStyle(UINT id) {
  TextTool& tool = TheTextTool();
  if (id == kBold) tool.ToggleBold();
  else tool.ToggleItalic();
  tool.UpdateFont(0);
}

void CMainFrame::OnUpdateTextStyle(CCmdUI* ui) {
  const TextToolSettings& settings = TheTextTool().Settings();
  ui->SetCheck((ui->m_nID == kBold ? settings.bold : settings.italic) != 0 ? 1 : 0);
  ui->Enable(!Busy());
}
