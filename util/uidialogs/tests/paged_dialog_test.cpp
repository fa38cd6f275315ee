// Paged dialogs: slots and alternatives, the first page added, tab
// switching with Ctrl+Tab over disabled tabs, refused activation, and the
// radio dialog with its hosting tab page.
#include "data/uidialogs_test_ids.h"

#include <platform/display.h>
#include <qndul50/pagedialog.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class Page : public bxCTabPage {
 public:
  explicit Page(UINT id, bool accept = true) : bxCTabPage(id, nullptr), accept_(accept) {}
  int activations = 0;
  BOOL OnSetActive() override {
    ++activations;
    return accept_ ? bxCTabPage::OnSetActive() : FALSE;
  }

 private:
  bool accept_;
};

// Runs `body` once the dialog is up and `check` once the input the body
// injected was handled and the dialog is shown (a timer fires only when the
// queue is empty).
template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  std::function<void(Probe&)> body;
  std::function<void(Probe&)> check;

  BOOL OnInitDialog() override {
    const BOOL result = Base::OnInitDialog();
    this->PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      this->SetTimer(7, 40);
      return 0;
    }
    if (message == WM_TIMER && wParam == 7) {
      // A busy machine can make the timer due before the modal loop first
      // goes idle and shows the dialog; wait for the next tick then.
      if (!::IsWindowVisible(this->m_hWnd)) return 0;
      this->KillTimer(7);
      if (check) check(*this);
      this->EndDialog(IDCANCEL);
      return 0;
    }
    return Base::WindowProc(message, wParam, lParam);
  }
};

using TabProbe = Probe<bxCTabDialog>;

bool Visible(const bxCTabPage& page) { return page.m_hWnd && ::IsWindowVisible(page.m_hWnd); }

int CurrentTab(const CWnd& dialog) {
  return static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, BX_IDC_TABCTRL, TCM_GETCURSEL, 0, 0));
}

void CtrlTab(bool shift = false) {
  using platform::display::InjectKey;
  InjectKey(VK_CONTROL, true);
  if (shift) InjectKey(VK_SHIFT, true);
  InjectKey(VK_TAB, true);
  InjectKey(VK_TAB, false);
  if (shift) InjectKey(VK_SHIFT, false);
  InjectKey(VK_CONTROL, false);
}

TEST(PagedDialogTest, FirstPageAddedIsCurrentBeforeTheWindowAndShown) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B);
  EXPECT_EQ(dialog.GetActivePage(), nullptr);
  EXPECT_EQ(dialog.AddPage(&alpha), 0);
  EXPECT_EQ(dialog.m_nCurrent, 0);
  EXPECT_EQ(dialog.AddPage(&beta), 1);
  EXPECT_EQ(dialog.m_nCurrent, 0);
  dialog.check = [&](TabProbe& d) {
    EXPECT_TRUE(Visible(alpha));
    EXPECT_EQ(beta.m_hWnd, 0u);  // created when first shown
    EXPECT_EQ(d.FindTab("Alpha"), 0);
    EXPECT_EQ(d.FindTab("Beta"), 1);
    EXPECT_EQ(::GetParent(alpha.m_hWnd), d.m_hWnd);
    EXPECT_FALSE(alpha.GetStyle() & WS_CAPTION);
  };
  dialog.DoModal();
  EXPECT_EQ(alpha.activations, 1);
}

