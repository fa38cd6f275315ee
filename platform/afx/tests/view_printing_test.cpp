// Views made from their run-time class inside any window, and the print
// protocol of views: the steps in order, the page range, and the job it
// leaves on the printer.
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/gdi.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include "temp_path.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kSheetCommand = 0x7200;
// Shared log that SheetView's overrides append to. The tests compare it whole, so an extra,
// missing or reordered call fails them. SetUp empties it before each test.
std::vector<std::string> steps;

class SheetDoc : public CDocument {
 public:
  int commands = 0;

 protected:
  afx_msg void OnSheetCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SheetDoc, CDocument)
  ON_COMMAND(kSheetCommand, OnSheetCommand)
END_MESSAGE_MAP()

class SheetView : public CView {
  DECLARE_DYNCREATE(SheetView)
 public:
  UINT pages = 3;  // 0: the view does not know its last page

  // Replaces the base version without calling it, so the initial update runs no OnUpdate and logs
  // one step only.
  void OnInitialUpdate() override { steps.push_back("initial update"); }
  void OnDraw(CDC* dc) override { steps.push_back(dc->IsPrinting() ? "draw printing" : "draw"); }
  BOOL OnPreparePrinting(CPrintInfo* info) override {
    steps.push_back("prepare");
    // With pages at 0 the limit stays at the 0xFFFF that CPrintInfo starts with, which the print
    // code takes as an unknown last page.
    if (pages) info->SetMaxPage(pages);
    return DoPreparePrinting(info);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { steps.push_back("begin"); }
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    steps.push_back("print " + std::to_string(info->m_nCurPage));
    // Each page overwrites the rectangle, so a test sees that of the last page printed.
    drawRect = info->m_rectDraw;
    // The base OnPrint calls OnDraw, which is why every "print n" in the log is followed by "draw
    // printing".
    CView::OnPrint(dc, info);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { steps.push_back("end"); }
  CRect drawRect;

  DECLARE_MESSAGE_MAP()
};
// The view takes part in printing only through the two map entries below; CView's own map has
// neither command.
IMPLEMENT_DYNCREATE(SheetView, CView)
BEGIN_MESSAGE_MAP(SheetView, CView)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

class ViewTest : public testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    ASSERT_TRUE(parent_.CreateEx(0, CFrameWnd::FrameClass(), "Holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CRect(0, 0, 400, 300), nullptr, 0));
    // The document is a member of the fixture, so it must not delete itself when its last view
    // goes.
    doc_.m_bAutoDelete = FALSE;
  }
  void TearDown() override {
    // A test may already have destroyed the holder, so the handle is checked first.
    if (parent_.m_hWnd) parent_.DestroyWindow();
  }
  // A view of `viewClass` as a child of the plain holder window.
  CView* MakeView(const CRuntimeClass* viewClass) {
    auto* view = dynamic_cast<CView*>(viewClass->CreateObject());
    if (!view) return nullptr;
    // The view is on the heap and no test deletes it: PostNcDestroy does so when the window goes,
    // at the latest with the parent in TearDown.
    view->m_bAutoDelete = TRUE;
    CCreateContext context;
    // CView::OnCreate reads this context from the creation parameters and adds the view to the
    // document.
    context.m_pCurrentDoc = &doc_;
    context.m_pNewViewClass = viewClass;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &parent_, 0xE900, &context))
      return nullptr;
    return view;
  }

  CWinApp app_{"Views"};
  CWnd parent_;
  SheetDoc doc_;
};

