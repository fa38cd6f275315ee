/*
 * Connects the journal to the Undo menu entry: it maps the last command id to a name, works out
 * the entry's state and text, and runs a replay followed by the view's refresh. The id kept in the
 * journal links the two sides, since it chooses both the text and what the view re-applies.
 */
#include "scene/undo_command.h"

#include <array>
#include <utility>

namespace {

// The size is spelled out: one entry too many does not compile, and a missing one leaves an id of
// 0 with a null name.
constexpr std::array<std::pair<int, const char*>, 38> kCommandNames = {{
    {1001, "Ellipse"}, {1002, "Rectangle"}, {1003, "Polygon"}, {1004, "Regular Polygon"}, {1005, "Sphere"},
    {1006, "Cube"}, {1007, "Text"}, {1008, "Star"}, {1009, ""}, {1021, "Apply Bevel"}, {1024, "Duplicate"},
    {1025, "Mirror"}, {1030, "Light"}, {1031, ""}, {1032, "Configure Lighting"}, {1033, ""}, {1034, ""},
    {1035, ""}, {1040, "Stretch"}, {1041, "Rotate"}, {1043, "Clear"}, {1044, "Move"}, {1045, "Scale"},
    {1046, ""}, {1047, "Assign Color"}, {1048, "Apply Material"}, {1049, ""}, {1050, "Remove Rotation"},
    {1051, ""}, {1052, ""}, {1053, "Set Background"}, {1054, ""}, {1055, ""}, {1060, "Assign Motion"},
    {1061, "Delete Motion"}, {1062, "Delete Animation"}, {1063, "Working Area"}, {1064, ""},
}};

constexpr int kAssignColor = 1047;

}  // namespace

const char* CommandName(int id) {
  for (const auto& [known, name] : kCommandNames) {
    if (known == id) return name;
  }
  return nullptr;
}

UndoCommandUi UpdateUndoCommand(UndoJournal& journal, bool busy) {
  UndoCommandUi ui;
  ui.enabled = journal.IsUndoEnabled() && !busy;
  // Must come before the name lookup, so that an idle, disabled command shows no old name.
  if (!ui.enabled && !busy) journal.SetLastCommandId(-1);
  const char* name = CommandName(journal.GetLastCommandId());
  ui.text = journal.MenuText(name != nullptr ? name : "");
  return ui;
}

int RunUndoCommand(UndoJournal& journal, UndoCommandView& view) {
  const int whole = journal.PerformUndo();
  if (whole == 1) {
    if (journal.GetLastCommandId() == kAssignColor) view.ReapplyBackgroundColor();
    if (journal.GetLastCommandId() == kViewGeometryCommand) view.ReapplyViewGeometry();
  }
  view.Redraw();
  return whole;
}
