// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: New in the Edit menu's Chart menu makes
// a datasheet and opens its editor, where the data are typed into the
// cells; its Exit and Create Chart, the layout question and the gallery's
// Next and Finish put the chart on the slide; Properties in the same menu
// makes it a stacked column chart, or a 3D column chart turned on the 3D
// tab's rollerball. The slide matches a reviewed golden and the file Ctrl+S
// writes holds the chart (qsddump's tree against a golden; the turned
// chart's angles as the engine reads the file back). A drawn shape becomes
// a pictograph through the Chart menu's Create Pictograph.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <platform/paths.h>
#include <platform/registry.h>
#include <qnden50/charts.h>
#include <qnden50/files.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

using qndtest_quendar::kPointerAside;

// The rollerball's centre in Chart Properties' window on its 3D tab.
constexpr int kBallX = 305;
constexpr int kBallY = 127;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

// The sheet as typed: a row of labels, then a labelled row per series
// (' an empty cell).
constexpr const char* kRows[] = {"' Q1 Q2 Q3 Q4", "North 12 19 15 24", "South 8 14 21 17", "West 16 11 13 20"};

std::vector<std::string> Cells(const char* row) {
  std::vector<std::string> cells;
  std::istringstream words(row);
  for (std::string word; words >> word;) cells.push_back(word == "'" ? "" : word);
  return cells;
}

// The chart document's record keeps the time its datasheet was edited, so
// its bytes are told by their length alone.
std::string WithoutSheetDigest(const std::string& dump) {
  return std::regex_replace(dump, std::regex("GMPM <([0-9]+) bytes sha256 [0-9a-f]+>"), "GMPM <$1 bytes>");
}

// A text as qsddump shows its bytes.
std::string Hex(const std::string& text) {
  std::string hex;
  char byte[4];
  for (const unsigned char c : text) {
    std::snprintf(byte, sizeof byte, "%02X ", c);
    hex += byte;
  }
  return hex;
}

// The rotations about X and Y (chart fields 37 and 38) of the chart on the
// file's first slide as the engine reads the file back; -1 for none.
std::pair<LONG, LONG> SavedRotation(const fs::path& file) {
  bxCRegSettings user(HKEY_CURRENT_USER, "Software\\Quendar\\ChartDesktopTest\\User");
  bxCRegSettings machine(HKEY_CURRENT_USER, "Software\\Quendar\\ChartDesktopTest\\Machine");
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  std::pair<LONG, LONG> rotation{-1, -1};
  if (qxOpenContext(&setup, &context) != qxOK) return rotation;
  const std::string path = platform::WindowsPath(file.string());
  LPCSTR source = path.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPresentationOrTemplate;
  load.selector = qx_selector::kNoTarget;
  if (qxLoadPresentation(&load) == qxOK && load.result != nullptr) {
    qxIterator slides{};
    slides.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    qxIterator items{};
    items.kind = qxWalkTopItems;
    qxObject* item = nullptr;
    if (qxGetFirst(load.result, &slides, &slide) == qxOK && slide != nullptr) {
      for (LONG status = qxGetFirst(slide, &items, &item); status == qxOK && item != nullptr;
           status = qxGetNext(&items, &item)) {
        qxChartAttrs attrs{};
        attrs.states[37] = attrs.states[38] = qxStateValid;
        if (qxGetChartAttrs(item, &attrs) != qxOK) continue;
        rotation = {attrs.values[37], attrs.values[38]};
        break;
      }
    }
    qxDisposeObject(load.result);
  }
  qxCloseContext(context);
  return rotation;
}

class ChartDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("chart_desktop");
  }
  // The keys typed into the window, then the screen settled.
  void Keys(const std::string& window, const std::string& keys) const {
    Step("windowfocus --sync " + window + " key --delay 120 " + keys);
  }
  // The window once shown, after two captures agree.
  std::string Shown(const char* title) const {
    const std::string window = desktop_->WaitForShownWindow(title, 300);
    if (!window.empty()) Settled(window, "shown");
    return window;
  }
  // The cells typed row by row from A1, each followed by Tab (xdotool's
  // type takes the rest of its line); Down and a Left for each cell start
  // the next row.
  void TypeSheet(const std::string& editor) const {
    for (const char* row : kRows) {
      std::string back;
      for (const std::string& cell : Cells(row)) {
        if (!cell.empty()) Xdotool("windowfocus --sync " + editor + " type --delay 60 '" + cell + "'");
        Xdotool("windowfocus --sync " + editor + " key Tab");
        back += " Left";
      }
      Step("windowfocus --sync " + editor + " key Down" + back);
    }
  }
  // Edit, Chart, New: no datasheet yet, so none is asked; its editor opens
  // and takes the data (matched against the golden when one is named).
  // File, Exit and Create Chart; the first row and column are labels, each
  // row a series; then the gallery's first type and format.
  void MakeChart(const std::string& frame, const char* typedGolden) const {
    Keys(frame, "alt+e h n");
    const std::string editor = Shown("^Quendar Datasheet");
    ASSERT_FALSE(editor.empty()) << desktop_->ShownWindowNames();
    TypeSheet(editor);
    if (typedGolden != nullptr) {
      EXPECT_EQ(GoldenScreen(editor, "typed", Golden(typedGolden)), "0");
    }
    Keys(editor, "alt+f c");
    const std::string layout = Shown("^Row and Column Layout");
    ASSERT_FALSE(layout.empty()) << desktop_->ShownWindowNames();
    Keys(layout, "Return");
    const std::string gallery = Shown("^Chart Gallery");
    ASSERT_FALSE(gallery.empty()) << desktop_->ShownWindowNames();
    Keys(gallery, "Return");
    Settled(gallery, "formats");
    Keys(gallery, "Return");
    ASSERT_TRUE(desktop_->WaitForWindowGone(gallery));
  }
  // Ctrl+S, then the program closed; the file's tree as qsddump shows it.
  std::string SaveAndClose(const std::string& frame) const {
    const auto before_save = fs::last_write_time(sample_);
    Xdotool("windowfocus --sync " + frame + " key ctrl+s");
    EXPECT_TRUE(WaitForSave(sample_, before_save)) << desktop_->ShownWindowNames() << ProgramOutput();
    Xdotool("windowfocus --sync " + frame + " key alt+F4");
    EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput() << "on the screen:\n" << desktop_->ShownWindowNames();
    return WithoutSheetDigest(Dump(sample_));
  }
  static void ExpectGoldenText(const std::string& text, const char* name) {
    const std::string golden = Golden(name);
    if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << text;
    std::ifstream in(golden, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, expected);
  }
};

