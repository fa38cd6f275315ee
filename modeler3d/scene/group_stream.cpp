#include "scene/group_stream.h"

#include <algorithm>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_grouping.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/file_stream.h"
#include "scene/current_object.h"
#include "scene/group_file.h"
#include "scene/light_records.h"
#include "scene/model_section.h"
#include "scene/object_files.h"
#include "scene/object_section.h"
#include "scene/safe_save.h"
#include "scene/scene_records.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kNothingSelected = 1;
constexpr std::int16_t kOldMarker = -1;
constexpr std::uint32_t kOldLightBits = 0x78;

// The selected objects that are not inside another selected object.
int IsSelectedTop(const ObjectRecord* record) {
  if (IsObjectSelected(record) == 0) return 0;
  const std::int16_t parent = GetParentHandle(record);
  return parent == -1 || IsObjectSelected(GetObjectRecord(parent)) == 0 ? 1 : 0;
}

struct Hierarchy {
  std::int16_t backLink, nextSibling, firstChild;
  bool inUse;
};

// The multiple selection grouped for the save, and undone afterwards.
class TemporaryGroup {
 public:
  TemporaryGroup() {
    count_ = ObjectTable.count;
    for (std::uint32_t h = 0; h < count_; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      saved_.push_back({r->backLink, r->nextSibling, r->firstChild, ObjectInUse(*r)});
    }
    firstRoot_ = FirstRootObject;
    depth_ = TheSelectionManager().PushState(0);
    GroupSelection();
    root = CurrentObjectHandle;
  }
  ~TemporaryGroup() {
    ObjectTable.count = count_;
    for (std::uint32_t h = 0; h < count_; ++h) {
      ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      const Hierarchy& s = saved_[h];
      r->backLink = s.backLink, r->nextSibling = s.nextSibling, r->firstChild = s.firstChild;
      r->flags = s.inUse ? r->flags | kObjectInUse : r->flags & ~kObjectInUse;
    }
    FirstRootObject = firstRoot_;
    if (depth_ >= 0) TheSelectionManager().PopState();
  }
  TemporaryGroup(const TemporaryGroup&) = delete;
  TemporaryGroup& operator=(const TemporaryGroup&) = delete;
  std::int16_t root = -1;

 private:
  std::uint32_t count_ = 0;
  std::vector<Hierarchy> saved_;
  std::int16_t firstRoot_ = -1;
  int depth_ = -1;
};

