// What the Tunepad benchmarks share: the main window's slide editor and
// Tunepad, and selecting each item in turn with the Tunepad hidden or shown.
#pragma once

#include <utility>
#include <vector>

#include <qnden50/objects.h>
#include <qnden50/views.h>

#include "quendar_program.h"
#include "qndapp.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "tunepad/tunepad_view.h"

namespace benchquendar {

struct TunepadWindows {
  bxCMainWnd* frame = nullptr;
  bxCQndView* editor = nullptr;
  bxCTunepadView* tunepad = nullptr;

  bool ready() const { return editor != nullptr && editor->GetPort() != nullptr && tunepad != nullptr; }
};

inline TunepadWindows FindTunepadWindows() {
  TunepadWindows windows;
  windows.frame = qndGetMainWnd();
  auto* tabs = dynamic_cast<bxCQndTabView*>(windows.frame->GetActiveView());
  windows.editor = tabs != nullptr ? tabs->GetQndViewAt(BX_VIEW_SLIDE) : nullptr;
  bxCQndPopupView* pane = windows.frame->GetFloatingWindow(QND_PANE_TUNEPAD);
  windows.tunepad = pane != nullptr ? dynamic_cast<bxCTunepadView*>(pane->GetView()) : nullptr;
  return windows;
}

// Shows or hides the Tunepad, lets `prepare` set a shown one up, then
// selects every item in turn as the program does; the CPU seconds of the
// selections.
template <class Prepare>
double SelectEach(bxCQndApp& app, const TunepadWindows& windows,
                  const std::vector<std::pair<qxObject*, qxObject*>>& items, BOOL shown, Prepare prepare) {
  windows.frame->ShowFloatingWindow(QND_PANE_TUNEPAD, FALSE, &shown);
  Pump();
  if (shown) prepare();
  Pump();
  const double start = ThreadSeconds();
  LONG idle = 0;
  for (const auto& [slide, item] : items) {
    qxSelect(windows.editor->GetPort(), slide, item, 0);
    Pump();
    app.OnIdle(idle++);
  }
  return ThreadSeconds() - start;
}

}  // namespace benchquendar
