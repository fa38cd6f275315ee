/*
 * Passes each wizard request on to the main window found at that moment; nothing is kept between
 * calls, and without a frame the boxes are null and the frame's actions are skipped. Bold and
 * italic travel as commands to the frame, sent only when the text tool's setting differs from the
 * one wanted. RefreshSelection brings the selected objects up to date first and asks for one
 * redraw at the end.
 */
#include "shell/document/wizard_links.h"

#include <memory>

#include "animation/motion_paths.h"
#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "tools/text_tool.h"

namespace {

constexpr UINT kBoldCommand = 6038, kItalicCommand = 6039;

// The command carries no on or off value, so it must go out only on a difference: with `now` 1,
// asking for on sends nothing and asking for off sends it once.
void ToggleWhereDifferent(UINT command, bool on, std::int32_t now) {
  CMainFrame* frame = commands::MainFrame();
  if (frame && (now != 0) != on) frame->SendMessage(WM_COMMAND, command, 0);
}

}  // namespace

CComboBox* ProgramWizard::FaceBox() {
  CMainFrame* frame = commands::MainFrame();
  return frame ? &frame->GetTextRibbon().GetFaceList() : nullptr;
}

CComboBox* ProgramWizard::SizeBox() {
  CMainFrame* frame = commands::MainFrame();
  return frame ? &frame->GetTextRibbon().GetSizeBox() : nullptr;
}

ZTModelView* ProgramWizard::ModelView() { return commands::ModelView(); }

void ProgramWizard::SetBold(bool on) { ToggleWhereDifferent(kBoldCommand, on, TheTextTool().Settings().bold); }

void ProgramWizard::SetItalic(bool on) { ToggleWhereDifferent(kItalicCommand, on, TheTextTool().Settings().italic); }

void ProgramWizard::SelectTool(UINT id) {
  if (CMainFrame* frame = commands::MainFrame()) frame->SelectTool(id);
}

void ProgramWizard::RefreshSelection() {
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsNotGroupObject);
  const std::unique_ptr<std::int16_t[]> objects = selection.List(IsNotGroupObject);
  for (int i = 0; i < count; ++i) {
    SetCurrentObject(objects[static_cast<size_t>(i)]);
    RenderDeviceUpdateObject(objects[static_cast<size_t>(i)], 0);
    AnimUpdateObjectTree(objects[static_cast<size_t>(i)], 0);
  }
  // This pass starts only after the whole first list has been updated in the device. The current
  // object stays at the last one of that first list, or unchanged if the list was empty.
  const int all = selection.Count(IsObjectSelected);
  const std::unique_ptr<std::int16_t[]> selected = selection.List(IsObjectSelected);
  for (int i = 0; i < all; ++i) AnimUpdateObjectTree(selected[static_cast<size_t>(i)], 0);
  if (RenderDevice* device = GetActiveRenderDevice(); device && RenderDeviceIsReady()) device->RedrawWindow();
}
