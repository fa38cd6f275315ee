/*
 * Supplies the default behaviour that tools inherit: most input handlers do nothing, feedback
 * calls pass to the view, and the context menu and the Delete key act on the selection. Releasing
 * Delete leads to DeleteSelection, which asks about the last lights, measures the area to redraw,
 * deletes and then repaints. The view pointer set by Activate is what most of these paths depend
 * on, so they return quietly while it is null.
 */
#include "tools/tool.h"

#include <platform/afx/menu.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>

#include "MODEL/POLYEDIT/cut_polygon.h"
#include "geometry/element_table.h"
#include "geometry/object_store.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "tools/tool_ids.h"
#include "tools/view_dc.h"
#include "views/model_view.h"

namespace {

// A null record or a slot not in use counts as no light, so raw table lookups can be passed in
// unchecked.
bool IsLightRecord(const ObjectRecord* record) {
  return record && ObjectInUse(*record) && ObjectKind(*record) == kKindLight;
}

CRect ToRect(const WindowRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

}  // namespace

Tool::~Tool() = default;

void Tool::SetCursorState(int state) { cursorState = state; }

void Tool::DrawFeedbackInView() {
  if (!view) return;
  ViewDc dc(view);
  if (dc.Get()) DrawFeedback(dc.Get());
}

void Tool::DrawFeedback(CDC*) {}

void Tool::ApplyFields() {}

void Tool::UpdateDrag() {}

void Tool::Activate(ZTModelView* activeView) {
  view = activeView;
  shiftState = altState = ctrlState = 0;
  leftButton = rightButton = 0;
}

// The view pointer stays set, and Restart relies on that: after a Cancel it activates the tool
// again in the same view.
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

void Tool::ShowFeedback() {
  if (view) view->ShowHandlesAt(ToRect(TheSelectionManager().GetBoundsRect(0)));
}

void Tool::PaintFeedback(CDC* dc) {
  if (view) view->PaintHandles(dc);
}

void Tool::HideFeedback() {
  if (view) view->HideHandles();
}

void Tool::PaintDragFeedback(CDC*) {}

int Tool::OnLButtonDown(CPoint*) { return 0; }

int Tool::OnLButtonUp(CPoint*) { return 0; }

int Tool::OnLButtonDblClk(CPoint*) { return 0; }

void Tool::OnRButtonDown(CPoint*) {}

void Tool::OnRButtonUp(CPoint*) {}

void Tool::OnMouseMove(CPoint* point) { lastPoint = *point; }

void Tool::OnChar(UINT, UINT, UINT) {}

// Acting on the release means a held Delete key, which repeats its key-down message, still deletes
// once.
void Tool::OnKeyUp(UINT nChar, UINT, UINT) {
  if (nChar == VK_DELETE) DeleteSelection();
}

void Tool::OnKeyDown(UINT, UINT, UINT) {}

void Tool::OnContextMenu(CWnd* wnd, int x, int y) {
  CPoint point(x, y);
  if (wnd) wnd->ScreenToClient(&point);
  const int index = GetContextMenuIndex(&point);
  if (index < 0) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_TOOL_CONTEXT_MENU)) return;
  // A selection with lights has the object popup too; the commands' update
  // handlers disable what lights cannot take.
  CMenu* popup = menu.GetSubMenu(index >= 2 ? 1 : index);
  // TrackPopupMenu takes screen coordinates, so it gets the untouched x and y; only the copy in
  // point was converted.
  if (popup) popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, AfxGetMainWnd());
}

// Counts the lights in the whole object table, then takes off the selected ones: with 3 lights and
// 2 selected, 1 is left and the result is 0; with all 3 selected it is 1.
int Tool::IsDeletingLastLight() {
  int lights = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (IsLightRecord(GetObjectRecordRaw(static_cast<std::int16_t>(h)))) ++lights;
  // A scene that had no light to begin with stops here; otherwise its zero count would pass the
  // final test and raise the question for any selection.
  if (lights == 0) return 0;
  // Every selected object goes, the members of selected groups with it:
  // each light among them is one light fewer.
  SelectionManager& manager = TheSelectionManager();
  const int selected = manager.Count(AlwaysMatch);
  const std::unique_ptr<std::int16_t[]> list = selected > 0 ? manager.List(AlwaysMatch) : nullptr;
  for (int i = 0; list && i < selected; ++i)
    if (IsLightRecord(GetObjectRecordRaw(list[static_cast<std::size_t>(i)]))) --lights;
  return lights <= 0 ? 1 : 0;
}

HCURSOR Tool::GetCursor() { return ::LoadCursorA(0, IDC_ARROW); }

UINT Tool::GetPromptId() { return IDS_TOOL_IDLE_PROMPT; }

void Tool::GetStatusText(CString& text) { text = " "; }

int Tool::GetContextMenuIndex(CPoint*) { return -1; }

void Tool::GetChangeRect(RECT* out) {
  SelectionManager& manager = TheSelectionManager();
  const WindowRect bounds = manager.GetBoundsRect(1);
  *out = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
  if (!view || !view->GetRenderDevice()) return;
  // Selected lights or visible motion paths widen the area from the selection's bounds to the
  // whole client area.
  if (manager.Count(IsLightObject) > 0 || (RenderDeviceIsReady() && MotionPathsShown())) view->GetClientRect(out);
}

void Tool::DeleteSelection() {
  if (!view) return;
  SelectionManager& manager = TheSelectionManager();
  if (manager.Count(IsObjectSelected) <= 0) return;
  // The message box appears only when the check returns 1, and any answer but OK leaves before
  // anything has changed.
  if (IsDeletingLastLight() == 1 &&
      AfxMessageBox(IDS_LAST_LIGHT_DELETED, MB_OKCANCEL, IDS_LAST_LIGHT_DELETED) != IDOK)
    return;
  FreeBooleanWorkArrays();
  view->HideHandles();
  RECT change;
  // Measured before the deletion, because the rectangle comes from the bounds and lights of the
  // current selection.
  GetChangeRect(&change);
  DeleteSelectedObjects(1, 1, 1);
  Services().SetLastCommandId(ID_LAST_COMMAND_CLEAR);
  if (RenderDevice* device = view->GetRenderDevice()) device->RedrawRect(&change);
  if (g_sceneContext) g_sceneContext->Registry().FindUnusedImages();
  manager.InvalidateAllScreenRects();
  view->InvalidateScene();
}

void FormatPointerCoordinates(CString& text, const float scene[3]) {
  CString parts[3];
  // Truncation works the same way on both sides of zero: 10 becomes 24.7 and shows as 24, and -10
  // shows as -24.
  for (int i = 0; i < 3; ++i) parts[i].Format("%d", static_cast<int>(std::trunc(scene[i] * 2.47)));
  CString format;
  format.LoadString(IDS_POINTER_COORDINATES);
  const LPCSTR args[] = {parts[0], parts[1], parts[2]};
  AfxFormatStrings(text, format, args, 3);
}

// Corners (30, 5) and (10, 20) give left 10, top 5, right 30, bottom 20, so a drag may run in any
// direction.
void MakeNormalizedRect(RECT* out, int x1, int y1, int x2, int y2) {
  *out = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
