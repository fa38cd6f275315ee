/*
 * Stores the camera records and moves points in and out of the active camera's frame. A slot
 * counts only while CameraSlotTable names an owner, so the owner must be entered before a record
 * or field is written. The point transforms find the active record through its object's dataIndex
 * and rebuild their matrix on each call, so a changed record takes effect at once.
 */
#include "scene/camera_records.h"

#include <cstring>

#include "geometry/object_store.h"

std::int16_t CameraSlotTable[kCameraSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
CameraRecord CameraRecords[kCameraSlotCount];
std::int16_t ActiveCameraHandle = -1;

namespace {

bool ValidSlot(std::uint16_t slot) { return slot < kCameraSlotCount && CameraSlotTable[slot] != -1; }

CameraRecord& ActiveRecord() {
  return *GetCameraRecord(static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex));
}

// R · T(-cx, -cy, cz): the world, z negated, relative to the camera in its frame.
Matrix4 PositionAndRotation() {
  const CameraRecord& record = ActiveRecord();
  Matrix4 m;
  m.SetIdentity();
  // Expects points whose z is already negated: for p = (1, 2, 3), c = (0, 0, 10) and no rotation,
  // z becomes -3 + 10 = 7, the depth in front of the camera.
  TranslateMatrix(m.m, -record.position.x, -record.position.y, record.position.z);
  // The first factor acts on the point first, so translation precedes rotation; the output
  // overwrites that factor.
  Mat4Multiply(m.m, record.rotation.m, m.m);
  return m;
}

// X · F.
Matrix4 TransformFlipped() {
  Matrix4 flip;
  flip.SetIdentity();
  flip.m[10] = -1.0f;
  Matrix4 m;
  Mat4Multiply(flip.m, ActiveRecord().transform.m, m.m);
  return m;
}

Matrix4 Inverse(Matrix4 m) {
  Matrix4 inverse;
  Mat4Invert(m.m, inverse.m);
  return inverse;
}

}  // namespace

void ResetCameraSlots() {
  for (std::int16_t& slot : CameraSlotTable) slot = -1;
}

CameraRecord* GetCameraRecord(std::uint16_t slot) {
  if (ValidSlot(slot)) return &CameraRecords[slot];
  // Failed lookups share this one record and each clears it, so anything written to it is lost at
  // the next failure.
  static CameraRecord dummy;
  std::memset(static_cast<void*>(&dummy), 0, sizeof dummy);
  return &dummy;
}

int GetCameraRecordCopy(std::uint16_t slot, CameraRecord* out) {
  if (!ValidSlot(slot)) return -1;
  *out = CameraRecords[slot];
  return 0;
}

int SetCameraRecord(std::uint16_t slot, const CameraRecord* in) {
  if (!ValidSlot(slot)) return -1;
  CameraRecords[slot] = *in;
  return 0;
}

int GetCameraAttr(std::uint16_t slot, int code, void* out) {
  if (!ValidSlot(slot)) return -1;
  const CameraRecord& record = CameraRecords[slot];
  switch (code) {
    case 701: {
      const std::int32_t value = record.owner;
      std::memcpy(out, &value, sizeof value);
      return 0;
    }
    case 702: std::memcpy(out, record.transform.m, sizeof record.transform.m); return 0;
    case 703: std::memcpy(out, record.rotation.m, sizeof record.rotation.m); return 0;
    case 704: std::memcpy(out, &record.position, sizeof record.position); return 0;
    case 705: std::memcpy(out, &record.distance, sizeof(float)); return 0;
    case 706: std::memcpy(out, &record.lens, sizeof(float)); return 0;
    case 707: std::memcpy(out, &record.symbolScale, sizeof(float)); return 0;
    case 708: {
      const std::int32_t value = record.kind;
      std::memcpy(out, &value, sizeof value);
      return 0;
    }
    default: return -1;
  }
}

// The caller's buffer must match the code: 64 bytes for a matrix, 12 for the position, 4
// otherwise. Only the named field changes; a new position leaves distance and matrices as they
// were.
int SetCameraAttr(std::uint16_t slot, int code, const void* in) {
  if (!ValidSlot(slot)) return -1;
  CameraRecord& record = CameraRecords[slot];
  std::int32_t value = 0;
  switch (code) {
    case 701:
      std::memcpy(&value, in, sizeof value);
      record.owner = static_cast<std::uint16_t>(value);
      return 0;
    case 702: std::memcpy(record.transform.m, in, sizeof record.transform.m); return 0;
    case 703: std::memcpy(record.rotation.m, in, sizeof record.rotation.m); return 0;
    case 704: std::memcpy(&record.position, in, sizeof record.position); return 0;
    case 705: std::memcpy(&record.distance, in, sizeof(float)); return 0;
    case 706: std::memcpy(&record.lens, in, sizeof(float)); return 0;
    case 707: std::memcpy(&record.symbolScale, in, sizeof(float)); return 0;
    case 708:
      std::memcpy(&value, in, sizeof value);
      record.kind = static_cast<std::int16_t>(value);
      return 0;
    default: return -1;
  }
}

void TransformToActiveCamera(Vector3* point) {
  const Matrix4 m = PositionAndRotation();
  point->z = -point->z;
  Mat4TransformPoint(m.m, point);
}

// Undoes the translation as well as the rotation. The sign flip comes last because
// TransformToActiveCamera does it first: with the camera at (0, 0, 10), unrotated, (1, 2, 7)
// returns to (1, 2, 3).
void ApplyInverseCameraRotation(Vector3* point) {
  const Matrix4 inverse = Inverse(PositionAndRotation());
  Mat4TransformPoint(inverse.m, point);
  point->z = -point->z;
}

void ApplyCameraTransform(Vector3* point) {
  const Matrix4 m = TransformFlipped();
  Mat4TransformPoint(m.m, point);
  point->z = -point->z;
}

void ApplyInverseCameraTransform(Vector3* point) {
  const Matrix4 inverse = Inverse(TransformFlipped());
  // The flip precedes the inverse because the forward transform ends with it.
  point->z = -point->z;
  Mat4TransformPoint(inverse.m, point);
}
