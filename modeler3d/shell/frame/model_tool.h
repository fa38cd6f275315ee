// The modelling tools as the main frame sees them: the operations it calls
// on a tool object, the program-wide current tool, the table from command
// id to tool object, the tool palette's button index of a tool, and the
// modifier snapshot every mouse call hands to the current tool.
#pragma once

#include <platform/afx.h>

class ZTModelView;

// The operations of one tool object that the tool switch and the launchers
// call. The tools are static objects, one per tool command id.
class ModelTool {
 public:
  virtual ~ModelTool() = default;
  // Starts working in the view (null while no model view is active).
  virtual void Activate(ZTModelView* view) = 0;
  virtual void Deactivate() = 0;
  // Choosing the current tool's command again: Cancel, then Restart.
  virtual void Cancel() = 0;
  virtual void Restart() = 0;
  virtual HCURSOR GetCursor() = 0;
  // The text of the status bar's tool pane.
  virtual void GetStatusText(CString& text) = 0;
};

// The current tool, which the model view hands its input to; null until the
// first selection.
extern ModelTool* CurrentTool;

// The number of tool command ids.
inline constexpr int kToolCommandCount = 23;
// The tool command ids, in table order.
extern const UINT kToolCommandIds[kToolCommandCount];

// The tool object of a command id; null for ids outside the table and for
// tools that are not installed.
ModelTool* GetToolForCommand(UINT id);
// Makes `tool` the object of a tool command id (null removes it); false,
// and nothing changed, for an id outside the table.
bool InstallTool(UINT id, ModelTool* tool);

// The tool palette's button beside which a tool's option palette opens;
// 30 for tools without one.
int GetToolButtonIndex(UINT id);

// What a tool is given with each mouse call: the point (set by the caller),
// then the key states (the signed 16-bit asynchronous key state, negative
// while down) and the button flags (1 or 0).
struct ToolInput {
  POINT point;
  int shift;
  int alt;
  int control;
  int left;
  int right;
};

// Fills the keys and buttons of `input` from the keyboard and the mouse
// message's key flags; answers the right-button value.
int ReadModifierState(ToolInput& input, UINT mouseFlags);

// The string `stringId` as the base name of the next object created.
void SetNewObjectNameFromString(UINT stringId);
