/*
 * Saves the scene as a file of typed sections and merges such a file back into the live tables.
 * WriteSceneStream walks the objects from the first root, and positions in that walk stand for
 * object handles in the file; on reading, SceneRead::loaded turns positions back into handles.
 * ReadSceneStream takes snapshots, lets ReadScene add to the live tables, then merges cameras and
 * lights, and puts the snapshots back when a step fails. The background, raster and render
 * sections are kept as raw bytes in TheSceneFileSettings, so a later save writes them again.
 */
#include "scene/model_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/file_stream.h"
#include "images/scene_services.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/group_file.h"
#include "scene/light_records.h"
#include "scene/load_sections.h"
#include "scene/link_section.h"
#include "scene/load_support.h"
#include "scene/model_section.h"
#include "scene/object_files.h"
#include "scene/object_section.h"
#include "scene/record_io.h"
#include "scene/safe_save.h"
#include "scene/scene_colour.h"
#include "scene/scene_records.h"
#include "scene/shadow_objects.h"

namespace {

constexpr int kOldestSceneVersion = 8;
constexpr std::uint16_t kCamerasRead = 2;

// Low byte first: 0x1234 becomes 34 12, and through PutFloat 1.0f (0x3F800000) becomes 00 00 80
// 3F.
void PutShort(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  PutShort(out, static_cast<std::uint16_t>(bits));
  PutShort(out, static_cast<std::uint16_t>(bits >> 16));
}

// With walk {7, 3, 9} handle 3 gives 1; a handle outside the walk, or -1, gives -1.
std::int16_t PositionOf(const std::vector<std::int16_t>& walk, std::int16_t handle) {
  const auto at = std::find(walk.begin(), walk.end(), handle);
  return handle == -1 || at == walk.end() ? std::int16_t{-1} : static_cast<std::int16_t>(at - walk.begin());
}

// A system camera other than the DC camera, such as the light camera, is left out of the file.
// WriteSceneStream counts with this test and WriteSceneRecords writes with it, so the stated count
// fits the records.
bool IsSavedCamera(const ObjectRecord& r, std::int16_t handle) {
  const std::uint32_t kind = ObjectKind(r);
  return kind == kKindCamera || (kind == kKindSystemCamera && handle == DCCameraHandle);
}

int WriteBytes(ByteStream& stream, const std::vector<std::uint8_t>& bytes) {
  return bytes.empty() ? 0 : stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The sections after the objects: parts, background, maps, raster, render,
// cameras, links and lights, each record naming its object by walk position.
int WriteSceneRecords(GroupFileWriter& writer, ByteStream& stream, const std::vector<std::int16_t>& walk,
                      const SectionCounts& counts, const LinkNumbers& links,
                      const std::vector<ImageHandle::Entry*>& pictures) {
  const SceneFileSettings& kept = TheSceneFileSettings();
  // The calls in a braced list run from left to right, so the section is begun before its count is
  // written.
  int failed =
      AnyFailed({writer.BeginSection(kSectionParts), stream.WriteShort(static_cast<std::uint16_t>(counts.values[5]))});
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const std::int16_t part = GetObjectRecord(walk[i])->partIndex;
    if (part < 0 || static_cast<std::uint32_t>(part) >= PartTable.count) continue;
    failed |= stream.WriteShort(static_cast<std::uint16_t>(i));
    if (const int result = WritePartSectionToStream(stream, walk[i]); result != 0) return result == -1 ? -1 : -4;
  }
  failed |= AnyFailed({writer.BeginSection(kSectionBackground), WriteBytes(stream, kept.background)});
  failed |= writer.BeginSection(kSectionMaps);
  if (const int result = WriteMapSection(stream, pictures); result != 0) return result;
  failed |= AnyFailed({writer.BeginSection(kSectionRaster), WriteBytes(stream, kept.raster)});
  failed |= AnyFailed({writer.BeginSection(kSectionRender), WriteBytes(stream, kept.render)});
  failed |= AnyFailed(
      {writer.BeginSection(kSectionCameras), stream.WriteShort(static_cast<std::uint16_t>(counts.values[7]))});
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const ObjectRecord* r = GetObjectRecord(walk[i]);
    if (!IsSavedCamera(*r, walk[i])) continue;
    CameraRecord camera{};
    if (GetCameraRecordCopy(static_cast<std::uint16_t>(r->dataIndex), &camera) != 0) return -1;
    camera.kind = static_cast<std::int16_t>(ObjectKind(*r));
    // Kind and owner are set in the copy alone: on disk the owner is a walk position, while the
    // live record keeps what it had.
    camera.owner = static_cast<std::uint16_t>(i);
    failed |= AnyFailed({stream.WriteShort(static_cast<std::uint16_t>(i)), WriteCameraRecord(stream, &camera)});
  }
  failed |= writer.BeginSection(kSectionLinks);
  if (const int result = WriteLinkSection(stream, links, pictures, walk); result != 0) return result;
  failed |= writer.BeginSection(kSectionLights);
  const int lights = WriteLightsSection(stream, walk, static_cast<std::uint32_t>(counts.values[8]));
  if (lights < 0) return lights;
  failed |= lights;
  return failed != 0 ? -4 : 0;
}

