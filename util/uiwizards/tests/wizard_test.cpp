// Wizards: Back never checks a page while Next and Finish do, pages added
// and removed while the wizard runs, the system menu and "?" button, the
// wizard centred only the first time it shows, page ownership, and the
// picture beside a page.
#include "data/uiwizards_test_ids.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/win_app.h>
#include <qndul50/wizard.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A page whose number must lie within 1 to 10 when it is checked.
class CountPage : public bxCWizardPageEx {
 public:
  explicit CountPage(UINT id = IDD_WPAGE_COUNT, LPCSTR bitmap = nullptr, UINT picture = 0)
      : bxCWizardPageEx(id, bitmap, picture) {}
  ~CountPage() override { ++destroyed; }
  int count = 0;
  // Counts every check that was started, passed or failed, because DoDataExchange raises it before
  // the value is read.
  int checks = 0;
  // Shared by all the tests here, so a test that reads it must set it to 0 first.
  static int destroyed;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    // A page built with a picture id exchanges nothing, so its checks stays 0 and it has no value
    // that could be refused.
    if (m_nPictureId) return;
    if (dx->m_bSaveAndValidate) ++checks;
    DDX_Text(dx, IDC_VALUE, count);
    DDV_MinMaxInt(dx, count, 1, 10);
  }
};
int CountPage::destroyed = 0;

// Runs its steps one per timer tick once the sheet shows: each step sees
// what the step before it caused (a tick comes only on an empty queue).
class ProbeWizard : public bxCWizardEx {
 public:
  ProbeWizard() = default;
  std::vector<std::function<void(ProbeWizard&)>> steps;
  int finished = 0;
  int shows = 0;

  void OnPageFinished() override { ++finished; }
  HWND CurrentPage() const { return static_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND)); }
  // Posted rather than sent, so the step returns before the sheet acts on the button and the next
  // tick sees the outcome.
  void Press(int button) { PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button)); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only messages with wParam set raise shows, and only the first of them starts the timer, so
    // hiding and showing the sheet again does not start it twice.
    if (message == WM_SHOWWINDOW && wParam && shows++ == 0) SetTimer(kTimer, 20);
    if (message == WM_TIMER && wParam == kTimer) {
      if (next_ < steps.size()) {
        // next_ moves on before the step runs, so a tick delivered by a message loop inside a step
        // cannot run that step again.
        steps[next_++](*this);
      } else {
        KillTimer(kTimer);
        // With no steps left the sheet is cancelled, so DoModal returns even in tests that never
        // press Finish.
        Press(PSBTN_CANCEL);
      }
      return 0;
    }
    return bxCWizardEx::WindowProc(message, wParam, lParam);
  }

 private:
  static constexpr UINT_PTR kTimer = 5;
  size_t next_ = 0;
};

HWND PageHandle(const CWnd* page) { return page->m_hWnd; }

