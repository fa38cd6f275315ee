/*
 * Selects, moves and scales objects and resizes the working area, all with one drag tool. The
 * press chooses a mode from what lies under the pointer and the keys held; with no mode set the
 * drag is a selection band. UpdateDrag turns the pointer into move and scale fields, and
 * ApplyFields carries them out, at each step with a live device and at the release without one.
 * The fields change meaning with the mode: the first holds a fixed point, a kind of move or a
 * working-area marker, the second a scale factor or the aspect choice.
 */
#include "tools/selection_tool.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scalar_math.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "render/offscreen_buffer.h"
#include "scene/selection_filters.h"
#include "tools/selection_tool_ids.h"
#include "views/model_view.h"

SelectionTool& TheSelectionTool() {
  static SelectionTool tool;
  return tool;
}

namespace {

constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kNudgePixels = 10;
constexpr int kFineNudgePixels = 1;
constexpr float kDepthNudge = 10.0f;
constexpr float kFineDepthNudge = 1.0f;

constexpr UINT kPromptIdle = IDS_SELECT_PROMPT;
constexpr UINT kPromptBand = IDS_SELECT_BAND_PROMPT;
constexpr UINT kPromptSelectInGroup = IDS_SELECT_IN_GROUP_PROMPT;
constexpr UINT kPromptAddToSelection = IDS_ADD_TO_SELECTION_PROMPT;
constexpr UINT kPromptInsideSelection = IDS_MOVE_PROMPT;
constexpr UINT kPromptOverHandle = IDS_SCALE_HANDLE_PROMPT;
constexpr UINT kPromptMoving = IDS_MOVING_PROMPT;
constexpr UINT kPromptScaling = IDS_SCALING_PROMPT;
constexpr UINT kPromptOverMarker = IDS_WORKING_AREA_MARKER_PROMPT;
// The framework's texts: the working-area drag prompt, the coordinates.
constexpr UINT kPromptResizingArea = 59160;
constexpr UINT kStatusCoordinates = 59143;
constexpr UINT kStatusScale = IDS_SCALE_STATUS;
constexpr UINT kStatusWorkingArea = IDS_WORKING_AREA_STATUS;
constexpr int kCursorMove = IDC_SELECTION_MOVE;
constexpr int kCursorScale = IDC_SELECTION_SCALE;
constexpr int kCursorDepth = IDC_SELECTION_DEPTH;

// cursorState while a move is under way: which cursor was set last.
constexpr int kCursorInside = 1;
constexpr int kCursorOutside = 2;

int IsLightRecord(const ObjectRecord* record) { return ObjectKind(*record) == kKindLight ? 1 : 0; }

int IsNonLightRecord(const ObjectRecord* record) { return ObjectKind(*record) != kKindLight ? 1 : 0; }

RECT ToRect(const WindowRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A cursor that cannot be loaded is replaced by the arrow, as SetCursor would remove the pointer
// from the screen when given null.
HCURSOR ResourceCursor(int id) {
  HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  return cursor ? cursor : ::LoadCursorA(0, IDC_ARROW);
}

// The rectangle's frame inverted, one pixel wide: drawing it twice removes it.
void InvertFrame(CDC* dc, const RECT& r) {
  if (IsEmptyRect(r)) return;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  // Each pixel must be inverted exactly once, or it would show unchanged. The sides therefore
  // leave out the corner rows, and the guards cover frames one pixel high or wide: a 5 by 3 frame
  // inverts 5 + 5 + 1 + 1 pixels.
  dc->PatBlt(r.left, r.top, w, 1, DSTINVERT);
  if (h > 1) dc->PatBlt(r.left, r.bottom - 1, w, 1, DSTINVERT);
  if (h > 2) {
    dc->PatBlt(r.left, r.top + 1, 1, h - 2, DSTINVERT);
    if (w > 1) dc->PatBlt(r.right - 1, r.top + 1, 1, h - 2, DSTINVERT);
  }
}

void FormatNumber(char* out, std::size_t size, const char* format, double value) {
  std::snprintf(out, size, format, value);
}

}  // namespace

POINT ScaleCentrePoint(const RECT& r, int code) {
  switch (code) {
    case kCentreTopLeft: return POINT{r.left, r.top};
    case kCentreTopRight: return POINT{r.right, r.top};
    case kCentreBottomLeft: return POINT{r.left, r.bottom};
    case kCentreMiddle: return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    case kCentreLeftEdge: return POINT{r.left, (r.top + r.bottom) / 2};
    case kCentreRightEdge: return POINT{r.right, (r.top + r.bottom) / 2};
    case kCentreTopEdge: return POINT{(r.left + r.right) / 2, r.top};
    case kCentreBottomEdge: return POINT{(r.left + r.right) / 2, r.bottom};
    // The bottom right corner also answers for codes that name no fixed point, such as the kinds
    // of move.
    default: return POINT{r.right, r.bottom};
  }
}

// The answer is the point that stays put, opposite the place that was pressed.
int PickScaleCentre(const RECT& r, POINT p) {
  const int a = std::abs(p.x - r.left);
  const int b = std::abs(p.x - r.right);
  const int c = std::abs(p.y - r.top);
  const int d = std::abs(p.y - r.bottom);
  // The difference is small in the middle fifth of the width: between 0 and 100, x = 55 gives |55
  // - 45| = 10, below 20. A press nearer the bottom then holds the top edge. This test comes
  // before the one for the height, so a press in the very middle also holds the top or bottom.
  if (0.2 * (r.right - r.left) > std::abs(a - b)) return d < c ? kCentreTopEdge : kCentreBottomEdge;
  if (0.2 * (r.bottom - r.top) > std::abs(c - d)) return b < a ? kCentreLeftEdge : kCentreRightEdge;
  // The sums are distances to the corners along x and y. The nearest corner is the one being
  // pulled, and the one diagonally across is held.
  if (a + c < b + c && a + c < a + d && a + c < b + d) return kCentreBottomRight;
  if (b + c < a + d && b + c < b + d) return kCentreBottomLeft;
  return a + d < b + d ? kCentreTopRight : kCentreTopLeft;
}

SelectionTool::SelectionTool() : DragTool(kDragAlwaysActs) {
  static constexpr const char* kNames[5] = {"Scale Center", "Scale", "Move X", "Move Y", "Move Z"};
  // Scale 1.0 and moves of 0.0 are the values ApplyFields passes over.
  static constexpr const char* kTexts[5] = {"4", "1.0", "0.0", "0.0", "0.0"};
  fields.AddItems(5);
  for (int i = 0; i < 5; ++i) {
    fields.GetItem(i)->name.Assign(kNames[i]);
    fields.SetText(i, kTexts[i]);
  }
}

SelectionTool::~SelectionTool() = default;

// These setters let a host choose the mode without a press; outside hosted activation they do
// nothing.
void SelectionTool::SetMoveInPlane(int on) {
  if (hosted) movingInPlane = on;
}

void SelectionTool::SetScaling(int on) {
  if (hosted) scaling = on;
}

// Scaling needs this rectangle as well, since ApplyFields takes the fixed point from it.
void SelectionTool::CapturePressRect() {
  if (hosted) TakePressRect();
}

// The bounds as they are at the press serve for the whole drag. Live scaling changes the
// selection's own bounds, so measuring against those would feed each step into the next.
void SelectionTool::TakePressRect() { pressRect = ToRect(TheSelectionManager().GetBoundsRect(0)); }

void SelectionTool::Activate(ZTModelView* activeView) { PreviewTool::Activate(activeView); }

void SelectionTool::Deactivate() { Tool::Deactivate(); }

// The move comes before the scaling, and the device's begin and end calls enclose both.
void SelectionTool::ApplyFields() {
  if (renderDevice) renderDevice->BeginSelectionChange();
  const double moveX = GetFieldFloat(kFieldMoveX);
  const double moveY = GetFieldFloat(kFieldMoveY);
  const double moveZ = GetFieldFloat(kFieldMoveZ);
  const int recalcCamera = renderDevice ? 0 : 1;
  if (moveX != 0.0 || moveY != 0.0 || moveZ != 0.0) {
    MoveSelectionBy(Vector3{static_cast<float>(moveX), static_cast<float>(moveY), static_cast<float>(moveZ)}, 1,
                    applyFlag, recalcCamera, 1);
  }
  const double scale = GetFieldFloat(kFieldScale);
  if (scale != 1.0 && view) {
    const POINT fixed = ScaleCentrePoint(pressRect, Code());
    // Scaling takes y counted up from the bottom: 100 in a view 600 high is passed as 500.
    ScaleSelection(fixed.x, view->GetHeight() - fixed.y, scale, applyFlag, recalcCamera, 1, 1);
  }
  if (renderDevice) renderDevice->EndSelectionChange();
}

bool SelectionTool::NonLightSelected() { return TheSelectionManager().Count(IsNonLightRecord) > 0; }

// Of the handles only the corners scale, and a selection of nothing but lights does not scale at
// all.
bool SelectionTool::OverScaleHandle(POINT point) {
  if (!view) return false;
  const int bit = view->HitTestHandle(point);
  const bool corner = bit == kHandleTopRight || bit == kHandleTopLeft || bit == kHandleBottomRight ||
                      bit == kHandleBottomLeft;
  return corner && NonLightSelected();
}

// Readies what the move will need: the depth for ComputeMoveFields, then either the state that
// each live step goes back to or the boxes that DrawMovedOutline shows.
void SelectionTool::PrepareMove() {
  TakePressDepth();
  if (liveDevice) {
    SaveSelectionState();
  } else {
    BuildBoundingBoxes(AlwaysMatch);
  }
}

int SelectionTool::OnLButtonDown(CPoint* point) {
  // While a right-button band is open the left button is ignored.
  if (rightBand) return 1;
  noPan = 1;
  pressPoint = *point;
  // Bit 0 stands for the left button and bit 1 for the right. With the right one held 2 becomes 3;
  // otherwise the value is 1, which also drops the 4 left by a release.
  buttonFlags = (buttonFlags & 0x2) ? static_cast<std::uint8_t>(buttonFlags | 0x1) : std::uint8_t{1};
  if (DragTool::OnLButtonDown(point) != 0) return 1;
  dragState = 1;
  // An empty last band means that the first drawing has no old frame to take away.
  lastBand_ = RECT{0, 0, 0, 0};
  ClearModes();
  const POINT at{point->x, point->y};
  // The order of these tests decides what a press means: markers, then scale handles, then Ctrl,
  // then the selection's bounds. Ctrl on a corner handle thus scales, while elsewhere it starts a
  // move in depth even off the selection.
  if (const int marker = view ? view->HitTestWorkingAreaMarker(at) : 0; marker != 0) {
    view->SuspendToolFeedback();
    resizingArea = 1;
    // While the area is resized the two scale fields hold the marker and the aspect choice, which
    // is why the reset further down leaves the scale field alone.
    SetFieldInt(kFieldScaleCentre, marker);
    SetFieldInt(kFieldScale, shiftState < 0 ? kAreaKeepsAspect : kAreaFree);
  } else if (OverScaleHandle(at)) {
    view->SuspendToolFeedback();
    scaling = 1;
    TakePressRect();
    // A negative key state means the key is down. Shift or Ctrl scales about the middle.
    SetFieldInt(kFieldScaleCentre, shiftState < 0 || ctrlState < 0 ? kCentreMiddle : PickScaleCentre(pressRect, anchor));
    if (liveDevice) SaveSelectionState();
  } else if (ctrlState < 0) {
    if (view) view->SuspendToolFeedback();
    movingInDepth = 1;
    TakePressRect();
    SetFieldInt(kFieldScaleCentre, kMoveInDepth);
    PrepareMove();
  } else if (TheSelectionManager().HitTestBounds(point->x, point->y)) {
    if (view) view->SuspendToolFeedback();
    movingInPlane = 1;
    TakePressRect();
    SetFieldInt(kFieldScaleCentre, kMoveInPlane);
    PrepareMove();
  } else {
    // A band drag is the one case where the noPan set at the top is taken back.
    noPan = 0;
    if (view) view->SuspendToolFeedback();
  }
  // Nothing of an earlier drag is applied by this one.
  if (!resizingArea) SetFieldFloat(kFieldScale, 1.0f);
  SetFieldFloat(kFieldMoveX, 0.0f);
  SetFieldFloat(kFieldMoveY, 0.0f);
  SetFieldFloat(kFieldMoveZ, 0.0f);
  // 0 matches neither cursor state, so the first move sets a cursor.
  cursorState = 0;
  return 0;
}

// Windows sends this message in place of the second press of a double click, so that press is
// handled like a first one.
int SelectionTool::OnLButtonDblClk(CPoint* point) { return OnLButtonDown(point); }

void SelectionTool::SelectAt(POINT point) {
  TheSelectionManager().SelectAtPoint(point.x, point.y, shiftState < 0 ? 1 : 0, ctrlState < 0 ? 1 : 0,
                                      altState < 0 ? 1 : 0);
}

void SelectionTool::SelectBand() {
  RECT band;
  // A band drawn upwards or to the left has its corners swapped into order here.
  MakeNormalizedRect(&band, anchor.x, anchor.y, current.x, current.y);
  TheSelectionManager().SelectInRect(WindowRect{band.left, band.top, band.right, band.bottom}, shiftState < 0 ? 1 : 0,
                                     ctrlState < 0 ? 1 : 0, altState < 0 ? 1 : 0);
}

int SelectionTool::OnLButtonUp(CPoint* point) {
  if (rightBand) return 1;
  // With the right button still down only the left bit goes; otherwise 4 marks that both are up,
  // and DrawBand then just removes the old frame.
  buttonFlags = (buttonFlags & 0x2) ? static_cast<std::uint8_t>(buttonFlags & ~0x1) : std::uint8_t{4};
  if (DragTool::OnLButtonUp(point) != 0) {
    ClearModes();
    if (view) view->ResumeToolFeedback(1);
    return 1;
  }
  // A release at the exact press point selects in every mode, so the selection can be clicked
  // through. Small travel counts as a click only when no mode is set; in a move it is a move.
  if ((current.x == anchor.x && current.y == anchor.y) || (!AnyModeSet() && IsClick())) {
    SelectAt(POINT{current.x, current.y});
  } else if (!AnyModeSet()) {
    SelectBand();
  } else if (!resizingArea) {
    // With a live device UpdateDrag has already applied the fields, and applying them again would
    // double the change.
    if (TheSelectionManager().HasSelection() && !liveDevice) ApplyFields();
  } else if (view) {
    const RECT area = WorkingAreaDragRect();
    const double zoom = view->GetZoom();
    if (zoom > 0.0) {
      // The drag is measured in window pixels and the area in its own: 300 pixels at zoom 0.5 make
      // 600. A zoom of 0 or less leaves the area as it was.
      view->SetWorkingArea(RoundToInt((area.right - area.left) / zoom), RoundToInt((area.bottom - area.top) / zoom));
    }
  }
  ClearModes();
  if (view) view->ResumeToolFeedback(1);
  return 0;
}

// Starts from the present output rectangle and moves opposite sides by the same amount, so the
// area grows about its centre.
RECT SelectionTool::WorkingAreaDragRect() {
  Rect output;
  ComputeOutputRect(&output);
  RECT r{output.left, output.top, output.right, output.bottom};
  if (!view) return r;
  RECT client{0, 0, 0, 0};
  view->GetClientRect(&client);
  const int marker = Code();
  // The side markers leave the height alone, and further down the top and bottom markers leave the
  // width alone.
  if (marker != kHandleLeftMiddle && marker != kHandleRightMiddle) {
    int dy = current.y - anchor.y;
    // In the upper half dragging up must enlarge: a dy of -10 becomes 10, and the area grows by
    // 20, half at each end.
    if (!(anchor.y >= client.bottom / 2)) dy = -dy;
    r.top -= dy;
    r.bottom += dy;
    if (r.top < 0) {
      // What is cut off at the top also goes from the bottom, which holds the centre: -5 to 205
      // becomes 0 to 200.
      r.bottom += r.top;
      r.top = 0;
    }
  }
  if (marker != kHandleTopMiddle && marker != kHandleBottomMiddle) {
    int dx = current.x - anchor.x;
    if (!(anchor.x >= client.right / 2)) dx = -dx;
    r.left -= dx;
    r.right += dx;
    if (r.left < 0) {
      r.right += r.left;
      r.left = 0;
    }
  }
  if (GetFieldInt(kFieldScale) == kAreaKeepsAspect && OutputHeight > 0) {
    const double ratio = static_cast<double>(OutputWidth) / OutputHeight;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The top and bottom markers set the height and the width follows; for the others the width
    // leads. With an output of 800 by 400, a width of 300 gives a height of 150.
    if (marker == kHandleTopMiddle || marker == kHandleBottomMiddle) {
      const int width = static_cast<int>((r.bottom - r.top) * ratio);
      r.left = cx - width / 2;
      r.right = r.left + width;
    } else {
      const int height = static_cast<int>((r.right - r.left) / ratio);
      r.top = cy - height / 2;
      r.bottom = r.top + height;
    }
  }
  RECT normal;
  // Dragging past the centre turns the sides over; the result is put back in order so that its
  // size is not negative.
  MakeNormalizedRect(&normal, r.left, r.top, r.right, r.bottom);
  return normal;
}

// Carries the four corners of the press rectangle along with the drag, snaps each, and returns the
// pair for the corner that needs the least correction. The move from one point to the other puts
// that corner on its snapped place. Without a view nothing is snapped and the first corner gives
// the plain move.
void SelectionTool::SnapSelectionMove(POINT start, POINT end, POINT* from, POINT* to) {
  const POINT corners[4] = {{pressRect.left, pressRect.top - 1},
                            {pressRect.right, pressRect.top - 1},
                            {pressRect.left, pressRect.bottom - 1},
                            {pressRect.right, pressRect.bottom - 1}};
  double best = 4294967296.0;
  *from = start;
  *to = end;
  for (const POINT& corner : corners) {
    const POINT moved{corner.x + end.x - start.x, corner.y + end.y - start.y};
    POINT snapped = moved;
    if (view) view->SnapPoint(&snapped, &moved, 0);
    const double dx = snapped.x - moved.x;
    const double dy = snapped.y - moved.y;
    const double correction = dx * dx + dy * dy;
    if (correction < best) {
      best = correction;
      *from = corner;
      *to = snapped;
    }
  }
}

// The depth of the selection's centre as the camera sees it. The camera matrix is brought up to
// date first, because the transform reads it.
void SelectionTool::TakePressDepth() {
  Vector3 centre;
  ComputeSelectionCenter(&centre, 1);
  UpdateCameraMatrix();
  Vector3 seen;
  CameraMatrix.TransformPoint(seen, centre);
  pressDepth_ = seen.z;
}

void SelectionTool::ComputeMoveFields(POINT a, POINT b) {
  // A factor of 1 makes ApplyFields move without scaling.
  SetFieldFloat(kFieldScale, 1.0f);
  if (Code() == kMoveInDepth) {
    SetFieldFloat(kFieldMoveX, 0.0f);
    SetFieldFloat(kFieldMoveY, 0.0f);
    // Three pixels make one unit of depth: 30 pixels down give 10, and 30 up give -10.
    SetFieldFloat(kFieldMoveZ, static_cast<float>((b.y - a.y) / 3.0));
    return;
  }
  // Both points unprojected onto the plane through the selection's centre
  // that faces the camera, so that the selection follows the pointer.
  // The scene's screen y runs up from the bottom of the drawing surface.
  const double dz = (pressDepth_ - CameraDistance) * ScaleY;
  // Without a view the height comes from the viewport, whose bottom row is counted in, hence the
  // 1.
  const int height = view ? view->GetHeight() : Viewport.bottom - Viewport.top + 1;
  double ax, ay, az, bx, by, bz;
  ScreenToWorldThroughCamera(a.x, height - a.y, dz, &ax, &ay, &az);
  ScreenToWorldThroughCamera(b.x, height - b.y, dz, &bx, &by, &bz);
  // Both points lie at the same depth, so their difference is the move alone, wherever on the
  // selection the press was.
  SetFieldFloat(kFieldMoveX, static_cast<float>(bx - ax));
  SetFieldFloat(kFieldMoveY, static_cast<float>(by - ay));
  SetFieldFloat(kFieldMoveZ, static_cast<float>(bz - az));
}

void SelectionTool::SetCursorResource(int state) {
  // The cursor is loaded and set only when the state changes, not at each mouse move.
  if (cursorState == state) return;
  SetCursorState(state);
  ::SetCursor(state == kCursorOutside ? ::LoadCursorA(0, IDC_NO) : ResourceCursor(kCursorMove));
}

void SelectionTool::ComputeInPlaneMove() {
  POINT start{pressPoint.x, pressPoint.y};
  POINT end{lastPoint.x, lastPoint.y};
  if (Code() == kMoveConstrained) {
    const int dx = current.x - anchor.x;
    const int dy = current.y - anchor.y;
    // The direction with the longer travel wins; equal travel keeps the move vertical.
    if (std::abs(dy) < std::abs(dx)) {
      end.y = start.y;
    } else {
      end.x = start.x;
    }
  }
  if (view && view->SnapsToGrid()) {
    POINT from;
    POINT to;
    SnapSelectionMove(start, end, &from, &to);
    start = from;
    end = to;
  }
  RECT client{0, 0, 0, 0};
  if (view) view->GetClientRect(&client);
  // With the end point outside the window the move fields keep their last values, and the cursor
  // state tells UpdateDrag not to apply them.
  const bool inside = end.x >= client.left && end.x < client.right && end.y >= client.top && end.y < client.bottom;
  if (!inside) {
    SetCursorResource(kCursorOutside);
    return;
  }
  SetCursorResource(kCursorInside);
  ComputeMoveFields(start, end);
}

void SelectionTool::UpdateDrag() {
  // Resizing needs no fields from here: WorkingAreaDragRect works from the anchor and the current
  // point when it is asked.
  if (resizingArea) return;
  bool endInside = true;
  // Ctrl may be pressed or let go in mid-drag, which swaps between a move in depth and one in the
  // plane.
  if (movingInDepth && ctrlState >= 0 && !scaling) {
    movingInDepth = 0;
    movingInPlane = 1;
    SetFieldInt(kFieldScaleCentre, shiftState < 0 ? kMoveConstrained : kMoveInPlane);
    // The depth cursor is set without a record in cursorState, so the state is cleared to make the
    // in-plane cursor appear again.
    cursorState = 0;
  } else if (movingInPlane && ctrlState < 0) {
    movingInPlane = 0;
    movingInDepth = 1;
    SetFieldInt(kFieldScaleCentre, kMoveInDepth);
  }
  if (movingInPlane) {
    // A move already held to one direction keeps its code.
    if (Code() != kMoveConstrained && Code() != kMoveInPlane) SetFieldInt(kFieldScaleCentre, kMoveInPlane);
    ComputeInPlaneMove();
    endInside = cursorState != kCursorOutside;
  } else if (movingInDepth) {
    ::SetCursor(ResourceCursor(kCursorDepth));
    ComputeMoveFields(POINT{pressPoint.x, pressPoint.y}, POINT{lastPoint.x, lastPoint.y});
  } else if (scaling) {
    // Unless it is the middle, the fixed point is chosen anew from the press, which does not
    // change during the drag.
    if (Code() != kCentreMiddle) SetFieldInt(kFieldScaleCentre, PickScaleCentre(pressRect, pressPoint));
    const int code = Code();
    const POINT fixed = ScaleCentrePoint(pressRect, code);
    double factor = 1.0;
    // The factor is the pointer's distance from the fixed point over the size at the press: 300
    // pixels against a width of 200 give 1.5. Held top and bottom edges measure the height, the
    // rest the width. A rectangle without extent keeps the factor 1.
    if (code == kCentreTopEdge || code == kCentreBottomEdge) {
      const int height = pressRect.bottom - pressRect.top;
      if (height > 0) factor = std::abs(fixed.y - current.y) / static_cast<double>(height);
    } else {
      const int width = pressRect.right - pressRect.left;
      if (width > 0) factor = std::abs(fixed.x - current.x) / static_cast<double>(width);
    }
    // From the middle an edge is only half the size away, so 100 of 200 pixels must still mean 1.
    if (code == kCentreMiddle) factor *= 2.0;
    SetFieldFloat(kFieldScale, static_cast<float>(factor));
    SetFieldFloat(kFieldMoveX, 0.0f);
    SetFieldFloat(kFieldMoveY, 0.0f);
    SetFieldFloat(kFieldMoveZ, 0.0f);
  }
  if (((movingInPlane && endInside) || movingInDepth || scaling) && liveDevice) {
    // The fields hold the change since the press, so each step first goes back to the saved state;
    // otherwise the steps would pile up.
    RestoreSelectionState();
    ApplyFields();
  }
}

void SelectionTool::OnRButtonDown(CPoint* point) {
  DragTool::OnRButtonDown(point);
  // The 4 of an earlier release is dropped before the right bit is added: 4 becomes 2, and 1
  // becomes 3.
  buttonFlags = static_cast<std::uint8_t>((buttonFlags == 4 ? 0 : buttonFlags) | 0x2);
  // No band starts during another drag or on the selection itself.
  if (dragState != 0 || TheSelectionManager().HitTestBounds(point->x, point->y)) return;
  noPan = 1;
  rightBand = 1;
  ClearModes();
  pressPoint = anchor = current = *point;
  lastBand_ = RECT{0, 0, 0, 0};
  dragState = 1;
  if (view) {
    // Capture brings the release here even when it happens outside the window; OnRButtonUp gives
    // it back.
    view->SetCapture();
    view->SuspendToolFeedback();
  }
}

void SelectionTool::OnRButtonUp(CPoint* point) {
  buttonFlags = (buttonFlags & 0x1) ? static_cast<std::uint8_t>(buttonFlags & ~0x2) : std::uint8_t{4};
  panning = 0;
  current = *point;
  // The button flags are brought up to date even when no band was open.
  if (!rightBand) return;
  if (IsClick()) {
    SelectAt(POINT{point->x, point->y});
  } else {
    SelectBand();
  }
  ::ReleaseCapture();
  dragState = 0;
  HideDragFeedback();
  // rightBand stays set here: GetContextMenuIndex uses it to tell that a band came before the
  // menu, and clears it.
  if (view) view->ResumeToolFeedback(1);
}

int SelectionTool::GetContextMenuIndex(CPoint* point) {
  if (!rightBand) return DragTool::GetContextMenuIndex(point);
  rightBand = 0;
  SelectionManager& selection = TheSelectionManager();
  const int selected = selection.Count(IsObjectSelected);
  if (selected == 0) return 0;
  // 0 stands for an empty selection, 2 for lights alone and 1 for a selection with anything else
  // in it.
  return selection.Count(IsLightRecord) == selected ? 2 : 1;
}

void SelectionTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragTool::OnKeyDown(nChar, nRepCnt, nFlags);
  if (nChar == kVkShift) shiftState = -1;
  if (nChar == kVkControl) ctrlState = -1;
  if (dragState == 0) {
    if (nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN) return;
    // The depth of the selection as it is now; nothing selected, nothing to nudge.
    if (!view || !TheSelectionManager().HasSelection()) return;
    // No press took the depth for a nudge, so it is taken now, before ComputeMoveFields uses it.
    TakePressDepth();
    const bool fine = shiftState < 0;
    const bool vertical = nChar == VK_UP || nChar == VK_DOWN;
    // Ctrl changes only the up and down keys to depth, with up giving the negative step; left and
    // right stay in the plane.
    if (vertical && ctrlState < 0) {
      SetFieldFloat(kFieldMoveX, 0.0f);
      SetFieldFloat(kFieldMoveY, 0.0f);
      const float step = fine ? kFineDepthNudge : kDepthNudge;
      SetFieldFloat(kFieldMoveZ, nChar == VK_UP ? -step : step);
      SetFieldFloat(kFieldScale, 1.0f);
    } else {
      const int step = fine ? kFineNudgePixels : kNudgePixels;
      POINT to{0, 0};
      if (nChar == VK_LEFT) to.x = -step;
      if (nChar == VK_RIGHT) to.x = step;
      if (nChar == VK_UP) to.y = -step;
      if (nChar == VK_DOWN) to.y = step;
      // ComputeMoveFields chooses its method by this code, and an earlier drag may have left the
      // one for depth.
      SetFieldInt(kFieldScaleCentre, kMoveInPlane);
      ComputeMoveFields(POINT{0, 0}, to);
    }
    // ApplyFields looks at renderDevice, which the tool borrows from the view for this one change
    // and then lets go.
    renderDevice = view->GetRenderDevice();
    view->SuspendToolFeedback();
    ApplyFields();
    view->ResumeToolFeedback(1);
    renderDevice = nullptr;
    return;
  }
  // The feedback is drawn by inversion from the fields, so it is drawn once to remove it, then the
  // field changes, then it is drawn anew. Changing the field first would leave the old shape on
  // the screen.
  const auto redraw = [this](auto change) {
    DrawFeedbackInView();
    change();
    DrawFeedbackInView();
  };
  if (nChar == kVkShift && movingInPlane && Code() != kMoveConstrained && !OutlineRebuilt) {
    redraw([this] { SetFieldInt(kFieldScaleCentre, kMoveConstrained); });
  } else if (nChar == kVkShift && resizingArea) {
    redraw([this] { SetFieldInt(kFieldScale, kAreaKeepsAspect); });
  } else if (nChar == kVkControl && scaling && Code() != kCentreMiddle) {
    redraw([this] { SetFieldInt(kFieldScaleCentre, kCentreMiddle); });
  }
}

