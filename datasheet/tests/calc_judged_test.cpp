// Imports judged by LibreOffice Calc: each fixture is read by our importer
// and converted to CSV by Calc (its own profile folder, time-limited; all
// the fixtures at once); every cell must agree, numbers to five decimals.
#include <platform/afx/mem_file.h>

#include "biff_builder.h"
#include "document/spread_doc.h"
#include "files/stream_file.h"
#include "import/excel_import.h"
#include "workbook_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

// Checks the importers against Calc as an independent reader. Builder functions produce small
// files, SetUpTestSuite has soffice convert them into a folder of shown values and one of raw
// values, and the tests load the same files with LoadFile and compare. The shown CSV decides which
// cells must exist and what their text is, while the raw one supplies numbers that no cell format
// has rounded. The folder and the outcome of the conversion are shared by the tests through static
// members.
extern char** environ;

using dshtest::BiffBuilder;
using dshtest::Bytes;

namespace {

// Returns the first executable match in the order of PATH, or an empty string when there is none
// or PATH is not set.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool RequireCalc() {
  if (!FindProgram("soffice").empty() && !FindProgram("timeout").empty()) return true;
  const char* ci = std::getenv("CI");
  // On the build server a missing Calc must not pass as a mere skip, so a failure is recorded as
  // well; elsewhere the caller just skips.
  if (ci && std::string(ci) == "true") ADD_FAILURE() << "soffice (libreoffice-calc-nogui) is missing";
  return false;
}

// soffice converts `files` to CSV in `outdir`; `shown` writes cells as shown.
bool ConvertOnce(const std::vector<std::string>& files, const std::string& outdir, bool shown, bool allSheets) {
  static int run = 0;
  // Process id and counter give each run a profile of its own, since soffice allows one running
  // instance per profile and would otherwise clash with another one.
  const std::string profile = dshtest::TempPath("calc-profile-" + std::to_string(getpid()) + "-" + std::to_string(run++));
  // 44 and 34 are the character codes of the comma and the double quote, which ReadCsv expects.
  // The last field selects the sheets: 0 writes the first one, -1 writes each sheet to its own
  // file with the sheet's name appended.
  const std::string filter = std::string("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,") +
                             (shown ? "true" : "false") + ",false,false," + (allSheets ? "-1" : "0");
  // A hanging soffice is asked to end after 120 seconds and killed 10 seconds later, so the wait
  // below can't block for good.
  std::vector<std::string> args = {"timeout", "-k", "10", "120", "soffice", "-env:UserInstallation=file://" + profile,
                                   "--headless", "--norestore", "--convert-to", filter, "--outdir", outdir};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must therefore stay unchanged until the
  // process is spawned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // Removed only after the wait, when the process started here no longer uses the profile.
  std::filesystem::remove_all(profile);
  // An end by signal and the nonzero status timeout gives on expiry both count as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A first start of soffice on a loaded machine now and then ends without
// converting; the judge is asked twice before the files are blamed.
bool ConvertToCsv(const std::vector<std::string>& files, const std::string& outdir, bool shown, bool allSheets) {
  // The second attempt gets a fresh profile, because ConvertOnce raises its counter with each
  // call.
  return ConvertOnce(files, outdir, shown, allSheets) || ConvertOnce(files, outdir, shown, allSheets);
}

using Grid = std::map<std::pair<int, int>, std::string>;

// Splits the text character by character with one state, inside or outside quotes. Keys are
// zero-based row and column; an empty field gets no entry, so the grid's size is the number of
// filled cells.
Grid ReadCsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Grid grid;
  int row = 0, column = 0;
  std::string field;
  bool quoted = false;
  auto flush = [&] {
    if (!field.empty()) grid[{row, column}] = field;
    field.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field stands for one quote: "a""b" yields a"b. The extra
      // step keeps the second one from closing the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      flush();
      ++column;
    } else if (c == '\n') {
      flush();
      ++row;
      column = 0;
    } else if (c != '\r') {
      // Carriage returns outside quotes are dropped, so both kinds of line ending give the same
      // fields.
      field += c;
    }
  }
  // Stores the last field of a text without a final newline; after a newline the field is empty
  // and nothing is added.
  flush();
  return grid;
}