int WriteGroup(ByteStream& stream, std::int16_t root) {
  const std::vector<std::int16_t> walk = GroupObjectWalk(root);
  if (walk.empty()) return -5;
  SectionCounts counts;
  std::vector<std::int16_t> models;
  std::vector<std::int16_t> modelMap(ModelTable.count, -1);
  for (const std::int16_t h : walk) {
    const ObjectRecord* r = GetObjectRecord(h);
    auto& c = counts.values;
    ++c[0];
    const std::uint32_t kind = ObjectKind(*r);
    if (kind == kKindCamera || kind == kKindSystemCamera) ++c[7];
    if (kind == kKindLight) ++c[8];
    if (kind == kKindMesh && r->dataIndex >= 0 && static_cast<std::uint32_t>(r->dataIndex) < ModelTable.count) {
      const ModelRecord* m = GetModelRecord(r->dataIndex);
      ++c[1];
      c[2] += m->polygonCount, c[3] += m->edgeCount, c[4] += m->vertexCount;
      c[9] += static_cast<std::uint32_t>(m->vectorRecordCount);
      c[10] += static_cast<std::uint32_t>(std::max<std::int16_t>(m->linkCount, 0));
      c[11] += static_cast<std::uint32_t>(std::max<std::int16_t>(m->linkCount, 0));
      models.push_back(r->dataIndex);
      modelMap[static_cast<std::size_t>(r->dataIndex)] = static_cast<std::int16_t>(models.size());
    }
    if (r->partIndex != -1) ++c[5], c[6] += GetPartRecord(r->partIndex)->entryCount;
  }
  GroupFileWriter writer(stream);
  int failed = writer.Begin() | writer.BeginSection(kSectionCounts) | writer.WriteCounts(counts);
  failed |= writer.BeginSection(kSectionModels);
  if (failed != 0) return -4;
  // Materials go with their link records; until those are written a model using one is refused.
  if (const int result = WriteModelSection(stream, models, [](std::uint16_t) { return -1; }); result != 0) return result;
  if (writer.BeginSection(kSectionObjects) != 0) return -4;
  if (const int result = WriteGroupObjectSection(stream, root, modelMap); result != 0) return result;

  failed = writer.BeginSection(kSectionParts) | stream.WriteShort(static_cast<std::uint16_t>(counts.values[5]));
  for (std::size_t i = 0; i < walk.size(); ++i) {
    if (GetObjectRecord(walk[i])->partIndex == -1) continue;
    failed |= stream.WriteShort(static_cast<std::uint16_t>(i));
    if (const int result = WritePartSectionToStream(stream, walk[i]); result != 0) return result == -1 ? -1 : -4;
  }
  failed |= writer.BeginSection(kSectionMaps) | stream.WriteShort(0);
  failed |= writer.BeginSection(kSectionLinks) | stream.WriteShort(0);
  failed |= writer.BeginSection(kSectionLights) | stream.WriteShort(static_cast<std::uint16_t>(counts.values[8]));
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const ObjectRecord* r = GetObjectRecord(walk[i]);
    if (ObjectKind(*r) != kKindLight) continue;
    LightRecord light{};
    if (GetLightRecordCopy(static_cast<std::uint16_t>(r->dataIndex), &light) != 0) return -1;
    failed |= stream.WriteShort(static_cast<std::uint16_t>(i)) | WriteLightRecord(stream, &light);
  }
  failed |= writer.Finish();
  return failed != 0 ? -4 : 0;
}

// What the scene held before a load, to give back when it fails.
struct SceneCounts {
  std::uint32_t objects = ObjectTable.count, models = ModelTable.count, polygons = PolygonTable.count,
                edges = EdgeTable.count, vertices = VertexTable.count, normals = VectorRecordTable.count,
                linkIndexes = LinkIndexTable.count, parts = PartTable.count, entries = PartEntryTable.count;
  std::uint16_t lights = LightCount;
  std::int16_t current = CurrentObjectHandle;
  std::int16_t lastTop = LastTopLevelObject();

  void Restore(const std::vector<std::int16_t>& loaded) const {
    DiscardLoadedObjects(loaded, lastTop, objects);
    ModelTable.count = models, PolygonTable.count = polygons, EdgeTable.count = edges, VertexTable.count = vertices;
    if (VectorRecordTable.count > normals) ShrinkExactTable(VectorRecordTable, VectorRecordTable.count - normals, sizeof(ModelNormal));
    if (LinkIndexTable.count > linkIndexes)
      ShrinkExactTable(LinkIndexTable, LinkIndexTable.count - linkIndexes, sizeof(std::uint16_t));
    PartTable.count = parts, PartEntryTable.count = entries;
    LightCount = lights;
  }
};

std::int16_t OwnerAt(const std::vector<std::int16_t>& handles, std::uint16_t position) {
  return position < handles.size() ? handles[position] : std::int16_t{-1};
}

bool ReadParts(ByteStream& stream, const GroupFileHeader& header, int position, const std::vector<std::int16_t>& handles) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = stream.ReadShort();
  for (std::uint16_t i = 0; i < count && stream.GetError() == 0; ++i) {
    const std::int16_t owner = OwnerAt(handles, stream.ReadShort());
    std::uint32_t capacity = 0;
    if (SizeScratchBuffers(&capacity) != kScratchPart) return false;
    const int result = ReadPartSectionFromStream(stream, stream.TellRead(), kScratchPart, owner);
    std::int16_t part = -1;
    if (result != 0) {
      CancelScratchPart();
      return result != -2;
    }
    if (CommitScratchPart(&part) != 0) return false;
    if (owner != -1) GetObjectRecord(owner)->partIndex = part;
  }
  return stream.GetError() == 0;
}

