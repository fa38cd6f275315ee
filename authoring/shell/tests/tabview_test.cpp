// The tabbed view's child views, their ports and links on the real engine,
// the availability of modes and layers, and switching between them.
#include "tabview_fixture.h"

#include <platform/afx/cmd_ui.h>

namespace qndtest_tabview {
namespace {

// Takes what a command's update handler says.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override { enabled = on != FALSE; }
  void SetRadio(BOOL on) override { radio = on != FALSE; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = true;
  bool radio = false;
  int checked = -1;
};

RecordingCmdUI Update(CCmdTarget& target, UINT id) {
  RecordingCmdUI ui(id);
  ui.DoUpdate(&target, FALSE);
  return ui;
}

void Command(CWnd& wnd, UINT id) { wnd.SendMessage(WM_COMMAND, id, 0); }

TEST_F(TabViewTest, ChildViewsAreTheFixedViewsThenThePanesViews) {
  MakeTabView();
  const char* fixed[] = {"bxCSlideEditStandIn", "bxCOutlineStandIn", "bxCSorterStandIn", "bxCMasterEditStandIn",
                         "bxCPrintMasterEditStandIn"};
  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) {
    ASSERT_NE(tab->GetViewAt(i), nullptr) << i;
    EXPECT_STREQ(tab->GetViewAt(i)->GetRuntimeClass()->m_lpszClassName, fixed[i]);
    EXPECT_EQ(tab->GetViewAt(i)->GetParent(), tab.get());
  }
  for (int i = BX_FIXED_VIEW_COUNT; i < BX_VIEW_COUNT; ++i) EXPECT_EQ(tab->GetViewAt(i), tab->panes[i - 5]) << i;
  EXPECT_EQ(tab->GetViewAt(BX_VIEW_COUNT), nullptr);
  EXPECT_EQ(tab->GetViewAt(-1), nullptr);
  bxCTabBeam* strip = tab->GetTabBeam();
  ASSERT_EQ(strip->GetTabCount(), 3);
  EXPECT_STREQ(strip->GetTab(0)->m_strText, "Presentation");
  EXPECT_STREQ(strip->GetTab(1)->m_strText, "Template");
  EXPECT_STREQ(strip->GetTab(2)->m_strText, "Print Masters");
}

TEST_F(TabViewTest, PortsAreMadeInTheirOrderWithTheirTypes) {
  MakeTabView();
  EXPECT_EQ(tab->ports, (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(tab->ArePortsReady());
  const WORD types[] = {0xFE02, 0xFE04, 0xFE03, 0xFE06, 0xFE07, 0xFE00, 0xFE05,
                        0xFE00, 0xFE00, 0xFE02, 0xFE02, 0xFE02, 0xFE00};
  for (int i = 0; i < BX_VIEW_COUNT; ++i) {
    ASSERT_NE(tab->GetQndViewAt(i)->GetPort(), nullptr) << i;
    EXPECT_EQ(TypeCodeOf(tab->GetQndViewAt(i)->GetPort()), types[i]) << i;
  }
}

TEST_F(TabViewTest, AFailingPortStopsTheInitialUpdate) {
  MakeTabView(true, false);
  tab->failAt = 2;
  tab->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(tab->ports, (std::vector<int>{0, 3, 1, 2}));
  EXPECT_FALSE(tab->ArePortsReady());
  EXPECT_FALSE(tab->AreFixedAndAddedLinked());
  EXPECT_EQ(tab->GetQndViewAt(4)->GetPort(), nullptr);
  EXPECT_EQ(Shown(), std::make_pair(-1, -1)) << "no switch without ports";
}

// Every view that exists is linked both ways with every other of its group
// and every fixed view with every linked pane view; Slide Links follows no
// one. Without the assistant the Sets view is linked all the same.
TEST_F(TabViewTest, LinkingTakesEveryPaneViewThatExists) {
  for (bool withAssistant : {true, false}) {
    SCOPED_TRACE(withAssistant ? "with the assistant" : "without the assistant");
    MakeTabView(withAssistant);
    std::set<int> linked = {5, 6, 7, 8, 9, 11};
    if (withAssistant) linked.insert(12);
    std::set<int> all = {0, 1, 2, 3, 4};
    all.insert(linked.begin(), linked.end());
    EXPECT_TRUE(tab->AreFixedAndAddedLinked());
    for (int i = 0; i < BX_VIEW_COUNT; ++i) {
      if (!tab->GetViewAt(i)) continue;
      std::set<int> expected;
      if (all.count(i)) {
        expected = all;
        expected.erase(i);
      }
      EXPECT_EQ(FollowersOf(i), expected) << "view " << i;
    }
    frame.SetActiveView(nullptr, FALSE);
    tab->DestroyWindow();
    tab.reset();
    for (auto& view : paneViews) view->DestroyWindow();
    paneViews.clear();
  }
}

TEST_F(TabViewTest, APanesActiveViewUnlinksTheFixedViews) {
  MakeTabView();
  frame.SetActiveView(tab.get(), FALSE);
  bxCQndView* resources = tab->GetQndViewAt(BX_VIEW_RESOURCES);
  frame.SetActiveView(resources, TRUE);
  EXPECT_EQ(FollowersOf(0), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(FollowersOf(BX_VIEW_RESOURCES), (std::set<int>{6, 7, 8, 9, 11, 12}));
  frame.SetActiveView(tab.get(), TRUE);
  EXPECT_EQ(FollowersOf(0), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
  EXPECT_TRUE(tab->AreFixedAndAddedLinked());
}

TEST_F(TabViewTest, AvailabilityAndLandingByTemplateAndMasters) {
  struct Case {
    bool isTemplate;
    bool masters;
    std::pair<int, int> lands;
    int view;
    // By mode, the views of layers 0, 1, 2.
    int table[3][3];
  };
  const Case cases[] = {
      {false, false, {0, 0}, 0, {{0, -1, 4}, {1, -1, -1}, {2, -1, -1}}},
      {false, true, {0, 0}, 0, {{0, 3, 4}, {1, -1, -1}, {2, 2, -1}}},
      {true, true, {0, 1}, 3, {{-1, 3, 4}, {-1, -1, -1}, {-1, 2, -1}}},
      {true, false, {0, 2}, 4, {{-1, -1, 4}, {-1, -1, -1}, {-1, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "template " << c.isTemplate << ", masters " << c.masters);
    doc->SetTemplate(c.isTemplate);
    while (qxObject* master = Page(qxWalkMasters, 0)) ASSERT_EQ(qxDeleteObject(Presentation(), master), qxOK);
    if (c.masters) AddPage(qxTypeMaster);
    MakeTabView();
    EXPECT_EQ(Shown(), c.lands);
    EXPECT_EQ(tab->GetCurrentView(), tab->GetViewAt(c.view));
    EXPECT_EQ(tab->GetTabBeam()->GetCurrentTab(), c.lands.second);
    for (int mode = 0; mode < 3; ++mode)
      for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(tab->GetAvailableView(mode, layer), c.table[mode][layer]) << mode << "," << layer;
    for (int layer = 0; layer < 3; ++layer)
      EXPECT_EQ(tab->GetTabBeam()->GetTab(layer)->m_bEnabled != FALSE, c.table[0][layer] >= 0) << layer;
    EXPECT_EQ(doc->m_bTemplateLayer != FALSE, c.lands.second == 1);
    // No mode has the Template layer without masters: nothing changes.
    if (!c.masters) {
      EXPECT_FALSE(tab->SwitchView(-1, 1));
      EXPECT_EQ(Shown(), c.lands);
    }
    frame.SetActiveView(nullptr, FALSE);
    tab->DestroyWindow();
    tab.reset();
    for (auto& view : paneViews) view->DestroyWindow();
    paneViews.clear();
  }
}

TEST_F(TabViewTest, SwitchingModesAndLayersFindsTheNearestCell) {
  AddPage(qxTypeMaster);
  MakeTabView();
  ASSERT_EQ(Shown(), std::make_pair(0, 0));
  Command(*tab, 40206);
  EXPECT_EQ(Shown(), std::make_pair(0, 1));
  EXPECT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_MASTER));
  // The Outline has no Template cell: it opens on the Presentation layer.
  Command(*tab, 40201);
  EXPECT_EQ(Shown(), std::make_pair(1, 0));
  EXPECT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_OUTLINE));
  EXPECT_TRUE(tab->GetSwitchButtons()->IsButtonChecked(40201));
  EXPECT_FALSE(tab->GetSwitchButtons()->IsButtonChecked(40200));
  EXPECT_FALSE(tab->GetTabBeam()->GetTab(1)->m_bEnabled);
  EXPECT_FALSE(tab->GetTabBeam()->GetTab(2)->m_bEnabled);
  // In Outline neither further layer can be chosen; the view stays.
  EXPECT_FALSE(Update(*tab, 40206).enabled);
  EXPECT_FALSE(Update(*tab, 40207).enabled);
  EXPECT_TRUE(Update(*tab, 40205).enabled);
  EXPECT_TRUE(Update(*tab, 40205).radio);
  EXPECT_TRUE(Update(*tab, 40201).radio);
  EXPECT_FALSE(Update(*tab, 40200).radio);
  // The sorter shows the master slides on the Template layer.
  Command(*tab, 40202);
  auto* sorter = dynamic_cast<bxCSorterStandIn*>(tab->GetViewAt(BX_VIEW_SORTER));
  ASSERT_NE(sorter, nullptr);
  EXPECT_FALSE(sorter->GetShowMasters());
  tab->SendMessage(BX_TABM_SELECT, 1);
  EXPECT_EQ(Shown(), std::make_pair(2, 1));
  EXPECT_EQ(tab->GetCurrentView(), sorter);
  EXPECT_TRUE(sorter->GetShowMasters());
  EXPECT_EQ(sorter->GetPageKind(), qndPageMasters);
  // Print Masters only in Slide mode: the mode becomes Slide.
  Command(*tab, 40207);
  EXPECT_EQ(Shown(), std::make_pair(0, 2));
  EXPECT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_PRINT_MASTER));
  EXPECT_TRUE(tab->SwitchView(-1, -1));
  EXPECT_TRUE(tab->SwitchView(0, 2));
}

TEST_F(TabViewTest, CodeFourRebuildsTheTableAndLeavesAnUnavailableCell) {
  qxObject* master = AddPage(qxTypeMaster);
  MakeTabView();
  Command(*tab, 40206);
  ASSERT_EQ(Shown(), std::make_pair(0, 1));
  // The masters go: the Template cell goes with them.
  ASSERT_EQ(qxDeleteObject(Presentation(), master), qxOK);
  NotifyReplaced(0);
  EXPECT_EQ(Shown(), std::make_pair(0, 0));
  EXPECT_FALSE(tab->GetTabBeam()->GetTab(1)->m_bEnabled);
  // A master comes back: the tab is offered again, the view stays.
  AddPage(qxTypeMaster);
  NotifyReplaced(0);
  EXPECT_EQ(Shown(), std::make_pair(0, 0));
  EXPECT_TRUE(tab->GetTabBeam()->GetTab(1)->m_bEnabled);
  // Data 1 starts over in Slide/Presentation.
  Command(*tab, 40202);
  NotifyReplaced(1);
  EXPECT_EQ(Shown(), std::make_pair(0, 0));
  // The document becomes a template while the sorter shows its slides.
  Command(*tab, 40202);
  doc->SetTemplate(TRUE);
  NotifyReplaced(0);
  EXPECT_EQ(Shown(), std::make_pair(0, 1));
}

TEST_F(TabViewTest, ThePagesExtentComesFromAnEditorsCurrentPage) {
  MakeTabView();
  qxObject* slide = Page(qxWalkSlides, 0);
  ASSERT_NE(slide, nullptr);
  bxCQndView* editor = tab->GetQndViewAt(BX_VIEW_SLIDE);
  ASSERT_EQ(qxSelect(editor->GetPort(), Presentation(), slide, 0), qxOK);
  ASSERT_EQ(editor->GetCurrentPage(), slide);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(slide, &geometry), qxOK);
  qxMeasure width{}, height{};
  ASSERT_TRUE(tab->GetPageExtent(&width, &height));
  EXPECT_EQ(width.unit, geometry.frame[2].unit);
  EXPECT_EQ(width.value, geometry.frame[2].value);
  EXPECT_EQ(height.value, geometry.frame[3].value);
  EXPECT_GT(width.value, 0);
  Command(*tab, 40201);
  EXPECT_FALSE(tab->GetPageExtent(&width, &height)) << "the outline has no page extent";
}

