/*
 * Answers which style parts an item honours: a single item by a fixed table over its kind, a group
 * by combining its members' answers recursively.
 */
#include "objects/style_capabilities.h"

namespace {

BYTE KindCapabilities(BYTE kind) {
  switch (kind) {
    case 1: case 2: case 4: case 5: case 6: case 10: case 11: case 12: case 13: case 17: case 33: case 60:
    case 62: case 63:
      return 0x07;
    case 3: return 0x0E;
    case 8: return 0x15;
    case 15: return 0x04;
    case 16: return 0x01;
    case 65: case 66: return 0x06;
    default: return (kind >= 21 && kind <= 31) || (kind >= 35 && kind <= 47) ? 0x07 : 0;
  }
}

}  // namespace

BYTE objStyleCapabilities(const qxItem* item) {
  const BYTE kind = item->type & 0xFF;
  if (kind != item_kind::kGroup && kind != item_kind::kGroup2) return KindCapabilities(kind);
  if (item->groupContents == nullptr || item->groupContents->firstItem == nullptr) return 0;
  // Starting from all bits leaves the first member's mask unchanged: members with 0x07 and 0x0E
  // give 0x06.
  BYTE caps = 0xFF;
  for (const qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next)
    caps &= objStyleCapabilities(member);
  return caps;
}
