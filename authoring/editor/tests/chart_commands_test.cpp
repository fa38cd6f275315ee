// Chart New, Chart Properties and Chart Gallery over fake chart dialogs on
// the real engine: the new chart's place, size and timing, the holder page
// that exists only while a dialog runs, and the working copy that replaces
// the chart only when confirmed.
#include <qnden50/charts.h>
#include <qnden50/undo.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"
#include "objects/walk_helpers.h"

namespace qndtest_editor {
namespace {

// The tests run menu commands through Command and compare the fake dialogs' log with what the
// engine then holds: slide1's items, the slide list, the selection and the undo state. A hook set
// in SetUp records the slide count and the chart's page while a dialog is up, so a temporary page
// is seen although it is gone when the command returns. The answer fields must be set before the
// command, because the dialogs reply from them during it. MakeChart wipes what its own command
// recorded, so later checks see the command under test alone.
constexpr DWORD kChart = qxItemType(qxKindChart);

class ChartCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    // The dialogs are fake but the datasheet is a real engine one, because the first test reads it
    // back from the finished chart.
    ASSERT_EQ(qxCreateDatasheet(Presentation(), &charts->sheet), qxOK);
    ASSERT_NE(charts->sheet, 0u);
    // Inside each dialog: how many slides there are and where the chart is.
    charts->onDialog = [this](const std::string& name, qxObject* chart) {
      slidesDuring.push_back(Slides().size());
      qxObject* page = nullptr;
      qxGetParent(chart, &page);
      pagesDuring.push_back(page);
      // Kept at the datasheet step, before the gallery's format is applied, so it can be compared
      // with the finished chart's frame.
      if (name == "datasheet") framed = Frame(chart);
    };
  }
  // Chart New answered OK throughout; the chart made.
  qxObject* MakeChart() {
    // editChanged is not set here. A test that has set it to 0 would get nullptr, since an
    // unchanged datasheet gives the chart up.
    charts->selectAnswer = IDOK;
    charts->galleryAnswer = IDOK;
    EXPECT_TRUE(Command(ID_CHART_NEW));
    charts->log.clear();
    slidesDuring.clear();
    pagesDuring.clear();
    const std::vector<qxObject*> items = TopItems(slide1);
    // A new item comes last in TopItems. The result is nullptr when the slide is empty or its last
    // item is of another kind, so callers assert on it before use.
    return !items.empty() && TypeCodeOf(items.back()) == kChart ? items.back() : nullptr;
  }
  std::vector<size_t> slidesDuring;
  std::vector<qxObject*> pagesDuring;
  std::array<LONG, 4> framed{};
};

TEST_F(ChartCommandsTest, ANewChartIsThreeInchesSquareAtHalfAnInchAndEntersBy10666) {
  charts->selectAnswer = IDOK;
  charts->galleryAnswer = IDOK;
  ASSERT_TRUE(Command(ID_CHART_NEW));
  EXPECT_EQ(charts->log, (std::vector<std::string>{"select", "datasheet", "gallery", "apply Bars.qcf"}));
  // Frame gives left, top, width and height, so the chart runs from half an inch to three and a
  // half inches both ways.
  EXPECT_EQ(framed, (std::array<LONG, 4>{kInch / 2, kInch / 2, 3 * kInch, 3 * kInch}));
  // The chart waited on a holder page of its own.
  ASSERT_EQ(pagesDuring.size(), 3u);
  EXPECT_NE(pagesDuring[0], slide1);
  // Three is slide1, slide2 and the holder page, at each of the three recorded dialogs.
  EXPECT_EQ(slidesDuring, (std::vector<size_t>{3, 3, 3}));

  const std::vector<qxObject*> items = TopItems(slide1);
  ASSERT_EQ(items.size(), 1u);
  qxObject* chart = items.front();
  EXPECT_EQ(TypeCodeOf(chart), kChart);
  EXPECT_EQ(Frame(chart), framed);
  DWORD sheet = 0;
  ASSERT_EQ(qxGetChartDatasheet(chart, &sheet), qxOK);
  // The chart must refer to the very sheet SetUp made, not to a copy of it.
  EXPECT_EQ(sheet, charts->sheet);
  qxTimingAttrs timing{};
  timing.all = 1;
  ASSERT_EQ(qxGetObjectTiming(chart, &timing), qxOK);
  EXPECT_EQ(timing.entryEnd, 10666);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{chart});
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide1, slide2}));
  LONG kind = 0;
  LONG undone = 0;
  ASSERT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
  // Chart New leaves undo kind 5, while confirmed edits of a chart leave 46.
  EXPECT_EQ(kind, 5);
}

