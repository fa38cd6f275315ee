// Toolbar paged dialogs: buttons switch pages and follow the current slot,
// a page that refuses to be left keeps its button checked, disabled slots
// disable their buttons, and only ten slots have buttons.
#include "data/uidialogs_test_ids.h"

#include <qndul50/pagedialog.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr UINT kToolDialog = 530;

class Page : public bxCTabPage {
 public:
  explicit Page(UINT id) : bxCTabPage(id, nullptr) {}
  bool may_leave = true;
  BOOL OnKillActive() override { return may_leave ? bxCTabPage::OnKillActive() : FALSE; }
};

// Attaches the toolbar and gives it one check-group button per page before
// the first switch; runs `check` once the dialog is up and shown (a timer
// fires only when the queue is empty), then cancels it.
class ToolDialog : public bxCToolBarPagedDlg {
 public:
  explicit ToolDialog(int buttons, UINT templateId = kToolDialog)
      : bxCToolBarPagedDlg(templateId, nullptr), buttons_(buttons) {}
  BOOL attached = FALSE;
  std::function<void(ToolDialog&)> check;

  BOOL OnInitDialog() override {
    attached = AttachToolBar();
    if (attached) {
      std::vector<TBBUTTON> table(static_cast<size_t>(buttons_));
      for (int i = 0; i < buttons_; ++i) {
        table[static_cast<size_t>(i)].iBitmap = i;
        table[static_cast<size_t>(i)].idCommand = BX_ID_TOOLPAGE_FIRST + i;
        table[static_cast<size_t>(i)].fsState = TBSTATE_ENABLED;
        table[static_cast<size_t>(i)].fsStyle = TBSTYLE_CHECKGROUP;
      }
      m_toolBar.AddButtons(buttons_, table.data());
    }
    const BOOL result = bxCToolBarPagedDlg::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      SetTimer(7, 40);
      return 0;
    }
    if (message == WM_TIMER && wParam == 7) {
      // The timer can come due before the modal loop has shown the dialog.
      if (!::IsWindowVisible(m_hWnd)) return 0;
      KillTimer(7);
      if (check) check(*this);
      EndDialog(IDCANCEL);
      return 0;
    }
    return bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
  }

 private:
  int buttons_;
};

bool Visible(const bxCTabPage& page) { return page.m_hWnd && ::IsWindowVisible(page.m_hWnd); }

// The buttons that are checked, as slot indexes.
std::vector<int> Checked(ToolDialog& dialog) {
  std::vector<int> slots;
  for (int slot = 0; slot < dialog.m_toolBar.GetButtonCount(); ++slot)
    if (dialog.m_toolBar.IsButtonChecked(BX_ID_TOOLPAGE_FIRST + slot)) slots.push_back(slot);
  return slots;
}

// A press and release of the mouse over a button, as the toolbar receives them.
void Click(ToolDialog& dialog, int slot) {
  RECT rect{};
  const HWND toolbar = dialog.m_toolBar.m_hWnd;
  ASSERT_TRUE(::SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&rect)));
  const LPARAM at = MAKELONG((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ::SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(toolbar, WM_LBUTTONUP, 0, at);
}

void Command(ToolDialog& dialog, int command) {
  ::SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKELONG(command, BN_CLICKED),
                 static_cast<LPARAM>(dialog.m_toolBar.m_hWnd));
}

TEST(ToolBarPagedDialogTest, ButtonsSwitchPagesAndFollowTheCurrentSlot) {
  ToolDialog dialog(3);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B), gamma(IDD_PAGE_C);
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  dialog.AddPage(&gamma);
  dialog.check = [&](ToolDialog& d) {
    ASSERT_TRUE(d.attached);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, BX_IDC_TOOLBAR)), &d.GetToolBar());
    EXPECT_TRUE(Visible(alpha));
    EXPECT_EQ(Checked(d), std::vector<int>{0});
    // The page's top-left corner lies on the frame's.
    RECT page{}, frame{};
    ::GetWindowRect(alpha.m_hWnd, &page);
    ::GetWindowRect(::GetDlgItem(d.m_hWnd, BX_IDC_PAGEFRAME), &frame);
    EXPECT_EQ(page.left, frame.left);
    EXPECT_EQ(page.top, frame.top);

    Click(d, 2);
    EXPECT_EQ(d.m_nCurrent, 2);
    EXPECT_TRUE(Visible(gamma));
    EXPECT_FALSE(Visible(alpha));
    EXPECT_EQ(beta.m_hWnd, 0u);
    EXPECT_EQ(Checked(d), std::vector<int>{2});

    // A program switch moves the check as well.
    d.SetActivePage(1, nullptr, TRUE);
    EXPECT_TRUE(Visible(beta));
    EXPECT_EQ(Checked(d), std::vector<int>{1});
  };
  dialog.DoModal();
  EXPECT_EQ(dialog.m_toolBar.m_hWnd, 0u);  // detached as the dialog went
}

