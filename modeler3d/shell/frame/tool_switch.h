// The program's one notion of the current modelling tool: every tool
// command goes through SelectTool, which restarts the current tool or
// switches from the old tool object to the new one, and the update rules of
// the tool commands (busy, selection and render-object states).
#pragma once

#include <platform/afx.h>

#include "geometry/selection_manager.h"
#include "shell/frame/model_tool.h"

// What the switch asks of the frame around it.
class ToolSwitchHost {
 public:
  virtual ~ToolSwitchHost() = default;
  // The active model view, null when there is none.
  virtual ZTModelView* ActiveModelView() = 0;
  // True while the model view holds its render object (shaded mode).
  virtual bool ModelViewHoldsRenderObject() = 0;
  // True while a long operation runs.
  virtual bool Busy() = 0;
  // The number of selected objects that pass `filter`.
  virtual int CountSelected(ObjectFilter filter) = 0;
};

class ToolSwitch {
 public:
  explicit ToolSwitch(ToolSwitchHost& host) : host_(host) {}

  // The current id again: Cancel and Restart of its tool; another id: the
  // old tool is deactivated, the new one published as CurrentTool and
  // activated with the active model view. Always TRUE.
  BOOL SelectTool(UINT id);
  // When id is not current: remembers the current tool as previous and
  // makes id current as SelectTool does.
  void PushTool(UINT id);
  // Makes the previous tool current again and shows its cursor.
  void PopTool();
  // Before the frame closes: the current tool is deactivated.
  void DeactivateCurrent();

  UINT CurrentId() const { return currentId_; }
  UINT PreviousId() const { return previousId_; }

  // True for the ids whose commands go through SelectTool.
  static bool IsSwitchCommand(UINT id);
  // The update handler of a tool command: enabled state and radio mark;
  // Stretch and Rotate without a selection they work on, and the creation
  // tools while the view renders, hand over to the Selection tool first.
  void UpdateToolCommand(CCmdUI* ui);

  // The update handler of the object commands that lights cannot take
  // (Apply Bevel, Apply Material, Mirror): off while the selection holds
  // lights and no mesh, as when the object menu opens over lights alone;
  // otherwise left to the command's own handler.
  void UpdateObjectCommand(CCmdUI* ui);
  static bool LightsCannotTake(UINT id);

  // The current tool's status text, empty without a current tool.
  CString StatusText() const;

 private:
  void SwitchTo(UINT id);

  ToolSwitchHost& host_;
  UINT currentId_ = 0;
  UINT previousId_ = 0;
};
