// Page Down and Page Up between two slides of 600 shapes each, and fills
// chosen in the Tunepad's colour well for one selected shape, in the
// authoring program running headless at 1920 x 1080: each action injected
// as the keyboard or the mouse gives it, timed until its messages and its
// repaint are done. Beside them in the same run, the bare work a slide
// change stands for: the engine painting the same slide into a memory DC
// of the editor's size. Prints each action's median and worst; the target
// is the 16.7 ms of a 60 Hz frame for the worst, 8 ms for the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>

#include "editor/slide_edit_view.h"
#include "quendar_program.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "tunepad/color_page.h"
#include "tunepad/tunepad_view.h"

namespace {

using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;
using Clock = std::chrono::steady_clock;

constexpr int kItemsPerSlide = 600;
constexpr int kActions = 60;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kMedianTargetMs = 8.0;

// An action's time until its messages and repaint are done: on the clock
// and on the thread's own CPU clock, which other work on the machine does
// not stretch.
struct Timing {
  double wall;
  double cpu;
};

struct Stopwatch {
  Clock::time_point wall = Clock::now();
  double cpu = ThreadSeconds();
  Timing Read() const {
    return {std::chrono::duration<double, std::milli>(Clock::now() - wall).count(), (ThreadSeconds() - cpu) * 1000.0};
  }
};

// Rectangles and ellipses in 20 rows of 30 over the slide, each its own colour.
void Spread(qxObject* slide, int shift) {
  for (int i = 0; i < kItemsPerSlide; ++i) {
    qxObject* item = nullptr;
    const DWORD kind = i % 3 == 0 ? qxKindEllipse : qxKindRectangle;
    if (qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | kind, &item) != qxOK) return;
    const LONG place[4] = {(i % 30) * 14090 + 6554 + shift, (i / 30) * 15073 + 19661, 12452, 13107};
    qxGeometryAttrs geometry{};
    for (int k = 0; k < 4; ++k) {
      geometry.frameStates[k] = geometry.boundsStates[k] = qxStateValid;
      geometry.frame[k] = geometry.bounds[k] = qxMeasure{qxUnitInches, place[k]};
    }
    qxSetObjectGeometry(item, &geometry);
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = 2;
    style.fillColor1 = RGB((i * 37 + shift) % 256, (i * 91) % 256, (i * 13 + 100) % 256);
    qxSetObjectStyle(item, &style);
  }
}

struct Figures {
  double median;
  double worst;
};

