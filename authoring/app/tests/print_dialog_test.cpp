// The Print dialog on template 671 over a print job, headless and driven by
// its controls: OK stores the printer, print to file, the range and its
// list, and the slides per page or the custom print master; Outline greys
// both layout choices and resets the slider; handouts without print
// masters keep Slides Per Page; Cancel keeps the kept printer settings.
#include <platform/afx/frame_wnd.h>
#include <platform/profile.h>
#include <platform/user/common_controls.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstring>

#include "app_fixture.h"
#include "print_dialog.h"
#include "resources/file_command_ids.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Log;
using qndtest_app::WriteFixture;
using Scripted = qndtest::ScriptedDialog<bxCPrintDialog>;

// Notes each print job the dialog asks for in the test's log, so a test can compare both the kinds
// and their order.
class PrintJobs : public qndtest_app::RecordingWeb {
 public:
  explicit PrintJobs(Log& log) : RecordingWeb(log), log_(log) {}
  std::unique_ptr<qndPrintJob> CreatePrintJob(LONG kind) override {
    log_.push_back("CreatePrintJob " + std::to_string(kind));
    auto job = std::make_unique<qndPrintJob>();
    job->m_nKind = kind;
    // The kind goes into the member and into the qndPrintWhat setting alike: a job made for kind 1
    // carries 1 in both places.
    job->SetSetting(qndPrintWhat, kind);
    return job;
  }

 private:
  Log& log_;
};

class PrintDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A null key deletes the whole section, so the two printers written next are the only ones in
    // "devices".
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", "Office Laser", "qndps,LPT1:");
    WriteProfileStringA("devices", "Plotter", "qndplot,COM2:");
    // The default printer, as name, driver and port. The OK test expects "Office Laser" without
    // choosing a printer itself.
    WriteProfileStringA("windows", "device", "Office Laser,qndps,LPT1:");
    // Put in place before Start, so the program already has the recording web when it starts.
    app->m_neighbours.web = std::make_unique<PrintJobs>(app->log);
    ASSERT_TRUE(Start());
    const std::string path = PathOf("talk.qsd");
    WriteFixture(path, 2);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    // The buffer is reached through a free function and so outlives a single test. Emptied here,
    // it can only hold what the test itself brings about, which gives the size check in the OK
    // test its meaning.
    GetPrinterDevMode().clear();
    app->log.clear();
    // What the start and the open queued is handled before a dialog's own loop runs.
    qndtest::PumpMessages();
  }
  // Checks with EXPECT because ASSERT works only in functions that return void. If the engine
  // refuses, the caller gets null.
  qxObject* AddPrintMaster() {
    qxObject* master = nullptr;
    EXPECT_EQ(qxAddNewObject(Doc()->GetPresentation(), nullptr, qxTypePrintMaster, &master), qxOK);
    return master;
  }
  // The message is sent, not posted: the dialog has handled the click when this returns, and the
  // next line can check its effect.
  static void Click(CWnd& dialog, int id) { ::SendDlgItemMessageA(dialog.m_hWnd, id, BM_CLICK, 0, 0); }
  static bool Checked(CWnd& dialog, int id) {
    return ::SendDlgItemMessageA(dialog.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  static bool Enabled(CWnd& dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }
  static LRESULT Slider(CWnd& dialog) {
    return ::SendDlgItemMessageA(dialog.m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_GETPOS, 0, 0);
  }
  static void ChooseWhat(CWnd& dialog, int what) {
    ::SendDlgItemMessageA(dialog.m_hWnd, IDC_PRINT_WHAT, CB_SETCURSEL, static_cast<WPARAM>(what), 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the notification a
    // user's choice would cause is sent by hand. Without it the dialog would not learn of the new
    // choice.
    dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_PRINT_WHAT, CBN_SELCHANGE),
                       static_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDC_PRINT_WHAT)));
  }
};

