// The 200-slide presentation of the load benchmark opened and saved through
// the authoring program's document (its summary information read, its
// revision stamped and the summary written with the file), beside the bare
// engine calls on the same file (load and save requests without a host
// document). BM_DocumentVsBare runs both in turns and prints the time ratio
// (target 1.1x); BM_DocumentVsImpress prints LibreOffice Impress converting
// a comparable OpenDocument presentation to itself, its start-up on a
// one-slide file subtracted, over ours (target: above 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <platform/afx/win_app.h>
#include <platform/modules.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include "impress_peer.h"
#include "presentation_fixture.h"
#include "program_time.h"
#include "qndapp.h"
#include "qnddoc.h"

namespace {

using presentation_fixture::ThreadNanoseconds;

const char* const kDocumentFile = "bench_document_files.qsd";
const char* const kDocumentOut = "bench_document_files.out.qsd";
const char* const kBareOut = "bench_document_files.bare.qsd";

// The application with its settings and engine context, no windows; the
// 200-slide file saved once as a compound file with its summary.
struct Host {
  bxCQndApp app;
  presentation_fixture::Fixture fixture{"bench_document_files.qnd"};

  Host() {
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kDocumentFile)), 0, const_cast<LPSTR>(""),
               SW_SHOWNORMAL);
    app.CreateSettings();
    if (app.OpenEngineContext() != qxOK) std::fprintf(stderr, "the engine did not start\n");
    bxCQndDoc doc;
    if (!doc.OnOpenDocument(fixture.path.c_str()) || doc.SaveFile(kDocumentFile, FALSE, FALSE, TRUE) != 1)
      std::fprintf(stderr, "the presentation could not be made\n");
  }
  ~Host() {
    app.CloseEngineContext();
    app.DeleteSettings();
    std::remove(kDocumentFile);
    std::remove(kDocumentOut);
    std::remove(kBareOut);
  }
};

Host& TheHost() {
  static Host host;
  return host;
}

// Through the document: open (summary read), save (revision stamped,
// summary written), contents dropped.
bool DocumentPass(bxCQndDoc& doc) {
  const bool done = doc.OnOpenDocument(kDocumentFile) && doc.SaveFile(kDocumentOut, FALSE, FALSE, TRUE) == 1;
  doc.DeleteContents();
  return done;
}

// The engine alone: entry points 30 and 31 on the same file.
bool BarePass() {
  LPCSTR path = kDocumentFile;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kPresentationOrTemplate;
  load.selector = qx_selector::kNoTarget;
  if (qxLoadPresentation(&load) != qxOK) return false;
  CString name(kBareOut);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentationSave;
  save.object = load.result;
  save.container = load.result;
  const bool done = qxSavePresentation(&save, nullptr) == qxOK;
  qxDisposeObject(load.result);
  return done;
}

void BM_DocumentVsBare(benchmark::State& state) {
  TheHost();
  bxCQndDoc doc;
  double document = 0, bare = 0;
  bool done = true;
  for (auto _ : state) {
    double start = ThreadNanoseconds();
    done &= DocumentPass(doc);
    document += ThreadNanoseconds() - start;
    start = ThreadNanoseconds();
    done &= BarePass();
    bare += ThreadNanoseconds() - start;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["time_ratio"] = document / bare;
  state.counters["failed"] = done ? 0 : 1;
  std::printf("open + save of %d slides: document %.1f ms, bare engine %.1f ms per pass: %.2fx\n",
              presentation_fixture::kSlides, document / 1e6 / n, bare / 1e6 / n, document / bare);
}
BENCHMARK(BM_DocumentVsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DocumentVsImpress(benchmark::State& state) {
  TheHost();
  bxCQndDoc doc;
  double ours = 0;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    DocumentPass(doc);
    ours += ThreadNanoseconds() - start;
  }
  ours /= 1e9 * static_cast<double>(state.iterations());
  const impress_peer::Impress impress("bench_document_files");
  const double theirs = impress.whole - impress.startup;
  state.counters["ours_s"] = ours;
  if (impress.whole > 0 && impress.startup > 0) {
    state.counters["impress_s"] = theirs;
    state.counters["impress_over_ours"] = theirs / ours;
  }
  std::printf("open + save, CPU seconds: ours %.3f, Impress %.3f (%.3f less %.3f start-up): Impress/ours %.2f\n", ours,
              theirs, impress.whole, impress.startup, theirs / ours);
}
BENCHMARK(BM_DocumentVsImpress)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
