// The Image Map dialog's areas: what each shape holds, the top-most area
// winning a click and Send To Back reaching the one below, the list's order
// operations, window and picture coordinates at a zoom and scroll, and the
// editor's zoom steps and 2-pixel rules.
#include "web/image_map_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace image_map_areas_test {

// The points are the shape's corners in picture pixels, or a polygon's vertices in order.
struct HitCase {
  const char* name;
  WORD shape;
  std::vector<POINT> points;
  POINT probe;
  BOOL inside;
};

TEST(ImageMapAreas, EachShapeHoldsItsPoints) {
  // A pentagram: its centre is covered twice, so alternate filling leaves it out.
  const std::vector<POINT> star = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
  // Rectangles hold their left and top edges but not the right and bottom: (10, 10) to (50, 30)
  // covers x 10 to 49 and y 10 to 29. For the oval, with half axes 40 and 20, (2, 20) gives 0.95²
  // = 0.90 and is inside, while (4, 4) gives 0.9² + 0.8² = 1.45 and is outside although its box
  // holds it.
  const std::vector<HitCase> cases = {
      {"rectangle top-left corner", kMapShapeRect, {{10, 10}, {50, 30}}, {10, 10}, TRUE},
      {"rectangle inside the far corner", kMapShapeRect, {{10, 10}, {50, 30}}, {49, 29}, TRUE},
      {"rectangle right edge", kMapShapeRect, {{10, 10}, {50, 30}}, {50, 20}, FALSE},
      {"rectangle bottom edge", kMapShapeRect, {{10, 10}, {50, 30}}, {20, 30}, FALSE},
      {"rectangle left of it", kMapShapeRect, {{10, 10}, {50, 30}}, {9, 20}, FALSE},
      {"rectangle from its far corner", kMapShapeRect, {{50, 30}, {10, 10}}, {11, 11}, TRUE},
      {"oval centre", kMapShapeOval, {{0, 0}, {80, 40}}, {40, 20}, TRUE},
      {"oval near the end of its axis", kMapShapeOval, {{0, 0}, {80, 40}}, {2, 20}, TRUE},
      {"oval box corner", kMapShapeOval, {{0, 0}, {80, 40}}, {4, 4}, FALSE},
      {"oval outside its box", kMapShapeOval, {{0, 0}, {80, 40}}, {40, 45}, FALSE},
      {"star point", kMapShapePolygon, star, {50, 12}, TRUE},
      {"star centre, covered twice", kMapShapePolygon, star, {50, 50}, FALSE},
      {"star between two points", kMapShapePolygon, star, {80, 15}, FALSE},
      {"two equal points", kMapShapePolygon, {{5, 5}, {5, 5}}, {5, 5}, FALSE},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bxCImageMapArea(c.shape, c.points).Contains(c.probe), c.inside);
  }
}

// Rectangles and ovals keep two of the three points, a polygon keeps them all. A shape number that
// is not known becomes kMapShapeNone with no points, so it can never be hit.
TEST(ImageMapAreas, AShapeTakesTheCornersItNeedsAndAnUnknownShapeNone) {
  const std::vector<POINT> three = {{1, 2}, {3, 4}, {5, 6}};
  EXPECT_EQ(bxCImageMapArea(kMapShapeRect, three).m_points.size(), 2u);
  EXPECT_EQ(bxCImageMapArea(kMapShapeOval, three).m_points.size(), 2u);
  EXPECT_EQ(bxCImageMapArea(kMapShapePolygon, three).m_points.size(), 3u);
  const bxCImageMapArea unknown(7, three);
  EXPECT_EQ(unknown.m_nShape, kMapShapeNone);
  EXPECT_TRUE(unknown.m_points.empty());
  EXPECT_FALSE(unknown.Contains({2, 3}));
}

