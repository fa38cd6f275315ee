// Print jobs over a presentation of six slides (the sample's three and
// three with a rectangle of their own), on a file printer of 72 dpi: which slides a range, the
// reverse order and the selection give; the header and footer keywords of
// each kind; a printout that Ghostscript reads as pages of the paper asked
// for, its first page a reviewed picture; every error with its one message;
// Cancel in the Printing dialog, which leaves no file.
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/profile.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/print_dialog.h"
#include "app/qnddoc.h"
#include "shell/tests/shell_fixture.h"
#include "web/print/current_printer.h"
#include "web/print/printing_dlg.h"
#include "web/print/slide_print_jobs.h"
#include "web/web_services.h"

namespace {

constexpr char kPrinter[] = "File Printer";
constexpr int kSlides = 6;

class PrintJobTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override {
    // No CUPS server answers here: the default printer is WIN.INI's or none.
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    OpenShell("Print", RECT{0, 0, 640, 480}, false);
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", kPrinter, "qndraster,LPT1:");
    WriteProfileStringA(kPrinter, "Resolution", "72");
    WriteProfileStringA(kPrinter, "Landscape", nullptr);
    WriteProfileStringA("windows", "device", "File Printer,qndraster,LPT1:");
    UsePrinter(nullptr);
    ASSERT_TRUE(ReadDefaultPrinter(TRUE));
    // The sample's three slides and three more, each with a rectangle of
    // its own; the six as a file holds them.
    ASSERT_TRUE(doc->OnOpenDocument(QND_SAMPLE));
    for (int i = CountSlides(); i < kSlides; ++i) AddRectangle(AddPage(qxTypeSlide), i);
    const std::string fixture = Output("six.qsd");
    ASSERT_TRUE(doc->OnSaveDocument(fixture.c_str()));
    doc->DeleteContents();
    ASSERT_TRUE(doc->OnOpenDocument(fixture.c_str()));
    ASSERT_EQ(CountSlides(), kSlides);
    port = nullptr;
    ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, 0xFE04, &port), qxOK);
  }
  void TearDown() override { CloseShell(); }

  int CountSlides() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    LONG count = 0;
    qxCountObjects(Presentation(), &walk, &count);
    return static_cast<int>(count);
  }
  qxObject* Slide(int index) {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    qxGetNth(Presentation(), &walk, index, &slide);
    return slide;
  }
  // A rectangle of its own colour a little further right and down on each slide.
  static void AddRectangle(qxObject* slide, int index) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &item), qxOK);
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = static_cast<DWORD>(0x30 * index) | 0x0000C0u << (8 * (index % 3));
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
    qxGeometryAttrs geometry{};
    const LONG inch = 65536;
    // Left, top, width and height.
    const LONG frame[4] = {inch / 2 + index * inch, inch / 2 + index * inch / 2, 4 * inch, 3 * inch};
    for (int side = 0; side < 4; ++side) {
      geometry.frameStates[side] = geometry.boundsStates[side] = qxStateValid;
      geometry.frame[side] = geometry.bounds[side] = {qxUnitInches, frame[side]};
    }
    ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  }
  std::unique_ptr<bxCSlidePrintJob> MakeJob(LONG kind) {
    std::unique_ptr<bxCSlidePrintJob> job = kind == 0
                                                ? std::make_unique<bxCSlidePrintJob>(kind, Presentation(), port)
                                                : std::make_unique<bxCHandoutPrintJob>(kind, Presentation(), port);
    job->SetText(qndPrintPrinter, kPrinter);
    return job;
  }
  static std::vector<int> Items(bxCPrintJob& job) {
    std::vector<int> items;
    for (int cursor = 0; job.GetNextItem(cursor);) items.push_back(cursor);
    return items;
  }
  std::string Output(const std::string& name) { return (folder / name).string(); }
  void PrintToFile(bxCPrintJob& job, const std::string& path) {
    job.SetSetting(qndPrintToFile, 1);
    job.SetText(qndPrintFilePath, path.c_str());
    job.Print(&frame);
  }
  // The pages Ghostscript renders of the file at 72 dpi.
  std::vector<std::string> Render(const std::string& path) {
    const std::string pattern = Output("page-%d.png");
    qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r72 -sOutputFile='" + pattern + "' '" +
                           path + "'");
    std::vector<std::string> pages;
    for (int page = 1; std::filesystem::exists(Output("page-" + std::to_string(page) + ".png")); ++page)
      pages.push_back(Output("page-" + std::to_string(page) + ".png"));
    return pages;
  }

  qxObject* port = nullptr;
};

