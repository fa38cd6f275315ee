// The Slide Links pane in the running application on the headless display:
// shown, it holds the tree of the open presentation, and a link given to an
// item of a slide shows after one turn of the message loop; its toolbar's
// buttons, its layout and the floating window's size query.
#include "web/page_link_view.h"

#include <platform/user.h>
#include <qnden50/links.h>
#include <qndul50/rollup.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <qnden50/objects.h>

#include "app/qndapp.h"
#include "app_fixture.h"
#include "presentation_links.h"
#include "shell/main_wnd.h"
#include "panes/popup_view.h"
#include "shell/standin_views.h"
#include "web/page_link.h"
#include "web/web_ids.h"

namespace {

class PageLinkViewTest : public qndtest_app::AppTest {
 protected:
  // The view class is registered after the base fixture is set up but before a test calls Start,
  // so the application finds it when it makes the Slide Links pane.
  void SetUp() override {
    AppTest::SetUp();
    bxUsePageLinkView();
  }
  void TearDown() override {
    AppTest::TearDown();
    // The registration is process-wide and is taken back only after the base fixture has finished
    // with the application, so the next test begins without it.
    bxSetPaneViewClass(QND_PANE_LINKS, nullptr);
  }
  // Handles what is waiting and returns. The peek leaves each message in the queue for
  // PumpMessage, which would block on an empty one; a quit message makes PumpMessage return false
  // and ends the loop as well.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
  }
  // Opens the pane by the menu's command, as a user would. The result is null when the main window
  // is not of the expected class, the pane was not made, or it holds some other view, so callers
  // must test it.
  bxCPageLinkView* ShowPane() {
    auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
    if (frame == nullptr) return nullptr;
    frame->SendMessage(WM_COMMAND, ID_VIEW_SLIDE_LINKS);
    Pump();
    bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_LINKS);
    return pane != nullptr ? dynamic_cast<bxCPageLinkView*>(pane->GetView()) : nullptr;
  }
  // The open presentation's first slide.
  qxObject* FirstSlide() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    EXPECT_EQ(qxGetFirst(Doc()->GetPresentation(), &walk, &slide), qxOK);
    return slide;
  }
  // The tree control is the child with id 100 of the tree's own window, so `view.Tree()` must
  // already exist.
  static CTreeCtrl* TreeCtrl(bxCPageLinkView& view) {
    HWND window = 0;
    view.Tree()->GetWindow(window);
    return static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(window, 100)));
  }
  // Every entry, depth first.
  static void Walk(CTreeCtrl& tree, const std::function<void(HTREEITEM)>& visit) {
    // A std::function and not a plain lambda, because the body has to call itself by name.
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        visit(item);
        walk(tree.GetChildItem(item));
      }
    };
    walk(tree.GetRootItem());
  }
  // The entries' labels, depth first.
  static std::vector<std::string> Labels(bxCPageLinkView& view) {
    std::vector<std::string> labels;
    CTreeCtrl* tree = TreeCtrl(view);
    Walk(*tree, [&](HTREEITEM item) { labels.push_back(static_cast<LPCSTR>(tree->GetItemText(item))); });
    return labels;
  }
  // Whether every entry with children is expanded (or every one folded).
  static bool AllExpanded(bxCPageLinkView& view, bool expanded) {
    CTreeCtrl* tree = TreeCtrl(view);
    bool all = true;
    Walk(*tree, [&](HTREEITEM item) {
      if (tree->GetChildItem(item) != nullptr)
        all = all && ((tree->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0) == expanded;
    });
    return all;
  }
  // A click on the toolbar's button at `index`, as the mouse gives it.
  void ClickButton(bxCPageLinkView& view, int index) {
    CRect button;
    view.ToolBar().GetItemRect(index, &button);
    const LPARAM at = MAKELONG(button.CenterPoint().x, button.CenterPoint().y);
    view.ToolBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.ToolBar().SendMessage(WM_LBUTTONUP, 0, at);
    Pump();
  }
  // `child`'s rectangle in `view`'s client coordinates.
  static CRect RectIn(CWnd& view, HWND child) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    view.ScreenToClient(&rect);
    return rect;
  }
  // Call it after Start. The link is added before the pane is shown, so the tree has it from the
  // beginning and no test depends on a later notice. Null means that the document, the view or its
  // tree could not be had.
  bxCPageLinkView* OpenWithLink(const char* address) {
    qndtest_app::WriteFixture(PathOf("links.qsd"), 2);
    if (app->OpenDocumentFile(PathOf("links.qsd").c_str()) == nullptr) return nullptr;
    qndtest_web::AddWebLink(FirstSlide(), address);
    Pump();
    bxCPageLinkView* view = ShowPane();
    Pump();
    return view != nullptr && view->Tree() != nullptr ? view : nullptr;
  }
};

TEST_F(PageLinkViewTest, ThePaneShowsTheTreeAndALinkGivenToASlidesItem) {
  ASSERT_TRUE(Start());
  qndtest_app::WriteFixture(PathOf("links.qsd"), 1);
  ASSERT_NE(app->OpenDocumentFile(PathOf("links.qsd").c_str()), nullptr);
  Pump();
  bxCPageLinkView* view = ShowPane();
  ASSERT_NE(view, nullptr) << "the pane holds the page-link view";
  ASSERT_NE(view->Tree(), nullptr) << "the tree is made when the pane first shows";
  Pump();
  const std::vector<std::string> before = Labels(*view);
  // At least the presentation and one slide must be there, or the comparison of sizes below would
  // say little.
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[0], "File: ");
  qxObject* slide = FirstSlide();
  ASSERT_NE(slide, nullptr);
  // The engine's notice of the item's new interaction makes the slide's entries anew.
  qndtest_web::AddWebLink(slide, "http://example.test/new");
  Pump();
  std::vector<std::string> after = Labels(*view);
  EXPECT_NE(std::find(after.begin(), after.end(), "http://example.test/new"), after.end())
      << "the slide's entries were made anew";
  // One more entry exactly: the slide's new entries took the place of the old ones and did not
  // join them.
  EXPECT_EQ(after.size(), before.size() + 1);
}

