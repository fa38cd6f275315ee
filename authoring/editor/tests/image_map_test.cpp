// Create Image Map and Edit Image Map over a fake Image Map dialog: the
// menu entry's text and state, hot spots made from the dialog's shapes for
// a picture away from the page's corner, a round trip that keeps every hot
// spot's size, Cancel, the stacking place and a flat polygon.
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"

namespace qndtest_editor {
namespace {

// Each test selects an item, runs ID_CREATE_IMAGE_MAP and reads the result back from the slide as
// a group whose first member is the picture and whose later members are the hot spots. The fake
// dialog, web, steers the command: it records in given the spots it was handed, lets edit rewrite
// them, and closes with answer. Both answer and edit stay in force until they are set again, so a
// test that runs the command twice must reset whatever should differ.
constexpr DWORD kPicture = qxItemType(qxKindPicture);
constexpr DWORD kImageMap = qxItemType(qxKindGroup2);
constexpr DWORD kRectangle = qxItemType(qxKindRectangle);
constexpr DWORD kEllipse = qxItemType(qxKindEllipse);
constexpr DWORD kPolygon = qxItemType(qxKindPolygon);

using Points = std::vector<std::pair<LONG, LONG>>;
// Pairs compare with == and print their numbers when an EXPECT_EQ fails, so points are turned into
// pairs before they are checked.
Points Pairs(const std::vector<POINT>& points) {
  Points pairs;
  for (const POINT& p : points) pairs.emplace_back(p.x, p.y);
  return pairs;
}

// An interaction that goes to the next slide on a click.
qxActionProps ClickAction(LONG flow) {
  qxActionProps action{};
  action.triggerState = action.flowState = qxStateValid;
  action.trigger = 1;
  action.flow = flow;
  return action;
}

// Points are pixels from the picture's own corner, and both ends count: {10, 20} to {57, 39}
// covers 57 - 10 + 1 = 48 by 39 - 20 + 1 = 20 pixels.
qndImageMapHotSpot Spot(LONG kind, std::vector<POINT> points, LONG flow) {
  qndImageMapHotSpot spot;
  spot.kind = kind;
  spot.points = std::move(points);
  spot.interaction = ClickAction(flow);
  return spot;
}

class ImageMapTest : public CommandsTest {
 protected:
  // A 2 by 2 inch picture at (1.5, 1) inch: its corner at (144, 96) pixels.
  void SetUp() override {
    // A fatal failure in the base set-up returns here, before a picture is added to a slide that
    // may not exist.
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    // The product comes first because 3 / 2 in whole numbers is 1, which would put the picture at
    // 1 inch instead of 1.5.
    picture = AddPicture(slide1, 3 * kInch / 2, kInch, 2 * kInch, 2 * kInch);
  }
  // The dialog answers OK with these spots in place of what it was given.
  void DrawSpots(std::vector<qndImageMapHotSpot> spots) {
    web->answer = IDOK;
    // The spots are captured by copy because the dialog runs this during a later Command, after
    // DrawSpots has returned.
    web->edit = [spots](std::vector<qndImageMapHotSpot>& shown) { shown = spots; };
  }
  // A wrong count is recorded but does not stop the test: the first item is still returned, and
  // null only for an empty slide.
  qxObject* OnlyItem() {
    const std::vector<qxObject*> items = TopItems(slide1);
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? nullptr : items.front();
  }
  qxObject* picture = nullptr;
};

TEST_F(ImageMapTest, TheMenuEntryNamesWhatTheCommandWillDo) {
  qxObject* rectangle = AddRectangle(slide1, 5 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  struct Case {
    const char* name;
    std::vector<qxObject*> selected;
    std::string text;
    int enabled;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, "Create Image Map", FALSE},
      {"a rectangle", {rectangle}, "Create Image Map", FALSE},
      {"two items", {picture, rectangle}, "Create Image Map", FALSE},
      {"a picture", {picture}, "Create Image Map", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This call names no item. It comes before the case's own items so that a selection left by
    // the previous case does not count in this one.
    qxSelect(view->GetPort(), slide1, nullptr, 3);
    for (qxObject* item : c.selected) qxSelect(view->GetPort(), slide1, item, 1);
    const RecordingCmdUI ui = Update(ID_CREATE_IMAGE_MAP);
    EXPECT_EQ(ui.text, c.text);
    EXPECT_EQ(ui.enabled, c.enabled);
  }
  // OnlyItem expects a single top item, so the rectangle has to go before the image map is made.
  qxDeleteObject(slide1, rectangle);
  Select(picture);
  DrawSpots({Spot(1, {{0, 0}, {9, 9}}, 1)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  // The picture is now a member inside the group, so the slide's top item is another object and
  // must be selected anew.
  Select(OnlyItem());
  const RecordingCmdUI ui = Update(ID_CREATE_IMAGE_MAP);
  EXPECT_EQ(ui.text, "Edit Image Map");
  EXPECT_EQ(ui.enabled, TRUE);
}

TEST_F(ImageMapTest, TheDialogsShapesBecomeHotSpotsOverThePicture) {
  Select(picture);
  DrawSpots({Spot(1, {{10, 20}, {57, 39}}, 1), Spot(2, {{100, 100}, {139, 129}}, 2),
             Spot(3, {{0, 0}, {30, 0}, {15, 40}}, 3), Spot(7, {{1, 1}, {2, 2}}, 1)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  EXPECT_EQ(web->picture, picture);
  EXPECT_TRUE(web->given.empty()) << "a plain picture has no hot spots yet";

  qxObject* map = OnlyItem();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(TypeCodeOf(map), kImageMap);
  const std::vector<qxObject*> members = GroupMembers(map);
  ASSERT_EQ(members.size(), 4u) << "the picture and three hot spots; kind 7 is skipped";
  EXPECT_EQ(members[0], picture);
  struct Expected {
    DWORD type;
    std::array<LONG, 4> frame;
    LONG flow;
  };
  // Frames are slide pixels: the picture's corner (144, 96) plus the spot's first corner, then the
  // inclusive size. The triangle spans 0 to 30 across and 0 to 40 down, so it is 31 by 41.
  const Expected expected[] = {
      {kRectangle, {144 + 10, 96 + 20, 48, 20}, 1},
      {kEllipse, {144 + 100, 96 + 100, 40, 30}, 2},
      {kPolygon, {144, 96, 31, 41}, 3},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TypeCodeOf(members[i + 1]), expected[i].type);
    EXPECT_EQ(PixelFrame(members[i + 1]), expected[i].frame);
    qxActionProps action{};
    action.flowState = qxStateValid;
    ASSERT_EQ(qxGetInteraction(members[i + 1], &action), qxOK);
    const LONG flow = action.flow;
    EXPECT_EQ(flow, expected[i].flow);
  }
}

TEST_F(ImageMapTest, OpeningAndConfirmingAgainKeepsEveryHotSpotsSize) {
  Select(picture);
  DrawSpots({Spot(1, {{10, 20}, {57, 39}}, 1), Spot(2, {{100, 100}, {139, 129}}, 2),
             Spot(3, {{0, 0}, {30, 0}, {15, 40}}, 3)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  std::vector<std::array<LONG, 4>> before;
  for (qxObject* member : GroupMembers(OnlyItem())) before.push_back(PixelFrame(member));

  // The dialog is handed back what it made, and OK changes nothing.
  web->edit = nullptr;
  // Two rounds are compared with the same first frames, so an error of one pixel per trip would
  // show: were 48 pixels handed back as 10 to 58, the next frame would be 49 wide.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Select(OnlyItem());
    ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
    // This must be fatal, since the checks below index up to given[2].
    ASSERT_EQ(web->given.size(), 3u);
    EXPECT_EQ(web->given[0].kind, 1);
    EXPECT_EQ(Pairs(web->given[0].points), (Points{{10, 20}, {57, 39}}));
    EXPECT_EQ(Pairs(web->given[1].points), (Points{{100, 100}, {139, 129}}));
    EXPECT_EQ(web->given[2].kind, 3);
    const LONG flow = web->given[2].interaction.flow;
    EXPECT_EQ(flow, 3);
    std::vector<std::array<LONG, 4>> after;
    for (qxObject* member : GroupMembers(OnlyItem())) after.push_back(PixelFrame(member));
    EXPECT_EQ(after, before);
  }
}

TEST_F(ImageMapTest, CancelKeepsTheImageMapAndItsMembers) {
  Select(picture);
  DrawSpots({Spot(1, {{10, 20}, {57, 39}}, 1), Spot(2, {{60, 60}, {79, 79}}, 2)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  qxObject* map = OnlyItem();
  const std::vector<qxObject*> members = GroupMembers(map);
  ASSERT_EQ(members.size(), 3u);

  web->answer = IDCANCEL;
  // The spots are cleared before Cancel, so a command that used the edited list anyway would lose
  // both hot spots and fail the member check.
  web->edit = [](std::vector<qndImageMapHotSpot>& spots) { spots.clear(); };
  Select(map);
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  qxObject* again = OnlyItem();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(TypeCodeOf(again), kImageMap);
  EXPECT_EQ(qxIsImageMapObject(again), qxOK);
  // The pointers are compared, so the members must be the same objects and not equal copies.
  EXPECT_EQ(GroupMembers(again), members);

  // A picture's own dialog cancelled leaves the picture alone.
  qxObject* other = AddPicture(slide2, kInch, kInch, kInch, kInch);
  view->GetToolHost();
  qxSelect(view->GetPort(), Presentation(), slide2, 0);
  qndtest::PumpMessages();
  Select(other);
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  // The dialog still answers Cancel here, so the picture must remain a top item itself, with no
  // group around it.
  EXPECT_EQ(TopItems(slide2), std::vector<qxObject*>{other});
}

TEST_F(ImageMapTest, ThePictureAloneConfirmedIsAnImageMapOfThePicture) {
  Select(picture);
  // An empty list confirmed with OK is not a Cancel: the group is still made, with the picture as
  // its one member.
  DrawSpots({});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  qxObject* map = OnlyItem();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(TypeCodeOf(map), kImageMap);
  EXPECT_EQ(GroupMembers(map), std::vector<qxObject*>{picture});
}

TEST_F(ImageMapTest, TheImageMapTakesTheStackingPlaceOfWhatItReplaces) {
  // The set-up's picture is removed so that a new one can be added between the two rectangles; the
  // assertion below confirms that stacking follows the order of adding.
  qxDeleteObject(slide1, picture);
  qxObject* behind = AddRectangle(slide1, 5 * kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  picture = AddPicture(slide1, 3 * kInch / 2, kInch, 2 * kInch, 2 * kInch);
  qxObject* front = AddRectangle(slide1, 6 * kInch, kInch, kInch, kInch, RGB(0, 255, 0));
  ASSERT_EQ(TopItems(slide1), (std::vector<qxObject*>{behind, picture, front}));
  Select(picture);
  DrawSpots({Spot(1, {{10, 20}, {57, 39}}, 1)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  std::vector<qxObject*> items = TopItems(slide1);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], behind);
  EXPECT_EQ(TypeCodeOf(items[1]), kImageMap);
  EXPECT_EQ(items[2], front);

  // Edited again, the new group stays between the same two.
  DrawSpots({Spot(2, {{0, 0}, {19, 19}}, 2)});
  Select(items[1]);
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  // The list is read afresh because editing may put a new group in place of the one items[1]
  // pointed to.
  items = TopItems(slide1);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], behind);
  EXPECT_EQ(TypeCodeOf(items[1]), kImageMap);
  EXPECT_EQ(items[2], front);
}

TEST_F(ImageMapTest, APolygonOnOneLineIsScaledWithoutDividingByZero) {
  Select(picture);
  DrawSpots({Spot(3, {{0, 5}, {20, 5}, {40, 5}}, 1)});
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  const std::vector<qxObject*> members = GroupMembers(OnlyItem());
  ASSERT_EQ(members.size(), 2u);
  // All points have y = 5, so the range down is 5 - 5 = 0, yet the inclusive height is 1; across
  // it is 40 - 0 + 1 = 41.
  EXPECT_EQ(PixelFrame(members[1]), (std::array<LONG, 4>{144, 96 + 5, 41, 1}));

  // Cancel with no edit leaves the map as it is, so this run only shows which points the command
  // reads back from the flat polygon.
  web->answer = IDCANCEL;
  web->edit = nullptr;
  Select(OnlyItem());
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));
  ASSERT_EQ(web->given.size(), 1u);
  EXPECT_EQ(web->given[0].kind, 3);
  EXPECT_EQ(Pairs(web->given[0].points), (Points{{0, 5}, {20, 5}, {40, 5}}));
}

}  // namespace
}  // namespace qndtest_editor
