#include "tools/tool.h"

#include <platform/user.h>

#include <algorithm>

Tool::~Tool() = default;

void Tool::SetCursorState(int state) { cursorState = state; }

void Tool::DrawFeedbackInView() {}

void Tool::DrawFeedback(CDC*) {}

void Tool::ApplyFields() {}

void Tool::UpdateDrag() {}

void Tool::Activate(ZTModelView* activeView) {
  view = activeView;
  shiftState = altState = ctrlState = 0;
  leftButton = rightButton = 0;
}

void Tool::Deactivate() {
  shiftState = altState = ctrlState = 0;
  leftButton = rightButton = 0;
}

void Tool::Cancel() { Deactivate(); }

void Tool::Restart() { Activate(view); }

double Tool::GetFieldFloat(int index) { return fields.GetFloat(index); }

void Tool::SetFieldFloat(int index, float value) { fields.SetFloat(index, value); }

int Tool::GetFieldInt(int index) { return fields.GetInt(index); }

void Tool::SetFieldInt(int index, int value) { fields.SetInt(index, value); }

void Tool::ShowFeedback() {}

void Tool::PaintFeedback(CDC*) {}

void Tool::HideFeedback() {}

void Tool::PaintDragFeedback(CDC*) {}

int Tool::OnLButtonDown(CPoint*) { return 0; }

int Tool::OnLButtonUp(CPoint*) { return 0; }

int Tool::OnLButtonDblClk(CPoint*) { return 0; }

void Tool::OnRButtonDown(CPoint*) {}

void Tool::OnRButtonUp(CPoint*) {}

void Tool::OnMouseMove(CPoint* point) { lastPoint = *point; }

void Tool::OnChar(UINT, UINT, UINT) {}

void Tool::OnKeyUp(UINT, UINT, UINT) {}

void Tool::OnKeyDown(UINT, UINT, UINT) {}

void Tool::OnContextMenu(CWnd*, int, int) {}

int Tool::IsDeletingLastLight() { return 0; }

HCURSOR Tool::GetCursor() { return ::LoadCursorA(0, IDC_ARROW); }

UINT Tool::GetPromptId() { return 57345; }

void Tool::GetStatusText(CString& text) { text = " "; }

int Tool::GetContextMenuIndex(CPoint*) { return -1; }

void Tool::GetChangeRect(RECT* out) { *out = RECT{0, 0, 0, 0}; }

void RecordMouseKeyState(Tool* tool, UINT keyFlags) {
  tool->shiftState = GetAsyncKeyState(VK_SHIFT);
  tool->ctrlState = GetAsyncKeyState(VK_CONTROL);
  tool->altState = GetAsyncKeyState(VK_MENU);
  tool->leftButton = (keyFlags & MK_LBUTTON) != 0 ? 1 : 0;
  tool->rightButton = (keyFlags & MK_RBUTTON) != 0 ? 1 : 0;
}

void MakeNormalizedRect(RECT* out, int x1, int y1, int x2, int y2) {
  *out = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