TEST_F(ChartCommandsTest, ANewChartGivenUpAnywhereLeavesNoChartAndNoExtraSlide) {
  struct Case {
    const char* name;
    INT_PTR select;
    LONG changed;
    INT_PTR gallery;
    std::vector<std::string> log;
  };
  // Each log ends at the step that gave up. The later answers in a row stay favourable, so that
  // step alone explains the missing chart: in the second row the gallery would say OK but is not
  // reached.
  const std::vector<Case> cases = {
      {"no datasheet chosen", IDCANCEL, 1, IDOK, {"select"}},
      {"the datasheet left unchanged", IDOK, 0, IDOK, {"select", "datasheet"}},
      {"the gallery cancelled", IDOK, 1, IDCANCEL, {"select", "datasheet", "gallery"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    charts->log.clear();
    charts->selectAnswer = c.select;
    charts->editChanged = c.changed;
    charts->galleryAnswer = c.gallery;
    // TRUE means the command was handled, not that a chart was made.
    ASSERT_TRUE(Command(ID_CHART_NEW));
    EXPECT_EQ(charts->log, c.log);
    EXPECT_TRUE(TopItems(slide1).empty());
    EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide1, slide2}));
  }
}

TEST_F(ChartCommandsTest, CancelledChartPropertiesLeaveTheChartAndNoExtraSlide) {
  qxObject* chart = MakeChart();
  ASSERT_NE(chart, nullptr);
  Select(chart);
  const std::array<LONG, 4> frame = Frame(chart);
  EXPECT_EQ(Update(ID_CHART_PROPERTIES).enabled, TRUE);
  charts->propertiesAnswer = IDCANCEL;
  ASSERT_TRUE(Command(ID_CHART_PROPERTIES));
  EXPECT_EQ(charts->log, std::vector<std::string>{"properties"});
  ASSERT_EQ(pagesDuring.size(), 1u);
  EXPECT_NE(pagesDuring[0], slide1) << "the sheet edits a copy on a holder page";
  EXPECT_EQ(slidesDuring, std::vector<size_t>{3});
  // The same pointer is expected, so the original object itself stays and not an equal copy.
  EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{chart});
  EXPECT_EQ(Frame(chart), frame);
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide1, slide2}));
}

TEST_F(ChartCommandsTest, ConfirmedChartEditsPutTheCopyInTheChartsPlace) {
  for (bool gallery : {false, true}) {
    SCOPED_TRACE(gallery ? "Chart Gallery" : "Chart Properties");
    // The rectangle goes in before the chart, so the chart is the last of two items and the copy
    // must be last as well.
    AddRectangle(slide1, 6 * kInch, 4 * kInch, kInch, kInch, RGB(0, 0, 255));
    qxObject* chart = MakeChart();
    ASSERT_NE(chart, nullptr);
    const std::vector<qxObject*> before = TopItems(slide1);
    Select(chart);
    charts->propertiesAnswer = IDOK;
    charts->galleryAnswer = IDOK;
    ASSERT_TRUE(Command(gallery ? ID_CHART_GALLERY : ID_CHART_PROPERTIES));
    const std::vector<qxObject*> after = TopItems(slide1);
    // An equal count shows that the copy replaced the chart and was not added beside it.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after.back(), chart) << "the edited copy stands where the chart stood";
    EXPECT_EQ(TypeCodeOf(after.back()), kChart);
    EXPECT_EQ(Frame(after.back()), Frame(chart));
    EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide1, slide2}));
    LONG kind = 0;
    LONG undone = 0;
    ASSERT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
    EXPECT_EQ(kind, 46);
    // The selection is checked for Chart Gallery alone; this test says nothing of it after Chart
    // Properties.
    if (gallery) {
      EXPECT_EQ(Selected(), std::vector<qxObject*>{after.back()});
    }
    // Empties the slide so the second run also starts with no items.
    for (qxObject* item : TopItems(slide1)) qxDeleteObject(slide1, item);
  }
}