// The scene's cameras before a load, given back when it fails.
struct CameraSnapshot {
  std::array<std::int16_t, kCameraSlotCount> slots{};
  std::array<CameraRecord, kCameraSlotCount> records{};
  std::int16_t active = ActiveCameraHandle, scene = SceneCameraHandle, system = DCCameraHandle;
  // Both tables are copied whole, since a load writes into free slots and may then move cameras
  // between them.
  CameraSnapshot() {
    std::copy(std::begin(CameraSlotTable), std::end(CameraSlotTable), slots.begin());
    std::copy(std::begin(CameraRecords), std::end(CameraRecords), records.begin());
  }
  void Restore() const {
    std::copy(slots.begin(), slots.end(), std::begin(CameraSlotTable));
    std::copy(records.begin(), records.end(), std::begin(CameraRecords));
    ActiveCameraHandle = active, SceneCameraHandle = scene, DCCameraHandle = system;
  }
};

struct SceneRead {
  // Starts as a copy of the current settings, so a section the file lacks keeps its present bytes.
  SceneFileSettings settings = TheSceneFileSettings();
  std::int16_t activePosition = -1, systemPosition = -1;
  std::vector<std::int16_t> loaded;
};

// A section kept whole; the directory reader checked its size against the
// stream.
bool ReadRaw(ByteStream& stream, const GroupFileHeader& header, int position, std::vector<std::uint8_t>* out) {
  const std::int32_t size = header.SectionSize(position);
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!bytes.empty() && stream.ReadChecked(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != 0) return false;
  *out = std::move(bytes);
  return stream.GetError() == 0;
}

bool ReadSettings(ByteStream& stream, const GroupFileHeader& header, int position, SceneRead& read) {
  // An empty section is accepted and leaves both positions at -1; 1 to 3 bytes cannot hold the two
  // positions and fail the load.
  if (header.SectionSize(position) < 4) return header.SectionSize(position) == 0;
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  read.activePosition = static_cast<std::int16_t>(stream.ReadShort());
  read.systemPosition = static_cast<std::int16_t>(stream.ReadShort());
  const std::int32_t rest = header.SectionSize(position) - 4;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rest));
  if (rest > 0 && stream.ReadChecked(bytes.data(), static_cast<std::uint32_t>(rest)) != 0) return false;
  read.settings.settings = std::move(bytes);
  return stream.GetError() == 0;
}

// The first free slot from the one after the scene's system cameras on.
int FreeCameraSlot() {
  // Slot 0 is not handed out, as ReslotCamera gives it to the scene camera. With a DC and a light
  // camera the search starts at 3, with neither at 1; -1 means no slot from there on is free.
  int slot = 1 + (DCCameraHandle != -1 ? 1 : 0) + (LightCameraHandle != -1 ? 1 : 0);
  while (slot < kCameraSlotCount && CameraSlotTable[slot] != -1) ++slot;
  return slot < kCameraSlotCount ? slot : -1;
}