TEST(WizardTest, BackNeverChecksNextAndFinishDo) {
  ProbeWizard wizard;
  // Pages come from new because the wizard's destructor deletes those still in its list.
  auto* name = new CountPage(IDD_WPAGE_NAME, MAKEINTRESOURCE(IDB_SIDE), IDC_PICTURE);
  auto* count = new CountPage();
  wizard.AddPage(name);
  wizard.AddPage(count);
  std::vector<bool> on_count;
  wizard.steps = {
      [&](ProbeWizard& w) { w.Press(PSBTN_NEXT); },
      [&](ProbeWizard& w) {
        on_count.push_back(w.CurrentPage() == PageHandle(count));
        ::SetDlgItemTextA(count->m_hWnd, IDC_VALUE, "99");
        w.Press(PSBTN_NEXT);  // refused: 99 is out of range
      },
      [&](ProbeWizard& w) {
        on_count.push_back(w.CurrentPage() == PageHandle(count));
        EXPECT_EQ(count->checks, 1);
        w.Press(PSBTN_BACK);  // allowed with the bad value, unchecked
      },
      [&](ProbeWizard& w) {
        on_count.push_back(w.CurrentPage() == PageHandle(count));
        // Still 1: after Back, OnKillActive returned before it reached UpdateData.
        EXPECT_EQ(count->checks, 1);
        w.Press(PSBTN_NEXT);
      },
      [&](ProbeWizard& w) {
        ::SetDlgItemTextA(count->m_hWnd, IDC_VALUE, "0");
        w.Press(PSBTN_FINISH);  // refused
      },
      [&](ProbeWizard& w) {
        on_count.push_back(w.CurrentPage() == PageHandle(count));
        EXPECT_EQ(w.finished, 0);
        // The failed finish keeps the page once; moving back is still free.
        w.Press(PSBTN_BACK);
      },
      [&](ProbeWizard& w) {
        on_count.push_back(w.CurrentPage() == PageHandle(count));
        w.Press(PSBTN_NEXT);
      },
      [&](ProbeWizard& w) {
        ::SetDlgItemTextA(count->m_hWnd, IDC_VALUE, "7");
        w.Press(PSBTN_FINISH);
      },
  };
  EXPECT_GT(wizard.DoModal(), 0);
  // One entry per look at the current page: after the first Next, after 99 was refused, after
  // Back, after the finish with 0 was refused, and after the second Back.
  EXPECT_EQ(on_count, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(wizard.finished, 1);
  // OnWizardFinish stored the 7 through UpdateData before it called OnPageFinished.
  EXPECT_EQ(count->count, 7);
  // The pages outlive their windows.
  EXPECT_EQ(count->m_hWnd, 0u);
  EXPECT_EQ(name->m_hWnd, 0u);
}

TEST(WizardTest, PageAddedWhileRunningBecomesTheLastPage) {
  ProbeWizard wizard;
  auto* first = new CountPage(IDD_WPAGE_DONE);
  auto* added = new CountPage(IDD_WPAGE_DONE);
  // Never added, so it can live on the stack: the wizard does not delete it.
  CountPage stranger(IDD_WPAGE_DONE);
  wizard.AddPage(first);
  bool reached_added = false;
  wizard.steps = {
      [&](ProbeWizard& w) {
        EXPECT_FALSE(w.RemovePage(&stranger));
        EXPECT_EQ(w.GetPageCount(), 1);
        // The sheet window exists by now, so AddPage also hands the page to the sheet instead of
        // only listing it.
        w.AddPage(added);
        EXPECT_EQ(w.GetPageCount(), 2);
        EXPECT_EQ(w.GetPage(1), added);
        w.Press(PSBTN_NEXT);
      },
      [&](ProbeWizard& w) { reached_added = w.CurrentPage() == PageHandle(added) && added->m_hWnd != 0; },
  };
  wizard.DoModal();
  EXPECT_TRUE(reached_added);
  EXPECT_EQ(wizard.GetPage(2), nullptr);
}

TEST(WizardTest, RemovingAPageWhileRunningTakesItFromTheSheet) {
  ProbeWizard wizard;
  auto* first = new CountPage(IDD_WPAGE_DONE);
  auto* second = new CountPage(IDD_WPAGE_DONE);
  auto* third = new CountPage(IDD_WPAGE_DONE);
  wizard.AddPage(first);
  wizard.AddPage(second);
  wizard.AddPage(third);
  bool reached_third = false;
  wizard.steps = {
      [&](ProbeWizard& w) {
        EXPECT_TRUE(w.RemovePage(second));
        EXPECT_EQ(w.GetPageCount(), 2);
        // RemovePage takes the page off the list and the sheet without deleting it, and the
        // wizard's destructor no longer reaches it. It must go first, since the sheet's release
        // callback reads the page.
        delete second;
        w.Press(PSBTN_NEXT);
      },
      [&](ProbeWizard& w) { reached_third = w.CurrentPage() == PageHandle(third); },
  };
  wizard.DoModal();
  // Next from index 0 leads to index 1, which third took over when second was removed.
  EXPECT_TRUE(reached_third);
  EXPECT_EQ(wizard.RemovePageAt(5), FALSE);
}

TEST(WizardTest, SheetHasSystemMenuAndHelpButtonAndIsCentredOnce) {
  ProbeWizard wizard;
  wizard.AddPage(new CountPage(IDD_WPAGE_DONE));
  wizard.steps = {
      [](ProbeWizard& w) {
        EXPECT_TRUE(w.GetStyle() & WS_SYSMENU);
        EXPECT_TRUE(w.GetExStyle() & WS_EX_CONTEXTHELP);
        EXPECT_TRUE(w.m_bCentered);
        RECT rect{};
        w.GetWindowRect(&rect);
        // Centred means left + right equals the screen width; 1 is allowed for an odd remainder,
        // as 501 pixels on a 1024 screen give 261 + 762 = 1023.
        EXPECT_NEAR(rect.left + rect.right, ::GetSystemMetrics(SM_CXSCREEN), 1);
        EXPECT_NEAR(rect.top + rect.bottom, ::GetSystemMetrics(SM_CYSCREEN), 1);
        // Moves the sheet off centre and shows it again; m_bCentered is already set, so the second
        // showing must leave it at 5, 6.
        w.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        w.ShowWindow(SW_HIDE);
        w.ShowWindow(SW_SHOW);
      },
      [](ProbeWizard& w) {
        RECT rect{};
        w.GetWindowRect(&rect);
        EXPECT_EQ(rect.left, 5);
        EXPECT_EQ(rect.top, 6);
      },
  };
  wizard.DoModal();
}

TEST(WizardTest, PictureShowsBesideThePageAndButtonsAreSet) {
  ProbeWizard wizard;
  auto* page = new CountPage(IDD_WPAGE_NAME, MAKEINTRESOURCE(IDB_SIDE), IDC_PICTURE);
  wizard.AddPage(page);
  wizard.AddPage(new CountPage(IDD_WPAGE_DONE));
  wizard.steps = {[&](ProbeWizard& w) {
    const HWND picture = ::GetDlgItem(page->m_hWnd, IDC_PICTURE);
    // The low word is SS_SUNKEN 0x1000, SS_CENTERIMAGE 0x200 and SS_BITMAP 0x0E; WS_CHILD and
    // WS_VISIBLE lie in the high word that the mask drops.
    EXPECT_EQ(::GetWindowLongA(picture, GWL_STYLE) & 0xFFFF, 0x120E);
    EXPECT_TRUE(::GetWindowLongA(picture, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_NE(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w.m_hWnd, IDC_PROPSHEET_NEXT)));
    // Back is enabled even on the first page, because OnSetActive asks for both buttons whatever
    // the page's place.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w.m_hWnd, IDC_PROPSHEET_BACK)));
  }};
  wizard.DoModal();
}

TEST(WizardTest, WizardExDeletesItsPages) {
  CountPage::destroyed = 0;
  {
    bxCWizardEx wizard;
    wizard.AddPage(new CountPage());
    wizard.AddPage(new CountPage());
    wizard.AddPage(new CountPage());
    // Of indices 0 to 2 only the last goes, which is one destruction; the wizard's destructor adds
    // the other two, 1 + 2 = 3.
    wizard.DeletePagesFrom(2);
    EXPECT_EQ(wizard.GetPageCount(), 2);
    EXPECT_EQ(CountPage::destroyed, 1);
  }
  EXPECT_EQ(CountPage::destroyed, 3);
}

TEST(WizardTest, CaptionFromStringIdAndMainWindowAsParent) {
  bxCWizard wizard(IDS_WIZARD_CAPTION);
  EXPECT_STREQ(wizard.m_strCaption, "New Presentation");
  EXPECT_EQ(wizard.m_pParentWnd, AfxGetMainWnd());
  PROPSHEETHEADERA header{};
  wizard.BuildHeader(header);
  EXPECT_EQ(header.dwSize, sizeof(PROPSHEETHEADERA));
  // PSH_PROPTITLE 0x1, PSH_PROPSHEETPAGE 0x8, PSH_WIZARD 0x20, PSH_NOAPPLYNOW 0x80 and
  // PSH_USECALLBACK 0x100 add up to 0x1A9.
  EXPECT_EQ(header.dwFlags, 0x1A9u);
  EXPECT_EQ(header.pfnCallback, &bxCWizard::SheetCallback);
  CountPage page;
  PROPSHEETPAGEA record{};
  wizard.BuildPage(record, &page);
  EXPECT_EQ(record.dwSize, sizeof(PROPSHEETPAGEA));
  EXPECT_EQ(record.dwFlags, static_cast<DWORD>(PSP_USECALLBACK));
  EXPECT_EQ(record.pfnDlgProc, &AfxDlgProc);
  EXPECT_EQ(record.lParam, reinterpret_cast<LPARAM>(&page));
  EXPECT_EQ(record.pszTemplate, MAKEINTRESOURCE(IDD_WPAGE_COUNT));
}

}  // namespace
