// The Slide Links pane in the running application on the headless display:
// shown, it holds the tree of the open presentation, and a link given to an
// item of a slide shows after one turn of the message loop.
#include "web/page_link_view.h"

#include <platform/user.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <qnden50/objects.h>

#include "app_fixture.h"
#include "presentation_links.h"
#include "shell/main_wnd.h"
#include "panes/popup_view.h"
#include "shell/standin_views.h"

namespace {

class PageLinkViewTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    bxUsePageLinkView();
  }
  void TearDown() override {
    AppTest::TearDown();
    bxSetPaneViewClass(QND_PANE_LINKS, nullptr);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
  }
  bxCPageLinkView* ShowPane() {
    auto* frame = dynamic_cast<bxCMainWnd*>(app->m_pMainWnd);
    if (frame == nullptr) return nullptr;
    frame->SendMessage(WM_COMMAND, ID_VIEW_SLIDE_LINKS);
    Pump();
    bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_LINKS);
    return pane != nullptr ? dynamic_cast<bxCPageLinkView*>(pane->GetView()) : nullptr;
  }
  // The entries' labels, depth first.
  static std::vector<std::string> Labels(bxCPageLinkView& view) {
    std::vector<std::string> labels;
    HWND window = 0;
    view.Tree()->GetWindow(window);
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(window, 100)));
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item != nullptr; item = tree->GetNextSiblingItem(item)) {
        labels.push_back(static_cast<LPCSTR>(tree->GetItemText(item)));
        walk(tree->GetChildItem(item));
      }
    };
    walk(tree->GetRootItem());
    return labels;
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
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[0], "File: ");
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(Doc()->GetPresentation(), &walk, &slide), qxOK);
  // The engine's notice of the item's new interaction makes the slide's entries anew.
  qndtest_web::AddWebLink(slide, "http://example.test/new");
  Pump();
  std::vector<std::string> after = Labels(*view);
  EXPECT_NE(std::find(after.begin(), after.end(), "http://example.test/new"), after.end())
      << "the slide's entries were made anew";
  EXPECT_EQ(after.size(), before.size() + 1);
}

}  // namespace
