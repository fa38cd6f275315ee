// The slide editor's gestures through export 76 on a 200 x 150 page shown at
// its own size, 10 pixels into a 220 x 170 window DC.
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <qnden50/views.h>
#include <qndul50/memory.h>

#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/pen_state.h"
#include "render/scale.h"
#include "render/shape_item.h"
#include "views/point_editing.h"
#include "views/tracking.h"
#include "views/view_ports.h"

namespace views_tracking {

constexpr int kWidth = 220;
constexpr int kHeight = 170;

class TrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation = objNewPresentation();
    ASSERT_NE(presentation, nullptr);
    presentation->pageSetup.unscaled = {0, 0, 200, 150};
    presentation->pageSetup.cached = {-32000, 0, 0, 0};
    slide = objNewSlide();
    objLinkPage(presentation, slide, kInsertLast, nullptr);
    ASSERT_EQ(vwCreateViewPort(0xFE02, reinterpret_cast<qxObject*>(presentation), &port), qxOK);
    dc = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    dcObject.dc = dc;
    record.pageRect = {10, 10, 210, 160};
    record.page = reinterpret_cast<qxObject*>(slide);
    record.dcObject = &dcObject;
  }
  void TearDown() override {
    record.operation = qxTrackEnd;
    qxTrackObjects(port, &record);
    gfxFreeOutline(record.polyline);
    vwDisposeViewPort(port);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    gfxSetPenState(0, 0, nullptr, 0);
    objFreePresentation(presentation);
  }
  qxItem* AddItem(BYTE kind, const RECT& r) {
    qxItem* item = objNewItem(slide);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = kStyleFrames;
    objInsertItem(slide, item);
    return item;
  }
  LONG Op(LONG operation, LONG dx = 0, LONG dy = 0) {
    record.operation = operation;
    if (operation >= qxTrackPress && operation <= qxTrackRelease && operation != qxTrackRedraw) {
      record.delta.left = dx;
      record.delta.top = dy;
    }
    return qxTrackObjects(port, &record);
  }
  // A whole gesture from press at the origin to release at the delta.
  void Gesture(LONG dx, LONG dy) {
    ASSERT_EQ(Op(qxTrackStart), qxOK);
    ASSERT_EQ(Op(qxTrackPress), qxOK);
    ASSERT_EQ(Op(qxTrackMove, dx / 2, dy / 2), qxOK);
    ASSERT_EQ(Op(qxTrackMove, dx, dy), qxOK);
    ASSERT_EQ(Op(qxTrackRelease, dx, dy), qxOK);
  }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out.push_back(GetPixel(dc, x, y));
    }
    return out;
  }
  qxShapeOutline* Outline(std::initializer_list<POINT> points) {
    qxShapeOutline* o = gfxNewOutline3(static_cast<LONG>(points.size()));
    LONG i = 0;
    for (const POINT& p : points) o->points[i++] = p;
    o->count = static_cast<WORD>(points.size());
    gfxShapeBounds(o, FALSE);
    return o;
  }

  qxPresentation* presentation = nullptr;
  qxPage* slide = nullptr;
  qxObject* port = nullptr;
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;
  qxDCObject dcObject{};
  qxTrackRecord record{};
};

TEST_F(TrackingTest, ArgumentsAndOperationsWithoutAStart) {
  EXPECT_EQ(qxTrackObjects(nullptr, &record), qxBadArgument);
  EXPECT_EQ(qxTrackObjects(port, nullptr), qxBadArgument);
  EXPECT_EQ(Op(15), qxNotFound);
  EXPECT_EQ(Op(qxTrackMove), qxNothingDone);
  EXPECT_EQ(Op(qxTrackClosePolyline), qxNothingDone);
  EXPECT_EQ(Op(qxTrackHandleRects), qxNothingDone);
}

TEST_F(TrackingTest, ConstrainedMovesKeepToOneAxis) {
  record.objects = reinterpret_cast<qxObject*>(AddItem(1, {20, 20, 60, 50}));
  record.kind = qxTrackMoving;
  record.constraint = 4;
  struct Case {
    POINT delta;
    POINT moved;
  };
  for (const Case& c : {Case{{10, 4}, {10, 0}}, Case{{4, 10}, {0, 10}}, Case{{10, 6}, {0, 6}}}) {
    Gesture(c.delta.x, c.delta.y);
    EXPECT_EQ(record.delta.left, c.moved.x) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(record.delta.top, c.moved.y) << c.delta.x << "," << c.delta.y;
    ASSERT_EQ(Op(qxTrackEnd), qxOK);
  }
  EXPECT_EQ(record.active, 0);
}

