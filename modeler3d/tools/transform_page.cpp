/*
 * Drives a property page that previews and applies a transform through a hosted PreviewTool.
 * Activating the page makes its tool current; Apply ends the preview, copies the selection if
 * asked, passes the values on and runs ApplyTransform, and a timer then settles the buttons. Undo
 * goes through the view's command handler, after which the tool is started afresh. Derived pages
 * supply the tool, the values and the transform itself.
 */
#include "tools/transform_page.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cstdint>

#include "geometry/bounding_box_outline.h"
#include "geometry/services.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"
#include "tools/preview_tool.h"
#include "tools/transform_page_ids.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr int kUndoGroupOpen = 46;
constexpr UINT kUndoCommand = 57643;
constexpr UINT_PTR kUndoButtonTimer = 1;
constexpr UINT kUndoButtonDelay = 50;

// Shared by all pages, so an apply on a second page joins the group the first one opened, until
// ClearUndoGroupOpen resets it.
bool undoGroupOpen = false;

BOOL CALLBACK SetVariableFont(HWND child, LPARAM font) {
  ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), 0);
  // Returning FALSE would end the enumeration and leave the remaining controls in their old font.
  return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZTTransformPage, CPropertyPage)
  ON_EN_CHANGE(IDC_TRANSFORM_PERCENT, OnEditChange)
  ON_EN_CHANGE(IDC_TRANSFORM_PERCENT2, OnEditChange)
  ON_EN_CHANGE(IDC_TRANSFORM_ANGLE, OnEditChange)
  ON_EN_CHANGE(IDC_TRANSFORM_X, OnEditChange)
  ON_EN_CHANGE(IDC_TRANSFORM_Y, OnEditChange)
  ON_EN_CHANGE(IDC_TRANSFORM_Z, OnEditChange)
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_TRANSFORM_UNDO, OnUndo)
END_MESSAGE_MAP()

ZTTransformPage::ZTTransformPage() = default;

ZTTransformPage::ZTTransformPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

bool ZTTransformPage::IsUndoGroupOpen() { return undoGroupOpen; }

void ZTTransformPage::ClearUndoGroupOpen() { undoGroupOpen = false; }

BOOL ZTTransformPage::OnInitDialog() {
  ::EnumChildWindows(m_hWnd, SetVariableFont, static_cast<LPARAM>(::GetStockObject(ANSI_VAR_FONT)));
  CPropertyPage::OnInitDialog();
  ResetValues(1);
  return TRUE;
}

void ZTTransformPage::ResetValues(int force) {
  if (!active || force) OnResetValues();
}

// Null also when the active view is of another class, since the cast then fails.
ZTModelView* ZTTransformPage::GetModelView() {
  return dynamic_cast<ZTModelView*>(views::CurrentViewRequests().ActiveModelView());
}

void ZTTransformPage::EnableUndoButton(BOOL enable) {
  if (CWnd* button = GetDlgItem(IDC_TRANSFORM_UNDO)) button->EnableWindow(enable);
}

void ZTTransformPage::SetButtonCheck(int id, int state) { SendDlgItemMessage(id, BM_SETCHECK, state, 0); }

int ZTTransformPage::GetButtonCheck(int id) {
  return static_cast<int>(SendDlgItemMessage(id, BM_GETCHECK, 0, 0));
}

bool ZTTransformPage::CopyChecked() {
  return GetDlgItem(IDC_TRANSFORM_COPY) != nullptr && GetButtonCheck(IDC_TRANSFORM_COPY) == BST_CHECKED;
}

// Reads feedbackIdle before clearing it, and leaves the page marked modified; callers that want
// the idle state or a clean page must set those afterwards.
void ZTTransformPage::EndPreview() {
  if (PreviewTool* tool = GetTool()) {
    if (feedbackIdle) tool->HideFeedback();
    else tool->BlinkFeedback();
  }
  feedbackIdle = 0;
  SetModified(TRUE);
}

void ZTTransformPage::RestoreFeedback() {
  if (!feedbackIdle) {
    EndPreview();
    if (PreviewTool* tool = GetTool()) tool->ShowFeedback();
  }
  feedbackIdle = 1;
}

