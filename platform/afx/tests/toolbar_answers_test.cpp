// The toolbar's idle updates remember the buttons whose state only the
// command route decides (no update handler answers them) and ask them again
// once the routes change; buttons with update handlers are asked on every
// pass, and a button enabled or disabled from elsewhere gets the route's
// answer back on the next pass.
#include <platform/afx/control_bars.h>
#include <platform/afx/document.h>
#include <platform/afx/msg_map.h>

#include <gtest/gtest.h>

// The test files of the folder are compiled together: the names here stay
// in a namespace of their own.
namespace toolbar_answers_test {
namespace {

constexpr UINT kOpen = 200, kSave = 201, kRouted = 202, kPrint = 203;

// The view handles kPrint; nothing else does.
class PrintView : public CView {
 protected:
  afx_msg void OnPrintCommand() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PrintView, CView)
  ON_COMMAND(kPrint, OnPrintCommand)
END_MESSAGE_MAP()

class Frame : public CFrameWnd {
 public:
  BOOL saveEnabled = TRUE;
  int saveCheck = -1;  // the check the update gives, none while -1
  BOOL passOn = FALSE;
  int saveUpdates = 0;
  int printQuestions = 0;

  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    if (id == kPrint) ++printQuestions;
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }

 protected:
  afx_msg void OnOpen() {}
  afx_msg void OnRouted() {}
  afx_msg void OnUpdateSave(CCmdUI* ui) {
    ++saveUpdates;
    ui->Enable(saveEnabled);
    if (saveCheck >= 0) ui->SetCheck(saveCheck);
  }
  // Lets later targets answer while `passOn`: the command's own handler
  // then enables the button.
  afx_msg void OnUpdateRouted(CCmdUI* ui) {
    if (passOn)
      ui->ContinueRouting();
    else
      ui->Enable(FALSE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CFrameWnd)
  ON_COMMAND(kOpen, OnOpen)
  ON_COMMAND(kRouted, OnRouted)
  ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(kRouted, OnUpdateRouted)
END_MESSAGE_MAP()

class ToolbarAnswersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    ASSERT_TRUE(bar_.Create(&frame_));
    const UINT ids[] = {kOpen, kSave, ID_SEPARATOR, kRouted, kPrint};
    ASSERT_TRUE(bar_.SetButtons(ids, 5));
  }
  void TearDown() override {
    if (view_ != nullptr) view_->DestroyWindow();
    bar_.DestroyWindow();
    frame_.DestroyWindow();
  }
  void Pass() { bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
  bool Enabled(int index) { return (bar_.GetButtonStyle(index) & TBBS_DISABLED) == 0; }
  bool Checked(int index) { return (bar_.GetButtonStyle(index) & TBBS_CHECKED) != 0; }
  LPARAM Middle(int index) {
    RECT r{};
    bar_.GetItemRect(index, &r);
    return MAKELONG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Click(LPARAM at) {
    bar_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar_.SendMessage(WM_LBUTTONUP, 0, at);
  }
  // A view handling kPrint, made the frame's active view.
  void ShowPrintView() {
    auto* view = new PrintView;  // deletes itself when its window goes
    view->m_bAutoDelete = TRUE;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &frame_, 1, nullptr));
    view_ = view;
    frame_.SetActiveView(view, FALSE);
  }

