/*
 * Helps the loaders put a scene in order: it finds objects by count, repairs link references in
 * models, recounts link uses, makes names unique and cuts the link pools back. The functions work
 * directly on the global tables and keep no state of their own between calls. Repairs belong
 * before a recount, because RecountLinkUses goes by the link ranges that CheckModelLinks may have
 * emptied.
 */
#include "scene/load_support.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "scene/camera_objects.h"

namespace {

// Link files store a use count in one byte. A link cannot be named more often than there are link
// indexes, so with fewer than 255 of them that limit cannot have cut a count.
constexpr std::uint32_t kRecountFrom = 255;
constexpr std::size_t kShortName = 8;

bool NameTaken(const std::string& name, std::int16_t except, std::uint32_t count) {
  for (std::uint32_t h = 1; h < count && h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    // The name is measured with a bound because it may fill its field without a closing zero.
    if (static_cast<std::int16_t>(h) != except && ObjectInUse(*r) &&
        name == std::string(r->name, strnlen(r->name, sizeof r->name)))
      return true;
  }
  return false;
}

// Repairs one mesh's model; the number of repairs.
int RepairModel(std::int16_t model) {
  if (model < 0 || static_cast<std::uint32_t>(model) >= ModelTable.count) return 0;
  ModelRecord* m = GetModelRecord(model);
  int repairs = 0;
  if (m->linkCount == 0) m->firstLinkEntry = -1;
  // A start past the index table leaves nothing to point to, so the model loses its links; the
  // next test then drops its vector records as well.
  if (m->firstLinkEntry != -1 && static_cast<std::uint32_t>(m->firstLinkEntry) >= LinkIndexTable.count) {
    m->firstLinkEntry = -1, m->linkCount = 0;
    ++repairs;
  }
  if (m->linkCount == 0 && m->vectorRecordCount != 0) {
    m->vectorRecordCount = 0;
    ++repairs;
  }
  for (std::int32_t p = 0; p < m->polygonCount && m->linkCount != 0; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    // The slot counts from the model's first entry. With first entry 90, slot 15 and 100 indexes,
    // 105 lies past the end and the slot becomes 0. The 64-bit sum cannot overflow.
    if (std::int64_t{m->firstLinkEntry} + polygon->linkSlot >= LinkIndexTable.count) {
      polygon->linkSlot = 0;
      ++repairs;
    }
  }
  return repairs;
}

}  // namespace

std::int16_t FindCountedObject(std::int16_t start, std::int32_t* n, int skipCameras) {
  // The chains still to count: each level's next object once its children are done.
  std::vector<std::int16_t> pending;
  std::int16_t a = start;
  std::uint32_t steps = 0;
  // The step limit ends the walk if damaged links between objects form a loop.
  while (*n > 0 && a != -1 && steps++ <= ObjectTable.count) {
    const ObjectRecord* r = GetObjectRecord(a);
    const std::uint32_t kind = ObjectKind(*r);
    const bool camera = kind == kKindCamera || kind == kKindSystemCamera;
    // An object that is not counted is still walked through, so its children can count.
    if (ObjectInUse(*r) && a != LightCameraHandle && !(skipCameras != 0 && camera)) --*n;
    if (*n == 0) return a;
    if (r->firstChild != -1) {
      // The sibling may be -1; the loop below passes over such entries when it climbs back.
      pending.push_back(r->nextSibling);
      a = r->firstChild;
      continue;
    }
    a = r->nextSibling;
    while (a == -1 && !pending.empty()) {
      a = pending.back();
      pending.pop_back();
    }
  }
  return -1;
}