// Undoes what the same key did during the drag; letting go of Ctrl picks the fixed point again
// from where the drag began.
void SelectionTool::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragTool::OnKeyUp(nChar, nRepCnt, nFlags);
  if (nChar == kVkShift) shiftState = 0;
  if (nChar == kVkControl) ctrlState = 0;
  if (dragState == 0) return;
  const auto redraw = [this](auto change) {
    DrawFeedbackInView();
    change();
    DrawFeedbackInView();
  };
  if (nChar == kVkShift && movingInPlane && Code() == kMoveConstrained) {
    redraw([this] { SetFieldInt(kFieldScaleCentre, kMoveInPlane); });
  } else if (nChar == kVkShift && resizingArea && GetFieldInt(kFieldScale) == kAreaKeepsAspect) {
    redraw([this] { SetFieldInt(kFieldScale, kAreaFree); });
  } else if (nChar == kVkControl && scaling && Code() == kCentreMiddle) {
    redraw([this] { SetFieldInt(kFieldScaleCentre, PickScaleCentre(pressRect, anchor)); });
  }
}

void SelectionTool::DrawBand(CDC* dc) {
  RECT band{0, 0, 0, 0};
  // With both buttons up the new band stays empty, and only the old frame is removed.
  if (buttonFlags != 4) MakeNormalizedRect(&band, anchor.x, anchor.y, current.x, current.y);
  const bool bothHeld = (buttonFlags & 0x3) == 0x3;
  if (bothHeld || buttonFlags == 4) {
    // The change from the last band: the old frame goes, the new one comes.
    InvertFrame(dc, lastBand_);
    InvertFrame(dc, band);
  } else {
    // With one button held a call inverts just this band, so a second call with the same points
    // removes it.
    InvertFrame(dc, band);
  }
  lastBand_ = band;
}

