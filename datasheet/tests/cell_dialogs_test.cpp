// The editor's dialogs driven through their controls, headless.
#include "dialogs/cell_dialogs.h"
#include "dialogs/row_column_layout.h"
#include "library/spread_app.h"

#include <platform/user.h>
#include <platform/user/help.h>

#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs a script once the dialog is up, inside its modal loop.
template <typename Dialog>
class Scripted : public Dialog {
 public:
  // When left empty, nothing answers the dialog, which suits those expected to close by
  // themselves.
  std::function<void(Scripted&)> script;
  bool shown = false;

  // The dialog's own OnInitDialog runs first, so the script finds the controls already set up. The
  // script runs before this method returns: a command given with SendMessage is handled on the
  // spot, while one given with PostMessage waits for the modal loop.
  BOOL OnInitDialog() override {
    Dialog::OnInitDialog();
    shown = this->m_hWnd != 0;
    if (script) script(*this);
    return TRUE;
  }

  // Sends the dialog the notification a clicked button would give: code in the high word, id in
  // the low word, button handle in lParam. The button itself receives nothing, so its check state
  // must be set beforehand.
  void Click(int id) {
    this->SendMessage(WM_COMMAND, static_cast<WPARAM>((BN_CLICKED << 16) | id), static_cast<LPARAM>(::GetDlgItem(this->m_hWnd, id)));
  }
  // The box is checked before the notification goes out, so a handler that reads its state sees it
  // ticked.
  void Tick(int id) {
    this->CheckDlgButton(id, BST_CHECKED);
    Click(id);
  }
  bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(this->m_hWnd, id)) != FALSE; }
};

class DialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearMessageBoxRecord();
    platform::user::ClearHelpRecord();
    SetHelpFilePath("");
  }
  // The help path is kept outside the dialogs, so a path set by one test would otherwise reach the
  // next.
  void TearDown() override { SetHelpFilePath(""); }
  // As a fixture member it exists before SetUp and until after TearDown, so the dialogs of a test
  // run within its lifetime.
  bxCSheetModuleState state_;
};

}  // namespace

TEST_F(DialogsTest, CellPropertiesRefusesASmallWidthUnlessSetToDefault) {
  Scripted<bxCCellPropertiesDlg> dialog;
  dialog.m_nColumnWidth = 70;
  dialog.m_nRowHeight = -1;
  dialog.script = [](auto& d) {
    // Width, its default box and the alignment buttons start disabled and wait for their apply
    // boxes.
    EXPECT_FALSE(d.Enabled(DSH_IDC_WIDTH));
    EXPECT_FALSE(d.Enabled(DSH_IDC_COLUMN_WIDTH_DEFAULT));
    EXPECT_FALSE(d.Enabled(DSH_IDC_ALIGN_LEFT));
    d.Tick(DSH_IDC_APPLY_COLUMN_WIDTH);
    EXPECT_TRUE(d.Enabled(DSH_IDC_WIDTH));
    EXPECT_TRUE(d.Enabled(DSH_IDC_COLUMN_WIDTH_DEFAULT));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, DSH_IDC_WIDTH));
    d.SetDlgItemText(DSH_IDC_WIDTH, "10");
    // Sent, not posted, so the refusal has already happened when the next lines look for a living
    // window and one message box.
    d.SendMessage(WM_COMMAND, IDOK);
    EXPECT_NE(d.m_hWnd, 0u);
    EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
    // With the default chosen the typed 10 no longer blocks OK, though it stays in the disabled
    // edit.
    d.Tick(DSH_IDC_COLUMN_WIDTH_DEFAULT);
    EXPECT_FALSE(d.Enabled(DSH_IDC_WIDTH));
    d.Tick(DSH_IDC_APPLY_ALIGNMENT);
    EXPECT_TRUE(d.Enabled(DSH_IDC_ALIGN_CENTER));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, DSH_IDC_ALIGN_LEFT));
    d.CheckRadioButton(DSH_IDC_ALIGN_LEFT, DSH_IDC_ALIGN_CENTER, DSH_IDC_ALIGN_CENTER);
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_bApplyColumnWidth, 1);
  EXPECT_EQ(dialog.m_bColumnWidthDefault, 1);
  // The refused 10 still comes back, so a caller has to look at m_bColumnWidthDefault before using
  // the width.
  EXPECT_EQ(dialog.m_nColumnWidth, 10);
  EXPECT_EQ(dialog.m_bApplyAlignment, 1);
  // Alignment is returned as a number, 2 for the centre button, which ends the radio group.
  EXPECT_EQ(dialog.m_nAlignment, 2);
  EXPECT_EQ(dialog.m_bApplyRowHeight, 0);
}

