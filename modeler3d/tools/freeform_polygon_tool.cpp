/*
 * Builds an outline from mouse drags and turns it into a polygon object once its end meets its
 * start. A press picks or makes the running segment, UpdateDrag steers it, and ShowDragFeedback
 * regenerates all points, projects them and redraws what changed; a release goes through
 * ApplyFields, which ends the segment or calls Close. The segment list is the source of truth, and
 * points_, projected_ and drawn_ are derived from it in that order. Drawing is XOR, so drawn_ must
 * match exactly what is on the window: drawing it again is how it is removed.
 */
#include "tools/freeform_polygon_tool.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "scene/plane_geometry.h"
#include "shell/palettes/palette_ids.h"
#include "shell/palettes/segment_type_palette.h"
#include "tools/creation_support.h"
#include "tools/creation_tool_ids.h"
#include "tools/tool_fields.h"
#include "tools/view_dc.h"
#include "views/model_view.h"

namespace {

// How near the outline's end must come to its start to close it.
constexpr int kClosePixels = 5;
constexpr int kKindFreeform = 13;

std::unique_ptr<PolygonSegment> MakeSegment(int kind) {
  if (kind == kSegmentArcs) return std::make_unique<ArcSegment>();
  if (kind == kSegmentSplines) return std::make_unique<SplineSegment>();
  return std::make_unique<LineSegment>();
}

void DrawPolyline(CDC* dc, const POINT* points, int count) {
  if (!dc || count < 2) return;
  const XorPen pen(dc);
  dc->Polyline(points, count);
}

// The test is a square, not a circle, and its edge counts: (105, 95) is near (100, 100), (106,
// 100) is not.
bool Near(const POINT& a, const POINT& b) {
  return std::abs(a.x - b.x) <= kClosePixels && std::abs(a.y - b.y) <= kClosePixels;
}

}  // namespace

FreeformPolygonTool::FreeformPolygonTool()
    : DragTool(kDragAlwaysActs), points_(kOutlineCapacity) {
  MakeToolFields(*this, {"Polygon Type", "X Start", "Y Start", "Z Start", "Angle", "Length", "Unused", "Unused"});
  fields.SetInt(tool_field::kSegmentType, kSegmentLines);
  drawn_.reserve(kOutlineCapacity);
  projected_.reserve(kOutlineCapacity);
}

// A palette is destroyed only while it still has a window; ForgetPalette may have cleared the
// pointer before this.
FreeformPolygonTool::~FreeformPolygonTool() {
  if (palette && palette->GetSafeHwnd()) palette->DestroyWindow();
  segments_.DeleteNodes();
}

PolygonSegment* FreeformPolygonTool::LastSegment() const { return static_cast<PolygonSegment*>(segments_.tail); }

// Starts from nothing: drawn_ is emptied without drawing, and hidden_ is cleared before Restart so
// that Restart only brings up the palette and does not XOR an old outline onto the view.
void FreeformPolygonTool::ActivateHosted(ZTModelView* activeView, int blink) {
  DragTool::ActivateHosted(activeView, blink);
  segments_.DeleteNodes();
  current_ = nullptr;
  pointCount_ = currentFirst_ = 0;
  drawn_.clear();
  fields.SetInt(tool_field::kSegmentType, kSegmentLines);
  segmentEnded_ = 0;
  hidden_ = false;
  Restart();
}

void FreeformPolygonTool::Cancel() {
  // A second Cancel must do nothing, since another XOR pass would bring the outline back. With
  // fewer than two points there is nothing on the window to remove.
  if (hidden_ || drawn_.size() < 2) return;
  ViewDc dc(view);
  DrawPolyline(dc.Get(), drawn_.data(), static_cast<int>(drawn_.size()));
  hidden_ = true;
}

void FreeformPolygonTool::Restart() {
  if (hidden_) {
    hidden_ = false;
    ViewDc dc(view);
    DrawPolyline(dc.Get(), drawn_.data(), static_cast<int>(drawn_.size()));
  }
  if (!palette && view) palette = OpenPalette<SegmentTypePalette>(*this, AfxGetMainWnd(), IDS_SEGMENT_TYPE);
  if (palette) palette->ShowWindow(SW_SHOWNOACTIVATE);
}

// An unfinished outline is lost on leaving the tool. The palette is only hidden, so Restart can
// show the same one again.
void FreeformPolygonTool::Deactivate() {
  if (segments_.count > 0) EraseDragFeedback();
  DragTool::Deactivate();
  if (palette) palette->ShowWindow(SW_HIDE);
}

