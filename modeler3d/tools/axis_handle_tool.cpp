/*
 * Draws three coloured axis lines with lettered boxes over the selection and runs the drags that
 * start on them. ShowGizmo works out the axis frame and the line ends, saves the pixels below and
 * draws; EraseGizmo puts those pixels back. Drawing and hit testing both take their boxes from
 * LayoutBoxes, so a click matches what is seen. A drag goes through BeginHandleDrag, DrawFeedback
 * and EndHandleDrag, and a press off the handles becomes a band selection.
 */
#include "tools/axis_handle_tool.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "tools/view_dc.h"
#include "views/model_view.h"

namespace {

constexpr float kAxisLength = 20.0f;
constexpr int kBoxHalf = 10;
// Ends closer than this on both axes are pushed apart to kSpreadTo.
constexpr int kTooClose = 19;
// A box is 20 pixels wide, so 22 between centres leaves a gap of 2.
constexpr int kSpreadTo = 22;
constexpr char kAxisLetters[] = "XYZ";
const COLORREF kAxisColors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

int SignOf(int value) { return value < 0 ? -1 : 1; }

// Scales the three axis columns to unit length one after another, each
// made square to the ones before.
void Orthonormalise(Matrix4& m) {
  double axes[3][3];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) axes[c][r] = m.m[4 * r + c];
  // Columns (2, 0, 0) and (1, 1, 0) become (1, 0, 0) and (0, 1, 0): the second loses its part
  // along the first before it is scaled. A column of length 0 is left as it is.
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < c; ++k) {
      const double dot = axes[c][0] * axes[k][0] + axes[c][1] * axes[k][1] + axes[c][2] * axes[k][2];
      for (int r = 0; r < 3; ++r) axes[c][r] -= dot * axes[k][r];
    }
    const double length = std::sqrt(axes[c][0] * axes[c][0] + axes[c][1] * axes[c][1] + axes[c][2] * axes[c][2]);
    if (length > 0)
      for (double& v : axes[c]) v /= length;
  }
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m.m[4 * r + c] = static_cast<float>(axes[c][r]);
}

int SurfaceHeight(ZTModelView* view) {
  CRect client;
  view->GetClientRect(&client);
  return client.Height();
}

}  // namespace

AxisHandleTool::AxisHandleTool() = default;

AxisHandleTool::~AxisHandleTool() = default;

void AxisHandleTool::ActivateHosted(ZTModelView* activeView, int blink) {
  BandSelectDragTool::ActivateHosted(activeView, blink);
  if (view && TheSelectionManager().Count(IsObjectSelected) > 0) {
    // The handles go first; otherwise ShowGizmo would save them with the pixels below and bring
    // them back on erasing.
    view->HideHandles();
    ShowGizmo();
  }
}

