// The slide sorter in the tabbed view on the real engine, headless: an
// application, a presentation of ten slides and a master, the sorter made
// in place of its stand-in and shown, with mouse and keys injected through
// the windowing layer and the queue pumped after each step.
#pragma once

#include <platform/afx/cmd_ui.h>
#include <platform/afx/control_bars.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"
#include "shell/tests/shell_fixture.h"
#include "sorter/sorter_view.h"

namespace qndtest_sorter {

// Records what an update handler answers.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  int enabled = -1;
  void Enable(BOOL on) override { enabled = on; }
  void SetRadio(BOOL) override {}
};

class SorterTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tabbed view of that size showing the sorter.
  void ShowSorter(int width = 560, int height = 420);
  // Client points of the sorter.
  void MoveTo(POINT p);
  void Press(POINT p, platform::display::Button button = platform::display::Button::Left);
  void ReleaseAt(POINT p, platform::display::Button button = platform::display::Button::Left);
  void Click(POINT p, platform::display::Button button = platform::display::Button::Left);
  void DoubleClick(POINT p);
  void Key(UINT key);
  void KeyDown(UINT key);
  void KeyUp(UINT key);
  void Type(const std::string& text);
  // The centre of cell `index`, and a point of one of its parts.
  POINT CentreOf(int index);
  POINT NameOf(int index);
  POINT DurationOf(int index);
  // The selected cells' indices; the slides' names in presentation order.
  std::vector<int> Selected();
  std::vector<std::string> Order();
  int Enabled(UINT id);
  DWORD DurationOfSlide(int index);

  std::shared_ptr<platform::VirtualClock> clock;
  std::unique_ptr<bxCQndTabView> tab;
  bxCSorterView* sorter = nullptr;
  std::vector<qxObject*> slides;
};

}  // namespace qndtest_sorter
