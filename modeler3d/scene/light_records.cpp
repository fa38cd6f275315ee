/*
 * Keeps the scene's light data in one dense pool, where a record's index is also the data index of
 * the light object that owns it. CreateLight appends a record, makes the object that refers to it
 * and names it; DeleteLightRecord closes the gap in the pool and renumbers the objects behind it.
 * Access by index goes through GetLightRecord, which checks it against LightCount. That count has
 * to agree with the pool's size, so it rises only after a resize has succeeded.
 */
#include "scene/light_records.h"

#include <cstdio>
#include <cstring>

#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/services.h"

// -1 stands for no pool yet; ResizePool then allocates one, so a light can be added without an
// earlier ResetLightPool.
PoolHandle LightPool = -1;
std::uint16_t LightCount = 0;
std::int16_t LightNameCounter = 1;
std::uint8_t LightsVisible = 1;
std::int32_t SceneModifiedFlag = 0;

namespace {

// The largest count that the 16-bit LightCount holds. Sums are formed in 32 bits before the
// comparison, so 65535 + 1 is refused as 65536 and does not wrap to 0.
constexpr std::uint32_t kMaxLights = 65535;
constexpr std::uint32_t kCreateLightFlags = kCreateKeepCounter | kCreateNoAnimation;
constexpr int kUncheckedNames = 999;

// The scene's error report shows nothing; the result codes carry the failure.
void ReportError(int code) { DebugTrace("light records: error %d\n", code); }

LightRecord* Records() { return reinterpret_cast<LightRecord*>(PoolBase(LightPool)); }

bool ResizePool(std::uint32_t count) {
  if (LightPool == -1 && PoolAlloc(0, -1, sizeof(LightRecord), &LightPool) != 0) return false;
  return PoolResize(LightPool, count * sizeof(LightRecord)) == 0;
}

// 1008 gives 0x1, 1009 gives 0x2 and 1010 gives 0x4.
std::uint32_t FlagBit(int code) { return 1u << (code - 1008); }

// Slots are not tested for being in use, so a name still standing in a free slot counts as taken.
bool NameInUse(const char* name) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (std::strncmp(GetObjectRecord(static_cast<std::int16_t>(h))->name, name, 32) == 0) return true;
  return false;
}

void NameLight(const LightRecord& record, char* name) {
  const char* pattern = record.kind == kLightSpot ? "SpotLt%d" : record.kind == kLightDistant ? "DistLt%d" : "LtBulb%d";
  for (;;) {
    std::snprintf(name, 32, pattern, LightNameCounter);
    ++LightNameCounter;
    // The counter has already moved on, so the next light starts at a fresh number. Number 998
    // raises it to 999, and from there names are accepted without a search and may repeat.
    if (LightNameCounter >= kUncheckedNames || !NameInUse(name)) return;
  }
}

}  // namespace

int LightRecord::SetDefaults(LightRecord* record) {
  // Zeroing also makes the light a bulb, clears its flags and puts position and target both at the
  // origin.
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  record->fallOff = 0.7f;
  record->hotSpotRatio = 0.5f;
  record->intensity = 1.0f;
  record->rangeValue = 240.0f;
  return 0;
}

bool ResetLightPool() {
  PoolFree(&LightPool);
  // Cleared before the allocation, so that GetLightRecord refuses every index even if the new pool
  // cannot be had.
  LightCount = 0;
  return PoolAlloc(0, -1, sizeof(LightRecord), &LightPool) == 0;
}

LightRecord* GetLightRecord(std::uint16_t index) {
  if (index >= LightCount) {
    ReportError(kLightErrorBadIndex);
    return nullptr;
  }
  LightRecord* records = Records();
  return records == nullptr ? nullptr : records + index;
}

int GetLightRecordCopy(std::uint16_t index, LightRecord* out) {
  const LightRecord* record = GetLightRecord(index);
  if (record == nullptr) return -1;
  *out = *record;
  return 0;
}

int SetLightRecord(std::uint16_t index, const LightRecord* in) {
  LightRecord* record = GetLightRecord(index);
  if (record == nullptr) return -1;
  *record = *in;
  SceneModifiedFlag = 1;
  return 0;
}

// The caller's buffer must fit the code: 12, 4 or 1 bytes. For 1011 a single byte is written, so
// the rest of a wider variable keeps its old contents.
int GetLightAttr(std::uint16_t index, int code, void* out) {
  const LightRecord* record = GetLightRecord(index);
  if (record == nullptr) return -1;
  std::int32_t bit = 0;
  switch (code) {
    case 1001: std::memcpy(out, &record->position, sizeof(Vector3)); return 0;
    case 1002: std::memcpy(out, &record->worldPosition, sizeof(Vector3)); return 0;
    case 1003: std::memcpy(out, &record->target, sizeof(Vector3)); return 0;
    case 1004: std::memcpy(out, &record->worldTarget, sizeof(Vector3)); return 0;
    case 1005: std::memcpy(out, &record->coneAngle, sizeof(float)); return 0;
    case 1006: std::memcpy(out, &record->fallOff, sizeof(float)); return 0;
    case 1007: std::memcpy(out, &record->hotSpotRatio, sizeof(float)); return 0;
    case 1008:
    case 1009:
    case 1010:
      bit = (record->flags & FlagBit(code)) != 0 ? 1 : 0;
      std::memcpy(out, &bit, sizeof bit);
      return 0;
    case 1011: std::memcpy(out, &record->kind, 1); return 0;
    case 1012: std::memcpy(out, &record->intensity, sizeof(float)); return 0;
    case 1013: std::memcpy(out, &record->rangeValue, sizeof(float)); return 0;
    default: ReportError(kLightErrorBadCode); return -1;
  }
}

