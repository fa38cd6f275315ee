/*
 * Builds a ten-slide presentation in a real shell, puts the sorter in a tabbed view and turns
 * client points, keys and text into injected input. SetUp fills slides in creation order. Tests
 * must call ShowSorter before the input helpers or the cell readers, because these go through the
 * sorter pointer it sets. The shared virtual clock decides how far apart in time presses lie.
 */
#include "sorter_fixture.h"

#include <qnden50/properties.h>

namespace qndtest_sorter {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

namespace {

POINT ScreenOf(CWnd* wnd, POINT p) {
  ::ClientToScreen(wnd->GetSafeHwnd(), &p);
  return p;
}

}  // namespace

void SorterTest::SetUp() {
  // The clock goes in before the shell opens, so time read while opening already comes from it.
  clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  bxUseSorterView();
  ASSERT_NO_FATAL_FAILURE(OpenShell("sorter", RECT{0, 0, 900, 700}, true));
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(Presentation(), &walk, &first), qxOK);
  slides.push_back(first);
  // The opened presentation already has one slide, kept as slides[0], so nine more make ten.
  for (int i = 1; i < 10; ++i) slides.push_back(AddPage(qxTypeSlide));
  for (int i = 0; i < 10; ++i) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    // Names count from 1 and indices from 0: slides[0] is S1.
    name.name.Format("S%d", i + 1);
    ASSERT_EQ(qxSetObjectName(slides[i], &name), qxOK);
  }
  AddPage(qxTypeMaster);
}

// The view is deactivated and its window destroyed while the tab object is still alive, and only
// then does the shell close. The tab is null when a test never called ShowSorter.
void SorterTest::TearDown() {
  frame.SetActiveView(nullptr, FALSE);
  if (tab && tab->m_hWnd) tab->DestroyWindow();
  tab.reset();
  CloseShell();
  bxSetFixedViewClass(BX_VIEW_SORTER, nullptr);
  platform::SetClockSource(nullptr);
}

void SorterTest::ShowSorter(int width, int height) {
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  tab = std::make_unique<bxCQndTabView>();
  ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame,
                          AFX_IDW_PANE_FIRST, &context));
  frame.SetActiveView(tab.get(), FALSE);
  tab->SendMessage(WM_INITIALUPDATE);
  qndtest::PumpMessages();
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SORTER, BX_LAYER_PRESENTATION));
  qndtest::PumpMessages();
  // The cast fails if another view class sits in the sorter's place. Focus is set next so that
  // injected keys reach the sorter.
  sorter = dynamic_cast<bxCSorterView*>(tab->GetViewAt(BX_VIEW_SORTER));
  ASSERT_NE(sorter, nullptr);
  sorter->SetFocus();
  sorter->UpdateWindow();
  qndtest::PumpMessages();
}

void SorterTest::MoveTo(POINT p) {
  const POINT s = ScreenOf(sorter, p);
  InjectMouse(s.x, s.y);
  qndtest::PumpMessages();
}

void SorterTest::Press(POINT p, Button button) {
  // A long gap keeps this press from pairing with the one before as a double click.
  clock->advance(1000);
  const POINT s = ScreenOf(sorter, p);
  InjectMouse(s.x, s.y, button, true);
  qndtest::PumpMessages();
}

void SorterTest::ReleaseAt(POINT p, Button button) {
  const POINT s = ScreenOf(sorter, p);
  InjectMouse(s.x, s.y, button, false);
  qndtest::PumpMessages();
}

void SorterTest::Click(POINT p, Button button) {
  MoveTo(p);
  Press(p, button);
  ReleaseAt(p, button);
}

void SorterTest::DoubleClick(POINT p) {
  Click(p);
  clock->advance(10);
  const POINT s = ScreenOf(sorter, p);
  // Injected directly because Press would advance the clock by 1000; here the two presses are 10
  // apart.
  InjectMouse(s.x, s.y, Button::Left, true);
  InjectMouse(s.x, s.y, Button::Left, false);
  qndtest::PumpMessages();
}

void SorterTest::KeyDown(UINT key) {
  InjectKey(key, true);
  qndtest::PumpMessages();
}

void SorterTest::KeyUp(UINT key) {
  InjectKey(key, false);
  qndtest::PumpMessages();
}

void SorterTest::Key(UINT key) {
  KeyDown(key);
  KeyUp(key);
}

void SorterTest::Type(const std::string& text) {
  for (char c : text) platform::display::InjectChar(c);
  qndtest::PumpMessages();
}

POINT SorterTest::CentreOf(int index) {
  const RECT r = sorter->GetGrid().CellRect(index);
  // Aims above the middle, away from the rows: a cell 165 high from 0 gives 82 - 20 = 62, in a
  // thumbnail spanning 10 to 110.
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - 20};
}

POINT SorterTest::NameOf(int index) {
  const RECT r = sorter->GetCell(index)->m_rects.name;
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT SorterTest::DurationOf(int index) {
  const RECT r = sorter->GetCell(index)->m_rects.duration;
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Returns the cells' own flags; a disagreement with the engine fails the test without stopping it.
std::vector<int> SorterTest::Selected() {
  std::vector<int> out;
  for (int i = 0; i < sorter->GetCellCount(); ++i) {
    const bool cell = sorter->GetCell(i)->m_bSelected != 0;
    const bool engine = qxIsSelected(sorter->GetPort(), Presentation(), sorter->GetCell(i)->m_pPage) == qxOK;
    EXPECT_EQ(cell, engine) << "cell " << i << " and its page disagree";
    if (cell) out.push_back(i);
  }
  return out;
}

// Walks the engine's pages, so it shows a move that the slides vector, still in creation order,
// does not.
std::vector<std::string> SorterTest::Order() {
  std::vector<std::string> names;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* page = nullptr;
  for (LONG status = qxGetFirst(Presentation(), &walk, &page); status == qxOK && page != nullptr;
       status = qxGetNext(&walk, &page)) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    qxGetObjectName(page, &name);
    names.emplace_back(static_cast<LPCSTR>(name.name));
  }
  return names;
}

// Stays -1 when no handler calls Enable, which tells an unhandled command from a disabled one.
int SorterTest::Enabled(UINT id) {
  RecordingCmdUI ui(id);
  sorter->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  return ui.enabled;
}

// The index is the creation index, whatever place the slide has after a move.
DWORD SorterTest::DurationOfSlide(int index) {
  qxTimingAttrs timing{};
  timing.durationState = qxStateValid;
  qxGetObjectTiming(slides[index], &timing);
  return static_cast<DWORD>(timing.duration);
}

}  // namespace qndtest_sorter
