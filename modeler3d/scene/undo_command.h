// The Undo menu command: its state and text, and running a replay.
#pragma once

#include <string>

#include "scene/undo_journal.h"

// The command's name for the Undo text: "" for ids without a name, null for
// unknown ids.
const char* CommandName(int id);

struct UndoCommandUi {
  bool enabled = false;
  std::string text;
};

// Enabled while recording is on and the program is not busy; a disabled
// command while idle forgets the last command id.
UndoCommandUi UpdateUndoCommand(UndoJournal& journal, bool busy);

// The last command id of a change to the view's geometry (its grid among
// them): undoing it has the view re-apply that geometry.
constexpr int kViewGeometryCommand = 1052;

class UndoCommandView {
 public:
  virtual ~UndoCommandView() = default;
  virtual void ReapplyBackgroundColor() = 0;
  virtual void ReapplyViewGeometry() = 0;
  virtual void Redraw() = 0;
};

// Replays the journal; after a whole-scene replay the view re-applies what
// the last command changed. Answers PerformUndo's result.
int RunUndoCommand(UndoJournal& journal, UndoCommandView& view);