bool ReadCameras(ByteStream& stream, const GroupFileHeader& header, int position, const SceneRead& read) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = std::min(stream.ReadShort(), kCamerasRead);
  // The records, each with a 2-byte position before it, have to fit in what the section holds
  // after its 2-byte count. The count is already cut to kCamerasRead, so a section that states
  // five cameras needs room for just two.
  if (std::int64_t{count} * (2 + kCameraRecordDiskSize) > header.SectionSize(position) - 2) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint16_t at = stream.ReadShort();
    const std::int16_t owner = at < read.loaded.size() ? read.loaded[at] : std::int16_t{-1};
    CameraRecord camera{};
    // The record is read even when its object is unknown, or the next position would be taken from
    // the middle of this one.
    if (ReadCameraRecord(stream, &camera) != 0) return false;
    if (owner == -1) continue;
    const int slot = FreeCameraSlot();
    if (slot < 0) return false;
    ObjectRecord* r = GetObjectRecord(owner);
    r->dataIndex = static_cast<std::int16_t>(slot);
    r->transform.SetIdentity();
    camera.owner = static_cast<std::uint16_t>(owner);
    CameraSlotTable[slot] = owner;
    SetCameraRecord(static_cast<std::uint16_t>(slot), &camera);
    // The settings hold the position of the camera that was active at the save; here it becomes
    // the scene camera, and later steps make it active.
    if (static_cast<std::int16_t>(at) == read.activePosition && camera.kind == kKindCamera) SceneCameraHandle = owner;
    if (static_cast<std::int16_t>(at) == read.systemPosition && camera.kind == kKindSystemCamera)
      DCCameraHandle = owner;
  }
  return stream.GetError() == 0;
}

bool ReadScene(ByteStream& stream, const GroupFileHeader& header, const LoadSnapshot& before, SceneRead& read) {
  // The writer puts the link section after the models, which are written with link numbers, so the
  // links are fetched ahead of the loop.
  if (header.version < kOldestSceneVersion || !ReadLinksAhead(stream, header, true, false)) return false;
  std::int32_t modelsRead = 0;
  // Cameras name their objects, so they are read once the objects are.
  int cameras = -1;
  // The last directory entry is not read as a section. The test adds to i because size() - 1 would
  // wrap to a huge value on an empty directory.
  for (std::size_t i = 0; i + 1 < header.directory.size(); ++i) {
    const int at = static_cast<int>(i);
    bool ok = true;
    switch (header.directory[i].type) {
      case kSectionCounts: {
        SectionCounts counts;
        ok = ReadSectionCounts(stream, header, at, &counts) == 1;
        break;
      }
      case kSectionSceneSettings:
        ok = ReadSettings(stream, header, at, read);
        break;
      case kSectionModels:
        ok = ReadModelSection(stream, header, at, before.links, &modelsRead) == 1;
        break;
      case kSectionObjects:
        ok = ReadObjectSection(stream, header, at, static_cast<std::int16_t>(before.models), &read.loaded) == 1;
        break;
      // Parts and lights find their objects through read.loaded, so the object section has to
      // stand before them in the directory, as the writer places it.
      case kSectionParts:
        ok = ReadPartSection(stream, header, at, read.loaded);
        break;
      case kSectionLights:
        ok = ReadLightSection(stream, header, at, read.loaded);
        break;
      case kSectionBackground:
        ok = ReadRaw(stream, header, at, &read.settings.background);
        break;
      case kSectionRaster:
        ok = ReadRaw(stream, header, at, &read.settings.raster);
        break;
      case kSectionRender:
        ok = ReadRaw(stream, header, at, &read.settings.render);
        break;
      case kSectionCameras:
        cameras = at;
        break;
      default:
        break;
    }
    if (!ok) return false;
  }
  // Links name objects by file position, so they can be remapped only once loaded is filled.
  if (RemapLinkObjectReferences(before.links, read.loaded) != 0) return false;
  return cameras < 0 || ReadCameras(stream, header, cameras, read);
}

