// The framework's property sheets: page objects take their windows from the
// creation hook, notifications reach their virtual functions, and data
// exchange runs when a page is left or applied.
#include "data/property_sheet_ids.h"

#include <platform/afx/msg_map.h>
#include <platform/afx/property_sheet.h>
#include <platform/afx/window_hook.h>
#include <platform/user/message_box.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

std::vector<std::string> events;

class NamePage : public CPropertyPage {
 public:
  NamePage() : CPropertyPage(IDD_NAME_PAGE) {}
  CString name = "Intro";
  LRESULT next_answer = 0;
  BOOL OnSetActive() override {
    events.push_back("name:setactive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    events.push_back("name:killactive");
    return CPropertyPage::OnKillActive();
  }
  void OnOK() override { events.push_back("name:ok"); }
  void OnCancel() override { events.push_back("name:cancel"); }
  LRESULT OnWizardNext() override { return next_answer; }

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_PAGE_NAME, name); }
};

class CountPage : public CPropertyPage {
 public:
  CountPage() : CPropertyPage(IDD_COUNT_PAGE) {}
  int count = 3;
  BOOL finish = TRUE;
  BOOL OnSetActive() override {
    events.push_back("count:setactive");
    return TRUE;
  }
  BOOL OnWizardFinish() override { return finish && UpdateData(TRUE); }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_PAGE_COUNT, count);
    DDV_MinMaxInt(dx, count, 1, 10);
  }
};

void Pump() { qndtest::PumpMessages(); }

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    sheet.AddPage(&name_page);
    sheet.AddPage(&count_page);
  }
  void TearDown() override {
    if (sheet.m_hWnd) sheet.DestroyWindow();
    Pump();
  }
  CString Text(const CWnd& page, int id) {
    char text[64] = {};
    ::GetDlgItemTextA(page.m_hWnd, id, text, sizeof text);
    return text;
  }

  CPropertySheet sheet{"Slide"};
  NamePage name_page;
  CountPage count_page;
};

TEST(WindowHook, TellsWhetherTheHookWasTaken) {
  CWnd wnd;
  AfxHookWindowCreate(&wnd);
  const HWND hwnd = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_TRUE(AfxUnhookWindowCreate());
  EXPECT_EQ(wnd.m_hWnd, hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);

  CWnd unused;
  AfxHookWindowCreate(&unused);
  EXPECT_FALSE(AfxUnhookWindowCreate());
  EXPECT_FALSE(unused.m_hWnd);
  EXPECT_FALSE(AfxUnhookWindowCreate());
  // With no hook left, a new window goes to nobody.
  const HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_FALSE(CWnd::FromHandlePermanent(other));
  DestroyWindow(other);
}

TEST_F(PropertySheetTest, ObjectsTakeTheirWindowsAndExchangeData) {
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(CWnd::FromHandlePermanent(sheet.m_hWnd), &sheet);
  ASSERT_TRUE(name_page.m_hWnd);
  EXPECT_EQ(::GetParent(name_page.m_hWnd), sheet.m_hWnd);
  EXPECT_FALSE(count_page.m_hWnd);
  EXPECT_EQ(Text(name_page, IDC_PAGE_NAME), CString("Intro"));
  EXPECT_EQ(sheet.GetActivePage(), &name_page);
  ASSERT_TRUE(sheet.GetTabControl());
  EXPECT_EQ(sheet.GetTabControl()->m_hWnd, ::GetDlgItem(sheet.m_hWnd, IDC_PROPSHEET_TAB));

  ::SetDlgItemTextA(name_page.m_hWnd, IDC_PAGE_NAME, "Outline");
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(name_page.name, CString("Outline"));
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(Text(count_page, IDC_PAGE_COUNT), CString("3"));

  name_page.SetModified();
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, IDC_PROPSHEET_APPLY)));
  events.clear();
  EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
  EXPECT_EQ(events, (std::vector<std::string>{"name:ok"}));
  EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), 1);
}

