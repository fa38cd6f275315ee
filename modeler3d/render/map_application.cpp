/*
 * Builds surface map records, attaches them to the current object's model and writes map
 * coordinates for polygon corners by running their vertices through a selectable projection
 * function. BuildMapRecord fills a record and hands it to ApplyMapRecord, which sets up camera and
 * map area, has ProjectMapOntoObjects choose the projection and attach the link, and then restores
 * the view. ProjectObjectMaps redoes the coordinates of maps that follow the view. The steps share
 * globals, namely the current object handle, map frame, map quad, axis scales and projection
 * pointer, which must be set before AssignProjectedCoordinates runs.
 */
#include "render/map_application.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/object_matrices.h"
#include "geometry/services.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/frame_execution.h"
#include "render/pass_state.h"
#include "render/render_state.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "render/map_fixed.h"
#include "render/map_images.h"
#include "render/map_projection.h"
#include "render/surface_links.h"
#include "render/temporary_objects.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

MapAxisScale ScaledMapAxes[2];
std::uint8_t MapApplicationRunning = 0;
std::uint8_t MapInstallMode = 0;
std::uint16_t MapUpdateWord = 0;

namespace {

constexpr std::uint32_t kMapGroup = 0x8000;
constexpr std::uint32_t kMapGroupScope = 0x8000000;
constexpr std::uint32_t kMapObjectLevel = 0x40000;
constexpr std::uint32_t kMapRawCoordinates = 0x4000000;
constexpr std::uint32_t kMapPerspective = 0x10000;
constexpr std::uint32_t kObjectPerPolygonLinks = 1u << 19;
constexpr std::uint32_t kObjectMirrorMapped = 1u << 30;
constexpr std::uint16_t kReproject = 0x08;
constexpr int kUndoMaps = 48;
constexpr std::uint32_t kSummaryViewMaps = 0x200;
constexpr std::uint32_t kSummaryMirrorMaps = 0x40;
constexpr std::uint32_t kObjectPolygonMirrors = 1u << 22;
constexpr std::uint32_t kPolygonMirrorLink = 0x10;
constexpr std::uint32_t kOptionEnvironmentOnly = 0x200;
constexpr int kPurposeEnvironmentPicture = 7;
constexpr std::uint32_t kPolygonSelectedForMaps = 0x200;
constexpr std::uint32_t kPolygonPictureLink = 0x4;

// The function that turns a vertex into map coordinates in place. While it is null,
// AttachMapToCurrentObject adds the link but computes no coordinates.
MapCoordinateFunction Projection = nullptr;
int MapLayer = 0;

// Four bits starting at bit 10, so flags of 0x1C00 give kind 7. This is a different field from the
// two bits that MapKind reads.
int ProjectionKind(const LinkRecord& record) { return static_cast<int>((record.flags >> 10) & 15); }
int LinkMode(const LinkRecord& record) { return static_cast<int>((record.flags >> 19) & 3); }

// An empty frame maps everything to 0 instead of dividing by zero.
double OverFrame(double s, double size) { return size != 0 ? s / size : 0.0; }

double ScaleAxis(double s, const MapAxisScale& axis) {
  // Carries the range c .. c + d onto f .. f + e: with c = 100, d = 200, e = 640 and f = 0, an
  // input of 200 gives 320. A range of zero width gives f instead of a division by zero.
  return axis.d != 0 ? (s - axis.c) / axis.d * axis.e + axis.f : axis.f;
}

// An inserted link-list entry moves the stretches that start at or after it.
void ShiftPolygonSlots(std::int16_t model, std::int32_t position, std::int32_t except) {
  const ModelRecord* record = GetModelRecord(model);
  for (int p = 0; record && p < record->polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    // Polygons without layers are passed over, as their slot has no meaning until
    // AttachMapToCurrentObject sets it for their first layer. An except of -1 matches no polygon.
    if (p != except && polygon && polygon->vectorsPerSide > 0 && polygon->linkSlot >= position) ++polygon->linkSlot;
  }
}

std::uint16_t ModelWideSummary(std::int16_t model) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return 0;
  std::uint16_t summary = 0;
  for (int i = 0; i < record.leadingLinkCount; ++i) {
    std::uint16_t number = 0;
    LinkRecord map{};
    if (GetModelLinkIndex(model, i, &number) != 0 || GetLinkRecordCopy(&map, number) != 0) continue;
    // Only object-level links outside groups count; the result is merged into the object's state
    // bits when a map is attached.
    if ((map.flags & kMapObjectLevel) && !(map.flags & kMapGroup)) summary |= MapSummaryBits(map);
  }
  return summary;
}

