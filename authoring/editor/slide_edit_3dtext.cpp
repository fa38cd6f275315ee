// The slide editor's side of the 3D text hand-off: whether the 3D program
// is there, and the worker's report that it has ended.
#include "editor/slide_edit_view.h"
#include "editor/text3d_tool.h"
#include "editor/tool_host.h"

BOOL bxCSlideEditView::Is3DTextAvailable() {
  if (m_n3DTextAvailability == 0) m_n3DTextAvailability = bxC3DTextLink::IsInstalled() ? 2 : 1;
  return m_n3DTextAvailability == 2;
}

LRESULT bxCSlideEditView::On3DTextReturned(WPARAM, LPARAM) {
  if (CWnd* main = AfxGetMainWnd()) {
    main->EnableWindow(TRUE);
    main->SetForegroundWindow();
  }
  return 0;
}

BOOL bxCSlideEditView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id != BX_ID_3DTEXT_NEW && id != BX_ID_3DTEXT_EDITED) return bxCQndView::OnCommand(wParam, lParam);
  // The worker names the tool that started it; one that has gone since takes nothing.
  auto* tool = dynamic_cast<bxC3DTextTool*>(m_pToolHost->GetCurrentTool());
  if (tool == nullptr || reinterpret_cast<LPARAM>(tool) != lParam) return TRUE;
  if (id == BX_ID_3DTEXT_NEW) {
    if (!tool->OnNew3DText()) m_pToolHost->RestoreDefaultTool();
    return TRUE;
  }
  tool->OnEdited3DText();
  if (m_pToolHost->GetState() == bxStateEditing)
    m_pToolHost->SetState(bxStateFinish, nullptr, kStateKindPlain);
  else
    m_pToolHost->RestoreDefaultTool();
  return TRUE;
}
