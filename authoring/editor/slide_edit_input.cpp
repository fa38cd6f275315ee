// The slide editor's input: mouse, keys, cursor and the in-place editor's
// messages go to the tool host, and the framework follows while no tool
// operation runs; the tool commands; the focus and mouse helpers of the
// tool operations.
#include <platform/afx/ole_client_item.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndul50/toolbar.h>

#include "app/cntr_item.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_button_state.h"
#include "editor/tool_host.h"
#include "objects/measures.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"


namespace {

// Control bars by their mask bit: Tools and Component.
constexpr int kToolsBar = 2;
constexpr int kComponentBar = 32;

constexpr int kSelectTool = 0;
constexpr int kPathTool = 1;
constexpr int kShapeTool = 4;
constexpr int kPrintMasterTemplates = 11;
constexpr int k3DTextTool = 14;

// The capability every selected item needs before the Path tool can work on the selection.
constexpr LONG kQueryEffects = 4;
constexpr DWORD kCanTakePath = 64;

// Both bars are repainted because the current tool's button may sit on either: the tool buttons on
// one, the component buttons on the other. A bar that is absent or is not a bxCToolBar fails the
// cast and is skipped.
void RepaintToolBars() {
  bxCMainWnd* main = qndGetMainWnd();
  if (main == nullptr) return;
  for (int bit : {kToolsBar, kComponentBar}) {
    if (auto* bar = dynamic_cast<bxCToolBar*>(main->GetControlBar(bit))) bar->InvalidateButtons(0, 0);
  }
}

}  // namespace

// Walks the document's client items and returns the first that is active inside this document,
// with or without its own menus. An item open in a window of its own has another state and does
// not count.
COleClientItem* bxCSlideEditView::GetInPlaceItem() {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return nullptr;
  for (COleClientItem* item : doc->GetClientItems()) {
    const UINT state = item->GetItemState();
    if (state == COleClientItem::activeState || state == COleClientItem::activeUIState) return item;
  }
  return nullptr;
}

// TRUE tells the caller that an item was closed. ButtonDown and OnEscape then stop, so the click
// or key that ends in-place editing does nothing else.
BOOL bxCSlideEditView::CloseInPlaceItem() {
  COleClientItem* item = GetInPlaceItem();
  if (item == nullptr) return FALSE;
  HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  item->Close();
  ::SetCursor(old);
  return TRUE;
}

// Call this after the tool host has handled the message, because the state that counts is the one
// the host leaves behind. Default() passes on the message being handled. For a right button
// release the system's default is to send WM_CONTEXTMENU, so a release that leaves an operation
// running brings up no context menu.
void bxCSlideEditView::DefaultWhenIdle() {
  if (m_pToolHost->GetState() == bxStateIdle) Default();
}

// other is the mask of the opposite button: a press that comes while that button is held is
// dropped, so one operation never gets presses of both buttons mixed.
void bxCSlideEditView::ButtonDown(UINT flags, CPoint point, UINT other) {
  if (flags & other) return;
  if (CloseInPlaceItem()) return;
  m_pToolHost->OnButtonDown(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnLButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point, MK_RBUTTON); }
void bxCSlideEditView::OnRButtonDown(UINT flags, CPoint point) { ButtonDown(flags, point, MK_LBUTTON); }