TEST_F(ChartDesktop, TheChartMenuMakesAChartFromTypedDataAndEditsIt) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");
  ASSERT_NO_FATAL_FAILURE(MakeChart(frame, "chart_desktop_datasheet.png"));

  // Edit, Chart, Properties: the type one down the list, a stacked column
  // chart.
  Keys(frame, "alt+e h p");
  const std::string sheet = Shown("^Chart Properties");
  ASSERT_FALSE(sheet.empty()) << desktop_->ShownWindowNames();
  Keys(sheet, "alt+y Down");
  Keys(sheet, "Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(sheet));
  Xdotool(kPointerAside);
  EXPECT_EQ(GoldenScreen("root", "chart", Golden("chart_desktop_slide.png")), "0");

  ExpectGoldenText(SaveAndClose(frame), "chart_desktop_saved.txt");
  // The chart document holds every cell as typed.
  const std::string raw = qndtest::Capture("'" QSDDUMP_EXE "' '" + sample_.string() + "' | grep '^GMPM'");
  for (const char* row : kRows) {
    for (const std::string& cell : Cells(row)) {
      if (!cell.empty()) {
        EXPECT_NE(raw.find(Hex(cell) + "00"), std::string::npos) << cell;
      }
    }
  }
}

// Chart Properties made the chart a 3D column chart (thirteen types down
// the list), then on the 3D tab (seven tabs on) the ball is dragged thirty
// pixels to the right: thirty degrees about Y.
TEST_F(ChartDesktop, The3DPagesRollerballTurnsA3DColumnChart) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");
  ASSERT_NO_FATAL_FAILURE(MakeChart(frame, nullptr));
  Keys(frame, "alt+e h p");
  const std::string sheet = Shown("^Chart Properties");
  ASSERT_FALSE(sheet.empty()) << desktop_->ShownWindowNames();
  std::string keys = "alt+y";
  for (int i = 0; i < 13; ++i) keys += " Down";
  Keys(sheet, keys);
  keys.clear();
  for (int i = 0; i < 7; ++i) keys += " ctrl+Tab";
  Keys(sheet, keys);
  Settled(sheet, "view3d");
  const auto [left, top, width, height] = desktop_->Geometry(sheet);
  const int x = left + kBallX, y = top + kBallY;
  Step(qndtest_quendar::At(x, y) + "mousedown 1 " + qndtest_quendar::At(x + 10, y) + qndtest_quendar::At(x + 20, y) +
       qndtest_quendar::At(x + 30, y) + "mouseup 1");
  Settled(sheet, "turned");
  Keys(sheet, "Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(sheet));
  Xdotool(kPointerAside);
  EXPECT_EQ(GoldenScreen("root", "chart3d", Golden("chart_desktop_3d_slide.png")), "0");
  ExpectGoldenText(SaveAndClose(frame), "chart_desktop_3d_saved.txt");
  // The saved chart is turned thirty degrees about Y, none about X.
  EXPECT_EQ(SavedRotation(sample_), (std::pair<LONG, LONG>{0, 30}));
}

// The rectangle tool draws a shape in the slide's empty lower right; Create
// Pictograph in the Chart menu finishes a pictograph of it, turned to lie
// with Alt+H; Edit Pictograph then lists it; the saved file holds it.
TEST_F(ChartDesktop, CreatePictographMakesAPictographOfTheDrawnShape) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");
  Step(qndtest_quendar::At(10, 202) + "click 1");  // the Tools bar's Shape button
  Step(qndtest_quendar::At(760, 560) + "mousedown 1 " + qndtest_quendar::At(790, 600) + qndtest_quendar::At(820, 660) +
       "mouseup 1");
  Keys(frame, "alt+e h c");
  const std::string create = Shown("^Create Pictograph");
  ASSERT_FALSE(create.empty()) << desktop_->ShownWindowNames();
  Keys(create, "alt+h");
  Xdotool(kPointerAside);
  EXPECT_EQ(GoldenScreen(create, "create", Golden("pictograph_desktop_create.png")), "0");
  Keys(create, "Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(create));
  Keys(frame, "alt+e h e");
  const std::string edit = Shown("^Edit Pictograph");
  ASSERT_FALSE(edit.empty()) << desktop_->ShownWindowNames();
  Keys(edit, "Escape");
  ASSERT_TRUE(desktop_->WaitForWindowGone(edit));
  const std::string saved = SaveAndClose(frame);
  const size_t pictograph = saved.find("CUST {");
  ASSERT_NE(pictograph, std::string::npos) << saved;
  EXPECT_NE(saved.find("BLHZ 1", pictograph), std::string::npos) << "saved lying";
}

}  // namespace
