// The Toolbars dialog run modally with the user's keys and clicks: the bars
// of the preference shown checked, the value OK stores, the tool-tip setting
// given to the bars before the dialog closes, Cancel changing nothing, and
// the dialog as reviewed.
#include <qndtest/framework_windows.h>
#include <qndul50/checklist.h>
#include <qndul50/dlgutils.h>

#include <string>
#include <vector>

#include "controls/dlg_item.h"
#include "shell/main_wnd.h"
#include "textfmt/textfmt_ids.h"
#include "textfmt/toolbars_dlg.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::ExpectLooksAsReviewed;
using ScriptedToolbars = qndtest::ScriptedDialog<bxCToolbarsDlg>;

// The list as the user reads it: each name with its check.
std::vector<std::string> Entries(CWnd& dialog) {
  bxCDlgItem<bxCCheckListBox> list(&dialog, IDC_TOOLBAR_LIST, TRUE);
  std::vector<std::string> entries;
  for (int i = 0; i < list.Get()->GetCount(); ++i) {
    CString text;
    list.Get()->GetText(i, text);
    entries.push_back(std::string(text) + (list.Get()->GetCheck(i) == 1 ? " [x]" : " [ ]"));
  }
  return entries;
}

// Space on an entry turns its check over, as the keyboard does.
void ToggleEntry(CWnd& dialog, int index) {
  const HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_TOOLBAR_LIST);
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
}

class ToolbarsDialog : public ::testing::Test {
 protected:
  void SetUp() override { bxRegisterControlClasses(); }
  // The dialog over `preference`, the body run once it shows; the tool-tip
  // settings given, each with whether the dialog still showed then.
  INT_PTR Run(DWORD preference, const std::function<void(ScriptedToolbars&)>& body) {
    ScriptedToolbars dialog(nullptr);
    dialog.m_dwToolbars = preference;
    dialog.m_applyToolTips = [&](BOOL on) { given.push_back({on, dialog.IsWindowVisible() != FALSE}); };
    dialog.body = body;
    const INT_PTR answer = dialog.DoModal();
    stored = dialog.m_dwToolbars;
    return answer;
  }
  struct Given {
    BOOL on;
    bool shown;
    bool operator==(const Given&) const = default;
  };
  std::vector<Given> given;
  DWORD stored = 0;
};

TEST(ToolbarsPreference, TheCheckedBitsWithTheToolTipBit) {
  struct Case {
    DWORD checked;
    BOOL tips;
    DWORD stored;
  } const cases[] = {{0, FALSE, 0}, {0, TRUE, 0x10000000}, {0x7F, FALSE, 0x7F}, {0x45, TRUE, 0x10000045}};
  for (const Case& c : cases) EXPECT_EQ(ToolbarsPreference(c.checked, c.tips), c.stored) << c.checked;
}

TEST_F(ToolbarsDialog, ThePreferencesBarsAreShownCheckedInTheListsOrder) {
  std::vector<std::string> entries;
  BOOL tips = -1;
  EXPECT_EQ(Run(0x10000000 | QND_BAR_STANDARD | QND_BAR_TEXT | QND_BAR_SLIDE,
                [&](ScriptedToolbars& d) {
                  entries = Entries(d);
                  tips = d.IsDlgButtonChecked(IDC_SHOW_TOOLTIPS);
                  ExpectLooksAsReviewed(d, "toolbars.png");
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(entries, (std::vector<std::string>{"Standard [x]", "Tools [ ]", "Text [x]", "Outliner [ ]", "Sorter [ ]",
                                               "Component [ ]", "Slide [x]"}));
  EXPECT_EQ(tips, BST_CHECKED);
}

// Every bar unchecked: 0, or the tool-tip bit alone; tool tips off reach
// the bars while the dialog still shows.
TEST_F(ToolbarsDialog, EveryBarUncheckedStoresNoBar) {
  struct Case {
    bool tipsOff;
    DWORD stored;
  } const cases[] = {{false, 0x10000000}, {true, 0}};
  for (const Case& c : cases) {
    given.clear();
    EXPECT_EQ(Run(0x1000007F,
                  [&](ScriptedToolbars& d) {
                    for (int i = 0; i < 7; ++i) ToggleEntry(d, i);
                    if (c.tipsOff) Click(d, IDC_SHOW_TOOLTIPS);
                    Click(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(given, (std::vector<Given>{{c.tipsOff ? FALSE : TRUE, true}}));
  }
}

TEST_F(ToolbarsDialog, CancelChangesNothing) {
  EXPECT_EQ(Run(0x10000041,
                [](ScriptedToolbars& d) {
                  ToggleEntry(d, 0);
                  Click(d, IDC_SHOW_TOOLTIPS);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(stored, 0x10000041u);
  EXPECT_TRUE(given.empty());
}

}  // namespace