int CheckModelLinks(std::int16_t handle) {
  int repairs = 0;
  std::vector<std::int16_t> todo{handle};
  std::uint32_t steps = 0;
  while (!todo.empty() && steps++ <= ObjectTable.count) {
    const std::int16_t h = todo.back();
    todo.pop_back();
    if (h == -1 || h == 0) continue;
    const ObjectRecord* r = GetObjectRecord(h);
    // The kind is tested first because dataIndex means different things: for a light it is the
    // number of a light record.
    if (ObjectKind(*r) == kKindMesh) repairs += RepairModel(r->dataIndex);
    todo.push_back(r->nextSibling);
    todo.push_back(r->firstChild);
  }
  return repairs;
}

void RecountLinkUses() {
  if (LinkIndexTable.count < kRecountFrom) return;
  // The loop below only adds, so the old counts must go first.
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) GetLinkRecord(static_cast<std::int32_t>(i))->useCount = 0;
  for (std::uint32_t m = 1; m < ModelTable.count; ++m) {
    const ModelRecord* model = GetModelRecord(static_cast<std::int16_t>(m));
    for (std::int32_t i = 0; i < model->linkCount; ++i) {
      LinkRecord* link = GetLinkRecord(GetLinkIndex(model->firstLinkEntry + i));
      if (link != nullptr) ++link->useCount;
    }
  }
}

int MakeLoadedNameUnique(const char* name, std::int16_t handle, std::uint32_t count) {
  ObjectRecord record{};
  // The copy serves to test the handle; the name compared is the one passed in.
  if (GetObjectRecordCopy(handle, &record) != 0) return 0;
  const std::string current(name, strnlen(name, sizeof record.name - 1));
  if (!NameTaken(current, handle, count)) return 1;
  // The base is the name without its trailing digits; the names in use are gathered once.
  std::size_t end = current.size();
  while (end > 0 && current[end - 1] >= '0' && current[end - 1] <= '9') --end;
  const std::string base = current.substr(0, end);
  std::unordered_set<std::string> used;
  // Names are gathered from the whole table, not just below count, so the new name cannot clash
  // with an object loaded later.
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    if (static_cast<std::int16_t>(h) != handle && ObjectInUse(*r))
      used.emplace(r->name, strnlen(r->name, sizeof r->name));
  }
  for (std::uint32_t k = 1;; ++k) {
    const std::string number = std::to_string(k);
    // The base gives way to the number so that the name stays within eight characters: "Cylinder"
    // becomes "Cylinde1", or "Cylind10" once 1 to 9 are in use.
    const std::string candidate = base.substr(0, kShortName - std::min(number.size(), kShortName)) + number;
    if (used.contains(candidate)) continue;
    ObjectRecord* r = GetObjectRecord(handle);
    // Clearing the field removes the rest of a longer old name and leaves a closing zero after the
    // copy.
    std::memset(r->name, 0, sizeof r->name);
    std::memcpy(r->name, candidate.data(), std::min(candidate.size(), sizeof r->name - 1));
    return 1;
  }
}

void TruncateLinkPools(std::uint32_t links, std::uint32_t linkIndexes, std::uint32_t normals) {
  constexpr std::uint32_t kLinkPictureMissing = 1u << 25;
  for (std::uint32_t i = links; i < LinkRecordTable.count; ++i) {
    const LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(i));
    // Done while the records still exist, and only for links that ReadLinkSection would have
    // counted as a use.
    if (link->picture != nullptr && (link->flags & kLinkPictureMissing) == 0) ReleaseLinkPicture(link->picture);
  }
  // The comparison keeps the unsigned difference from wrapping when the table is already shorter
  // than the count asked for.
  if (LinkRecordTable.count > links) ShrinkExactTable(LinkRecordTable, LinkRecordTable.count - links, kLinkRecordSize);
  if (LinkIndexTable.count > linkIndexes)
    ShrinkExactTable(LinkIndexTable, LinkIndexTable.count - linkIndexes, sizeof(std::uint16_t));
  if (VectorRecordTable.count > normals)
    ShrinkExactTable(VectorRecordTable, VectorRecordTable.count - normals, sizeof(ModelNormal));
}
