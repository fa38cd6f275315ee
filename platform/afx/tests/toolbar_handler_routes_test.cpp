// The toolbar's idle updates ask a button's update handler straight once a
// route found it answering first, and route the command again when the
// routes change (another active view, a document gone) or the handler lets
// routing go on, which reaches the later targets.
#include <platform/afx/control_bars.h>
#include <platform/afx/document.h>
#include <platform/afx/msg_map.h>

#include <gtest/gtest.h>

// The test files of the folder are compiled together: the names here stay
// in a namespace of their own.
namespace toolbar_handler_routes_test {
namespace {

constexpr UINT kShared = 300, kDocOnly = 301, kChecked = 302;

// Answers kDocOnly, enabling it; nothing has the command's own handler.
class Doc : public CDocument {
 public:
  int updates = 0;

 protected:
  afx_msg void OnUpdateDocOnly(CCmdUI* ui) {
    ++updates;
    ui->Enable(TRUE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Doc, CDocument)
  ON_UPDATE_COMMAND_UI(kDocOnly, OnUpdateDocOnly)
END_MESSAGE_MAP()

// Disables kShared, or lets the targets after it decide while `passOn`;
// has kChecked's own handler.
class SharedView : public CView {
 public:
  BOOL passOn = FALSE;
  int updates = 0;

 protected:
  afx_msg void OnChecked() {}
  afx_msg void OnUpdateShared(CCmdUI* ui) {
    ++updates;
    if (passOn)
      ui->ContinueRouting();
    else
      ui->Enable(FALSE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SharedView, CView)
  ON_COMMAND(kChecked, OnChecked)
  ON_UPDATE_COMMAND_UI(kShared, OnUpdateShared)
END_MESSAGE_MAP()

// Enables kShared and checks kChecked; counts the update queries routed
// through it.
class Frame : public CFrameWnd {
 public:
  int updates = 0;
  int checks = 0;
  int routed = 0;

  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    if (id == kShared && static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI) ++routed;
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }

 protected:
  afx_msg void OnUpdateShared(CCmdUI* ui) {
    ++updates;
    ui->Enable(TRUE);
  }
  afx_msg void OnUpdateChecked(CCmdUI* ui) {
    ++checks;
    ui->SetCheck(1);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(kShared, OnUpdateShared)
  ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
END_MESSAGE_MAP()

class ToolbarHandlerRoutesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    ASSERT_TRUE(bar_.Create(&frame_));
    const UINT ids[] = {kShared, kDocOnly, kChecked};
    ASSERT_TRUE(bar_.SetButtons(ids, 3));
    view_ = new SharedView;  // deletes itself when its window goes
    view_->m_bAutoDelete = TRUE;
    ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &frame_, 1, nullptr));
  }
  void TearDown() override {
    if (view_ != nullptr) view_->DestroyWindow();
    bar_.DestroyWindow();
    frame_.DestroyWindow();
  }
  void Pass() { bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
  bool Enabled(int index) { return (bar_.GetButtonStyle(index) & TBBS_DISABLED) == 0; }

  Frame frame_;
  CToolBar bar_;
  SharedView* view_ = nullptr;
};

TEST_F(ToolbarHandlerRoutesTest, TheAnsweringHandlerIsAskedStraightUntilTheActiveViewChanges) {
  Pass();
  EXPECT_TRUE(Enabled(0));
  EXPECT_EQ(frame_.updates, 1);
  const int routed = frame_.routed;
  Pass();
  Pass();
  EXPECT_EQ(frame_.updates, 3);
  EXPECT_EQ(frame_.routed, routed);  // asked straight, not routed

  // The view goes before the frame on the route and answers for itself.
  frame_.SetActiveView(view_, FALSE);
  Pass();
  EXPECT_FALSE(Enabled(0));
  EXPECT_EQ(view_->updates, 1);
  EXPECT_EQ(frame_.updates, 3);

  frame_.SetActiveView(nullptr, FALSE);
  Pass();
  EXPECT_TRUE(Enabled(0));
  EXPECT_EQ(view_->updates, 1);
  EXPECT_EQ(frame_.updates, 4);
}

TEST_F(ToolbarHandlerRoutesTest, AHandlerLettingRoutingGoOnLeavesTheAnswerToTheNextTarget) {
  frame_.SetActiveView(view_, FALSE);
  Pass();
  Pass();
  EXPECT_FALSE(Enabled(0));
  EXPECT_EQ(frame_.updates, 0);

  view_->passOn = TRUE;
  Pass();
  EXPECT_TRUE(Enabled(0));
  EXPECT_EQ(frame_.updates, 1);
  Pass();
  EXPECT_TRUE(Enabled(0));
  EXPECT_EQ(frame_.updates, 2);

  view_->passOn = FALSE;
  Pass();
  EXPECT_FALSE(Enabled(0));
  EXPECT_EQ(frame_.updates, 2);
}

TEST_F(ToolbarHandlerRoutesTest, ADocumentGoneFromUnderItsViewsNoLongerAnswers) {
  auto* doc = new Doc;
  doc->AddView(view_);
  frame_.SetActiveView(view_, FALSE);
  Pass();
  Pass();
  EXPECT_TRUE(Enabled(1));
  EXPECT_EQ(doc->updates, 2);

  // Deleted while the view still shows it: no handler answers any more,
  // and the command has none of its own.
  delete doc;
  EXPECT_EQ(view_->GetDocument(), nullptr);
  Pass();
  EXPECT_FALSE(Enabled(1));
}

TEST_F(ToolbarHandlerRoutesTest, AHandlerLeavingTheEnabledStateAloneLeavesItToTheCommandsHandler) {
  Pass();
  Pass();
  EXPECT_FALSE(Enabled(2));
  EXPECT_EQ(frame_.checks, 2);
  EXPECT_NE(bar_.GetButtonStyle(2) & TBBS_CHECKED, 0u);

  // The view with the command's handler comes onto the route.
  frame_.SetActiveView(view_, FALSE);
  Pass();
  EXPECT_TRUE(Enabled(2));
  frame_.SetActiveView(nullptr, FALSE);
  Pass();
  EXPECT_FALSE(Enabled(2));
  EXPECT_EQ(frame_.checks, 4);
}

}  // namespace
}  // namespace toolbar_handler_routes_test