TEST(PagedDialogTest, AlternativeReplacesTheShownPageOfItsSlot) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page alpha(IDD_PAGE_A), gamma(IDD_PAGE_C);
  dialog.AddPage(&alpha);
  EXPECT_EQ(dialog.AddPage(&gamma, 0), 0);
  EXPECT_EQ(dialog.GetPageCount(), 1);
  EXPECT_EQ(dialog.GetPage(0), &alpha);
  EXPECT_EQ(dialog.AddPage(&gamma, 3), -1);
  dialog.check = [&](TabProbe& d) {
    ASSERT_TRUE(Visible(alpha));
    EXPECT_EQ(d.SetActivePage(0, &gamma, TRUE), 0);
    EXPECT_EQ(alpha.m_hWnd, 0u);
    EXPECT_TRUE(Visible(gamma));
    EXPECT_EQ(d.GetActivePage(), &gamma);
    std::vector<bxCTabPage*> alternatives;
    POSITION position = d.GetFirstAlternative(0);
    while (position) alternatives.push_back(d.GetNextAlternative(position));
    EXPECT_EQ(alternatives, (std::vector<bxCTabPage*>{&gamma, &alpha}));
  };
  dialog.DoModal();
}

TEST(PagedDialogTest, OwnPageListKeepsTenAddresses) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  bxCTabPage* pages[11] = {};
  bxCPagedDialog::SetPageList(&dialog, nullptr, &pages[0], &pages[1], &pages[2], &pages[3], &pages[4], &pages[5],
                              &pages[6], &pages[7], &pages[8], &pages[9], &pages[10], nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(dialog.m_pageList[i], &pages[i]);
  EXPECT_EQ(dialog.m_pageList[10], nullptr);

  bxCTabPage* first = new Page(IDD_PAGE_A);
  bxCTabPage* second = new Page(IDD_PAGE_B);
  bxCPagedDialog::SetPageList(&dialog, nullptr, &first, &second, nullptr);
  dialog.AddPages();
  EXPECT_EQ(dialog.GetPageCount(), 2);
  EXPECT_EQ(dialog.FindPageSlot(second), 1);
  dialog.DeletePages();
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

TEST(PagedDialogTest, CtrlTabSkipsDisabledTabsAndWraps) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B), gamma(IDD_PAGE_C);
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  dialog.AddPage(&gamma);
  std::vector<int> tabs;
  dialog.body = [&](TabProbe& d) {
    EXPECT_TRUE(d.IsPageEnabled(1));
    d.SetPageEnabled(1, FALSE);
    EXPECT_FALSE(d.IsPageEnabled(1));
    // The focus is inside the page: the page leaves Ctrl+Tab to the dialog.
    ::SetFocus(::GetDlgItem(alpha.m_hWnd, IDC_VALUE));
    CtrlTab();  // 0 -> 2, skipping 1
  };
  dialog.check = [&](TabProbe& d) {
    tabs.push_back(CurrentTab(d));
    EXPECT_TRUE(Visible(gamma));
    EXPECT_FALSE(Visible(alpha));
    EXPECT_EQ(beta.m_hWnd, 0u);
  };
  dialog.DoModal();
  EXPECT_EQ(tabs, std::vector<int>{2});

  // Wrapping from the last tab to the first, and backwards with Shift.
  TabProbe again(IDD_TABDLG, nullptr);
  Page one(IDD_PAGE_A), two(IDD_PAGE_B), three(IDD_PAGE_C);
  again.AddPage(&one);
  again.AddPage(&two);
  again.AddPage(&three);
  again.SetActivePage(2, nullptr, FALSE);
  again.body = [&](TabProbe& d) {
    d.SetPageEnabled(1, FALSE);
    CtrlTab();            // 2 -> 0
    CtrlTab(true);        // 0 -> 2 backwards, skipping nothing
  };
  again.check = [&](TabProbe& d) { EXPECT_EQ(CurrentTab(d), 2); EXPECT_TRUE(Visible(three)); EXPECT_TRUE(one.m_hWnd != 0); };
  again.DoModal();
}

// Enter and Esc typed in a page's field answer the dialog around the page:
// the page itself ends nothing.
TEST(PagedDialogTest, EnterAndEscInAPageEndTheDialog) {
  struct Case {
    UINT key;
    INT_PTR result;
  } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TabProbe dialog(IDD_TABDLG, nullptr);
    Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B);
    dialog.AddPage(&alpha);
    dialog.AddPage(&beta);
    bool checked = false;
    dialog.body = [&](TabProbe&) {
      ::SetFocus(::GetDlgItem(alpha.m_hWnd, IDC_VALUE));
      platform::display::InjectKey(c.key, true);
      platform::display::InjectKey(c.key, false);
    };
    dialog.check = [&](TabProbe&) { checked = true; };
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_FALSE(checked) << "the dialog stayed open";
  }
}

