// The base view in the running application, inside the real main window:
// the bars an activated view shows and hides, and files dropped on a view
// while a hub drop query is pending.
#include <platform/shell.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <gtest/gtest.h>

#include <fstream>

#include "app_fixture.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "view_fixture.h"

namespace {

using qndtest_view::FakeHubClient;
using qndtest_view::TestView;

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class ViewInFrameTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const BOOL started = Start(CommandLine());
    std::string steps;
    for (const std::string& step : app->log) steps += step + "; ";
    ASSERT_TRUE(started) << steps;
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    Pump();
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    if (pane_ != nullptr && pane_->m_hWnd != 0) pane_->DestroyWindow();
    if (pane_ != nullptr) pane_->ReleasePort();
    pane_.reset();
    AppTest::TearDown();
  }
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  bxCQndView* ShownView() {
    auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
    return tabs != nullptr ? dynamic_cast<bxCQndView*>(tabs->GetCurrentView()) : nullptr;
  }
  BOOL BarShown(int bit) {
    CControlBar* bar = Frame()->GetControlBar(bit);
    return bar != nullptr && bar->m_hWnd != 0 && bar->IsVisible();
  }
  // A view of the document in the frame, outside the tabbed view, with a hub client.
  TestView* MakePane() {
    pane_ = std::make_unique<TestView>();
    CCreateContext context{};
    context.m_pCurrentDoc = Doc();
    if (!pane_->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 100, 100}, Frame(), 4711, &context)) return nullptr;
    pane_->hub = &hub_;
    hub_.formats = {101};
    return pane_.get();
  }

  std::unique_ptr<TestView> pane_;
  FakeHubClient hub_;
  // The program's command line.
  virtual std::string CommandLine() { return ""; }
};

TEST_F(ViewInFrameTest, AnActivatedViewShowsTheBarsItUsesThatThePreferenceKeepsOn) {
  bxCQndView* view = ShownView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetControlBarMask(), 103);
  // The Text bar is off in the preference; the sorter's and outline's bars are not the view's.
  app->SetPreference(4, 0x1000007F & ~0x04);
  view->SendMessage(QND_WM_VIEW_ACTIVATED, 0, 0);
  Pump();
  EXPECT_TRUE(BarShown(1));
  EXPECT_TRUE(BarShown(2));
  EXPECT_FALSE(BarShown(4));
  EXPECT_FALSE(BarShown(8));
  EXPECT_FALSE(BarShown(16));
  EXPECT_TRUE(BarShown(64));
  // Activation in the frame stores the bars shown now: Text stays off.
  EXPECT_EQ(view->SendMessage(QND_WM_ACTIVATE_IN_FRAME, 0, 0), TRUE);
  EXPECT_EQ(app->GetPreference(4) & 0x04, 0u);
  EXPECT_NE(app->GetPreference(4) & 0x01, 0u);
}

TEST_F(ViewInFrameTest, FilesDroppedOnAViewWaitForNoPendingHubQuery) {
  const std::string bad = PathOf("damaged.qsd");
  {
    std::ofstream out(bad, std::ios::binary);
    out << "DCDC not a presentation";
  }
  TestView* pane = MakePane();
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(pane->QueryDropTarget(101, 0));
  pane->SendMessage(WM_DROPFILES, static_cast<WPARAM>(platform::MakeDropFiles({bad}, POINT{5, 5})), 0);
  Pump();
  EXPECT_TRUE(Boxes().empty()) << "ignored while the query is pending";
  pane->EndDropQuery();
  pane->SendMessage(WM_DROPFILES, static_cast<WPARAM>(platform::MakeDropFiles({bad}, POINT{5, 5})), 0);
  Pump();
  ASSERT_EQ(Boxes().size(), 1u) << "imported: the damaged file is named";
  EXPECT_NE(Boxes().front().find("damaged.qsd"), std::string::npos) << Boxes().front();
}

// The program opens its command-line file after the new document: the
// views give up the first presentation's ports and lists and work in the
// second one.
class CommandLineViewTest : public ViewInFrameTest {
 protected:
  std::string CommandLine() override {
    qndtest_app::WriteFixture(PathOf("four.qsd"), 4);
    return PathOf("four.qsd");
  }
};

TEST_F(CommandLineViewTest, TheViewsWorkInThePresentationOpenedSecond) {
  bxCQndView* view = ShownView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPort(), nullptr);
  qxObject* presentation = Doc()->GetPresentation();
  EXPECT_EQ(view->CountPages(FALSE), 4);
  qxObject* owner = nullptr;
  ASSERT_EQ(qxGetParent(view->GetPort(), &owner), qxOK);
  EXPECT_EQ(owner, presentation);
  EXPECT_EQ(view->GetCurrentPage() != nullptr ? TypeCodeOf(view->GetCurrentPage()) : 0u, 0x0300u);
  // Its lists follow the new port's selection.
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* third = nullptr;
  ASSERT_EQ(qxGetNth(presentation, &walk, 2, &third), qxOK);
  ASSERT_EQ(qxSelect(view->GetPort(), presentation, third, 0), qxOK);
  EXPECT_EQ(view->GetCurrentPage(), third);
}

}  // namespace
