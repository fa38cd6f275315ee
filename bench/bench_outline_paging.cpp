// The outline of a 200-slide presentation (a title and five body
// paragraphs each, some longer than 255 characters) opened at 1280 x 800 in
// the authoring program running headless, then paged down to its end; each
// screenful's time beside the bare work in the same run: reading every
// paragraph through the engine's outline walk (for the first screenful)
// and measuring the shown paragraphs with GetTextExtentExPoint. The target
// is every screenful within one 60 Hz frame and within 1.5x of the bare work.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/text.h>

#include "outline/outline_layout.h"
#include "outline/outline_view.h"
#include "quendar_program.h"

namespace {

using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kSlides = 200;
constexpr double kFrame = 1.0 / 60;

std::string Outline() {
  std::string text;
  for (int s = 0; s < kSlides; ++s) {
    text += "Slide title number " + std::to_string(s) + "\n";
    for (int p = 0; p < 5; ++p) {
      std::string body = "\tBody paragraph " + std::to_string(p) + " of slide " + std::to_string(s);
      if (p == 2)
        while (body.size() < 320) body += " with more words to wrap";
      text += body + "\n";
    }
  }
  return text;
}

// The bare work: every paragraph read through the outline walk.
double ReadEveryParagraph(qxObject* presentation) {
  const double start = ThreadSeconds();
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  for (LONG s = qxGetFirst(presentation, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
    qxOutlineParagraph paragraph{};
    while (qxGetOutlineParagraph(slide, &paragraph) == qxOK && paragraph.item != nullptr) {
    }
  }
  return ThreadSeconds() - start;
}

// The bare work: the shown paragraphs measured in the view's font.
double MeasureShown(bxCOutlineView* view, long first, long last) {
  HDC dc = ::CreateCompatibleDC(0);
  const bxOutlineAppearance& look = bxGetOutlineAppearance(-1);
  HFONT font = ::CreateFontA(-(look.size * 96 / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                             0, look.face);
  HGDIOBJ old = ::SelectObject(dc, font);
  std::vector<int> edges;
  const double start = ThreadSeconds();
  for (long i = first; i <= last; ++i) {
    const std::string& text = view->Model().Para(i)->text;
    edges.resize(text.size() + 1);
    SIZE size{};
    ::GetTextExtentExPointA(dc, text.data(), static_cast<int>(text.size()), INT_MAX, nullptr, edges.data(), &size);
  }
  const double took = ThreadSeconds() - start;
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::DeleteDC(dc);
  return took;
}

// The floor under a screenful, not part of the target: clearing the whole
// client through a window DC, as a repaint that drew nothing else would.
double ClearClient(bxCOutlineView* view, const RECT& client) {
  HBRUSH brush = ::CreateSolidBrush(bxGetOutlineAppearance(-1).background);
  const double start = ThreadSeconds();
  HDC dc = ::GetDC(view->m_hWnd);
  ::FillRect(dc, &client, brush);
  ::ReleaseDC(view->m_hWnd, dc);
  const double took = ThreadSeconds() - start;
  ::DeleteObject(brush);
  return took;
}

// The other floor: the shown lines' text alone, drawn straight into the
// window in the outline's fonts and colours, without background or symbols.
double DrawShownText(bxCOutlineView* view, const RECT& client, int lines) {
  const bxOutlineAppearance& look = bxGetOutlineAppearance(-1);
  const auto make = [&look](int weight) {
    return ::CreateFontA(-(look.size * 96 / 72), 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                         look.face);
  };
  HFONT normal = make(FW_NORMAL);
  HFONT bold = make(FW_BOLD);
  bxOutlineModel& model = view->Model();
  const double start = ThreadSeconds();
  HDC dc = ::GetDC(view->m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, bold);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const int width = static_cast<int>(client.right - client.left);
  LONG number = 0;
  int row = 0;
  for (long i = 0; const bxOutlinePara* para = model.Para(i); ++i) {
    if (row >= lines) break;
    const bool title = model.IsInTitleItem(para);
    const int level = model.GetLevel(para);
    for (int line = 0; line < para->lineCount && row < lines; ++line, ++number) {
      if (number < view->GetFirstShownLine()) continue;
      const int y = row++ * view->GetLineHeight() + static_cast<int>(metrics.tmAscent);
      ::SelectObject(dc, title ? bold : normal);
      ::SetTextColor(dc, title ? look.titleColor : look.bodyColor);
      int end = bxLineEnd(*para, line);
      while (end > bxLineStart(*para, line) && (para->text[end - 1] == '\r' || para->text[end - 1] == ' ')) --end;
      for (int k = bxLineStart(*para, line); k < end;) {
        if (para->text[k] == '\t' || para->text[k] == '\r') {
          ++k;
          continue;
        }
        int runEnd = k;
        while (runEnd < end && para->text[runEnd] != '\t') ++runEnd;
        ::TextOutA(dc, bxCaretX(*para, level, line, k, width), y, para->text.data() + k, runEnd - k);
        k = runEnd;
      }
    }
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(view->m_hWnd, dc);
  const double took = ThreadSeconds() - start;
  ::DeleteObject(normal);
  ::DeleteObject(bold);
  return took;
}

// The paragraphs shown from the view's first shown line for a screenful.
std::pair<long, long> ShownRange(bxCOutlineView* view, int lines) {
  long first = 0;
  LONG line = 0;
  for (; first < static_cast<long>(view->Model().ParaCount()); ++first) {
    const LONG count = view->Model().Para(first)->lineCount;
    if (line + count > view->GetFirstShownLine()) break;
    line += count;
  }
  long last = first;
  for (LONG shown = line; last + 1 < static_cast<long>(view->Model().ParaCount()) &&
                          shown < view->GetFirstShownLine() + lines;
       ++last)
    shown += view->Model().Para(last)->lineCount;
  return {first, last};
}

void BM_OutlinePaging(benchmark::State& state) {
  bxUseOutlineView();
  Program program("bench_outline_paging");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  CWnd* main = qndGetMainWnd();
  main->MoveWindow(0, 0, 1280, 800);
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  qxImportOutlineText(presentation, Outline().c_str(), 0, nullptr);
  Pump();
  auto* tabs = dynamic_cast<bxCQndTabView*>(qndGetMainWnd()->GetActiveView());
  if (tabs == nullptr) {
    state.SkipWithError("no tabbed view");
    return;
  }
  for (auto _ : state) {
    const double readAll = ReadEveryParagraph(presentation);
    double start = ThreadSeconds();
    tabs->SwitchView(1, -1);
    auto* view = dynamic_cast<bxCOutlineView*>(tabs->GetViewAt(1));
    view->UpdateWindow();
    std::vector<double> screens{ThreadSeconds() - start};
    RECT client{};
    view->GetClientRect(&client);
    const int lines = static_cast<int>(client.bottom / std::max(1, view->GetLineHeight()));
    auto range = ShownRange(view, lines);
    std::vector<double> bare{readAll + MeasureShown(view, range.first, range.second)};
    double cleared = 0, texts = 0;
    for (LONG previous = -1; view->GetFirstShownLine() != previous;) {
      previous = view->GetFirstShownLine();
      start = ThreadSeconds();
      view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
      view->UpdateWindow();
      screens.push_back(ThreadSeconds() - start);
      range = ShownRange(view, lines);
      bare.push_back(MeasureShown(view, range.first, range.second));
      cleared += ClearClient(view, client);
      texts += DrawShownText(view, client, lines + 1);
    }
    double worst = 0, worstRatio = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
      worst = std::max(worst, screens[i]);
      worstRatio = std::max(worstRatio, screens[i] / std::max(bare[i], 1e-6));
    }
    std::printf("%zu screenfuls; first %.2f ms (bare %.2f ms); worst %.2f ms (frame %.2f ms); worst ratio %.2fx\n",
                screens.size(), screens[0] * 1e3, bare[0] * 1e3, worst * 1e3, kFrame * 1e3, worstRatio);
    for (size_t i = 0; i < screens.size(); ++i)
      std::printf("  screen %zu: %.3f ms, bare %.3f ms\n", i, screens[i] * 1e3, bare[i] * 1e3);
    const double later = static_cast<double>(std::max<size_t>(1, screens.size() - 1));
    std::printf("floor per later screen: clearing the client %.3f ms; the shown text alone %.3f ms\n",
                cleared * 1e3 / later, texts * 1e3 / later);
    tabs->SwitchView(0, -1);
  }
}
BENCHMARK(BM_OutlinePaging)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