// The library's default OnApply calls OnOK, so the Apply button arrives here as well as OK.
void ZTTransformPage::OnOK() {
  Apply();
  CPropertyPage::OnOK();
}

void ZTTransformPage::Apply() {
  if (!undoGroupOpen) {
    undoGroupOpen = true;
    Services().RecordUndo(kUndoGroupOpen, -1, {});
  }
  // A call that arrives while an apply is still running stops here, so the selection is not
  // duplicated or transformed twice.
  if (applyGuard) return;
  applyGuard = 1;
  EndPreview();
  feedbackIdle = 1;
  PreviewTool* tool = GetTool();
  // Read once, so the duplication, the tool's flag and the reset agree. With a copy the values
  // stay in the controls, ready to be applied again.
  const bool copy = CopyChecked();
  if (copy) {
    const float none[3] = {0, 0, 0};
    DuplicateSelectedObjects(none, 0, 1);
  }
  if (tool) tool->SetApplyFlag(copy ? 0 : 1);
  SendValuesToTool();
  ApplyTransform();
  if (!copy) {
    SetModified(FALSE);
    ResetValues(1);
  }
  SetTimer(kUndoButtonTimer, kUndoButtonDelay, nullptr);
  BuildBoundingBoxes(AlwaysMatch);
  EnableUndoButton(TRUE);
  applyGuard = 0;
}

void ZTTransformPage::OnCancel() {
  EndPreview();
  feedbackIdle = 1;
  if (PreviewTool* tool = GetTool()) tool->ShowFeedback();
  // Has to follow EndPreview, which marks the page modified.
  SetModified(FALSE);
  ResetValues(1);
  CPropertyPage::OnCancel();
}

BOOL ZTTransformPage::OnSetActive() {
  active = 1;
  if (!CPropertyPage::OnSetActive()) return FALSE;
  // The old tool is shut down before CurrentTool changes; a page without a tool leaves the pointer
  // as it was.
  if (CurrentTool) CurrentTool->Deactivate();
  PreviewTool* tool = GetTool();
  if (tool) {
    tool->ActivateHosted(GetModelView(), 1);
    CurrentTool = tool;
  }
  // The active flag is already 1, so the base ResetValues does nothing and typed values survive a
  // switch to another page and back.
  ResetValues(0);
  EnableUndoButton(FALSE);
  // The sheet opens on this page next time.
  if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent())) {
    const std::int32_t index = sheet->GetPageIndex(this);
    views::CurrentViewRequests().SetBinarySetting(IDS_TRANSFORM_LAST_PAGE, &index, sizeof index);
  }
  return TRUE;
}

BOOL ZTTransformPage::OnKillActive() {
  active = 0;
  if (!CPropertyPage::OnKillActive()) return FALSE;
  // Reached only if the base class lets the page go; a refusal leaves the preview as it is.
  RestoreFeedback();
  return TRUE;
}

void ZTTransformPage::OnEditChange() { SetModified(TRUE); }

void ZTTransformPage::OnTimer(UINT_PTR id) {
  if (id != kUndoButtonTimer) {
    CPropertyPage::OnTimer(id);
    return;
  }
  KillTimer(kUndoButtonTimer);
  EnableUndoButton(TRUE);
  // Runs from the message loop after the apply has returned; with the copy box checked, Apply is
  // enabled again so the same values can make another copy.
  SetModified(CopyChecked() ? TRUE : FALSE);
}

void ZTTransformPage::OnUndo() {
  RestoreFeedback();
  ZTModelView* view = GetModelView();
  // SendMessage returns only after the command is handled, so the boxes and the restarted tool
  // below work from the state after the undo.
  if (view) view->SendMessage(WM_COMMAND, kUndoCommand, 0);
  BuildBoundingBoxes(AlwaysMatch);
  if (PreviewTool* tool = GetTool()) {
    tool->Deactivate();
    tool->ActivateHosted(view, 1);
  }
  EnableUndoButton(FALSE);
  ResetValues(1);
}