TEST_F(ChartCommandsTest, EditChartsDatasheetEditsTheOneSelectedItemInPlace) {
  qxObject* chart = MakeChart();
  ASSERT_NE(chart, nullptr);
  // A null item with mode 3 clears the selection. This is needed because Chart New leaves its
  // chart selected.
  qxSelect(view->GetPort(), slide1, nullptr, 3);
  qndtest::PumpMessages();
  ASSERT_TRUE(Command(ID_CHART_DATASHEET));
  EXPECT_TRUE(charts->log.empty()) << "nothing selected";
  Select(chart);
  ASSERT_TRUE(Command(ID_CHART_DATASHEET));
  EXPECT_EQ(charts->log, std::vector<std::string>{"edit datasheet"});
  // Unlike Chart Properties, this dialog sees the chart on slide1 itself, with two slides and no
  // holder page.
  EXPECT_EQ(pagesDuring, std::vector<qxObject*>{slide1});
  EXPECT_EQ(slidesDuring, std::vector<size_t>{2});
  EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{chart});
}

TEST_F(ChartCommandsTest, ANewPictographIsKeptOnlyWhenItsDialogIsConfirmed) {
  const auto pictographs = [this] {
    LONG count = 0;
    bxCIterator walk;
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    EXPECT_EQ(CountWalkObjects(Presentation(), qxWalkPictographs, &walk, &count), qxOK);
    return count;
  };
  qxObject* rectangle = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  EXPECT_EQ(Update(ID_EDIT_PICTOGRAPH).enabled, FALSE);
  Select(rectangle);
  EXPECT_EQ(Update(ID_CREATE_PICTOGRAPH).enabled, TRUE);
  // Cancel has to come first: a pictograph kept by OK would still be counted after a later cancel.
  for (INT_PTR answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    charts->log.clear();
    charts->pictographAnswer = answer;
    ASSERT_TRUE(Command(ID_CREATE_PICTOGRAPH));
    EXPECT_EQ(charts->log, std::vector<std::string>{"define new pictograph"});
    EXPECT_EQ(pictographs(), answer == IDOK ? 1 : 0);
  }
  EXPECT_EQ(Update(ID_EDIT_PICTOGRAPH).enabled, TRUE);
  // A pictograph that lies counts as well.
  bxCIterator walk;
  qxObject* kept = nullptr;
  // The command hands back no pointer, so the one kept pictograph is found by walking the
  // presentation.
  ASSERT_EQ(FindFirstObject(Presentation(), qxWalkPictographs, &walk, &kept), qxOK);
  qxPictographAttrs lying{};
  lying.states[2] = qxStateValid;
  lying.horizontal = 1;
  ASSERT_EQ(qxSetPictographProperties(reinterpret_cast<qxPictograph*>(kept), &lying), qxOK);
  EXPECT_EQ(Update(ID_EDIT_PICTOGRAPH).enabled, TRUE);
  charts->log.clear();
  ASSERT_TRUE(Command(ID_EDIT_PICTOGRAPH));
  EXPECT_EQ(charts->log, std::vector<std::string>{"define pictographs"});

  qxObject* chart = MakeChart();
  Select(chart);
  EXPECT_EQ(Update(ID_CREATE_PICTOGRAPH).enabled, FALSE) << "a chart is no pictograph's drawing";
}

TEST_F(ChartCommandsTest, ChartEditingNeedsOneSelectedChart) {
  qxObject* rectangle = AddRectangle(slide1, 6 * kInch, 4 * kInch, kInch, kInch, RGB(0, 0, 255));
  qxObject* chart = MakeChart();
  struct Case {
    const char* name;
    std::vector<qxObject*> selected;
    int enabled;
  };
  for (const Case& c : {Case{"nothing", {}, FALSE}, Case{"a rectangle", {rectangle}, FALSE},
                        Case{"a chart and a rectangle", {chart, rectangle}, FALSE}, Case{"a chart", {chart}, TRUE}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the last one's items do not carry over; the items are then
    // added one by one with mode 1.
    qxSelect(view->GetPort(), slide1, nullptr, 3);
    for (qxObject* item : c.selected) qxSelect(view->GetPort(), slide1, item, 1);
    EXPECT_EQ(Update(ID_CHART_PROPERTIES).enabled, c.enabled);
    EXPECT_EQ(Update(ID_CHART_GALLERY).enabled, c.enabled);
  }
  EXPECT_EQ(Update(ID_CHART_NEW).enabled, TRUE);
}

}  // namespace
}  // namespace qndtest_editor
