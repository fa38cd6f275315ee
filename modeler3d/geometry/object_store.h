// The object record store: every scene object is one ObjectRecord in a global
// pool addressed by a 16-bit handle (-2 the scratch object, -1 none).
#pragma once

#include <cstdint>

#include "geometry/element_table.h"
#include "geometry/object_record.h"

extern ElementTable ObjectTable;
// Head of the top-level sibling chain; -1 for an empty scene.
extern std::int16_t FirstRootObject;
// Set whenever a record is freed; allocation then reuses free records first.
extern std::uint8_t ObjectFreeRecordsFlag;
extern std::uint32_t CreatedObjectCounter;

inline constexpr TableGrowth kObjectGrowth{sizeof(ObjectRecord), 20, 0x8000, 0x7FFF};

// Creation flags.
inline constexpr std::uint32_t kCreateKeepCounter = 0x1;    // no counter, no edit line colour
inline constexpr std::uint32_t kCreateFromScratch = 0x2;    // store the scratch object's contents
inline constexpr std::uint32_t kCreateNoAnimation = 0x8;    // not reported to the animation engine
inline constexpr std::uint32_t kCreateKeepName = 0x10;      // no generated name

ObjectRecord* GetObjectRecord(std::int16_t handle);
int GetObjectRecordCopy(std::int16_t handle, ObjectRecord* out);
int SetObjectRecord(std::int16_t handle, const ObjectRecord* record);
ObjectRecord* GetObjectRecordRaw(std::int16_t handle);
int SetObjectRecordRaw(const ObjectRecord* record, std::int16_t handle);
// One field by code 1-41.
int GetObjectAttr(std::int16_t handle, int code, void* value);
int SetObjectAttr(std::int16_t handle, int code, const void* value);

int ReserveObjectPool(std::int32_t n);
std::int16_t AllocObjectRecord();
std::int16_t CreateObjectRecord(std::uint32_t flags, std::int16_t dataIndex);
std::int16_t CreateObject(std::uint32_t flags, std::int16_t dataIndex, std::int16_t handle);
int DeleteObjectRecord(int mode, std::int16_t handle);
void InitObjectRecord(ObjectRecord* record, std::uint32_t flags);

int FindObjectByName(const char* name, std::int16_t* handle);
std::int16_t FindObjectOfModel(std::int16_t model);