TEST_F(PrintDialogTest, OkStoresThePrinterTheRangeAndTheSlidesPerPage) {
  auto job = std::make_unique<qndPrintJob>();
  job->SetSetting(qndPrintPerPage, 2);
  // The job moves into the dialog, leaving the local pointer null; from here on it is reached
  // through GetJob.
  Scripted dialog(std::move(job), app->m_pMainWnd);
  // The body runs inside DoModal against the live controls and has to end the dialog itself, here
  // by clicking OK.
  dialog.body = [&](Scripted& d) {
    char caption[32] = {};
    ::GetWindowTextA(d.m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Print");
    EXPECT_TRUE(Checked(d, IDC_PRINT_RANGE_ALL));
    EXPECT_FALSE(Enabled(d, IDC_PRINT_LIST_EDIT));
    EXPECT_TRUE(Checked(d, IDC_PRINT_SLIDES_PER_PAGE));
    EXPECT_EQ(Slider(d), 2);
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, IDC_PRINT_WHAT, CB_GETCOUNT, 0, 0), 4);
    Click(d, IDC_PRINT_RANGE_LIST);
    EXPECT_TRUE(Enabled(d, IDC_PRINT_LIST_EDIT));
    ::SetDlgItemTextA(d.m_hWnd, IDC_PRINT_LIST_EDIT, "1,3,5-12");
    ::SendDlgItemMessageA(d.m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_SETPOS, TRUE, 3);
    Click(d, IDC_PRINT_TO_FILE);
    Click(d, IDC_PRINT_OK);
  };
  const INT_PTR result = dialog.DoModal();
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialog.FinishPrintDialog(result));
  qndPrintJob* kept = dialog.GetJob();
  ASSERT_NE(kept, nullptr);
  CString text;
  EXPECT_TRUE(kept->GetText(qndPrintPrinter, text));
  EXPECT_STREQ(text, "Office Laser");
  // The fallback of -1 matches none of the expected values, so a setting that was never stored
  // fails the check, even where 0 is expected.
  EXPECT_EQ(kept->GetSetting(qndPrintToFile, -1), 1);
  EXPECT_EQ(kept->GetSetting(qndPrintRange, -1), 3);
  EXPECT_TRUE(kept->GetText(qndPrintRangeList, text));
  EXPECT_STREQ(text, "1,3,5-12");
  EXPECT_EQ(kept->GetSetting(qndPrintPerPage, -1), 3);
  // This setting holds a master's pointer as a number; 0 means that no custom master is chosen.
  EXPECT_EQ(kept->GetSetting(qndPrintCustomMaster, -1), 0);
  // The kept printer settings are the chosen printer's.
  ASSERT_GE(GetPrinterDevMode().size(), sizeof(DEVMODEA));
  // Both casts are needed: the kept settings are raw bytes, and dmDeviceName is an array of BYTE.
  // The size check before it guards the read.
  EXPECT_STREQ(reinterpret_cast<const char*>(reinterpret_cast<const DEVMODEA*>(GetPrinterDevMode().data())->dmDeviceName),
               "Office Laser");
}

