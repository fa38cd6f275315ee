// A chart made and edited in the slide editor through the program's chart
// services, on the real engine and datasheet, headless: New Chart runs
// Select Datasheet (none yet: one is made), the datasheet editor (the data
// entered, then its "create chart" step) and the gallery (Next, Finish), and
// leaves the chart on the slide; Chart Properties' OK puts an edited copy in
// its place, Cancel leaves it.
#include <qnden50/charts.h>

#include <algorithm>
#include <functional>
#include <string>

#include "charts/chart_sample.h"
#include "charts/chart_services.h"
#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "controls/unit_edit.h"
#include "editor/editor_ids.h"
#include "editor_fixture.h"
#include "objects/walk_helpers.h"

namespace {

using qndtest_editor::EditorTest;

// What the user does in each window that comes up, one step per tick.
class Steps {
 public:
  static Steps* current;
  std::vector<std::function<void(HWND)>> steps;
  size_t next = 0;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    const HWND active = GetActiveWindow();
    if (current == nullptr || active == 0 || current->next >= current->steps.size()) return;
    current->steps[current->next++](active);
  }
};
Steps* Steps::current = nullptr;

class ChartEndToEndTest : public EditorTest {
 protected:
  void SetUp() override {
    // The controls the program registers when it starts.
    RegisterPreviewCtrlClass();
    RegisterFormattedEditClass();
    RegisterUnitEditClass();
    EditorTest::SetUp();
    MakeTabView();
    app->m_neighbours.chartEditing = std::make_unique<bxCChartEditingServices>();
    view = Editor(BX_VIEW_SLIDE);
    ASSERT_NE(view, nullptr);
    // The gallery's formats: the installed ones the build wrote.
    std::string base = QND_FORMATS_BASE;
    std::replace(base.begin(), base.end(), '/', '\\');
    app->WriteProfileText(bxCQndAppSettings::kMachineStore, "Directories", "Chart Wizard", base.c_str());
  }
  void TearDown() override {
    Steps::current = nullptr;
    EditorTest::TearDown();
  }
  // Runs the command while the steps answer the windows it brings up.
  void Run(UINT command, Steps& steps) {
    Steps::current = &steps;
    const UINT_PTR timer = SetTimer(0, 0, 30, &Steps::Tick);
    view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    KillTimer(0, timer);
    Steps::current = nullptr;
  }
  std::vector<qxObject*> Items() {
    std::vector<qxObject*> items;
    qxIterator walk{};
    walk.kind = 2;  // the page's top-level items
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(slide1, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
      items.push_back(item);
    return items;
  }
  static void Post(HWND window, WPARAM command) { PostMessageA(window, WM_COMMAND, command, 0); }
  static void Press(HWND sheet, int button) { PostMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }

  // New Chart answered all the way: the data typed, the chart created, the gallery's first format.
  Steps NewChartSteps() {
    Steps steps;
    steps.steps = {
        [this](HWND editor) {
          DWORD sheet = 0;
          qxGetFirstDatasheet(Presentation(), &sheet);
          FillSampleSheet(sheet, 3, 4);
          Post(editor, kDatasheetCreateChartCommand);
        },
        [](HWND layout) { Post(layout, IDOK); },
        [](HWND gallery) { Press(gallery, PSBTN_NEXT); },
        [](HWND gallery) { Press(gallery, PSBTN_FINISH); },
    };
    return steps;
  }

  bxCSlideEditView* view = nullptr;
};

TEST_F(ChartEndToEndTest, NewChartMakesASheetTakesTheDataAndTheGallerysFormat) {
  ASSERT_TRUE(Items().empty());
  Steps steps = NewChartSteps();
  Run(ID_CHART_NEW, steps);
  EXPECT_EQ(steps.next, steps.steps.size()) << "every window came up";
  const std::vector<qxObject*> items = Items();
  ASSERT_EQ(items.size(), 1u);
  qxObject* chart = items.front();
  EXPECT_EQ(TypeCodeOf(chart), qxItemType(qxKindChart));
  qxChartAttrs attrs{};
  attrs.states[0] = attrs.states[1] = qxStateValid;
  ASSERT_EQ(qxGetChartAttrs(chart, &attrs), qxOK);
  EXPECT_EQ(attrs.values[0] & 0xFFFF, 0x0001) << "the first 2D format: a column chart";
  EXPECT_EQ(attrs.values[1], 3) << "three series typed";
}

TEST_F(ChartEndToEndTest, ChartPropertiesOkReplacesTheChartAndCancelLeavesIt) {
  Steps made = NewChartSteps();
  Run(ID_CHART_NEW, made);
  ASSERT_EQ(Items().size(), 1u);
  qxObject* chart = Items().front();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_EQ(qxSelect(view->GetPort(), view->GetCurrentPage(), Items().front(), 0), qxOK);
    qndtest::PumpMessages();
    Steps steps;
    steps.steps = {[ok](HWND sheet) { Post(sheet, ok ? IDOK : IDCANCEL); }};
    Run(ID_CHART_PROPERTIES, steps);
    EXPECT_EQ(steps.next, 1u);
    const std::vector<qxObject*> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front() == chart, !ok);
    EXPECT_EQ(TypeCodeOf(items.front()), qxItemType(qxKindChart));
  }
}

}  // namespace
