// The gallery base driven by messages on the headless screen: its layout in
// the window, the delayed preview timer on the virtual clock, a click while
// a preview renders, and the program context's message filter.
#include <gtest/gtest.h>

#include "galleries/gallery_dialog.h"
#include "gallery_host_fixture.h"
#include "images/scene_context.h"
#include "shell/context/modeler_context.h"

namespace {

using gallerytest::GalleryFixture;
using gallerytest::HostWindow;

// The narrow template's client is smaller than the 372 pixels of four cells, the wide one's
// larger.
constexpr UINT kNarrowTemplate = 9901;
constexpr UINT kWideTemplate = 9902;

// A gallery of twelve 93 x 70 cells that counts its preview rounds instead of rendering. SetBusy
// stands for a render in progress, so the tests can choose when one begins and ends.
class CountingGallery : public GalleryDialog {
 public:
  explicit CountingGallery(bool holdsContextState) {
    Configure(12, 0, 93, 70);
    holdsContextState_ = holdsContextState ? 1 : 0;
  }
  int OnPreviewTimer() override {
    ++rounds;
    return 0;
  }
  void SetBusy(int busy) { busy_ = busy; }
  int rounds = 0;
};

class GalleryBase : public GalleryFixture {
 protected:
  // Maps from the screen to the gallery's client area. The RECT is passed as two points, its top
  // left and bottom right corners.
  RECT InHost(HWND window) const {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(0, gallery.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  void Open(UINT templateId) {
    ASSERT_TRUE(gallery.CreateIn({5, 5}, &host_window, templateId));
    qndtest::PumpMessages();
  }

  // Members are destroyed in reverse order, so the gallery goes before its parent window, and the
  // context outlives both.
  ModelerContext context;
  HostWindow host_window;
  CountingGallery gallery{true};
};

TEST_F(GalleryBase, ANarrowDialogIsWidenedToFourCellsAndTheCellsRingThePreview) {
  Open(kNarrowTemplate);
  RECT client;
  gallery.GetClientRect(&client);
  EXPECT_EQ(client.right - client.left, 4 * 93);
  RECT window;
  gallery.GetWindowRect(&window);
  POINT corner{window.left, window.top};
  host_window.ScreenToClient(&corner);
  EXPECT_EQ(corner.x, 5);
  EXPECT_EQ(corner.y, 5);
  // Cells 4 and 6 left of the hole, 5 and 7 right, 8-11 the bottom row.
  const struct {
    int cell, left, top;
  } cases[] = {{0, 0, 0}, {4, 0, 70}, {6, 0, 140}, {5, 279, 70}, {7, 279, 140}, {8, 0, 210}, {11, 279, 210}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const RECT r = InHost(gallery.Cell(c.cell).GetSafeHwnd());
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right - r.left, 93);
    EXPECT_EQ(r.bottom - r.top, 70);
  }
  EXPECT_EQ(gallery.GetDlgCtrlID(), 0);
  // Control ids start at 1500, so cell 3 is 1503. WS_GROUP on the first cell opens the group
  // within which the arrow keys move; on cell 1 it would end that group after one cell.
  EXPECT_EQ(gallery.Cell(3).GetDlgCtrlID(), 1503);
  EXPECT_TRUE(gallery.Cell(0).GetStyle() & WS_GROUP);
  EXPECT_FALSE(gallery.Cell(1).GetStyle() & WS_GROUP);
}

TEST_F(GalleryBase, AWideDialogKeepsItsWidthAndCentresTheGrid) {
  Open(kWideTemplate);
  RECT client;
  gallery.GetClientRect(&client);
  ASSERT_GT(client.right, 4 * 93);
  const int margin = (client.right - 4 * 93) / 2;
  EXPECT_EQ(InHost(gallery.Cell(0).GetSafeHwnd()).left, margin);
  const RECT area = gallery.GetPreviewArea();
  EXPECT_EQ(area.left, margin + 93);
  // The height comes from the width in whole pixels: 185 wide gives 3 * 185 / 4 + 1 = 139.
  EXPECT_EQ(area.bottom - area.top, 3 * (area.right - area.left) / 4 + 1);
}

TEST_F(GalleryBase, APreviewRoundComesOneIntervalAfterTheLastClick) {
  Open(kNarrowTemplate);
  const int interval = gallery.TimerInterval();
  ASSERT_EQ(interval, static_cast<int>(GetDoubleClickTime()));
  Click(gallery.Cell(2).GetSafeHwnd());
  EXPECT_EQ(gallery.GetCheckedCell(), 2);
  // With an interval of 500 ms the clicks come at 0 and 400. At 800 the first click's interval is
  // over but not the second's, so no round has run. The last 150 ms pass the due time of 900.
  Advance(interval - 100);
  Click(gallery.Cell(5).GetSafeHwnd());
  Advance(interval - 100);
  EXPECT_EQ(gallery.rounds, 0) << "the second click restarted the interval";
  Advance(150);
  EXPECT_EQ(gallery.rounds, 1);
  // The timer is stopped once the round has run; left running, it would repeat the round during
  // the long wait below.
  EXPECT_EQ(gallery.RunningTimer(), 0u);
  Advance(3 * interval);
  EXPECT_EQ(gallery.rounds, 1) << "one round per pick";
  EXPECT_EQ(gallery.GetCheckedCell(), 5);
}

TEST_F(GalleryBase, AClickWhilePreviewingRaisesTheAbortStateAndTheRoundWaitsForTheRender) {
  Open(kNarrowTemplate);
  // AbortState is global. It starts at 0 here so that the 1 below can only come from the click.
  AbortState = 0;
  gallery.SetBusy(1);
  Click(gallery.Cell(1).GetSafeHwnd());
  EXPECT_EQ(AbortState, 1);
  Advance(2 * gallery.TimerInterval());
  EXPECT_EQ(gallery.rounds, 0) << "no second render while one runs";
  // Plays the end of the render: no longer busy and the abort taken back. Only then may the
  // waiting round run.
  gallery.SetBusy(0);
  AbortState = 0;
  gallery.CheckCell(1);
  Advance(gallery.TimerInterval() + 1);
  EXPECT_EQ(gallery.rounds, 1);
}

TEST_F(GalleryBase, TheContextFilterLetsClicksThroughWhileAHoldingGalleryIsOpen) {
  const struct {
    bool holds;
    int whileOpen;
  } cases[] = {{true, 2}, {false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holds);
    // The filter starts at 3. A holding gallery lowers it to 2 while open, and the other leaves it
    // alone.
    context.SetMessageFilter(3);
    CountingGallery one(c.holds);
    ASSERT_TRUE(one.CreateIn({0, 0}, &host_window, kNarrowTemplate));
    EXPECT_EQ(context.MessageFilter(), c.whileOpen);
    // The value is disturbed while the gallery is open, so the 3 found after closing must have
    // been put back from what was saved at opening. That holds for both kinds of gallery.
    context.SetMessageFilter(0);
    one.DestroyWindow();
    EXPECT_EQ(context.MessageFilter(), 3);
  }
}

TEST_F(GalleryBase, CheckingACellOutsideTheGalleryChecksNothing) {
  Open(kNarrowTemplate);
  gallery.CheckCell(3);
  // The valid cells are 0 to 11, so 12 is the first one past the end. A refused cell leaves the
  // earlier choice checked.
  gallery.CheckCell(12);
  gallery.CheckCell(-1);
  EXPECT_EQ(gallery.GetCheckedCell(), 3);
  EXPECT_EQ(gallery.LoadStrip(4242), 0) << "no such bitmap";
  EXPECT_EQ(gallery.StripId(), 0);
}

}  // namespace