int MapKind(const LinkRecord& record) { return static_cast<int>((record.flags >> 8) & 3); }

// Fixes the frame of a view-following map, keeps it in the record's
// projection words and writes the projected corners of the polygons that
// carry the link at its place in their layers (only one polygon when only
// is not -1).
void ProjectLinkOntoModel(std::int16_t model, std::uint16_t number, LinkRecord& map, int only) {
  // This kind carries its rectangle in the record as left, top, right, bottom. The other kinds
  // derive theirs from the picture and store it before the frame is set.
  if (MapKind(map) == 2) {
    CurrentMapFrame.size[0] = map.quad814[2] - map.quad814[0];
    CurrentMapFrame.size[1] = map.quad814[3] - map.quad814[1];
    CurrentMapFrame.origin[0] = static_cast<float>(map.quad814[0]);
    CurrentMapFrame.origin[1] = static_cast<float>(map.quad814[1]);
  } else {
    Rect area{}, window{};
    ComputeMapArea(&area, &window, map.picture ? map.picture->image.get() : nullptr);
    StoreMapWindow(map, area, Rect{0, 0, 0, 0});
    SetMapFrameFromArea();
  }
  map.vectors831to833[0] = {static_cast<float>(CurrentMapFrame.size[0]), static_cast<float>(CurrentMapFrame.size[1]),
                            CurrentMapFrame.origin[0]};
  map.vectors831to833[1].x = CurrentMapFrame.origin[1];
  // The caller passes its own copy of the record, so the frame has to be written back to the table
  // to be kept.
  SetLinkRecord(&map, number);
  SetMapFrameForDisplay(map);
  const ModelRecord* record = GetModelRecord(model);
  std::int32_t firstEdge = 0;
  for (int p = 0; record && p < record->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) break;
    const std::int32_t sides = polygon->sideCount;
    // The position found serves as the layer number within the polygon's corners, so the search
    // covers only the polygon's own stretch of the link list. 0xFFFF means that the polygon does
    // not carry this link.
    const std::uint16_t position = polygon->vectorsPerSide > 0
                                       ? FindLinkPosition(number, record->firstLinkEntry + polygon->linkSlot,
                                                          polygon->vectorsPerSide)
                                       : 0xFFFF;
    if ((only < 0 || only == p) && position != 0xFFFF)
      AssignProjectedCoordinates(model, firstEdge, sides, position, (map.flags & kMapRawCoordinates) != 0);
    // Advanced for skipped polygons as well, because the corners of all polygons lie one after
    // another in the model's edge list.
    firstEdge += sides;
  }
}

// Kinds 0 and 4 to 6 project through a re-made camera at the default view
// lens. For kind 0 the active camera's whole chain (transform, position and
// rotation) is folded into the record's camera matrix, which then becomes
// the rotation of the re-made camera; its position is therefore the origin,
// at the kept distance from its target, so the translation is applied once.
void SetupMapCamera(LinkRecord& record, const Matrix4& objectTransform, KeptView& kept) {
  const int kind = ProjectionKind(record);
  const ObjectRecord* cameraObject = GetObjectRecordRaw(ActiveCameraHandle);
  const auto slot = static_cast<std::uint16_t>(cameraObject ? cameraObject->dataIndex : -1);
  KeepActiveCamera(&kept);
  double lens = 0;
  // Read before the camera is re-made below, since kind 0 stores this value in the record and
  // gives it back to the new camera.
  GetCameraLens(&lens);
  if (kind < 1 || kind > 3) {
    ViewLens = kDefaultViewLens;
    if (cameraObject) InitCameraObject(ActiveCameraHandle);
  }
  if (kind == 0 && kept.hasCamera) {
    // The matrix comes from the kept copy, because the camera object itself has been reinitialised
    // by now.
    BuildMapProjectionMatrix(kept.camera, &record);
    record.values837to838[0] = std::bit_cast<std::uint32_t>(static_cast<float>(lens));
    record.values837to838[1] = std::bit_cast<std::uint32_t>(kept.viewLens);
    SetCameraAttr(slot, 703, record.block836);
    SetCameraLookAt({0.0f, 0.0f, kept.camera.distance}, {0.0f, 0.0f, 0.0f});
    SetCameraLens(lens);
  }
  std::memcpy(record.block815, objectTransform.m, sizeof record.block815);
  PerspectiveOn = (record.flags & kMapPerspective) ? 1 : 0;
  // The transform is put on the object before its view matrix is updated, so that the projection
  // starts from the same matrix that the record keeps.
  if (ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle)) object->transform = objectTransform;
  UpdateCurrentObjectViewMatrix();
  // Clears the rest of the quad's state but carries its corners over. The axis scales are cleared
  // too, so values of an earlier map cannot leak into this one.
  const MapQuad corners = CurrentMapQuad;
  CurrentMapQuad = {};
  std::memcpy(CurrentMapQuad.corners, corners.corners, sizeof corners.corners);
  ScaledMapAxes[0] = ScaledMapAxes[1] = {};
}


}  // namespace