TEST_F(DialogsTest, OptionsKeepSizesInTheirRanges) {
  // Pairs are height, then width. Width 401 and height 19 lie just outside the limits; 200 by 400
  // and 20 by 20 are accepted.
  const std::vector<std::pair<std::pair<const char*, const char*>, INT_PTR>> cases{
      {{"20", "401"}, IDCANCEL}, {{"19", "70"}, IDCANCEL}, {{"200", "400"}, IDOK}, {{"20", "20"}, IDOK}};
  for (const auto& [givenSizes, result] : cases) {
    // A lambda cannot capture a structured binding before C++20, so the script captures this copy.
    const auto sizes = givenSizes;
    // SetUp runs once for the whole test, so the record is emptied here for each case.
    platform::user::ClearMessageBoxRecord();
    Scripted<bxCCellOptionsDlg> dialog;
    dialog.m_nHeight = 20;
    dialog.m_nWidth = 70;
    dialog.script = [&](auto& d) {
      d.SetDlgItemText(DSH_IDC_HEIGHT, sizes.first);
      d.SetDlgItemText(DSH_IDC_WIDTH, sizes.second);
      d.PostMessage(WM_COMMAND, IDOK);
      // Closes the dialog when OK was refused. After an accepted OK the result is already IDOK and
      // this command changes nothing.
      d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), result) << sizes.first << " " << sizes.second;
    EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), result == IDOK ? 0u : 1u);
  }
}

TEST_F(DialogsTest, ClearGivesTheChosenKind) {
  Scripted<bxCClearDlg> dialog;
  dialog.script = [](auto& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(DSH_IDC_CLEAR_CONTENTS), static_cast<UINT>(BST_CHECKED));
    d.CheckRadioButton(DSH_IDC_CLEAR_CONTENTS, DSH_IDC_CLEAR_ALL, DSH_IDC_CLEAR_FORMATS);
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Formats gives 1; the contents button was the one checked at the start.
  EXPECT_EQ(dialog.m_nClear, 1);
}

TEST_F(DialogsTest, GoToBeepsAtABadReferenceAndTakesAGoodOne) {
  Scripted<bxCGoToCellDlg> dialog;
  dialog.script = [](auto& d) {
    char text[16] = {};
    ::GetDlgItemTextA(d.m_hWnd, DSH_IDC_GOTO_REFERENCE, text, sizeof text);
    EXPECT_STREQ(text, "A1");
    // Rows are counted from 1 in a reference, so A0 names no cell. The dialog stays open, beeps
    // and returns the focus to the edit.
    d.SetDlgItemText(DSH_IDC_GOTO_REFERENCE, "A0");
    d.SendMessage(WM_COMMAND, IDOK);
    EXPECT_NE(d.m_hWnd, 0u);
    EXPECT_EQ(platform::user::RecordedBeeps().size(), 1u);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, DSH_IDC_GOTO_REFERENCE));
    d.SetDlgItemText(DSH_IDC_GOTO_REFERENCE, "ab5");
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Letters are read in either case and both results count from zero: "ab" is 1 * 26 + 2 = 28,
  // hence column 27, and row 5 becomes 4.
  EXPECT_EQ(dialog.m_nColumn, 27);
  EXPECT_EQ(dialog.m_nRow, 4);
}

TEST_F(DialogsTest, LayoutClosesAtOnceForOneCellAndRefusesLargeRanges) {
  bxCSpreadsheetDoc sheet;
  sheet.m_bAutoRange = 0;
  // One cell leaves nothing to lay out. No script is set, so DoModal must end without an answer.
  sheet.m_rcPlotRange = {3, 3, 3, 3};
  Scripted<bxCRowColumnLayoutDlg> one;
  one.m_pSheet = &sheet;
  EXPECT_EQ(one.DoModal(), IDOK);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());

  // 64 columns by 64 rows make 4096 cells, which is refused with a message before any layout is
  // chosen.
  sheet.m_rcPlotRange = {0, 0, 63, 63};
  Scripted<bxCRowColumnLayoutDlg> large;
  large.m_pSheet = &sheet;
  EXPECT_EQ(large.DoModal(), IDCANCEL);
  ASSERT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
  const auto box = platform::user::RecordedMessageBoxes()[0];
  EXPECT_EQ(box.text, "The selected plot range contains too many cell.\nPlease reselect the range before continuing.");
  EXPECT_EQ(box.type & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  // The flag was set to 0 above, so the refusal path leaves the sheet on its automatic range.
  EXPECT_EQ(sheet.m_bAutoRange, 1);

  // Without a sheet the dialog cancels itself.
  Scripted<bxCRowColumnLayoutDlg> none;
  EXPECT_EQ(none.DoModal(), IDCANCEL);
}

