// QuickFormat over a real chart: formats made from the chart, written into
// the gallery's "User" folder under the next free name, exported and
// imported again, a failing export reported with its path and leaving no
// file, a refused apply that keeps the dialog, and Rename Format's OK.
#include "charts/quick_format_dlg.h"

#include <platform/paths.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <functional>

#include "charts_fixture.h"

namespace {

namespace fs = std::filesystem;

// QuickFormat with its file dialogs and the naming of a new format answered
// by the test.
class ScriptedQuickFormat : public qndtest::ScriptedDialog<bxCQuickFormatDlg> {
 public:
  using ScriptedDialog::ScriptedDialog;
  // A test sets the two paths before it clicks Import or Export; the overrides below hand them
  // over as the user's choice.
  CString importPath;
  CString exportPath;
  INT_PTR renameAnswer = IDOK;
  int renames = 0;

  // The message is sent, so the command has been handled when Click returns. It also reaches the
  // dialog when the button is disabled, which is why tests check Enabled separately.
  void Click(UINT id) { SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd())); }
  bool Enabled(UINT id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  int Count() {
    bxCDlgItem<CComboBox> list(this, kFormatsId, FALSE);
    return list.Get()->GetCount();
  }

 protected:
  // Both path questions are answered with IDOK every time, so no test here covers a cancelled file
  // dialog.
  INT_PTR AskImportPath(CString& path) override {
    path = importPath;
    return IDOK;
  }
  INT_PTR AskExportPath(CString& path) override {
    path = exportPath;
    return IDOK;
  }
  // No rename dialog opens. The count lets a test see that naming was asked for, and how often.
  INT_PTR RunRename(qxObject*) override {
    ++renames;
    return renameAnswer;
  }
};

// A timer callback gets no pointer of the caller's, so the window that must not be answered is
// kept here. The test sets it before it starts the timer.
HWND gQuickFormat = 0;

// OK in any dialog that shows over QuickFormat.
void CALLBACK AnswerEngineReport(HWND, UINT, UINT_PTR, DWORD) {
  // The timer runs on the dialogs' own thread, so GetActiveWindow sees the report in front. The
  // answer is posted, letting the callback return before that dialog closes.
  const HWND active = GetActiveWindow();
  if (active != 0 && active != gQuickFormat) PostMessageA(active, WM_COMMAND, IDOK, 0);
}

// The tests work in a folder of their own, made the current directory because the gallery's "User"
// folder is expected beneath it. Run shows the dialog modally, and what it leaves behind is read
// from the chart, the folder or the recorded boxes.
class QuickFormatTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
    base = Folder("quickformat");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    current = previous;
    SetCurrentDirectoryA(windowsPath(base).c_str());
  }
  void TearDown() override {
    // The current directory belongs to the whole process, so without this later tests would start
    // in this test's folder.
    SetCurrentDirectoryA(current.c_str());
    ChartsFixture::TearDown();
  }
  INT_PTR Run(std::function<void(ScriptedQuickFormat&)> body, qxObject* item = nullptr) {
    ScriptedQuickFormat dialog(presentation, item != nullptr ? item : chart, nullptr);
    dialog.body = [&](qndtest::ScriptedDialog<bxCQuickFormatDlg>& shown) {
      auto& d = static_cast<ScriptedQuickFormat&>(shown);
      body(d);
      // DoModal returns only once the dialog has ended. A body that left it open gets IDCANCEL
      // here, while one that closed it with OK keeps its own result.
      if (d.GetSafeHwnd() != 0 && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
    };
    const INT_PTR result = dialog.DoModal();
    // The dialog object is local to Run, so its answer is saved for the test. Each Run overwrites
    // the one before.
    applied = dialog.WasApplied();
    return result;
  }

  qxObject* chart = nullptr;
  fs::path base;
  std::string current;
  BOOL applied = FALSE;
};

// These need a selected format. Create is left out, as it is clicked while the list is still
// empty.
constexpr UINT kFormatButtons[] = {bxCQuickFormatDlg::kStyleId,   bxCQuickFormatDlg::kAnimationId,
                                   bxCQuickFormatDlg::kColorsId,  bxCQuickFormatDlg::kGalleryId,
                                   bxCQuickFormatDlg::kExportId,  IDOK,
                                   bxCQuickFormatDlg::kRemoveId};

TEST_F(QuickFormatTest, AFormatMadeFromTheChartIsListedSelectedAndEnablesItsButtons) {
  Run([&](ScriptedQuickFormat& d) {
    EXPECT_EQ(d.Count(), 0);
    for (UINT id : kFormatButtons) EXPECT_FALSE(d.Enabled(id)) << id;
    d.Click(bxCQuickFormatDlg::kCreateId);
    EXPECT_EQ(d.renames, 1);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_NE(d.GetSelectedFormat(), nullptr);
    for (UINT id : kFormatButtons) EXPECT_TRUE(d.Enabled(id)) << id;
    // Removing the only format brings back the empty state, so OK must be disabled again.
    d.Click(bxCQuickFormatDlg::kRemoveId);
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.Enabled(IDOK));
  });
}

TEST_F(QuickFormatTest, AddingToTheGalleryTwiceWritesTheNextTwoNamesInUser) {
  Run([&](ScriptedQuickFormat& d) {
    d.Click(bxCQuickFormatDlg::kCreateId);
    d.Click(bxCQuickFormatDlg::kGalleryId);
    // The same format is added twice: AA000000 is taken by then, so the second copy must become
    // AA000001 and not overwrite the first.
    d.Click(bxCQuickFormatDlg::kGalleryId);
  });
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(base / "User")) written.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before they are compared.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"AA000000.QGF", "AA000001.QGF"}));
}

