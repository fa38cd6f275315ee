// Printing 50 slides (two texts, eight shapes and a picture on each, the
// presentation benchmarks' slides) to a file through the program's slide
// print job on a 300 dpi file printer, beside LibreOffice Impress
// converting a comparable 50-slide presentation to PDF (its start-up, one
// slide converted, subtracted). CPU seconds; impress_over_ours above 1:
// ours is faster.
#include <platform/afx/frame_wnd.h>
#include <platform/modules.h>
#include <platform/profile.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "impress_peer.h"
#include "presentation_fixture.h"
#include "web/print/current_printer.h"
#include "web/print/slide_print_jobs.h"

namespace {

constexpr int kPrinted = 50;
constexpr char kPrinter[] = "Bench File Printer";

std::string Scratch(const char* name) { return "/tmp/bench_print_deck." + std::to_string(getpid()) + "." + name; }

// The application's settings and engine context in a store of this run's
// own, and a frame window for the Printing dialog.
struct Program {
  std::string config = Scratch("config");
  bxCQndApp app;
  CFrameWnd frame;
  bool ready = false;

  Program() {
    setenv("QND_CONFIG_DIR", config.c_str(), 1);
    setenv("QND_DISPLAY", "headless", 1);
    setenv("QND_UNATTENDED", "1", 1);
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kPrinted)), 0, const_cast<LPSTR>(""),
               SW_SHOWNORMAL);
    ready = app.CreateSettings() && app.OpenEngineContext() == qxOK &&
            frame.Create(nullptr, "Print", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480));
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", kPrinter, "qndraster,LPT1:");
    WriteProfileStringA(kPrinter, "Resolution", "300");
    WriteProfileStringA("windows", "device", (std::string(kPrinter) + ",qndraster,LPT1:").c_str());
    UsePrinter(nullptr);
    ready = ready && ReadDefaultPrinter(TRUE);
  }
  ~Program() {
    if (frame.m_hWnd) frame.DestroyWindow();
    app.CloseEngineContext();
    app.DeleteSettings();
    std::filesystem::remove_all(config);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

// One printout of the first 50 slides to a file; CPU seconds, or nullopt.
std::optional<double> PrintPass(qxObject* presentation, qxObject* port, const std::string& file, CWnd* frame) {
  std::filesystem::remove(file);
  bxCSlidePrintJob job(0, presentation, port);
  job.SetText(qndPrintPrinter, kPrinter);
  job.SetSetting(qndPrintToFile, 1);
  job.SetText(qndPrintFilePath, file.c_str());
  job.SetSetting(qndPrintRange, 3);
  job.SetText(qndPrintRangeList, ("1-" + std::to_string(kPrinted)).c_str());
  const double start = presentation_fixture::ThreadNanoseconds();
  job.Print(frame);
  const double seconds = (presentation_fixture::ThreadNanoseconds() - start) / 1e9;
  std::error_code error;
  if (std::filesystem::file_size(file, error) == 0 || error) return std::nullopt;
  return seconds;
}

void BM_PrintDeck(benchmark::State& state) {
  Program program;
  if (!program.ready) {
    state.SkipWithError("the program's settings, engine context or printer did not start");
    return;
  }
  presentation_fixture::Fixture fixture{"bench_print_deck.qnd"};
  bxCQndDoc doc;
  if (!doc.OnOpenDocument(fixture.path.c_str())) {
    state.SkipWithError("the presentation did not open");
    return;
  }
  qxObject* port = nullptr;
  if (qxAddNewObject(doc.GetPresentation(), nullptr, 0xFE04, &port) != qxOK) {
    state.SkipWithError("no view port");
    return;
  }
  const std::string file = Scratch("ps");
  double sum = 0;
  bool done = true;
  for (auto _ : state) {
    const std::optional<double> pass = PrintPass(doc.GetPresentation(), port, file, &program.frame);
    done &= pass.has_value();
    sum += pass.value_or(0);
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  std::filesystem::remove(file);
  doc.DeleteContents();
  if (!done) {
    state.SkipWithError("a printout wrote no file");
    return;
  }
  const double ours = sum / static_cast<double>(state.iterations());
  state.counters["ours_s"] = ours;
  state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
  const impress_peer::Impress impress("bench_print_deck", kPrinted, "pdf");
  std::printf("print of %d slides to a file, CPU seconds a pass: ours %.3f", kPrinted, ours);
  if (impress.whole > 0 && impress.startup > 0) {
    const double theirs = impress.whole - impress.startup;
    state.counters["impress_s"] = theirs;
    state.counters["impress_over_ours"] = theirs / ours;
    std::printf(", Impress %.3f (%.3f less %.3f start-up), Impress/ours %.2f", theirs, impress.whole,
                impress.startup, theirs / ours);
  }
  std::printf("\n");
}
BENCHMARK(BM_PrintDeck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