TEST_F(PropertySheetTest, RefusedValueKeepsThePage) {
  platform::user::ClearMessageBoxRecord();
  ASSERT_TRUE(sheet.Create());
  sheet.SetActivePage(1);
  ::SetDlgItemTextA(count_page.m_hWnd, IDC_PAGE_COUNT, "99");
  EXPECT_FALSE(sheet.SetActivePage(0));
  EXPECT_EQ(sheet.GetActivePage(), &count_page);
  EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
  ::SetDlgItemTextA(count_page.m_hWnd, IDC_PAGE_COUNT, "7");
  EXPECT_TRUE(sheet.SetActivePage(&name_page));
  EXPECT_EQ(count_page.count, 7);
}

TEST_F(PropertySheetTest, PagesComeAndGoWhileRunning) {
  ASSERT_TRUE(sheet.Create());
  NamePage extra;
  sheet.AddPage(&extra);
  EXPECT_EQ(sheet.GetPageCount(), 3);
  EXPECT_TRUE(sheet.SetActivePage(&extra));
  EXPECT_TRUE(extra.m_hWnd);
  sheet.RemovePage(&extra);
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_FALSE(extra.m_hWnd);
  EXPECT_EQ(sheet.GetPage(2), nullptr);
}

TEST_F(PropertySheetTest, OnInitDialogRunsOnceAfterTheSheetIsSetUp) {
  struct Placed : CPropertySheet {
    using CPropertySheet::CPropertySheet;
    int calls = 0;
    bool page_shown = false;
    BOOL OnInitDialog() override {
      const BOOL result = CPropertySheet::OnInitDialog();
      ++calls;
      page_shown = GetActivePage() != nullptr && GetActivePage()->m_hWnd != 0;
      SetWindowPos(nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return result;
    }
  } placed("Placed");
  NamePage page;
  placed.AddPage(&page);
  ASSERT_TRUE(placed.Create());
  EXPECT_EQ(placed.calls, 1);
  EXPECT_TRUE(placed.page_shown);
  RECT r;
  ::GetWindowRect(placed.m_hWnd, &r);
  EXPECT_EQ(r.left, 123);
  EXPECT_EQ(r.top, 45);
  placed.EndDialog(IDOK);
  EXPECT_FALSE(placed.m_hWnd) << "a modeless sheet ends with its window";
  Pump();
}

TEST(PropertySheetLifetime, PageObjectsMayGoBeforeTheSheetWindow) {
  CPropertySheet sheet("Short-lived pages");
  auto first = std::make_unique<NamePage>();
  auto second = std::make_unique<CountPage>();
  sheet.AddPage(first.get());
  sheet.AddPage(second.get());
  ASSERT_TRUE(sheet.Create());
  sheet.SetActivePage(1);
  first.reset();
  second.reset();
  EXPECT_TRUE(sheet.DestroyWindow());
  Pump();
  EXPECT_FALSE(sheet.m_hWnd);
}

TEST_F(PropertySheetTest, ModalSheetAnswersIdok) {
  struct Closer : NamePage {
    BOOL OnSetActive() override {
      PostMessage(WM_COMMAND, 0);
      return TRUE;
    }
    BOOL OnCommand(WPARAM, LPARAM) override {
      ::PostMessageA(::GetParent(m_hWnd), PSM_PRESSBUTTON, PSBTN_OK, 0);
      return TRUE;
    }
  } closer;
  CPropertySheet modal("Modal");
  modal.AddPage(&closer);
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_FALSE(modal.m_hWnd);
  EXPECT_FALSE(closer.m_hWnd);
  EXPECT_EQ(closer.name, CString("Intro"));
}

TEST_F(PropertySheetTest, WizardMovesByThePagesAnswers) {
  sheet.SetWizardMode();
  ASSERT_TRUE(sheet.Create());
  name_page.next_answer = -1;
  sheet.PressButton(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActivePage(), &name_page);
  name_page.next_answer = 0;
  sheet.PressButton(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActivePage(), &count_page);
  sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  Pump();
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, IDC_PROPSHEET_FINISH)));
  count_page.finish = FALSE;
  sheet.PressButton(PSBTN_FINISH);
  EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), -1);
  count_page.finish = TRUE;
  sheet.PressButton(PSBTN_FINISH);
  EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), 1);
}

}  // namespace
