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
#include "scene/link_section.h"
#include "scene/load_sections.h"
#include "scene/load_support.h"
#include "scene/model_section.h"
#include "scene/object_files.h"
#include "scene/object_section.h"
#include "scene/record_io.h"
#include "scene/safe_save.h"
#include "scene/scene_records.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kNothingSelected = 1;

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
  int failed = AnyFailed({writer.Begin(), writer.BeginSection(kSectionCounts), writer.WriteCounts(counts)});
  failed |= writer.BeginSection(kSectionModels);
  if (failed != 0) return -4;
  const LinkNumbers links = NumberLinksByFirstUse(models);
  std::vector<ImageHandle::Entry*> pictures;
  if (CollectMapPictures(links, &pictures) != 0) return -1;
  if (const int result = WriteModelSection(stream, models, links); result != 0) return result;
  if (writer.BeginSection(kSectionObjects) != 0) return -4;
  if (const int result = WriteGroupObjectSection(stream, root, modelMap); result != 0) return result;

  failed =
      AnyFailed({writer.BeginSection(kSectionParts), stream.WriteShort(static_cast<std::uint16_t>(counts.values[5]))});
  for (std::size_t i = 0; i < walk.size(); ++i) {
    if (GetObjectRecord(walk[i])->partIndex == -1) continue;
    failed |= stream.WriteShort(static_cast<std::uint16_t>(i));
    if (const int result = WritePartSectionToStream(stream, walk[i]); result != 0) return result == -1 ? -1 : -4;
  }
  failed |= writer.BeginSection(kSectionMaps);
  if (const int result = WriteMapSection(stream, pictures); result != 0) return result;
  failed |= writer.BeginSection(kSectionLinks);
  if (const int result = WriteLinkSection(stream, links, pictures, walk); result != 0) return result;
  failed |= writer.BeginSection(kSectionLights);
  const int lights = WriteLightsSection(stream, walk, static_cast<std::uint32_t>(counts.values[8]));
  if (lights < 0) return lights;
  failed |= lights;
  failed |= writer.Finish();
  return failed != 0 ? -4 : 0;
}

// The sections a group load handles, in directory order; false on any failure.
bool ReadGroup(ByteStream& stream, const GroupFileHeader& header, std::vector<std::int16_t>& loaded,
               const LoadSnapshot& before, bool withMaps) {
  if (!ReadLinksAhead(stream, header, withMaps, true)) return false;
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
      case kSectionModels:
        ok = ReadModelSection(stream, header, at, before.links, &modelsRead) == 1;
        break;
      case kSectionObjects:
        ok = ReadObjectSection(stream, header, at, static_cast<std::int16_t>(before.models), &loaded, withMaps) == 1;
        break;
      case kSectionParts:
        ok = ReadPartSection(stream, header, at, loaded);
        break;
      case kSectionLights:
        ok = ReadLightSection(stream, header, at, loaded);
        break;
      default:
        break;
    }
    if (!ok) return false;
  }
  return RemapLinkObjectReferences(before.links, loaded) == 0;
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

int ReadGroupStream(ByteStream& stream, int withMaps) {
  GroupFileHeader header;
  if (ReadGroupDirectory(stream, &header) == 0) {
    stream.Close();
    return 0;
  }
  const LoadSnapshot before;
  std::vector<std::int16_t> loaded;
  const bool ok = ReadGroup(stream, header, loaded, before, withMaps != 0);
  if (!ok) before.Restore(loaded);
  stream.Close();
  for (const std::int16_t h : loaded) GetObjectRecord(h)->flags &= ~kObjectLoading;
  SetCurrentObject(before.current);
  CheckModelLinks(FirstRootObject);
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
