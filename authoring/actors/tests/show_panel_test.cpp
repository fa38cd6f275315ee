// The slide show control panel: its commands as a table, then the panel
// over a real show of three slides on the headless screen and the virtual
// clock, driven by injected clicks; its look against a reviewed golden.
#include "actors/show_control_panel.h"
#include "actors/show_panel_commands.h"

#include "dialog_input.h"

#include <platform/clock.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace actors_test;

TEST(ShowPanelCommands, EachCommandSendsItsShowCommandsInOrder) {
  const bxShowPauseButtons running{}, paused{TRUE, FALSE}, blank{FALSE, TRUE};
  struct Case {
    UINT id;
    bxShowPauseButtons pause;
    LONG position;
    std::vector<bxShowCommand> commands;
    BOOL stop;
  };
  const Case cases[] = {
      {kShowPanelPrevious, running, 0, {{2, 0}}, FALSE},
      {kShowPanelPrevious, paused, 0, {{0, 0}, {2, 0}}, FALSE},
      {kShowPanelNext, running, 0, {{3, 0}}, FALSE},
      // Paused on a blank screen, Next first lets the show go on.
      {kShowPanelNext, blank, 0, {{0, 1}, {3, 0}}, FALSE},
      {kShowPanelRestart, paused, 0, {{0, 0}, {1, 0}}, FALSE},
      {kShowPanelPause, running, 0, {{0, 0}}, FALSE},
      {kShowPanelPause, paused, 0, {{0, 0}}, FALSE},
      {kShowPanelBlank, blank, 0, {{0, 1}}, FALSE},
      // Stop sends no stop command: the show's owner ends the show.
      {kShowPanelStop, running, 0, {}, TRUE},
      {kShowPanelStop, blank, 0, {{0, 1}}, TRUE},
      {kShowPanelSpeed, running, 40, {{4, 40}}, FALSE},
      {kShowPanelVolume, paused, 12, {{5, 12}}, FALSE},
      {kShowPanelClose, paused, 0, {{6, 0}}, FALSE},
      {1234, running, 0, {}, FALSE},
  };
  for (const Case& c : cases) {
    const bxShowPanelAction action = bxShowPanelCommands(c.id, c.pause, c.position);
    EXPECT_EQ(action.commands, c.commands) << c.id << " " << c.pause.paused << c.pause.blank;
    EXPECT_EQ(action.stop, c.stop) << c.id;
  }
}

// Three slides, "One", "Two" and "Three", of a minute each, played full
// screen over a host window with the panel as the show's host panel, in an
// engine context as the program opens one.
class ShowControlPanel : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    ASSERT_EQ(qxOpenContext(&setup, &context), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator first{};
    first.kind = qxWalkSlides;
    qxObject* unnamed = nullptr;
    ASSERT_EQ(qxGetFirst(presentation, &first, &unnamed), qxOK);
    for (const char* name : {"One", "Two", "Three"}) {
      const qxPlacement end{0, nullptr, 0, 1, name};
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(presentation, &end, qxTypeSlide, &slide), qxOK);
    }
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    for (LONG s = qxGetFirst(presentation, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
      if (slide == unnamed) continue;
      slides.push_back(slide);
      qxTimingAttrs timing{};
      timing.durationState = qxStateValid;
      timing.duration = 60000;
      ASSERT_EQ(qxSetObjectTiming(slide, &timing), qxOK);
    }
    ASSERT_EQ(slides.size(), 3u);
    ASSERT_EQ(qxDeleteObject(presentation, unnamed), qxOK);
    host = ::CreateWindowExA(0, qndtest::FrameworkWindowClass("ShowPanelHost"), "Host", WS_OVERLAPPEDWINDOW, 0, 0,
                             400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(host, 0u);
    owned = bxCreateShowControlPanel(presentation, nullptr);
    ASSERT_NE(owned, nullptr);
    panel = dynamic_cast<bxCShowControlPanel*>(owned.get());
    ASSERT_NE(panel, nullptr);
    qxPlayRecord play{1, {}, host, panel->m_hWnd, nullptr, 0, 0, 0, 0, {}};
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    showWindow = ::FindWindowA("spScreenSlideWnd", nullptr);
    ASSERT_NE(showWindow, 0u);
    Step(5);
  }
  void TearDown() override {
    if (qxIsPlaying(presentation) == qxOK) {
      qxStop(presentation);
      Step(20);
    }
    owned.reset();
    if (host != 0) ::DestroyWindow(host);
    qxDisposeObject(presentation);
    if (context != nullptr) qxCloseContext(context);
    platform::SetClockSource(nullptr);
  }
  // The show stepped as the program's loop steps it.
  void Step(int times) {
    for (int i = 0; i < times; ++i) {
      qndtest::PumpMessages();
      qxIsPlaying(presentation);
      clock->advance(20);
    }
    qndtest::PumpMessages();
  }
  LONG CurrentSlide() {
    qxShowCommandRecord command{12, -1, nullptr};
    EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
    return command.value;
  }
  // The toolbar button clicked as the user clicks it.
  void Press(UINT command) {
    CToolBarCtrl& bar = panel->ToolBar();
    const auto index = bar.SendMessage(TB_COMMANDTOINDEX, command);
    RECT r{};
    ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(bar.m_hWnd, &p);
    ClickAt(p);
    Step(5);
  }
  BOOL ButtonEnabled(UINT command) { return panel->ToolBar().IsButtonEnabled(static_cast<int>(command)); }
  BOOL ButtonChecked(UINT command) { return panel->ToolBar().IsButtonChecked(static_cast<int>(command)); }
  // What the show does for the presenter's Shift + right click.
  void TogglePanel() {
    ::PostMessageA(showWindow, WM_COMMAND, 496, 0);
    Step(2);
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100000);
  bxCRegSettings user{HKEY_CURRENT_USER, "Software\\Quendar\\ActorsTests\\User"};
  bxCRegSettings machine{HKEY_CURRENT_USER, "Software\\Quendar\\ActorsTests\\Machine"};
  qxHostCallbacks callbacks{};
  qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  qxObject* presentation = nullptr;
  std::vector<qxObject*> slides;
  HWND host = 0;
  HWND showWindow = 0;
  std::unique_ptr<qndShowController> owned;
  bxCShowControlPanel* panel = nullptr;
};