TEST_F(PrintDialogTest, HandoutsOnACustomPrintMasterStoreTheMaster) {
  qxObject* first = AddPrintMaster();
  qxObject* second = AddPrintMaster();
  ASSERT_NE(first, nullptr);
  auto job = std::make_unique<qndPrintJob>();
  job->SetSetting(qndPrintWhat, 2);
  // The second master is used so that its place in the list, index 1, differs from the first
  // entry.
  job->SetSetting(qndPrintCustomMaster, reinterpret_cast<LONG_PTR>(second));
  job->SetSetting(qndPrintPerPage, 4);
  job->SetSetting(qndPrintRange, 2);
  job->SetText(qndPrintRangeList, "7");
  Scripted dialog(std::move(job), app->m_pMainWnd);
  dialog.body = [&](Scripted& d) {
    EXPECT_TRUE(Checked(d, IDC_PRINT_CUSTOM_MASTER));
    EXPECT_FALSE(Checked(d, IDC_PRINT_SLIDES_PER_PAGE));
    EXPECT_TRUE(Enabled(d, IDC_PRINT_MASTER_COMBO));
    EXPECT_FALSE(Enabled(d, IDC_PRINT_PER_PAGE_SLIDER));
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, IDC_PRINT_MASTER_COMBO, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Checked(d, IDC_PRINT_RANGE_CURRENT));
    Click(d, IDC_PRINT_OK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  qndPrintJob* kept = dialog.GetJob();
  EXPECT_EQ(kept->GetSetting(qndPrintCustomMaster, 0), reinterpret_cast<LONG_PTR>(second));
  // The slider is disabled while a custom master is chosen, so OK leaves the 4 from the job alone.
  EXPECT_EQ(kept->GetSetting(qndPrintPerPage, 0), 4) << "left as it was";
  EXPECT_EQ(kept->GetSetting(qndPrintRange, 0), 2);
  CString list;
  kept->GetText(qndPrintRangeList, list);
  EXPECT_STREQ(list, "7") << "the list is kept with another range";
  dialog.FinishPrintDialog(IDOK);
}

TEST_F(PrintDialogTest, OutlineGreysBothLayoutsAndHandoutsNeedPrintMasters) {
  Scripted dialog(std::make_unique<qndPrintJob>(), app->m_pMainWnd);
  dialog.body = [&](Scripted& d) {
    ::SendDlgItemMessageA(d.m_hWnd, IDC_PRINT_PER_PAGE_SLIDER, TBM_SETPOS, TRUE, 4);
    // The slider was moved to 4 first; reading 1 afterwards therefore proves a reset and not
    // merely an untouched start value.
    ChooseWhat(d, 1);
    EXPECT_FALSE(Enabled(d, IDC_PRINT_SLIDES_PER_PAGE));
    EXPECT_FALSE(Enabled(d, IDC_PRINT_CUSTOM_MASTER));
    EXPECT_EQ(Slider(d), 1);
    char label[8] = {};
    ::GetDlgItemTextA(d.m_hWnd, IDC_PRINT_PER_PAGE_LABEL, label, sizeof label);
    EXPECT_STREQ(label, "1");
    // No print masters: handouts go by slides per page.
    ChooseWhat(d, 2);
    EXPECT_TRUE(Enabled(d, IDC_PRINT_SLIDES_PER_PAGE));
    EXPECT_TRUE(Checked(d, IDC_PRINT_SLIDES_PER_PAGE));
    EXPECT_FALSE(Enabled(d, IDC_PRINT_CUSTOM_MASTER));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Each change of choice asks for one job, in the order 1, 2. The job handed to the constructor
  // does not appear, and SetUp cleared what came earlier.
  EXPECT_EQ(app->log, (Log{"CreatePrintJob 1", "CreatePrintJob 2"}));
  ASSERT_NE(dialog.GetJob(), nullptr);
  // A new choice replaces the dialog's job, so a pointer taken from GetJob earlier must not be
  // used after it.
  EXPECT_EQ(dialog.GetJob()->GetKind(), 2) << "the job of the last choice";
  dialog.FinishPrintDialog(IDCANCEL);
}

TEST_F(PrintDialogTest, CancelKeepsTheKeptPrinterSettings) {
  ASSERT_TRUE(LoadPrinterDevMode("Office Laser"));
  // Seven copies mark the buffer, so settings loaded afresh would differ from it.
  reinterpret_cast<DEVMODEA*>(GetPrinterDevMode().data())->dmCopies = 7;
  // A copy, not a reference: a reference would compare the buffer with itself below.
  const std::vector<BYTE> before = GetPrinterDevMode();
  Scripted dialog(std::make_unique<qndPrintJob>(), app->m_pMainWnd);
  dialog.body = [&](Scripted& d) {
    ::SendDlgItemMessageA(d.m_hWnd, IDC_PRINT_PRINTER, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("Plotter"));
    d.EndDialog(IDCANCEL);
  };
  const INT_PTR result = dialog.DoModal();
  EXPECT_FALSE(dialog.FinishPrintDialog(result));
  EXPECT_TRUE(GetPrinterDevMode() == before);
  // A printer that cannot be loaded also empties the kept settings, so this step has to follow the
  // comparison.
  EXPECT_FALSE(LoadPrinterDevMode("Nobody's Printer"));
  EXPECT_TRUE(GetPrinterDevMode().empty());
}

// The dialog as the user first sees it over a handout job of two a page:
// the print common dialog's printer group with the program's controls.
TEST_F(PrintDialogTest, LooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  auto job = std::make_unique<qndPrintJob>();
  job->SetSetting(qndPrintWhat, 2);
  job->SetSetting(qndPrintPerPage, 2);
  Scripted dialog(std::move(job), app->m_pMainWnd);
  // Declared outside the body because it is checked after the dialog has ended. It stays empty if
  // the body never runs, and that fails against "0" too.
  std::string difference;
  dialog.body = [&](Scripted& d) {
    // Paints the dialog and its children at once, then handles what is still queued, so the
    // picture shows a finished window.
    d.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::string shot = PathOf("print_dialog.png");
    // A failed save gives a text other than "0", so the test fails instead of passing without a
    // picture.
    difference = platform::display::SaveWindowPng(d.m_hWnd, shot)
                     ? qndtest::GoldenDifference(shot, GOLDEN_DIR "/print_dialog.png")
                     : "no snapshot";
    d.EndDialog(IDCANCEL);
  };
  dialog.FinishPrintDialog(dialog.DoModal());
  EXPECT_EQ(difference, "0");
}

}  // namespace