// Takes copies of the camera object, its record, the distance and the lens for RestoreMapCamera.
// When there is no readable camera, hasCamera is false and only the distance and lens are
// meaningful.
void KeepActiveCamera(KeptView* kept) {
  const ObjectRecord* cameraObject = GetObjectRecordRaw(ActiveCameraHandle);
  const auto slot = static_cast<std::uint16_t>(cameraObject ? cameraObject->dataIndex : -1);
  kept->hasCamera = cameraObject && GetCameraRecordCopy(slot, &kept->camera) == 0;
  if (kept->hasCamera) kept->cameraObject = *cameraObject;
  kept->distance = CameraDistance;
  kept->viewLens = static_cast<float>(ViewLens);
}

void RestoreMapCamera(const KeptView& kept) {
  ViewLens = kept.viewLens;
  if (!kept.hasCamera) return;
  ObjectRecord* cameraObject = GetObjectRecordRaw(ActiveCameraHandle);
  if (!cameraObject) return;
  *cameraObject = kept.cameraObject;
  // The object was overwritten with its kept copy just before, so this index names the slot that
  // the kept record came from. The matrix and projection are recomputed last, once lens, distance
  // and record all hold their old values.
  SetCameraRecord(static_cast<std::uint16_t>(cameraObject->dataIndex), &kept.camera);
  CameraDistance = kept.distance;
  ComputeActiveCameraMatrix();
  UpdateProjection();
}

void SetMapProjection(MapCoordinateFunction projection) { Projection = projection; }

bool HasMapProjection() { return Projection != nullptr; }

int CurrentMapLayer(int value) {
  // -1 asks for the current layer without changing it; other values are stored and returned.
  if (value == -1) return MapLayer;
  MapLayer = value;
  return value;
}

void ProjectViewMap(float point[3]) {
  float sx = 0, sy = 0;
  WorldToScreenF(point[0], point[1], point[2], &sx, &sy);
  // Gives the screen position as a fraction of the map frame: with origin 100 and size 400, a
  // screen x of 300 becomes 0.5. Points outside the frame fall below 0 or above 1 and are not
  // clamped.
  point[0] = static_cast<float>(OverFrame(sx - CurrentMapFrame.origin[0], CurrentMapFrame.size[0]));
  point[1] = static_cast<float>(OverFrame(sy - CurrentMapFrame.origin[1], CurrentMapFrame.size[1]));
  point[2] = 0;
}

void ProjectScaledViewMap(float point[3]) {
  float sx = 0, sy = 0;
  WorldToScreenF(point[0], point[1], point[2], &sx, &sy);
  const double x = ScaleAxis(sx, ScaledMapAxes[0]), y = ScaleAxis(sy, ScaledMapAxes[1]);
  point[0] = static_cast<float>(SnapMapCoordinate(OverFrame(x + ScaledMapAxes[0].c, CurrentMapFrame.size[0])));
  point[1] = static_cast<float>(SnapMapCoordinate(OverFrame(y + ScaledMapAxes[1].c, CurrentMapFrame.size[1])));
  point[2] = 0;
}

// Leaves the point as it is, so the model coordinates themselves are stored. It still has to be a
// real function, because a null projection would make the attach step skip the coordinates
// altogether.
void ProjectQuadMap(float[3]) {}