void SelectionTool::DrawScaledPressRect(CDC* dc) {
  const int code = Code();
  const double scale = GetFieldFloat(kFieldScale);
  const POINT fixed = ScaleCentrePoint(pressRect, code);
  const int width = static_cast<int>((pressRect.right - pressRect.left) * scale);
  const int height = static_cast<int>((pressRect.bottom - pressRect.top) * scale);
  RECT r = pressRect;
  if (code == kCentreMiddle) {
    r = RECT{fixed.x - width / 2, fixed.y - height / 2, fixed.x + width / 2, fixed.y + height / 2};
  } else {
    // For a held top or bottom edge the fixed point's x is the middle of the width, not a side, so
    // the code is tested as well as the position.
    const bool fixedRight = fixed.x == pressRect.right && code != kCentreTopEdge && code != kCentreBottomEdge;
    const bool fixedBottom = fixed.y == pressRect.bottom && code != kCentreLeftEdge && code != kCentreRightEdge;
    if (code != kCentreTopEdge && code != kCentreBottomEdge) {
      // Between 100 and 300 a factor of 1.5 makes the width 300: holding the left side puts the
      // right one at 400, holding the right side puts the left one at 0.
      r.left = fixedRight ? fixed.x - width : fixed.x;
      r.right = fixedRight ? fixed.x : fixed.x + width;
    }
    if (code != kCentreLeftEdge && code != kCentreRightEdge) {
      r.top = fixedBottom ? fixed.y - height : fixed.y;
      r.bottom = fixedBottom ? fixed.y : fixed.y + height;
    }
  }
  dc->Rectangle(&r);
}

