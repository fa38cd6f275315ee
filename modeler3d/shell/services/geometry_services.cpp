#include "shell/services/geometry_services.h"

#include <array>
#include <cmath>
#include <utility>

#include "animation/camera_slots.h"
#include "animation/effect_blocks.h"
#include "animation/housekeeping.h"
#include "animation/node_store.h"
#include "animation/rotoscope_sources.h"
#include "geometry/camera_view.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "render/background.h"
#include "render/cached_pictures.h"
#include "render/devices/render_device.h"
#include "render/environment_pictures.h"
#include "render/map_application.h"
#include "render/map_projection.h"
#include "render/mirror_pictures.h"
#include "render/normal_groups.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "render/scene_redraw.h"
#include "render/surface_links.h"
#include "render/wire_preview.h"
#include "scene/camera_objects.h"
#include "shell/context/active_view.h"
#include "solids/edge_smoothing.h"

void ProgramGeometryServices::AskUser(int queryCode) {
  if (ImageBase* surface = CurrentView().Surface()) {
    PointerArray2 question(queryCode, 1);
    surface->AskUser(&question);
  }
}

void ProgramGeometryServices::AnimObjectDeletedHook() {
  if (AnimationModeFlag != 0) AnimErasePath(CurrentObjectHandle);
}

void ProgramGeometryServices::MarkSceneNew() { CachedPictureTableReset = 1; }

void ProgramGeometryServices::ResetRendererCaches() { CachedPictureTableReset = 1; }

void ProgramGeometryServices::AnimResetScene() {
  AnimationModeFlag = 0;
  AnimReset();
}

void ProgramGeometryServices::ResetSpecialCameras() {
  LightCameraHandle = DCCameraHandle = ViewLightHandle = -1;
  ViewSource = 0;
}

int ProgramGeometryServices::DrawObjectWithMatrix(std::int16_t handle, const Matrix4& matrix) {
  return DrawObjectWireByHandle(handle, matrix);
}

void ProgramGeometryServices::DrawObjectTree(std::int16_t first, const Matrix4& matrix) {
  WalkPreviewTree(matrix, first, kPreviewDraw, 0, 0);
}

void ProgramGeometryServices::SetBackgroundValues(std::uint16_t a, std::uint16_t b, std::uint16_t c,
                                                  std::uint16_t d) {
  ::SetBackgroundValues(a, b, c, d);
}

void ProgramGeometryServices::GetBackgroundValues(std::uint16_t values[4]) {
  ::GetBackgroundValues(&values[0], &values[1], &values[2], &values[3]);
}

void ProgramGeometryServices::SetBackgroundPicture(const ImageHandle& picture) { ::SetBackgroundPicture(picture); }

void ProgramGeometryServices::RenderDeviceUpdateObject(std::int16_t handle, int invalidate) {
  ::RenderDeviceUpdateObject(handle, invalidate);
}

void ProgramGeometryServices::InvalidateObjectInView(std::int16_t handle) {
  ::InvalidateObjectInView(handle);
  CurrentView().InvalidateObject(handle);
}

void ProgramGeometryServices::RenderDeviceForgetObjects(std::span<const std::int16_t> handles) {
  RenderDevice* device = GetActiveRenderDevice();
  if (device == nullptr || handles.empty()) return;
  std::vector<std::uint16_t> list(handles.begin(), handles.end());
  device->ObjectsRemoved(list.data(), static_cast<int>(list.size()));
}

int ProgramGeometryServices::RenderDeviceIsReady() { return ::RenderDeviceIsReady() ? 1 : 0; }

std::int16_t ProgramGeometryServices::CreateCameraObject(int kind) { return CreateSpecialCamera(kind); }

void ProgramGeometryServices::RedrawScene() { ::RedrawScene(); }

void ProgramGeometryServices::ComputeOutputRect(int rect[4]) {
  Rect r;
  ::ComputeOutputRect(&r);
  rect[0] = r.left;
  rect[1] = r.top;
  rect[2] = r.right;
  rect[3] = r.bottom;
}

void ProgramGeometryServices::SetViewUpdates(int on) { CurrentView().SetUpdates(on); }

int ProgramGeometryServices::IsReducedZoomOn() { return ReducedZoomActive != 0 ? 1 : 0; }

void ProgramGeometryServices::SetReducedZoomAndRedraw(int on) { ::SetReducedZoomAndRedraw(on); }

void ProgramGeometryServices::AutoSmoothCurrentModel(int mode) { ClassifyMeshEdges(mode); }

int ProgramGeometryServices::AskForMapPicture(FilePath* path, int firstTime) {
  return CurrentView().AskForMapPicture(path, firstTime);
}

void ProgramGeometryServices::AddRotoscopeSource(const ImageHandle& picture) {
  RotoscopeSources.AddSourceForImage(picture);
}

void ProgramGeometryServices::InitMapRecord(LinkRecord* record) {
  *record = LinkRecord{};
  record->value812 = 0xFFFF;
  record->values816to819[0] = record->values816to819[1] = 0xFFFF;
}

int ProgramGeometryServices::MapOptionBit() { return PerspectiveOn != 0 ? 1 : 0; }

void ProgramGeometryServices::SetMapInstallMode(int value) { ::MapInstallMode = static_cast<std::uint8_t>(value); }

int ProgramGeometryServices::MapInstallMode() { return ::MapInstallMode; }

