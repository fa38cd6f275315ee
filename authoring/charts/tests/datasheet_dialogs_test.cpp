// Select Datasheet over a presentation's datasheets: none asks nothing and
// makes one, the list shows names with their uses, "&New" always adds
// one, "&Select" needs a selection.
#include "charts/datasheet_dialogs.h"

#include <qndtest/framework_windows.h>

#include <string>

#include "charts_fixture.h"

namespace {

using SelectDialog = qndtest::ScriptedDialog<bxCSelectDatasheetDlg>;

// Runs the two datasheet dialogs modally over a fresh presentation, with each test's body sending
// the commands a user's clicks would. The class makes the sheets and counts them through the
// engine, so a change that only touched the list on screen would not pass. Items and Rows turn the
// lists into text, which lets a name and its number of uses be compared together. Result, chosen
// sheet and sheet count are read after DoModal returns.
class SelectDatasheetTest : public ChartsFixture {
 protected:
  int SheetCount() {
    int count = 0;
    // This local hides the fixture's `sheet`, so counting leaves the handle of the chart's sheet
    // alone. The walk ends on a failing status or on a zero handle.
    DWORD sheet = 0;
    for (LONG s = qxGetFirstDatasheet(presentation, &sheet); s == qxOK && sheet != 0;
         s = qxGetNextDatasheet(presentation, sheet, &sheet))
      ++count;
    return count;
  }
  // A sheet "Sales" that the chart plots and an unused one, "Costs".
  std::pair<DWORD, DWORD> SalesAndCosts() {
    // The chart comes first because it brings the sheet that is then named "Sales". The tests rely
    // on that order: "Sales" is row 0 with one use, "Costs" row 1 with none.
    AddChart();
    EXPECT_EQ(qxSetDatasheetName(sheet, "Sales"), qxOK);
    DWORD unused = 0;
    EXPECT_EQ(qxCreateDatasheet(presentation, &unused), qxOK);
    EXPECT_EQ(qxSetDatasheetName(unused, "Costs"), qxOK);
    return {sheet, unused};
  }
  static std::vector<std::string> Items(CWnd* dialog) {
    std::vector<std::string> items;
    bxCDlgItem<CListBox> bound(dialog, bxCSelectDatasheetDlg::kListId, FALSE);
    CListBox* list = bound.Get();
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      // An entry is one string with a tab between name and number of uses, so "Sales" plotted by
      // one chart reads "Sales\t1".
      list->GetText(i, text);
      items.emplace_back(text);
    }
    return items;
  }
};

TEST_F(SelectDatasheetTest, WithoutDatasheetsNoneIsAskedAndANewOneIsChosen) {
  SelectDialog dialog(presentation, nullptr);
  bool shown = false;
  // If the dialog does appear, the body ends it with IDCANCEL, so the test fails on the checks
  // below instead of waiting for input.
  dialog.body = [&](SelectDialog& d) {
    shown = true;
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(shown);
  EXPECT_NE(dialog.GetDatasheet(), 0u);
  EXPECT_EQ(SheetCount(), 1);
}

TEST_F(SelectDatasheetTest, TheListShowsNamesAndUsesAndSelectTakesTheChosenOne) {
  const DWORD unused = SalesAndCosts().second;
  SelectDialog dialog(presentation, nullptr);
  dialog.body = [&](SelectDialog& d) {
    EXPECT_EQ(Items(&d), (std::vector<std::string>{"Sales\t1", "Costs\t0"}));
    bxCDlgItem<CListBox> bound(&d, bxCSelectDatasheetDlg::kListId, FALSE);
    CListBox* list = bound.Get();
    EXPECT_EQ(list->GetCurSel(), 0);
    // No LBN_SELCHANGE is sent after this, so the result must come from the selection the list has
    // when OK arrives.
    list->SetCurSel(1);
    d.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetDatasheet(), unused);
}

TEST_F(SelectDatasheetTest, NewAlwaysAddsOneAndSelectWithoutASelectionStaysOpen) {
  AddChart();
  SelectDialog dialog(presentation, nullptr);
  dialog.body = [&](SelectDialog& d) {
    bxCDlgItem<CListBox> bound(&d, bxCSelectDatasheetDlg::kListId, FALSE);
    CListBox* list = bound.Get();
    // An index of -1 clears a single-selection list. The call notifies nobody, so LBN_SELCHANGE is
    // sent by hand to let the dialog update its buttons.
    list->SetCurSel(-1);
    d.SendMessage(WM_COMMAND, MAKELONG(bxCSelectDatasheetDlg::kListId, LBN_SELCHANGE),
                  static_cast<LPARAM>(list->GetSafeHwnd()));
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    // Sent straight to the dialog, the command gets past the disabled button and tests the
    // handler's own check.
    d.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(d.IsWindowVisible()) << "nothing chosen: the dialog stays";
    d.SendMessage(WM_COMMAND, MAKELONG(bxCSelectDatasheetDlg::kNewId, BN_CLICKED), 0);
  };
  // The body never ends the dialog, so IDOK must come from the "&New" command.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // One sheet came with the chart and one was added by "&New".
  EXPECT_EQ(SheetCount(), 2);
  EXPECT_NE(dialog.GetDatasheet(), sheet);
  EXPECT_NE(dialog.GetDatasheet(), 0u);
}

}  // namespace