// Gives a camera its fixed slot: 0 for the scene camera, 1 for the first
// system camera, and 2 (1 without the first) for the light camera.
bool ReslotCamera(std::int16_t handle) {
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return false;
  ObjectRecord* r = GetObjectRecord(handle);
  CameraRecord camera{};
  if (!ObjectInUse(*r) || GetCameraRecordCopy(static_cast<std::uint16_t>(r->dataIndex), &camera) != 0) return false;
  int slot = r->dataIndex;
  if (ObjectKind(*r) == kKindCamera) slot = 0;
  if (ObjectKind(*r) == kKindSystemCamera) slot = handle == LightCameraHandle && DCCameraHandle != -1 ? 2 : 1;
  // The old slot is cleared first: a camera already in its right slot would otherwise lose its
  // entry just after it was set.
  CameraSlotTable[r->dataIndex] = -1;
  CameraSlotTable[slot] = handle;
  r->dataIndex = static_cast<std::int16_t>(slot);
  return SetCameraRecord(static_cast<std::uint16_t>(slot), &camera) == 0;
}

// Deletes an object of the scene from before the load, with its camera slot.
void DeleteOldObject(std::int16_t handle) {
  ObjectRecord* r = GetObjectRecord(handle);
  const std::uint32_t kind = ObjectKind(*r);
  if ((kind == kKindCamera || kind == kKindSystemCamera) && r->dataIndex >= 0 && r->dataIndex < kCameraSlotCount &&
      CameraSlotTable[r->dataIndex] == handle)
    CameraSlotTable[r->dataIndex] = -1;
  DeleteObjectRecord(0, handle);
}

// Whether the loaded file's cameras and lights replace the scene's: the
// scene held no more than its camera and a light before the load.
bool ReplacesScene(const LoadSnapshot& before) { return !(before.objects > 2 && before.models > 1); }

// The scene camera, the light camera and the DC camera take their slots;
// in a scene the file replaces, its own cameras go first. 0 when the file
// brings a system camera while the scene has another, 2 or 4 when the scene
// or the DC camera cannot take its slot, else 1.
int MergeLoadedCameras(const LoadSnapshot& before, std::int16_t systemBefore) {
  // Tested before anything is deleted: when the scene already had a DC camera, a changed handle
  // means the file brought another one.
  if (systemBefore != -1 && systemBefore != DCCameraHandle) return 0;
  // A scene of 3 objects and 2 models is joined, and its cameras stay; one of 2 objects, or of 1
  // model, is replaced.
  if (!ReplacesScene(before)) return 1;
  for (std::uint32_t h = 1; h < before.objects; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* r = GetObjectRecord(handle);
    // The loading mark is tested as well as the range, so an object of the file that stands below
    // the old count is not deleted.
    if (ObjectInUse(*r) && (r->flags & kObjectLoading) == 0 && ObjectKind(*r) == kKindCamera) DeleteOldObject(handle);
  }
  if (SceneCameraHandle == -1 || !ReslotCamera(SceneCameraHandle)) return 2;
  if (LightCameraHandle != -1 && !ReslotCamera(LightCameraHandle)) LightCameraHandle = -1;
  ActiveCameraHandle = SceneCameraHandle;
  if (DCCameraHandle != -1 && !ReslotCamera(DCCameraHandle)) return 4;
  return 1;
}

// The file's lights take the place of the scene's (mode 5) or join them
// (mode 4), each named apart from the scene's objects; 0 when a light of
// the scene cannot be deleted.
int MergeLoadedLights(const LoadSnapshot& before) {
  const bool replace = ReplacesScene(before);
  if (replace) {
    for (std::uint32_t h = 1; h < before.objects; ++h) {
      const auto handle = static_cast<std::int16_t>(h);
      const ObjectRecord* r = GetObjectRecord(handle);
      if (!ObjectInUse(*r) || (r->flags & kObjectLoading) != 0 || ObjectKind(*r) != kKindLight) continue;
      // The light record goes while its object still exists, as it is named by the object's
      // handle.
      if (DeleteLightRecord(handle) != 0) return 0;
      DeleteOldObject(handle);
    }
  }
  for (std::uint32_t h = before.objects; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*r) && ObjectKind(*r) == kKindLight)
      MakeLoadedNameUnique(r->name, static_cast<std::int16_t>(h), before.objects);
  }
  return replace ? 5 : 4;
}

}  // namespace

