// The 200-slide presentation of the load benchmark, written by the engine as
// a compound file, opened and saved in one run by three sides: the bare
// engine calls (the load and save requests of entry points 30 and 31), the
// authoring program's document (its summary read, its revision stamped and
// the summary written with the file), and LibreOffice Impress converting a
// comparable OpenDocument presentation (made with python3-odf) to itself,
// its start-up on a one-slide file subtracted. Prints a line per side in CPU
// seconds and the ratios; targets: the document ahead of Impress and within
// 1.1x of the bare calls.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <platform/afx/win_app.h>
#include <platform/modules.h>
#include <qnden50/objects.h>

#include "engine_files.h"
#include "impress_peer.h"
#include "presentation_fixture.h"
#include "qndapp.h"
#include "qnddoc.h"

namespace {

using engine_files::LoadPresentation;
using engine_files::SavePresentation;
using presentation_fixture::ThreadNanoseconds;

const char* const kWritten = "bench_document_open_save.qsd";
const char* const kBareOut = "bench_document_open_save.bare.qsd";
const char* const kDocumentOut = "bench_document_open_save.document.qsd";

LONG SlideCount(qxObject* presentation) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  LONG count = 0;
  return qxCountObjects(presentation, &walk, &count) == qxOK ? count : -1;
}

// The load benchmark's slides read and written once by the engine, so that
// every side opens a compound file the engine wrote.
struct Written {
  presentation_fixture::Fixture fixture{"bench_document_open_save.qnd"};
  bool made = false;

  Written() {
    if (qxObject* p = LoadPresentation(fixture.path.c_str())) {
      made = SavePresentation(p, kWritten);
      qxDisposeObject(p);
    }
    qxObject* back = made ? LoadPresentation(kWritten) : nullptr;
    made = back != nullptr && SlideCount(back) == presentation_fixture::kSlides;
    if (back != nullptr) qxDisposeObject(back);
  }
  ~Written() {
    std::remove(kWritten);
    std::remove(kBareOut);
    std::remove(kDocumentOut);
  }
  Written(const Written&) = delete;
  Written& operator=(const Written&) = delete;
};

// The engine alone, in CPU seconds; nullopt when a step fails.
std::optional<double> BarePass() {
  const double start = ThreadNanoseconds();
  qxObject* p = LoadPresentation(kWritten);
  if (p == nullptr) return std::nullopt;
  const bool saved = SavePresentation(p, kBareOut);
  qxDisposeObject(p);
  if (!saved) return std::nullopt;
  return (ThreadNanoseconds() - start) / 1e9;
}

// The authoring program's application as a tool runs it: its settings (in
// a store of this run's own) and its engine context, no window.
struct Program {
  std::string config = "/tmp/bench_document_open_save.config." + std::to_string(getpid());
  bxCQndApp app;
  bool ready = false;

  Program() {
    setenv("QND_CONFIG_DIR", config.c_str(), 1);
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kWritten)), 0, const_cast<LPSTR>(""),
               SW_SHOWNORMAL);
    ready = app.CreateSettings() && app.OpenEngineContext() == qxOK;
  }
  ~Program() {
    app.CloseEngineContext();
    app.DeleteSettings();
    std::filesystem::remove_all(config);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

// The document's open (summary read) and save (revision stamped, summary
// written) of the same file, its contents then dropped as the bare pass
// disposes of its presentation.
std::optional<double> DocumentPass(bxCQndDoc& doc) {
  const double start = ThreadNanoseconds();
  const bool done = doc.OnOpenDocument(kWritten) && doc.SaveFile(kDocumentOut, FALSE, FALSE, TRUE) == 1;
  doc.DeleteContents();
  if (!done) return std::nullopt;
  return (ThreadNanoseconds() - start) / 1e9;
}

void PrintSide(const char* side, const std::optional<double>& seconds, const char* detail = "") {
  if (seconds)
    std::printf("%-12s %.3f s%s\n", side, *seconds, detail);
  else
    std::printf("%-12s no figure\n", side);
}

void PrintRatio(const char* what, const std::optional<double>& over, const std::optional<double>& under,
                benchmark::State& state, const char* counter) {
  if (!over || !under) return;
  state.counters[counter] = *over / *under;
  std::printf("%s %.2f\n", what, *over / *under);
}

void BM_DocumentOpenSave(benchmark::State& state) {
  const Program program;
  if (!program.ready) {
    state.SkipWithError("the program's settings or engine context did not start");
    return;
  }
  const Written written;
  if (!written.made) {
    state.SkipWithError("the engine did not write the presentation");
    return;
  }
  bxCQndDoc doc;
  double bareSum = 0, documentSum = 0;
  bool bareDone = true, documentDone = true;
  bool bareFirst = true;
  for (auto _ : state) {
    // Turn about, so that neither side always finds the file in a warmer cache.
    std::optional<double> bare, document;
    if (bareFirst) bare = BarePass();
    document = DocumentPass(doc);
    if (!bareFirst) bare = BarePass();
    bareFirst = !bareFirst;
    bareDone &= bare.has_value();
    documentDone &= document.has_value();
    bareSum += bare.value_or(0);
    documentSum += document.value_or(0);
  }
  const double n = static_cast<double>(state.iterations());
  const std::optional<double> bare = bareDone ? std::optional(bareSum / n) : std::nullopt;
  const std::optional<double> document = documentDone ? std::optional(documentSum / n) : std::nullopt;

  const impress_peer::Impress impress("bench_document_open_save");
  std::optional<double> theirs;
  char detail[96] = "";
  if (impress.whole > 0 && impress.startup > 0) {
    theirs = impress.whole - impress.startup;
    std::snprintf(detail, sizeof detail, " (%.3f less %.3f start-up)", impress.whole, impress.startup);
  }

  std::printf("open + save of %d slides, CPU seconds a pass:\n", presentation_fixture::kSlides);
  PrintSide("bare engine", bare);
  PrintSide("document", document);
  PrintSide("Impress", theirs, detail);
  PrintRatio("document/bare", document, bare, state, "document_over_bare");
  PrintRatio("Impress/document", theirs, document, state, "impress_over_document");
  PrintRatio("Impress/bare", theirs, bare, state, "impress_over_bare");
  if (!bare || !document) state.SkipWithError("a side failed to open or save the presentation");
}
BENCHMARK(BM_DocumentOpenSave)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
