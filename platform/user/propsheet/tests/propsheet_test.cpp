// Property sheets in tab mode, driven by messages: pages made on first show,
// the order of their notifications, refusals, Apply, and pages added and
// removed while the sheet runs.
#include "user/propsheet/tests/sheet_fixture.h"

#include <platform/display.h>

using namespace sheettest;

namespace {

using Strings = std::vector<std::string>;

TEST_F(SheetTest, MakesOnlyTheStartPageAndTabsForAll) {
  ASSERT_TRUE(Open(PSH_PROPTITLE));
  char caption[64] = {};
  GetWindowTextA(sheet_, caption, sizeof caption);
  EXPECT_STREQ(caption, "Properties for Slide");
  EXPECT_EQ(SendMessageA(Item(IDC_PROPSHEET_TAB), TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Current(), general_.hwnd);
  EXPECT_TRUE(general_.hwnd);
  EXPECT_FALSE(Page(1));
  EXPECT_EQ(Log(), (Strings{"General:init", "General:setactive"}));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROPSHEET_APPLY)));
  EXPECT_FALSE(Item(IDHELP));
  EXPECT_FALSE(Item(IDC_PROPSHEET_NEXT));
}

TEST_F(SheetTest, SwitchingAsksTheOldPageThenMakesTheNewOne) {
  ASSERT_TRUE(Open(0));
  Log().clear();
  EXPECT_TRUE(SendMessageA(sheet_, PSM_SETCURSEL, 1, 0));
  EXPECT_EQ(Log(), (Strings{"General:killactive", "Advanced:init", "Advanced:setactive"}));
  EXPECT_EQ(Current(), advanced_.hwnd);
  EXPECT_FALSE(IsWindowVisible(general_.hwnd));
  EXPECT_TRUE(IsWindowVisible(advanced_.hwnd));
  EXPECT_EQ(SendMessageA(Item(IDC_PROPSHEET_TAB), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(GetWindowLongA(advanced_.hwnd, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongA(advanced_.hwnd, GWL_STYLE) & WS_CAPTION);
  EXPECT_EQ(SendMessageA(sheet_, PSM_HWNDTOINDEX, static_cast<WPARAM>(advanced_.hwnd), 0), 1);
}

TEST_F(SheetTest, KillActiveRefusalKeepsThePageAndTheTab) {
  general_.answers[PSN_KILLACTIVE] = TRUE;
  ASSERT_TRUE(Open(0));
  EXPECT_FALSE(SendMessageA(sheet_, PSM_SETCURSEL, 2, 0));
  // The tab control asks before it moves its selection.
  const HWND tab = Item(IDC_PROPSHEET_TAB);
  NMHDR changing{tab, IDC_PROPSHEET_TAB, TCN_SELCHANGING};
  EXPECT_EQ(SendMessageA(sheet_, WM_NOTIFY, IDC_PROPSHEET_TAB, reinterpret_cast<LPARAM>(&changing)), TRUE);
  EXPECT_EQ(Current(), general_.hwnd);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(extra_.hwnd);
}

TEST_F(SheetTest, ClickOnATabSwitchesThroughTheTabNotifications) {
  ASSERT_TRUE(Open(0));
  ShowWindow(sheet_, SW_SHOWNORMAL);
  UpdateWindow(sheet_);
  Pump();
  const HWND tab = Item(IDC_PROPSHEET_TAB);
  RECT item{};
  ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(tab, &at);
  Log().clear();
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
  Pump();
  EXPECT_EQ(Current(), advanced_.hwnd);
  EXPECT_EQ(Log(), (Strings{"General:killactive", "Advanced:init", "Advanced:setactive"}));
}

TEST_F(SheetTest, SetActiveAnswersRefuseOrJump) {
  advanced_.answers[PSN_SETACTIVE] = -1;
  extra_.answers[PSN_SETACTIVE] = IDD_GENERAL;
  ASSERT_TRUE(Open(0));
  EXPECT_FALSE(SendMessageA(sheet_, PSM_SETCURSEL, 1, 0));
  EXPECT_EQ(Current(), general_.hwnd);
  Log().clear();
  EXPECT_TRUE(SendMessageA(sheet_, PSM_SETCURSELID, 0, IDD_EXTRA));
  EXPECT_EQ(Current(), general_.hwnd);
  EXPECT_EQ(Log(), (Strings{"General:killactive", "Extra:init", "Extra:setactive", "General:setactive"}));
}

TEST_F(SheetTest, PagesThatSendEachOtherBackAndForthEndTheSwitch) {
  advanced_.answers[PSN_SETACTIVE] = IDD_EXTRA;
  extra_.answers[PSN_SETACTIVE] = IDD_ADVANCED;
  ASSERT_TRUE(Open(0));
  EXPECT_FALSE(SendMessageA(sheet_, PSM_SETCURSEL, 1, 0));
  EXPECT_EQ(Current(), general_.hwnd);
}

TEST_F(SheetTest, ChangedEnablesApplyAndApplyTellsEveryMadePage) {
  ASSERT_TRUE(Open(0));
  SendMessageA(sheet_, PSM_SETCURSEL, 1, 0);
  SendMessageA(sheet_, PSM_CHANGED, static_cast<WPARAM>(advanced_.hwnd), 0);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROPSHEET_APPLY)));
  Log().clear();
  SendMessageA(sheet_, WM_COMMAND, MAKELONG(IDC_PROPSHEET_APPLY, BN_CLICKED), 0);
  EXPECT_EQ(Log(), (Strings{"Advanced:killactive", "General:apply", "Advanced:apply"}));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROPSHEET_APPLY)));
  EXPECT_FALSE(Ended());
  SendMessageA(sheet_, PSM_CHANGED, static_cast<WPARAM>(general_.hwnd), 0);
  SendMessageA(sheet_, PSM_UNCHANGED, static_cast<WPARAM>(general_.hwnd), 0);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROPSHEET_APPLY)));
}

