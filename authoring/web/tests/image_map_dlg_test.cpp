// The Image Map dialog over a picture on a slide, driven headless by
// injected mouse input: rectangles, circles and polygons drawn with the
// tools, a press within 2 pixels adding nothing, polygons finished by two
// clicks on one spot or a double click, the top-most area selected and Send
// To Back reaching the one below, the zoom buttons, the dialog as reviewed,
// and the hot spots handed in and back.
#include "app/active_view.h"
#include "web/image_map_dlg.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/tests/media_fixture.h"
#include "web/image_map_ids.h"

namespace image_map_dlg_test {

using Dialog = qndtest::ScriptedDialog<bxCImageMapDlg>;
using platform::display::Button;
using platform::display::InjectMouse;

// Lengths are 16.16 fixed point, so one inch is 65536 and 3 * kInch / 2 is one and a half inches.
constexpr LONG kInch = 0x10000;

class ImageMapDialog : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    // A WM_QUIT left in the queue by an earlier test would end the first modal loop at once. The
    // filter takes out that message alone.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    // Time moves only when a test advances it, so whether two clicks make a double click does not
    // depend on the machine's speed. The clock is installed before the base set-up and removed
    // after the base tear-down, so the application sees a single time source throughout.
    clock = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock);
    MediaTest::SetUp();
    const std::string png = WritePng("picture.png", 200, 150, RGB(40, 120, 200));
    qxObject* resource = nullptr;
    ASSERT_TRUE(LoadMediaFileAsResource(png.c_str(), 0x0801, &resource, Presentation(), nullptr, nullptr));
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    ASSERT_EQ(qxGetFirst(Presentation(), &walk, &slide), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindPicture), &picture), qxOK);
    qxGeometryAttrs geometry{};
    // 2 by 1.5 inches: 192 by 144 pixels at 100 %.
    const LONG frame[4] = {kInch, kInch, 2 * kInch, 3 * kInch / 2};
    for (int i = 0; i < 4; ++i) {
      // Frame and bounds receive the same four values, left, top, width and height, and each one
      // is marked valid by its own state. At 96 pixels to the inch, 2 inches make 192 pixels.
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = qxMeasure{qxUnitInches, frame[i]};
    }
    ASSERT_EQ(qxSetObjectGeometry(picture, &geometry), qxOK);
    ASSERT_EQ(qxSetLinkedObject(picture, resource, nullptr), qxOK);
  }
  void TearDown() override {
    MediaTest::TearDown();
    platform::SetClockSource(nullptr);
  }

  // Runs the dialog over the picture and the spots with the body, which
  // ends it; the answer.
  INT_PTR Run(const std::vector<qndImageMapHotSpot>& spots, const std::function<void(Dialog&)>& body) {
    Dialog dialog;
    dialog.SetPicture(picture, 1);
    dialog.AddHotSpots(spots);
    confirmed = false;
    dialog.body = [&](Dialog& d) {
      body(d);
      // A body that does not confirm, or that leaves early at a failed assertion, would otherwise
      // keep DoModal from ever returning.
      if (!confirmed) d.SendMessage(WM_COMMAND, IDCANCEL);
    };
    const INT_PTR answer = dialog.DoModal();
    // The dialog object outlives its window, so the spots can still be read here, after either
    // answer.
    result = dialog.GetHotSpots();
    return answer;
  }
  void Confirm(Dialog& d) {
    // Set before OK is sent, so that Run does not send Cancel to a dialog that has already ended.
    confirmed = true;
    d.SendMessage(WM_COMMAND, IDOK);
  }
  static void Command(Dialog& d, UINT id) { d.SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), 0); }
  // A picture point on the screen as the editor shows it now.
  static POINT Screen(Dialog& d, POINT picturePoint) {
    // The list takes over the editor's present scale and scroll first; without this the conversion
    // could use those from before the last zoom.
    d.Editor().SyncList();
    POINT p = d.Areas().ToWindow(picturePoint);
    d.Editor().ClientToScreen(&p);
    return p;
  }
  void Press(Dialog& d, POINT at) {
    clock->advance(1000);  // far enough apart to be no double click
    const POINT s = Screen(d, at);
    // The pointer is moved before the button goes down, so the press lands on the point. Pumping
    // afterwards lets the editor act on it before the next point is converted.
    InjectMouse(s.x, s.y);
    InjectMouse(s.x, s.y, Button::Left, true);
    qndtest::PumpMessages();
  }
  void Release(Dialog& d, POINT at) {
    const POINT s = Screen(d, at);
    // This move comes while the button is down, so the editor sees a drag and not just a release
    // somewhere else.
    InjectMouse(s.x, s.y);
    InjectMouse(s.x, s.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  void Drag(Dialog& d, POINT from, POINT to) {
    Press(d, from);
    Release(d, to);
  }
  void Click(Dialog& d, POINT at) { Drag(d, at, at); }
  void DoubleClick(Dialog& d, POINT at) {
    Click(d, at);
    // Only 10 ms pass on the virtual clock after the first click, at the same spot, so the next
    // press counts as the second half of a double click.
    clock->advance(10);
    const POINT s = Screen(d, at);
    InjectMouse(s.x, s.y, Button::Left, true);
    InjectMouse(s.x, s.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  // A window point back in picture pixels, as the area list keeps it.
  static POINT Kept(Dialog& d, POINT picturePoint) {
    // A drawn point goes through whole window pixels and may lose a little: at 333 per mille
    // without scroll, 10 becomes 3 in the window and 9 on the way back. Expected corners must take
    // the same way.
    return d.Areas().ToPicture(d.Areas().ToWindow(picturePoint));
  }

  std::shared_ptr<platform::VirtualClock> clock;
  qxObject* picture = nullptr;
  std::vector<qndImageMapHotSpot> result;
  bool confirmed = false;
};

// POINT has no equality operator, so the vectors cannot be compared directly. The order of the
// points counts.
bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Only sizes, shapes and corners are read inside the dialog; the hot spots are checked after OK,
// where kind 1 is a rectangle and kind 2 an oval, in the order they were drawn.
TEST_F(ImageMapDialog, ToolsDrawAreasAndATinyDragAddsNothing) {
  EXPECT_EQ(Run({}, [&](Dialog& d) {
              EXPECT_FALSE(d.GetDlgItem(IDC_MAP_INTERACTION)->IsWindowEnabled());
              Command(d, IDC_MAP_RECT);
              Drag(d, {10, 10}, {60, 40});
              ASSERT_EQ(d.GetAreaCount(), 1);
              EXPECT_TRUE(d.GetDlgItem(IDC_MAP_INTERACTION)->IsWindowEnabled()) << "the new area is selected";
              EXPECT_TRUE(SamePoints(d.GetAreaPoints(0), {Kept(d, {10, 10}), Kept(d, {60, 40})}));
              // Dragged up and left: the corners still run from top-left.
              Drag(d, {150, 130}, {120, 100});
              ASSERT_EQ(d.GetAreaCount(), 2);
              EXPECT_TRUE(SamePoints(d.GetAreaPoints(1), {Kept(d, {120, 100}), Kept(d, {150, 130})}));
              // With nothing selected and the drag starting outside both areas, the only thing it
              // could do is draw.
              d.Areas().Select(-1);
              Drag(d, {100, 20}, {101, 21});
              EXPECT_EQ(d.GetAreaCount(), 2) << "within 2 pixels";

              Command(d, IDC_MAP_OVAL);
              Drag(d, {100, 70}, {101, 71});
              EXPECT_EQ(d.GetAreaCount(), 2) << "within 2 pixels";
              // The pointer moves along x alone, so a box stretched between the two points would
              // have no height. Equal width and height show that the distance serves as the
              // radius.
              Drag(d, {100, 70}, {130, 70});
              ASSERT_EQ(d.GetAreaCount(), 3);
              EXPECT_EQ(d.GetAreaShape(2), kMapShapeOval);
              const std::vector<POINT> circle = d.GetAreaPoints(2);
              EXPECT_EQ(circle[1].x - circle[0].x, circle[1].y - circle[0].y) << "drawn from the centre: a circle";
              Confirm(d);
            }),
            IDOK);
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].kind, 1);
  EXPECT_EQ(result[2].kind, 2);
}

// Each click adds a vertex, and the polygon becomes an area when a click falls on the last vertex
// or the first. Until then the area count stays the same.
TEST_F(ImageMapDialog, PolygonsEndOnTwoClicksOnOneSpotOrADoubleClick) {
  Run({}, [&](Dialog& d) {
    Command(d, IDC_MAP_POLYGON);
    Click(d, {20, 20});
    Click(d, {80, 20});
    Click(d, {50, 80});
    EXPECT_EQ(d.GetAreaCount(), 0) << "three vertices, still drawing";
    Click(d, {50, 80});
    ASSERT_EQ(d.GetAreaCount(), 1);
    EXPECT_EQ(d.GetAreaShape(0), kMapShapePolygon);
    EXPECT_EQ(d.GetAreaPoints(0).size(), 5u) << "the spot twice more";
    d.Areas().Select(-1);
    // (50, 35) lies within the triangle, so the repeated end points do not disturb its filling.
    EXPECT_EQ(d.Areas().HitTest(d.Areas().ToWindow(POINT{50, 35})), 0);

    // Back at the first vertex also ends it.
    Click(d, {120, 20});
    // The polygon tool is still active after a polygon ends, so the click before this one began a
    // new polygon without another command.
    Click(d, {170, 20});
    Click(d, {170, 70});
    Click(d, {120, 20});
    ASSERT_EQ(d.GetAreaCount(), 2);
    EXPECT_EQ(d.GetAreaPoints(1).size(), 5u);

    // The first click starts a polygon and the second ends it on the same spot, which leaves an
    // area of two equal points.
    DoubleClick(d, {100, 120});
    ASSERT_EQ(d.GetAreaCount(), 3) << "a double click on an empty spot";
    const std::vector<POINT> two = d.GetAreaPoints(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(SamePoints({two[0]}, {two[1]}));
    EXPECT_EQ(d.Areas().HitTest(d.Areas().ToWindow(POINT{100, 120})), -1) << "two equal points hold nothing";
  });
}

TEST_F(ImageMapDialog, AClickSelectsTheTopMostAreaAndSendToBackReachesTheOneBelow) {
  qndImageMapHotSpot rect, oval;
  rect.kind = 1;
  rect.points = {{10, 10}, {100, 100}};
  rect.interaction.flow = 1;
  oval.kind = 2;
  oval.points = {{50, 50}, {150, 130}};
  oval.interaction.flow = 2;
  // The spots are listed in the order given, so the oval handed in last lies on top of the
  // rectangle.
  Run({rect, oval}, [&](Dialog& d) {
    EXPECT_EQ(d.Areas().GetSelected(), 1) << "the last area handed in";
    // Cleared first, so that a selection found afterwards must come from the click. (70, 70) lies
    // in both areas.
    d.Areas().Select(-1);
    Click(d, {70, 70});
    EXPECT_EQ(d.Areas().GetSelected(), 1) << "the oval on top";
    Command(d, IDC_MAP_TO_BACK);
    Click(d, {70, 70});
    EXPECT_EQ(d.Areas().GetSelected(), 1);
    EXPECT_EQ(d.GetAreaShape(1), kMapShapeRect) << "the rectangle, below before";
    const LONG flow = d.GetAreaInteraction(1)->flow;
    EXPECT_EQ(flow, 1);
    // A drag moves the selected area by the pointer's movement.
    Drag(d, {20, 20}, {40, 30});
    // The pointer went 20 right and 10 down, so the corner (10, 10) should come to (30, 20). The
    // tolerance of 2 covers the rounding between window and picture pixels.
    const std::vector<POINT> moved = d.GetAreaPoints(1);
    EXPECT_NEAR(moved[0].x, 30, 2);
    EXPECT_NEAR(moved[0].y, 20, 2);
    Command(d, IDC_MAP_DELETE);
    EXPECT_EQ(d.GetAreaCount(), 1);
    // The oval is the only area left, so the selection falls to index 0. Indexes outside the list
    // give no shape, no points and a null record.
    EXPECT_EQ(d.Areas().GetSelected(), 0);
    EXPECT_EQ(d.GetAreaShape(5), kMapShapeNone);
    EXPECT_TRUE(d.GetAreaPoints(5).empty());
    EXPECT_EQ(d.GetAreaInteraction(-1), nullptr);
  });
}

// The object properties' record dialog as the program installs it: the
// record and page it was given noted, a flow written on OK.
class RecordInteractions : public qndObjectPropertiesServices {
 public:
  INT_PTR RunObjectInteractionRecordDialog(CWnd*, qxActionProps& record, qxObject* page) override {
    const LONG flow = record.flow;  // a packed record's field, copied out
    given.push_back(flow);
    pages.push_back(page);
    // On Cancel the record is left as it came, but the call has already been noted, so a test can
    // count the calls that were refused.
    if (!confirm) return IDCANCEL;
    record.flow = 6;
    return IDOK;
  }
  bool confirm = true;
  std::vector<LONG> given;
  std::vector<qxObject*> pages;
};

TEST_F(ImageMapDialog, InteractionEditsACopyOfTheSelectedAreasRecordKeptOnlyOnOk) {
  auto services = std::make_unique<RecordInteractions>();
  // The application takes ownership below. This plain pointer stays usable for switching the
  // answer until the service is reset at the end of the test.
  RecordInteractions* interactions = services.get();
  app->m_neighbours.objectProperties = std::move(services);
  qndImageMapHotSpot rect;
  rect.kind = 1;
  rect.points = {{10, 10}, {100, 100}};
  rect.interaction.flow = 1;
  Run({rect}, [&](Dialog& d) {
    interactions->confirm = false;
    Command(d, IDC_MAP_INTERACTION);
    const LONG kept = d.GetAreaInteraction(0)->flow;
    EXPECT_EQ(kept, 1) << "Cancel keeps the area's record";
    interactions->confirm = true;
    Command(d, IDC_MAP_INTERACTION);
    const LONG edited = d.GetAreaInteraction(0)->flow;
    EXPECT_EQ(edited, 6);
    Confirm(d);
  });
  // The second call starts from 1 again, because the cancelled first call left the area's record
  // alone. Both calls must be given the current page.
  EXPECT_EQ(interactions->given, (std::vector<LONG>{1, 1}));
  EXPECT_EQ(interactions->pages, (std::vector<qxObject*>{GetActiveCurrentPage(), GetActiveCurrentPage()}));
  ASSERT_EQ(result.size(), 1u);
  const LONG written = result[0].interaction.flow;
  EXPECT_EQ(written, 6);
  app->m_neighbours.objectProperties.reset();
}

// The fitted scale depends on the editor's size, so it is read from the open dialog and compared
// with itself later, not with a fixed number.
TEST_F(ImageMapDialog, ZoomStepsFromTheFittedScaleAndAreasKeepTheirPlace) {
  qndImageMapHotSpot rect;
  rect.kind = 1;
  rect.points = {{10, 20}, {30, 40}};
  Run({rect}, [&](Dialog& d) {
    const int fitted = d.Editor().GetScale();
    EXPECT_GT(fitted, 1000) << "192 x 144 pixels fit a larger editor";
    Command(d, IDC_MAP_ZOOM_IN);
    EXPECT_EQ(d.Editor().GetScale(), bxImageMapZoomIn(fitted));
    Command(d, IDC_MAP_ACTUAL);
    EXPECT_EQ(d.Editor().GetScale(), 1000);
    // Zooming out starts from exactly 1000 here, so the next step down is 666. The area list has
    // to follow the editor's scale, or clicks would be converted with the old one.
    Command(d, IDC_MAP_ZOOM_OUT);
    EXPECT_EQ(d.Editor().GetScale(), 666);
    EXPECT_EQ(d.Areas().GetScale(), 666);
    // Repeated presses run to the lower end of the zoom table and stay at 100; the loop after it
    // does the same towards 6000.
    for (int i = 0; i < 8; ++i) Command(d, IDC_MAP_ZOOM_OUT);
    EXPECT_EQ(d.Editor().GetScale(), 100);
    for (int i = 0; i < 12; ++i) Command(d, IDC_MAP_ZOOM_IN);
    EXPECT_EQ(d.Editor().GetScale(), 6000);
    Command(d, IDC_MAP_FIT);
    EXPECT_EQ(d.Editor().GetScale(), fitted);
    // Compared without the conversion used for drawn points: these were handed in as picture
    // pixels, and zooming must not touch them.
    EXPECT_TRUE(SamePoints(d.GetAreaPoints(0), {{10, 20}, {30, 40}}));
  });
}

TEST_F(ImageMapDialog, TheToolBarsTipsNameItsButtons) {
  Run({}, [&](Dialog& d) {
    const std::pair<UINT, const char*> tips[] = {
        {IDC_MAP_SELECT, "Select Object"}, {IDC_MAP_RECT, "Draw Rectangle"}, {IDC_MAP_POLYGON, "Draw Polygon"},
        {IDC_MAP_DELETE, "Delete Area"},   {IDC_MAP_TO_BACK, "Send To Back"}};
    for (const auto& [command, text] : tips) {
      // The structure starts zeroed, so a text found in it afterwards was put there by the dialog.
      // The request is sent directly, so no pointer has to hover over a button.
      NMTTDISPINFOA info{};
      info.hdr.code = TTN_NEEDTEXTA;
      info.hdr.idFrom = command;
      d.SendMessage(WM_NOTIFY, command, reinterpret_cast<LPARAM>(&info));
      ASSERT_NE(info.lpszText, nullptr) << command;
      EXPECT_STREQ(info.lpszText, text);
    }
  });
}

TEST_F(ImageMapDialog, TheDialogWithItsAreasAsReviewed) {
  qndImageMapHotSpot rect, oval, polygon;
  rect.kind = 1;
  rect.points = {{10, 10}, {80, 60}};
  oval.kind = 2;
  oval.points = {{100, 30}, {170, 100}};
  polygon.kind = 3;
  polygon.points = {{20, 80}, {90, 90}, {40, 135}};
  const std::string shot = std::filesystem::path(std::getenv("QND_TEST_TMP")).string() + "/image_map.png";
  Run({rect, oval, polygon}, [&](Dialog& d) {
    // Waiting messages are handled first, so that the dialog and its areas are painted before the
    // picture is taken.
    qndtest::PumpMessages();
    ASSERT_TRUE(platform::display::SaveWindowPng(d.m_hWnd, shot));
  });
  // Compared after the dialog has closed. The run ends with Cancel, which does not matter here
  // because only the picture is looked at.
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/image_map.png"), "0");
}

}  // namespace image_map_dlg_test
