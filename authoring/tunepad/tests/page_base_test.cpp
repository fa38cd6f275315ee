// The page base: a refresh never runs twice at once on one page, a page
// refreshes when it is shown over a current page and on message 0x6523,
// gives the focus back to the slide, and answers the help hit test with
// its topic and the control under the point.
#include "tunepad/tunepad_page.h"

#include "tunepad_fixture.h"

#include <platform/afx/frame_wnd.h>
#include <qndtest/framework_windows.h>
#include <qndul50/colorwell.h>

namespace qndtest_tunepad {
namespace {

class CountingPage : public bxCTunepadPage {
 public:
  using bxCTunepadPage::bxCTunepadPage;
  int refreshes = 0;
  // A change applied from the refresh sends a notice that refreshes again.
  void OnRefresh() override {
    ++refreshes;
    Refresh();
  }
};

class PageBaseTest : public TunepadTest {};

TEST_F(PageBaseTest, RefreshesOnceWhenShownOrToldAndGivesTheFocusBack) {
  bxCColorWell::RegisterClass();
  CountingPage page(&host, 600, nullptr);
  ASSERT_TRUE(page.Create(&frame));
  page.Refresh();
  EXPECT_EQ(page.refreshes, 1);

  page.ShowWindow(SW_SHOW);
  EXPECT_EQ(page.refreshes, 2);
  page.ShowWindow(SW_HIDE);
  EXPECT_EQ(page.refreshes, 2);
  host.page = nullptr;  // no current page: showing refreshes nothing
  page.ShowWindow(SW_SHOW);
  EXPECT_EQ(page.refreshes, 2);

  page.SendMessage(BX_WM_TUNEPAD_REFRESH);
  EXPECT_EQ(page.refreshes, 3);

  const int before = host.focusBacks;
  page.SendMessage(WM_SETFOCUS);
  EXPECT_EQ(host.focusBacks, before + 1);

  // The well of template 600 lies at 33,3 dialog units; the page's top left holds nothing.
  RECT well{};
  page.GetDlgItem(1001)->GetWindowRect(&well);
  page.ScreenToClient(&well);
  const LPARAM inWell = MAKELONG(well.left + 4, well.top + 4);
  EXPECT_EQ(page.SendMessage(WM_HELPHITTEST, 0, inWell), static_cast<LRESULT>((600u << 16) | 1001u));
  EXPECT_EQ(page.SendMessage(WM_HELPHITTEST, 0, MAKELONG(1, 150)), 0);
  page.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_tunepad
