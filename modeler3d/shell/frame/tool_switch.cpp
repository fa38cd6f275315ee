#include "shell/frame/tool_switch.h"

#include <platform/user.h>

#include "scene/selection_filters.h"

namespace {

constexpr UINT kSelectionTool = 110;
constexpr UINT kStretchTool = 112;
constexpr UINT kRotateTool = 113;
constexpr UINT kTextTool = 117;
constexpr UINT kTextLauncher = 40077;
constexpr UINT kTextWizard = 40078;
constexpr UINT kSelectionLauncher = 40109;
// The Select by Name command, which leaves the Selection tool current.
constexpr UINT kSelectByName = 40110;
// The object commands that take meshes only.
constexpr UINT kApplyBevel = 32828;
constexpr UINT kApplyMaterial = 32862;
constexpr UINT kMirror = 32853;

// The tools that make objects, off while the view renders.
bool IsCreationTool(UINT id) {
  switch (id) {
    case 117: case 120: case 122: case 125: case 127: case 130: case 134:
    case 137: case 139: case 140: case 141: case 40078: return true;
    default: return false;
  }
}

}  // namespace

bool ToolSwitch::IsSwitchCommand(UINT id) {
  return id == kSelectionTool || id == kStretchTool || id == kRotateTool || IsCreationTool(id) ||
         id == kTextLauncher || id == kSelectionLauncher;
}

BOOL ToolSwitch::SelectTool(UINT id) {
  if (id == currentId_) {
    if (Tool* tool = GetToolForCommand(id)) {
      tool->Cancel();
      tool->Restart();
    }
    return TRUE;
  }
  SwitchTo(id);
  return TRUE;
}

void ToolSwitch::SwitchTo(UINT id) {
  Tool* old = GetToolForCommand(currentId_);
  Tool* next = GetToolForCommand(id);
  currentId_ = id;
  if (old) old->Deactivate();
  CurrentTool = next;
  if (next) next->Activate(host_.ActiveModelView());
}

void ToolSwitch::PushTool(UINT id) {
  if (id == currentId_) return;
  previousId_ = currentId_;
  SwitchTo(id);
}

void ToolSwitch::PopTool() {
  SwitchTo(previousId_);
  if (CurrentTool) ::SetCursor(CurrentTool->GetCursor());
}

void ToolSwitch::DeactivateCurrent() {
  if (Tool* tool = GetToolForCommand(currentId_)) tool->Deactivate();
}

void ToolSwitch::UpdateToolCommand(CCmdUI* ui) {
  const UINT id = ui->m_nID;
  const bool busy = host_.Busy();
  bool enabled = !busy;
  bool current = currentId_ == id;
  if (id == kSelectionLauncher) {
    current = currentId_ == kSelectionTool || currentId_ == kSelectionLauncher || currentId_ == kSelectByName;
  } else if (id == kStretchTool || id == kRotateTool) {
    const int count = host_.CountSelected(id == kStretchTool ? IsMeshObject : IsMeshLightOrGroupObject);
    if (count < 1 && current) {
      SelectTool(kSelectionTool);
      current = false;
    }
    enabled = enabled && count >= 1;
  } else if (IsCreationTool(id) || id == kTextLauncher) {
    const auto isCurrent = [this, id] {
      if (id == kTextLauncher)
        return currentId_ == kTextTool || currentId_ == kTextLauncher || currentId_ == kTextWizard;
      return currentId_ == id;
    };
    current = isCurrent();
    const bool rendering = host_.ModelViewHoldsRenderObject();
    if (rendering && current) {
      SelectTool(kSelectionTool);
      current = isCurrent();
    }
    enabled = enabled && !rendering;
  }
  ui->Enable(enabled);
  ui->SetRadio(current);
}

bool ToolSwitch::LightsCannotTake(UINT id) {
  return id == kApplyBevel || id == kApplyMaterial || id == kMirror;
}

void ToolSwitch::UpdateObjectCommand(CCmdUI* ui) {
  const bool lightsOnly = host_.CountSelected(IsMeshObject) < 1 && host_.CountSelected(IsLightObject) > 0;
  if (lightsOnly && LightsCannotTake(ui->m_nID))
    ui->Enable(FALSE);
  else
    ui->ContinueRouting();  // the command's own handler, or its absence, decides
}

CString ToolSwitch::StatusText() const {
  CString text;
  if (CurrentTool) CurrentTool->GetStatusText(text);
  return text;
}
