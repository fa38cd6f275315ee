// The committing edit in a host pumped as a dialog: refused letters, keys it
// keeps from the dialog, the modified flag on leaving, millimetres shown.
#include "shell/controls/validating_edit.h"

#include "controls_fixture.h"

namespace {

using namespace controlstest;

class RecordingEdit : public ValidatingEdit {
 public:
  int enter_answer = 0, tab_answer = 0;
  int enters = 0, tabs = 0, leaves = 0;
  int OnTab() override { return ++tabs, tab_answer; }
  int OnEnter() override { return ++enters, enter_answer; }
  void OnLeaveModified() override { ++leaves; }
};

class ValidatingEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 10, 150, 32}, &host_, 300));
    other_ = Child(host_, "EDIT", WS_TABSTOP, RECT{10, 40, 150, 62}, 301);
    Beeps();
    edit_.SetFocus();
    DialogPump(host_);
  }
  void Typed(const std::string& text) {
    for (char c : text) platform::display::InjectChar(c);
    DialogPump(host_);
  }
  static std::vector<UINT> Beeps() {
    auto beeps = platform::user::RecordedBeeps();
    platform::user::ClearMessageBoxRecord();
    return beeps;
  }

  Host host_;
  RecordingEdit edit_;
  HWND other_ = 0;
};

TEST_F(ValidatingEditTest, LettersBeepAndNumbersPass) {
  Beeps();
  Typed("1x-.,2 Z");
  EXPECT_EQ(Text(edit_), "1-.,2 ");
  EXPECT_EQ(Beeps(), (std::vector<UINT>{0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST_F(ValidatingEditTest, EnterAndTabStayWithTheFieldWhenItSwallowsThem) {
  // A plain edit lets the dialog take Enter as its OK.
  SetFocus(other_);
  Press(VK_RETURN);
  DialogPump(host_);
  int oks = 0;
  for (const Command& c : host_.commands) oks += c.id == IDOK;
  ASSERT_EQ(oks, 1);
  host_.commands.clear();
  edit_.SetFocus();
  DialogPump(host_);

  Press(VK_RETURN);
  DialogPump(host_);
  EXPECT_EQ(edit_.enters, 1);
  for (const Command& c : host_.commands) EXPECT_NE(c.id, IDOK) << "no default button pressed";
  Press(VK_TAB);
  DialogPump(host_);
  EXPECT_EQ(edit_.tabs, 1);
  EXPECT_EQ(GetFocus(), edit_.GetSafeHwnd()) << "the dialog did not move on";
  EXPECT_EQ(Text(edit_), "");
}

TEST_F(ValidatingEditTest, LeavingCallsTheFieldOnlyAfterTyping) {
  SetFocus(other_);
  DialogPump(host_);
  EXPECT_EQ(edit_.leaves, 0);
  edit_.SetFocus();
  Typed("12");
  SetFocus(other_);
  DialogPump(host_);
  EXPECT_EQ(edit_.leaves, 1);
  for (const Command& c : host_.commands) EXPECT_FALSE(c.id == 300 && c.code == EN_KILLFOCUS) << "kept by the field";
}

TEST_F(ValidatingEditTest, MillimetresAreRoundedHalfUpAndTruncated) {
  struct Case {
    double length;
    const char* shown;
  } const cases[] = {{0.49, "0 mm"}, {0.5, "1 mm"}, {12.5, "13 mm"}, {25.4, "25 mm"}, {-2.7, "-2 mm"}};
  for (const Case& c : cases) {
    Typed("7");
    edit_.SetMillimetres(c.length);
    EXPECT_EQ(Text(edit_), c.shown);
    int start = -1, end = -1;
    edit_.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, static_cast<int>(std::string(c.shown).size()));
    EXPECT_FALSE(edit_.GetModify()) << "setting the text clears the flag";
  }
}

}  // namespace
