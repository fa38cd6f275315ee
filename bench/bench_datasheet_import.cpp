// Importing a 100,000-cell Excel 5 workbook: our importer, beside Calc's
// conversion of the same file to CSV and xlrd reading it, in one run.
#include <benchmark/benchmark.h>

#include "document/spread_doc.h"
#include "import/excel_import.h"
#include "program_time.h"
#include "workbook_fixtures.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 2000 rows by 50 columns give the 100,000 cells. Both counts must stay within the Excel 5 sheet
// limits of 16,384 rows and 256 columns, which also keeps the 16-bit casts below lossless.
constexpr int kRows = 2000;
constexpr int kColumns = 50;

// The workbook's file, removed when the benchmark ends.
struct TemporaryFile {
  std::string path;
  ~TemporaryFile() { std::filesystem::remove(path); }
};

const std::string& Workbook() {
  // The file is built on the first call and its path is shared by our importer, Calc and xlrd, so
  // all three read the same bytes.
  static const TemporaryFile file{[] {
    dshtest::SheetPart sheet{"Data", {}, false};
    sheet.body.Dimensions(0, kRows, 0, kColumns);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const auto row = static_cast<uint16_t>(r);
        const auto column = static_cast<uint16_t>(c);
        // Ten columns repeat: one of text, one of formatted numbers, four of fractions and four of
        // packed integers. The test for remainder 1 must precede the odd test, which would
        // otherwise swallow it. In an RK value bit 1 marks an integer held in the upper 30 bits:
        // row 3, column 4 gives 304, stored as 304 * 4 + 2 = 1218.
        if (c % 10 == 0) sheet.body.Label(row, column, dshtest::Biff5XfOf(-1), "Item " + std::to_string(r));
        else if (c % 10 == 1) sheet.body.Number(row, column, dshtest::Biff5XfOf(0), 36000 + r);
        else if (c % 2) sheet.body.Number(row, column, dshtest::Biff5XfOf(-1), r * 1.25 + c / 7.0);
        else sheet.body.Rk(row, column, dshtest::Biff5XfOf(-1), static_cast<uint32_t>((r * 100 + c) << 2) | 2);
      }
    const std::string file = "/tmp/bench_datasheet_import." + std::to_string(getpid()) + ".xls";
    if (!dshtest::WriteCompoundBook(file, dshtest::Biff5Workbook({"d-mmm-yy"}, {sheet}))) std::abort();
    return file;
  }()};
  return file.path;
}

double CalcSeconds() {
  static const double seconds = [] {
    const std::string dir = "/tmp/bench_datasheet_import.calc." + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // A first run builds the profile, so the timed run measures the conversion.
    const std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + dir + "/profile", "--headless",
                                           "--norestore", "--convert-to", "csv", "--outdir", dir, Workbook()};
    ProgramCpuSeconds(args);
    const double s = ProgramCpuSeconds(args);
    std::filesystem::remove_all(dir);
    return s;
  }();
  return seconds;
}

double XlrdSeconds() {
  // Asking for the values of each row makes xlrd hand over the cells as Python objects, beyond
  // just opening the book.
  static const double seconds = ProgramCpuSeconds(
      {"/usr/bin/python3", "-c", "import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); s = b.sheet_by_index(0); "
                        "[s.row_values(r) for r in range(s.nrows)]",
       Workbook()});
  return seconds;
}

void BM_DatasheetImport(benchmark::State& state) {
  // The chooser must be in place before LoadFile. It answers index 0 for any list, which suits a
  // workbook with a single sheet.
  dshSetWorksheetChooser([](const std::vector<std::string>&) { return 0; });
  // Fetching the path here builds the workbook before the clock is first read.
  const std::string& path = Workbook();
  double total = 0;
  int runs = 0;
  auto cpu = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
  };
  for (auto _ : state) {
    const double start = cpu();
    // Construction of the document falls inside the measured span. Its destruction does not, since
    // it happens at the end of the loop body, after the total is updated.
    bxCSpreadsheetDoc doc;
    if (doc.LoadFile(path.c_str()) != 0) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(doc.m_cells.RowCount());
    total += cpu() - start;
    ++runs;
  }
  const double ours = total / runs;
  state.counters["cells"] = kRows * kColumns;
  const double calc = CalcSeconds();
  const double xlrd = XlrdSeconds();
  // A ratio is reported only for a positive time, while the printed line shows the raw figures in
  // any case.
  if (calc > 0) state.counters["calc_over_ours"] = calc / ours;
  if (xlrd > 0) state.counters["xlrd_over_ours"] = xlrd / ours;
  std::printf("datasheet import, CPU seconds: ours %.4f, Calc csv %.4f, xlrd %.4f\n", ours, calc, xlrd);
}
BENCHMARK(BM_DatasheetImport)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