void AssignProjectedCoordinates(std::int16_t model, std::int32_t firstEdge, std::int32_t count, std::int32_t layer,
                                bool raw) {
  for (std::int32_t k = 0; k < count; ++k) {
    const ModelEdge* edge = GetModelEdge(model, firstEdge + k);
    const ModelVertex* vertex = edge ? GetModelVertex(model, edge->vertex) : nullptr;
    ModelNormal* target = edge ? GetModelNormal(model, edge->vectorIndex + layer) : nullptr;
    // A corner with a missing edge, vertex or target record is skipped, and the others are still
    // written.
    if (!vertex || !target) continue;
    // The projection overwrites its argument, so it works on a copy and the model's vertex stays
    // unchanged.
    float point[3] = {vertex->x, vertex->y, vertex->z};
    std::uint32_t packed[3] = {0, 0, 0};
    if (Projection) Projection(point);
    // A point the view cannot project (behind the eye, a degenerate view) is stored as 0.
    for (float& c : point)
      if (!std::isfinite(c)) c = 0;
    if (!raw) PackFixed3(point, packed);
    std::memcpy(static_cast<void*>(target), packed, sizeof packed);
  }
}

// Adds the link in one of two ways. Normally each corner of the model gains a record at once; with
// per-polygon links, records are inserted polygon by polygon, and only for the selected ones when
// the link's mode is 3. An answer of false can leave earlier steps in place, as nothing is rolled
// back.
bool AttachMapToCurrentObject(LinkRecord& record) {
  ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  if (!object) return false;
  const std::int16_t model = object->dataIndex;
  object->state = (object->state & ~kStateSurfaceLinkMask) | ((MapSummaryBits(record) | ModelWideSummary(model)) &
                                                               kStateSurfaceLinkMask);
  const bool perPolygon = (object->flags & kObjectPerPolygonLinks) != 0 || LinkMode(record) == 3;
  ModelRecord before{};
  if (GetModelRecordCopy(model, &before) != 0) return false;
  if (!perPolygon) {
    // Every corner holds one record per link so far; each gets one more.
    std::int32_t edges = 0;
    for (int p = 0; p < before.polygonCount; ++p)
      if (const ModelPolygon* polygon = GetModelPolygon(model, p)) edges += polygon->sideCount;
    // The uniform layout must hold before a whole layer is added: 24 corners with 2 links need
    // exactly 48 records. Otherwise the corners do not have equal layer counts and the insertion
    // is refused.
    if (before.vectorRecordCount != edges * before.linkCount) return false;
    if (InsertModelVectorRecordsChecked(model, nullptr, before.linkCount) != 0) return false;
  }
  std::int32_t number = -1;
  if (AddModelLink(model, &record, &number) != 0) return false;
  // The new model-wide entry sits just after the old leading ones, so the stretches from there on
  // move up by one.
  ShiftPolygonSlots(model, before.leadingLinkCount, -1);
  const std::int32_t leading = before.leadingLinkCount + 1;
  std::int32_t firstEdge = 0;
  for (int p = 0; p < before.polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) return false;
    const std::int32_t sides = polygon->sideCount;
    if (LinkMode(record) == 3 && !(polygon->flags & kPolygonSelectedForMaps)) {
      // An unselected polygon gets no layer, but its corners still count toward the edge index of
      // the next polygon.
      firstEdge += sides;
      continue;
    }
    // A stretch ending at the new model-wide entry already takes it in.
    if (polygon->vectorsPerSide == 0) polygon->linkSlot = static_cast<std::int16_t>(perPolygon ? leading : leading - 1);
    // With one leading link before, the new entry is at position 1. A stretch of length 1 at slot
    // 0 ends at 1 and simply grows over it. A stretch of length 1 formerly at slot 1 now starts at
    // 2 and ends at 3, so the link is inserted again at 3 to keep the stretch contiguous.
    const std::int32_t end = polygon->linkSlot + polygon->vectorsPerSide;
    if (perPolygon || end != leading - 1) {
      if (InsertModelLinkIndex(model, end, static_cast<std::uint16_t>(number)) != 0) return false;
      ShiftPolygonSlots(model, end, p);
    }
    // In the other case the records for all corners were already inserted before the loop.
    if (perPolygon &&
        InsertModelVectorRecords(model, nullptr, p, firstEdge, sides, polygon->vectorsPerSide) != 0)
      return false;
    // Fetched again so that the update does not rely on a pointer taken before the insertions.
    polygon = GetModelPolygon(model, p);
    polygon->flags |= kPolygonPictureLink;
    ++polygon->vectorsPerSide;
    if (HasMapProjection()) {
      CurrentMapLayer(0);
      // The layer count has just been raised, so the last layer is the one belonging to the new
      // link.
      AssignProjectedCoordinates(model, firstEdge, sides, polygon->vectorsPerSide - 1,
                                 (record.flags & kMapRawCoordinates) != 0);
    }
    firstEdge += sides;
  }
  // Polygons may now differ in their number of layers, so later maps on this object must take the
  // per-polygon way too.
  if (LinkMode(record) == 3) object->flags |= kObjectPerPolygonLinks;
  return true;
}

