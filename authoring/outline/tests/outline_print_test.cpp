// Outline print jobs printed by the outline view of the active tabbed view
// to a file printer of 144 dpi, its pages rendered by Ghostscript: the
// sample's outline as reviewed, an outline of many pages, each with its
// lines from the body's top, pages of whole lines, the screen's layout
// kept after printing, and the screen's indents kept at 600 dpi.
#include <platform/profile.h>
#include <qnden50/text.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/qnddoc.h"
#include "outline/outline_print_source.h"
#include "outline/outline_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"
#include "shell/tests/shell_fixture.h"
#include "web/print/current_printer.h"

namespace {

constexpr char kPrinter[] = "File Printer";

class OutlinePrintTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override {
    // No CUPS server answers here: the default printer is WIN.INI's.
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    bxUseOutlineView();
    ASSERT_NO_FATAL_FAILURE(OpenShell("outline_print", RECT{0, 0, 900, 700}, true));
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", kPrinter, "qndraster,LPT1:");
    WriteProfileStringA(kPrinter, "Resolution", "144");
    WriteProfileStringA(kPrinter, "Landscape", nullptr);
    WriteProfileStringA("windows", "device", "File Printer,qndraster,LPT1:");
    UsePrinter(nullptr);
    ASSERT_TRUE(ReadDefaultPrinter(TRUE));
  }
  void TearDown() override {
    frame.SetActiveView(nullptr, FALSE);
    if (tab && tab->m_hWnd) tab->DestroyWindow();
    tab.reset();
    CloseShell();
    bxSetFixedViewClass(1, nullptr);
  }
  void Open(int width = 640) {
    CCreateContext context{};
    context.m_pCurrentDoc = doc.get();
    tab = std::make_unique<bxCQndTabView>();
    ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, 400}, &frame,
                            AFX_IDW_PANE_FIRST, &context));
    frame.SetActiveView(tab.get(), FALSE);
    tab->SendMessage(WM_INITIALUPDATE);
    ASSERT_TRUE(tab->SwitchView(1, -1));
    qndtest::PumpMessages();
    view = dynamic_cast<bxCOutlineView*>(tab->GetViewAt(1));
    ASSERT_NE(view, nullptr);
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    bxOutlineModel& model = view->Model();
    for (long i = 0; const bxOutlinePara* para = model.Para(i); ++i)
      if (model.IsInTitleItem(para) && !model.IsPlaceholder(para) && !para->text.empty()) titles.push_back(para->text);
    return titles;
  }
  // The outline job printed to a file, its pages rendered at `dpi` (the printer's 144 unless told).
  std::vector<std::string> PrintedPages(bxCOutlinePrintJob& job, int dpi = 144) {
    const std::string path = (folder / "outline.ps").string();
    job.SetText(qndPrintPrinter, kPrinter);
    job.SetSetting(qndPrintToFile, 1);
    job.SetText(qndPrintFilePath, path.c_str());
    job.Print(&frame);
    EXPECT_EQ(job.GetErrorCode(), bxPrintOK);
    const std::string pattern = (folder / "page-%d.png").string();
    qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r" + std::to_string(dpi) + " -sOutputFile='" + pattern + "' '" +
                           path + "'");
    std::vector<std::string> pages;
    for (int page = 1;; ++page) {
      const std::string name = (folder / ("page-" + std::to_string(page) + ".png")).string();
      if (!std::filesystem::exists(name)) return pages;
      pages.push_back(name);
    }
  }
  // The darkest value (0 black, 1 white) ImageMagick finds in the band.
  static std::string Darkest(const std::string& page, const RECT& band) {
    const std::string geometry = std::to_string(band.right - band.left) + "x" + std::to_string(band.bottom - band.top) +
                                 "+" + std::to_string(band.left) + "+" + std::to_string(band.top);
    return qndtest::CommandOutput("convert '" + page + "' -crop " + geometry + " +repage -format '%[fx:minima]' info:");
  }

  std::unique_ptr<bxCQndTabView> tab;
  bxCOutlineView* view = nullptr;
  bxCOutlineViewPrintSource source;
};

// The first page holds the sample's slide titles, each after its numbered
// box, and their bodies below them.
TEST_F(OutlinePrintTest, TheSamplesOutlinePrintsAsReviewed) {
  QND_REQUIRE_PROGRAMS("gs", "compare");
  ASSERT_TRUE(doc->OnOpenDocument(QND_SAMPLE));
  ASSERT_NO_FATAL_FAILURE(Open());
  bxCOutlinePrintJob job(Presentation(), nullptr, &source);
  const std::vector<std::string> pages = PrintedPages(job);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(qndtest::GoldenDifference(pages[0], GOLDEN_DIR "/sample_outline_print.png"), "0");
}