TEST(PagedDialogTest, SingleTabIgnoresCtrlTab) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page alpha(IDD_PAGE_A);
  dialog.AddPage(&alpha);
  dialog.body = [](TabProbe&) { CtrlTab(); };
  dialog.check = [&](TabProbe& d) {
    EXPECT_EQ(CurrentTab(d), 0);
    EXPECT_TRUE(Visible(alpha));
  };
  dialog.DoModal();
  EXPECT_EQ(alpha.activations, 1);
}

TEST(PagedDialogTest, RefusedFirstActivationShowsNoPage) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page refusing(IDD_PAGE_A, false), beta(IDD_PAGE_B);
  dialog.AddPage(&refusing);
  dialog.AddPage(&beta);
  dialog.check = [&](TabProbe& d) {
    EXPECT_FALSE(Visible(refusing));
    EXPECT_FALSE(d.SwitchPage(0, FALSE));
    EXPECT_TRUE(d.SwitchPage(1, FALSE));
    EXPECT_TRUE(Visible(beta));
  };
  dialog.DoModal();
}

TEST(PagedDialogTest, FindTabReturnsTheLowerOfTwoEqualTabs) {
  TabProbe dialog(IDD_TABDLG, nullptr);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B), second_beta(IDD_PAGE_D);
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  dialog.AddPage(&second_beta);
  dialog.check = [](TabProbe& d) {
    EXPECT_EQ(d.FindTab("Beta"), 1);
    EXPECT_EQ(d.FindTab("beta"), -1);
  };
  dialog.DoModal();
}

TEST(PagedDialogTest, CannotRunWithoutTabControlOrWithMissingPage) {
  bxCTabDialog no_tabs(IDD_NOTABDLG, nullptr);
  Page alpha(IDD_PAGE_A);
  no_tabs.AddPage(&alpha);
  EXPECT_EQ(no_tabs.DoModal(), -1);

  bxCTabDialog missing(IDD_TABDLG, nullptr);
  EXPECT_EQ(missing.AddPage(nullptr), -1);
  EXPECT_EQ(missing.DoModal(), -1);
}

RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

RECT DialogUnits(HWND dialog, RECT rect) {
  ::MapDialogRect(dialog, &rect);
  return rect;
}

