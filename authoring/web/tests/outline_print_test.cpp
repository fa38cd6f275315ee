// The outline job over a recording outline view: the fonts, pen and steps
// of the layout record at the printer's resolution, the slides it is asked
// to paginate (all, the selected or the listed ones), one printed page for
// each page of the outline with that page's start, and a printout that
// stops when the outline view cannot paginate or there is none.
#include <platform/profile.h>
#include <qnden50/objects.h>
#include <qndtest/message_boxes.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/qnddoc.h"
#include "shell/tests/shell_fixture.h"
#include "web/print/current_printer.h"
#include "web/print/outline_print_job.h"

namespace {

constexpr char kOutlinePrinter[] = "Outline Printer";

// Stands in for the outline view: the job asks it for a font, then for pages, then to draw each
// page, and it keeps what it was handed. Tests set `answer` before printing and read the other
// fields afterwards. `drawn` is never cleared here, so it adds up over all jobs that print through
// the same object.
class RecordingOutline : public bxCOutlinePrintSource {
 public:
  void GetAppearance(CString& face, int& points) override {
    face = "Arial";
    points = 12;
  }
  // A negative answer goes back before any page is added, as from a view that cannot paginate.
  // Otherwise each page gets three start values that tell it apart: answer 3 gives 0, 1, 2, then
  // 10, 11, 12, then 20, 21, 22.
  LONG PaginateForPrint(bxOutlinePrintLayout& layout, std::vector<bxOutlinePageStart>& pages) override {
    record = layout;
    // The copied record holds only a pointer to the list, so the slides are copied too and can be
    // compared after the job has ended. A job without a list empties what the previous one left.
    listed = layout.listed != nullptr ? *layout.listed : std::vector<qxObject*>{};
    if (answer < 0) return answer;
    for (LONG page = 0; page < answer; ++page) pages.push_back({{page * 10, page * 10 + 1, page * 10 + 2}});
    return answer;
  }
  void DrawPrintPage(HDC dc, bxOutlinePrintLayout& layout) override {
    // The first start value is enough to name the page: 20 is the third.
    drawn.push_back(layout.start[0]);
    EXPECT_EQ(layout.dc, dc);
  }
  LONG answer = 3;
  bxOutlinePrintLayout record{};
  std::vector<qxObject*> listed;
  std::vector<LONG> drawn;
};

class OutlinePrintTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override {
    OpenShell("Outline", RECT{0, 0, 640, 480}, false);
    // A null key deletes the whole section, which leaves the printer written next as the only
    // device.
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", kOutlinePrinter, "qndraster,LPT1:");
    // At 144 dots to the inch a point is exactly 2 pixels, and the fractions of an inch the tests
    // compare come out whole.
    WriteProfileStringA(kOutlinePrinter, "Resolution", "144");
    UsePrinter(kOutlinePrinter);
    // The document already has a slide of its own, so slides[0] is slide 2 and slides[3] is slide
    // 5.
    for (int i = 0; i < 4; ++i) slides.push_back(AddPage(qxTypeSlide));
  }
  void TearDown() override { CloseShell(); }
  // Sends the job to a file in the test's folder. Range, expansion and items per page are left
  // alone, so a test sets those before it calls this.
  void Print(bxCOutlinePrintJob& job) {
    job.SetText(qndPrintPrinter, kOutlinePrinter);
    job.SetSetting(qndPrintToFile, 1);
    job.SetText(qndPrintFilePath, (folder / "outline.ps").string().c_str());
    job.Print(&frame);
  }
  std::vector<qxObject*> slides;
  RecordingOutline outline;
};

TEST_F(OutlinePrintTest, EachPageOfTheOutlineIsAPrintedPage) {
  bxCOutlinePrintJob job(Presentation(), nullptr, &outline);
  job.SetSetting(qndPrintPerPage, 4);
  qndtest::RecordedMessageBoxes boxes;
  Print(job);
  EXPECT_EQ(job.GetErrorCode(), bxPrintOK);
  EXPECT_EQ(outline.drawn, (std::vector<LONG>{0, 10, 20})) << "one page each, one a printed page";
  // The 4 set above has no effect on an outline, which keeps to one item a page.
  EXPECT_EQ(job.GetItemsPerPage(), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "outline.ps"));
  const bxOutlinePrintLayout& record = outline.record;
  // No range was set, which selects all slides: choice 0. The next test gets 1 for the selected
  // slides and 2 for the listed ones.
  EXPECT_EQ(record.choice, 0);
  EXPECT_EQ(record.expand, 1);
  // A quarter inch is 36 pixels here, a sixth is 24 and a thirty-sixth is 4.
  EXPECT_EQ(record.steps[0], 144 / 4);
  EXPECT_EQ(record.steps[4], 144 / 6);
  EXPECT_EQ(record.steps[5], 1);
  EXPECT_EQ(record.steps[6], 144 / 36);
  EXPECT_NE(record.boldFont, 0u);
  EXPECT_NE(record.normalFont, 0u);
  EXPECT_NE(record.pen, 0u);
  // 12 points at 144 dots to the inch are 24 pixels, so a line of 24 or more passes.
  EXPECT_GT(record.lineHeight, 12 * 144 / 72 - 1);
  EXPECT_EQ(record.body.right - record.body.left, 612 * 2) << "the whole body of a Letter page";
}

TEST_F(OutlinePrintTest, RangeModeThreePaginatesOnlyTheListedSlides) {
  bxCOutlinePrintJob job(Presentation(), nullptr, &outline);
  job.SetSetting(qndPrintRange, 3);
  // The list runs past the end on purpose: of 4-9 only slides 4 and 5 exist, and the rest is
  // dropped without an error.
  job.SetText(qndPrintRangeList, "2,4-9");
  Print(job);
  EXPECT_EQ(outline.record.choice, 2);
  // The new document's own slide is slide 1: slides 2, 4 and 5 are listed.
  EXPECT_EQ(outline.listed, (std::vector<qxObject*>{slides[0], slides[2], slides[3]}));
  bxCOutlinePrintJob selected(Presentation(), nullptr, &outline);
  selected.SetSetting(qndPrintRange, 2);
  selected.SetSetting(bxPrintExpandOutline, 0);
  Print(selected);
  EXPECT_EQ(outline.record.choice, 1);
  EXPECT_EQ(outline.record.expand, 0);
  EXPECT_TRUE(outline.listed.empty());
}

TEST_F(OutlinePrintTest, WithoutPagesOrOutlineViewPrintingStopsWithItsText) {
  outline.answer = -1;
  // The first round has a view that answers -1, the second has none, and both must end alike. The
  // casts give the list's two elements one type.
  for (bxCOutlinePrintSource* source : {static_cast<bxCOutlinePrintSource*>(&outline),
                                        static_cast<bxCOutlinePrintSource*>(nullptr)}) {
    bxCOutlinePrintJob job(Presentation(), nullptr, source);
    // Made anew in each round, so the count of one below is that round's own.
    qndtest::RecordedMessageBoxes boxes;
    Print(job);
    EXPECT_EQ(job.GetErrorCode(), bxPrintNoResources);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("outline"), std::string::npos) << boxes.texts[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "outline.ps"));
  }
  EXPECT_TRUE(outline.drawn.empty());
}

}  // namespace
