// What the slide editors show: the grey pasteboard, the page's 2-pixel
// frame (black for slides, navy for masters) and checkered shadow, the
// page and its items as the engine paints them, and the dotted grid over
// page and pasteboard, at 33 % and at 100 %, and the first print master,
// against reviewed pictures.
#include <platform/display.h>
#include <qndtest/outside_tools.h>

#include "editor_fixture.h"

namespace qndtest_editor {
namespace {

class EditorPaintTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ShowGrid(kInch);
    AddRectangle(slide1, kInch, kInch, 3 * kInch, 2 * kInch, RGB(200, 40, 40));
    AddRectangle(slide1, 6 * kInch, 4 * kInch, 3 * kInch, 3 * kInch, RGB(40, 160, 60));
    AddRectangle(master, 0, 0, 10 * kInch, kInch, RGB(30, 60, 180));
    MakeTabView(640, 480);
  }
  // The view's window against the golden picture of that name.
  std::string Difference(bxCSlideEditView* view, const std::string& name) {
    view->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::string snapshot = (folder / name).string();
    if (!platform::display::SaveWindowPng(view->m_hWnd, snapshot)) return "no snapshot";
    return qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name);
  }
};

TEST_F(EditorPaintTest, TheSlideAtAThirdAndItsCornerAtFullSize) {
  QND_REQUIRE_PROGRAMS("compare");
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_EQ(view->SetZoom(330), 1);
  EXPECT_EQ(Difference(view, "slide_33.png"), "0");
  // At 100 % the bottom-right corner with its shadow, scrolled to the end.
  ASSERT_EQ(view->SetZoom(1000), 1);
  view->SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
  view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Difference(view, "slide_100.png"), "0");
}

TEST_F(EditorPaintTest, TheMasterAtAThirdAndItsCornerAtFullSize) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE));
  bxCSlideEditView* view = Editor(BX_VIEW_MASTER);
  ASSERT_EQ(tab->GetCurrentView(), view);
  ASSERT_EQ(view->GetCurrentPage(), master);
  ASSERT_EQ(view->SetZoom(330), 1);
  EXPECT_EQ(Difference(view, "master_33.png"), "0");
  ASSERT_EQ(view->SetZoom(1000), 1);
  view->SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
  view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Difference(view, "master_100.png"), "0");
}

// The first print master: the handouts' portrait paper with the printed
// slide and the handout rules of its first layout inside the navy frame.
TEST_F(EditorPaintTest, TheFirstPrintMasterAtAThird) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  bxCSlideEditView* view = Editor(BX_VIEW_PRINT_MASTER);
  ASSERT_EQ(tab->GetCurrentView(), view);
  ASSERT_NE(view->GetCurrentPage(), nullptr);
  ASSERT_EQ(view->SetZoom(330), 1);
  EXPECT_EQ(Difference(view, "print_master_33.png"), "0");
}

}  // namespace
}  // namespace qndtest_editor