void ProgramGeometryServices::PrepareMapInstall(int groupFlag, int, std::uint16_t* useCount) {
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  *useCount = static_cast<std::uint16_t>(CountModelMaps(object ? object->dataIndex : std::int16_t{-1}, groupFlag != 0));
}

void ProgramGeometryServices::InstallMapRecord(LinkRecord* record, std::uint16_t polygon, int recordUndo) {
  ApplyMapRecord(*record, static_cast<std::int16_t>(polygon), recordUndo);
}

void ProgramGeometryServices::ProcessSurfaceLinks(std::uint32_t categories, int, int recordUndo) {
  ::ProcessSurfaceLinks(static_cast<int>(categories), recordUndo);
}

ImageHandle ProgramGeometryServices::CreateEnvironmentPicture(int, int) {
  ImageHandle picture;
  if (ImageRegistry* registry = PictureRegistry()) ::CreateEnvironmentPicture(*registry, &picture);
  return picture;
}

namespace {

// Effects whose value is an angle and two axis points in the world.
bool TurnsAboutAxisPoints(std::int32_t code) { return code == 3 || code == kEffectRevolve || code == kEffectPan; }

}  // namespace

void ProgramGeometryServices::AnimCopyObjectAnimation(std::int16_t destination, std::int16_t source) {
  const ObjectRecord* from = GetObjectRecord(source);
  if (destination == source || from == nullptr || from->animFirst == 0) return;
  if (GetObjectRecord(destination) == nullptr) return;
  ClearObjectAnimation(destination, 0);
  // Source node to its copy, so that the copy's cursors point into its own list.
  std::vector<std::pair<std::int32_t, std::int32_t>> copies;
  std::int32_t previous = 0;
  for (std::int32_t i = GetObjectRecord(source)->animFirst, left = AnimNodeLimit(); i != 0 && left > 0; --left) {
    AnimNode node{};
    if (AnimNodeRead(&node, i) == 0) break;
    const std::int32_t made = AnimNodeAlloc();
    if (made == 0) break;
    AnimNode copy = node;
    copy.previous = previous;
    copy.next = 0;
    AnimNodeWrite(&copy, made);
    if (previous != 0) {
      AnimNode before{};
      AnimNodeRead(&before, previous);
      before.next = made;
      AnimNodeWrite(&before, previous);
    }
    copies.emplace_back(i, made);
    previous = made;
    i = node.next;
  }
  if (copies.empty()) return;
  float sourceCentre[3] = {}, copyCentre[3] = {};
  ComputeObjectCenter(source, sourceCentre, 1);
  ComputeObjectCenter(destination, copyCentre, 1);
  for (std::size_t k = 0; k < copies.size(); ++k) {
    const std::int32_t made = copies[k].second;
    AnimNode node{};
    if (AnimNodeRead(&node, made) == 0 || node.IsHeader()) continue;
    // The effect's value runs on in the nodes that follow it.
    k += static_cast<std::size_t>(ContinuationCount(node.size));
    if (!TurnsAboutAxisPoints(node.type)) continue;
    std::array<float, 7> value{};
    EaseRecord ease{};
    std::int32_t at = made;
    if (AnimReadEffect28(&at, value.data(), &ease, 0) == 0) continue;
    for (int c = 0; c < 3; ++c) {
      value[1 + c] += copyCentre[c] - sourceCentre[c];
      value[4 + c] += copyCentre[c] - sourceCentre[c];
    }
    AnimWriteEffectValue(made, value.data());
  }
  const auto copyOf = [&](std::int32_t node) {
    for (const auto& [original, made] : copies)
      if (original == node) return made;
    return 0;
  };
  from = GetObjectRecord(source);
  ObjectRecord* to = GetObjectRecord(destination);
  to->animFirst = copies.front().second;
  to->animCursor = copyOf(from->animCursor);
}

void ProgramGeometryServices::GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon,
                                                         const Matrix4& toView, std::vector<Vector3>& out) {
  const std::int16_t model = GetObjectRecord(handle)->dataIndex;
  std::vector<Vector3> flat;
  PolygonFlatNormals(model, polygon, toView, flat);
  out = flat;
  std::vector<Vector3> polygonNormals, vertexNormals;
  std::int16_t first = 0;
  if (flat.empty() || GetModelNormalArrays(model, &polygonNormals, &vertexNormals) == 0 ||
      GetPolygonFirstEdge(model, polygon, &first) != 0)
    return;
  std::span<NormalGroup> table;
  if (BuildNormalGroups(model, 0, polygonNormals, &table, false) == 0) {
    const float* m = toView.m;
    for (std::size_t i = 0; i < flat.size(); ++i) {
      Vector3 g;
      FindGroupNormal(table, polygon, GetModelEdge(model, first + static_cast<std::int32_t>(i))->vertex, &g);
      Vector3 r{m[0] * g.x + m[1] * g.y + m[2] * g.z, m[4] * g.x + m[5] * g.y + m[6] * g.z,
                m[8] * g.x + m[9] * g.y + m[10] * g.z};
      const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
      if (length <= 0.0f) continue;
      const float sign = r.x * flat[i].x + r.y * flat[i].y + r.z * flat[i].z < 0.0f ? -1.0f : 1.0f;
      out[i] = {sign * r.x / length, sign * r.y / length, sign * r.z / length};
    }
  }
  ReleaseNormalGroups();
}
