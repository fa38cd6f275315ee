// Property sheets in wizard mode: Back, Next and Finish move by the pages'
// answers, refusals keep the page, and the buttons follow PSM_SETWIZBUTTONS.
#include "user/propsheet/tests/sheet_fixture.h"

using namespace sheettest;

namespace {

using Strings = std::vector<std::string>;

class WizardTest : public SheetTest {
 protected:
  void Press(int button) { SendMessageA(sheet_, PSM_PRESSBUTTON, button, 0); }
};

TEST_F(WizardTest, HasWizardButtonsAndNoTabs) {
  ASSERT_TRUE(Open(PSH_WIZARD | PSH_PROPTITLE));
  char caption[64] = {};
  GetWindowTextA(sheet_, caption, sizeof caption);
  EXPECT_STREQ(caption, "Slide");
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROPSHEET_TAB)));
  EXPECT_FALSE(Item(IDOK));
  EXPECT_FALSE(Item(IDC_PROPSHEET_APPLY));
  for (int id : {IDC_PROPSHEET_BACK, IDC_PROPSHEET_NEXT, IDCANCEL, IDC_PROPSHEET_LINE}) EXPECT_TRUE(Item(id)) << id;
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROPSHEET_FINISH)));
  EXPECT_FALSE(GetWindowLongA(sheet_, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  EXPECT_EQ(LOWORD(SendMessageA(sheet_, DM_GETDEFID, 0, 0)), IDC_PROPSHEET_NEXT);
}

TEST_F(WizardTest, NextAndBackMoveToTheAdjacentPages) {
  ASSERT_TRUE(Open(PSH_WIZARD));
  Log().clear();
  Press(PSBTN_NEXT);
  EXPECT_EQ(Log(), (Strings{"General:wiznext", "General:killactive", "Advanced:init", "Advanced:setactive"}));
  EXPECT_EQ(Current(), advanced_.hwnd);
  Log().clear();
  SendMessageA(sheet_, WM_COMMAND, MAKELONG(IDC_PROPSHEET_BACK, BN_CLICKED), 0);
  EXPECT_EQ(Log(), (Strings{"Advanced:wizback", "Advanced:killactive", "General:setactive"}));
  EXPECT_EQ(Current(), general_.hwnd);
}

struct Move {
  const char* name;
  UINT code;      // the answer is set for this notification of General
  LRESULT answer;
  int expected;   // the page shown afterwards
};

class WizardMoveTest : public WizardTest, public ::testing::WithParamInterface<Move> {};

TEST_P(WizardMoveTest, AnswersDecideWhereNextGoes) {
  general_.answers[GetParam().code] = GetParam().answer;
  ASSERT_TRUE(Open(PSH_WIZARD));
  Press(PSBTN_NEXT);
  const HWND expected[] = {general_.hwnd, advanced_.hwnd, extra_.hwnd};
  EXPECT_EQ(Current(), expected[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(Answers, WizardMoveTest,
                         ::testing::Values(Move{"Adjacent", PSN_WIZNEXT, 0, 1}, Move{"Stay", PSN_WIZNEXT, -1, 0},
                                           Move{"Jump", PSN_WIZNEXT, IDD_EXTRA, 2},
                                           Move{"KillActiveRefused", PSN_KILLACTIVE, TRUE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, APageThatRefusesIsPassedOverInTheDirectionOfTravel) {
  advanced_.answers[PSN_SETACTIVE] = -1;
  ASSERT_TRUE(Open(PSH_WIZARD));
  Press(PSBTN_NEXT);
  EXPECT_EQ(Current(), extra_.hwnd);
  Press(PSBTN_BACK);
  EXPECT_EQ(Current(), general_.hwnd);
}

TEST_F(WizardTest, FinishRefusedThenAccepted) {
  ASSERT_TRUE(Open(PSH_WIZARD, 2));
  extra_.answers[PSN_WIZFINISH] = TRUE;
  Press(PSBTN_FINISH);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(Current(), extra_.hwnd);
  extra_.answers[PSN_WIZFINISH] = 0;
  Press(PSBTN_FINISH);
  EXPECT_EQ(SendMessageA(sheet_, PSM_GETRESULT, 0, 0), 1);
}

TEST_F(WizardTest, PostedButtonFlagsTakeEffectAfterThePump) {
  ASSERT_TRUE(Open(PSH_WIZARD));
  PostMessageA(sheet_, PSM_SETWIZBUTTONS, 0, PSWIZB_FINISH);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROPSHEET_BACK)));
  Pump();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROPSHEET_BACK)));
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROPSHEET_NEXT)));
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PROPSHEET_FINISH)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROPSHEET_FINISH)));
  EXPECT_EQ(LOWORD(SendMessageA(sheet_, DM_GETDEFID, 0, 0)), IDC_PROPSHEET_FINISH);

  SendMessageA(sheet_, PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PROPSHEET_FINISH)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROPSHEET_FINISH)));
  SendMessageA(sheet_, PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PROPSHEET_NEXT)));
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROPSHEET_FINISH)));

  SendMessageA(sheet_, PSM_SETFINISHTEXTA, 0, reinterpret_cast<LPARAM>("Done"));
  char text[16] = {};
  GetWindowTextA(Item(IDC_PROPSHEET_FINISH), text, sizeof text);
  EXPECT_STREQ(text, "Done");
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROPSHEET_BACK)));
}

TEST_F(WizardTest, CancelAsksTheShownPageFirst) {
  general_.answers[PSN_QUERYCANCEL] = TRUE;
  ASSERT_TRUE(Open(PSH_WIZARD));
  Press(PSBTN_CANCEL);
  EXPECT_FALSE(Ended());
  general_.answers[PSN_QUERYCANCEL] = 0;
  Press(PSBTN_CANCEL);
  EXPECT_EQ(SendMessageA(sheet_, PSM_GETRESULT, 0, 0), 0);
}

TEST_F(WizardTest, PageAddedWhileRunningBecomesTheLast) {
  ASSERT_TRUE(Open(PSH_WIZARD, 2));
  PageScript added{"Added"};
  PROPSHEETPAGEA record = PageRecord(IDD_GENERAL, added);
  const HPROPSHEETPAGE page = CreatePropertySheetPageA(&record);
  ASSERT_TRUE(SendMessageA(sheet_, PSM_ADDPAGE, 0, static_cast<LPARAM>(page)));
  Press(PSBTN_NEXT);
  EXPECT_EQ(Current(), added.hwnd);
  EXPECT_EQ(SendMessageA(sheet_, PSM_INDEXTOPAGE, 3, 0), static_cast<LRESULT>(page));
}

}  // namespace