TEST_F(ViewTest, AViewMadeFromItsClassWorksInAnyParent) {
  CView* view = MakeView(RUNTIME_CLASS(SheetView));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), &doc_);
  EXPECT_EQ(doc_.GetViews(), std::vector<CView*>{view});
  EXPECT_EQ(view->GetParentFrame(), nullptr);
  view->SendMessage(WM_INITIALUPDATE);
  view->Invalidate();
  // UpdateWindow paints at once, without a message loop, so "draw" is in the log before the
  // comparison.
  view->UpdateWindow();
  EXPECT_EQ(steps, (std::vector<std::string>{"initial update", "draw"}));
  // Commands the view does not take go to its document.
  EXPECT_TRUE(view->OnCmdMsg(kSheetCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(doc_.commands, 1);
  // A click activates nothing without a frame, and nothing breaks.
  EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, static_cast<WPARAM>(parent_.m_hWnd), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
            MA_ACTIVATE);
  // The view goes with its parent and leaves the document.
  parent_.DestroyWindow();
  EXPECT_TRUE(doc_.GetViews().empty());
}

class PrintTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The job file is named after the running test, so tests do not read each other's output. The
    // printer gets the full name, the file system calls the name without its first two characters.
    job_ = afx_testing::ScratchName(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ps");
    std::filesystem::remove(job_.substr(2));
    // A null entry clears the whole section, which leaves the printer added next as the only one
    // listed.
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", "Job Printer", ("qndraster," + job_).c_str());
    WriteProfileStringA("Job Printer", "Resolution", "50");
    // The default printer is given as name, driver and port, with the job file in the place of the
    // port.
    WriteProfileStringA("windows", "device", ("Job Printer,qndraster," + job_).c_str());
  }
  // Gives an empty string when the job file does not exist, so a search for a header line then
  // fails as it should.
  std::string JobText() const {
    std::ifstream in(job_.substr(2), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string job_;
};

TEST_F(PrintTest, PrintingDirectlyRunsTheProtocolOverEveryPage) {
  auto* view = static_cast<SheetView*>(MakeView(RUNTIME_CLASS(SheetView)));
  ASSERT_NE(view, nullptr);
  doc_.SetTitle("Ledger");
  // Sent as a real WM_COMMAND because OnFilePrint looks at the current message to tell direct
  // printing from printing with a dialog.
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  const std::vector<std::string> expected{"prepare",        "begin",   "print 1",        "draw printing", "print 2",
                                          "draw printing", "print 3", "draw printing", "end"};
  EXPECT_EQ(steps, expected);
  // Letter at 50 dots per inch.
  EXPECT_EQ(view->drawRect, CRect(0, 0, 425, 550));
  const std::string text = JobText();
  EXPECT_NE(text.find("%%Title: Ledger\n"), std::string::npos);
  EXPECT_NE(text.find("%%Pages: 3\n"), std::string::npos);
  // The application keeps the printer it printed on.
  EXPECT_NE(app_.m_hDevNames, 0u);
}

TEST_F(PrintTest, AViewThatDoesNotKnowItsLastPagePrintsOne) {
  auto* view = static_cast<SheetView*>(MakeView(RUNTIME_CLASS(SheetView)));
  ASSERT_NE(view, nullptr);
  view->pages = 0;
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  // Page 1 is printed; for page 2 OnPrepareDC clears m_bContinuePrinting and the loop stops before
  // StartPage, so neither "print 2" nor an empty page appears.
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "begin", "print 1", "draw printing", "end"}));
  EXPECT_NE(JobText().find("%%Pages: 1\n"), std::string::npos);
}

TEST_F(PrintTest, WithoutAPrinterNothingIsPrinted) {
  WriteProfileStringA("windows", "device", nullptr);
  WriteProfileStringA("devices", nullptr, nullptr);
  auto* view = static_cast<SheetView*>(MakeView(RUNTIME_CLASS(SheetView)));
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  // "prepare" is logged before DoPreparePrinting fails for want of a default printer. OnFilePrint
  // then returns at once, so there is no "begin" and no "end" to match it.
  EXPECT_EQ(steps, std::vector<std::string>{"prepare"});
  EXPECT_FALSE(std::filesystem::exists(job_.substr(2)));
}

}  // namespace
