/*
 * Keeps the tool objects in an array that runs parallel to the list of command ids: SlotOf turns
 * an id into a position, and that position indexes the pointers. Installing and looking up share
 * this step, so both refuse the same ids. The table does not own its tools; one that is destroyed
 * must first be taken out by installing null.
 */
#include "shell/frame/model_tool.h"

#include <algorithm>
#include <array>

#include "geometry/object_naming.h"

const UINT kToolCommandIds[kToolCommandCount] = {110, 112, 113, 114, 115, 116, 117, 120, 122, 125, 127, 130,
                                                 134, 137, 139, 140, 141, 188, 189, 32790, 40077, 40078, 40109};

namespace {

std::array<Tool*, kToolCommandCount>& Installed() {
  // Zeroed on first use, so a slot not yet filled reads as null.
  static std::array<Tool*, kToolCommandCount> tools{};
  return tools;
}

int SlotOf(UINT id) {
  const auto* end = kToolCommandIds + kToolCommandCount;
  const auto* at = std::find(kToolCommandIds, end, id);
  return at == end ? -1 : static_cast<int>(at - kToolCommandIds);
}

}  // namespace

Tool* GetToolForCommand(UINT id) {
  const int slot = SlotOf(id);
  return slot < 0 ? nullptr : Installed()[static_cast<size_t>(slot)];
}

bool InstallTool(UINT id, Tool* tool) {
  const int slot = SlotOf(id);
  if (slot < 0) return false;
  Installed()[static_cast<size_t>(slot)] = tool;
  return true;
}

int GetToolButtonIndex(UINT id) {
  switch (id) {
    // Several ids can share a button: 40109 gives 0 just as 110 does.
    case 110:
    case 40109: return 0;
    case 112: return 1;
    case 113: return 2;
    case 117:
    case 40077:
    case 40078: return 3;
    case 127: return 4;
    case 120: return 5;
    case 125: return 6;
    case 140: return 7;
    case 122: return 8;
    case 130: return 9;
    case 134: return 10;
    default: return 30;
  }
}

void SetNewObjectNameFromString(UINT stringId) {
  CString name;
  name.LoadString(stringId);
  SetNewObjectName(name);
}