Figures Of(const std::vector<Timing>& timings, double Timing::*clock) {
  std::vector<double> times;
  for (const Timing& t : timings) times.push_back(t.*clock);
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

void Print(const char* action, const std::vector<Timing>& timings) {
  const Figures wall = Of(timings, &Timing::wall), cpu = Of(timings, &Timing::cpu);
  std::printf("%-32s median %6.2f ms, CPU %6.2f (target %.1f)  worst %6.2f ms, CPU %6.2f (frame %.1f)\n", action,
              wall.median, cpu.median, kMedianTargetMs, wall.worst, cpu.worst, kFrameMs);
}

void BM_SlideChange(benchmark::State& state) {
  platform::display::SetHeadlessScreenSize(1920, 1080);
  bxUseSlideEditViews();
  bxUseTunepadView();
  Program program("bench_slide_change");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  bxCMainWnd* frame = qndGetMainWnd();
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  Pump();
  auto* tabs = dynamic_cast<bxCQndTabView*>(frame->GetActiveView());
  bxCQndView* editor = tabs != nullptr ? tabs->GetQndViewAt(BX_VIEW_SLIDE) : nullptr;
  if (editor == nullptr || editor->GetPort() == nullptr) {
    state.SkipWithError("no slide editor");
    return;
  }
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* first = nullptr;
  qxGetFirst(presentation, &walk, &first);
  qxObject* second = nullptr;
  qxAddNewObject(presentation, nullptr, qxTypeSlide, &second);
  Spread(first, 0);
  Spread(second, 655);
  qxSelect(editor->GetPort(), presentation, first, 0);
  editor->SetFocus();
  Pump();

  // Page Down and Page Up in turn, with nothing selected.
  auto key = [&](UINT code) {
    const Stopwatch watch;
    platform::display::InjectKey(code, true);
    platform::display::InjectKey(code, false);
    Pump();
    return watch.Read();
  };
  // A click on a cell of the Tunepad's colour well.
  bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_TUNEPAD);
  auto* tunepad = pane != nullptr ? dynamic_cast<bxCTunepadView*>(pane->GetView()) : nullptr;
  if (tunepad == nullptr) {
    state.SkipWithError("no Tunepad");
    return;
  }
  BOOL shown = TRUE;
  frame->ShowFloatingWindow(QND_PANE_TUNEPAD, FALSE, &shown);
  Pump();
  tunepad->SelectStyleSubPage(0, 0);
  Pump();
  auto* colours = dynamic_cast<bxCTunepadColorPage*>(tunepad->GetActiveTunepadPage());
  if (colours == nullptr || colours->m_well.m_hWnd == 0) {
    state.SkipWithError("no colour well on the Tunepad");
    return;
  }
  RECT well{};
  ::GetWindowRect(colours->m_well.m_hWnd, &well);
  const LONG cellWidth = (well.right - well.left) / 4, cellHeight = (well.bottom - well.top) / 4;
  auto click = [&](int cell) {
    const int x = well.left + cellWidth * (cell % 4) + cellWidth / 2;
    const int y = well.top + cellHeight * (cell / 4) + cellHeight / 2;
    platform::display::InjectMouse(x, y);
    Pump();
    const Stopwatch watch;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
    Pump();
    return watch.Read();
  };

  // The bare work: the engine paints the slide into a memory DC of the editor's size.
  RECT client{};
  editor->GetClientRect(&client);
  const HDC screen = ::GetDC(0);
  const HDC memory = ::CreateCompatibleDC(screen);
  const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  auto bare = [&](qxObject* slide) {
    const Stopwatch watch;
    qxDCObject dcObject{nullptr, memory};
    qxPaintRequest request{};
    request.dcObject = &dcObject;
    editor->GetPageRect(&request.pageRect);
    request.updateRect = client;
    request.clip = 1;
    request.backgroundColor = 0x00FFFFFF;
    qxPaintView(editor->GetPort(), slide, &request);
    return watch.Read();
  };

  std::vector<Timing> pages, fills, paints;
  for (auto _ : state) {
    pages.clear();
    fills.clear();
    paints.clear();
    tunepad->GetParentFrame()->ShowWindow(SW_HIDE);
    qxSelect(editor->GetPort(), presentation, first, 0);
    editor->SetFocus();
    Pump();
    for (int i = 0; i < kActions; ++i) {
      pages.push_back(key(i % 2 == 0 ? VK_NEXT : VK_PRIOR));
      if (editor->GetCurrentPage() != (i % 2 == 0 ? second : first)) {
        state.SkipWithError("Page Down did not change the slide");
        return;
      }
    }
    for (int i = 0; i < kActions; ++i) paints.push_back(bare(i % 2 == 0 ? second : first));
    frame->ShowFloatingWindow(QND_PANE_TUNEPAD, FALSE, &shown);
    qxObject* item = nullptr;
    qxIterator items{};
    items.kind = qxWalkTopItems;
    qxGetFirst(editor->GetCurrentPage(), &items, &item);
    qxSelect(editor->GetPort(), editor->GetCurrentPage(), item, 0);
    Pump();
    qxStyleAttrs before{};
    before.fillColor1State = qxStateValid;
    qxGetObjectStyle(item, &before);
    for (int i = 0; i < kActions; ++i) fills.push_back(click(i % 2 == 0 ? 2 : 7));
    qxStyleAttrs after{};
    after.fillColor1State = qxStateValid;
    qxGetObjectStyle(item, &after);
    if (after.fillColor1 == before.fillColor1) {
      state.SkipWithError("the well's cells did not fill the item");
      return;
    }
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(0, screen);

  const Figures page = Of(pages, &Timing::wall), fill = Of(fills, &Timing::wall);
  const Figures paint = Of(paints, &Timing::wall);
  state.counters["page_median_ms"] = page.median;
  state.counters["page_worst_ms"] = page.worst;
  state.counters["fill_median_ms"] = fill.median;
  state.counters["fill_worst_ms"] = fill.worst;
  std::printf("in-process, headless 1920 x 1080, %d items a slide:\n", kItemsPerSlide);
  Print("Page Down / Page Up", pages);
  Print("Tunepad fill of one item", fills);
  Print("bare engine paint of the slide", paints);
  std::printf("slide change over bare paint %.2f\n", page.median / paint.median);
}
BENCHMARK(BM_SlideChange)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