void ProjectMapOntoObjects(LinkRecord& record, const Rect& area, const Rect& cropOffsets) {
  const int kind = ProjectionKind(record);
  if (kind >= 1 && kind <= 3) {
    // Corner pairs run from the top left through top right and bottom right to bottom left.
    const float view[8] = {static_cast<float>(area.left),  static_cast<float>(area.top),
                           static_cast<float>(area.right), static_cast<float>(area.top),
                           static_cast<float>(area.right), static_cast<float>(area.bottom),
                           static_cast<float>(area.left),  static_cast<float>(area.bottom)};
    float corners[8];
    QuadCornersToRecord(area, view, corners);
    std::memcpy(record.block835, corners, sizeof corners);
  }
  if (kind == 1) ComputeQuadBounds();
  if (kind == 3) {
    // The cropped area is stretched over the viewport on each axis.
    int left, top, right, bottom;
    GetViewport(&left, &top, &right, &bottom);
    const Rect crop{area.left + cropOffsets.left, area.top + cropOffsets.top, area.right + cropOffsets.right,
                    area.bottom + cropOffsets.bottom};
    // A crop from 100 to 300 and a viewport right edge of 640 give the axis 100, 200, 640, 0,
    // which ScaleAxis uses to carry 100 to 0 and 300 to 640.
    ScaledMapAxes[0] = {static_cast<double>(crop.left), static_cast<double>(crop.right - crop.left),
                        static_cast<double>(right), 0};
    ScaledMapAxes[1] = {static_cast<double>(crop.top), static_cast<double>(crop.bottom - crop.top),
                        static_cast<double>(bottom), 0};
  }
  // The projection must be chosen before the link is attached below, because attaching computes
  // the coordinates at once. The kinds without a function of their own get null, which also
  // removes a projection left over from an earlier map.
  switch (ProjectionKind(record)) {
    case 0:
    case 7:
      SetMapProjection(ProjectViewMap);
      break;
    case 1:
      SetMapProjection(ProjectQuadMap);
      break;
    case 3:
      SetMapProjection(ProjectScaledViewMap);
      break;
    default:
      SetMapProjection(nullptr);
      break;
  }
  if (ProjectionKind(record) != 4) StoreMapWindow(record, area, cropOffsets);
  record.value826 = static_cast<std::uint16_t>(AdjustPictureMapUse(record.picture, 1));
  // Maps of a group or with group scope are not attached here; for them only the record, the
  // picture's use and the projection are prepared.
  if (!(record.flags & (kMapGroup | kMapGroupScope))) AttachMapToCurrentObject(record);
  MapUpdateWord = 0;
}

