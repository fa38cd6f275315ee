// The scene's eight camera slots: each holds the CameraRecord of the camera
// object that owns it. Attribute codes 701-708 address single fields.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct CameraRecord {
  std::uint16_t owner;  // 701: handle of the camera object
  Matrix4 transform;    // 702: world transform X
  Matrix4 rotation;     // 703: orientation R
  Vector3 position;     // 704
  float distance;       // 705: to the target along the view direction
  float lens;           // 706
  float symbolScale;    // 707
  std::int16_t kind;    // 708: ObjectKind of the owner, 2 or 4
};

inline constexpr int kCameraSlotCount = 8;

// Object handle per slot; -1 marks a free slot.
extern std::int16_t CameraSlotTable[kCameraSlotCount];
extern CameraRecord CameraRecords[kCameraSlotCount];
// The camera object through which the scene is viewed and edited.
extern std::int16_t ActiveCameraHandle;

// Frees every slot.
void ResetCameraSlots();

// The slot's record; a freshly zeroed dummy for a slot above 7 or a free slot.
CameraRecord* GetCameraRecord(std::uint16_t slot);
// 0, or -1 for an invalid slot (nothing copied).
int GetCameraRecordCopy(std::uint16_t slot, CameraRecord* out);
int SetCameraRecord(std::uint16_t slot, const CameraRecord* in);
// One field by code: 701 and 708 as 32-bit integers (zero- and sign-extended
// on reading, low 16 bits stored), 702-703 sixteen floats, 704 three floats,
// 705-707 one float. -1 for an invalid slot or code, nothing moved.
int GetCameraAttr(std::uint16_t slot, int code, void* out);
int SetCameraAttr(std::uint16_t slot, int code, const void* in);

// Point transforms through the active camera, in place:
// q = R · F · (p - c) (F negates z, c the position) and its inverse;
// p' = F · X · F · p and its inverse.
void TransformToActiveCamera(Vector3* point);
void ApplyInverseCameraRotation(Vector3* point);
void ApplyCameraTransform(Vector3* point);
void ApplyInverseCameraTransform(Vector3* point);