int SetLightAttr(std::uint16_t index, int code, const void* in) {
  LightRecord* record = GetLightRecord(index);
  if (record == nullptr) return -1;
  std::int32_t bit = 0;
  switch (code) {
    case 1001: std::memcpy(&record->position, in, sizeof(Vector3)); break;
    case 1002: std::memcpy(&record->worldPosition, in, sizeof(Vector3)); break;
    case 1003: std::memcpy(&record->target, in, sizeof(Vector3)); break;
    case 1004: std::memcpy(&record->worldTarget, in, sizeof(Vector3)); break;
    case 1005: std::memcpy(&record->coneAngle, in, sizeof(float)); break;
    case 1006: std::memcpy(&record->fallOff, in, sizeof(float)); break;
    case 1007: std::memcpy(&record->hotSpotRatio, in, sizeof(float)); break;
    case 1008:
    case 1009:
    case 1010:
      std::memcpy(&bit, in, sizeof bit);
      // Only the lowest bit of the value counts: 3 sets the flag, 2 clears it. With code 1010,
      // flags 0x3 become 0x7 or stay 0x3.
      record->flags = (bit & 1) != 0 ? record->flags | FlagBit(code) : record->flags & ~FlagBit(code);
      break;
    case 1011: std::memcpy(&record->kind, in, 1); break;
    case 1012: std::memcpy(&record->intensity, in, sizeof(float)); break;
    case 1013: std::memcpy(&record->rangeValue, in, sizeof(float)); break;
    // Returns before the scene is marked as modified, since nothing was stored.
    default: ReportError(kLightErrorBadCode); return -1;
  }
  SceneModifiedFlag = 1;
  return 0;
}

int GrowLightPool(std::uint16_t n) {
  if (n == 0) return 0;
  // The new records are not initialised here and SceneModifiedFlag is left alone; both are up to
  // the caller.
  const std::uint32_t count = std::uint32_t{LightCount} + n;
  if (count > kMaxLights || !ResizePool(count)) return -1;
  LightCount = static_cast<std::uint16_t>(count);
  return 0;
}

int AppendLightRecord(std::uint16_t* index, const LightRecord* record) {
  *index = LightCount;
  if (std::uint32_t{LightCount} + 1 > kMaxLights || !ResizePool(std::uint32_t{LightCount} + 1)) {
    ReportError(kLightErrorPoolFull);
    return -1;
  }
  ++LightCount;
  Records()[*index] = *record;
  SceneModifiedFlag = 1;
  return 0;
}

// The record comes first because the object is created with its index. The name is chosen last, so
// a failed creation uses up no light number.
std::int16_t CreateLight(const LightRecord* record) {
  std::uint16_t index = 0;
  if (AppendLightRecord(&index, record) != 0) return -1;
  const std::int16_t handle = CreateObjectRecord(kCreateLightFlags, static_cast<std::int16_t>(index));
  ObjectRecord* object = handle < 0 ? nullptr : GetObjectRecordRaw(handle);
  if (object == nullptr || !ObjectInUse(*object)) {
    // Every light index keeps its object: the record is taken back.
    --LightCount;
    ResizePool(LightCount);
    return -1;
  }
  SetObjectKind(*object, kKindLight);
  // Without this flag DrawLightSymbol skips the object.
  object->flags |= kObjectDrawn;
  char name[32] = {};
  NameLight(*record, name);
  object = GetObjectRecord(handle);
  std::memcpy(object->name, name, sizeof object->name);
  object->name[sizeof object->name - 1] = 0;
  object->pivot = record->position;
  return handle;
}

// The object itself stays in the table with its old data index, which now belongs to the next
// light, if there is one. Its kind is not checked, so the handle must be a light's.
int DeleteLightRecord(std::int16_t handle) {
  ObjectRecord object;
  if (GetObjectRecordCopy(handle, &object) != 0) return -1;
  const auto index = static_cast<std::uint16_t>(object.dataIndex);
  if (index >= LightCount) {
    ReportError(kLightErrorBadIndex);
    return -1;
  }
  if (PoolDeleteElements(LightPool, index, 1) != 0) return -1;
  --LightCount;
  SceneModifiedFlag = 1;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* other = GetObjectRecord(static_cast<std::int16_t>(h));
    // Deleting index 1 of four lights turns 2 into 1 and 3 into 2. The kind test matters because a
    // camera's data index counts camera records, not lights.
    if (ObjectInUse(*other) && ObjectKind(*other) == kKindLight && other->dataIndex > static_cast<std::int16_t>(index))
      --other->dataIndex;
  }
  Services().AnimForgetLight(handle);
  return 0;
}

std::int16_t FindLightObject(std::uint16_t index) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*object) && ObjectKind(*object) == kKindLight &&
        static_cast<std::uint16_t>(object->dataIndex) == index)
      return static_cast<std::int16_t>(h);
  }
  return -1;
}