SceneFileSettings SceneFileSettings::Defaults() {
  SceneFileSettings d;
  // These 18 bytes (4 + 2 + 4 + 8) leave out the two camera positions that open the section on
  // disk, which WriteSceneStream takes from the live scene. The raster bytes below come to 15 (2 +
  // 1 + 12).
  d.settings.assign(4, 0);
  PutShort(d.settings, 0);
  PutFloat(d.settings, 1.0f);
  for (int i = 0; i < 4; ++i) PutShort(d.settings, 0);
  d.background.assign(8, 0);
  PutShort(d.raster, 4);
  d.raster.push_back(0);
  for (int i = 0; i < 3; ++i) PutFloat(d.raster, 0.0f);
  d.render.assign(18, 0);
  return d;
}

SceneFileSettings& TheSceneFileSettings() {
  static SceneFileSettings settings = SceneFileSettings::Defaults();
  return settings;
}

// Returns 0 on success, -5 when there is a first root but the walk is empty, -4 when a write fails
// and -1 when the pictures or a camera record cannot be fetched; a section writer can add codes of
// its own. ReadScene relies on the order in which the sections are written.
int WriteSceneStream(ByteStream& stream) {
  const std::int16_t first = FirstRootObject;
  const std::vector<std::int16_t> walk = SceneObjectWalk(first);
  if (walk.empty() && first != -1) return -5;
  SectionCounts counts;
  auto& c = counts.values;
  c[0] = static_cast<std::uint32_t>(walk.size());
  // Entry 0 of the model and vertex tables is not counted: 5 model entries give 4 models, numbers
  // 1 to 4, the same ones listed in models below.
  c[1] = ModelTable.count > 0 ? ModelTable.count - 1 : 0;
  c[2] = PolygonTable.count, c[3] = EdgeTable.count, c[4] = VertexTable.count > 0 ? VertexTable.count - 1 : 0;
  c[9] = VectorRecordTable.count, c[10] = LinkRecordTable.count, c[11] = LinkIndexTable.count;
  for (const std::int16_t h : walk) {
    const ObjectRecord* r = GetObjectRecord(h);
    if (IsSavedCamera(*r, h)) ++c[7];
    if (ObjectKind(*r) == kKindLight) ++c[8];
    if (r->partIndex >= 0 && static_cast<std::uint32_t>(r->partIndex) < PartTable.count)
      ++c[5], c[6] += GetPartRecord(r->partIndex)->entryCount;
  }
  std::vector<std::int16_t> models;
  for (std::uint32_t m = 1; m < ModelTable.count; ++m) models.push_back(static_cast<std::int16_t>(m));

  GroupFileWriter writer(stream);
  int failed = AnyFailed({writer.Begin(), writer.BeginSection(kSectionCounts), writer.WriteCounts(counts)});
  failed |= AnyFailed({writer.BeginSection(kSectionSceneSettings),
                       stream.WriteShort(static_cast<std::uint16_t>(PositionOf(walk, ActiveCameraHandle))),
                       stream.WriteShort(static_cast<std::uint16_t>(PositionOf(walk, DCCameraHandle)))});
  failed |= WriteBytes(stream, WithSceneColourField(TheSceneFileSettings().settings, SceneColorValue));
  failed |= writer.BeginSection(kSectionModels);
  if (failed != 0) return -4;
  // One numbering is shared by the picture list, the models and the link section, so it is made
  // before the first of them, and links must not be added or removed until the last is written.
  const LinkNumbers links = NumberLinksInUse();
  std::vector<ImageHandle::Entry*> pictures;
  if (CollectMapPictures(links, &pictures) != 0) return -1;
  if (const int result = WriteModelSection(stream, models, links); result != 0) return result;
  if (writer.BeginSection(kSectionObjects) != 0) return -4;
  if (const int result = WriteSceneObjectSection(stream, first); result != 0) return result;
  if (const int result = WriteSceneRecords(writer, stream, walk, counts, links, pictures); result != 0) return result;
  return writer.Finish() != 0 ? -4 : 0;
}