// Every cell Calc shows is ours where the import put it, and nothing else.
void ExpectSameCells(bxCSpreadsheetDoc& doc, const Grid& shown, const Grid& raw, int rowShift, int columnShift) {
  // The loop over Calc's cells can find missing or different cells but not surplus ones; comparing
  // the totals covers those.
  int ours = 0;
  for (int32_t r = 0; r < doc.m_cells.RowCount(); ++r) ours += doc.m_cells.RowAt(r).cells.Count();
  EXPECT_EQ(ours, static_cast<int>(shown.size()));
  for (const auto& [place, text] : shown) {
    // The shift takes a place in Calc's sheet to ours: with shifts 2 and 1, the cell in row 3,
    // column 1 is looked up at row 1, column 0.
    const int row = place.first - rowShift;
    const int column = place.second - columnShift;
    // A place that the shift makes negative is reported as missing instead of being looked up.
    const bxCellRecord* cell = row >= 0 && column >= 0 ? doc.m_cells.FindCell(row, column) : nullptr;
    if (!cell) {
      ADD_FAILURE() << "missing cell at " << row << "," << column << ": " << text;
      continue;
    }
    const auto it = raw.find(place);
    char* end = nullptr;
    // The number counts only if strtod consumed the whole field; otherwise the texts are compared.
    const double calcNumber = it == raw.end() ? 0 : std::strtod(it->second.c_str(), &end);
    if (cell->isNumber && it != raw.end() && end && *end == '\0') {
      // Half a unit of the fifth decimal, plus a relative part for large values: at 1e10 that part
      // alone allows 0.01.
      EXPECT_NEAR(cell->value, calcNumber, 0.5e-5 + std::fabs(calcNumber) * 1e-12) << row << "," << column;
    } else {
      std::string ourText = cell->text;
      // Our text can carry a leading apostrophe that Calc does not show. A text that is just an
      // apostrophe is left alone.
      if (ourText.size() >= 2 && ourText[0] == '\'') ourText.erase(0, 1);
      EXPECT_EQ(ourText, text) << row << "," << column;
    }
  }
}

class CalcJudged : public testing::Test {
 protected:
  // Every fixture is written and converted once for the suite: one start
  // of Calc for each way of converting (cells as shown or raw, the first
  // sheet or all of them) instead of two for each file.
  static void SetUpTestSuite();

  // The tools are checked first because converted_ is false both when they are missing, which
  // skips the test, and when the conversion failed, which is an error.
  void SetUp() override {
    if (!RequireCalc()) GTEST_SKIP() << "soffice is not installed";
    ASSERT_TRUE(converted_) << "Calc converted none of the fixtures in " << dir_;
  }

  // Compares a single-sheet import with Calc's conversion of the file.
  void JudgeSingle(const std::string& name, int rowShift = 0, int columnShift = 0) {
    const std::string path = dir_ + "/" + name;
    // Calc names its output after the file's stem, biff2.xls becoming biff2.csv, so fixtures
    // sharing a folder need different stems.
    const std::string csv = std::filesystem::path(name).stem().string() + ".csv";
    bxCSpreadsheetDoc doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), 0);
    ExpectSameCells(doc, ReadCsv(dir_ + "/shown/" + csv), ReadCsv(dir_ + "/raw/" + csv), rowShift, columnShift);
  }

  // Static because googletest makes a new fixture object for each test, while the conversion runs
  // once.
  static inline std::string dir_;
  static inline bool converted_ = false;
};

Bytes Str16(std::string_view text) {
  Bytes d;
  dshtest::Put16(d, static_cast<uint32_t>(text.size()));
  dshtest::PutText(d, text);
  return d;
}