// The list's order is the drawing order: index 0 lies at the back, the last index on top, and a
// hit test gives the highest index that holds the point. Both SendToBack and BringToFront act on
// the selected area, and the selection travels with it.
TEST(ImageMapAreas, TheTopMostAreaWinsAndSendToBackReachesTheOneBelow) {
  bxCImageMapAreaList list;
  ASSERT_TRUE(list.AddRect({0, 0}, {60, 60}));
  ASSERT_TRUE(list.AddOval({30, 30}, {90, 90}));
  EXPECT_EQ(list.GetSelected(), 1) << "a new area is selected";
  // Inside the rectangle, and inside the circle of radius 30 about (60, 60), since it lies 15 away
  // on each axis.
  const POINT both{45, 45};
  EXPECT_EQ(list.HitTest(both), 1) << "the area drawn last";
  EXPECT_EQ(list.HitTest({5, 5}), 0);
  EXPECT_EQ(list.HitTest({95, 5}), -1);

  list.SendToBack();
  EXPECT_EQ(list.GetSelected(), 0);
  EXPECT_EQ(list.GetArea(0)->m_nShape, kMapShapeOval);
  // The index is 1 as before, but it now belongs to the rectangle, which moved up when the oval
  // went to the front of the list.
  EXPECT_EQ(list.HitTest(both), 1);
  EXPECT_EQ(list.GetArea(1)->m_nShape, kMapShapeRect) << "the rectangle below is reachable";

  list.Select(1);
  list.SendToBack();
  EXPECT_EQ(list.GetArea(0)->m_nShape, kMapShapeRect);
  list.SendToBack();  // already first: nothing moves
  EXPECT_EQ(list.GetArea(0)->m_nShape, kMapShapeRect);
  list.BringToFront();
  EXPECT_EQ(list.GetSelected(), 1);
  EXPECT_EQ(list.GetArea(1)->m_nShape, kMapShapeRect);
  EXPECT_EQ(list.HitTest(both), 1);
}

TEST(ImageMapAreas, DeletingKeepsTheNextAreaOrTheLastSelected) {
  bxCImageMapAreaList list;
  // The left edges are 0, 10 and 20, so an area can be recognised by its x after the indexes have
  // shifted.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.AddRect({i * 10, 0}, {i * 10 + 5, 5}));
  list.Select(1);
  list.DeleteSelected();
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSelected(), 1) << "the area that took the deleted one's place";
  EXPECT_EQ(list.GetArea(1)->m_points[0].x, 20);
  list.DeleteSelected();
  EXPECT_EQ(list.GetSelected(), 0) << "the last area when the last one goes";
  list.DeleteSelected();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetSelected(), -1);
  // Deleting with nothing selected changes nothing, and an index outside the list gives a null
  // pointer.
  list.DeleteSelected();
  EXPECT_EQ(list.GetArea(0), nullptr);
}

// The scale is per mille, and a window point becomes (window + offset) * 1000 / scale. At 2000
// with offsets 10 and 6, window (30, 14) is picture (20, 10) and (70, 54) is (40, 30).
TEST(ImageMapAreas, AreasKeepPictureCoordinatesAtEveryZoomAndScroll) {
  bxCImageMapAreaList list;
  list.SetScale(2000);
  list.SetOffsets(10, 6);
  ASSERT_TRUE(list.AddRect({30, 14}, {70, 54}));
  EXPECT_EQ(list.GetArea(0)->m_points[0].x, 20);
  EXPECT_EQ(list.GetArea(0)->m_points[0].y, 10);
  EXPECT_EQ(list.GetArea(0)->m_points[1].x, 40);
  EXPECT_EQ(list.GetArea(0)->m_points[1].y, 30);
  std::vector<POINT> triangle = {{-10, -6}, {90, -6}, {-10, 94}};
  // The second argument is the place in the list: the polygon goes in at 0, which moves the
  // rectangle to 1. The caller's points are overwritten, (90, -6) becoming (50, 0).
  ASSERT_TRUE(list.AddPolygon(triangle, 0));
  EXPECT_EQ(triangle[1].x, 50) << "converted in place";
  EXPECT_EQ(list.GetSelected(), 0);

  list.SetScale(500);
  list.SetOffsets(0, 0);
  EXPECT_EQ(list.GetArea(1)->m_points[0].x, 20) << "a zoom change keeps the picture points";
  EXPECT_EQ(list.ToWindow(POINT{40, 30}).x, 20);
  // At 500 the window point (15, 10) is picture (30, 20), inside the rectangle, and (2, 2) is
  // picture (4, 4), which only the triangle holds.
  EXPECT_EQ(list.HitTest({15, 10}), 1) << "the rectangle at (10, 5) to (20, 15) in the window";
  EXPECT_EQ(list.HitTest({2, 2}), 0);
  // Truncating division: window 3 at 333 per mille is picture 9.
  list.SetScale(333);
  EXPECT_EQ(list.ToPicture(POINT{3, 3}).x, 9);
}

