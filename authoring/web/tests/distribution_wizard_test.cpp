// The Distribution Wizard run headless and driven by injected input: stage
// pages replaced when a choice page is left again, the summary the stages
// write, the destination folder created on request, and the FTP page kept
// when the account cannot be checked.
#include "web/distribution_job.h"

#include <platform/afx/message_box.h>
#include <platform/display.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <platform/user/message_box.h>
#include <qndtest/framework_windows.h>
#include <qndtest/ftp_server.h>
#include <qndtest/outside_tools.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app_fixture.h"
#include "web/tests/distribution_fixture.h"
#include "web/distribution_ids.h"
#include "web/distribution_pages.h"
#include "web/web_services.h"

namespace {

namespace fs = std::filesystem;


// The wizard's owner: runs one step a tick once the wizard shows, then cancels it.
class Driver : public CWnd {
 public:
  // Each step runs whole in one timer tick, so whatever a step sets going has until the next tick
  // to settle. The closures capture the test's locals by reference, which holds because the
  // wizard's run returns before those locals go.
  std::vector<std::function<void()>> steps;
  qndCPublishJob* job = nullptr;

  // The timer's messages are dispatched while the wizard's own run is still blocking the test,
  // which is how the steps get to act on an open wizard. Other messages, and timers with another
  // ID, go to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kTimer) {
      const HWND sheet = job != nullptr ? job->GetWizard()->m_hWnd : 0;
      // Returning without touching next_ keeps the step for a later tick, so no step is lost while
      // the sheet is still being created.
      if (sheet == 0 || !::IsWindowVisible(sheet)) return 0;
      if (next_ < steps.size()) {
        // The index moves on before the step is called. A step that opens a message loop can let
        // another tick in, and that tick must find the following step, not this one again.
        steps[next_++]();
      } else {
        // The timer stops first, so that Cancel is posted once. It is posted and not sent, so this
        // handler has returned before the sheet starts to close.
        KillTimer(kTimer);
        ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  static constexpr UINT_PTR kTimer = 0x51A7;
  // Steps of a new run, from the first.
  void Follow(std::vector<std::function<void()>> next) {
    steps = std::move(next);
    // Without this a second run on the same driver, as in the colour button test, would start
    // beyond its steps and be cancelled at once.
    next_ = 0;
  }

 private:
  size_t next_ = 0;
};

class DistributionWizard : public qndtest_app::AppTest {
 protected:
  // The stored settings are dropped before the application starts and again in TearDown, because
  // the wizard takes its first choices from them: what one test stores must not preselect a format
  // in the next.
  void SetUp() override {
    qndtest_web::DropQueuedQuit();
    AppTest::SetUp();
    setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1);
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    ASSERT_TRUE(Start());
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
    qndtest_app::WriteFixture(PathOf("deck.qsd"), 2);
    auto* doc = static_cast<bxCQndDoc*>(app->OpenDocumentFile(PathOf("deck.qsd").c_str()));
    ASSERT_NE(doc, nullptr);
    presentation_ = doc->GetPresentation();
    // WS_POPUP without WS_VISIBLE gives a window that stays hidden. It is needed for its handle,
    // which carries the timer and owns the wizard.
    ASSERT_TRUE(driver_.CreateEx(0, qndtest::FrameworkWindowClass("QndDistributionDriver"), "", WS_POPUP, 0, 0, 10,
                                 10, 0, 0));
    // Boxes raised during set-up are forgotten, so that the tests can count exactly those their
    // own steps cause.
    boxes_.clear();
  }
  void TearDown() override {
    // SetUp may have stopped at an assertion before the window was made.
    if (driver_.m_hWnd) driver_.DestroyWindow();
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
    AppTest::TearDown();
  }
  // Runs the job's wizard with the steps; the wizard's result.
  INT_PTR Run(qndCDistributionJob& job, std::vector<std::function<void()>> steps) {
    job_ = &job;
    driver_.job = &job;
    driver_.Follow(std::move(steps));
    driver_.SetTimer(Driver::kTimer, 20, nullptr);
    const INT_PTR result = job.Run();
    // The wizard may end before the steps run out, and then the driver has not stopped the timer
    // itself.
    driver_.KillTimer(Driver::kTimer);
    return result;
  }
  void LeaveTheFtpPage(const qndtest::FtpServer& server, std::vector<UINT>& pages);
  HWND Sheet() const { return job_->GetWizard()->m_hWnd; }
  // The handle is asked for on each call, because every move of the wizard brings another page
  // window.
  HWND PageWindow() const { return static_cast<HWND>(::SendMessageA(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0)); }
  // The template name is a resource ID carried in a pointer, so the cast gives back the IDD_
  // value. A window that is no wizard page gives 0, which makes a comparison fail instead of
  // crash.
  UINT PageId() const {
    CWnd* page = CWnd::FromHandlePermanent(PageWindow());
    auto* wizardPage = dynamic_cast<bxCWizardPage*>(page);
    return wizardPage != nullptr ? static_cast<UINT>(reinterpret_cast<uintptr_t>(wizardPage->GetTemplateName())) : 0;
  }
  // Sent and not posted, so the sheet has handled the button by the time this returns, including
  // any message box answered on the way.
  void Press(int button) const { ::SendMessageA(Sheet(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }
  // A click as the user makes it: a radio takes the check from its group, a
  // check box toggles, and the page hears of it.
  void Click(int id) const { ::SendMessageA(::GetDlgItem(PageWindow(), id), BM_CLICK, 0, 0); }
  void Type(int id, const std::string& text) const { ::SetDlgItemTextA(PageWindow(), id, text.c_str()); }
  // The pages the sheet holds now, in its order, whether or not the user has reached them.
  std::vector<UINT> Pages() const {
    std::vector<UINT> ids;
    for (bxCWizardPage* page : job_->GetWizard()->m_pages)
      ids.push_back(static_cast<UINT>(reinterpret_cast<uintptr_t>(page->GetTemplateName())));
    return ids;
  }
  // At most 2047 characters come back. The buffer starts zeroed, so a control that is not there
  // reads as an empty string.
  std::string Text(int id) const {
    char text[2048] = {};
    ::GetDlgItemTextA(PageWindow(), id, text, sizeof text);
    return text;
  }

  Driver driver_;
  qndCDistributionJob* job_ = nullptr;
  qxObject* presentation_ = nullptr;
  qndtest_web::AnsweredBoxes answered_;
  // These two references name members of answered_, so answered_ has to be declared, and thereby
  // constructed, before them.
  std::vector<std::string>& boxes_ = answered_.texts;
  std::vector<int>& answers_ = answered_.answers;
};

// Leaving the format page again with another format replaces its stage's
// page, appended after the destination's; the summary follows the last
// stage page and says what both stages will do.
TEST_F(DistributionWizard, LeavingTheFormatPageTwiceKeepsOnlyTheSecondStagesPage) {
  // The folder exists beforehand, so leaving the destination page asks no question and the check
  // for no boxes at the end can hold.
  fs::create_directories(folder / "out");
  qndCDistributionJob job(presentation_, &driver_);
  std::vector<std::vector<UINT>> seen;
  std::string summary;
  Run(job, {
      [&] { EXPECT_EQ(PageId(), IDD_DIST_WELCOME); Press(PSBTN_NEXT); },
      [&] { Click(IDC_FMT_PRESENTATION); Press(PSBTN_NEXT); },
      [&] {
        EXPECT_EQ(PageId(), IDD_DIST_DESTINATION);
        // Taken on the destination page after the first choice: the player page already follows
        // it, although it has not been shown.
        seen.push_back(Pages());
        Press(PSBTN_BACK);
      },
      [&] {
        Click(IDC_FMT_HTML);
        // A click toggles a check box. Both start clear here, so one click each sets both kinds,
        // and the summary is expected to use the paragraph for both.
        Click(IDC_FMT_DYNAMIC);
        Click(IDC_FMT_STATIC);
        Press(PSBTN_NEXT);
      },
      [&] {
        // The player page must be gone by now and the HTML page must stand in its place; the
        // summary page joins the list later, in the third record.
        seen.push_back(Pages());
        Click(IDC_DEST_LOCAL);
        Type(IDC_DEST_PATH, WinPath(PathOf("out")));
        Press(PSBTN_NEXT);
      },
      [&] { EXPECT_EQ(PageId(), IDD_DIST_HTML); Press(PSBTN_NEXT); },
      [&] {
        EXPECT_EQ(PageId(), IDD_DIST_SUMMARY);
        seen.push_back(Pages());
        // Copied inside the step, since the edit control no longer exists once Run returns.
        summary = Text(IDC_DIST_SUMMARY_TEXT);
      },
  });
  // The three records are indexed below, so a run cut short has to stop here.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::vector<UINT>{IDD_DIST_WELCOME, IDD_DIST_FORMAT, IDD_DIST_DESTINATION, IDD_DIST_PLAYER}));
  EXPECT_EQ(seen[1], (std::vector<UINT>{IDD_DIST_WELCOME, IDD_DIST_FORMAT, IDD_DIST_DESTINATION, IDD_DIST_HTML}));
  EXPECT_EQ(seen[2], (std::vector<UINT>{IDD_DIST_WELCOME, IDD_DIST_FORMAT, IDD_DIST_DESTINATION, IDD_DIST_HTML,
                                        IDD_DIST_SUMMARY}));
  CString both, local;
  // The expected text is built from the same string resources, so rewording a string does not
  // break the test, but a wrong choice or order of paragraphs does.
  AfxFormatString1(both, IDS_DIST_BOTH_HTML, "");
  AfxFormatString1(local, IDS_DIST_LOCAL, WinPath(PathOf("out")).c_str());
  std::string expected = std::string(both) + std::string(local);
  // The summary's edit shows line ends as CR LF.
  std::string shown;
  for (char c : summary)
    if (c != '\r') shown += c;
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(boxes_.empty()) << testing::PrintToString(boxes_);
}

// No wizard is shown here: the options are written directly and the stages are made from them,
// which reaches combinations without clicking through the pages.
TEST_F(DistributionWizard, EachStageDescribesItselfForTheSummary) {
  qndCDistributionJob job(presentation_, nullptr);
  // Loaded before the assignments below, which then replace what was read.
  ASSERT_TRUE(job.LoadSettings());
  qndDistributionOptions& o = *job.GetOptions();
  job.GetFtpSettings()->server = "ftp.example";
  job.GetFtpSettings()->directory = "/site";
  o.outputPath = "C:\\out";
  o.floppyDrive = 'B';
  struct Case {
    LONG format, player, dynamicHtml, staticHtml, destination, floppy;
    // ids and args run in parallel: args[i] fills the first placeholder of string ids[i], and an
    // empty argument stands where nothing is checked.
    std::vector<UINT> ids;
    std::vector<const char*> args;
  };
  // Destination 0 is the output path unless the floppy flag is set: the second row expects drive
  // B, not C:\out. In the last row neither HTML kind is chosen, so the source stage adds nothing
  // and only the target's paragraph is left.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, {IDS_DIST_NO_PLAYER, IDS_DIST_LOCAL}, {"", "C:\\out"}},
      {1, 1, 0, 0, 0, 1, {IDS_DIST_PLAYER32, IDS_DIST_FLOPPY}, {"", "B"}},
      {1, 2, 0, 0, 2, 0, {IDS_DIST_PLAYER16, IDS_DIST_MAIL}, {"", ""}},
      {2, 1, 0, 0, 0, 0, {IDS_DIST_CD_ROM, IDS_DIST_LOCAL}, {"", "C:\\out"}},
      {3, 0, 0, 0, 1, 0, {IDS_DIST_PELLICOR, IDS_DIST_FTP}, {"", "ftp.example"}},
      {4, 0, 1, 1, 1, 0, {IDS_DIST_BOTH_HTML, IDS_DIST_FTP}, {"", "ftp.example"}},
      {4, 0, 1, 0, 0, 0, {IDS_DIST_DYNAMIC_HTML, IDS_DIST_LOCAL}, {"", "C:\\out"}},
      {4, 0, 0, 1, 0, 0, {IDS_DIST_STATIC_HTML, IDS_DIST_LOCAL}, {"", "C:\\out"}},
      {4, 0, 0, 0, 0, 0, {IDS_DIST_LOCAL}, {"C:\\out"}},
  };
  for (const Case& c : cases) {
    // The row's choices as one number: format 1, destination 2 and player 2 give 122. The last
    // three rows all give 400, so a failure there is told apart by its text.
    SCOPED_TRACE(c.format * 100 + c.destination * 10 + c.player);
    o.format = c.format;
    o.player = c.player;
    o.dynamicHtml = c.dynamicHtml;
    o.staticHtml = c.staticHtml;
    o.destination = c.destination;
    o.useFloppy = c.floppy;
    CString text;
    // Both stages append to one string, source first. The stages are created again for each row,
    // after the options have been set.
    job.CreateSourceStage()->Describe(text);
    job.CreateTargetStage()->Describe(text);
    CString expected;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      CString paragraph;
      // Every paragraph is offered the FTP directory as second argument; a string without a second
      // placeholder leaves it out.
      AfxFormatString2(paragraph, c.ids[i], c.args[i], "/site");
      expected += paragraph;
    }
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(DistributionWizard, AMissingFolderIsCreatedOnlyWhenTheUserAgrees) {
  // Two levels are missing, so agreeing must create the parent as well as the folder itself.
  const std::string missing = WinPath(PathOf("new")) + "\\deeper";
  qndCDistributionJob job(presentation_, &driver_);
  std::vector<UINT> pages;
  Run(job, {
      [&] { Press(PSBTN_NEXT); },
      [&] { Click(IDC_FMT_PRESENTATION); Press(PSBTN_NEXT); },
      [&] {
        Click(IDC_DEST_LOCAL);
        Type(IDC_DEST_PATH, missing);
        // The answer is set before Next is pressed, because the question comes up and is answered
        // within that press.
        answers_ = {IDCANCEL};
        Press(PSBTN_NEXT);
      },
      [&] {
        // After Cancel the destination page must still be current, and not even the outer folder
        // may have been made.
        pages.push_back(PageId());
        EXPECT_FALSE(fs::exists(folder / "new"));
        answers_ = {IDOK};
        Press(PSBTN_NEXT);
      },
      [&] { pages.push_back(PageId()); },
  });
  EXPECT_EQ(pages, (std::vector<UINT>{IDD_DIST_DESTINATION, IDD_DIST_PLAYER}));
  EXPECT_TRUE(fs::is_directory(folder / "new" / "deeper"));
  // The question is asked on each attempt: once for Cancel and once for OK.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "The directory " + missing + " does not exist. Create it?");
}

// Next on the FTP page checks the account; the page stays when it fails.
void DistributionWizard::LeaveTheFtpPage(const qndtest::FtpServer& server, std::vector<UINT>& pages) {
  qndCDistributionJob job(presentation_, &driver_);
  qndCPublishJob::SetFtpLibraryName(nullptr);
  // Four presses of Next lead to the FTP page: from the welcome, format and destination pages and
  // then from the HTML page, since the source stage's page comes before the target's.
  Run(job, {
      [&] { Press(PSBTN_NEXT); },
      [&] {
        Click(IDC_FMT_HTML);
        Click(IDC_FMT_STATIC);
        Press(PSBTN_NEXT);
      },
      [&] { Click(IDC_DEST_FTP); Press(PSBTN_NEXT); },
      [&] { Press(PSBTN_NEXT); },
      [&] {
        // Recorded on arrival, and again one step after Next. Two equal IDs therefore mean that
        // the wizard did not move.
        pages.push_back(PageId());
        Type(IDC_FTP_SERVER, server.address());
        Type(IDC_FTP_USER, "good");
        Type(IDC_FTP_PASSWORD, "wrong");
        Type(IDC_FTP_DIRECTORY, "/site");
        Press(PSBTN_NEXT);
      },
      [&] { pages.push_back(PageId()); },
  });
}

TEST_F(DistributionWizard, WithoutTheFtpLibraryNextOnTheFtpPageDoesNothing) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  qndCPublishJob::SetFtpLibraryName("no-such-library.so");
  std::vector<UINT> pages;
  LeaveTheFtpPage(server, pages);
  EXPECT_EQ(pages, (std::vector<UINT>{IDD_DIST_FTP, IDD_DIST_FTP}));
  EXPECT_TRUE(boxes_.empty()) << testing::PrintToString(boxes_);
}

TEST_F(DistributionWizard, AWrongPasswordIsSaidAndTheFtpPageStays) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // The directory typed on the page exists on the server, so a missing directory cannot be what
  // holds the page back.
  fs::create_directory(server.root() / "site");
  std::vector<UINT> pages;
  LeaveTheFtpPage(server, pages);
  EXPECT_EQ(pages, (std::vector<UINT>{IDD_DIST_FTP, IDD_DIST_FTP}));
  ASSERT_EQ(boxes_.size(), 1u) << testing::PrintToString(boxes_);
  EXPECT_EQ(boxes_[0], "Password is incorrect");
}

// The colour buttons of the package and HTML pages show the stored colours
// and hand a chosen one to the options when the page is left.
TEST_F(DistributionWizard, TheColourButtonsShowAndKeepTheirColours) {
  fs::create_directories(folder / "out");
  struct Button {
    int id;
    const char* setting;
    // COLORREF is 0x00BBGGRR, so 0x000000FF is pure red. The two colours differ in every row;
    // otherwise a button that ignored the new colour would go unnoticed.
    COLORREF stored, chosen;
    // A pointer to member ties each button to the option that must receive its colour, so one loop
    // can check them all.
    COLORREF qndDistributionOptions::*field;
  };
  struct Case {
    LONG htmlFormat;
    UINT page;
    std::vector<Button> buttons;
  };
  const Case cases[] = {
      {3, IDD_DIST_PELLICOR,
       {{IDC_PEL_BACKGROUND, "Web Background Color", 0x00102030, 0x00405060, &qndDistributionOptions::pageBackground},
        {IDC_PEL_TEXT, "Web Text Color", 0x00706050, 0x000000FF, &qndDistributionOptions::pageText}}},
      {4 + 16, IDD_DIST_HTML,
       {{IDC_HTML_MARGIN, "Dynamic BG Color", 0x00336699, 0x00996633, &qndDistributionOptions::marginColour}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // The settings are written before the job exists, so the wizard opens with them. Each colour
    // is stored as the four bytes of its COLORREF.
    bxCUserRegSettings store;
    store.WriteInt(kDistributionSection, "HTML Format", c.htmlFormat);
    store.WriteString(kDistributionSection, "Output Path", WinPath(PathOf("out")).c_str());
    for (const Button& b : c.buttons) store.WriteBinary(kDistributionSection, b.setting, &b.stored, sizeof b.stored);
    qndCDistributionJob job(presentation_, &driver_);
    std::vector<COLORREF> shown;
    UINT page = 0;
    // The format page is left without a click, because the stored format has already made the
    // choice there.
    Run(job, {
        [&] { Press(PSBTN_NEXT); },
        [&] { Press(PSBTN_NEXT); },
        [&] { Click(IDC_DEST_LOCAL); Press(PSBTN_NEXT); },
        [&] {
          page = PageId();
          for (const Button& b : c.buttons) {
            auto* button = dynamic_cast<bxCColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(PageWindow(), b.id)));
            // A failure here leaves only this step, before Next is pressed. The driver then
            // cancels the wizard, and the size check after the run stops the test.
            ASSERT_NE(button, nullptr) << b.id;
            bxColor colour = 0;
            EXPECT_TRUE(button->GetColor(&colour));
            shown.push_back(colour);
            // This changes the button alone. The option is expected to follow when Next leaves the
            // page, which is why it is compared after the run.
            button->SendMessage(BX_CBM_SETCOLOR, TRUE, static_cast<LPARAM>(b.chosen));
          }
          Press(PSBTN_NEXT);
        },
    });
    EXPECT_EQ(page, c.page);
    ASSERT_EQ(shown.size(), c.buttons.size());
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ(shown[i], c.buttons[i].stored) << c.buttons[i].setting;
      EXPECT_EQ(job.GetOptions()->*c.buttons[i].field, c.buttons[i].chosen) << c.buttons[i].setting;
    }
    EXPECT_TRUE(boxes_.empty()) << testing::PrintToString(boxes_);
  }
}