namespace {

using DatasheetsDialog = qndtest::ScriptedDialog<bxCDatasheetsDlg>;

// The list as it shows: each row's name and number of users.
std::vector<std::string> Rows(CWnd* dialog) {
  bxCDlgItem<CListCtrl> bound(dialog, bxCDatasheetsDlg::kListId, FALSE);
  std::vector<std::string> rows;
  for (int i = 0; i < bound.Get()->GetItemCount(); ++i)
    rows.push_back(std::string(bound.Get()->GetItemText(i, 0)) + "|" + std::string(bound.Get()->GetItemText(i, 1)));
  return rows;
}

void Select(CWnd* dialog, int row) {
  bxCDlgItem<CListCtrl> bound(dialog, bxCDatasheetsDlg::kListId, FALSE);
  // A list control tells its parent about a changed item state itself, so no notification is sent
  // by hand as for the list box above.
  bound.Get()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

TEST_F(SelectDatasheetTest, DatasheetsListsUsesAndDeletesOnlyAnUnusedOne) {
  const std::pair<DWORD, DWORD> sheets = SalesAndCosts();
  const DWORD used = sheets.first;
  const DWORD unused = sheets.second;
  DatasheetsDialog dialog(presentation, nullptr);
  dialog.body = [&](DatasheetsDialog& d) {
    EXPECT_EQ(Rows(&d), (std::vector<std::string>{"Sales|1", "Costs|0"}));
    EXPECT_EQ(d.GetSelected(), used) << "the first is selected";
    EXPECT_TRUE(d.GetDlgItem(bxCDatasheetsDlg::kEditId)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(bxCDatasheetsDlg::kDeleteId)->IsWindowEnabled()) << "a chart plots it";
    d.SendMessage(WM_COMMAND, MAKELONG(bxCDatasheetsDlg::kDeleteId, BN_CLICKED), 0);
    EXPECT_EQ(Rows(&d).size(), 2u) << "a click that reaches the handler anyway does nothing";
    Select(&d, 1);
    EXPECT_EQ(d.GetSelected(), unused);
    EXPECT_TRUE(d.GetDlgItem(bxCDatasheetsDlg::kDeleteId)->IsWindowEnabled());
    d.SendMessage(WM_COMMAND, MAKELONG(bxCDatasheetsDlg::kDeleteId, BN_CLICKED), 0);
    EXPECT_EQ(Rows(&d), std::vector<std::string>{"Sales|1"});
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Of the two sheets one is left in the engine, so the deletion went further than the list.
  EXPECT_EQ(SheetCount(), 1);
}

}  // namespace
