/*
 * Maps one panel command to the show commands it causes, working only from its arguments and
 * keeping nothing between calls. A pause in force is continued before any step, and the caller
 * must read the stop flag as well as the list.
 */
#include "actors/show_panel_commands.h"

namespace {

// A paused show goes on before it is stepped; which pause decides the value.
void ContinueIfPaused(bxShowPauseButtons pause, std::vector<bxShowCommand>& commands) {
  // Pause is tested first, so with both buttons checked a single command goes out, with value 0.
  if (pause.paused) commands.push_back({kShowPauseOrContinue, 0});
  else if (pause.blank) commands.push_back({kShowPauseOrContinue, 1});
}

}  // namespace

bxShowPanelAction bxShowPanelCommands(UINT id, bxShowPauseButtons pause, LONG position) {
  bxShowPanelAction action;
  // Next with only blank checked gives {0, 1} and then {3, 0}.
  const auto step = [&](LONG command) {
    ContinueIfPaused(pause, action.commands);
    action.commands.push_back({command, 0});
  };
  switch (id) {
    case kShowPanelPrevious: step(kShowPrevious); break;
    case kShowPanelNext: step(kShowNext); break;
    case kShowPanelRestart: step(kShowRestart); break;
    case kShowPanelPause: action.commands.push_back({kShowPauseOrContinue, 0}); break;
    case kShowPanelBlank: action.commands.push_back({kShowPauseOrContinue, 1}); break;
    case kShowPanelStop:
      action.stop = TRUE;
      ContinueIfPaused(pause, action.commands);
      break;
    case kShowPanelSpeed: action.commands.push_back({kShowSpeed, position}); break;
    case kShowPanelVolume: action.commands.push_back({kShowVolume, position}); break;
    case kShowPanelClose: action.commands.push_back({kShowPanelClosed, 0}); break;
    default: break;
  }
  return action;
}
