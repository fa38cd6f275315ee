// The Text bar's font list filled 100 times for a presentation of 300 fonts
// in the authoring program running headless, beside the bare work in one
// run: the same font-table reads, a sort of the names and a plain combo box
// filled with them. The bar sorts once per distinct font table and then
// refills only the fonts in use. Prints the CPU time of the first fill and
// of the later ones against the bare work; the targets are the first fill
// within 1.2x and the later ones faster than the bare work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <platform/afx/controls.h>
#include <qnden50/objects.h>
#include <qnden50/text.h>

#include "model/records.h"
#include "quendar_program.h"
#include "shell/main_wnd.h"
#include "shell/toolbars.h"
#include "text/txengine.h"

namespace {

using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kFonts = 300;
constexpr int kFills = 100;

// The presentation's font table grown by kFonts faces, added in no order.
void AddFonts(qxObject* presentation) {
  std::vector<std::string> faces;
  for (int i = 0; i < kFonts; ++i) faces.push_back("Bench Face " + std::to_string(1000 + i));
  std::shuffle(faces.begin(), faces.end(), std::mt19937(1108));
  qxObject* context = reinterpret_cast<qxPresentation*>(presentation)->textContext;
  for (const std::string& face : faces) txLookupFont(context, face.c_str(), nullptr, 0);
}

// The bare work: every name read, sorted, and put in a plain combo box.
void BareFill(qxObject* presentation, CComboBox& combo) {
  std::vector<std::string> names;
  qxFontInfo info{};
  info.nameState = qxStateValid;
  info.useCountState = qxStateValid;
  for (info.font = 1; qxGetFontInfo(presentation, &info) == qxOK; ++info.font)
    names.emplace_back(static_cast<LPCSTR>(info.name));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpA(a.c_str(), b.c_str()) < 0;
  });
  combo.ResetContent();
  for (const std::string& name : names) combo.AddString(name.c_str());
}

void BM_FontList(benchmark::State& state) {
  Program program("bench_font_list");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  bxCMainWnd* frame = qndGetMainWnd();
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  AddFonts(presentation);
  Pump();
  bxCFormatBar& bar = frame->GetFormatBar();
  CComboBox plain;
  if (!plain.Create(CBS_DROPDOWN | WS_CHILD | WS_VSCROLL, CRect(0, 0, 150, 300), &bar, 4242)) {
    state.SkipWithError("no plain combo box");
    return;
  }
  double firstSum = 0, restSum = 0, bareSum = 0;
  int table = 0;
  for (auto _ : state) {
    // Each round starts from a font table the cache has not seen.
    qxObject* context = reinterpret_cast<qxPresentation*>(presentation)->textContext;
    txLookupFont(context, ("Bench Round " + std::to_string(table++)).c_str(), nullptr, 0);
    const double bareStart = ThreadSeconds();
    for (int i = 0; i < kFills; ++i) BareFill(presentation, plain);
    bareSum += ThreadSeconds() - bareStart;
    const double firstStart = ThreadSeconds();
    bar.FillFonts(presentation, nullptr);
    const double restStart = ThreadSeconds();
    firstSum += restStart - firstStart;
    for (int i = 1; i < kFills; ++i) bar.FillFonts(presentation, nullptr);
    restSum += ThreadSeconds() - restStart;
  }
  plain.DestroyWindow();

  const double rounds = static_cast<double>(state.iterations());
  const double bare = bareSum / rounds / kFills * 1e6;
  const double first = firstSum / rounds * 1e6;
  const double rest = restSum / rounds / (kFills - 1) * 1e6;
  state.counters["first_over_bare"] = first / bare;
  state.counters["rest_over_bare"] = rest / bare;
  std::printf("the Text bar's font list for %d fonts, %d fills a round, CPU microseconds a fill:\n",
              bar.GetFontCombo().GetSectionItemCount(1), kFills);
  std::printf("%-24s %.1f us\n", "bare read, sort, combo", bare);
  std::printf("%-24s %.1f us\n", "first fill", first);
  std::printf("%-24s %.1f us\n", "later fills", rest);
  std::printf("first/bare %.2f (target 1.2), later/bare %.2f (target below 1)\n", first / bare, rest / bare);
}
BENCHMARK(BM_FontList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