void AxisHandleTool::Deactivate() {
  // Erased before the handles are drawn, since putting the saved pixels back afterwards could wipe
  // them out.
  EraseGizmo();
  if (view) {
    const WindowRect bounds = TheSelectionManager().GetBoundsRect(0);
    ViewDc dc(view);
    if (dc.Get()) view->DrawHandlesAt(dc.Get(), CRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
  }
  Tool::Deactivate();
}

void AxisHandleTool::Cancel() { EraseGizmo(); }

void AxisHandleTool::Restart() {
  if (TheSelectionManager().Count(IsObjectSelected) > 0) ShowGizmo();
}

void AxisHandleTool::ShowFeedback() { ShowGizmo(); }

void AxisHandleTool::PaintFeedback(CDC*) {
  if (!view || !gizmoShown) return;
  ViewDc dc(view);
  if (dc.Get()) DrawGizmo(dc.Get());
}

void AxisHandleTool::HideFeedback() { EraseGizmo(); }

int AxisHandleTool::OnLButtonDown(CPoint* point) {
  if (BandSelectDragTool::OnLButtonDown(point) == 1) return 1;
  // 0 for a press off the boxes, 1 to 3 for X to Z.
  pressedAxis = HitTestAxis(*point);
  return 0;
}

int AxisHandleTool::OnLButtonUp(CPoint* point) { return BandSelectDragTool::OnLButtonUp(point); }

// A single selected object gives its own axes as the camera sees them; any other selection gives
// the world's axes. Scale is removed so that each line has the same length in view space, and
// translation because the lines start from the selection's centre.
Matrix4* AxisHandleTool::GetAxisFrame(Matrix4* m) {
  const Matrix4 cameraView = ActiveCameraView();
  SelectionManager& manager = TheSelectionManager();
  if (manager.Count(IsObjectSelected) == 1) {
    const std::int16_t handle = manager.At(0, IsObjectSelected);
    Matrix4 world;
    ComputeObjectWorldMatrix(handle, 0, &world);
    Mat4Multiply(GetObjectRecord(handle)->transform.m, world.m, world.m);
    Mat4Multiply(world.m, cameraView.m, m->m);
    Orthonormalise(*m);
  } else {
    *m = cameraView;
  }
  m->ClearTranslation();
  return m;
}

void AxisHandleTool::ShowGizmo() {
  if (!view) return;
  // An old gizmo still on screen would otherwise be saved as part of the background.
  EraseGizmo();
  GetAxisFrame(&axisFrame);
  SelectionManager& manager = TheSelectionManager();
  if (manager.Count(IsNotGroupObject) < 1) return;
  const WindowRect bounds = manager.GetBoundsRect(0);
  ComputeHandleEnds(CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
  // Set before drawing, because DrawGizmo does nothing while this is 0.
  gizmoShown = 1;
  ViewDc dc(view);
  if (!dc.Get()) return;
  CRect boxes[3];
  // Called here for gizmoRect, which it sets and Save needs; DrawGizmo lays the boxes out again
  // for itself.
  LayoutBoxes(boxes);
  underGizmo_.Save(dc.Get()->GetSafeHdc(), gizmoRect);
  DrawGizmo(dc.Get());
}

void AxisHandleTool::ComputeHandleEnds(CPoint origin) {
  const int height = SurfaceHeight(view);
  double x = 0, y = 0, z = 0;
  // Window y counts down and the projection's y counts up, so it is flipped both ways: in a view
  // 600 high, 100 becomes 499, and 499 comes back as 100.
  ScreenToView(origin.x, height - 1 - origin.y, 0, &x, &y, &z);
  handleEnds[0] = origin;
  for (int axis = 0; axis < 3; ++axis) {
    const double px = x + axisFrame.m[axis] * kAxisLength;
    const double py = y + axisFrame.m[4 + axis] * kAxisLength;
    const double pz = z + axisFrame.m[8 + axis] * kAxisLength;
    std::int16_t sx = 0, sy = 0;
    ViewPointToScreen(px, py, pz, &sx, &sy);
    handleEnds[axis + 1] = CPoint(sx, height - 1 - sy);
  }
}

void AxisHandleTool::LayoutBoxes(CRect boxes[3]) {
  // Copies, so that only the boxes are pushed apart and the lines still end at the projected
  // points.
  CPoint ends[3] = {handleEnds[1], handleEnds[2], handleEnds[3]};
  static constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : kPairs) {
    CPoint& a = ends[pair[0]];
    CPoint& b = ends[pair[1]];
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) > kTooClose || std::abs(dy) > kTooClose) continue;
    // Pushes along the axis with the larger distance. Centres 10 apart in x and 4 in y move 6 each
    // and end 22 apart; two equal points go apart vertically by 11 each.
    if (std::abs(dy) < std::abs(dx)) {
      const int push = (kSpreadTo - std::abs(dx)) / 2 * SignOf(dx);
      a.x -= push;
      b.x += push;
    } else {
      const int push = (kSpreadTo - std::abs(dy)) / 2 * SignOf(dy);
      a.y -= push;
      b.y += push;
    }
  }
  // One pixel in size because UnionRect ignores an empty rectangle and would lose the origin.
  CRect area(handleEnds[0].x, handleEnds[0].y, handleEnds[0].x + 1, handleEnds[0].y + 1);
  for (int i = 0; i < 3; ++i) {
    boxes[i] = CRect(ends[i].x - kBoxHalf, ends[i].y - kBoxHalf, ends[i].x + kBoxHalf, ends[i].y + kBoxHalf);
    area.UnionRect(&area, &boxes[i]);
  }
  CRect client(0, 0, 0, 0);
  if (view) view->GetClientRect(&client);
  // Moves the whole layout back into the view: a bottom of 612 in a view 600 high gives dy = -12.
  // The bottom and right edges are tested last, so they win when the view is too small.
  int dx = 0, dy = 0;
  if (area.top < client.top) dy = client.top - area.top;
  if (area.left < client.left) dx = client.left - area.left;
  if (area.bottom + dy > client.bottom) dy = client.bottom - area.bottom;
  if (area.right + dx > client.right) dx = client.right - area.right;
  area.OffsetRect(dx, dy);
  for (int i = 0; i < 3; ++i) boxes[i].OffsetRect(dx, dy);
  gizmoRect = area;
}