// The progress window as the engine's progress object: its stage and bar,
// its owner disabled while it is open, and Cancel heard when it looks at
// its queue.
TEST_F(DistributionWizard, TheProgressWindowShowsTheStageAndHearsCancel) {
  const HWND main = AfxGetMainWnd()->m_hWnd;
  ASSERT_TRUE(::IsWindowEnabled(main));
  qndCPublishProgressDlg progress;
  // No owner is passed, yet the main window is expected to be disabled while the progress window
  // is open.
  ASSERT_TRUE(progress.Open(nullptr));
  const HWND window = progress.m_hWnd;
  EXPECT_TRUE(::IsWindowVisible(window));
  EXPECT_FALSE(::IsWindowEnabled(main)) << "as under a modal dialog";
  qxProgressSink& sink = progress;
  sink.begin("Writing the pages", 10);
  // A result of 0 tells the caller to go on; after Cancel the same call gives 1.
  EXPECT_EQ(sink.update(nullptr, 4), 0);
  char text[64] = {};
  ::GetDlgItemTextA(window, IDC_DIST_PROGRESS_TEXT, text, sizeof text);
  EXPECT_STREQ(text, "Writing the pages");
  EXPECT_EQ(::SendDlgItemMessageA(window, IDC_DIST_PROGRESS_BAR, PBM_GETPOS, 0, 0), 4);
  // With FALSE the message returns the upper limit, which must be the total given to begin(). The
  // position is the absolute count given to update(), not a percentage.
  EXPECT_EQ(::SendDlgItemMessageA(window, IDC_DIST_PROGRESS_BAR, PBM_GETRANGE, FALSE, 0), 10);
  ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  // The posted command is still waiting in the queue, and asking for the state does not dispatch
  // it.
  EXPECT_FALSE(progress.IsCancelled()) << "not before the queue is looked at";
  progress.HearWaitingMessages();
  EXPECT_TRUE(progress.IsCancelled());
  EXPECT_EQ(sink.update(nullptr, 5), 1);
  progress.Close();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(::IsWindowEnabled(main));
}

