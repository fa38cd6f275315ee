// A page served by a control map: the map sees the page's controls, and only
// those, once they exist, and a page that goes away leaves the map.
#include "controls/formatted_edit.h"
#include "controls/mapped_tab_page.h"
#include "controls/notation_pens.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" BOOL bxRegisterControlClasses();

namespace {

using controlstest::Host;
using controlstest::Pump;

// Records each hook call as "hook id", and whether the control's window
// existed when the map was asked to refresh it.
class RecordingMap : public bxCDlgControlMap {
 public:
  std::vector<std::string> calls;
  std::vector<bool> existedAtUpdate;
  bool baseSawCommand = false;

  void OnControlClicked(CWnd*, UINT id) override { calls.push_back("clicked " + std::to_string(id)); }
  BOOL OnValidateControl(CWnd*, UINT id) override {
    calls.push_back("validate " + std::to_string(id));
    return TRUE;
  }
  void OnUpdateControl(CWnd* key, UINT id) override {
    calls.push_back("update " + std::to_string(id));
    existedAtUpdate.push_back(::GetDlgItem(key->m_hWnd, static_cast<int>(id)) != 0);
  }
};

const UINT kIds[] = {QND_IDC_PEN_NORMAL, QND_IDC_PEN_HIGHLIGHTER, 0};

// The page itself notes which commands its dialog base was given.
class Page : public bxCMappedTabPage {
 public:
  Page(bxCDlgControlMap* map) : bxCMappedTabPage(QND_IDD_NOTATION_PENS, map, kIds, "Pens") {}
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return bxCMappedTabPage::OnCommand(wParam, lParam);
  }
};

class MappedTabPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bxRegisterControlClasses());
    RegisterFormattedEditClass();
  }
  void Click(Page& page, UINT id) {
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKELONG(id, BN_CLICKED),
                   static_cast<LPARAM>(::GetDlgItem(page.m_hWnd, static_cast<int>(id))));
  }

  Host host;
  RecordingMap map;
};

TEST_F(MappedTabPageTest, TheMapValidatesThenRefreshesTheControlsOnceTheyExist) {
  Page page(&map);
  EXPECT_TRUE(map.HasKey(&page));
  EXPECT_EQ(page.m_strTitle, "Pens");
  ASSERT_TRUE(page.Create(&host));
  Pump();
  const std::vector<std::string> expected = {"validate 1529", "validate 1502", "update 1529", "update 1502"};
  EXPECT_EQ(map.calls, expected);
  EXPECT_EQ(map.existedAtUpdate, (std::vector<bool>{true, true}));
  page.DestroyWindow();
}

TEST_F(MappedTabPageTest, OnlyListedControlsReachTheMap) {
  Page page(&map);
  ASSERT_TRUE(page.Create(&host));
  Pump();
  map.calls.clear();
  page.commands.clear();
  Click(page, QND_IDC_PEN_SIZE);
  EXPECT_TRUE(map.calls.empty());
  Click(page, QND_IDC_PEN_HIGHLIGHTER);
  EXPECT_EQ(map.calls, (std::vector<std::string>{"clicked 1502"}));
  // The dialog base saw both.
  EXPECT_EQ(page.commands, (std::vector<UINT>{QND_IDC_PEN_SIZE, QND_IDC_PEN_HIGHLIGHTER}));
  page.DestroyWindow();
}

TEST_F(MappedTabPageTest, APageThatIsGoneLeavesTheMap) {
  CWnd* key = nullptr;
  {
    Page page(&map);
    key = &page;
    ASSERT_TRUE(page.Create(&host));
    Pump();
    page.DestroyWindow();
  }
  EXPECT_FALSE(map.HasKey(key));
  map.calls.clear();
  map.UpdateAll();  // would reach the freed page if it were still bound
  EXPECT_TRUE(map.calls.empty());
}

}  // namespace
