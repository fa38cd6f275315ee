#include "render/map_application.h"

#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "render/map_fixed.h"
#include "render/map_projection.h"
#include "render/surface_links.h"

MapAxisScale ScaledMapAxes[2];

namespace {

constexpr std::uint32_t kMapGroup = 0x8000;
constexpr std::uint32_t kMapGroupScope = 0x8000000;
constexpr std::uint32_t kMapObjectLevel = 0x40000;
constexpr std::uint32_t kMapRawCoordinates = 0x4000000;
constexpr std::uint32_t kObjectPerPolygonLinks = 1u << 19;
constexpr std::uint32_t kPolygonSelectedForMaps = 0x200;
constexpr std::uint32_t kPolygonPictureLink = 0x4;

MapCoordinateFunction Projection = nullptr;
int MapLayer = 0;

int ProjectionKind(const LinkRecord& record) { return static_cast<int>((record.flags >> 10) & 15); }
int LinkMode(const LinkRecord& record) { return static_cast<int>((record.flags >> 19) & 3); }

// An empty frame maps everything to 0 instead of dividing by zero.
double OverFrame(double s, double size) { return size != 0 ? s / size : 0.0; }

double ScaleAxis(double s, const MapAxisScale& axis) {
  return axis.d != 0 ? (s - axis.c) / axis.d * axis.e + axis.f : axis.f;
}

// An inserted link-list entry moves the stretches that start at or after it.
void ShiftPolygonSlots(std::int16_t model, std::int32_t position, std::int32_t except) {
  const ModelRecord* record = GetModelRecord(model);
  for (int p = 0; record && p < record->polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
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
    if ((map.flags & kMapObjectLevel) && !(map.flags & kMapGroup)) summary |= MapSummaryBits(map);
  }
  return summary;
}

}  // namespace

void SetMapProjection(MapCoordinateFunction projection) { Projection = projection; }

bool HasMapProjection() { return Projection != nullptr; }

int CurrentMapLayer(int value) {
  if (value == -1) return MapLayer;
  MapLayer = value;
  return value;
}

void ProjectViewMap(float point[3]) {
  float sx = 0, sy = 0;
  WorldToScreenF(point[0], point[1], point[2], &sx, &sy);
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

void ProjectQuadMap(float[3]) {}

void AssignProjectedCoordinates(std::int16_t model, std::int32_t firstEdge, std::int32_t count, std::int32_t layer,
                                bool raw) {
  for (std::int32_t k = 0; k < count; ++k) {
    const ModelEdge* edge = GetModelEdge(model, firstEdge + k);
    const ModelVertex* vertex = edge ? GetModelVertex(model, edge->vertex) : nullptr;
    ModelNormal* target = edge ? GetModelNormal(model, edge->vectorIndex + layer) : nullptr;
    if (!vertex || !target) continue;
    float point[3] = {vertex->x, vertex->y, vertex->z};
    std::uint32_t packed[3] = {0, 0, 0};
    if (Projection) Projection(point);
    if (!raw) PackFixed3(point, packed);
    std::memcpy(static_cast<void*>(target), packed, sizeof packed);
  }
}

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
    if (before.vectorRecordCount != edges * before.linkCount) return false;
    if (InsertModelVectorRecordsChecked(model, nullptr, before.linkCount) != 0) return false;
  }
  std::int32_t number = -1;
  if (AddModelLink(model, &record, &number) != 0) return false;
  ShiftPolygonSlots(model, before.leadingLinkCount, -1);
  const std::int32_t leading = before.leadingLinkCount + 1;
  std::int32_t firstEdge = 0;
  for (int p = 0; p < before.polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) return false;
    const std::int32_t sides = polygon->sideCount;
    if (LinkMode(record) == 3 && !(polygon->flags & kPolygonSelectedForMaps)) {
      firstEdge += sides;
      continue;
    }
    // A stretch ending at the new model-wide entry already takes it in.
    if (polygon->vectorsPerSide == 0) polygon->linkSlot = static_cast<std::int16_t>(perPolygon ? leading : leading - 1);
    const std::int32_t end = polygon->linkSlot + polygon->vectorsPerSide;
    if (perPolygon || end != leading - 1) {
      if (InsertModelLinkIndex(model, end, static_cast<std::uint16_t>(number)) != 0) return false;
      ShiftPolygonSlots(model, end, p);
    }
    if (perPolygon &&
        InsertModelVectorRecords(model, nullptr, p, firstEdge, sides, polygon->vectorsPerSide) != 0)
      return false;
    polygon = GetModelPolygon(model, p);
    polygon->flags |= kPolygonPictureLink;
    ++polygon->vectorsPerSide;
    if (HasMapProjection()) {
      CurrentMapLayer(0);
      AssignProjectedCoordinates(model, firstEdge, sides, polygon->vectorsPerSide - 1,
                                 (record.flags & kMapRawCoordinates) != 0);
    }
    firstEdge += sides;
  }
  if (LinkMode(record) == 3) object->flags |= kObjectPerPolygonLinks;
  return true;
}

void ProjectMapOntoObjects(LinkRecord& record, const Rect& area, const Rect& cropOffsets) {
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
  if (!(record.flags & (kMapGroup | kMapGroupScope))) AttachMapToCurrentObject(record);
}