// A BIFF5 workbook of two worksheets and a chart sheet.
bool WriteWorkbook(const std::string& path) {
  const std::vector<std::string> formats = {"d-mmm-yy", "m/d/yy", "h:mm AM/PM", "hh:mm:ss", "dddd d mmmm yyyy", "0.00"};
  dshtest::SheetPart numbers{"Numbers", {}, false};
  numbers.body.Dimensions(0, 6, 0, 4);
  numbers.body.Number(0, 0, dshtest::Biff5XfOf(-1), 2.5).Label(0, 1, dshtest::Biff5XfOf(-1), "Label text");
  // 1234 with both flag bits set reads as an integer divided by 100, so the cell holds 12.34.
  numbers.body.Rk(1, 0, dshtest::Biff5XfOf(-1), (1234u << 2) | 3).Number(1, 1, dshtest::Biff5XfOf(-1), -1234.56789);
  numbers.body.Number(2, 0, dshtest::Biff5XfOf(0), 36000).Number(2, 1, dshtest::Biff5XfOf(1), 37000);
  numbers.body.Number(3, 0, dshtest::Biff5XfOf(2), 0.75).Number(3, 1, dshtest::Biff5XfOf(3), 0.0001);
  numbers.body.Number(4, 0, dshtest::Biff5XfOf(4), 36526).Number(4, 1, dshtest::Biff5XfOf(5), 3.14159);
  Bytes mulrk;
  dshtest::Put16(mulrk, 5);
  dshtest::Put16(mulrk, 0);
  // One record holds three cells, A6 to C6, with the values 7, 8 and 9. The column written after
  // the loop is the last one, so it has to change with the number of values.
  for (uint32_t v : {7u, 8u, 9u}) {
    dshtest::Put16(mulrk, dshtest::Biff5XfOf(-1));
    dshtest::Put32(mulrk, (v << 2) | 2);
  }
  dshtest::Put16(mulrk, 2);
  numbers.body.Rec(0x00BD, mulrk);
  numbers.body.Label(5, 3, dshtest::Biff5XfOf(-1), "2nd quarter");

  dshtest::SheetPart second{"Second", {}, false};
  second.body.Dimensions(0, 2, 0, 2);
  second.body.Label(0, 0, dshtest::Biff5XfOf(-1), "Region").Number(0, 1, dshtest::Biff5XfOf(-1), 1e10);
  second.body.Number(1, 0, dshtest::Biff5XfOf(-1), 0.000123).Number(1, 1, dshtest::Biff5XfOf(-1), 123456789);
  // The chart sheet is there to show that only worksheets are offered for import.
  dshtest::SheetPart chart{"Chart", {}, true};

  return dshtest::WriteCompoundBook(path, dshtest::Biff5Workbook(formats, {numbers, second, chart}));
}

Bytes Biff2Sheet() {
  BiffBuilder b;
  b.Bof(0x0009, 0x10).Dimensions(0, 3, 0, 3, 0x0000);
  b.Number2(0, 0, 0, 12.5).Integer2(0, 1, 1234).Label2(0, 2, "2nd quarter");
  b.Number2(1, 0, 0, -0.001).Label2(2, 1, "plain text").Eof();
  return b.bytes;
}

Bytes Biff3SheetWithRkValues() {
  BiffBuilder b;
  b.Bof(0x0209, 0x10).Dimensions(0, 3, 0, 2);
  // The cast makes the shift of a negative number well defined; the result, 0xFFFFFFEE, has the
  // integer flag and -5 in its upper 30 bits.
  b.Rk(0, 0, 0, (1234u << 2) | 3).Rk(0, 1, 0, (static_cast<uint32_t>(-5) << 2) | 2);
  // With both flags clear the value is the upper half of a double whose lower half is zero:
  // 0x40590000 is 100.
  b.Rk(1, 0, 0, 0x40590000u).Label(2, 1, 0, "Q3").Eof();
  return b.bytes;
}