void AxisHandleTool::DrawGizmo(CDC* dc) {
  if (!gizmoShown) return;
  CRect boxes[3];
  LayoutBoxes(boxes);
  CPen pens[3];
  CPen* oldPen = nullptr;
  for (int axis = 0; axis < 3; ++axis) {
    pens[axis].CreatePen(PS_SOLID, 1, kAxisColors[axis]);
    CPen* previous = dc->SelectObject(&pens[axis]);
    // Only the first call returns the context's own pen; the later ones return the pens made here.
    // It must be back in place before those are destroyed.
    if (axis == 0) oldPen = previous;
    dc->MoveTo(handleEnds[0]);
    dc->LineTo(handleEnds[axis + 1]);
  }
  if (oldPen) dc->SelectObject(oldPen);
  CBrush* black = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  CBrush* white = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  CGdiObject* oldFont = dc->SelectStockObject(ANSI_VAR_FONT);
  const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
  const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 0));
  for (int axis = 0; axis < 3; ++axis) {
    dc->FillRect(&boxes[axis], black);
    dc->FrameRect(&boxes[axis], white);
    CRect text = boxes[axis];
    dc->DrawText(&kAxisLetters[axis], 1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
  if (oldFont) dc->SelectObject(oldFont);
}

void AxisHandleTool::EraseGizmo() {
  const bool shown = gizmoShown != 0;
  // Cleared before any repaint, so that PaintFeedback does not draw the gizmo again while it is
  // being removed.
  gizmoShown = 0;
  if (!shown || !view || !view->m_hWnd) return;
  // What lay under the gizmo goes back: the view's own repaint may not
  // have the picture (an OpenGL display draws straight to the window).
  ViewDc dc(view);
  if (dc.Get() && underGizmo_.Restore(dc.Get()->GetSafeHdc())) return;
  view->InvalidateRect(&gizmoRect, FALSE);
  view->UpdateWindow();
}

// Replaces any earlier copy. An empty rectangle or a failed allocation leaves nothing saved, and
// Restore then answers false so that EraseGizmo repaints the view instead.
void SavedPixels::Save(HDC window, const RECT& rect) {
  Free();
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width < 1 || height < 1) return;
  memory_ = ::CreateCompatibleDC(window);
  bitmap_ = ::CreateCompatibleBitmap(window, width, height);
  if (!memory_ || !bitmap_) {
    Free();
    return;
  }
  old_ = ::SelectObject(memory_, bitmap_);
  ::BitBlt(memory_, 0, 0, width, height, window, rect.left, rect.top, SRCCOPY);
  rect_ = rect;
}

bool SavedPixels::Restore(HDC window) {
  if (!bitmap_) return false;
  ::BitBlt(window, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, memory_, 0, 0, SRCCOPY);
  // A copy is good for one restore; a second call finds no bitmap and returns false.
  Free();
  return true;
}

void SavedPixels::Free() {
  // The bitmap has to be out of the memory context before it can be deleted. The handles are
  // zeroed at the end, so calling this twice does no harm.
  if (memory_ && old_) ::SelectObject(memory_, old_);
  if (bitmap_) ::DeleteObject(bitmap_);
  if (memory_) ::DeleteDC(memory_);
  memory_ = 0;
  bitmap_ = 0;
  old_ = 0;
}

// Returns 1 to 3 for X to Z, or 0 for a miss or a hidden gizmo. Where boxes overlap, the earlier
// axis wins.
int AxisHandleTool::HitTestAxis(CPoint point) {
  if (!gizmoShown) return 0;
  CRect boxes[3];
  LayoutBoxes(boxes);
  for (int axis = 0; axis < 3; ++axis)
    if (boxes[axis].PtInRect(point)) return axis + 1;
  return 0;
}

void AxisHandleTool::BeginHandleDrag() {
  // Keeps DrawFeedback from drawing an outline if erasing the gizmo forces a repaint.
  suppressFeedback = 1;
  EraseGizmo();
  suppressFeedback = 0;
  // The starting state, which EndHandleDrag brings back after a live drag.
  SaveSelectionState();
  if (!liveDevice) BuildBoundingBoxes(AlwaysMatch);
  outlineShown_ = false;
}

void AxisHandleTool::DrawFeedback(CDC* dc) {
  if (bandSelecting) {
    BandSelectDragTool::DrawFeedback(dc);
    return;
  }
  const int axis = DraggedAxis();
  if (liveDevice || axis == 0 || suppressFeedback || !view) return;
  // The outline erases itself: every other call takes it off again.
  if (outlineShown_) {
    OutlineHideRequest = 1;
    ProjectBoundingBoxes(view);
    outlineShown_ = false;
    return;
  }
  const Matrix4 moved = DragMove(axis);
  // The projection reads the global ViewMatrix, so the dragged view is put there for one call and
  // the old one restored.
  const Matrix4 saved = ViewMatrix;
  ViewMatrix = ActiveCameraView();
  ViewMatrix.Concatenate(moved);
  OutlineRebuilt = 1;
  ProjectBoundingBoxes(view);
  ViewMatrix = saved;
  outlineShown_ = true;
}

int AxisHandleTool::EndHandleDrag(CPoint* point, int axis) {
  const bool live = liveDevice && dragState == 1 && !cancelled && !bandSelecting && axis != 0;
  // A live drag has already changed the objects. They go back to their starting state first, so
  // that ApplyHandleDrag does not add the move a second time.
  if (live) RestoreSelectionState();
  if (BandSelectDragTool::OnLButtonUp(point) != 0) {
    ShowGizmo();
    return 1;
  }
  // No axis was held, so the drag was a band selection. Returns 1 here and when the base class
  // took the event, 0 once a handle drag was applied.
  if (axis == 0) {
    SelectByBand(point);
    ShowGizmo();
    return 1;
  }
  ApplyHandleDrag();
  if (view) view->InvalidateScene();
  ShowGizmo();
  return 0;
}

HCURSOR AxisHandleTool::HandleCursor(UINT handleCursor, UINT cursor) {
  // The arrow is a system cursor and needs no module; the other two come from the program's
  // resources.
  if (bandSelecting) return ::LoadCursorA(0, IDC_ARROW);
  const bool overHandle = HitTestAxis(lastPoint) != 0;
  return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(overHandle ? handleCursor : cursor));
}