TEST_F(TrackingTest, HandlesSizeTheirOwnEdges) {
  record.objects = reinterpret_cast<qxObject*>(AddItem(1, {20, 20, 100, 80}));
  record.kind = qxTrackSizing;
  struct Case {
    LONG handle;
    POINT delta;
    LONG constraint;
  };
  for (const Case& c : {Case{1, {5, 7}, 0}, Case{7, {5, 7}, 0}, Case{4, {40, 15}, 4}}) {
    record.handle = c.handle;
    record.constraint = c.constraint;
    Gesture(c.delta.x, c.delta.y);
    const RECT b = record.boundsRect;
    const RECT r = record.delta;
    if (c.handle == 1) {
      EXPECT_EQ(r.left, b.left);
      EXPECT_EQ(r.right, b.right);
      EXPECT_EQ(r.bottom, b.bottom);
      EXPECT_EQ(r.top, b.top + 7);
    } else if (c.handle == 7) {
      EXPECT_EQ(r.left, b.left + 5);
      EXPECT_EQ(r.top, b.top);
      EXPECT_EQ(r.right, b.right);
      EXPECT_EQ(r.bottom, b.bottom);
    } else {
      EXPECT_EQ(r.left, b.left);
      EXPECT_EQ(r.top, b.top);
      // The proportions of the bounds are kept.
      EXPECT_NEAR(double(r.right - r.left) / (r.bottom - r.top), double(b.right - b.left) / (b.bottom - b.top),
                  0.03);
      EXPECT_GT(r.right, b.right);
    }
    ASSERT_EQ(Op(qxTrackEnd), qxOK);
  }
}

TEST_F(TrackingTest, ALineDraggedOutWithTheConstraintSnapsToAxisOrDiagonal) {
  record.type = type_code::kItemClass | 3;
  record.kind = qxTrackDragOut;
  record.constraint = 4;
  record.placement[0] = record.placement[1] = {1, 0x10000};
  record.placement[2] = record.placement[3] = {1, 0};
  Gesture(100, 20);
  EXPECT_EQ(record.delta.bottom, record.delta.top);
  EXPECT_EQ(record.delta.right - record.delta.left, 100);
  EXPECT_EQ(record.countValue, -1);
  ASSERT_EQ(Op(qxTrackEnd), qxOK);
  Gesture(100, 30);
  EXPECT_EQ(std::abs(record.delta.right - record.delta.left), std::abs(record.delta.bottom - record.delta.top));
  EXPECT_NE(record.delta.bottom, record.delta.top);
}

TEST_F(TrackingTest, DraggedOutRectanglesSnapToTheGrid) {
  presentation->webZeros[1] = 1;
  presentation->webSizes[0] = presentation->webSizes[1] = 0x10000 / 4;
  record.type = type_code::kItemClass | 1;
  record.kind = qxTrackDragOut;
  record.placement[0] = record.placement[1] = {1, 0};
  record.placement[2] = record.placement[3] = {1, 0};
  RECT sizes[3]{};
  const LONG deltas[3] = {33, 35, 60};
  for (int i = 0; i < 3; ++i) {
    Gesture(deltas[i], deltas[i]);
    sizes[i] = record.delta;
    ASSERT_EQ(Op(qxTrackEnd), qxOK);
  }
  // Nearby pointers land on the same grid line, a farther one on another.
  EXPECT_TRUE(EqualRect(&sizes[0], &sizes[1]));
  EXPECT_GT(sizes[2].right, sizes[1].right);
  EXPECT_EQ(sizes[0].left, 0);
  presentation->webZeros[1] = 0;
  Gesture(33, 33);
  EXPECT_EQ(record.delta.right, 33);
}

TEST_F(TrackingTest, ShiftDragsTheNearPointsOfAPolygonAlong) {
  qxItem* item = AddItem(5, {20, 20, 100, 80});
  item->outlines[0] = Outline({{0, 0}, {4, 0}, {80, 0}, {80, 60}});
  record.objects = reinterpret_cast<qxObject*>(item);
  record.kind = qxTrackVertex;
  record.keys = 1;
  record.handle = 0;
  Gesture(0, 12);
  const auto* o = static_cast<qxShapeOutline*>(item->outlines[0]);
  EXPECT_GT(o->points[0].y, 0);
  EXPECT_EQ(o->points[1].y, o->points[0].y);
  EXPECT_EQ(o->points[2].y, 0);
  EXPECT_EQ(o->points[3].y, 60);
}