Bytes Biff4StringFormula() {
  Bytes formula;
  for (uint16_t v : {0, 0, 0}) dshtest::Put16(formula, v);
  formula.insert(formula.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
  dshtest::Put16(formula, 0);
  // The formula ="abc": length 5, tStr "abc".
  dshtest::Put16(formula, 5);
  formula.insert(formula.end(), {0x17, 3, 'a', 'b', 'c'});
  BiffBuilder b;
  // The formula's text result is in the 0x0207 record, which therefore has to come directly after
  // the formula.
  b.Bof(0x0409, 0x10).Dimensions(0, 2, 0, 1).Rec(0x0406, formula).Rec(0x0207, Str16("abc"));
  b.Number(1, 0, 0, 42).Eof();
  return b.bytes;
}

Bytes Wk1SheetWithARange() {
  BiffBuilder b;
  Bytes version;
  dshtest::Put16(version, 0x0406);
  b.Rec(0x0000, version);
  Bytes range;
  // Columns come before rows: first column 1, row 2, last column 3, row 4, which is B3 to D5. The
  // three cells written below lie inside it.
  for (uint16_t v : {1, 2, 3, 4}) dshtest::Put16(range, v);
  b.Rec(0x0006, range);
  Bytes label;
  dshtest::PutText(label, "'North");
  // The label has no length field; the null ends it.
  label.push_back(0);
  b.Rec(0x000F, dshtest::LotusCell(1, 2, label));
  Bytes number;
  dshtest::PutF64(number, 12.75);
  b.Rec(0x000E, dshtest::LotusCell(2, 2, number));
  Bytes integer;
  dshtest::Put16(integer, 321);
  b.Rec(0x000D, dshtest::LotusCell(1, 3, integer));
  b.Rec(0x0001, {});
  return b.bytes;
}

// One length that fits into the kept part of a record and two that are cut.
constexpr size_t kLongLabelLengths[] = {300, 600, 2000};

Bytes LongLabels() {
  BiffBuilder b;
  b.Bof(0x0209, 0x10).Dimensions(0, 4, 0, 2);
  for (size_t row = 0; row < std::size(kLongLabelLengths); ++row) {
    std::string label;
    // Neighbouring letters differ and each row starts at another letter, so text shifted by one
    // place or taken from the wrong row would not match.
    for (size_t i = 0; i < kLongLabelLengths[row]; ++i) label += static_cast<char>('a' + (i * 7 + row) % 26);
    b.Label(static_cast<uint16_t>(row), 0, 0, label).Number(static_cast<uint16_t>(row), 1, 0, 10.0 + row);
  }
  b.Number(3, 0, 0, 5).Eof();
  return b.bytes;
}

}  // namespace

void CalcJudged::SetUpTestSuite() {
  // Asks FindProgram directly, because RequireCalc could record a failure here; SetUp does that
  // for each test.
  if (FindProgram("soffice").empty() || FindProgram("timeout").empty()) return;
  dir_ = dshtest::TempPath("calc");
  std::filesystem::create_directories(dir_ + "/shown");
  std::filesystem::create_directories(dir_ + "/raw");
  const auto at = [](const char* name) { return dir_ + "/" + name; };
  for (const auto& [name, bytes] : {std::pair{"biff2.xls", Biff2Sheet()}, std::pair{"biff3.xls", Biff3SheetWithRkValues()},
                                    std::pair{"biff4.xls", Biff4StringFormula()}, std::pair{"lotus.wk1", Wk1SheetWithARange()},
                                    std::pair{"long.xls", LongLabels()}})
    dshtest::WriteFile(at(name), bytes);
  const std::vector<std::string> sheets = {at("biff2.xls"), at("biff3.xls"), at("biff4.xls"), at("lotus.wk1")};
  std::vector<std::string> shownSheets = sheets;
  // The long labels are converted as shown only, since their test reads no raw values.
  shownSheets.push_back(at("long.xls"));
  // True only when the workbook was written and all four conversions succeeded. The workbook needs
  // runs of its own because the choice between first sheet and all sheets holds for a whole run.
  converted_ = WriteWorkbook(at("book.xls")) && ConvertToCsv(shownSheets, dir_ + "/shown", true, false) &&
               ConvertToCsv(sheets, dir_ + "/raw", false, false) &&
               ConvertToCsv({at("book.xls")}, dir_ + "/shown", true, true) &&
               ConvertToCsv({at("book.xls")}, dir_ + "/raw", false, true);
}

