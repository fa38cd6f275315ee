// The animation's snapshot arrays: copies of object, camera and light records
// in four sets: A start state, B end state, C interval bases, D the scene
// remembered around saving. Operations answer 1 on success and 0 on failure.
#pragma once

#include <cstdint>

#include "geometry/object_record.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

static_assert(sizeof(ObjectRecord) == 200);
static_assert(sizeof(CameraRecord) == 160);
static_assert(sizeof(LightRecord) == 76);

enum SnapshotSet : int { kSnapshotA = 0, kSnapshotB = 1, kSnapshotC = 2, kSnapshotD = 3 };

inline constexpr int kSnapshotCameraSlots = 2;  // only camera slots 0 and 1 are kept

// Capacities shared by the arrays (C and D are bounded by A's counts).
extern std::uint16_t SnapshotObjectCountA;
extern std::uint16_t SnapshotObjectCountB;
extern std::uint16_t SnapshotLightCountA;
extern std::uint16_t SnapshotLightCountB;

int AnimSnapshotCreateObjects(SnapshotSet set);
int AnimSnapshotGetObject(SnapshotSet set, std::int16_t index, ObjectRecord* destination);
// The stored object in place, valid until the set's array changes; null
// where AnimSnapshotGetObject fails.
const ObjectRecord* AnimSnapshotObject(SnapshotSet set, std::int16_t index);
int AnimSnapshotSetObject(SnapshotSet set, const ObjectRecord* source, std::int16_t index);
int AnimSnapshotFreeObjects(SnapshotSet set);
int AnimSnapshotHasObject(SnapshotSet set, std::int16_t index);
// Whether the set's object array exists.
int AnimSnapshotHasObjects(SnapshotSet set);

int AnimSnapshotCreateCameras(SnapshotSet set);
int AnimSnapshotGetCamera(SnapshotSet set, std::int16_t slot, CameraRecord* destination);
int AnimSnapshotSetCamera(SnapshotSet set, const CameraRecord* source, std::int16_t slot);
int AnimSnapshotFreeCameras(SnapshotSet set);

int AnimSnapshotCreateLights(SnapshotSet set);
int AnimSnapshotGetLight(SnapshotSet set, std::int16_t index, LightRecord* destination);
int AnimSnapshotSetLight(SnapshotSet set, const LightRecord* source, std::int16_t index);
int AnimSnapshotFreeLights(SnapshotSet set);

extern "C" {

int AnimBufferAppendA(const ObjectRecord* source, std::int16_t index);
int AnimBufferAppendB(const ObjectRecord* source, std::int16_t index);
int AnimHasEntry(std::int16_t index);
// Frees the arrays of sets A, C and B (D is kept) and zeroes object count A.
void AnimSnapshotFreeAll();

}  // extern "C"