TEST_F(TabViewTest, CommandsGoToTheShownViewFirst) {
  MakeTabView();
  // The slide editor stand-in handles no command: the tabbed view's own
  // handlers answer, and a command nobody has stays unhandled.
  EXPECT_TRUE(tab->OnCmdMsg(40201, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(Shown(), std::make_pair(1, 0));
  EXPECT_FALSE(tab->OnCmdMsg(40999, CN_COMMAND, nullptr, nullptr));
}

}  // namespace
}  // namespace qndtest_tabview

namespace qndtest_tabview {
namespace {

TEST_F(TabViewTest, AGoneTabbedViewHearsNoMoreNotices) {
  MakeTabView();
  frame.SetActiveView(nullptr, FALSE);
  tab->DestroyWindow();
  tab.reset();
  // A receiver left behind would be reached through a freed object here.
  NotifyReplaced(1);
  SUCCEED();
}

}  // namespace
}  // namespace qndtest_tabview

namespace qndtest_tabview {
namespace {

// The views announced as activated (notification code 3), in order.
class ActivationRecorder : public CWnd {
 public:
  std::vector<DWORD_PTR> views;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BXNOTIFY && static_cast<LONG>(wParam) == bxNotifyViewActivated) {
      views.push_back(reinterpret_cast<bxCNotification*>(lParam)->m_data);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(TabViewTest, EveryCellShownActivatesItsView) {
  ActivationRecorder recorder;
  ASSERT_TRUE(recorder.CreateEx(0, PlainClass(), "recorder", WS_CHILD, RECT{0, 0, 1, 1}, &frame, 97));
  app->m_notifier.Register(&recorder, bxNotifyViewActivated);
  AddPage(qxTypeMaster);
  MakeTabView();
  app->m_notifier.SendQueued();
  // The slide editor was current from its creation; the start in
  // Slide/Presentation activates it all the same (its notice is queued).
  const auto id = [&](int index) { return reinterpret_cast<DWORD_PTR>(tab->GetViewAt(index)); };
  EXPECT_EQ(recorder.views, (std::vector<DWORD_PTR>{id(BX_VIEW_SLIDE)}));
  recorder.views.clear();
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST + BX_MODE_SORTER);
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_LAYER_FIRST + BX_LAYER_TEMPLATE);
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_LAYER_FIRST + BX_LAYER_TEMPLATE);
  app->m_notifier.SendQueued();
  EXPECT_EQ(recorder.views, (std::vector<DWORD_PTR>{id(BX_VIEW_SORTER), id(BX_VIEW_SORTER)}))
      << "the sorter again for the Template layer, not for the same cell twice";
  app->m_notifier.Unregister(&recorder, -1);
  recorder.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_tabview

namespace qndtest_tabview {
namespace {

// Each new presentation runs the initial update again: new ports in it,
// the same links, and the view back on Slide/Presentation.
TEST_F(TabViewTest, ANewPresentationStartsOver) {
  MakeTabView();
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST + BX_MODE_OUTLINE);
  ASSERT_EQ(Shown(), std::make_pair(1, 0));
  ASSERT_TRUE(doc->OnNewDocument());
  AddPage(qxTypeMaster);
  tab->ports.clear();
  tab->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(tab->ports, (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(tab->ArePortsReady());
  EXPECT_EQ(Shown(), std::make_pair(0, 0));
  EXPECT_TRUE(tab->GetTabBeam()->GetTab(1)->m_bEnabled) << "the new presentation has a master";
  for (int i = 0; i < BX_VIEW_COUNT; ++i) {
    qxObject* parent = nullptr;
    ASSERT_EQ(qxGetParent(tab->GetQndViewAt(i)->GetPort(), &parent), qxOK) << i;
    EXPECT_EQ(parent, Presentation()) << i;
  }
  EXPECT_EQ(FollowersOf(0), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
}

}  // namespace
}  // namespace qndtest_tabview