// Setting an integer field, such as the segment type, ends the running segment, so the next press
// starts one of the newly chosen type. The float fields written during a drag do not pass through
// here.
void FreeformPolygonTool::SetFieldInt(int index, int value) {
  DragTool::SetFieldInt(index, value);
  if (!current_) return;
  current_->EndSegment(1);
  current_ = nullptr;
}

// Finds the screen depth of start_ and maps the mouse back at that same depth, which is what keeps
// the outline flat. Client y runs down and the mapping's y runs up: in a view 400 high, client y 0
// becomes 399.
Vector3 FreeformPolygonTool::MapInPlane(CPoint point) const {
  EditMatricesFromCamera();
  float sx = 0, sy = 0, depth = 0;
  WorldToScreenDepth(start_.x, start_.y, start_.z, &sx, &sy, &depth);
  double x = 0, y = 0, z = 0;
  ScreenToEditSpace(point.x, ClientHeight(view) - point.y - 1, depth, &x, &y, &z);
  return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

OutlinePoint FreeformPolygonTool::Map(CPoint point) const {
  const Vector3 p = MapInPlane(point);
  return OutlinePoint{p.x, p.y};
}

// Each segment continues from index n, the last point so far, and returns how many points it
// added. pointCount_ is therefore the index of the last point, one less than the number of points,
// and the clamp keeps it a valid index into points_.
void FreeformPolygonTool::Regenerate() {
  const std::span<OutlinePoint> points(points_);
  points[0] = OutlinePoint{start_.x, start_.y};
  int n = 0;
  for (OwningListNode* node = segments_.head; node; node = node->next)
    n += static_cast<PolygonSegment*>(node)->GeneratePoints(points, n);
  pointCount_ = std::min(n, kOutlineCapacity - 1);
}

void FreeformPolygonTool::Project() {
  const int h = ClientHeight(view);
  // One entry more than pointCount_, so even an outline of just its start point has a front and a
  // back.
  projected_.resize(static_cast<std::size_t>(pointCount_) + 1);
  for (int i = 0; i <= pointCount_; ++i) {
    std::int16_t sx = 0, sy = 0;
    const OutlinePoint& p = points_[static_cast<std::size_t>(i)];
    WorldToScreen(p.x, p.y, start_.z, &sx, &sy);
    projected_[static_cast<std::size_t>(i)] = POINT{sx, h - sy - 1};
  }
}

// Skips the points that old and new outline share, XORs the old tail off and the new tail on. If
// points 0 to 6 agree and 7 differs, both tails start at 6. If nothing changed, each tail is a
// single point and DrawPolyline ignores it. After the swap drawn_ is the current outline and
// projected_ holds the former one until the next Project.
void FreeformPolygonTool::DrawOutline(bool empty) {
  if (empty) projected_.clear();
  if (!hidden_) {
    ViewDc dc(view);
    std::size_t from = 0;
    const std::size_t same = std::min(drawn_.size(), projected_.size());
    while (from < same && drawn_[from].x == projected_[from].x && drawn_[from].y == projected_[from].y) ++from;
    // The segment that ends at the first changed point changed too.
    if (from > 0) --from;
    if (from < drawn_.size()) DrawPolyline(dc.Get(), drawn_.data() + from, static_cast<int>(drawn_.size() - from));
    if (from < projected_.size())
      DrawPolyline(dc.Get(), projected_.data() + from, static_cast<int>(projected_.size() - from));
  }
  // Off the window (hidden) only what the outline is changes.
  std::swap(drawn_, projected_);
}

void FreeformPolygonTool::ShowDragFeedback() {
  if (segments_.count == 0) return;
  Regenerate();
  Project();
  // With three or more points past the start and the end within reach of it, the running segment
  // is steered onto the start itself and the outline made again.
  closing_ = pointCount_ >= 3 && Near(projected_.back(), projected_.front());
  if (closing_ && current_) {
    current_->Track(*this, points_, currentFirst_, points_[0]);
    Regenerate();
    // The end is copied from the start so that the two are exactly equal, whatever rounding the
    // segment's own points carry.
    points_[static_cast<std::size_t>(pointCount_)] = points_[0];
    Project();
  }
  DrawOutline(false);
}

// Once this has run, the next press takes its own position as the reference for the direction
// lock; otherwise the reference stays at the outline's end, where the last release put it.
void FreeformPolygonTool::EraseBeforeMove() { segmentEnded_ = 0; }

void FreeformPolygonTool::PaintDragFeedback(CDC* dc) {
  // The window was drawn afresh: the whole outline goes on again.
  if (drawn_.size() > 1) DrawPolyline(dc, drawn_.data(), static_cast<int>(drawn_.size()));
}

void FreeformPolygonTool::EraseDragFeedback() {
  DrawOutline(true);
  DiscardOutline();
}

// Does not touch drawn_ or the window, so callers deal with those themselves. current_ points into
// the list and has to be cleared along with it.
void FreeformPolygonTool::DiscardOutline() {
  segments_.DeleteNodes();
  current_ = nullptr;
  pointCount_ = currentFirst_ = 0;
  closing_ = false;
  feedbackShown = 0;
}

void FreeformPolygonTool::UpdateDrag() {
  if (refused_) return;
  // A negative shiftState locks the direction from lastReference_ to horizontal, vertical or
  // diagonal. For dx 100, dy 30 becomes 0 because twice 30 is below 100, while dy 70 becomes 100,
  // a true diagonal.
  if (shiftState < 0) {
    const int dx = current.x - lastReference_.x, dy = current.y - lastReference_.y;
    if (2 * std::abs(dy) < std::abs(dx)) current.y = lastReference_.y;
    else if (2 * std::abs(dx) < std::abs(dy)) current.x = lastReference_.x;
    else if (dy != 0) current.y = lastReference_.y + (dy > 0 ? std::abs(dx) : -std::abs(dx));
  }
  const OutlinePoint mouse = Map(current);
  if (anchor.x != previousEnd_.x || anchor.y != previousEnd_.y) {
    // The right button moves the whole drawing.
    const OutlinePoint from = Map(previousEnd_), to = Map(anchor);
    start_.x += to.x - from.x;
    start_.y += to.y - from.y;
    SetFieldFloat(tool_field::kStartX, start_.x);
    SetFieldFloat(tool_field::kStartY, start_.y);
    Regenerate();
    Project();
    // The outline has shifted on the window, so the direction lock must measure from where its end
    // now lies.
    lastReference_ = projected_.back();
    previousEnd_ = anchor;
  }
  if (current_) current_->Track(*this, points_, currentFirst_, mouse);
}

int FreeformPolygonTool::OnLButtonDown(CPoint* point) {
  if (!segmentEnded_) lastReference_ = *point;
  DragTool::OnLButtonDown(point);
  // Taken after the base class has handled the press, so the first UpdateDrag finds no anchor
  // movement and does not shift the drawing.
  previousEnd_ = anchor;
  refused_ = false;
  const bool wasEmpty = segments_.count == 0;
  if (wasEmpty) {
    // The outline's plane faces the screen through the first point, at the
    // depth of the last start put back into the plane z = 0.
    start_.z = 0;
    start_ = MapInPlane(anchor);
    points_[0] = OutlinePoint{start_.x, start_.y};
    pointCount_ = currentFirst_ = 0;
    drawn_.clear();
    SetFieldFloat(tool_field::kStartX, start_.x);
    SetFieldFloat(tool_field::kStartY, start_.y);
    SetFieldFloat(tool_field::kStartZ, start_.z);
  }
  // A segment that is still running takes this press as its continuation; only without one is a
  // new segment made.
  if (!current_) {
    if (pointCount_ >= kOutlineCapacity - 1) {
      // The outline is full: no further segment.
      refused_ = true;
      return 0;
    }
    auto segment = MakeSegment(GetFieldInt(tool_field::kSegmentType));
    current_ = segment.get();
    // The list owns the segment from here on; current_ merely points at its tail. currentFirst_ is
    // the index of the point the new segment leaves from.
    segments_.InsertAfter(static_cast<OwningListLinkedNode*>(segments_.tail), segment.release());
    currentFirst_ = pointCount_;
  }
  if (!wasEmpty) {
    current = anchor;
    UpdateDrag();
    ShowDragFeedback();
    feedbackShown = 1;
  }
  return 0;
}

int FreeformPolygonTool::OnLButtonUp(CPoint* point) {
  if (DragTool::OnLButtonUp(point) != 0 || refused_) return 1;
  if (!drawn_.empty()) lastReference_ = drawn_.back();
  if (pointCount_ == 0) {
    // A click that started the outline: no segment is left behind.
    if (PolygonSegment* last = LastSegment()) {
      segments_.Remove(last);
      delete last;
    }
    // The removed segment was the one current_ pointed at, so current_ is taken from the list
    // again and is null when that is empty.
    current_ = LastSegment();
    pointCount_ = 0;
    return 1;
  }
  ApplyFields();
  return 0;
}

// EndSegment(0) returning 0 means the segment is complete. Otherwise current_ stays set and the
// next press carries on with the same segment.
void FreeformPolygonTool::ApplyFields() {
  segmentEnded_ = 1;
  if (!closing_ || pointCount_ < 3) {
    if (current_ && current_->EndSegment(0) == 0) current_ = nullptr;
    return;
  }
  Close();
}

void FreeformPolygonTool::Close() {
  if (current_ && current_->CloseAt(points_)) {
    Regenerate();
    points_[static_cast<std::size_t>(pointCount_)] = points_[0];
  }
  current_ = nullptr;
  DrawingState.drawingActive = 1;
  RedrawEdit();
  HideFeedback();
  NameNextObject(IDS_POLY_NAME);
  // The last point is the first again: it is stored once.
  const int n = pointCount_;
  // Points are handed over in reverse when they run clockwise, so the polygon always gets the same
  // winding: with n = 4 the order becomes 3, 2, 1, 0. Passing the address of the first x relies on
  // OutlinePoint being a plain x, y pair.
  const bool clockwise = IsPolygonClockwise2D(&points_[0].x, static_cast<std::uint16_t>(n)) != 0;
  for (int i = 0; i < n; ++i) {
    const OutlinePoint& p = points_[static_cast<std::size_t>(clockwise ? n - 1 - i : i)];
    const Vector3 world{p.x, p.y, start_.z};
    AddScratchPoint(&world);
  }
  CloseScratchPolygon();
  FinishShape(*this, ID_LAST_FREEFORM, kKindFreeform, false, true);
  drawn_.clear();
  DiscardOutline();
}

void FreeformPolygonTool::DeleteLastSegment() {
  PolygonSegment* last = LastSegment();
  if (!last) return;
  DrawOutline(true);
  // A nonzero result means nothing is left of the segment, so its node goes too. On 0 the segment
  // stays, shortened by its last part, and can still be the running one.
  if (last->RemoveLast()) {
    segments_.Remove(last);
    delete last;
    current_ = nullptr;
  }
  if (segments_.count == 0) {
    DiscardOutline();
    return;
  }
  Regenerate();
  Project();
  DrawOutline(false);
  // DrawOutline has just swapped the new projection into drawn_, so its back is the shortened
  // outline's end.
  lastReference_ = drawn_.back();
}

void FreeformPolygonTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragTool::OnKeyDown(nChar, nRepCnt, nFlags);
  if (dragState == 0 && nChar == VK_BACK) DeleteLastSegment();
}

