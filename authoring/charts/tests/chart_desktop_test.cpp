// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: New in the Edit menu's Chart menu makes
// a datasheet and opens its editor, where the data are typed into the
// cells; its Exit and Create Chart, the layout question and the gallery's
// Next and Finish put the chart on the slide; Properties in the same menu
// makes it a stacked column chart. The slide matches a reviewed golden and
// the file Ctrl+S writes holds the chart (qsddump's tree against a golden).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

using qndtest_quendar::kPointerAside;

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
};

TEST_F(ChartDesktop, TheChartMenuMakesAChartFromTypedDataAndEditsIt) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");

  // Edit, Chart, New: no datasheet yet, so none is asked; its editor opens.
  Keys(frame, "alt+e h n");
  const std::string editor = Shown("^Quendar Datasheet");
  ASSERT_FALSE(editor.empty()) << desktop_->ShownWindowNames();
  TypeSheet(editor);
  EXPECT_EQ(GoldenScreen(editor, "typed", Golden("chart_desktop_datasheet.png")), "0");

  // File, Exit and Create Chart; the first row and column are labels, each
  // row a series; then the gallery's first type and format.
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

  const auto before_save = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before_save)) << desktop_->ShownWindowNames() << ProgramOutput();
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput() << "on the screen:\n" << desktop_->ShownWindowNames();

  const std::string dump = WithoutSheetDigest(Dump(sample_));
  const std::string golden = Golden("chart_desktop_saved.txt");
  if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
  std::ifstream in(golden, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dump, expected);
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

}  // namespace