// Works on shared view state, so viewport, perspective, projection flag, current object and its
// transform are saved first and put back at the end. Kind 7 uses the view as it stands and
// therefore neither re-makes nor restores the camera. The answer is 1 throughout, even when
// attaching fails.
int ApplyMapRecord(LinkRecord& record, std::int16_t, int recordUndo) {
  int viewport[4];
  GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
  const int perspective = PerspectiveOn;
  const std::uint8_t projectionFlag = MapProjectionFlag;
  const std::int16_t owner = CurrentObjectHandle;
  ObjectRecord* object = GetObjectRecordRaw(owner);
  const Matrix4 transform = object ? object->transform : Matrix4{};
  MapApplicationRunning = 1;
  MapUpdateWord = 0;
  const int kind = ProjectionKind(record);
  KeptView kept;
  if (kind != 7) SetupMapCamera(record, transform, kept);
  record.flags &= ~kMapRawCoordinates;
  RememberMapPicture(record.picture);
  Rect area{}, window{}, crop{0, 0, 0, 0};
  if (kind == 4) {
    ClearDisplayToBackground();
  } else {
    ComputeMapArea(&area, &window, record.picture ? record.picture->image.get() : nullptr);
    if (kind == 6) {
      const float unit = 1.0f / 65535;
      // Turns a 0..65535 fraction into a rounded position between two edges. For an area from 100
      // to 300, a left fraction of 32768 gives 200, so the left crop offset is 100; a right
      // fraction of 65535 gives 300 and an offset of 0.
      const auto at = [unit](int from, int to, std::int32_t fraction) {
        return static_cast<int>(from + (to - from) * (fraction * unit) + 0.5);
      };
      crop = {at(area.left, area.right, record.quad813[0]) - area.left,
              at(area.top, area.bottom, record.quad813[1]) - area.top,
              at(area.left, area.right, record.quad813[2]) - area.right,
              at(area.top, area.bottom, record.quad813[3]) - area.bottom};
    }
  }
  // A quad map is projected onto an object of its own: the map area's
  // corners taken back into the view.
  std::int16_t temporary = -1;
  if (kind == 1) {
    const float view[8] = {static_cast<float>(area.left),  static_cast<float>(area.top),
                           static_cast<float>(area.right), static_cast<float>(area.top),
                           static_cast<float>(area.right), static_cast<float>(area.bottom),
                           static_cast<float>(area.left),  static_cast<float>(area.bottom)};
    std::memcpy(CurrentMapQuad.corners, view, sizeof view);
    temporary = CreateQuadObject(view);
    MapProjectionFlag = 1;
    const ObjectRecord* source = GetObjectRecordRaw(owner);
    if (ObjectRecord* quad = GetObjectRecordRaw(temporary); quad && source) quad->surfaceLevel = source->surfaceLevel;
  }
  // Both kinds use ProjectViewMap, which divides by this frame, so it must be set before
  // ProjectMapOntoObjects attaches the map.
  if (kind == 0 || kind == 7) SetMapFrameFromArea();
  MapUpdateWord |= kReproject;
  if (kind == 5 || kind == 6) {
    // These two kinds clear existing links and store the window, but attach nothing to the object.
    ProcessSurfaceLinks(kind == 6 ? kRemoveKindOneMaps : kRemoveMirrorMaps, 0);
    StoreMapWindow(record, area, crop);
  } else {
    if (kind == 1) {
      // The quad's corners where the view shows them.
      const ObjectRecord* quadObject = GetObjectRecordRaw(temporary);
      // The corners are read back before the temporary object is deleted. Setting the handle to -1
      // keeps the clean-up further down from deleting it twice; if the model cannot be read, that
      // clean-up does the deletion.
      if (const ModelRecord* quad = quadObject ? GetModelRecord(quadObject->dataIndex) : nullptr) {
        const std::int16_t model = quadObject->dataIndex;
        for (int k = 0; k < 4 && k < quad->vertexCount; ++k) {
          const ModelVertex* vertex = GetModelVertex(model, k);
          if (vertex)
            WorldToScreenF(vertex->x, vertex->y, vertex->z, &CurrentMapQuad.corners[2 * k],
                           &CurrentMapQuad.corners[2 * k + 1]);
        }
        DeleteTemporaryObject(temporary);
        temporary = -1;
      }
      // The quad's work must not leave another object current, since both the link removal and the
      // attachment act on the current object.
      CurrentObjectHandle = owner;
      ProcessSurfaceLinks(kRemovePictureMaps, 0);
      UpdateCurrentObjectViewMatrix();
    }
    CurrentObjectHandle = owner;
    ProjectMapOntoObjects(record, area, crop);
  }
  if (recordUndo) Services().RecordUndo(kUndoMaps, 0, {});
  // Runs after the attachment, which still reads the polygon selection bits. For mode 3 these are
  // then cleared on all meshes, so one selection serves one map.
  if (kind == 2) {
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* mesh = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (!mesh || !ObjectInUse(*mesh) || ObjectKind(*mesh) != kKindMesh) continue;
      mesh->flags &= ~kObjectMirrorMapped;
      if (LinkMode(record) != 3) continue;
      const ModelRecord* model = GetModelRecord(mesh->dataIndex);
      for (int p = 0; model && p < model->polygonCount; ++p)
        if (ModelPolygon* polygon = GetModelPolygon(mesh->dataIndex, p)) polygon->flags &= ~kPolygonSelectedForMaps;
    }
  }
  if (temporary >= 0) DeleteTemporaryObject(temporary);
  CurrentObjectHandle = owner;
  MapApplicationRunning = 0;
  // Looked up again, since temporary objects may have been created and deleted since the first
  // lookup.
  object = GetObjectRecordRaw(owner);
  if (kind != 7) {
    RestoreMapCamera(kept);
    if (object) object->transform = transform;
    UpdateCurrentObjectViewMatrix();
  }
  SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  PerspectiveOn = perspective;
  MapProjectionFlag = projectionFlag;
  return 1;
}