TEST_F(QuickFormatTest, AnExportedFormatImportedAgainIsAFurtherItemAndSelected) {
  const std::string file = windowsPath(base / "Bars.qsg");
  Run([&](ScriptedQuickFormat& d) {
    d.Click(bxCQuickFormatDlg::kCreateId);
    qxObject* made = d.GetSelectedFormat();
    d.exportPath = file.c_str();
    d.Click(bxCQuickFormatDlg::kExportId);
    d.importPath = file.c_str();
    d.Click(bxCQuickFormatDlg::kImportId);
    // An import adds an item even though the same format is still listed, and the selection moves
    // from the original to the new one.
    EXPECT_EQ(d.Count(), 2);
    EXPECT_NE(d.GetSelectedFormat(), made);
    EXPECT_NE(d.GetSelectedFormat(), nullptr);
  });
  EXPECT_TRUE(fs::exists(base / "Bars.qsg"));
}

TEST_F(QuickFormatTest, AFailingExportNamesThePathAndLeavesNoFile) {
  // Nothing creates the "missing" folder, so the file cannot be opened for writing.
  const std::string file = windowsPath(base / "missing" / "Bars.qsg");
  qndtest::RecordedMessageBoxes boxes;
  Run([&](ScriptedQuickFormat& d) {
    d.Click(bxCQuickFormatDlg::kCreateId);
    d.exportPath = file.c_str();
    // The engine's own report of the failed write is answered as it shows.
    gQuickFormat = d.GetSafeHwnd();
    // The timer must run before the click, because the click does not return while a modal report
    // is open. With no window given, SetTimer ignores the id passed in and returns a new one,
    // which KillTimer needs.
    const UINT_PTR answer = SetTimer(0, 0, 20, &AnswerEngineReport);
    d.Click(bxCQuickFormatDlg::kExportId);
    KillTimer(0, answer);
    EXPECT_EQ(d.Count(), 1) << "the dialog keeps its state";
    // An import of what was never written is reported too.
    d.importPath = file.c_str();
    d.Click(bxCQuickFormatDlg::kImportId);
    EXPECT_EQ(d.Count(), 1);
  });
  const auto shown = [&](const std::string& text) {
    // The expected texts are looked up among all recorded boxes, so further messages do not fail
    // the test.
    return std::find(boxes.texts.begin(), boxes.texts.end(), text) != boxes.texts.end();
  };
  EXPECT_TRUE(shown("The chart format could not be written to " + file + "."));
  EXPECT_TRUE(shown(file + " could not be loaded as a valid resource."));
  EXPECT_FALSE(fs::exists(base / "missing"));
}

TEST_F(QuickFormatTest, ApplyingCopiesTheTickedGroupsAndARefusedCopyKeepsTheDialog) {
  qxObject* pie = AddChart();
  SetType(pie, 0x0007);
  qxObject* format = nullptr;
  // The format is made from the pie outside the dialog, which then has to open with it selected.
  // The chart's type going from 0x0001 to 0x0007 proves the copy.
  ASSERT_EQ(qxDuplicateChartData(pie, &format), qxOK);
  EXPECT_EQ(Run([&](ScriptedQuickFormat& d) {
              EXPECT_EQ(d.GetSelectedFormat(), format);
              d.CheckDlgButton(bxCQuickFormatDlg::kStyleId, BST_CHECKED);
              d.Click(IDOK);
            }),
            IDOK);
  EXPECT_TRUE(applied);
  EXPECT_EQ(ChartType(chart), 0x0007);

  // A rectangle is no chart, so applying a format to it is refused.
  qxObject* rectangle = addItem(qxKindRectangle);
  qndtest::RecordedMessageBoxes boxes;
  Run([&](ScriptedQuickFormat& d) {
    d.Click(bxCQuickFormatDlg::kCreateId);
    d.CheckDlgButton(bxCQuickFormatDlg::kStyleId, BST_CHECKED);
    d.Click(IDOK);
    // The dialog is still open, so Run ends it with IDCANCEL. The TRUE that the first half left in
    // applied must have turned to FALSE.
    EXPECT_TRUE(d.IsWindowVisible());
  }, rectangle);
  EXPECT_FALSE(applied);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"The chart format could not be applied to the chart."});
}

TEST_F(QuickFormatTest, RenameFormatNeedsANameAndSetsIt) {
  qxObject* format = nullptr;
  ASSERT_EQ(qxDuplicateChartData(chart, &format), qxOK);
  qndtest::ScriptedDialog<bxCRenameFormatDlg> rename(format, nullptr);
  rename.body = [](qndtest::ScriptedDialog<bxCRenameFormatDlg>& d) {
    d.SetDlgItemText(bxCRenameFormatDlg::kNameId, "");
    // The edit notification is sent outright, so the dialog has looked at the empty name before
    // OK's state is read.
    d.SendMessage(WM_COMMAND, MAKELONG(bxCRenameFormatDlg::kNameId, EN_UPDATE),
                  static_cast<LPARAM>(d.GetDlgItem(bxCRenameFormatDlg::kNameId)->GetSafeHwnd()));
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    d.SetDlgItemText(bxCRenameFormatDlg::kNameId, "Quarterly");
    d.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(rename.DoModal(), IDOK);
  qxNameAttrs name{};
  // Marking nameState valid asks for the name; it is read from the format itself, not from the
  // dialog.
  name.nameState = qxStateValid;
  ASSERT_EQ(qxGetObjectName(format, &name), qxOK);
  EXPECT_STREQ(name.name, "Quarterly");
}

}  // namespace
