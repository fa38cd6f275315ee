/*
 * Creates and removes the two helper meshes that catch shadows, and converts between them and the
 * plain settings. SyncShadowObjects drives the normal cycle: it drops stale handles, then builds
 * or deletes each object to suit the show argument. After a load, AdoptLoadedShadowObjects goes
 * the other way, reading the geometry back into the settings before deleting the meshes. Building
 * and deleting go through the scratch drawing and the current object, so both change global
 * editing state.
 */
#include "scene/shadow_objects.h"

#include <bit>
#include <cstring>
#include <strings.h>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"

ShadowSettings TheShadowSettings;

namespace {

constexpr char kWallName[] = "ShadWall";
constexpr char kFloorName[] = "ShadFlor";
constexpr std::uint32_t kShadowSurface = 0x10;
constexpr std::uint32_t kNoUndoDeletion = 0x8000;
constexpr std::uint32_t kSelected = 1u << 14;

// The low word goes first whatever the machine's byte order: -10.0 splits into 0 and 0xC0240000.
void SplitDouble(double value, std::uint32_t out[2]) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  out[0] = static_cast<std::uint32_t>(bits), out[1] = static_cast<std::uint32_t>(bits >> 32);
}

double JoinDouble(std::uint32_t low, std::uint32_t high) {
  return std::bit_cast<double>((std::uint64_t{high} << 32) | low);
}

// A stored handle may by now belong to a different object, so the slot must be in use, hold a mesh
// and still carry the name.
bool IsMeshNamed(std::int16_t handle, const char* name) {
  if (handle < 0) return false;
  const ObjectRecord* r = GetObjectRecord(handle);
  return ObjectInUse(*r) && ObjectKind(*r) == kKindMesh && std::strncmp(r->name, name, sizeof r->name) == 0;
}

// Builds a mesh of one quadrilateral through the scratch drawing; it becomes
// the current object, coloured like the background and marked to take shadows.
std::int16_t BuildQuad(const Vector3 (&corners)[4], const char* name) {
  EnterNewModelMode();
  for (const Vector3& corner : corners)
    if (AddScratchPoint(&corner) != 0) return -1;
  // Closing the polygon and updating the display turn the scratch points into an object, which is
  // then read from CurrentObjectHandle. A failure at any step gives -1.
  if (CloseScratchPolygon() != 0 || UpdateEditDisplay(0, 0) != 0) return -1;
  const std::int16_t handle = CurrentObjectHandle;
  ObjectRecord* r = GetObjectRecord(handle);
  if (!ObjectInUse(*r)) return -1;
  std::uint16_t background[4] = {};
  Services().GetBackgroundValues(background);
  // Keeps the high byte of each 16-bit component, so 0xFFFF becomes 255.
  for (int i = 0; i < 3; ++i) r->color[i] = static_cast<std::uint8_t>(background[i] >> 8);
  r->surfaceLevel = 0.0f;
  std::memset(r->name, 0, sizeof r->name);
  // Copying one byte less than the field holds leaves the last byte zero from the memset, so the
  // name stays terminated.
  std::strncpy(r->name, name, sizeof r->name - 1);
  GetModelRecord(r->dataIndex)->flags |= kShadowSurface;
  return handle;
}

// Deletes the object without an undo record, the selection left as it was.
void DeleteShadowObject(std::int16_t handle) {
  SelectionManager& selection = TheSelectionManager();
  // A negative depth means no state was pushed, and then nothing is popped at the end.
  const int depth = selection.PushState(0);
  selection.Reset();
  ObjectRecord* r = GetObjectRecord(handle);
  r->flags |= kNoUndoDeletion;
  SetCurrentObject(handle);
  DeleteCurrentObject();
  // The record is looked up again after the deletion, and the temporary flag comes off together
  // with the in-use and selected bits so the slot does not keep it.
  r = GetObjectRecord(handle);
  r->flags &= ~(kObjectInUse | kSelected | kNoUndoDeletion);
  if (depth >= 0) selection.PopState();
}

}  // namespace

// This also sets both object handles to -1 without deleting anything, so objects still in the
// scene must go through SyncShadowObjects(0) first.
void ShadowSettings::Reset() { *this = ShadowSettings{}; }

void ShadowSettings::GetWallDepths(std::uint32_t left[2], std::uint32_t right[2]) const {
  SplitDouble(wallLeftDepth, left);
  SplitDouble(wallRightDepth, right);
}

void ShadowSettings::SetWallDepths(std::uint32_t leftLow, std::uint32_t leftHigh, std::uint32_t rightLow,
                                   std::uint32_t rightHigh) {
  wallLeftDepth = JoinDouble(leftLow, leftHigh);
  wallRightDepth = JoinDouble(rightLow, rightHigh);
}

void ShadowSettings::GetFloorHeight(std::uint32_t out[2]) const { SplitDouble(floorHeight, out); }

void ShadowSettings::SetFloorHeight(std::uint32_t low, std::uint32_t high) { floorHeight = JoinDouble(low, high); }

