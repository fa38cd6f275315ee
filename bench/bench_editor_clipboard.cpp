// Copy and Paste of a 200-item selection in the slide editor of the
// authoring program running headless (the commands as the Edit menu runs
// them: the engine's clipboard records, the pasted items selected, their
// notices), and Duplicate of the same selection; beside the engine's bare
// clipboard save and load of the same list, in one run. The window's
// repaint and the idle pass that follow each command are timed apart.
// Prints the time of each and the ratios; the target is within 1.2x of the
// bare calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <vector>

#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include "editor/slide_edit_view.h"
#include "resources/quendar_ids.h"
#include "objects/walk_helpers.h"
#include "quendar_program.h"
#include "shell/qnd_view.h"

namespace {

using benchquendar::Fill;
using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kItems = 200;

// Every top-level item of the page but the originals, removed.
void DeleteCopies(qxObject* page, const std::set<qxObject*>& originals) {
  std::vector<qxObject*> copies;
  bxCIterator walk;
  qxObject* item = nullptr;
  for (LONG s = FindFirstObject(page, qxWalkTopItems, &walk, &item); s == qxOK && item != nullptr;
       s = qxGetNext(&walk, &item))
    if (originals.count(item) == 0) copies.push_back(item);
  for (qxObject* copy : copies) qxDeleteObject(page, copy);
}

void BM_EditorClipboard(benchmark::State& state) {
  bxUseSlideEditViews();
  Program program("bench_editor_clipboard");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  auto* tabs = dynamic_cast<bxCQndTabView*>(qndGetMainWnd()->GetActiveView());
  auto* editor = tabs != nullptr ? dynamic_cast<bxCSlideEditView*>(tabs->GetQndViewAt(BX_VIEW_SLIDE)) : nullptr;
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  if (editor == nullptr || editor->GetPort() == nullptr) {
    state.SkipWithError("no slide editor");
    return;
  }
  const auto items = Fill(presentation, 1, kItems);
  qxObject* slide = items.front().first;
  qxSelect(editor->GetPort(), presentation, slide, 0);
  Pump();
  qxObject* list = nullptr;
  qxCreateObject(qxTypeObjectList, &list, nullptr);
  std::set<qxObject*> originals;
  for (const auto& [page, item] : items) {
    qxInsertObject(list, item, nullptr);
    originals.insert(item);
  }
  const UINT format = RegisterClipboardFormatA("Quendar 4.0 Item");
  LONG idle = 0;
  auto selectOriginals = [&] {
    qxSelect(editor->GetPort(), slide, list, 0);
    Pump();
  };

  double bareSum = 0, pasteSum = 0, duplicateSum = 0, repaintSum = 0;
  for (auto _ : state) {
    const double bareStart = ThreadSeconds();
    qxSaveRequest save{};
    save.targetKind = 4;
    save.operation = qx_operation::kItems;
    save.clipboardFormat = format;
    save.object = list;
    save.container = slide;
    save.selector = qx_selector::kParent;
    qxSavePresentation(&save, nullptr);
    qxLoadRequest load{};
    load.sourceKind = 4;
    load.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
    load.operation = qx_operation::kItems;
    load.target = slide;
    load.selector = qx_selector::kParent;
    qxLoadPresentation(&load);
    bareSum += ThreadSeconds() - bareStart;
    if (load.result != nullptr) qxDisposeObject(load.result);
    DeleteCopies(slide, originals);

    selectOriginals();
    const double pasteStart = ThreadSeconds();
    editor->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    editor->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    const double pasteEnd = ThreadSeconds();
    Pump();
    program.app.OnIdle(idle++);
    pasteSum += pasteEnd - pasteStart;
    repaintSum += ThreadSeconds() - pasteEnd;
    DeleteCopies(slide, originals);

    selectOriginals();
    const double duplicateStart = ThreadSeconds();
    editor->SendMessage(WM_COMMAND, ID_EDIT_DUPLICATE, 0);
    const double duplicateEnd = ThreadSeconds();
    Pump();
    program.app.OnIdle(idle++);
    duplicateSum += duplicateEnd - duplicateStart;
    repaintSum += ThreadSeconds() - duplicateEnd;
    DeleteCopies(slide, originals);
  }
  qxDisposeObject(list);
  const double n = static_cast<double>(state.iterations());
  const double bare = bareSum / n * 1e3, paste = pasteSum / n * 1e3, duplicate = duplicateSum / n * 1e3;
  state.counters["paste_over_bare"] = paste / bare;
  state.counters["duplicate_over_bare"] = duplicate / bare;
  std::printf("%d items, CPU milliseconds:\n", kItems);
  std::printf("%-28s %.2f ms\n", "bare clipboard save+load", bare);
  std::printf("%-28s %.2f ms\n", "Copy + Paste", paste);
  std::printf("%-28s %.2f ms\n", "Duplicate", duplicate);
  std::printf("%-28s %.2f ms\n", "then the repaint and idle", repaintSum / n / 2 * 1e3);
  std::printf("copy+paste/bare %.2f, duplicate/bare %.2f (target 1.2)\n", paste / bare, duplicate / bare);
}
BENCHMARK(BM_EditorClipboard)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
