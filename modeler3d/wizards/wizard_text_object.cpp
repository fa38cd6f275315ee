/*
 * Types each line through the Text tool, joins the resulting objects under one group when there
 * are several, and then aligns them by way of the selection. The block is placed vertically as a
 * whole first, then aligned horizontally, line by line where needed. It changes the global pen
 * position and the selection, and ends with the finished object selected.
 */
#include "wizards/wizard_text_object.h"

#include "geometry/camera_view.h"
#include "geometry/object_grouping.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/current_object.h"
#include "solids/text_fonts.h"
#include "tools/text_tool.h"
#include "wizards/text_lines.h"

namespace {

// A group made by the tool takes precedence over its first object; -1 means there is no font yet.
std::int16_t TypedObject() {
  const TextFont* font = TheTextTool().Font();
  if (!font) return -1;
  return font->GetGroupObject() >= 0 ? font->GetGroupObject() : font->GetFirstObject();
}

void SelectExactly(std::int16_t handle) {
  TheSelectionManager().Reset();
  TheSelectionManager().Select(handle, 1);
  SetCurrentObject(handle);
}

}  // namespace

int VerticalAlignMode(BlockPlacement placement) {
  switch (placement) {
    case BlockPlacement::kTop: return 19;
    case BlockPlacement::kBottom: return 20;
    case BlockPlacement::kMiddle: break;
  }
  return 17;
}

int HorizontalAlignMode(LineAlignment alignment) {
  switch (alignment) {
    case LineAlignment::kLeft: return 13;
    case LineAlignment::kRight: return 14;
    case LineAlignment::kCentre: break;
  }
  return 18;
}

std::int16_t BuildWizardText(const std::string& text, const TextWizardSettings& settings) {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  PenX = LineStartX = static_cast<std::int16_t>((right - left) / 2);
  PenY = LineStartY = static_cast<std::int16_t>((bottom - top) / 2);
  TheSelectionManager().Reset();

  std::int16_t first = -1, group = -1;
  int lines = 0;
  for (const TypedLine& line : SplitTypedLines(text)) {
    if (line.counted) ++lines;
    TheTextTool().TypeString(line.text.c_str(), 1);
    const std::int16_t typed = TypedObject();
    // A line that made nothing new can report an object already held; skipping it keeps the group
    // from receiving the same object twice or itself.
    if (typed < 0 || typed == first || typed == group) continue;
    if (first < 0) {
      first = typed;
    } else {
      // The group is made only at the second distinct object, so a single one stays ungrouped.
      if (group < 0) group = GroupObjects(-1, first);
      AttachObjectToParent(group, typed);
    }
  }
  const std::int16_t object = group >= 0 ? group : first;
  if (object < 0) return -1;

  SelectOnlyObject(object);
  AlignSelection(VerticalAlignMode(PlacementOf(settings)), 0, 0, 0);
  const int horizontal = HorizontalAlignMode(AlignmentOf(settings));
  // One counted line may still consist of several objects; they are aligned as one block.
  if (group < 0 || lines == 1) {
    SelectOnlyObject(object);
    AlignSelection(horizontal, 0, 0, 0);
  } else {
    for (std::int16_t line = GetObjectRecord(group)->firstChild; line >= 0; line = GetObjectRecord(line)->nextSibling) {
      SelectExactly(line);
      AlignSelection(horizontal, 0, 0, 0);
    }
  }
  SelectOnlyObject(object);
  return object;
}