// The sheet as the user sees it, against the reviewed pictures.
TEST_F(DistributionWizard, ThePagesMatchTheirGoldens) {
  fs::create_directories(folder / "out");
  qndCDistributionJob job(presentation_, &driver_);
  std::map<std::string, std::string> differences;
  auto shoot = [&](const std::string& name) {
    ::RedrawWindow(Sheet(), nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::string shot = (fs::path(std::getenv("QND_TEST_TMP")) / (name + ".png")).string();
    // The result is kept under the picture's name and compared after the run, so one differing
    // picture does not prevent the later ones. A failed capture leaves a text other than "0" and
    // so fails as well.
    differences[name] = platform::display::SaveWindowPng(Sheet(), shot)
                            ? qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name + ".png")
                            : "not captured";
  };
  Run(job, {
      [&] { Press(PSBTN_NEXT); },
      [&] {
        Click(IDC_FMT_HTML);
        Click(IDC_FMT_DYNAMIC);
      },
      [&] { shoot("distribution_format"); Press(PSBTN_NEXT); },
      [&] {
        Click(IDC_DEST_LOCAL);
        // A fixed path is typed for the picture, as the test's own folder would vary the pixels
        // from run to run. The real folder replaces it before Next, so that no question about
        // creating it comes up.
        Type(IDC_DEST_PATH, "C:\\Publish\\Talk");
      },
      [&] {
        shoot("distribution_destination");
        Type(IDC_DEST_PATH, WinPath(PathOf("out")));
        Press(PSBTN_NEXT);
      },
      [&] { shoot("distribution_html"); },
  });
  for (const auto& [name, difference] : differences) EXPECT_EQ(difference, "0") << name;
  // A step that was never reached leaves no entry, and the loop above would pass over that in
  // silence.
  EXPECT_EQ(differences.size(), 3u);
}

}  // namespace
