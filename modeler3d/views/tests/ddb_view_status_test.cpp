// The base view's status messages, elapsed time and progress bar, read
// back from the main frame's status bar.
#include <platform/gdi.h>

#include "images/view_messages.h"
#include "views/tests/view_fixture.h"
#include "views/view_string_ids.h"

namespace viewstest {
namespace {

using StatusTest = ViewTest;

TEST_F(StatusTest, FrameTextsCarryTheElapsedTimeSinceTimingStarted) {
  Open(600, 400);
  view->StartTiming();
  clock->advance(65'000);
  Notify(kViewStatusRenderingFrame, 3, 10);
  EXPECT_STREQ(StatusText(), "Rendering frame 3 of 10.  Elapsed Time: 0:01:05");
  EXPECT_STREQ(view->StatusText(), "Rendering frame 3 of 10.  ");

  struct Case {
    int kind;
    const char* text;
  };
  clock->advance(90'000'000 - 65'000);
  for (const Case& c : {Case{kViewStatusOptimizingFrame, "Optimizing frame 4 of 9.  Elapsed Time: 25:00:00"},
                        Case{kViewStatusCompressingHeader, "Compressing header 4 of 9...Elapsed Time: 25:00:00"},
                        Case{kViewStatusCompressingTrailer, "Compressing trailer 4 of 9...Elapsed Time: 25:00:00"}}) {
    Notify(c.kind, 4, 9);
    EXPECT_STREQ(StatusText(), c.text) << c.kind;
  }
}

TEST_F(StatusTest, AfterAResetFrameTextsShowNoTime) {
  Open(600, 400);
  view->StartTiming();
  clock->advance(3'000);
  Notify(kViewStatusOptimizingImage);
  EXPECT_STREQ(StatusText(), "Optimizing image...");
  EXPECT_EQ(view->StartTime(), 0u);
  clock->advance(7'000);
  Notify(kViewStatusRenderingFrame, 1, 2);
  EXPECT_STREQ(StatusText(), "Rendering frame 1 of 2.  ");
}

TEST_F(StatusTest, PlainKindsSetTheirTextOrEmptyIt) {
  Open(600, 400);
  struct Case {
    int kind;
    const char* text;
  };
  for (const Case& c : {Case{kViewStatusStretchingBackground, "Stretching background to fit..."}, Case{8, ""},
                        Case{kViewStatusStep1, ""}, Case{kViewStatusStep2, ""}, Case{42, ""}}) {
    view->SetStatusText("before");
    Notify(c.kind);
    EXPECT_STREQ(StatusText(), c.text) << c.kind;
  }
  char selection[] = "Text 1";
  PointerArray bevel(kViewStatusBeveling, 1);
  bevel.SetPointerAt(0, selection);
  view->HandleMessage(&bevel);
  EXPECT_STREQ(StatusText(), "Beveling selection...");
  Notify(kViewStatusBeveling);
  EXPECT_STREQ(StatusText(), "");
}

TEST_F(StatusTest, DisabledMainWindowSilencesBevelAndSteps) {
  Open(600, 400);
  frame.EnableWindow(FALSE);
  for (int kind : {kViewStatusStep1, kViewStatusStep2}) {
    view->SetStatusText("modal");
    Notify(kind);
    EXPECT_STREQ(StatusText(), "modal") << kind;
  }
  Notify(kViewStatusBeveling);
  EXPECT_STREQ(StatusText(), "");
}

TEST_F(StatusTest, RequestsGoToTheToolsTheDocumentAndTheModelView) {
  Open(600, 400);
  requests.modelView = view;
  for (int kind : {kViewStatusSelectTextTool, kViewStatusSelectSelectionTool, kViewStatusUpdateSelection,
                   kViewStatusBeginBusy, kViewStatusEndBusy, kViewStatusImportedObjectName}) {
    view->SetStatusText("before");
    Notify(kind);
    EXPECT_STREQ(StatusText(), "") << kind;
  }
  EXPECT_EQ(requests.calls,
            (std::vector<std::string>{"SelectTool 117", "SelectTool 110", "UpdateSelectionInDevice", "BeginBusy",
                                      "EndBusy", "SetNewObjectName 209"}));
  ZTDDBView* active = nullptr;
  PointerArray ask(kViewStatusActiveModelView, 1);
  ask.SetPointerAt(0, &active);
  view->HandleMessage(&ask);
  EXPECT_EQ(active, view);
}

TEST_F(StatusTest, FaceQueryAnswersOneForAnExactFaceOnly) {
  Open(600, 400);
  requests.faces = {"Arial", "Times New Roman"};
  struct Case {
    const char* face;
    int32_t answer;
    const char* status;
  };
  for (const Case& c : {Case{"Arial", 1, "before"}, Case{"arial", 0, ""}, Case{"Arial ", 0, ""}}) {
    view->SetStatusText("before");
    int32_t answer = -5;
    PointerArray query(kViewStatusFaceListed, 2);
    query.SetPointerAt(0, const_cast<char*>(c.face));
    query.SetPointerAt(1, &answer);
    view->HandleMessage(&query);
    EXPECT_EQ(answer, c.answer) << c.face;
    EXPECT_STREQ(StatusText(), c.status) << c.face;
  }
}

TEST_F(StatusTest, BandsShowTheElapsedTimeWhileTimingRuns) {
  Open(200, 120);
  Notify(kViewStatusRenderingFrame, 2, 5);
  view->StartTiming();
  clock->advance(61'000);
  const Rect bounds{0, 0, 200, 100};
  view->StartRows(0, &bounds);
  view->BeginUpdate(&bounds);
  const PixelFormat format(68);
  std::vector<uint8_t> row(200 * 4, 0x80);
  for (int y = 0; y < view->BandRows(); ++y) view->PutNextRow(row.data(), &format);
  EXPECT_STREQ(StatusText(), "Rendering frame 2 of 5.  Elapsed Time: 0:01:01");
}

// The width of the progress string in the font the status bar draws with.
int TextWidth(CWnd& bar, UINT id) {
  CString text;
  text.LoadString(id);
  HDC dc = ::GetDC(bar.m_hWnd);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
  SelectObject(dc, old);
  ::ReleaseDC(bar.m_hWnd, dc);
  return extent.cx;
}

CRect ChildRect(CWnd& parent, CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

TEST_F(StatusTest, ProgressBarSitsBesideItsTextAndMoves) {
  Open(600, 400);
  const int w = TextWidth(statusBar, IDS_INITIALIZING_SHADED);
  CRect barClient;
  statusBar.GetClientRect(&barClient);
  ASSERT_EQ(barClient.Width(), 600);
  ASSERT_LT(w + 160, 600);

  Progress(1, 40);
  CProgressCtrl* bar = view->ProgressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(ChildRect(statusBar, *bar), CRect(w + 10, 3, w + 160, barClient.Height() - 2));
  EXPECT_EQ(bar->GetDlgCtrlID(), static_cast<int>(kProgressBarId));
  EXPECT_EQ(bar->GetPos(), 40);
  EXPECT_STREQ(StatusText(), "Initializing shaded mode");

  Progress(1, 60);
  EXPECT_EQ(view->ProgressBar(), bar);
  EXPECT_EQ(bar->GetPos(), 60);

  Progress(0, -1);
  EXPECT_EQ(view->ProgressBar(), nullptr);
  EXPECT_FALSE(view->ProgressShown());
  EXPECT_STREQ(StatusText(), "");
  EXPECT_EQ(::GetWindow(statusBar.m_hWnd, GW_CHILD), HWND{0});
}

TEST_F(StatusTest, NarrowStatusBarsShortenOrRefuseTheBar) {
  Open(600, 400);
  const int w = TextWidth(statusBar, IDS_INITIALIZING_SHADED);
  struct Case {
    int width;
    bool made;
  };
  for (const Case& c : {Case{w + 100, true}, Case{w + 60, true}, Case{w + 59, false}}) {
    frame.SetWindowPos(nullptr, 0, 0, c.width, 400, SWP_NOZORDER | SWP_NOMOVE);
    frame.RecalcLayout();
    Progress(1, 30);
    EXPECT_TRUE(view->ProgressShown()) << c.width;
    ASSERT_EQ(view->ProgressBar() != nullptr, c.made) << c.width;
    if (c.made) {
      EXPECT_EQ(ChildRect(statusBar, *view->ProgressBar()).right, c.width - 5);
    }
    // Without a bar the positions are ignored.
    Progress(1, 70);
    Progress(0, 0);
  }
}

TEST_F(StatusTest, DisabledMainWindowShowsNoProgress) {
  Open(600, 400);
  frame.EnableWindow(FALSE);
  view->SetStatusText("modal");
  Progress(1, 40);
  EXPECT_EQ(view->ProgressBar(), nullptr);
  EXPECT_FALSE(view->ProgressShown());
  EXPECT_STREQ(StatusText(), "modal");
}

TEST_F(StatusTest, WithoutMainWindowNothingIsShown) {
  Open(600, 400);
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(view->GetStatusBar(), nullptr);
  Progress(1, 40);
  EXPECT_EQ(view->ProgressBar(), nullptr);
  Notify(kViewStatusRenderingFrame, 1, 1);
  Notify(kViewStatusStep1);
  EXPECT_STREQ(StatusText(), "");
}

}  // namespace
}  // namespace viewstest