// The menu is held back while an outline is under way, because the right button then moves the
// drawing.
void FreeformPolygonTool::OnContextMenu(CWnd* wnd, int x, int y) {
  if (segments_.count == 0) DragTool::OnContextMenu(wnd, x, y);
}

HCURSOR FreeformPolygonTool::GetCursor() {
  if (closing_) return CreationCursor(IDC_FREEFORM_CLOSE);
  const int kind = GetFieldInt(tool_field::kSegmentType);
  return CreationCursor(kind == kSegmentArcs ? IDC_FREEFORM_ARCS : kind == kSegmentSplines ? IDC_FREEFORM_SPLINES : IDC_FREEFORM_LINES);
}

UINT FreeformPolygonTool::GetPromptId() {
  if (segments_.count == 0) return IDS_FIRST_SEGMENT_PROMPT;
  const bool dragging = dragState != 0;
  switch (GetFieldInt(tool_field::kSegmentType)) {
    case kSegmentArcs: return dragging ? IDS_ARC_DRAG_PROMPT : IDS_ARC_PROMPT;
    case kSegmentSplines: return dragging ? IDS_SPLINE_DRAG_PROMPT : IDS_SPLINE_PROMPT;
    default: return dragging ? IDS_LINE_DRAG_PROMPT : IDS_LINE_PROMPT;
  }
}

void FreeformPolygonTool::GetStatusText(CString& text) {
  const int kind = GetFieldInt(tool_field::kSegmentType);
  if (dragState == 0 || kind == kSegmentSplines) {
    DragTool::GetStatusText(text);
    return;
  }
  CString angle, length;
  angle.Format("%4.0lf", GetFieldFloat(tool_field::kSegmentAngle));
  length.Format("%4.0lf", GetFieldFloat(tool_field::kSegmentLength));
  CString format;
  format.LoadString(IDS_SEGMENT_STATUS);
  // These pointers refer to the text inside angle and length, which must outlive the call below.
  const LPCSTR args[] = {angle, length};
  AfxFormatStrings(text, format, args, 2);
}

FreeformPolygonTool& TheFreeformPolygonTool() {
  static FreeformPolygonTool tool;
  return tool;
}