bool ReadLights(ByteStream& stream, const GroupFileHeader& header, int position, const std::vector<std::int16_t>& handles) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = stream.ReadShort();
  if (std::int64_t{count} * (2 + kLightRecordDiskSize) > header.SectionSize(position) - 2) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::int16_t owner = OwnerAt(handles, stream.ReadShort());
    LightRecord light{};
    if (ReadLightRecord(stream, &light) != 0) return false;
    if (header.marker == kOldMarker) light.flags &= ~kOldLightBits;
    std::uint16_t index = 0;
    if (AppendLightRecord(&index, &light) != 0) return false;
    if (owner != -1) GetObjectRecord(owner)->dataIndex = static_cast<std::int16_t>(index);
  }
  return true;
}

// Materials and their pictures are not read yet: a group that carries any is refused.
bool CarriesMaterials(ByteStream& stream, const GroupFileHeader& header) {
  for (const std::int16_t type : {kSectionMaps, kSectionLinks}) {
    const int at = header.Find(type);
    if (at < 0 || header.SectionSize(at) == 0) continue;
    if (stream.SeekRead(header.directory[static_cast<std::size_t>(at)].offset, 0) != 0 || stream.ReadShort() != 0)
      return true;
  }
  return false;
}

// The sections a group load handles, in directory order; false on any failure.
bool ReadGroup(ByteStream& stream, const GroupFileHeader& header, std::vector<std::int16_t>& loaded,
               const SceneCounts& before) {
  if (CarriesMaterials(stream, header)) return false;
  std::int32_t modelsRead = 0;
  for (std::size_t i = 0; i + 1 < header.directory.size(); ++i) {
    const int at = static_cast<int>(i);
    bool ok = true;
    switch (header.directory[i].type) {
      case kSectionCounts: {
        SectionCounts counts;
        ok = ReadSectionCounts(stream, header, at, &counts) == 1;
        break;
      }
      case kSectionModels: ok = ReadModelSection(stream, header, at, 0, &modelsRead) == 1; break;
      case kSectionObjects:
        ok = ReadObjectSection(stream, header, at, static_cast<std::int16_t>(before.models), &loaded) == 1;
        break;
      case kSectionParts: ok = ReadParts(stream, header, at, loaded); break;
      case kSectionLights: ok = ReadLights(stream, header, at, loaded); break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int WriteGroupStream(ByteStream& stream) {
  SelectionManager& selection = TheSelectionManager();
  const int selected = selection.Count(IsSelectedTop);
  if (selected == 0) return kNothingSelected;
  if (selected == 1) {
    const std::int16_t root = selection.At(0, IsSelectedTop);
    SetCurrentObject(root);
    return WriteGroup(stream, root);
  }
  const TemporaryGroup group;
  return WriteGroup(stream, group.root);
}

int SaveGroupToStream(ByteStream& stream) {
  const int written = WriteGroupStream(stream);
  const int closed = stream.FlushClose();
  return written == 0 && closed == 0 ? 1 : 0;
}

int SaveGroupFile(const FilePath& target) {
  if (TheSelectionManager().Count(IsSelectedTop) == 0) return 0;
  return SaveStreamSafely(target, [](ByteStream& stream) { return WriteGroupStream(stream); });
}

int ReadGroupStream(ByteStream& stream, int) {
  GroupFileHeader header;
  if (ReadGroupDirectory(stream, &header) == 0) {
    stream.Close();
    return 0;
  }
  const SceneCounts before;
  std::vector<std::int16_t> loaded;
  const bool ok = ReadGroup(stream, header, loaded, before);
  if (!ok) before.Restore(loaded);
  stream.Close();
  for (const std::int16_t h : loaded) GetObjectRecord(h)->flags &= ~kObjectLoading;
  SetCurrentObject(before.current);
  if (ok && !loaded.empty()) TheSelectionManager().SelectOnly(loaded.front(), 1);
  return ok ? 1 : 0;
}

int LoadGroupFile(const FilePath& path, int withMaps) {
  char name[512];
  if (path.GetFullPath(name, sizeof name) == nullptr) return 0;
  FileStream stream;
  if (stream.Open(name, 0) != 0) return 0;
  return ReadGroupStream(stream, withMaps);
}