TEST_F(TrackingTest, ShiftPullsPolylinePointsOntoEightDirections) {
  record.type = type_code::kItemClass | 5;
  record.kind = qxTrackPolyline;
  record.placement[0] = record.placement[1] = record.placement[2] = record.placement[3] = {1, 0};
  ASSERT_EQ(Op(qxTrackNewPolyline), qxOK);
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  ASSERT_EQ(Op(qxTrackPress, 20, 20), qxOK);
  record.keys = 1;
  ASSERT_EQ(Op(qxTrackPress, 120, 58), qxOK);
  ASSERT_EQ(Op(qxTrackPress, 220, 98), qxOK);
  ASSERT_EQ(record.polyline->count, 3);
  const POINT* p = record.polyline->points;
  EXPECT_EQ(p[1].y, p[0].y);
  EXPECT_EQ(p[1].x - p[0].x, 100);
  EXPECT_EQ(p[2].x - p[1].x, 100);
  EXPECT_EQ(p[2].y - p[1].y, 100);
  ASSERT_EQ(Op(qxTrackRelease, 220, 98), qxOK);
  record.handle = 1;
  ASSERT_EQ(Op(qxTrackClosePolyline), qxOK);
  EXPECT_EQ(record.polyline->count, 4);
  record.offset = {5, -5};
  ASSERT_EQ(Op(qxTrackOffsetPolyline), qxOK);
  EXPECT_EQ(record.polyline->points[3].x, record.polyline->points[0].x);
  EXPECT_EQ(record.polyline->points[0].y, p[1].y);
}

TEST_F(TrackingTest, AWholeGestureLeavesTheWindowAsItWas) {
  // Something on the window to invert.
  const HBRUSH brush = CreateSolidBrush(RGB(30, 140, 200));
  const RECT block{40, 30, 120, 110};
  FillRect(dc, &block, brush);
  DeleteObject(brush);
  const std::vector<COLORREF> before = Pixels();
  qxItem* item = AddItem(1, {20, 20, 100, 80});
  record.objects = reinterpret_cast<qxObject*>(item);
  record.kind = qxTrackMoving;
  Gesture(13, 9);
  EXPECT_NE(record.delta.left, 0);
  EXPECT_EQ(Pixels(), before);
  ASSERT_EQ(Op(qxTrackEnd), qxOK);
  record.kind = qxTrackSizing;
  record.handle = 4;
  Gesture(25, 12);
  EXPECT_EQ(Pixels(), before);
  ASSERT_EQ(Op(qxTrackEnd), qxOK);
  // A redraw after the window was repainted shows the feedback again.
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  ASSERT_EQ(Op(qxTrackPress), qxOK);
  ASSERT_EQ(Op(qxTrackMove, 10, 10), qxOK);
  const std::vector<COLORREF> shown = Pixels();
  EXPECT_NE(shown, before);
  ASSERT_EQ(Op(qxTrackRelease, 10, 10), qxOK);
  EXPECT_EQ(Pixels(), before);
  ASSERT_EQ(Op(qxTrackRedraw), qxOK);
  EXPECT_EQ(Pixels(), shown);
}

TEST_F(TrackingTest, ADropTargetIsRepaintedWhenItComesAndGoes) {
  static std::vector<RECT> invalidated;
  invalidated.clear();
  qxItem* moved = AddItem(1, {20, 20, 40, 40});
  AddItem(1, {120, 90, 160, 130});
  qxItem* target = slide->lastItem;
  record.objects = reinterpret_cast<qxObject*>(moved);
  record.invalidate = [](void*, const RECT* rect, LONG) { invalidated.push_back(*rect); };
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  ASSERT_EQ(Op(qxTrackPress), qxOK);
  record.dropTarget = reinterpret_cast<qxObject*>(target);
  ASSERT_EQ(Op(qxTrackMove, 100, 80), qxOK);
  EXPECT_EQ(record.highlighted, record.dropTarget);
  ASSERT_EQ(invalidated.size(), 1u);
  // The target's area, in window coordinates.
  EXPECT_LE(invalidated[0].left, 10 + 120);
  EXPECT_GE(invalidated[0].right, 10 + 160);
  ASSERT_EQ(Op(qxTrackMove, 101, 80), qxOK);
  EXPECT_EQ(invalidated.size(), 1u);
  ASSERT_EQ(Op(qxTrackRelease, 101, 80), qxOK);
  EXPECT_EQ(record.highlighted, nullptr);
  EXPECT_EQ(invalidated.size(), 2u);
}