TEST_F(OutlinePrintTest, AnOutlineOfManyPagesStartsEachAtTheTopAndTheScreenKeepsItsLayout) {
  QND_REQUIRE_PROGRAMS("gs", "convert");
  std::string outline;
  for (int i = 1; i <= 120; ++i) {
    char title[32];
    std::snprintf(title, sizeof title, "Title%03d\n", i);
    outline += title;
  }
  // A body paragraph that wraps on the narrow screen, not on the paper.
  outline += "\tthe last body runs on past the narrow screen\n";
  ASSERT_EQ(qxImportOutlineText(Presentation(), outline.c_str(), 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open(360));
  const long last = static_cast<long>(view->Model().ParaCount()) - 1;
  ASSERT_TRUE(view->LayoutParagraph(last));
  const int screenLines = view->Model().Para(last)->lineCount;
  ASSERT_GT(screenLines, 1);

  bxCOutlinePrintJob job(Presentation(), nullptr, &source);
  const std::vector<std::string> pages = PrintedPages(job);
  ASSERT_GE(pages.size(), 3u);
  // Every page starts with a line at the body's top.
  const RECT body = job.GetLayout().body;
  for (const std::string& page : pages)
    EXPECT_NE(Darkest(page, RECT{body.left, body.top, body.right, body.top + 40}), "1") << page;
  ASSERT_TRUE(view->LayoutParagraph(last));
  EXPECT_EQ(view->Model().Para(last)->lineCount, screenLines) << "the screen lays the paragraph out anew";
}

// A page holds whole lines: the line that does not fit under the last one
// starts the next page and is not also drawn cut off at this one's foot.
TEST_F(OutlinePrintTest, APageDrawsOnlyTheLinesThatFitWhole) {
  ASSERT_EQ(qxImportOutlineText(Presentation(), "One\nTwo\nThree\nFour\n", 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open());
  const RECT paper{0, 0, 400, 100};
  HDC screen = ::GetDC(0);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, paper.right, paper.bottom);
  ::ReleaseDC(0, screen);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::FillRect(dc, &paper, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  bxOutlineDrawContext context = view->GetDrawContext();
  context.printing = 1;
  context.dc = dc;
  context.textRect = context.clipRect = paper;
  context.lineHeight = 30;  // three lines a page and 10 pixels over
  std::vector<bxOutlinePage> pages;
  ASSERT_EQ(view->Paginate(context, pages), 2);
  context.firstPara = pages[0].para;
  context.firstLine = pages[0].line;
  view->DrawLines(dc, context);
  const auto ink = [dc](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 400; ++x) count += GetPixel(dc, x, y) != RGB(255, 255, 255);
    return count;
  };
  EXPECT_GT(ink(0, 90), 0);
  EXPECT_EQ(ink(90, 100), 0) << "the fourth line belongs to the second page";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

// The layout the job gives the view, kept.
class KeptLayoutSource : public bxCOutlineViewPrintSource {
 public:
  LONG PaginateForPrint(bxOutlinePrintLayout& layout, std::vector<bxOutlinePageStart>& pages) override {
    kept = layout;
    return bxCOutlineViewPrintSource::PaginateForPrint(layout, pages);
  }
  bxOutlinePrintLayout kept{};
};

TEST_F(OutlinePrintTest, AtSixHundredDotsEachLevelIsIndentedAsOnTheScreen) {
  QND_REQUIRE_PROGRAMS("gs", "convert");
  WriteProfileStringA(kPrinter, "Resolution", "600");
  UsePrinter(nullptr);
  ASSERT_TRUE(ReadDefaultPrinter(TRUE));
  ASSERT_EQ(qxImportOutlineText(Presentation(), "HHH\n\tHHH\n\t\tHHH\n\t\t\tHHH\n", 0, nullptr), qxOK);
  ASSERT_NO_FATAL_FAILURE(Open());
  HDC screen = ::GetDC(0);
  const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(0, screen);
  ASSERT_GT(screenDpi, 0);
  KeptLayoutSource kept;
  bxCOutlinePrintJob job(Presentation(), nullptr, &kept);
  // Rendered at the screen's resolution, paper pixels are screen pixels.
  const std::vector<std::string> pages = PrintedPages(job, screenDpi);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_GT(kept.kept.lineHeight, 0);
  const bxOutlineModel& model = view->Model();
  const long title = static_cast<long>(model.ParaCount()) - 4;
  // The left edge of the ink right of the markers on the paragraph's
  // printed line, from the body's left, in screen pixels.
  const int bodyLeft = static_cast<int>(kept.kept.body.left * screenDpi / 600);
  const int markers = 46;
  const auto inkLeft = [&](long para) {
    const LONG top = kept.kept.body.top + para * kept.kept.lineHeight;
    const int y = static_cast<int>(top * screenDpi / 600);
    const int h = static_cast<int>(kept.kept.lineHeight * screenDpi / 600);
    const std::string box = qndtest::CommandOutput("convert '" + pages[0] + "' -crop 100000x" + std::to_string(h) + "+" +
                                                   std::to_string(bodyLeft + markers) + "+" + std::to_string(y) +
                                                   " +repage -format '%@' info:");
    const size_t plus = box.find('+');
    return plus == std::string::npos ? -1 : markers + std::atoi(box.c_str() + plus + 1);
  };
  for (long para = title; para < title + 4; ++para) {
    const int level = model.GetLevel(model.Para(para));
    EXPECT_NEAR(inkLeft(para), bxTextLeft(level), 2) << "level " << level;
  }
}

TEST_F(OutlinePrintTest, WithoutAnOutlineViewPrintingStopsAsAResourceFailure) {
  bxCOutlinePrintJob job(Presentation(), nullptr, &source);
  qndtest::RecordedMessageBoxes boxes;
  job.SetText(qndPrintPrinter, kPrinter);
  job.SetSetting(qndPrintToFile, 1);
  job.SetText(qndPrintFilePath, (folder / "none.ps").string().c_str());
  job.Print(&frame);
  EXPECT_EQ(job.GetErrorCode(), bxPrintNoResources);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

}  // namespace