void SelectionTool::DrawMovedOutline() {
  if (!view) return;
  // The shared view matrix is changed just for this projection. The copy serves as the factor for
  // the product and is put back afterwards, so that later drawing does not show the move.
  const Matrix4 saved = ViewMatrix;
  Matrix4 move;
  move.SetIdentity();
  move.Translate(GetFieldFloat(kFieldMoveX), GetFieldFloat(kFieldMoveY), GetFieldFloat(kFieldMoveZ));
  move.MultiplyInto(ViewMatrix, saved);
  ProjectBoundingBoxes(view);
  ViewMatrix = saved;
}

void SelectionTool::EraseDragFeedback() {
  if ((movingInPlane || movingInDepth) && !liveDevice && view) {
    // The outline goes without a new one in its place.
    OutlineHideRequest = 1;
    ProjectBoundingBoxes(view);
    return;
  }
  DragTool::EraseDragFeedback();
}

void SelectionTool::DrawFeedback(CDC* dc) {
  if (!dc) return;
  if (!AnyModeSet()) {
    DrawBand(dc);
    return;
  }
  // A live device shows the changed objects themselves, so no outline is drawn.
  if (liveDevice) return;
  if (movingInPlane || movingInDepth) {
    DrawMovedOutline();
    return;
  }
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  // This mode inverts what is on the screen whatever the pen's colour, so drawing the same
  // rectangle twice removes it. The null brush leaves the inside untouched.
  const int oldMode = dc->SetROP2(R2_NOT);
  if (resizingArea) {
    const RECT area = WorkingAreaDragRect();
    dc->Rectangle(&area);
  } else if (scaling) {
    DrawScaledPressRect(dc);
  }
  // The old objects go back before the pen is destroyed at the end of the function, as a pen must
  // not be deleted while selected.
  dc->SetROP2(oldMode);
  if (oldBrush) dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

HCURSOR SelectionTool::GetCursor() {
  if (!view) return ::LoadCursorA(0, IDC_ARROW);
  POINT at{0, 0};
  ::GetCursorPos(&at);
  ::ScreenToClient(view->m_hWnd, &at);
  // Markers, handles and bounds are tested in the order OnLButtonDown uses, so the cursor matches
  // what a press without Ctrl would start.
  switch (view->HitTestWorkingAreaMarker(at)) {
    case kHandleTopRight:
    case kHandleBottomLeft: return ::LoadCursorA(0, IDC_SIZENESW);
    case kHandleTopLeft:
    case kHandleBottomRight: return ::LoadCursorA(0, IDC_SIZENWSE);
    case kHandleLeftMiddle:
    case kHandleRightMiddle: return ::LoadCursorA(0, IDC_SIZEWE);
    case kHandleTopMiddle:
    case kHandleBottomMiddle: return ::LoadCursorA(0, IDC_SIZENS);
    default: break;
  }
  if (OverScaleHandle(at)) return ResourceCursor(kCursorScale);
  if (TheSelectionManager().HitTestBounds(at.x, at.y)) return ResourceCursor(kCursorMove);
  return ::LoadCursorA(0, IDC_ARROW);
}

UINT SelectionTool::GetPromptId() {
  const POINT at{lastPoint.x, lastPoint.y};
  if (dragState != 0) {
    if (movingInPlane || movingInDepth) return kPromptMoving;
    if (scaling) return kPromptScaling;
    if (resizingArea) return kPromptResizingArea;
    return kPromptBand;
  }
  if (OverScaleHandle(at)) return kPromptOverHandle;
  if (TheSelectionManager().HitTestBounds(at.x, at.y)) return kPromptInsideSelection;
  // The key prompts come after the handle and the selection, so they show only away from both.
  if (shiftState < 0) return kPromptAddToSelection;
  if (ctrlState < 0) return kPromptSelectInGroup;
  if (view && view->HitTestWorkingAreaMarker(at) != 0) return kPromptOverMarker;
  return kPromptIdle;
}

void SelectionTool::GetStatusText(CString& text) {
  if (dragState == 0) {
    DragTool::GetStatusText(text);
    return;
  }
  CString format;
  char a[32];
  char b[32];
  char c[32];
  // Resizing is handled before the scale, because the scale field then holds the aspect choice and
  // not a factor.
  if (resizingArea && view) {
    const RECT area = WorkingAreaDragRect();
    const double zoom = view->GetZoom();
    std::snprintf(a, sizeof a, "%d", zoom > 0.0 ? RoundToInt((area.right - area.left) / zoom) : 0);
    std::snprintf(b, sizeof b, "%d", zoom > 0.0 ? RoundToInt((area.bottom - area.top) / zoom) : 0);
    format.LoadString(kStatusWorkingArea);
    const LPCSTR args[2] = {a, b};
    AfxFormatStrings(text, format, args, 2);
  } else if (GetFieldFloat(kFieldScale) != 1.0) {
    // Shown in percent: a factor of 1.5 appears as 150.00.
    FormatNumber(a, sizeof a, "%5.2lf", GetFieldFloat(kFieldScale) * 100.0);
    format.LoadString(kStatusScale);
    const LPCSTR args[1] = {a};
    AfxFormatStrings(text, format, args, 1);
  } else if (movingInDepth) {
    FormatNumber(a, sizeof a, "%5.2lf", DragPivot.x);
    FormatNumber(b, sizeof b, "%5.2lf", DragPivot.y);
    // The pivot's depth with the move added: 20 moved by 5 shows 25.00.
    FormatNumber(c, sizeof c, "%5.2lf", GetFieldFloat(kFieldMoveZ) + DragPivot.z);
    format.LoadString(kStatusCoordinates);
    const LPCSTR args[3] = {a, b, c};
    AfxFormatStrings(text, format, args, 3);
  } else {
    DragTool::GetStatusText(text);
  }
}