TEST(ToolBarPagedDialogTest, PageThatRefusesToBeLeftKeepsItsButtonChecked) {
  ToolDialog dialog(2);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B);
  alpha.may_leave = false;
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  dialog.check = [&](ToolDialog& d) {
    Click(d, 1);
    EXPECT_EQ(d.m_nCurrent, 0);
    EXPECT_TRUE(Visible(alpha));
    EXPECT_EQ(beta.m_hWnd, 0u);
    EXPECT_EQ(Checked(d), std::vector<int>{0});
    alpha.may_leave = true;
    Click(d, 1);
    EXPECT_EQ(d.m_nCurrent, 1);
    EXPECT_EQ(Checked(d), std::vector<int>{1});
  };
  dialog.DoModal();
}

TEST(ToolBarPagedDialogTest, DisabledSlotDisablesItsButton) {
  ToolDialog dialog(3);
  Page alpha(IDD_PAGE_A), beta(IDD_PAGE_B), gamma(IDD_PAGE_C);
  dialog.AddPage(&alpha);
  dialog.AddPage(&beta);
  dialog.AddPage(&gamma);
  dialog.check = [&](ToolDialog& d) {
    d.SetPageEnabled(1, FALSE);
    EXPECT_FALSE(d.IsPageEnabled(1));
    EXPECT_FALSE(d.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + 1));
    EXPECT_TRUE(d.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + 2));
    Click(d, 1);  // a disabled button sends nothing
    EXPECT_EQ(d.m_nCurrent, 0);
    d.EnableOnlyPage(2);
    EXPECT_EQ(std::vector<BOOL>({d.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST),
                                 d.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + 1),
                                 d.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + 2)}),
              std::vector<BOOL>({FALSE, FALSE, TRUE}));
  };
  dialog.DoModal();
}

TEST(ToolBarPagedDialogTest, OnlyTheFirstTenSlotsHaveButtonCommands) {
  ToolDialog dialog(10);
  std::vector<std::unique_ptr<Page>> pages;
  for (int i = 0; i < 11; ++i) {
    pages.push_back(std::make_unique<Page>(IDD_PAGE_A));
    dialog.AddPage(pages.back().get());
  }
  dialog.check = [&](ToolDialog& d) {
    Command(d, BX_ID_TOOLPAGE_LAST);
    EXPECT_EQ(d.m_nCurrent, 9);
    EXPECT_TRUE(Visible(*pages[9]));
    Command(d, BX_ID_TOOLPAGE_LAST + 1);
    EXPECT_EQ(d.m_nCurrent, 9);
    EXPECT_EQ(pages[10]->m_hWnd, 0u);
    // The eleventh slot is reached only by the program; no button shows it.
    d.SetActivePage(10, nullptr, TRUE);
    EXPECT_TRUE(Visible(*pages[10]));
    EXPECT_TRUE(Checked(d).empty());
  };
  dialog.DoModal();
}

TEST(ToolBarPagedDialogTest, RunsAgainAfterDetachingAndWithoutAToolbar) {
  ToolDialog dialog(1);
  Page alpha(IDD_PAGE_A);
  dialog.AddPage(&alpha);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  dialog.check = [](ToolDialog& d) { EXPECT_EQ(Checked(d), std::vector<int>{0}); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  // A template without control 187: no toolbar to attach, pages still show.
  ToolDialog bare(0, IDD_RADIODLG);
  Page beta(IDD_PAGE_B);
  bare.AddPage(&beta);
  bare.check = [&](ToolDialog& d) {
    EXPECT_FALSE(d.attached);
    EXPECT_EQ(d.m_toolBar.m_hWnd, 0u);
    EXPECT_TRUE(Visible(beta));
    d.SetPageEnabled(0, FALSE);
    EXPECT_FALSE(d.IsPageEnabled(0));
  };
  EXPECT_EQ(bare.DoModal(), IDCANCEL);
}

}  // namespace
