// The tabbed view as the main window's view: its added views are the panes'
// views, the panes follow its switches, and its navigation buttons walk
// the slides of the shown view.
#include "tabview_fixture.h"

#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"

#include <qndtest/framework_windows.h>

namespace qndtest_tabview {
namespace {

class TabViewInFrameTest : public TabViewTest {
 protected:
  void SetUp() override {
    TabViewTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3; ++i) AddPage(qxTypeSlide);
    CCreateContext context{};
    context.m_pNewViewClass = RUNTIME_CLASS(bxCQndTabView);
    context.m_pCurrentDoc = doc.get();
    main = std::make_unique<bxCMainWnd>();
    ASSERT_TRUE(main->LoadFrame(IDR_QUENDAR, WS_OVERLAPPEDWINDOW, nullptr, &context));
    app->m_pMainWnd = main.get();
    main->InitialUpdateFrame(doc.get(), TRUE);
    mainTab = dynamic_cast<bxCQndTabView*>(main->GetActiveView());
    ASSERT_NE(mainTab, nullptr);
  }
  void TearDown() override {
    if (main && main->m_hWnd) main->DestroyWindow();
    main.reset();
    app->m_pMainWnd = &frame;
    TabViewTest::TearDown();
  }
  bxCQndView* Pane(int index) {
    bxCQndPopupView* pane = index == QND_PANE_COUNT ? main->GetSetsWindow() : main->GetFloatingWindow(index);
    return pane ? dynamic_cast<bxCQndView*>(pane->GetView()) : nullptr;
  }

  std::unique_ptr<bxCMainWnd> main;
  bxCQndTabView* mainTab = nullptr;
};

TEST_F(TabViewInFrameTest, ThePanesViewsAreTheAddedViewsAndAreLinked) {
  const int panes[] = {QND_PANE_RESOURCES, QND_PANE_TIMELINE, QND_PANE_TUNEPAD, QND_PANE_NOTES,
                       QND_PANE_PREVIEW,   QND_PANE_LINKS,    QND_PANE_COUNT};
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(Pane(panes[i]), nullptr) << i;
    EXPECT_EQ(mainTab->GetViewAt(BX_VIEW_RESOURCES + i), Pane(panes[i])) << i;
  }
  // No assistant without its library; the Sets view is linked all the same.
  EXPECT_EQ(mainTab->GetViewAt(BX_VIEW_ASSISTANT), nullptr);
  EXPECT_TRUE(mainTab->ArePortsReady());
  EXPECT_TRUE(mainTab->AreFixedAndAddedLinked());
  qxObject* slide = Page(qxWalkSlides, 2);
  ASSERT_EQ(qxSelect(mainTab->GetQndViewAt(BX_VIEW_SETS)->GetPort(), Presentation(), slide, 0), qxOK);
  EXPECT_EQ(qxIsSelected(mainTab->GetQndViewAt(BX_VIEW_SLIDE)->GetPort(), Presentation(), slide), qxOK);
  EXPECT_NE(qxIsSelected(mainTab->GetQndViewAt(BX_VIEW_SLIDE_LINKS)->GetPort(), Presentation(), slide), qxOK);
}

TEST_F(TabViewInFrameTest, ThePanesFollowTheViewMode) {
  ASSERT_EQ(mainTab->GetViewMode(), BX_MODE_SLIDE);
  bxCQndPopupView* resources = main->GetFloatingWindow(QND_PANE_RESOURCES);
  bxCQndPopupView* preview = main->GetFloatingWindow(QND_PANE_PREVIEW);
  EXPECT_TRUE(resources->IsAvailable());
  EXPECT_FALSE(preview->IsAvailable());
  mainTab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST + BX_MODE_OUTLINE);
  EXPECT_FALSE(resources->IsAvailable());
  EXPECT_TRUE(preview->IsAvailable());
}

TEST_F(TabViewInFrameTest, TheNavigationButtonsWalkTheSlides) {
  bxCQndView* editor = mainTab->GetQndViewAt(BX_VIEW_SLIDE);
  ASSERT_EQ(mainTab->GetCurrentView(), editor);
  ASSERT_EQ(editor->GetCurrentPage(), Page(qxWalkSlides, 0));
  mainTab->SendMessage(WM_COMMAND, BX_ID_NEXT_SLIDE);
  EXPECT_EQ(editor->GetCurrentPage(), Page(qxWalkSlides, 1));
  mainTab->SendMessage(WM_COMMAND, BX_ID_NEXT_SLIDE);
  mainTab->SendMessage(WM_COMMAND, BX_ID_PREVIOUS_SLIDE);
  EXPECT_EQ(editor->GetCurrentPage(), Page(qxWalkSlides, 1));
  mainTab->SendMessage(WM_COMMAND, BX_ID_PREVIOUS_SLIDE);
  mainTab->SendMessage(WM_COMMAND, BX_ID_PREVIOUS_SLIDE);
  EXPECT_EQ(editor->GetCurrentPage(), Page(qxWalkSlides, 0)) << "nothing before the first slide";
}

// At start-up the slide editor is activated and shows its own bars only.
TEST_F(TabViewInFrameTest, TheSlideEditorsBarsShowAtStartUp) {
  qndtest::PumpMessages();
  main->RecalcLayout();
  EXPECT_TRUE(main->GetSlideBar().IsWindowVisible());
  EXPECT_TRUE(main->GetToolsBar().IsWindowVisible());
  EXPECT_TRUE(main->GetFormatBar().IsWindowVisible());
  EXPECT_TRUE(main->GetStandardBar().IsWindowVisible());
  EXPECT_FALSE(main->GetOutlineBar().IsWindowVisible());
  EXPECT_FALSE(main->GetSorterBar().IsWindowVisible());
  mainTab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST + BX_MODE_SORTER);
  qndtest::PumpMessages();
  main->RecalcLayout();
  EXPECT_TRUE(main->GetSorterBar().IsWindowVisible());
  EXPECT_FALSE(main->GetFormatBar().IsWindowVisible());
}

// The user clicked into the Slide bar's slide list just before the frame's
// focus message arrived: the list keeps the keyboard.
TEST_F(TabViewInFrameTest, AToolbarComboKeepsTheFocusFromTheTabbedView) {
  CComboBox& slides = main->GetSlideBar().GetSlideList();
  ASSERT_NE(slides.m_hWnd, 0u);
  qndtest::PumpMessages();
  slides.SetFocus();
  const HWND inCombo = ::GetFocus();
  ASSERT_TRUE(inCombo == slides.m_hWnd || ::GetParent(inCombo) == slides.m_hWnd);
  mainTab->PostMessage(BX_TABM_FOCUSCHILD);
  qndtest::PumpMessages();
  EXPECT_EQ(::GetFocus(), inCombo);
  // The frame itself taking the focus hands it on to the shown view.
  main->SetFocus();
  qndtest::PumpMessages();
  EXPECT_EQ(::GetFocus(), mainTab->GetCurrentView()->m_hWnd);
}

}  // namespace
}  // namespace qndtest_tabview
