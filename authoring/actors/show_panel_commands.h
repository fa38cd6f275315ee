// What the slide show control panel sends the running show for each of its
// commands: a pure table of the panel's buttons, sliders and close box, so
// the order of the show commands is fixed without a window.
#pragma once

#include <platform/types.h>
#include <platform/user/message_box.h>

#include <vector>

// The panel's toolbar commands, in the toolbar's order.
inline constexpr UINT kShowPanelPrevious = 42118;
inline constexpr UINT kShowPanelNext = 42119;
inline constexpr UINT kShowPanelRestart = 42120;
inline constexpr UINT kShowPanelPause = 42121;
inline constexpr UINT kShowPanelBlank = 42122;
inline constexpr UINT kShowPanelStop = 42123;
// The sliders, whose moves are commands too, and the close box.
inline constexpr UINT kShowPanelSpeed = 2525;
inline constexpr UINT kShowPanelVolume = 2526;
inline constexpr UINT kShowPanelClose = IDCANCEL;

// The show's commands the panel speaks (the engine's command codes).
inline constexpr LONG kShowPauseOrContinue = 0;  // value 1: on a blank screen
inline constexpr LONG kShowRestart = 1;
inline constexpr LONG kShowPrevious = 2;
inline constexpr LONG kShowNext = 3;
inline constexpr LONG kShowSpeed = 4;   // value: slider position 0..64
inline constexpr LONG kShowVolume = 5;  // value: slider position 0..64
inline constexpr LONG kShowPanelClosed = 6;

struct bxShowCommand {
  LONG command;
  LONG value;
  bool operator==(const bxShowCommand&) const = default;
};

// The panel's pause buttons as they stand when a command comes.
struct bxShowPauseButtons {
  BOOL paused = FALSE;  // Pause checked
  BOOL blank = FALSE;   // Pause on Blank Screen checked
};

// What one of the panel's commands does: the show commands in the order
// they go, and whether it asks the show's owner to stop the show (the
// panel sends no stop command itself).
struct bxShowPanelAction {
  std::vector<bxShowCommand> commands;
  BOOL stop = FALSE;
};

// The action of command `id` (a slider's `position` for 2525 and 2526);
// nothing for an id that is none of the panel's.
bxShowPanelAction bxShowPanelCommands(UINT id, bxShowPauseButtons pause, LONG position = 0);