TEST_F(TrackingTest, HandleRectanglesOfEveryEntry) {
  record.objects = reinterpret_cast<qxObject*>(AddItem(1, {20, 20, 100, 80}));
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  ASSERT_EQ(Op(qxTrackHandleRects), qxOK);
  ASSERT_EQ(record.delta.left, 8);
  const auto* rects = reinterpret_cast<const RECT*>(record.handle);
  EXPECT_EQ(rects[0].right - rects[0].left, 7);
  EXPECT_LT(rects[0].left, rects[2].left);
  bxDisposPtr(reinterpret_cast<void*>(record.handle));
}

TEST_F(TrackingTest, PointHandlesLieOnTheItemAndHideFarControlPoints) {
  qxItem* item = AddItem(5, {20, 20, 100, 80});
  item->outlines[1] = Outline({{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 0}, {50, 0}, {60, 10}});
  record.objects = reinterpret_cast<qxObject*>(item);
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  record.index = 3;
  ASSERT_EQ(Op(qxTrackCurrentCurvePoint), qxOK);
  EXPECT_EQ(vwCurrentPoint(item), 4);
  ASSERT_EQ(Op(qxTrackPointHandles), qxOK);
  ASSERT_EQ(record.delta.left, 7);
  const auto* points = reinterpret_cast<const POINT*>(record.handle);
  const RECT inner = record.entries[0].inner;
  EXPECT_EQ(points[0].x, inner.left);
  EXPECT_EQ(points[6].x, inner.right);
  // Only the control points beside the current anchor are shown.
  EXPECT_EQ(points[1].x, kHitPoint);
  EXPECT_NE(points[2].x, kHitPoint);
  EXPECT_NE(points[4].x, kHitPoint);
  EXPECT_EQ(points[5].x, kHitPoint);
  bxDisposPtr(reinterpret_cast<void*>(record.handle));
  record.pathEditMode = 1;
  ASSERT_EQ(Op(qxTrackSetPathEditMode), qxOK);
  EXPECT_EQ(vwAsViewPort(port)->pathEditMode, 1);
}