int SaveSceneToStream(ByteStream& stream) {
  const int written = WriteSceneStream(stream);
  // The stream is closed after a failed write as well; 0 from both steps turns into 1 for success.
  const int closed = stream.FlushClose();
  return written == 0 && closed == 0 ? 1 : 0;
}

int SaveModelFile(const FilePath& target) {
  return SaveStreamSafely(target, [](ByteStream& stream) { return WriteSceneStream(stream); });
}

int ReadSceneStream(ByteStream& stream, const char* name) {
  GroupFileHeader header;
  if (stream.Open(name, 0) != 0) return 0;
  if (ReadGroupDirectory(stream, &header) == 0) {
    stream.Close();
    return 0;
  }
  // Taken after the directory proved readable and before ReadScene, which writes straight into the
  // live tables.
  const LoadSnapshot before;
  const CameraSnapshot cameras;
  // LoadMapPicture can replace the scene's background when a map has the background bit, so the
  // handle is kept for the failure path.
  const ImageHandle background = BackgroundPictureHandle;
  SceneRead read;
  // The chain stops at the first failure, so nothing is merged from a scene that was not read to
  // the end. cameras.system is the DC camera from before the load; DCCameraHandle may name the
  // file's by now.
  const bool ok = ReadScene(stream, header, before, read) && MergeLoadedCameras(before, cameras.system) != 0 &&
                  MergeLoadedLights(before) != 0;
  if (!ok) {
    before.Restore(read.loaded);
    cameras.Restore();
    Services().SetBackgroundPicture(background);
  }
  stream.Close();
  // The marks come off after the merge, which uses them to tell the file's objects from the old
  // ones.
  for (const std::int16_t h : read.loaded) GetObjectRecord(h)->flags &= ~kObjectLoading;
  const std::int16_t current = before.current;
  // A merge that replaced the scene may have deleted the object that was current.
  const bool currentKept =
      current >= 0 && static_cast<std::uint32_t>(current) < ObjectTable.count && ObjectInUse(*GetObjectRecord(current));
  SetCurrentObject(currentKept ? current : FirstRootObject);
  CheckModelLinks(FirstRootObject);
  if (!ok) return 0;
  // Adopted on success alone; until here the file's settings were held in read.
  TheSceneFileSettings() = std::move(read.settings);
  SetSceneDefaultColor(ReadSceneColourField(TheSceneFileSettings().settings).value_or(kBuiltInSceneColor));
  if (SceneCameraHandle != cameras.scene && SceneCameraHandle != -1) SetActiveCamera(SceneCameraHandle);
  return 1;
}

int LoadModelFile(const FilePath& path) {
  char name[257];
  if (path.GetFullPath(name, sizeof name) == nullptr) return 0;
  // A file that cannot be opened leaves the scene and the view as they are.
  FileStream probe;
  // The check comes first because LoadModelFromStream may switch the zoom and redraw before it
  // opens the file.
  if (probe.Open(name, 0) != 0) return 0;
  probe.Close();
  FileStream stream;
  return LoadModelFromStream(stream, name);
}

// The stream is passed in unopened, since ReadSceneStream opens it by name. Reduced zoom is off
// during the load and comes back whatever the result; link uses are recounted after a failed load
// too, as the tables may have been filled and put back.
int LoadModelFromStream(ByteStream& stream, const char* name) {
  GeometryServices& services = Services();
  const bool reduced = services.IsReducedZoomOn() != 0;
  if (reduced) services.SetReducedZoomAndRedraw(0);
  const int loaded = ReadSceneStream(stream, name);
  RecountLinkUses();
  if (loaded != 0) services.UpdateLightTransforms();
  if (reduced) services.SetReducedZoomAndRedraw(1);
  // A saved project carries the shadow wall and floor as objects; the scene keeps only their settings.
  if (loaded != 0) AdoptLoadedShadowObjects(&TheShadowSettings);
  return loaded;
}
