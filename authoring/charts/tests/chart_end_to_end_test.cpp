// A chart made and edited in the slide editor through the program's chart
// services, on the real engine and datasheet, headless: New Chart runs
// Select Datasheet (none yet: one is made), the datasheet editor (the data
// entered, then its "create chart" step) and the gallery (Next, Finish), and
// leaves the chart on the slide; Chart Properties' OK puts an edited copy in
// its place, Cancel leaves it. Create Pictograph runs Define Pictograph,
// whose pictograph a bar pictograph chart then shows.
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <qndtest/outside_tools.h>

#include "charts/chart_sample.h"
#include "charts/chart_services.h"
#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts/define_pictograph_dlg.h"
#include "charts/pictograph_edit_window.h"
#include "charts/pictograph_layout_page.h"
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
    RegisterPictographEditClass();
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

  int Pictographs() {
    return static_cast<int>(ListPictographs(Presentation(), false).size() + ListPictographs(Presentation(), true).size());
  }
  // What qsddump prints of the presentation saved to a file, long byte runs
  // by their length and digest, the save time left out.
  std::string SavedDump() {
    const std::string host = std::string(std::getenv("QND_TEST_TMP")) + "/pictograph_road.qsd";
    CString name = ("C:" + host).c_str();
    qxSaveRequest save{};
    save.targetKind = qx_target::kPath;
    save.name = &name;
    save.operation = qx_operation::kPresentation;
    save.container = Presentation();
    EXPECT_EQ(qxSavePresentation(&save, nullptr), qxOK);
    std::string dump;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((std::string(QSDDUMP_EXE) + " '" + host + "' | /usr/bin/python3 '" SHORT_DUMP "'").c_str(), "r"),
                                                &pclose);
    char chunk[4096];
    for (size_t n; pipe && (n = fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) dump.append(chunk, n);
    return dump;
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

// Create Pictograph on a picture: Cancel leaves no pictograph, OK keeps it
// (turned to lie, for bars); a bar pictograph chart then takes it on its
// Layout page and the saved file holds it with its picture.
TEST_F(ChartEndToEndTest, ACreatedPictographIsKeptOnOkAndTakenByABarPictographChart) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string bmp = std::string(std::getenv("QND_TEST_TMP")) + "/pictograph_road.bmp";
  ASSERT_EQ(std::system(("convert -size 32x48 xc:'#3070c0' bmp3:'" + bmp + "'").c_str()), 0);
  const std::string windows = "C:" + bmp;
  LPCSTR source = windows.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPicture;
  load.target = Presentation();
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(Presentation(), load.result, &last), qxOK);
  qxObject* shape = AddItem(slide1, qxItemType(qxKindPicture), kInch, kInch, kInch, 2 * kInch);
  ASSERT_EQ(qxSetLinkedObject(shape, load.result, nullptr), qxOK);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_EQ(qxSelect(view->GetPort(), view->GetCurrentPage(), shape, 0), qxOK);
    qndtest::PumpMessages();
    Steps steps;
    steps.steps = {[ok](HWND dialog) {
      char caption[64] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Create Pictograph");
      if (ok) SendMessageA(GetDlgItem(dialog, bxCDefinePictographDlg::kHorizontalId), BM_CLICK, 0, 0);
      Post(dialog, ok ? IDOK : IDCANCEL);
    }};
    Run(ID_CREATE_PICTOGRAPH, steps);
    EXPECT_EQ(steps.next, 1u);
    EXPECT_EQ(Pictographs(), ok ? 1 : 0);
  }
  Steps made = NewChartSteps();
  Run(ID_CHART_NEW, made);
  qxObject* chart = nullptr;
  for (qxObject* item : Items())
    if (TypeCodeOf(item) == qxItemType(qxKindChart)) chart = item;
  ASSERT_NE(chart, nullptr);
  qxChartAttrs type{};
  type.states[0] = qxStateValid;
  type.values[0] = chart_type::kPictograph | chart_type::kBar;
  ASSERT_EQ(qxSetChartAttrs(chart, &type), qxOK);
  ASSERT_EQ(qxSelect(view->GetPort(), view->GetCurrentPage(), chart, 0), qxOK);
  qndtest::PumpMessages();
  Steps properties;
  properties.steps = {[](HWND window) {
    auto* sheet = dynamic_cast<bxCChartPropertiesSheet*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(chart_slot::kLayout);
    auto* page = dynamic_cast<bxCChartPictographLayoutPage*>(sheet->GetActivePage());
    ASSERT_NE(page, nullptr);
    CWnd* box = page->GetDlgItem(bxCChartPictographLayoutPage::kPictographsId);
    ASSERT_EQ(box->SendMessage(CB_GETCOUNT), 1) << "the lying pictograph";
    box->SendMessage(CB_SETCURSEL, 0);
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartPictographLayoutPage::kPictographsId, CBN_SELCHANGE),
                      static_cast<LPARAM>(box->GetSafeHwnd()));
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartPictographLayoutPage::kApplyAllId, BN_CLICKED),
                      static_cast<LPARAM>(page->GetDlgItem(bxCChartPictographLayoutPage::kApplyAllId)->GetSafeHwnd()));
    Post(window, IDOK);
  }};
  Run(ID_CHART_PROPERTIES, properties);
  EXPECT_EQ(properties.next, 1u);
  chart = nullptr;
  for (qxObject* item : Items())
    if (TypeCodeOf(item) == qxItemType(qxKindChart)) chart = item;
  ASSERT_NE(chart, nullptr);
  qxChartSeriesAttrs series{};
  series.states[5] = qxStateValid;
  ASSERT_EQ(qxGetChartSeriesAttrs(chart, &series), qxOK);
  EXPECT_NE(static_cast<qxPictograph*>(series.pictograph), nullptr);
  const std::string dump = SavedDump();
  EXPECT_NE(dump.find("CUST {\n  STNM \"Untitled\""), std::string::npos) << dump.substr(0, 4000);
  EXPECT_NE(dump.find("BLHZ 1"), std::string::npos) << "saved lying";
  EXPECT_NE(dump.find("Pictograph_road"), std::string::npos) << "the picture it shows is kept";
  // The whole file as reviewed, but for the chart document's record: the
  // datasheet stamps it with the time of the save (the chart stream's own
  // tests hold its contents).
  const auto withoutChartDocument = [](const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("GMPM ", 0) != 0) kept += line + "\n";
    return kept;
  };
  const std::string golden = std::string(GOLDEN_DIR) + "/pictograph_road.txt";
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << withoutChartDocument(dump);
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "no golden " << golden;
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(withoutChartDocument(dump), expected);
}

}  // namespace