int BuildMapRecord(LinkRecord& record, ImageHandle::Entry* picture, int option) {
  // Only the projection kind survives the reset that follows; the other flags are built up again
  // from the current object, picture and view.
  const std::uint32_t projection = record.flags & (15u << 10);
  record = LinkRecord{};
  record.value812 = 0xFFFF;
  record.values816to819[1] = 0xFFFF;
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  const bool group = object && ObjectKind(*object) == kKindGroup;
  if (group) record.flags |= kMapGroup;
  record.flags |= kMapObjectLevel;
  record.values816to819[0] = static_cast<std::uint16_t>(CurrentObjectHandle);
  // 8-bit grey pictures become class 1; other formats, and a missing picture, stay at class 2.
  std::uint32_t pictureClass = 2;
  if (picture && picture->image) {
    PixelFormat format;
    picture->image->GetPixelFormat(&format);
    if (format.IsSame(PixelFormat(pixel_code::kGrey8))) pictureClass = 1;
  }
  record.flags |= pictureClass | projection;
  record.picture = picture;
  if (PerspectiveOn) record.flags |= kMapPerspective;
  record.values816to819[2] =
      static_cast<std::uint16_t>(CountModelMaps(object ? object->dataIndex : std::int16_t{-1}, group));
  return ApplyMapRecord(record, -1, option) ? 1 : 0;
}

// Refreshes the stored coordinates of view-dependent maps for the current view. The object is made
// current only for the duration of the call, and nothing is touched if neither its state bits nor
// its flags announce such maps.
void ProjectObjectMaps(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  if (!object) return;
  const bool environment = RenderPurpose == kPurposeEnvironmentPicture && (RenderOptions & kOptionEnvironmentOnly);
  // For an environment picture the mirror bit is left out, so an object that has only mirror maps
  // returns early below.
  const bool byLink = (object->state & (environment ? kSummaryViewMaps : kSummaryViewMaps | kSummaryMirrorMaps)) != 0;
  const bool polygonMirrors = !environment && (object->flags & kObjectPolygonMirrors);
  if (!byLink && !polygonMirrors) return;
  const std::int16_t kept = CurrentObjectHandle;
  CurrentObjectHandle = handle;
  UpdateCurrentObjectViewMatrix();
  SetMapProjection(ProjectViewMap);
  const std::int16_t model = object->dataIndex;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) == 0) {
    for (int position = 0; byLink && position < record.linkCount; ++position) {
      std::uint16_t number = 0;
      LinkRecord map{};
      if (GetModelLinkIndex(model, position, &number) != 0 || GetLinkRecordCopy(&map, number) != 0) continue;
      // Kind 7 follows the view in either case, while mirror maps are skipped for an environment
      // picture. The -1 projects all polygons that carry the link.
      if (ProjectionKind(map) == 7 || (!environment && MapKind(map) == 2))
        ProjectLinkOntoModel(model, number, map, -1);
    }
    for (int p = 0; polygonMirrors && p < record.polygonCount; ++p) {
      const ModelPolygon* polygon = GetModelPolygon(model, p);
      if (!polygon || !(polygon->flags & kPolygonMirrorLink)) continue;
      for (int layer = 0; layer < polygon->vectorsPerSide; ++layer) {
        std::uint16_t number = 0;
        LinkRecord map{};
        if (GetModelLinkIndex(model, polygon->linkSlot + layer, &number) != 0 ||
            GetLinkRecordCopy(&map, number) != 0)
          continue;
        // Object-level links are not handled here; a link of a single polygon is projected for
        // polygon p alone, with the frame stored in its own record.
        if (MapKind(map) == 2 && !(map.flags & kMapObjectLevel)) ProjectLinkOntoModel(model, number, map, p);
      }
    }
  }
  // The handle goes back first, so that the matrix update applies to the object that was current
  // before.
  CurrentObjectHandle = kept;
  UpdateCurrentObjectViewMatrix();
}