void bxCSlideEditView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (flags & MK_RBUTTON) return;
  m_pToolHost->OnButtonDblClk(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnRButtonDblClk(UINT flags, CPoint point) {
  if (flags & MK_LBUTTON) return;
  m_pToolHost->OnButtonDblClk(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnLButtonUp(UINT flags, CPoint point) {
  if (flags & MK_RBUTTON) return;
  // CheckAutoScroll gets the point by address and runs first, so the host works with whatever
  // values it leaves there.
  CheckAutoScroll(&point);
  m_pToolHost->OnButtonUp(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnRButtonUp(UINT flags, CPoint point) {
  if (flags & MK_LBUTTON) return;
  CheckAutoScroll(&point);
  m_pToolHost->OnButtonUp(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnMouseMove(UINT flags, CPoint point) {
  // The rulers follow the cursor before the tool sees the move. A parent that is not a tab view,
  // or an orientation without a ruler, is passed over.
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(GetParent())) {
    for (int orientation = 0; orientation < 2; ++orientation) {
      if (bxCTabRuler* ruler = tabs->GetRuler(orientation)) ruler->TrackCursor();
    }
  }
  CheckAutoScroll(&point);
  m_pToolHost->OnMouseMove(flags, point.x, point.y);
  DefaultWhenIdle();
}

void bxCSlideEditView::OnKeyDown(UINT key, UINT, UINT) {
  m_pToolHost->OnKeyDown(key);
  // Unlike the mouse handlers, keys go on to the framework even while an operation runs.
  Default();
}

BOOL bxCSlideEditView::OnSetCursor(CWnd* wnd, UINT, UINT) {
  // m_hCursor serves one cursor message over this window and is then cleared. After that the tool
  // host decides, and the framework comes last.
  if (m_hCursor != 0 && wnd == this) {
    ::SetCursor(m_hCursor);
    m_hCursor = 0;
    return TRUE;
  }
  if (m_pToolHost->OnSetCursor()) return TRUE;
  return static_cast<BOOL>(Default());
}

LRESULT bxCSlideEditView::OnTextEditorMessage(WPARAM wParam, LPARAM lParam) {
  return m_pToolHost->OnTextEditorMessage(txNoticeMessage, wParam, lParam);
}

LRESULT bxCSlideEditView::OnTextToolDone(WPARAM, LPARAM) {
  // The message may arrive when the operation has already ended, and an idle host must not be sent
  // to the finish state again.
  if (m_pToolHost->GetState() != bxStateIdle) m_pToolHost->SetState(bxStateFinish, nullptr, kStateKindPlain);
  return 0;
}

// Tools.

void bxCSlideEditView::RestoreTool() {
  // Selects the remembered tool again, but not while an object is being edited, since changing the
  // tool would disturb that edit.
  if (m_pToolHost->GetEditedObject() == nullptr) m_pToolHost->SelectTool(m_nCurrentTool, FALSE);
}

void bxCSlideEditView::SelectComponentTool(int index) {
  m_nCurrentTool = bxToolPlacement;
  m_pToolHost->SelectTool(bxToolPlacement, FALSE);
  // InsertComponentAtRect reads this index later, when the area has been dragged out, and refuses
  // a negative one.
  m_nComponentIndex = index;
  RepaintToolBars();
}

void bxCSlideEditView::OnToolCommand(UINT id) {
  // The message map sends 16 consecutive ids here, so tool runs from 0 to 15; BX_ID_TOOL_FIRST + 4
  // gives 4, the Shape tool.
  const int tool = static_cast<int>(id) - BX_ID_TOOL_FIRST;
  RepaintToolBars();
  // 3D text needs the 3D program; the print-master templates are a command of their own.
  const BOOL again = tool == kShapeTool || tool == kPathTool;
  const BOOL unavailable = tool == k3DTextTool && !Is3DTextAvailable();
  // Choosing the current tool again does nothing, except for Shape and Path: their buttons also
  // carry a kind, which may have changed while the tool stayed the same.
  if ((tool != m_nCurrentTool || again) && !unavailable && tool != kPrintMasterTemplates) {
    // The kind is taken from the button before SelectTool, so that the tool starts with the new
    // one.
    if (tool == kShapeTool) FollowShapeButton();
    if (tool == kPathTool) FollowPathButton();
    m_pToolHost->SelectTool(tool, FALSE);
    if (tool == kShapeTool) SetCursorById(32515, TRUE);
    const BOOL picks = (tool >= 7 && tool <= 10) || tool == k3DTextTool;
    // These tools may leave the host without a current tool once SelectTool returns. The view then
    // records the Select tool, so that no button stays checked for a tool that is not there.
    m_nCurrentTool = picks && m_pToolHost->GetCurrentTool() == nullptr ? kSelectTool : tool;
  }
  RepaintToolBars();
}

void bxCSlideEditView::OnUpdateToolCommand(CCmdUI* ui) {
  const int tool = static_cast<int>(ui->m_nID) - BX_ID_TOOL_FIRST;
  bxToolViewFacts facts{m_nPageKind, m_nCurrentTool};
  // Only the Path tool looks at the selection, and only the 3D text tool at the 3D program.
  if (tool == kPathTool)
    facts.selectionTakesPath =
        !HasNoMembers(m_pItemSelection) && SupportsAll(m_pItemSelection, kQueryEffects, kCanTakePath);
  if (tool == k3DTextTool) facts.has3DProgram = Is3DTextAvailable() != FALSE;
  const bxToolButtonState state = bxToolButtonStateOf(tool, facts);
  qndEnableCommand(ui, state.enabled);
  ui->SetCheck(state.checked ? 1 : 0);
}

// Each press undoes one level: first the in-place item, then the tool, and only with the Select
// tool current and no tool in the host the selection.
void bxCSlideEditView::OnEscape() {
  if (CloseInPlaceItem()) return;
  if (m_nCurrentTool != kSelectTool || m_pToolHost->GetCurrentTool() != nullptr) {
    m_pToolHost->SelectTool(kSelectTool, FALSE);
    m_nCurrentTool = kSelectTool;
    RepaintToolBars();
    return;
  }
  qxSelect(m_pViewPort, GetCurrentPage(), nullptr, 3);
  RestoreTool();
}

void bxCSlideEditView::FollowShapeButton() {
  bxCMainWnd* main = qndGetMainWnd();
  if (main == nullptr) return;
  const UINT kind = main->GetToolsBar().GetShapeKind();
  // Bits 8 to 15 hold the class, so 0x1234 is compared as 0x1200. A button kind of another class
  // leaves the last shape kind in force.
  if ((kind & 0xFF00) == qxClassItem) m_dwShapeKind = kind;
}

void bxCSlideEditView::FollowPathButton() {
  bxCMainWnd* main = qndGetMainWnd();
  if (main == nullptr) return;
  m_dwPathKind = qxItemType(main->GetToolsBar().GetPathKind() == BX_PATH_FREEHAND ? qxKindFreehand : qxKindPolygon);
}

// Returns 0 when the item has no container item and 1 for a static picture, which has no server to
// run; otherwise the result of the verb.
LONG bxCSlideEditView::ActivateOleItem(qxObject* item) {
  // Only an item the document holds is trusted as a container item.
  COleClientItem* container = bxFindContainerItem(GetQndDoc(), item);
  if (container == nullptr) return 0;
  if (container->GetType() == OT_STATIC) return 1;
  if (bxCMainWnd* main = qndGetMainWnd()) main->SetFocusQuiet();
  SetFocusQuietly();
  HCURSOR old = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  // A negative key state means Ctrl is down: the object then opens in its own window instead of
  // running its primary verb.
  const BOOL ran = container->DoVerb(::GetKeyState(VK_CONTROL) < 0 ? OLEIVERB_OPEN : OLEIVERB_PRIMARY, this);
  ::SetCursor(old);
  return ran;
}

// Places the text editor's view over the edited object again from its page geometry. frame[0] and
// frame[1] are the position and go through PageToClient; frame[2] and frame[3] are sizes and need
// only the zoom.
void bxCSlideEditView::FollowEditedObject() {
  qxObject* edited = m_pToolHost->GetEditedObject();
  if (edited == nullptr) return;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(edited, &geometry) != qxOK) return;
  LONG left = 0, top = 0;
  PageToClient(0, &left, &geometry.frame[0]);
  PageToClient(1, &top, &geometry.frame[1]);
  qxMeasure width{qxUnitScreen, 0}, height{qxUnitScreen, 0};
  qxConvertMeasure(&geometry.frame[2], qxUnitScreen, m_nZoom, &width);
  qxConvertMeasure(&geometry.frame[3], qxUnitScreen, m_nZoom, &height);
  qxTextEditRec edit{};
  edit.states[qxTeViewRect] = edit.states[qxTeZoom] = qxStateValid;
  edit.viewRect[0] = left;
  edit.viewRect[1] = top;
  // A screen measure holds pixels in its low word and the zoom in its high word, so only the low
  // word is added. With left 40 and a width value of 0x03E80078 (120 pixels at zoom 1000) the
  // right edge is 160.
  edit.viewRect[2] = left + static_cast<SHORT>(width.value & 0xFFFF);
  edit.viewRect[3] = top + static_cast<SHORT>(height.value & 0xFFFF);
  edit.zoom = static_cast<SHORT>(m_nZoom);
  qxSetTextEditView(edited, &edit);
}

// Focus and mouse helpers of the tool operations.

void bxCSlideEditView::SetFocusQuietly() {
  // SetFocus delivers WM_SETFOCUS before it returns, so the flag is still set when OnSetFocus runs
  // and keeps it from handing the focus to the text edit window.
  m_bSettingFocus = TRUE;
  SetFocus();
  m_bSettingFocus = FALSE;
}

BOOL bxCSlideEditView::HasMouseCapture() const { return ::GetCapture() == m_hWnd; }

void bxCSlideEditView::CaptureMouse() { SetCapture(); }

void bxCSlideEditView::ReleaseMouse() {
  // ReleaseCapture would end the capture whichever window of the thread holds it, so it is called
  // only when this view does.
  if (HasMouseCapture()) ::ReleaseCapture();
}
