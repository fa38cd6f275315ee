// The tool host as the views' tests see it until the tools are built: it
// keeps its view and state and takes every event without acting on it.
#include "editor/select_tool.h"
#include "editor/tool_host.h"

bxCToolHost::bxCToolHost() = default;
bxCToolHost::~bxCToolHost() = default;
void bxCToolHost::Attach(bxCSlideEditView* view) { m_pView = view; }
void bxCToolHost::SelectTool(int, BOOL) {}
void bxCToolHost::SetState(LONG state, qxObject* object, LONG) {
  m_nState = state == bxStateFinish ? bxStateIdle : state;
  m_pEditedObject = state == bxStateFinish ? nullptr : object;
}
void bxCToolHost::OnButtonDown(UINT, LONG, LONG) {}
void bxCToolHost::OnButtonDblClk(UINT, LONG, LONG) {}
void bxCToolHost::OnMouseMove(UINT, LONG, LONG) {}
void bxCToolHost::OnButtonUp(UINT, LONG, LONG) {}
BOOL bxCToolHost::OnSetCursor() { return FALSE; }
void bxCToolHost::OnKeyDown(UINT) {}
void bxCToolHost::OnScroll(LONG, LONG, BOOL) {}
HWND bxCToolHost::GetEditWindow() { return 0; }
LRESULT bxCToolHost::OnTextEditorMessage(UINT, WPARAM, LPARAM) { return 0; }
void bxCToolHost::RegisterHub() {}
void bxCToolHost::UnregisterHub() {}