TEST_F(CalcJudged, Biff5WorkbookWorksheets) {
  const std::string path = dir_ + "/book.xls";
  for (int sheet = 0; sheet < 2; ++sheet) {
    const std::string name = sheet == 0 ? "Numbers" : "Second";
    std::vector<std::string> offered;
    // Takes the place of the user's choice: it notes the names offered and returns the index to
    // import, 0 for Numbers and 1 for Second.
    auto previous = dshSetWorksheetChooser([&](const std::vector<std::string>& names) {
      offered = names;
      return sheet;
    });
    bxCSpreadsheetDoc doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), 0);
    dshSetWorksheetChooser(previous);
    EXPECT_EQ(offered, (std::vector<std::string>{"Numbers", "Second"}));
    SCOPED_TRACE(name);
    ExpectSameCells(doc, ReadCsv(dir_ + "/shown/book-" + name + ".csv"), ReadCsv(dir_ + "/raw/book-" + name + ".csv"),
                    0, 0);
  }
}

TEST_F(CalcJudged, Biff2Sheet) { JudgeSingle("biff2.xls"); }

TEST_F(CalcJudged, Biff3SheetWithRkValues) { JudgeSingle("biff3.xls"); }

TEST_F(CalcJudged, Biff4StringFormula) { JudgeSingle("biff4.xls"); }

// The RANGE moves B3 to A1: Calc keeps the cells where the file put them.
TEST_F(CalcJudged, Wk1SheetWithARange) { JudgeSingle("lotus.wk1", 2, 1); }

// Calc reads long labels whole; ours keep what the first 508 bytes of their
// record hold, and the cells after them agree.
TEST_F(CalcJudged, Biff3LongLabels) {
  const std::string path = dir_ + "/long.xls";
  const Grid calc = ReadCsv(dir_ + "/shown/long.csv");
  bxCSpreadsheetDoc doc;
  ASSERT_EQ(doc.LoadFile(path.c_str()), 0);
  for (size_t row = 0; row < std::size(kLongLabelLengths); ++row) {
    const int r = static_cast<int>(row);
    ASSERT_TRUE(calc.count({r, 0}) && calc.count({r, 1})) << row;
    // Makes sure that Calc kept the full label, or the expected text below could itself be cut.
    ASSERT_EQ(calc.at({r, 0}).size(), kLongLabelLengths[row]);
    const bxCellRecord* label = doc.m_cells.FindCell(r, 0);
    ASSERT_NE(label, nullptr) << row;
    // Row, column, XF index and length take 8 of the 508 bytes, which leaves 500 for text: the
    // 300-character label stays whole, and those of 600 and 2000 are cut to 500.
    EXPECT_EQ(std::string(label->text), calc.at({r, 0}).substr(0, std::min<size_t>(kLongLabelLengths[row], 500)));
    const bxCellRecord* number = doc.m_cells.FindCell(r, 1);
    ASSERT_NE(number, nullptr) << row;
    EXPECT_EQ(std::string(number->text), calc.at({r, 1}));
  }
  ASSERT_TRUE(calc.count({3, 0}));
  // This cell follows the longest label, so finding it shows that the import went on at the right
  // record.
  const bxCellRecord* last = doc.m_cells.FindCell(3, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::string(last->text), calc.at({3, 0}));
}