// Tabs wrapping into a second row leave a display area shorter than the
// page: the tab control and the dialog grow, the button along the tab
// control's bottom edge moves with it and the control beside the tabs stays.
TEST(PagedDialogTest, EveryPageFitsTheDisplayAreaHoweverManyRowsTheTabsTake) {
  struct Row {
    std::vector<const char*> titles;
    LRESULT rows;
  };
  for (const Row& row : {Row{{"Alpha", "Beta"}, 1}, Row{{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, 2}}) {
    SCOPED_TRACE(row.rows);
    TabProbe dialog(IDD_NARROWTABDLG, nullptr);
    std::vector<std::unique_ptr<Page>> pages;
    for (const char* title : row.titles) {
      pages.push_back(std::make_unique<Page>(IDD_FULLPAGE));
      dialog.AddPage(pages.back().get(), BX_NEWSLOT, title);
    }
    dialog.check = [&](TabProbe& d) {
      const HWND tabs = ::GetDlgItem(d.m_hWnd, BX_IDC_TABCTRL);
      EXPECT_EQ(::SendMessageA(tabs, TCM_GETROWCOUNT, 0, 0), row.rows);
      for (int slot : {0, static_cast<int>(pages.size()) - 1}) {
        d.SetActivePage(slot, nullptr, TRUE);
        RECT area{};
        d.GetPageRect(area);
        const RECT page = ChildRect(d.m_hWnd, pages[static_cast<size_t>(slot)]->m_hWnd);
        EXPECT_LE(page.bottom, area.bottom) << "slot " << slot;
        EXPECT_LE(page.right, area.right) << "slot " << slot;
      }
      const RECT control = ChildRect(d.m_hWnd, tabs);
      const RECT ok = ChildRect(d.m_hWnd, ::GetDlgItem(d.m_hWnd, IDOK));
      EXPECT_EQ(ok.bottom, control.bottom);
      RECT client{};
      ::GetClientRect(d.m_hWnd, &client);
      const RECT outline = DialogUnits(d.m_hWnd, {0, 0, 170, 112}), below = DialogUnits(d.m_hWnd, {0, 0, 0, 105});
      EXPECT_EQ(client.bottom - control.bottom, outline.bottom - below.bottom);
      const RECT beside = ChildRect(d.m_hWnd, ::GetDlgItem(d.m_hWnd, IDC_NAME));
      EXPECT_EQ(beside.top, DialogUnits(d.m_hWnd, {0, 5, 0, 0}).top);
      if (row.rows == 1) {
        EXPECT_EQ(client.right, outline.right);
        EXPECT_EQ(client.bottom, outline.bottom);
      }
    };
    dialog.DoModal();
  }
}

// A radio dialog whose three buttons switch its pages.
class RadioDialog : public Probe<bxCRadioDlg> {
 public:
  RadioDialog() : Probe<bxCRadioDlg>(IDD_RADIODLG, IDC_RADIO_FIRST, IDC_RADIO_THIRD, nullptr) {}

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RadioDialog, Probe<bxCRadioDlg>)
  ON_BN_CLICKED(IDC_RADIO_FIRST, OnRadioClicked)
  ON_BN_CLICKED(IDC_RADIO_SECOND, OnRadioClicked)
  ON_BN_CLICKED(IDC_RADIO_THIRD, OnRadioClicked)
END_MESSAGE_MAP()

void ClickRadio(HWND dialog, int id) {
  ::CheckRadioButton(dialog, IDC_RADIO_FIRST, IDC_RADIO_THIRD, id);
  ::SendMessageA(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

TEST(RadioDialogTest, RadioButtonsSwitchPagesTitledByTheirTemplates) {
  RadioDialog dialog;
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B);
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  bxCRadioDlgParentTabPage host(IDD_HOSTPAGE, nullptr);
  EXPECT_STREQ(host.m_strTitleFormat, "Options: %s");
  dialog.m_pParentPage = &host;
  dialog.check = [&](Probe<bxCRadioDlg>& d) {
    EXPECT_STREQ(alpha.m_strTitle, "Alpha");
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD), IDC_RADIO_FIRST);
    char frame[16] = "x";
    ::GetDlgItemTextA(d.m_hWnd, BX_IDC_PAGEFRAME, frame, sizeof frame);
    EXPECT_STREQ(frame, "");
    ClickRadio(d.m_hWnd, IDC_RADIO_SECOND);
    EXPECT_TRUE(Visible(beta));
    EXPECT_FALSE(Visible(alpha));
    EXPECT_EQ(d.m_nCurrent, 1);
    EXPECT_STREQ(host.m_strTitle, "Options: Beta");
    // Top-left corner of the page at the frame's top-left corner.
    RECT page, area;
    ::GetWindowRect(beta.m_hWnd, &page);
    ::GetWindowRect(::GetDlgItem(d.m_hWnd, BX_IDC_PAGEFRAME), &area);
    EXPECT_EQ(page.left, area.left);
    EXPECT_EQ(page.top, area.top);
    // The third button has no page: nothing changes.
    ClickRadio(d.m_hWnd, IDC_RADIO_THIRD);
    EXPECT_EQ(d.m_nCurrent, 1);
  };
  dialog.DoModal();
  EXPECT_STREQ(bxCRadioPage(IDD_PAGE_C, nullptr).m_strTitle, "Gamma");
}

}  // namespace