  Frame frame_;
  CToolBar bar_;
  CView* view_ = nullptr;
};

TEST_F(ToolbarAnswersTest, ButtonsOnlyTheRouteDecidesAreAskedAgainWhenTheRoutesChange) {
  Pass();
  EXPECT_TRUE(Enabled(0));
  EXPECT_FALSE(Enabled(4));
  const int asked = frame_.printQuestions;
  EXPECT_GT(asked, 0);
  Pass();
  Pass();
  EXPECT_EQ(frame_.printQuestions, asked);  // settled: not routed again
  EXPECT_FALSE(Enabled(4));

  // A view with the command's handler becomes the active view.
  ShowPrintView();
  Pass();
  EXPECT_TRUE(Enabled(4));
  EXPECT_GT(frame_.printQuestions, asked);

  // The view goes: the command has no handler again.
  view_->DestroyWindow();
  view_ = nullptr;
  Pass();
  EXPECT_FALSE(Enabled(4));

  // A target's own routing says it changed.
  const int before = frame_.printQuestions;
  AfxCommandRoutesChanged();
  Pass();
  EXPECT_GT(frame_.printQuestions, before);
}

TEST_F(ToolbarAnswersTest, UpdateHandlersAreAskedOnEveryPass) {
  Pass();
  EXPECT_TRUE(Enabled(1));
  frame_.saveEnabled = FALSE;
  Pass();
  EXPECT_FALSE(Enabled(1));
  frame_.saveEnabled = TRUE;
  Pass();
  EXPECT_TRUE(Enabled(1));
  EXPECT_EQ(frame_.saveUpdates, 3);

  // A handler that lets routing go on is asked again too, whichever way it
  // answered last.
  Pass();
  EXPECT_FALSE(Enabled(3));
  frame_.passOn = TRUE;
  Pass();
  EXPECT_TRUE(Enabled(3));
  frame_.passOn = FALSE;
  Pass();
  EXPECT_FALSE(Enabled(3));
}

TEST_F(ToolbarAnswersTest, AButtonChangedFromElsewhereGetsTheRoutesAnswerBack) {
  Pass();
  ASSERT_TRUE(Enabled(0));
  bar_.SetButtonStyle(0, TBBS_BUTTON | TBBS_DISABLED);
  Pass();
  EXPECT_TRUE(Enabled(0));

  // By message to the control, as a program holding the control would.
  bar_.SendMessage(TB_ENABLEBUTTON, kOpen, FALSE);
  Pass();
  EXPECT_TRUE(Enabled(0));
  bar_.SendMessage(TB_ENABLEBUTTON, kPrint, TRUE);
  Pass();
  EXPECT_FALSE(Enabled(4));

  // Other buttons: the new commands are routed.
  const UINT ids[] = {kPrint, kOpen};
  ASSERT_TRUE(bar_.SetButtons(ids, 2));
  Pass();
  EXPECT_FALSE(Enabled(0));
  EXPECT_TRUE(Enabled(1));
  bar_.SetButtonInfo(0, kOpen, TBBS_BUTTON | TBBS_DISABLED, 0);
  Pass();
  EXPECT_TRUE(Enabled(0));
}

TEST_F(ToolbarAnswersTest, AnotherTargetOrAPassWithoutDisablingIsAskedAfresh) {
  Pass();
  ASSERT_FALSE(Enabled(4));
  // Without disabling for want of a handler nothing changes the button...
  bar_.SetButtonStyle(4, TBBS_BUTTON);
  bar_.SendMessage(WM_IDLEUPDATECMDUI, FALSE);
  EXPECT_TRUE(Enabled(4));
  // ...and disabling again asks the route again.
  Pass();
  EXPECT_FALSE(Enabled(4));
}

TEST_F(ToolbarAnswersTest, ABarGivenAnotherOwnerAsksThatFrame) {
  Pass();
  ASSERT_TRUE(Enabled(0));
  CFrameWnd other;  // no handler for kOpen
  ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}));
  bar_.SetOwner(&other);
  EXPECT_EQ(bar_.GetTargetFrame(), &other);
  Pass();
  EXPECT_FALSE(Enabled(0));
  bar_.SetOwner(nullptr);
  EXPECT_EQ(bar_.GetTargetFrame(), &frame_);
  Pass();
  EXPECT_TRUE(Enabled(0));
  // The owner gone, the bar's parent is asked again.
  bar_.SetOwner(&other);
  other.DestroyWindow();
  EXPECT_EQ(bar_.GetTargetFrame(), &frame_);
}

TEST_F(ToolbarAnswersTest, AButtonTheUserChecksIsSeenAtOnceAndTheNextPassPutsTheHandlersAnswerBack) {
  bar_.SetButtonStyle(1, TBBS_CHECKBOX);
  frame_.saveCheck = 0;
  const LPARAM save = Middle(1);
  Pass();
  ASSERT_FALSE(Checked(1));
  Click(save);
  EXPECT_TRUE(Checked(1)) << "the control checked it on the click";
  Pass();
  EXPECT_FALSE(Checked(1));
  EXPECT_EQ(bar_.SendMessage(TB_ISBUTTONCHECKED, kSave), FALSE) << "the handler's answer reached the control";
}

TEST_F(ToolbarAnswersTest, APassRewritesOnlyTheButtonsWhoseAnswerChanged) {
  frame_.RecalcLayout();
  Pass();
  ::ValidateRect(bar_.m_hWnd, nullptr);
  Pass();
  EXPECT_FALSE(::GetUpdateRect(bar_.m_hWnd, nullptr, FALSE)) << "nothing changed, nothing to draw";
  frame_.saveEnabled = FALSE;
  Pass();
  EXPECT_TRUE(::GetUpdateRect(bar_.m_hWnd, nullptr, FALSE));
  EXPECT_FALSE(Enabled(1));
  EXPECT_EQ(bar_.SendMessage(TB_ISBUTTONENABLED, kSave), FALSE);
}

TEST_F(ToolbarAnswersTest, ButtonsAddedByMessageToTheControlAreCountedAndUpdatedAtOnce) {
  Pass();
  ASSERT_EQ(bar_.GetCount(), 5);
  TBBUTTON button{};
  button.idCommand = static_cast<int>(kRouted + 10);
  button.fsState = TBSTATE_ENABLED;
  ASSERT_TRUE(bar_.SendMessage(TB_INSERTBUTTONA, 0, reinterpret_cast<LPARAM>(&button)));
  EXPECT_EQ(bar_.GetCount(), 6);
  EXPECT_EQ(bar_.CommandToIndex(kSave), 2);
  EXPECT_EQ(bar_.GetItemID(0), kRouted + 10);
  Pass();
  EXPECT_FALSE(Enabled(0)) << "no handler for the new command";
  EXPECT_TRUE(Enabled(1));
}

}  // namespace
}  // namespace toolbar_answers_test