struct ApplyRefusal {
  LRESULT answer;
  bool staysOnGeneral;
};

class ApplyRefusalTest : public SheetTest, public ::testing::WithParamInterface<ApplyRefusal> {};

TEST_P(ApplyRefusalTest, InvalidApplyKeepsTheSheetOpen) {
  advanced_.answers[PSN_APPLY] = GetParam().answer;
  ASSERT_TRUE(Open(0));
  SendMessageA(sheet_, PSM_SETCURSEL, 1, 0);
  SendMessageA(sheet_, PSM_SETCURSEL, 0, 0);
  SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(Current(), GetParam().staysOnGeneral ? general_.hwnd : advanced_.hwnd);
}

INSTANTIATE_TEST_SUITE_P(Answers, ApplyRefusalTest,
                         ::testing::Values(ApplyRefusal{PSNRET_INVALID, false},
                                           ApplyRefusal{PSNRET_INVALID_NOCHANGEPAGE, true}));

TEST_F(SheetTest, OkAppliesWithOkFlagAndEndsPositive) {
  ASSERT_TRUE(Open(0));
  Log().clear();
  SendMessageA(sheet_, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(Log(), (Strings{"General:killactive", "General:apply"}));
  EXPECT_EQ(SendMessageA(sheet_, PSM_GETRESULT, 0, 0), 1);
  EXPECT_FALSE(Current());
}

TEST_F(SheetTest, QueryCancelRefusalKeepsTheSheet) {
  general_.answers[PSN_QUERYCANCEL] = TRUE;
  ASSERT_TRUE(Open(0));
  SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  EXPECT_FALSE(Ended());
  general_.answers[PSN_QUERYCANCEL] = FALSE;
  Log().clear();
  SendMessageA(sheet_, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(Log(), (Strings{"General:querycancel", "General:reset"}));
  EXPECT_EQ(SendMessageA(sheet_, PSM_GETRESULT, 0, 0), 0);
}

TEST_F(SheetTest, CancelToCloseDisablesCancelAndRenamesOk) {
  ASSERT_TRUE(Open(0));
  SendMessageA(sheet_, PSM_CANCELTOCLOSE, 0, 0);
  char text[16] = {};
  GetWindowTextA(Item(IDOK), text, sizeof text);
  EXPECT_STREQ(text, "Close");
  EXPECT_FALSE(IsWindowEnabled(Item(IDCANCEL)));
  SendMessageA(sheet_, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(Ended());
}

TEST_F(SheetTest, PagesAddedAndRemovedWhileRunning) {
  ASSERT_TRUE(Open(PSH_NOAPPLYNOW));
  EXPECT_FALSE(Item(IDC_PROPSHEET_APPLY));
  PageScript added{"Added"};
  PROPSHEETPAGEA titled = PageRecord(IDD_EXTRA, added, PSP_USETITLE | PSP_USECALLBACK);
  titled.pszTitle = "Later";
  const HPROPSHEETPAGE page = CreatePropertySheetPageA(&titled);
  ASSERT_TRUE(page);
  EXPECT_TRUE(SendMessageA(sheet_, PSM_ADDPAGE, 0, static_cast<LPARAM>(page)));
  const HWND tab = Item(IDC_PROPSHEET_TAB);
  EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 4);
  char text[32] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(tab, TCM_GETITEMA, 3, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Later");
  EXPECT_EQ(SendMessageA(sheet_, PSM_PAGETOINDEX, 0, static_cast<LPARAM>(page)), 3);
  EXPECT_TRUE(SendMessageA(sheet_, PSM_SETCURSEL, 0, static_cast<LPARAM>(page)));
  EXPECT_EQ(Current(), added.hwnd);

  // Removing the page shown brings up its neighbour and destroys the page.
  Log().clear();
  const HWND removed = added.hwnd;
  EXPECT_TRUE(SendMessageA(sheet_, PSM_REMOVEPAGE, 3, 0));
  EXPECT_EQ(Current(), extra_.hwnd);
  EXPECT_FALSE(IsWindow(removed));
  EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Log(), (Strings{"Extra:init", "Extra:setactive", "Added:cb-release"}));
  EXPECT_FALSE(DestroyPropertySheetPage(page));
  EXPECT_FALSE(SendMessageA(sheet_, PSM_REMOVEPAGE, 7, 0));
}

TEST_F(SheetTest, CallbacksComeInOrderAndReleaseEveryPage) {
  records_ = {PageRecord(IDD_GENERAL, general_, PSP_USECALLBACK), PageRecord(IDD_ADVANCED, advanced_, PSP_USECALLBACK)};
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
  header.nPages = 2;
  header.ppsp = records_.data();
  header.pfnCallback = SheetCallback;
  sheet_ = static_cast<HWND>(PropertySheetA(&header));
  ASSERT_TRUE(sheet_);
  EXPECT_EQ(Log(), (Strings{"General:cb-addref", "Advanced:cb-addref", "sheet:precreate", "sheet:initialized",
                            "General:cb-create", "General:init", "General:setactive"}));
  Log().clear();
  DestroyWindow(sheet_);
  EXPECT_EQ(Log(), (Strings{"General:cb-release", "Advanced:cb-release"}));
}

TEST_F(SheetTest, CtrlTabMovesBetweenPages) {
  ASSERT_TRUE(Open(0));
  ShowWindow(sheet_, SW_SHOWNORMAL);
  Pump();
  platform::display::InjectKey(VK_CONTROL, true);
  Pump();
  MSG next{general_.hwnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&next)));
  EXPECT_EQ(Current(), advanced_.hwnd);
  MSG back{advanced_.hwnd, WM_KEYDOWN, VK_PRIOR, 0, 0, {}};
  SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&back));
  SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(Current(), extra_.hwnd);
  platform::display::InjectKey(VK_CONTROL, false);
  Pump();
}