// Places each side of the wall at its own depth and scales it so that it still fills the view from
// the camera, which the formulas take to be at z = CameraDistance. BuildQuad then makes the mesh.
std::int16_t ShadowSettings::BuildShadowWall() {
  double a = 0, b = 0, c = 0, d = 0;
  GetProjectionFactors(&a, &b, &c, &d);
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  int output[4] = {};
  Services().ComputeOutputRect(output);
  const int width = output[2] - output[0], height = output[3] - output[1];
  // A render smaller than the view shows only the middle of the frustum.
  if (width < right - left + 1 && right > left) a = a * (width + 1) / (right - left), b = -a;
  // With a view from 0 to 479 and an output height of 239, c is scaled by 240/479 and d becomes
  // its negative, so the opening stays centred.
  if (height < bottom - top + 1 && bottom > top) c = c * (height + 1) / (bottom - top), d = -c;
  const double dist = CameraDistance;
  // The view widens with distance from the camera: at distance 100 and depth -10 the factor is
  // 110/100 = 1.1.
  const double g = (dist - wallLeftDepth) / dist, f = (dist - wallRightDepth) / dist;
  auto at = [](double x, double y, double z) {
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  };
  const Vector3 corners[4] = {at(g * a, g * c, wallLeftDepth), at(f * b, f * c, wallRightDepth),
                              at(f * b, f * d, wallRightDepth), at(g * a, g * d, wallLeftDepth)};
  wallObject = BuildQuad(corners, kWallName);
  return wallObject;
}

std::int16_t ShadowSettings::BuildShadowFloor() {
  double a = 0, b = 0, c = 0, d = 0;
  GetProjectionFactors(&a, &b, &c, &d);
  const double dist = CameraDistance;
  auto at = [](double x, double y, double z) {
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  };
  // The floor is level at floorHeight and 20 times the view's width. At distance 100 it runs from
  // z = 100 back to z = -2000.
  const Vector3 corners[4] = {at(20 * a, floorHeight, dist), at(20 * a, floorHeight, -20 * dist),
                              at(20 * b, floorHeight, -20 * dist), at(20 * b, floorHeight, dist)};
  floorObject = BuildQuad(corners, kFloorName);
  return floorObject;
}

// Wall and floor are handled independently. Showing again while an object exists leaves it as it
// is, so changed depths take effect only after a removal with show 0.
void ShadowSettings::SyncShadowObjects(int show) {
  const bool wallThere = IsMeshNamed(wallObject, kWallName);
  if (!wallThere) wallObject = -1;
  if (wallOn != 0 && show != 0 && !wallThere) {
    BuildShadowWall();
  } else if (show == 0 && wallThere) {
    DeleteShadowObject(wallObject);
    // Cleared at once so that a later object in the same slot is not taken for the wall.
    wallObject = -1;
  }
  const bool floorThere = IsMeshNamed(floorObject, kFloorName);
  if (!floorThere) floorObject = -1;
  if (floorOn != 0 && show != 0 && !floorThere) {
    BuildShadowFloor();
  } else if (show == 0 && floorThere) {
    DeleteShadowObject(floorObject);
    floorObject = -1;
  }
}

int AdoptLoadedShadowObjects(ShadowSettings* settings) {
  // Scans the whole table and not just the first match, so several objects with these names are
  // each adopted and the last one's values stay.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* r = GetObjectRecord(handle);
    const bool wall = IsMeshNamed(handle, kWallName), floor = IsMeshNamed(handle, kFloorName);
    if (!wall && !floor) continue;
    const std::int16_t model = r->dataIndex;
    const ModelRecord* m = GetModelRecord(model);
    if (wall) {
      for (std::int32_t e = 0; e < 4 && e < m->edgeCount; ++e) {
        const std::uint16_t vertex = GetModelEdge(model, e)->vertex;
        if (vertex >= m->vertexCount) continue;
        // The sign of x tells the sides apart, matching BuildShadowWall, which puts the left depth
        // on the minimum side of the view. Corners on one side share a depth, so repeated writes
        // agree.
        const ModelVertex* v = GetModelVertex(model, vertex);
        (v->x >= 0.0f ? settings->wallRightDepth : settings->wallLeftDepth) = v->z;
      }
      settings->wallOn = 1;
    } else {
      // One corner is enough, because the floor is built with the same y at its four corners.
      if (m->edgeCount > 0 && GetModelEdge(model, 0)->vertex < m->vertexCount)
        settings->floorHeight = GetModelVertex(model, GetModelEdge(model, 0)->vertex)->y;
      settings->floorOn = 1;
    }
    // Comes last because the deletion follows the reads of the model's edges and vertices.
    DeleteShadowObject(handle);
  }
  return settings->wallOn;
}

std::int16_t FindObjectByName(const char* name) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    // The comparison stops at the field's size, so a name that fills the field needs no
    // terminator.
    if (ObjectInUse(*r) && strncasecmp(r->name, name, sizeof r->name) == 0) return static_cast<std::int16_t>(h);
  }
  return -1;
}