TEST_F(DialogsTest, LayoutProposesLabelsAndTakesTheAnswers) {
  bxCSpreadsheetDoc sheet;
  // Rectangles are left, top, right, bottom: four columns in a single row. With one row there is
  // no choice between row labels and values, so those buttons are disabled.
  sheet.m_rcPlotRange = {0, 0, 3, 0};
  Scripted<bxCRowColumnLayoutDlg> dialog;
  dialog.m_pSheet = &sheet;
  dialog.m_bSeriesInRows = 1;
  dialog.script = [](auto& d) {
    EXPECT_FALSE(d.Enabled(DSH_IDC_ROW_LABELS));
    EXPECT_FALSE(d.Enabled(DSH_IDC_ROW_VALUES));
    EXPECT_TRUE(d.Enabled(DSH_IDC_COLUMN_LABELS));
    EXPECT_EQ(d.IsDlgButtonChecked(DSH_IDC_COLUMN_LABELS), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(d.IsDlgButtonChecked(DSH_IDC_SERIES_IN_ROWS), static_cast<UINT>(BST_CHECKED));
    d.CheckRadioButton(DSH_IDC_COLUMN_LABELS, DSH_IDC_COLUMN_VALUES, DSH_IDC_COLUMN_VALUES);
    // CheckRadioButton only moves the mark, so the click is sent separately to let the dialog
    // react to the choice.
    d.Click(DSH_IDC_COLUMN_VALUES);
    d.CheckRadioButton(DSH_IDC_SERIES_IN_ROWS, DSH_IDC_SERIES_IN_COLUMNS, DSH_IDC_SERIES_IN_COLUMNS);
    d.Click(DSH_IDC_SERIES_IN_COLUMNS);
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.shown);
  EXPECT_EQ(dialog.m_bFirstColumnLabels, 0);
  EXPECT_EQ(dialog.m_bSeriesInRows, 0);
}

TEST_F(DialogsTest, ContextHelpOnlyWithAHelpFile) {
  Scripted<bxCCellOptionsDlg> plain;
  plain.m_nHeight = 20;
  plain.m_nWidth = 70;
  plain.script = [](auto& d) {
    EXPECT_EQ(d.GetExStyle() & WS_EX_CONTEXTHELP, 0u);
    d.PostMessage(WM_COMMAND, IDCANCEL);
  };
  plain.DoModal();

  // The path must be set before the dialog opens, since the help button in the caption depends on
  // it.
  SetHelpFilePath("D:\\app\\data.hlp");
  Scripted<bxCCellOptionsDlg> helped;
  helped.m_nHeight = 20;
  helped.m_nWidth = 70;
  helped.script = [](auto& d) {
    EXPECT_NE(d.GetExStyle() & WS_EX_CONTEXTHELP, 0u);
    // The label "Width:" comes right before its edit, whose topic it gives.
    const HWND edit = ::GetDlgItem(d.m_hWnd, DSH_IDC_WIDTH);
    HWND label = 0;
    // Walks the child windows in order and keeps the one directly in front of the edit.
    for (HWND w = ::GetWindow(d.m_hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
      if (::GetWindow(w, GW_HWNDNEXT) == edit) label = w;
    ASSERT_NE(label, 0u);
    // The label has no id of its own to look up, hence -1; the handle alone identifies it.
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, -1, static_cast<HANDLE>(label), 0, {0, 0}};
    d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(d.m_hWnd, DSH_IDC_HEIGHT), &rect);
    // The message names the dialog, not a control, so the control must be found from the screen
    // point, two pixels inside the height edit. The y goes in the high word, x in the low word.
    d.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(d.m_hWnd), static_cast<LPARAM>(((rect.top + 2) << 16) | (rect.left + 2)));
    d.PostMessage(WM_COMMAND, IDCANCEL);
  };
  helped.DoModal();
  const auto requests = platform::user::RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].file, "D:\\app\\data.hlp");
  EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_WM_HELP));
  ASSERT_FALSE(requests[0].ids.empty());
  // The pair is a control id and its topic, which holds 107 in the high word and the id in the low
  // word: 107 * 65536 + 1005 = 7013357.
  EXPECT_EQ(requests[0].ids[0], (std::pair<DWORD, DWORD>{1005, 107u * 65536u + 1005u}));
  EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_CONTEXTMENU));
  ASSERT_FALSE(requests[1].ids.empty());
  EXPECT_EQ(requests[1].ids[0], (std::pair<DWORD, DWORD>{1006, 107u * 65536u + 1006u}));
}
