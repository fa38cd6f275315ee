// What the sorter and its toolbars look like, headless, against reviewed
// pictures: the cells with their thumbnails, information rows, icons,
// selection and insertion mark; the master sorter; the two toolbars.
#include <platform/display.h>
#include <qnden50/properties.h>

#include <qndtest/outside_tools.h>

#include <memory>
#include <string>

#include "controls/transitions.h"
#include "frame/slide_bar.h"
#include "sorter/sorter_bar.h"
#include "sorter_fixture.h"

namespace qndtest_sorter {
namespace {

// One inch in 16.16 fixed point. Fractions are multiplied before dividing, so 15 * kInch / 2 is
// exactly 7.5 inches.
constexpr LONG kInch = 0x10000;

class SorterScreenTest : public SorterTest {
 protected:
  // Gives three slides in a row something of their own to show: slides[1] a transition, slides[2]
  // the hidden mark and slides[3] a next slide that is not the following one. It needs the slides
  // from SetUp, and the tests call it before ShowSorter.
  void Decorate() {
    // Pages of 10 by 7.5 inches.
    qxGeometryAttrs size{};
    // Entries 2 and 3 are width and height; the position is left unmarked.
    size.frameStates[2] = size.frameStates[3] = qxStateValid;
    size.frame[2] = qxMeasure{qxUnitInches, 10 * kInch};
    size.frame[3] = qxMeasure{qxUnitInches, 15 * kInch / 2};
    ASSERT_EQ(qxSetObjectGeometry(Presentation(), &size), qxOK);
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 140, 0), RGB(0, 0, 200), RGB(220, 160, 0)};
    // Left repeats every 4 slides and top every 3, so no two of the ten pictures have their
    // rectangle in the same place.
    for (int i = 0; i < 10; ++i) AddRectangle(slides[i], (1 + i % 4) * kInch, (1 + i % 3) * kInch, colours[i % 4]);
    qxTransitionAttrs transition{};
    SetTransitionAttributes(5, &transition);
    ASSERT_EQ(qxSetTransition(slides[1], &transition), qxOK);
    qxPageProps props{};
    props.hiddenState = qxStateValid;
    props.hidden = 1;
    ASSERT_EQ(qxSetObjectProperties(slides[2], &props), qxOK);
    qxPageProps next{};
    next.nextSlideState = qxStateValid;
    // The page pointer itself is stored as an integer, so it means something only while that slide
    // exists.
    next.nextSlide = reinterpret_cast<LONG_PTR>(slides[0]);
    ASSERT_EQ(qxSetObjectProperties(slides[3], &next), qxOK);
  }
  void AddRectangle(qxObject* page, LONG left, LONG top, COLORREF fill) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(page, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
    qxGeometryAttrs geometry{};
    const LONG values[4] = {left, top, 3 * kInch, 2 * kInch};
    for (int i = 0; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = qxMeasure{qxUnitInches, values[i]};
    }
    ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = fill;
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  }
  void RenderAll() {
    sorter->UpdateWindow();
    // The call takes no index, so it is made once for each cell. The UpdateWindow after it paints
    // whatever the calls left invalid.
    for (int i = 0; i < sorter->GetCellCount(); ++i) sorter->RenderNextThumbnail();
    sorter->UpdateWindow();
    qndtest::PumpMessages();
  }
  // Returns text so that a failed check prints the difference. "0" means equal, and a failed save
  // returns words that can never match it.
  std::string Matches(CWnd& window, const char* name) {
    const std::string shot = (folder / (std::string(name) + ".png")).string();
    window.RedrawWindow();
    qndtest::PumpMessages();
    if (!platform::display::SaveWindowPng(window.m_hWnd, shot)) return "no picture";
    return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name + ".png");
  }
};

TEST_F(SorterScreenTest, CellsWithThumbnailsIconsSelectionAndTheInsertionMark) {
  QND_REQUIRE_PROGRAMS("compare");
  Decorate();
  ShowSorter();
  RenderAll();
  Click(CentreOf(1));
  // Control is held so that the second click adds cell 2 to the selection and keeps cell 1. It is
  // let go before the picture, and the drag starts without it.
  KeyDown(VK_CONTROL);
  Click(CentreOf(2));
  KeyUp(VK_CONTROL);
  EXPECT_EQ(Matches(*sorter, "sorter_cells"), "0");
  // A drag of the selection shows where it would go.
  MoveTo(CentreOf(2));
  Press(CentreOf(2));
  const RECT target = sorter->GetGrid().CellRect(5);
  // 4 pixels inside the left edge is the left half of cell 5, so the mark belongs before that
  // cell.
  MoveTo(POINT{target.left + 4, (target.top + target.bottom) / 2});
  // Saved with the button still down and without the RedrawWindow that Matches does first, so the
  // picture holds what the drag itself has drawn.
  const std::string shot = (folder / "sorter_drag.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(sorter->m_hWnd, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/sorter_drag.png"), "0");
  // Escape comes before the release so that letting go is not a drop.
  Key(VK_ESCAPE);
  ReleaseAt(CentreOf(2));
}

TEST_F(SorterScreenTest, PicturesOnlyAndTheMasterSorter) {
  QND_REQUIRE_PROGRAMS("compare");
  Decorate();
  ShowSorter();
  sorter->SendMessage(WM_COMMAND, 42102);
  RenderAll();
  EXPECT_EQ(Matches(*sorter, "sorter_pictures_only"), "0");
  // The sorter pointer from ShowSorter is used again after the switch, so this relies on the view
  // staying the same object. The thumbnails are rendered again because the cells now stand for
  // other pages.
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SORTER, BX_LAYER_TEMPLATE));
  RenderAll();
  EXPECT_EQ(Matches(*sorter, "sorter_masters"), "0");
}

TEST_F(SorterScreenTest, TheSlideAndSlideSorterToolbars) {
  QND_REQUIRE_PROGRAMS("compare");
  Decorate();
  auto sorterBar = std::make_unique<bxCSorterBar>();
  ASSERT_TRUE(sorterBar->Create(&frame));
  bxCSlideBar slideBar;
  ASSERT_TRUE(slideBar.Create(&frame));
  ShowSorter();
  Click(CentreOf(1));
  sorterBar->UpdateFromSelection(Presentation(), sorter);
  // Index 1 names the same slide in the cells and in slides, because nothing has been moved.
  slideBar.FillPageList(Presentation(), qxWalkSlides, slides[1]);
  slideBar.ShowZoom(sorter->GetZoom());
  int top = 0;
  for (CControlBar* bar : {static_cast<CControlBar*>(sorterBar.get()), static_cast<CControlBar*>(&slideBar)}) {
    // The test sizes the bars itself and stacks them 8 pixels apart, so neither covers the other
    // in its picture.
    const CSize size = bar->CalcFixedLayout(FALSE, TRUE);
    bar->SetWindowPos(nullptr, 0, top, size.cx, size.cy, SWP_NOZORDER);
    top += size.cy + 8;
  }
  EXPECT_EQ(Matches(*sorterBar, "sorter_toolbar"), "0");
  EXPECT_EQ(Matches(slideBar, "slide_toolbar"), "0");
  // Both windows go while their objects still exist and before TearDown closes the frame that is
  // their parent.
  slideBar.DestroyWindow();
  sorterBar->DestroyWindow();
}

}  // namespace
}  // namespace qndtest_sorter
