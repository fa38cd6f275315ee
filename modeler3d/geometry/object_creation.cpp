// Default values of a new object record and creation at the end of the
// scene's top-level list.
#include <array>
#include <cstring>

#include "geometry/edit_line_color.h"
#include "geometry/object_naming.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"

namespace {

constexpr int kAnimObjectCreated = 30;
// Stores the value 2 in the field that starts at bit 1, which makes 4 in the flags word.
constexpr std::uint32_t kDefaultSurfaceMode = 2u << 1;  // bits 1-4
constexpr std::uint32_t kDefaultBits5To6 = 1u << 5;

// Writes the new object's own links into the caller's local record but changes its predecessor in
// the store. The caller must therefore store the record afterwards, or the list would lead to a
// slot without these links.
void AppendToTopLevel(std::int16_t handle, ObjectRecord& record) {
  record.nextSibling = -1;
  if (FirstRootObject == -1) {
    FirstRootObject = handle;
    record.backLink = -1;
    return;
  }
  std::int16_t last = FirstRootObject;
  // The step limit ends the walk even if the sibling links form a loop.
  for (std::uint32_t steps = 0; steps <= ObjectTable.count; ++steps) {
    const std::int16_t next = GetObjectRecord(last)->nextSibling;
    if (next == -1 || next == handle) break;
    last = next;
  }
  GetObjectRecord(last)->nextSibling = handle;
  record.backLink = last;
}

}  // namespace

void InitObjectRecord(ObjectRecord* record, std::uint32_t flags) {
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  record->transform.SetIdentity();
  record->surfaceLevel = 0.9f;
  record->surfaceSpread = 5.9986f;
  if ((flags & kCreateKeepName) == 0) GenerateObjectName(record->name);
  // The channel's own byte: scaling the shifted channel back through 65535
  // would lose one step (255 would become 254, 230 become 229).
  for (int c = 0; c < 3; ++c) record->color[c] = static_cast<std::uint8_t>(EditLineColor[c] >> 8);
  record->color[3] = 0;
  record->flags = kObjectDrawn | kDefaultSurfaceMode | kDefaultBits5To6 | kObjectInUse;
  // Zero is a valid handle, so after the memset these links would point at object 0; -1 means
  // none.
  record->auxIndex = record->partIndex = record->backLink = record->nextSibling = record->firstChild = -1;
}

std::int16_t CreateObjectRecord(std::uint32_t flags, std::int16_t dataIndex) { return CreateObject(flags, dataIndex, -1); }

// A handle of -1 takes a newly allocated slot. Another value asks for that exact slot, which must
// lie inside the table and be free; otherwise the result is -1 and nothing has been changed.
std::int16_t CreateObject(std::uint32_t flags, std::int16_t dataIndex, std::int16_t handle) {
  if (handle == -1) {
    handle = AllocObjectRecord();
  } else if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count ||
             ObjectInUse(*GetObjectRecord(handle))) {
    return -1;
  }
  if (handle < 0) return -1;

  if ((flags & kCreateKeepCounter) == 0) {
    // Groups, which have no data index, are not counted.
    if (dataIndex != -1) ++CreatedObjectCounter;
    ApplyEditLineColor();
  }
  ObjectRecord record;
  InitObjectRecord(&record, flags);
  record.flags |= kObjectInUse;
  record.dataIndex = dataIndex;
  if (dataIndex == -1) SetObjectKind(record, kKindGroup);
  record.firstChild = -1;
  AppendToTopLevel(handle, record);

  if ((flags & kCreateFromScratch) != 0) {
    // Record -2 supplies the contents, such as name, transform and flags, while the links just
    // made, the data index and the edit colour are kept. Copying the links too would break the
    // top-level list.
    ObjectRecord contents = *GetObjectRecord(-2);
    contents.backLink = record.backLink;
    contents.nextSibling = record.nextSibling;
    contents.firstChild = record.firstChild;
    contents.dataIndex = record.dataIndex;
    std::memcpy(contents.color, record.color, sizeof contents.color);
    record = contents;
  }
  SetObjectRecord(handle, &record);
  CurrentObjectHandle = CurrentObjectHandleCopy = handle;

  if ((flags & kCreateNoAnimation) == 0) Services().AnimRecordChange(kAnimObjectCreated, handle, {});
  return handle;
}
