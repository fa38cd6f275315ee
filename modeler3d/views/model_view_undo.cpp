/*
 * Both sides of the Undo command ask the installed journal whether a step can be undone, and a
 * missing journal counts as nothing to undo. UndoInView stands the current tool down, undoes one
 * step, refreshes through the render device or the scene view, and starts the tool again.
 * UpdateUndoItem works apart from it, turning the journal's last command id into the item's text
 * through the name table.
 */
#include "views/model_view_undo.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/message_box.h>

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/devices/render_device.h"
#include "scene/undo_journal.h"
#include "tools/tool.h"
#include "views/model_view.h"

namespace {

// The names of the changes, by command id, as string ids.
struct CommandName {
  int commandId;
  UINT stringId;
};
// The search takes the first match, so the order is free but an id listed twice would only ever
// give its first string.
constexpr CommandName kCommandNames[] = {
    {1001, 3019}, {1002, 3003}, {1003, 3020}, {1004, 3021}, {1005, 3022}, {1006, 3023}, {1007, 3000},
    {1008, 3024}, {1021, 3005}, {1024, 3007}, {1025, 3008}, {1030, 3025}, {1031, 3026}, {1040, 3001},
    {1041, 3002}, {1043, 3004}, {1044, 3009}, {1045, 3010}, {1047, 3006}, {1048, 3011}, {1050, 3014},
    {1053, 3013}, {1060, 3015}, {1061, 3016}, {1062, 3017}, {1063, 3018}, {1064, 3036},
};

}  // namespace

std::string UndoCommandName(int commandId) {
  for (const CommandName& name : kCommandNames) {
    if (name.commandId != commandId) continue;
    CString text;
    // A string that fails to load gives the same empty name as an id outside the table.
    return text.LoadString(name.stringId) ? std::string(text) : std::string();
  }
  return {};
}

void RedrawEveryObject(RenderDevice& device) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* record = GetObjectRecordRaw(handle);
    if (record && ObjectInUse(*record) && ObjectKind(*record) != kKindGroup) device.UpdateObject(handle);
  }
  device.RedrawWindow();
}

int UndoInView(ZTModelView& view) {
  // Read once, so the tool activated at the end is the one deactivated here, even if CurrentTool
  // changes during the undo.
  Tool* tool = CurrentTool;
  if (tool) tool->Deactivate();
  view.HideHandles();
  view.SuspendToolFeedback();
  UndoJournal* journal = InstalledUndoJournal();
  const bool undone = journal && journal->IsUndoEnabled();
  if (undone) {
    journal->PerformUndo();
    RenderDevice* device = view.GetRenderDevice();
    if (device && device->IsEnabled()) {
      RedrawEveryObject(*device);
    } else {
      view.InvalidateScene();
    }
  }
  if (tool) tool->Activate(&view);
  view.ResumeToolFeedback(1);
  return undone ? 1 : 0;
}

void UpdateUndoItem(CCmdUI* item) {
  UndoJournal* journal = InstalledUndoJournal();
  const bool canUndo = journal && journal->IsUndoEnabled();
  // No entry of the name table has the id -1, so a stale change name is not shown beside a
  // disabled item.
  if (!canUndo && journal) journal->SetLastCommandId(-1);
  item->Enable(canUndo ? TRUE : FALSE);
  CString format;
  const bool redo = journal && !journal->NextStepIsUndo();
  format.LoadString(redo ? kRedoItemText : kUndoItemText);
  const std::string name = journal ? UndoCommandName(journal->GetLastCommandId()) : std::string();
  // Points into name, which must stay alive and unchanged until AfxFormatStrings has run.
  const LPCSTR args[1] = {name.c_str()};
  CString text;
  AfxFormatStrings(text, format, args, 1);
  item->SetText(text);
}

void ZTModelView::OnEditUndo() { UndoInView(*this); }

void ZTModelView::OnUpdateEditUndo(CCmdUI* item) { UpdateUndoItem(item); }