TEST(PropertySheetInput, BadRecordsAreRefused) {
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header - 8;
  EXPECT_EQ(PropertySheetA(&header), -1);
  EXPECT_EQ(PropertySheetA(nullptr), -1);
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE;
  header.nPages = 2;
  EXPECT_EQ(PropertySheetA(&header), -1);  // no records behind the count

  PROPSHEETPAGEA psp{};
  psp.dwSize = 40;
  psp.pszTemplate = MAKEINTRESOURCE(IDD_GENERAL);
  EXPECT_FALSE(CreatePropertySheetPageA(&psp));
  psp.dwSize = sizeof psp;
  psp.pszTemplate = MAKEINTRESOURCE(4999);
  EXPECT_FALSE(CreatePropertySheetPageA(&psp));
  EXPECT_FALSE(DestroyPropertySheetPage(0x1234));
}

// A modal sheet runs its own loop and answers how it ended.
TEST(ModalPropertySheet, OkAndCancelResults) {
  struct Case {
    int button;
    INT_PTR result;
  };
  for (const Case& c : {Case{PSBTN_OK, 1}, Case{PSBTN_CANCEL, 0}}) {
    static int button;
    button = c.button;
    PROPSHEETPAGEA psp{};
    psp.dwSize = sizeof psp;
    psp.pszTemplate = MAKEINTRESOURCE(IDD_GENERAL);
    psp.pfnDlgProc = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
      if (message == WM_INITDIALOG) PostMessageA(hwnd, WM_APP, 0, 0);
      if (message == WM_APP) PostMessageA(GetParent(hwnd), PSM_PRESSBUTTON, button, 0);
      return FALSE;
    };
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.nPages = 1;
    header.ppsp = &psp;
    EXPECT_EQ(PropertySheetA(&header), c.result);
  }
}

}  // namespace
