// Addressing, raw access and allocation of object records.
#include "geometry/object_store.h"

#include <algorithm>
#include <cstring>

#include "geometry/capacity_checks.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_store.h"

ElementTable ObjectTable;
std::int16_t FirstRootObject = -1;
std::uint8_t ObjectFreeRecordsFlag = 0;
std::uint32_t CreatedObjectCounter = 0;

namespace {

ObjectRecord* Resolve(std::int16_t handle) {
  if (handle == -2) return ScratchObjectRecords.ElementAs<ObjectRecord>(0);
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  return TableElement<ObjectRecord>(ObjectTable, static_cast<std::uint32_t>(handle));
}

}  // namespace

ObjectRecord* GetObjectRecord(std::int16_t handle) {
  if (ObjectRecord* record = Resolve(handle)) return record;
  static ObjectRecord dummy;
  std::memset(static_cast<void*>(&dummy), 0, sizeof dummy);
  return &dummy;
}

int GetObjectRecordCopy(std::int16_t handle, ObjectRecord* out) {
  const ObjectRecord* record = Resolve(handle);
  if (record == nullptr) return -1;
  std::memcpy(static_cast<void*>(out), record, sizeof *out);
  return 0;
}

int SetObjectRecord(std::int16_t handle, const ObjectRecord* record) {
  ObjectRecord* target = Resolve(handle);
  if (target == nullptr) return -1;
  std::memcpy(static_cast<void*>(target), record, sizeof *target);
  return 0;
}

ObjectRecord* GetObjectRecordRaw(std::int16_t handle) {
  if (handle < 0 || ObjectTable.pool < 0) return nullptr;
  const PoolBlock& block = GetPoolBlock(ObjectTable.pool);
  // Beyond the pool's memory there is no record to point at.
  if ((std::uint64_t{static_cast<std::uint16_t>(handle)} + 1) * sizeof(ObjectRecord) > block.UsedSize()) return nullptr;
  return TableElement<ObjectRecord>(ObjectTable, static_cast<std::uint32_t>(handle));
}

int SetObjectRecordRaw(const ObjectRecord* record, std::int16_t handle) {
  ObjectRecord* target = GetObjectRecordRaw(handle);
  if (target == nullptr) return -1;
  std::memcpy(static_cast<void*>(target), record, sizeof *target);
  DocumentModifiedFlag = 1;
  return 0;
}

int ReserveObjectPool(std::int32_t n) { return ReserveTable(ObjectTable, n, kObjectGrowth); }

std::int16_t AllocObjectRecord() {
  if (ObjectFreeRecordsFlag != 0) {
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      if (!ObjectInUse(*TableElement<ObjectRecord>(ObjectTable, h))) return static_cast<std::int16_t>(h);
  }
  ObjectFreeRecordsFlag = 0;
  if (ObjectTable.count < ObjectTable.capacity) return static_cast<std::int16_t>(ObjectTable.count++);
  const std::uint32_t oldCapacity = ObjectTable.capacity;
  if (oldCapacity + 1 > 0x7FFF || CheckFreePages(1) != 0 ||
      PoolResize(ObjectTable.pool, (oldCapacity + kObjectGrowth.step) * sizeof(ObjectRecord)) != 0)
    return -1;
  ObjectTable.capacity = std::min<std::uint32_t>(oldCapacity + kObjectGrowth.step, 0x7FFF);
  ObjectTable.count = oldCapacity + 1;
  return static_cast<std::int16_t>(oldCapacity);
}

int FindObjectByName(const char* name, std::int16_t* handle) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *TableElement<ObjectRecord>(ObjectTable, h);
    if (ObjectInUse(record) && std::strncmp(record.name, name, std::min<std::size_t>(127, sizeof record.name)) == 0) {
      *handle = static_cast<std::int16_t>(h);
      return 0;
    }
  }
  return -1;
}

std::int16_t FindObjectOfModel(std::int16_t model) {
  if (model == -1) return -1;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *TableElement<ObjectRecord>(ObjectTable, h);
    if (ObjectInUse(record) && ObjectKind(record) == kKindMesh && record.dataIndex == model)
      return static_cast<std::int16_t>(h);
  }
  return -1;
}