TEST_F(ShowControlPanel, TheShowBringsThePanelAndItsNextAdvancesASlide) {
  EXPECT_FALSE(::IsWindowVisible(panel->m_hWnd)) << "hidden until the show asks for it";
  TogglePanel();
  ASSERT_TRUE(::IsWindowVisible(panel->m_hWnd));
  RECT place{};
  ::GetWindowRect(panel->m_hWnd, &place);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(WindowText(panel->m_hWnd), "One");
  EXPECT_FALSE(ButtonEnabled(kShowPanelPrevious));
  EXPECT_TRUE(ButtonEnabled(kShowPanelNext));
  EXPECT_EQ(Snapshot(panel->m_hWnd, "show_panel.png"), "0");

  Press(kShowPanelNext);
  EXPECT_EQ(CurrentSlide(), 1);
  EXPECT_EQ(WindowText(panel->m_hWnd), "Two");
  EXPECT_TRUE(ButtonEnabled(kShowPanelPrevious));
  // The panel keeps no focus: the show's window has it back.
  EXPECT_EQ(::GetFocus(), showWindow);
  Press(kShowPanelNext);
  EXPECT_EQ(CurrentSlide(), 2);
  EXPECT_FALSE(ButtonEnabled(kShowPanelNext));
  Press(kShowPanelPrevious);
  EXPECT_EQ(CurrentSlide(), 1);
}

TEST_F(ShowControlPanel, NextWhilePausedOnABlankScreenGoesOnAndAdvances) {
  TogglePanel();
  Press(kShowPanelBlank);
  EXPECT_TRUE(ButtonChecked(kShowPanelBlank));
  EXPECT_FALSE(ButtonEnabled(kShowPanelPause));
  EXPECT_EQ(Snapshot(panel->m_hWnd, "show_panel_blank.png"), "0");
  Press(kShowPanelNext);
  EXPECT_EQ(CurrentSlide(), 1);
  EXPECT_FALSE(ButtonChecked(kShowPanelBlank));
  EXPECT_TRUE(ButtonEnabled(kShowPanelPause));
}

TEST_F(ShowControlPanel, StopOnlyAsksTheOwnerAndClosingHidesThePanel) {
  TogglePanel();
  Press(kShowPanelStop);
  EXPECT_TRUE(panel->m_bStopRequested);
  EXPECT_EQ(qxIsPlaying(presentation), qxOK) << "the panel itself stops nothing";

  // The close box: hidden, and the show knows, so its toggle shows it again.
  ::SendMessageA(panel->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  Step(2);
  EXPECT_FALSE(::IsWindowVisible(panel->m_hWnd));
  TogglePanel();
  EXPECT_TRUE(::IsWindowVisible(panel->m_hWnd));
  TogglePanel();
  EXPECT_FALSE(::IsWindowVisible(panel->m_hWnd));
}

TEST_F(ShowControlPanel, TheSlidersStartAtTheShowsLevelsAndSetItsSpeed) {
  TogglePanel();
  const HWND speed = ::GetDlgItem(panel->m_hWnd, kShowPanelSpeed);
  const HWND volume = ::GetDlgItem(panel->m_hWnd, kShowPanelVolume);
  EXPECT_EQ(::SendMessageA(speed, TBM_GETPOS, 0, 0), 32) << "normal speed";
  EXPECT_EQ(::SendMessageA(volume, TBM_GETPOS, 0, 0), 64);
  ::SendMessageA(speed, TBM_SETPOS, TRUE, 64);
  ::SendMessageA(panel->m_hWnd, WM_HSCROLL, static_cast<WPARAM>(MAKELONG(TB_THUMBPOSITION, 64)), static_cast<LPARAM>(speed));
  // The show's arrow keys report the level it now plays at.
  ::SendMessageA(showWindow, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(::SendMessageA(speed, TBM_GETPOS, 0, 0), 63);
}

}  // namespace