TEST_F(PageLinkViewTest, TheToolBarsButtonsExpandCollapseAndCheckTheLinks) {
  ASSERT_TRUE(Start());
  // Nothing listens on port 1: the check fails at once.
  const char* refused = "http://127.0.0.1:1/refused";
  bxCPageLinkView* view = OpenWithLink(refused);
  ASSERT_NE(view, nullptr);
  bxCPageLinkToolBar& bar = view->ToolBar();
  // The separator takes an index too, so the buttons are clicked as 0 for Expand All, 1 for
  // Collapse All and 3 for Check Links.
  ASSERT_EQ(bar.GetCount(), 4);
  EXPECT_EQ(bar.GetItemID(2), static_cast<UINT>(ID_SEPARATOR));
  // The part before the line break is the status bar's text and the part after it the button's
  // tip.
  EXPECT_STREQ(qndLoadString(ID_LINKS_CHECK_ALL), "Check all external links\nCheck Links");

  ClickButton(*view, 0);
  EXPECT_TRUE(AllExpanded(*view, true)) << "Expand All";
  const std::vector<std::string> labels = Labels(*view);
  EXPECT_NE(std::find(labels.begin(), labels.end(), refused), labels.end());
  ClickButton(*view, 1);
  EXPECT_TRUE(AllExpanded(*view, false)) << "Collapse All";

  qxObject* presentation = Doc()->GetPresentation();
  // With 0 as its third argument the call reports what is known of the address and does not go to
  // the network; otherwise the refused port would give qxNo here already.
  ASSERT_NE(qxCheckPageLinks(presentation, refused, 0, nullptr, 0), qxNo) << "not checked yet";
  ClickButton(*view, 3);
  EXPECT_EQ(qxCheckPageLinks(presentation, refused, 0, nullptr, 0), qxNo) << "Check Links checked the address";
  ClickButton(*view, 0);
  CTreeCtrl* tree = TreeCtrl(*view);
  // Stays -1 if no entry has the address as its label, so a lost entry fails the comparison below
  // too.
  int image = -1;
  Walk(*tree, [&](HTREEITEM item) {
    int selected = 0;
    if (tree->GetItemText(item) == refused) tree->GetItemImage(item, image, selected);
  });
  EXPECT_EQ(image, kLinkImageBadLink) << "the tree shows the result";
}

TEST_F(PageLinkViewTest, TheFloatingWindowsSizeQueryMakesRoomForTheToolBar) {
  ASSERT_TRUE(Start());
  bxCPageLinkView* view = OpenWithLink("http://example.test/");
  ASSERT_NE(view, nullptr);
  const int bar = RectIn(*view, view->ToolBar().m_hWnd).Height();
  // Also guards the sum at the end, which a toolbar of no height would satisfy without any room
  // being made.
  ASSERT_GT(bar, 15) << "the buttons' height and the border";
  auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
  // The size is changed in place through the message's pointer: the width comes back as it was and
  // the height grows by the toolbar's, so a toolbar of 30 would turn 40 into 70.
  SIZE size{120, 40};
  EXPECT_EQ(frame->GetFloatingWindow(QND_PANE_LINKS)->SendMessage(BX_ROLLM_MINSIZE, 0, reinterpret_cast<LPARAM>(&size)),
            1);
  EXPECT_EQ(size.cx, 120);
  EXPECT_EQ(size.cy, 40 + bar);
}

TEST_F(PageLinkViewTest, TheToolBarSpansTheTopAndTheTreeFillsTheRest) {
  ASSERT_TRUE(Start());
  bxCPageLinkView* view = OpenWithLink("http://example.test/");
  ASSERT_NE(view, nullptr);
  HWND tree = 0;
  view->Tree()->GetWindow(tree);
  const int bar = RectIn(*view, view->ToolBar().m_hWnd).Height();
  // Checked before the first resize, so the place the tree gets when it is made is tested apart
  // from the later layout.
  EXPECT_EQ(RectIn(*view, tree).top, bar) << "made below the toolbar";
  // The last size is lower than the toolbar: the tree keeps no height.
  for (const auto& [width, height] : {std::pair{260, 300}, std::pair{90, 41}, std::pair{200, 10}}) {
    // The size message is handled before this call returns, so the rectangles can be read without
    // pumping.
    view->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // The toolbar follows the width but keeps its height, even in a view only 10 pixels high.
    EXPECT_EQ(RectIn(*view, view->ToolBar().m_hWnd), CRect(0, 0, width, bar)) << width << "x" << height;
    // At 260 by 300 the tree reaches from the toolbar's lower edge to 300. At a height of 10 its
    // bottom stops at that edge, which gives an empty rectangle and not one turned upside down.
    EXPECT_EQ(RectIn(*view, tree), CRect(0, bar, width, std::max(height, bar))) << width << "x" << height;
  }
}

}  // namespace