TEST_F(TrackingTest, DeletingNeedsEnoughPointsToRemain) {
  qxItem* item = AddItem(5, {20, 20, 100, 80});
  item->outlines[0] = Outline({{0, 0}, {10, 10}});
  record.objects = reinterpret_cast<qxObject*>(item);
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  record.handle = 1;
  EXPECT_EQ(Op(qxTrackDeletePoint), qxOK);
  EXPECT_EQ(static_cast<qxShapeOutline*>(item->outlines[0])->count, 2);
  // A curve keeps at least four points: seven are needed to delete an anchor.
  qxShapeOutline* curve = Outline({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(vwDeletePoints(curve, 3, 3, true), qxNothingDone);
  gfxFreeOutline(curve);
  curve = Outline({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
  EXPECT_EQ(vwDeletePoints(curve, 3, 3, true), qxOK);
  ASSERT_EQ(curve->count, 4);
  EXPECT_EQ(curve->points[2].x, 5);
  gfxFreeOutline(curve);
}

TEST_F(TrackingTest, InsertingOnACurveStartsAtTheAnchor) {
  qxItem* item = AddItem(5, {20, 20, 100, 80});
  item->outlines[1] = Outline({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
  record.objects = reinterpret_cast<qxObject*>(item);
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  record.handle = 1;
  ASSERT_EQ(Op(qxTrackInsertPoint), qxOK);
  const auto* curve = static_cast<qxShapeOutline*>(item->outlines[1]);
  ASSERT_EQ(curve->count, 7);
  EXPECT_EQ(record.index, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve->points[i].x, 0) << i;
  EXPECT_EQ(curve->points[4].x, 10);
  EXPECT_EQ(curve->points[6].x, 30);
  EXPECT_EQ(item->type & 0xFF, 5u);
}

TEST_F(TrackingTest, MovingAClosedPolygonsFirstPointMovesItsLast) {
  qxItem* item = AddItem(5, {20, 20, 100, 80});
  item->outlines[0] = Outline({{20, 20}, {100, 20}, {100, 80}, {20, 20}});
  record.objects = reinterpret_cast<qxObject*>(item);
  record.kind = qxTrackVertex;
  record.handle = 0;
  Gesture(6, 4);
  const auto* o = static_cast<qxShapeOutline*>(item->outlines[0]);
  EXPECT_NE(o->points[0].x, 20);
  EXPECT_EQ(o->points[3].x, o->points[0].x);
  EXPECT_EQ(o->points[3].y, o->points[0].y);
  EXPECT_EQ(o->points[1].x, 100);
}

TEST_F(TrackingTest, EditingAnEntryPathGivesTheExitPathACopy) {
  qxItem* item = AddItem(1, {20, 20, 40, 40});
  item->entry.flags = item->exit.flags = 0x200;
  item->entry.outlines[0] = Outline({{30, 30}, {150, 100}});
  item->exit.outlines[0] = Outline({{30, 30}, {150, 100}});
  item->exit.outlines[1] = Outline({{0, 0}, {1, 1}});
  record.objects = reinterpret_cast<qxObject*>(item);
  record.kind = qxTrackVertex;
  record.pathEditMode = 1;
  record.handle = 1;
  const std::vector<COLORREF> before = Pixels();
  Gesture(-20, 10);
  EXPECT_EQ(Pixels(), before);
  const auto* entry = static_cast<qxShapeOutline*>(item->entry.outlines[0]);
  const auto* exit = static_cast<qxShapeOutline*>(item->exit.outlines[0]);
  EXPECT_LT(entry->points[1].x, 150);
  EXPECT_GT(entry->points[1].y, 100);
  EXPECT_EQ(exit->points[1].x, entry->points[1].x);
  EXPECT_EQ(exit->points[1].y, entry->points[1].y);
  EXPECT_NE(exit, entry);
  // Both paths' unscaled copies follow the edited points at the presentation's scale.
  const qxScaleRecord& scale = slide->presentation->scale;
  for (const qxShapeOutline* path : {entry, exit}) {
    ASSERT_NE(path->unscaled, nullptr);
    EXPECT_EQ(path->unscaled[1].x, gfxCoordToUnits(static_cast<SHORT>(entry->points[1].x), &scale, kAxisPositionX));
    EXPECT_EQ(path->unscaled[1].y, gfxCoordToUnits(static_cast<SHORT>(entry->points[1].y), &scale, kAxisPositionY));
    EXPECT_EQ(path->unscaled[0].x, gfxCoordToUnits(30, &scale, kAxisPositionX));
  }
  EXPECT_EQ(item->entry.outlines[1], nullptr);
  EXPECT_EQ(item->exit.outlines[1], nullptr) << "the cached position outline is dropped";
}

TEST_F(TrackingTest, InsertingIntoAnEntryPathCopiesItToTheExitAndPlacesTheItem) {
  qxItem* item = AddItem(1, {20, 20, 40, 40});
  item->entry.flags = item->exit.flags = 0x200;
  item->entry.outlines[0] = Outline({{30, 30}, {150, 100}});
  item->exit.outlines[0] = Outline({{30, 30}, {150, 100}});
  record.objects = reinterpret_cast<qxObject*>(item);
  record.pathEditMode = 1;
  ASSERT_EQ(Op(qxTrackStart), qxOK);
  record.handle = 0;
  ASSERT_EQ(Op(qxTrackInsertPoint), qxOK);
  const auto* entry = static_cast<qxShapeOutline*>(item->entry.outlines[0]);
  const auto* exit = static_cast<qxShapeOutline*>(item->exit.outlines[0]);
  EXPECT_EQ(entry->count, 3);
  ASSERT_EQ(exit->count, 3);
  EXPECT_NE(exit, entry);
  EXPECT_NE(exit->unscaled, nullptr);
  EXPECT_EQ(item->type & 0xFF, 1u) << "a path edit leaves the item's kind";
  // The entry ends at the whole path: the item is centred on its last point.
  const RECT& frame = item->frame.unscaled;
  EXPECT_EQ((frame.left + frame.right) / 2, 150);
  EXPECT_EQ((frame.top + frame.bottom) / 2, 100);
}

TEST_F(TrackingTest, SlidingPastThePathsEndGivesTheWholePath) {
  qxShapeOutline* path = Outline({{0, 0}, {100, 0}});
  EXPECT_EQ(vwPathPosition(*path, {150, 5}), 0x640000);
  EXPECT_EQ(vwPathPosition(*path, {50, 10}), 0x320000);
  EXPECT_EQ(vwPathPosition(*path, {-20, 0}), 0);
  qxItem* item = AddItem(1, {0, 0, 20, 20});
  item->entry.flags = 0x200;
  item->entry.outlines[0] = path;
  record.objects = reinterpret_cast<qxObject*>(item);
  record.kind = qxTrackPathPosition;
  Gesture(190, 0);
  ASSERT_NE(item->entry.extra, nullptr);
  EXPECT_EQ(static_cast<qxFillExtra*>(item->entry.extra)->pathEnd, 0x640000);
  EXPECT_EQ(static_cast<qxFillExtra*>(item->exit.extra)->pathStart, 0x640000);
  // The item now rests where its entry ends: centred on the path's end.
  const RECT& frame = item->frame.unscaled;
  EXPECT_EQ((frame.left + frame.right) / 2, 100);
  EXPECT_EQ((frame.top + frame.bottom) / 2, 0);
}

}  // namespace views_tracking