TEST_F(PrintJobTest, RangesGiveTheListedSlides) {
  const struct {
    const char* list;
    std::vector<int> slides;
  } kCases[] = {
      {"1,3,5-12", {1, 3, 5, 6}}, {"5-", {}}, {"-3", {1, 2, 3}}, {"", {}}, {"2,,4", {2, 4}}, {"6-4", {}},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<bxCSlidePrintJob> job = MakeJob(0);
    job->SetSetting(qndPrintRange, 3);
    job->SetText(qndPrintRangeList, c.list);
    EXPECT_EQ(Items(*job), c.slides) << '"' << c.list << '"';
  }
  std::unique_ptr<bxCSlidePrintJob> all = MakeJob(0);
  all->SetText(qndPrintRangeList, "2");
  EXPECT_EQ(Items(*all), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a list counts only in range mode 3";
  all->SetSetting(qndPrintRange, 4);
  EXPECT_EQ(Items(*all).size(), 6u);
}

TEST_F(PrintJobTest, ReverseOrderPrintsTheLastListedSlideFirst) {
  std::unique_ptr<bxCSlidePrintJob> job = MakeJob(0);
  job->SetSetting(bxPrintReverse, 1);
  job->SetSetting(qndPrintRange, 3);
  job->SetText(qndPrintRangeList, "2,4");
  EXPECT_EQ(Items(*job), (std::vector<int>{4, 2}));
  job->SetSetting(qndPrintRange, 1);
  EXPECT_EQ(Items(*job), (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST_F(PrintJobTest, RangeModeTwoPrintsExactlyTheSelection) {
  std::unique_ptr<bxCSlidePrintJob> job = MakeJob(0);
  job->SetSetting(qndPrintRange, 2);
  EXPECT_TRUE(Items(*job).empty()) << "nothing selected";
  ASSERT_EQ(qxSelect(port, Presentation(), Slide(1), 1), qxOK);
  ASSERT_EQ(qxSelect(port, Presentation(), Slide(4), 1), qxOK);
  EXPECT_EQ(Items(*job), (std::vector<int>{2, 5}));
  std::unique_ptr<bxCSlidePrintJob> portless = std::make_unique<bxCSlidePrintJob>(0, Presentation(), nullptr);
  portless->SetSetting(qndPrintRange, 2);
  EXPECT_TRUE(Items(*portless).empty());
}

TEST_F(PrintJobTest, HeaderKeywordsAreThoseOfTheKind) {
  const std::time_t started = 0;
  const struct {
    LONG kind;
    const char* text;
    const char* printed;
  } kCases[] = {
      {0, "Page # of #", "Page 2 of 5"}, {0, "Page #", "Page 2"},   {0, "Slide # of #", "Slide # of #"},
      {2, "Page # of #", "Page # of #"}, {2, "Slide # of #", "Page 2 of 5"}, {3, "Slide #", "Page 2"},
      {0, "Draft", "Draft"},             {0, "", ""},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<bxCSlidePrintJob> job = MakeJob(c.kind);
    EXPECT_EQ(std::string(job->ExpandHeaderText(c.text, 2, 5, started)), c.printed) << c.kind << " " << c.text;
  }
  std::unique_ptr<bxCSlidePrintJob> job = MakeJob(0);
  const std::string dated(job->ExpandHeaderText("Date; Page # of #", 2, 5, started));
  EXPECT_TRUE(dated.ends_with("; Page 2 of 5")) << dated;
  EXPECT_GT(dated.size(), std::string("; Page 2 of 5").size());
}

TEST_F(PrintJobTest, FourSlidesAPageWithHeaderAndFooterPrintTwoPagesOfThePaper) {
  QND_REQUIRE_PROGRAMS("gs", "compare", "identify");
  for (const BOOL portrait : {TRUE, FALSE}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    std::unique_ptr<bxCSlidePrintJob> job = MakeJob(0);
    job->SetSetting(qndPrintPerPage, 4);
    job->SetSetting(bxPrintPortrait, portrait);
    job->SetSetting(bxPrintHeader, 1);
    job->SetSetting(bxPrintFooter, 1);
    job->SetText(bxPrintHeaderText, "Quarterly review");
    job->SetText(bxPrintFooterText, "Page # of #");
    for (const LONG key : {bxPrintLeftMargin, bxPrintTopMargin, bxPrintRightMargin, bxPrintBottomMargin})
      job->SetSetting(key, 65536 / 2);
    const std::string path = Output(portrait ? "portrait.ps" : "landscape.ps");
    qndtest::RecordedMessageBoxes boxes;
    PrintToFile(*job, path);
    EXPECT_EQ(job->GetErrorCode(), bxPrintOK);
    EXPECT_TRUE(boxes.texts.empty());
    const std::vector<std::string> pages = Render(path);
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages)
      EXPECT_EQ(qndtest::CommandOutput("identify -format '%wx%h' '" + page + "'"), portrait ? "612x792" : "792x612");
    if (portrait) {
      EXPECT_EQ(qndtest::GoldenDifference(pages[0], GOLDEN_DIR "/four_slides_page1.png"), "0");
    }
    for (const std::string& page : pages) std::filesystem::remove(page);
  }
}

TEST_F(PrintJobTest, HandoutsPutTheRulesBesideEachSlide) {
  std::unique_ptr<bxCSlidePrintJob> job = MakeJob(2);
  job->SetSetting(qndPrintPerPage, 2);
  const std::string path = Output("handouts.ps");
  qndtest::RecordedMessageBoxes boxes;
  PrintToFile(*job, path);
  EXPECT_EQ(job->GetErrorCode(), bxPrintOK);
  EXPECT_TRUE(std::filesystem::exists(path));
  RECT slide{};
  RECT rules{};
  SplitPrintedCell(RECT{100, 50, 500, 250}, slide, rules);
  EXPECT_EQ(slide.right, 300 - 6) << "wider than high: the slide on the left";
  EXPECT_EQ(rules.left, 300 + 6);
  SplitPrintedCell(RECT{100, 300, 300, 700}, slide, rules);
  EXPECT_EQ(slide.bottom, 500 - 10) << "narrower than high: the slide on top";
  EXPECT_EQ(rules.top, 500 + 10);
}

TEST_F(PrintJobTest, ACustomPrintMasterTakesAsManySlidesAPageAsItHasPlaceholders) {
  qxObject* master = AddPage(qxTypePrintMaster);
  ASSERT_NE(master, nullptr);
  for (int i = 0; i < 3; ++i) {
    qxObject* placeholder = nullptr;
    ASSERT_EQ(qxAddNewObject(master, nullptr, static_cast<DWORD>(qxClassItem) | 0x41, &placeholder), qxOK);
  }
  std::unique_ptr<bxCSlidePrintJob> job = MakeJob(2);
  job->SetSetting(qndPrintCustomMaster, reinterpret_cast<LONG_PTR>(master));
  const std::string path = Output("master.ps");
  PrintToFile(*job, path);
  EXPECT_EQ(job->GetErrorCode(), bxPrintOK);
  EXPECT_GE(job->GetItemsPerPage(), 3);
  if (qndtest::HaveProgram("gs")) {
    EXPECT_EQ(Render(path).size(), kSlides / static_cast<size_t>(job->GetItemsPerPage()));
  }
}

// The default print master (layout 1: a slide and its handout rules)
// printed as handouts inside half-inch margins: nothing lies outside them.
TEST_F(PrintJobTest, HandoutsThroughTheDefaultPrintMasterStayInsideThePrintableArea) {
  QND_REQUIRE_PROGRAMS("gs", "convert");
  qxObject* master = AddPage(qxTypePrintMaster);
  qxPageProps props{};
  props.printLayoutState = qxStateValid;
  props.printLayout = 1;
  ASSERT_EQ(qxSetObjectProperties(master, &props), qxOK);
  for (const BOOL portrait : {TRUE, FALSE}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    std::unique_ptr<bxCSlidePrintJob> job = MakeJob(2);
    job->SetSetting(qndPrintCustomMaster, reinterpret_cast<LONG_PTR>(master));
    job->SetSetting(bxPrintPortrait, portrait);
    for (const LONG key : {bxPrintLeftMargin, bxPrintTopMargin, bxPrintRightMargin, bxPrintBottomMargin})
      job->SetSetting(key, 65536 / 2);
    const std::string path = Output("through_master.ps");
    PrintToFile(*job, path);
    ASSERT_EQ(job->GetErrorCode(), bxPrintOK);
    EXPECT_EQ(job->GetItemsPerPage(), 1);
    const std::vector<std::string> pages = Render(path);
    ASSERT_EQ(pages.size(), static_cast<size_t>(kSlides));
    const int width = portrait ? 612 : 792;
    const int height = portrait ? 792 : 612;
    for (const std::string& page : pages) {
      // What is drawn: its extent as ImageMagick trims the white around it.
      const std::string box = qndtest::CommandOutput("convert '" + page + "' -trim -format '%X %Y %w %h' info:");
      int left = 0;
      int top = 0;
      int w = 0;
      int h = 0;
      ASSERT_EQ(std::sscanf(box.c_str(), "+%d +%d %d %d", &left, &top, &w, &h), 4) << box;
      EXPECT_GE(left, 36) << page;
      EXPECT_GE(top, 36) << page;
      EXPECT_LE(left + w, width - 36) << page;
      EXPECT_LE(top + h, height - 36) << page;
      std::filesystem::remove(page);
    }
  }
}

TEST_F(PrintJobTest, EachFailureShowsItsTextOnce) {
  qxObject* bare = AddPage(qxTypePrintMaster);
  const struct {
    const char* name;
    int error;
    const char* text;
    std::function<void(bxCPrintJob&)> arrange;
  } kCases[] = {
      {"no printer", bxPrintFailed, "The printer could not be opened",
       [](bxCPrintJob& job) { job.SetText(qndPrintPrinter, ""); }},
      {"refused orientation", bxPrintRefusedOrientation, "does not accept the orientation",
       [](bxCPrintJob& job) {
         WriteProfileStringA(kPrinter, "Landscape", "0");
         job.SetSetting(bxPrintPortrait, 0);
       }},
      {"nothing to print", bxPrintNothing, "nothing to print",
       [](bxCPrintJob& job) {
         job.SetSetting(qndPrintRange, 3);
         job.SetText(qndPrintRangeList, "40-50");
       }},
      {"no placeholders", bxPrintNoPlaceholders, "no slide or speaker notes placeholders",
       [bare](bxCPrintJob& job) { job.SetSetting(qndPrintCustomMaster, reinterpret_cast<LONG_PTR>(bare)); }},
      {"device refused", bxPrintDeviceBase + 1, "The printer refused",
       [this](bxCPrintJob& job) { job.SetText(qndPrintFilePath, Output("missing/folder/out.ps").c_str()); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<bxCSlidePrintJob> job = MakeJob(2);
    job->SetSetting(qndPrintToFile, 1);
    job->SetText(qndPrintFilePath, Output("failed.ps").c_str());
    c.arrange(*job);
    qndtest::RecordedMessageBoxes boxes;
    job->Print(&frame);
    WriteProfileStringA(kPrinter, "Landscape", nullptr);
    EXPECT_EQ(job->GetErrorCode(), c.error);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find(c.text), std::string::npos) << boxes.texts[0];
    EXPECT_FALSE(std::filesystem::exists(Output("failed.ps")));
  }
}

// Presses the Printing dialog's Cancel with the mouse once the first page is done.
class CancellingJob : public bxCSlidePrintJob {
 public:
  using bxCSlidePrintJob::bxCSlidePrintJob;
  void OnEndPage(HDC dc, int page, int pageCount) override {
    bxCSlidePrintJob::OnEndPage(dc, page, pageCount);
    if (page != 0 || GetPrintingDialog() == nullptr) return;
    // Input for another window while the job prints, and a notice for it.
    if (other != 0) {
      ::PostMessageA(other, WM_KEYDOWN, 'A', 0);
      ::PostMessageA(other, WM_APP, 0, 0);
    }
    char text[64] = {};
    ::GetDlgItemTextA(GetPrintingDialog()->m_hWnd, kPrintingPageId, text, sizeof text);
    shownText = text;
    const std::string shot = (std::filesystem::path(std::getenv("QND_TEST_TMP")) / "printing.png").string();
    look = platform::display::SaveWindowPng(GetPrintingDialog()->m_hWnd, shot)
               ? qndtest::GoldenDifference(shot, GOLDEN_DIR "/printing.png")
               : "no snapshot";
    RECT button{};
    ::GetWindowRect(::GetDlgItem(GetPrintingDialog()->m_hWnd, IDCANCEL), &button);
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
  }
  std::string shownText;
  std::string look;
  HWND other = 0;
};

// Records what reaches it.
class RecordingWindow : public CWnd {
 public:
  std::vector<UINT> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_APP) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(PrintJobTest, CancelInThePrintingDialogLeavesNoFile) {
  RecordingWindow other;
  ASSERT_TRUE(other.CreateEx(0, qndtest::FrameworkWindowClass("PrintJobOther"), "Other", WS_POPUP | WS_VISIBLE,
                             RECT{400, 300, 500, 400}, nullptr, 0));
  CancellingJob job(0, Presentation(), port);
  job.other = other.m_hWnd;
  job.SetText(qndPrintPrinter, kPrinter);
  const std::string path = Output("cancelled.ps");
  qndtest::RecordedMessageBoxes boxes;
  PrintToFile(job, path);
  EXPECT_EQ(job.shownText, "(Page 1 of 6)");
  if (qndtest::HaveProgram("compare")) {
    EXPECT_EQ(job.look, "0") << "the Printing dialog as reviewed";
  }
  EXPECT_EQ(job.GetErrorCode(), bxPrintCancelled);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(boxes.texts.empty()) << "a cancelled job says nothing";
  EXPECT_EQ(job.GetPrintingDialog(), nullptr);
  EXPECT_EQ(other.heard, (std::vector<UINT>{WM_APP})) << "only the Printing dialog takes input while the job prints";
  other.DestroyWindow();
}

// The sample's handouts, two a page, as the program prints them from the
// Print dialog; the desktop test compares its printout with these pages.
TEST_F(PrintJobTest, TheSamplesHandoutsTwoAPageAsReviewed) {
  QND_REQUIRE_PROGRAMS("gs", "compare");
  bxCQndDoc sample;
  ASSERT_TRUE(sample.OnOpenDocument(QND_SAMPLE));
  bxCHandoutPrintJob job(2, sample.GetPresentation(), nullptr);
  job.SetText(qndPrintPrinter, kPrinter);
  job.SetSetting(qndPrintWhat, 2);
  job.LoadPrintPreferences();
  job.LoadPageSetup();
  job.SetSetting(qndPrintPerPage, 2);
  const std::string path = Output("sample.ps");
  PrintToFile(job, path);
  EXPECT_EQ(job.GetErrorCode(), bxPrintOK);
  const std::vector<std::string> pages = Render(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(qndtest::GoldenDifference(pages[0], GOLDEN_DIR "/sample_handouts_1.png"), "0");
  EXPECT_EQ(qndtest::GoldenDifference(pages[1], GOLDEN_DIR "/sample_handouts_2.png"), "0");
  sample.DeleteContents();
}

TEST_F(PrintJobTest, WithoutADefaultPrinterNoJobIsMade) {
  bxCWebServices web;
  ASSERT_NE(web.CreatePrintJob(0), nullptr);
  WriteProfileStringA("windows", "device", nullptr);
  UsePrinter(nullptr);
  EXPECT_FALSE(ReadDefaultPrinter(TRUE));
  EXPECT_EQ(web.CreatePrintJob(0), nullptr);
  EXPECT_EQ(web.CreatePrintJob(2), nullptr);
}

TEST_F(PrintJobTest, ANewJobTakesTheCurrentPrinterTheKindAndThePageSetup) {
  qxPageSetupAttrs setup{};
  setup.setup = 1;
  setup.headerOnState = setup.headerState = setup.landscapeState = setup.leftState = qxStateValid;
  setup.headerOn = 1;
  setup.header = "Handout";
  setup.landscape = 1;
  setup.left = {qxUnitInches, 65536};
  ASSERT_EQ(qxSetPageSetup(Presentation(), &setup), qxOK);
  bxCWebServices web;
  std::unique_ptr<qndPrintJob> job = web.CreatePrintJob(3);
  ASSERT_NE(job, nullptr);
  auto* printing = dynamic_cast<bxCPrintJob*>(job.get());
  ASSERT_NE(printing, nullptr);
  EXPECT_FALSE(printing->LoadPageSetup()) << "no active document here";
  bxCHandoutPrintJob notes(3, Presentation(), port);
  ASSERT_TRUE(notes.LoadPageSetup());
  EXPECT_EQ(notes.GetSetting(bxPrintHeader, 0), 1);
  EXPECT_EQ(notes.GetSetting(bxPrintPortrait, 1), 0);
  EXPECT_EQ(notes.GetSetting(bxPrintLeftMargin, 0), 65536);
  CString header;
  notes.GetText(bxPrintHeaderText, header);
  EXPECT_EQ(std::string(header), "Handout");
  CString printer;
  job->GetText(qndPrintPrinter, printer);
  EXPECT_EQ(std::string(printer), kPrinter);
  EXPECT_EQ(job->GetSetting(qndPrintWhat, -1), 3);
  CString document;
  EXPECT_FALSE(job->GetText(bxPrintDocName, document)) << "no active document to name";
}

}  // namespace