TEST(ImageMapAreas, ReplacingKeepsThePlaceAndTheInteraction) {
  bxCImageMapAreaList list;
  ASSERT_TRUE(list.AddRect({0, 0}, {10, 10}));
  ASSERT_TRUE(list.AddRect({20, 20}, {30, 30}));
  // The area added last is selected at this point, so the first has to be chosen before it is
  // edited.
  list.Select(0);
  qxActionProps action{};
  action.flow = 4;
  action.webAddress = "http://example.test/";
  list.SetSelectedInteraction(action);
  list.ReplaceSelected(kMapShapeOval, {{5, 5}, {15, 15}});
  const bxCImageMapArea* area = list.GetArea(0);
  EXPECT_EQ(area->m_nShape, kMapShapeOval);
  EXPECT_EQ(area->m_points[1].x, 15);
  // The record is packed: its fields are read through copies.
  const LONG flow = area->m_interaction.flow;
  EXPECT_EQ(flow, 4);
  EXPECT_EQ(std::string(area->m_interaction.webAddress), "http://example.test/");
  const LONG newFlow = list.GetArea(1)->m_interaction.flow;
  EXPECT_EQ(newFlow, 0) << "a new area's interaction is all zero";
  // Selecting -1 clears the selection, and the edit that follows must then reach no area.
  list.Select(-1);
  list.SetSelectedInteraction(qxActionProps{});
  const LONG kept = list.GetArea(0)->m_interaction.flow;
  EXPECT_EQ(kept, 4) << "nothing without a selection";
  // An index outside the list is answered with -1 and leaves nothing selected.
  EXPECT_EQ(list.Select(7), -1);
  EXPECT_EQ(list.GetSelected(), -1);
}

// A scale between two steps moves to the nearest step on the asked side: 437 goes in to 500 and
// out to 333. Beyond the ends only the way back is open: 50 zooms in to 100 but stays 50 when
// zoomed out, and 9000 does the reverse.
TEST(ImageMapAreas, ZoomStepsThroughTheTableAndStopsAtItsEnds) {
  struct Case {
    int scale, in, out;
  } cases[] = {{100, 250, 100}, {1000, 1500, 666}, {6000, 6000, 4000}, {437, 500, 333},
               {50, 100, 50},   {9000, 9000, 6000}, {333, 500, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(bxImageMapZoomIn(c.scale), c.in);
    EXPECT_EQ(bxImageMapZoomOut(c.scale), c.out);
  }
}

// The two rules differ at their limit. Moved needs more than 2 pixels on either axis, so 102 has
// not moved and 103 has. Near a vertex counts 2 pixels up and left but not 2 down and right, so
// (98, 98) is near and (102, 102) is not.
TEST(ImageMapAreas, TwoPixelRules) {
  const POINT press{100, 100};
  struct Case {
    POINT point;
    BOOL moved, near;
  } cases[] = {{{100, 100}, FALSE, TRUE}, {{102, 102}, FALSE, FALSE}, {{98, 98}, FALSE, TRUE},
               {{101, 99}, FALSE, TRUE},  {{103, 100}, TRUE, FALSE},  {{100, 97}, TRUE, FALSE},
               {{97, 102}, TRUE, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(bxImageMapMoved(press, c.point), c.moved);
    EXPECT_EQ(bxImageMapNearVertex(press, c.point), c.near);
  }
}

}  // namespace image_map_areas_test
