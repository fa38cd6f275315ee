/*
 * Builds link records for surface, picture and environment maps, and spreads the last two over the
 * meshes below the current object. The Apply functions fill a record and hand it to the services;
 * for a picture or environment map a copy then goes to InstallMapLink, which makes one pass for
 * the other set of links and one for its own. Table room is reserved before either pass starts.
 * Through both passes a link gained or lost by a polygon is matched in its flags and, where the
 * pass handles vectors, in its vectors per side. The current object changes along the way and is
 * put back at the end.
 */
#include "geometry/map_installation.h"

#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "geometry/vector_records.h"
#include "scene/current_object.h"
#include "scene/object_normals.h"

namespace {

// Stays set while a polygon has at least one vector per side; LoseLink clears it when the last one
// goes.
constexpr std::uint32_t kPolygonHasLinks = 0x4;
// ObjectFlags bit 19: the object keeps its vector records per polygon.
constexpr std::uint32_t kObjectPolygonVectors = 0x80000;
// Bits 8 and 9 of the flags hold the kind, which LinkCategory uses as an index.
constexpr std::uint32_t kLinkKindShift = 8;
constexpr std::uint32_t kLinkGroupMap = 1u << 15;
constexpr std::uint32_t kLinkOptionShift = 16;
constexpr std::uint32_t kLinkMapRecord = 1u << 18;
constexpr std::uint32_t kLinkSwitch = 1u << 30;
constexpr std::uint32_t kLinkScaled = 1u << 31;
constexpr std::uint16_t kAllPolygons = 0xFFFF;
constexpr int kAnimSurfaceMode = 15;
constexpr int kAnimRenderOption = 35;
constexpr int kEnvironmentFormat = 68;
constexpr std::uint16_t kPaletteFormat = 33;
constexpr float kDefaultMapScale = 1.6f;
// Turns a percentage into a position on a scale where 100 percent is 65535.
constexpr double kExtentScale = 655.35;

// The link kinds that travel together, with the polygon flag that marks them.
struct MapSet {
  std::uint32_t categories;
  std::uint32_t polygonBit;
};
constexpr MapSet kPictureSet{kMapCategoryPicture, 0x100};
constexpr MapSet kEnvironmentSet{kMapCategoryEnvironment, 0x10000};

// One spreading pass: the link that goes onto the meshes (-1: the set's
// links are taken off), and which existing links give way to it.
struct Pass {
  MapSet set;
  std::int32_t source;
  // Read only while replaceAny is false.
  std::uint16_t keptOwner;  // first pass: links of this owner stay
  bool replaceAny;          // second pass: every other link of the set gives way
  bool markShared;          // the source gets flags bit 27 when a model takes it on
};

// The owner is the handle of the object that was current when the map was applied; the Apply
// functions write it into this slot.
std::uint16_t OwnerOf(const LinkRecord& link) { return link.values816to819[0]; }

bool IsStoredModel(std::int16_t model) { return model >= 0 && static_cast<std::uint32_t>(model) < ModelTable.count; }

// The number 0xFFFF of an unreadable entry resolves to no record and so belongs to no set.
bool InSet(std::uint16_t number, std::uint32_t categories) {
  const LinkRecord* link = GetLinkRecord(number);
  return link != nullptr && (link->flags & kLinkInUse) != 0 && (LinkCategory(*link) & categories) != 0;
}

// Position in [first, end) of the model's list of a link of the categories, or -1.
std::int32_t FindInRange(std::int16_t model, std::int32_t first, std::int32_t end, std::uint32_t categories) {
  for (std::int32_t p = first; p < end; ++p) {
    std::uint16_t number = 0xFFFF;
    if (GetModelLinkIndex(model, p, &number) == 0 && InSet(number, categories)) return p;
  }
  return -1;
}

// The preset 0xFFFF survives when the position is bad or the entry lies outside the table.
std::uint16_t EntryAt(std::int16_t model, std::int32_t position) {
  std::uint16_t number = 0xFFFF;
  GetModelLinkIndex(model, position, &number);
  return number;
}

// A polygon with its own links holds them at list positions from its slot on, behind the leading links.
bool OwnsLinks(const ModelPolygon& polygon, std::int32_t leading) {
  return polygon.vectorsPerSide != 0 && polygon.linkSlot >= leading;
}

std::int32_t FirstEdgeOf(std::int16_t model, std::int32_t polygon) {
  std::int16_t offset = 0;
  GetPolygonFirstEdge(model, polygon, &offset);
  return offset;
}

// Read afresh at each call, because insertions and removals change the count. The model must be a
// stored one, as the record is not tested for null.
std::int32_t Leading(std::int16_t model) { return GetModelRecordRaw(model)->leadingLinkCount; }

// The polygons that use the model's leading links, by index.
std::vector<std::int32_t> ModelLinkUsers(std::int16_t model) {
  std::vector<std::int32_t> users;
  const std::int32_t leading = Leading(model);
  const std::int32_t count = GetModelRecordRaw(model)->polygonCount;
  for (std::int32_t p = 0; p < count; ++p)
    if (!OwnsLinks(*GetModelPolygon(model, p), leading)) users.push_back(p);
  return users;
}

// Gives a polygon one more link of the set: its flags and one more vector per side.
bool GainLink(std::int16_t model, std::int32_t p, const MapSet& set, bool withVectors) {
  ModelPolygon* polygon = GetModelPolygon(model, p);
  if (withVectors && polygon->sideCount > 0) {
    if (InsertModelVectorRecords(model, nullptr, p, FirstEdgeOf(model, p), polygon->sideCount,
                                 polygon->vectorsPerSide) != 0)
      return false;
    polygon = GetModelPolygon(model, p);
    ++polygon->vectorsPerSide;
  }
  polygon->flags |= kPolygonHasLinks | set.polygonBit;
  return true;
}

// Takes the link at column of a polygon's links away again.
bool LoseLink(std::int16_t model, std::int32_t p, std::int32_t column, const MapSet& set) {
  ModelPolygon* polygon = GetModelPolygon(model, p);
  // A column the polygon has no vectors for needs no deletion; only the flags change then.
  if (polygon->vectorsPerSide > column && polygon->sideCount > 0) {
    if (DeleteVectorColumn(model, nullptr, FirstEdgeOf(model, p), polygon->sideCount, column,
                           polygon->vectorsPerSide) != 0)
      return false;
    polygon = GetModelPolygon(model, p);
    --polygon->vectorsPerSide;
  }
  polygon->flags &= ~set.polygonBit;
  if (polygon->vectorsPerSide == 0) polygon->flags &= ~kPolygonHasLinks;
  return true;
}

// Points the list entry at another record: the displaced one loses the
// entry's use (and its picture goes with its last use), the new one gains it.
void ReplaceEntry(std::int16_t model, std::int32_t position, std::uint16_t number) {
  // Without this test a record with a single use would drop to 0 and be freed before the same
  // number was counted up again.
  if (EntryAt(model, position) == number) return;
  const auto index = static_cast<std::uint32_t>(GetModelRecordRaw(model)->firstLinkEntry + position);
  // The old use is taken while the entry still names the old record, and the new one added once it
  // names the new. The number of links stays the same, so polygons and vectors need no change.
  ChangeLinkUses(index, 1, -1);
  SetModelLinkIndex(model, position, &number);
  ChangeLinkUses(index, 1, +1);
}

// In the second pass everything but the new link gives way; in the first, every link whose owner
// differs from the kept one.
bool Displaced(std::uint16_t number, const Pass& pass) {
  if (pass.replaceAny) return static_cast<std::int32_t>(number) != pass.source;
  const LinkRecord* link = GetLinkRecord(number);
  return link != nullptr && OwnerOf(*link) != pass.keptOwner;
}

// The model's leading links of the set.
bool SpreadAtModel(std::int16_t model, bool polygonVectors, const Pass& pass) {
  const std::int32_t leading = Leading(model);
  const std::int32_t at = FindInRange(model, 0, leading, pass.set.categories);
  if (at < 0) {
    if (pass.source < 0) return true;
    const std::vector<std::int32_t> users = ModelLinkUsers(model);
    if (AppendModelLinkIndex(model, static_cast<std::uint16_t>(pass.source)) != 0) return false;
    if (pass.markShared) GetLinkRecord(pass.source)->flags |= kLinkSharedFlag;
    for (const std::int32_t p : users) {
      if (!GainLink(model, p, pass.set, !polygonVectors)) return false;
      // Users of the leading links read them from position 0. With one leading link before and two
      // now, the vectors per side also go from 1 to 2, and the new last column belongs to the new
      // last link.
      GetModelPolygon(model, p)->linkSlot = 0;
    }
    return true;
  }
  const std::uint16_t number = EntryAt(model, at);
  if (!Displaced(number, pass)) return true;
  if (pass.source >= 0) {
    ReplaceEntry(model, at, static_cast<std::uint16_t>(pass.source));
    return true;
  }
  // Removing position 0 makes Renumber turn a user's slot 0 into -1, so the slots are saved and
  // put back. The users are listed first as well: with the slot back at 0 and no leading link
  // left, OwnsLinks would take such a polygon for an owner.
  const std::vector<std::int32_t> users = ModelLinkUsers(model);
  std::vector<std::int16_t> slots;
  for (const std::int32_t p : users) slots.push_back(GetModelPolygon(model, p)->linkSlot);
  if (RemoveModelLinkEntry(model, nullptr, at) != 0) return false;
  for (std::size_t i = 0; i < users.size(); ++i) {
    GetModelPolygon(model, users[i])->linkSlot = slots[i];
    // As users start at slot 0, the list position is also the vector column.
    if (!LoseLink(model, users[i], at, pass.set)) return false;
  }
  return true;
}

// The links that polygons hold of their own, within each one's slot range.
bool SpreadOnPolygons(std::int16_t model, const Pass& pass) {
  const std::int32_t count = GetModelRecordRaw(model)->polygonCount;
  for (std::int32_t p = 0; p < count; ++p) {
    // A copy, because the calls below change the stored slot and count while the old values are
    // still needed.
    const ModelPolygon polygon = *GetModelPolygon(model, p);
    if (!OwnsLinks(polygon, Leading(model))) continue;
    const std::int32_t end = polygon.linkSlot + polygon.vectorsPerSide;
    const std::int32_t at = FindInRange(model, polygon.linkSlot, end, pass.set.categories);
    if (at < 0) {
      if (pass.source < 0) continue;
      // The link goes right behind the polygon's own range. With slot 3 and two links it lands at
      // position 5: this slot stays 3, while a polygon starting at 5 moves to 6.
      if (InsertModelLinkIndex(model, end, static_cast<std::uint16_t>(pass.source)) != 0) return false;
      if (!GainLink(model, p, pass.set, true)) return false;
      continue;
    }
    const std::uint16_t number = EntryAt(model, at);
    if (!Displaced(number, pass)) continue;
    if (pass.source >= 0) {
      ReplaceEntry(model, at, static_cast<std::uint16_t>(pass.source));
      continue;
    }
    if (RemoveModelLinkEntry(model, nullptr, at) != 0) return false;
    // When the removed link was the polygon's first, Renumber has lowered this slot too; the
    // remaining links have closed up to the old slot, so that value is restored.
    GetModelPolygon(model, p)->linkSlot = polygon.linkSlot;
    // The column counts from the polygon's own slot: position 4 with slot 3 is column 1.
    if (!LoseLink(model, p, at - polygon.linkSlot, pass.set)) return false;
  }
  return true;
}

bool SpreadOnMesh(std::int16_t handle, const Pass& pass) {
  const ObjectRecord* object = GetObjectRecord(handle);
  const std::int16_t model = object->dataIndex;
  // A mesh without a stored model has nothing to spread on and counts as a success.
  if (!IsStoredModel(model)) return true;
  return SpreadAtModel(model, (object->flags & kObjectPolygonVectors) != 0, pass) && SpreadOnPolygons(model, pass);
}

// What the spreading of a set over the meshes can add at most.
struct Room {
  std::int64_t entries = 0;
  std::int64_t vectors = 0;
};

// Follows the same conditions as the spreading, counting only insertions. A model of six
// four-sided polygons that use the leading links and lack the set needs 1 entry and 24 vectors. A
// model shared by two meshes is counted twice though it gains the link once, so the sum is an
// upper bound.
void CountRoom(const std::vector<std::int16_t>& meshes, std::uint32_t categories, Room& room) {
  for (const std::int16_t h : meshes) {
    const ObjectRecord* object = GetObjectRecord(h);
    const std::int16_t model = object->dataIndex;
    if (!IsStoredModel(model)) continue;
    const ModelRecord* record = GetModelRecordRaw(model);
    const std::int32_t leading = record->leadingLinkCount;
    const bool atModel = FindInRange(model, 0, leading, categories) < 0;
    if (atModel) ++room.entries;
    for (std::int32_t p = 0; p < record->polygonCount; ++p) {
      const ModelPolygon* polygon = GetModelPolygon(model, p);
      if (!OwnsLinks(*polygon, leading)) {
        // Where the object keeps its vectors per polygon, SpreadAtModel adds none for the leading
        // links, so none are counted.
        if (atModel && (object->flags & kObjectPolygonVectors) == 0) room.vectors += polygon->sideCount;
      } else if (FindInRange(model, polygon->linkSlot, polygon->linkSlot + polygon->vectorsPerSide, categories) < 0) {
        ++room.entries;
        room.vectors += polygon->sideCount;
      }
    }
  }
}

bool IsKind(std::int16_t handle, std::uint32_t kind) {
  const ObjectRecord* record = GetObjectRecord(handle);
  return record != nullptr && ObjectInUse(*record) && ObjectKind(*record) == kind;
}

// The mesh objects of the current object's subtree; the current object stays.
std::vector<std::int16_t> SubtreeMeshes() {
  // The handles are collected before the passes run, because the walk and the passes both change
  // the current object.
  std::vector<std::int16_t> meshes;
  while (NextObjectAsCurrent() != 0)
    if (IsKind(CurrentObjectHandle, kKindMesh)) meshes.push_back(CurrentObjectHandle);
  return meshes;
}

// The current object's own link of the set: among the records a group owns
// (while its flags show such a map), else in its model's leading links.
std::int32_t ReferenceLink(std::int16_t start, const MapSet& set) {
  const ObjectRecord* record = GetObjectRecord(start);
  if (ObjectKind(*record) == kKindGroup)
    return (record->state & set.categories) != 0 ? FindModelMapLink(-1, start, set.categories, nullptr) : -1;
  const std::int32_t at = FindModelMapLink(CurrentModelIndex, -1, set.categories, nullptr);
  return at < 0 ? -1 : EntryAt(CurrentModelIndex, at);
}

// A surface mode other than 2 and 3 becomes 2; bits 5-6 become 1.
void PrepareMeshForMaps(std::int16_t handle) {
  ObjectRecord* record = GetObjectRecord(handle);
  // The mode sits one bit up in the flags, so mode 2 is stored as 4. Modes 2 and 3 are left as
  // they are.
  const std::uint32_t mode = (record->flags & kObjectShadingMask) >> 1;
  if (mode != 2 && mode != 3) {
    record->flags = (record->flags & ~kObjectShadingMask) | (2u << 1);
    Services().AnimRecordObjectValue(handle, kAnimSurfaceMode, 2);
  }
  record->flags = (record->flags & ~kObjectRenderOptionMask) | 0x20u;
  Services().AnimRecordObjectValue(handle, kAnimRenderOption, 1);
}

void ReleaseRoom() {
  ReleaseExactRoom(LinkIndexTable, sizeof(std::uint16_t));
  ReleaseExactRoom(VectorRecordTable, sizeof(ModelNormal));
}

// These bits are only OR-ed into a record, so one that InitMapRecord has set is not cleared by a
// setting that is off.
std::uint32_t MapFlagBits(const ObjectTextSettings& settings) {
  std::uint32_t flags = kLinkMapRecord | (static_cast<std::uint32_t>(Services().MapOptionBit() & 1) << kLinkOptionShift);
  if (settings.mapSwitch != 0) flags |= kLinkSwitch;
  if (settings.mapScalePercent > 0) flags |= kLinkScaled;
  return flags;
}

void SetKind(LinkRecord& record, std::uint32_t kind) {
  record.flags = (record.flags & ~(3u << kLinkKindShift)) | ((kind & 3u) << kLinkKindShift);
}

// Installs the record on the current object and spreads a copy of it over the subtree.
int InstallAndSpread(LinkRecord& record, std::uint32_t categories, int pass, int recordUndo) {
  Services().InstallMapRecord(&record, kAllPolygons, recordUndo);
  // Starts zeroed because CopyLinkRecordFields keeps the target's upper hold bits. The copy is
  // made after the service call, so whatever that call wrote into record is spread too.
  LinkRecord spread{};
  CopyLinkRecordFields(&spread, &record);
  LinkRecord existing{};
  Services().FindMapLink(CurrentModelIndex, -1, categories, 0, &existing);
  return InstallMapLink(&spread, &existing, pass, 0);
}

}  // namespace

std::uint32_t LinkCategory(const LinkRecord& link) {
  static constexpr std::uint32_t kCategories[4] = {kMapCategorySurface, kMapCategoryPicture, 0x40, 0x4};
  // Flags of 0x100 give index 1, the picture category; ApplyPictureMap gets there with
  // SetKind(record, 1).
  return kCategories[(link.flags >> kLinkKindShift) & 3];
}

// The answer has two meanings: with an owner it is a record number, without one a position among
// the model's leading links. Callers have to keep them apart; out is filled only when a link is
// found.
int FindModelMapLink(std::int16_t model, std::int16_t owner, std::uint32_t categories, LinkRecord* out) {
  if (owner != -1) {
    // Runs to the end of the record table, where GetLinkRecord answers null; InSet skips the free
    // records on the way.
    for (std::int32_t i = 0; const LinkRecord* link = GetLinkRecord(i); ++i) {
      if (static_cast<std::int16_t>(OwnerOf(*link)) != owner || !InSet(static_cast<std::uint16_t>(i), categories))
        continue;
      if (out != nullptr) GetLinkRecordCopy(out, i);
      return i;
    }
    return -1;
  }
  if (!IsStoredModel(model)) return -1;
  const std::int32_t at = FindInRange(model, 0, Leading(model), categories);
  if (at >= 0 && out != nullptr) GetLinkRecordCopy(out, EntryAt(model, at));
  return at;
}

void ApplySurfaceMap(const ObjectTextSettings& settings, const ImageHandle& image, int recordUndo) {
  ImageSource* picture = image.GetImage();
  if (picture == nullptr) return;
  // The picture's bit 6 is set only while the map is being installed; the old value goes back at
  // the end.
  const int previousMark = picture->mapFlags.GetBit6();
  picture->mapFlags.SetBit6(1);

  const int* option = settings.surfaceMapOptions;
  LinkRecord record{};
  Services().InitMapRecord(&record);
  std::uint32_t flags = record.flags;
  // Each option replaces its own bit field: option 0 goes to bits 10-13, 1 to bits 0-1, 2 to bits
  // 4-5, 4 to bits 6-7 and 5 to bits 21-22. Option 3 goes to a separate field below.
  flags = (flags & ~(0xFu << 10)) | ((static_cast<std::uint32_t>(option[0]) & 0xF) << 10);
  flags = (flags & ~0x3u) | (static_cast<std::uint32_t>(option[1]) & 3);
  flags = (flags & ~(0x3u << 4)) | ((static_cast<std::uint32_t>(option[2]) & 3) << 4);
  flags = (flags & ~(0x3u << 6)) | ((static_cast<std::uint32_t>(option[4]) & 3) << 6);
  flags = (flags & ~(0x3u << 21)) | ((static_cast<std::uint32_t>(option[5]) & 3) << 21);
  flags &= ~(kLinkSharedFlag | kLinkGroupMap | (1u << kLinkOptionShift));
  if (IsKind(CurrentObjectHandle, kKindGroup)) flags |= kLinkGroupMap;
  flags |= kLinkMapRecord | (static_cast<std::uint32_t>(Services().MapOptionBit() & 1) << kLinkOptionShift);
  // For values 1 and 2 the picture's format decides, not the option: a palette picture gets 1, any
  // other 2. Values 0 and 3 stay as chosen.
  if ((flags & 3) == 1 || (flags & 3) == 2) {
    PixelFormat format;
    picture->GetPixelFormat(&format);
    flags = (flags & ~0x3u) | (format.GetCode() == kPaletteFormat ? 1u : 2u);
  }
  record.flags = flags;
  record.values816to819[0] = static_cast<std::uint16_t>(CurrentObjectHandle);
  record.values816to819[3] = static_cast<std::uint16_t>(option[3] * 127);
  record.picture = image.GetEntry();

  // Both settings are global, so they are saved, forced for this one installation and restored
  // after it; a return added in between would leave them changed.
  const std::uint8_t hierarchy = HierarchySwitch;
  const int installMode = Services().MapInstallMode();
  HierarchySwitch = 1;
  Services().SetMapInstallMode(0);
  // Gets the address of a field of the record, so it has to run before the record is installed.
  Services().PrepareMapInstall((flags & kLinkGroupMap) != 0 ? 1 : 0, 0, &record.values816to819[2]);
  Services().InstallMapRecord(&record, kAllPolygons, recordUndo);
  Services().SetMapInstallMode(installMode);
  HierarchySwitch = hierarchy;
  picture->mapFlags.SetBit6(previousMark);
}

int ApplyPictureMap(const ObjectTextSettings& settings, const ImageHandle& image, int recordUndo) {
  LinkRecord record{};
  Services().InitMapRecord(&record);
  record.values816to819[0] = static_cast<std::uint16_t>(CurrentObjectHandle);
  const double p = settings.pictureMapSizePercent;
  // Centres the extent on 50 percent: p = 50 gives 25 * 655.35, cut to 16383, and 75 * 655.35, cut
  // to 49151. Above 100 percent the low end turns negative.
  const auto low = static_cast<std::int32_t>((50.0 - p / 2.0) * kExtentScale);
  const auto high = static_cast<std::int32_t>((50.0 + p / 2.0) * kExtentScale);
  record.quad813[0] = record.quad813[1] = low;
  record.quad813[2] = record.quad813[3] = high;
  record.quad814[0] = record.quad814[1] = 0;
  record.quad814[2] = record.quad814[3] = 0x10000;
  record.flags = (record.flags & ~(0xFu << 10)) | (6u << 10) | MapFlagBits(settings);
  SetKind(record, 1);
  record.block815[0] =
      settings.mapScalePercent > 0 ? static_cast<float>(PercentToFactor(settings.mapScalePercent)) : kDefaultMapScale;
  record.picture = image.GetEntry();
  return InstallAndSpread(record, kMapCategoryPicture, 0, recordUndo);
}

int ApplyEnvironmentMap(const ObjectTextSettings& settings, int recordUndo) {
  // The record keeps only a plain reference to the picture, so this handle has to live until the
  // installation has returned.
  const ImageHandle picture = Services().CreateEnvironmentPicture(0, kEnvironmentFormat);
  LinkRecord record{};
  Services().InitMapRecord(&record);
  record.values816to819[0] = static_cast<std::uint16_t>(CurrentObjectHandle);
  record.quad813[0] = record.quad813[1] = 0;
  record.quad813[2] = record.quad813[3] = 0xFFFF;
  record.quad814[0] = record.quad814[1] = 0;
  record.quad814[2] = record.quad814[3] = 0x10000;
  record.flags = (record.flags & ~(0xFu << 10)) | (5u << 10) | MapFlagBits(settings);
  SetKind(record, static_cast<std::uint32_t>(settings.environmentMapKind));
  record.block815[0] = kDefaultMapScale;
  // Falls back to kind 2 when the switch is on without a scale and the object's normals do not
  // differ; the switch bit that MapFlagBits has set is taken out again.
  if (settings.mapSwitch != 0 && settings.mapScalePercent == 0 && ModelHasDifferingNormals(CurrentObjectHandle) == 0) {
    SetKind(record, 2);
    record.flags &= ~(kLinkSwitch | kLinkScaled);
  }
  // A positive scale overrides the kind from the settings. It cannot meet the fallback above,
  // which needs a scale of exactly 0.
  if (settings.mapScalePercent > 0) {
    SetKind(record, 3);
    record.block815[0] = static_cast<float>(PercentToFactor(settings.mapScalePercent));
  }
  record.picture = picture.GetEntry();
  return InstallAndSpread(record, kMapCategoryEnvironment, 1, recordUndo);
}

int InstallMapLink(const LinkRecord* newRecord, const LinkRecord*, int pass, int mode) {
  const std::int16_t start = CurrentObjectHandle;
  if (newRecord == nullptr || mode != 0 || (pass != 0 && pass != 1)) return -1;
  const ObjectRecord* startRecord = GetObjectRecord(start);
  if (startRecord == nullptr || !ObjectInUse(*startRecord)) return -1;
  const bool startIsGroup = ObjectKind(*startRecord) == kKindGroup;
  // Pass 0 installs a picture map and treats the environment links first; pass 1 does it the other
  // way round.
  const MapSet& other = pass == 0 ? kEnvironmentSet : kPictureSet;
  const MapSet& own = pass == 0 ? kPictureSet : kEnvironmentSet;

  // Read before any list changes, since the first pass may free or move the links it looks at.
  const std::int32_t reference = ReferenceLink(start, other);
  const std::uint16_t referenceOwner = reference >= 0 ? OwnerOf(*GetLinkRecord(reference)) : 0xFFFF;
  const std::vector<std::int16_t> meshes = SubtreeMeshes();

  Room room;
  // Without a reference the first pass only removes links and needs no room.
  if (reference >= 0) CountRoom(meshes, other.categories, room);
  CountRoom(meshes, own.categories, room);
  // Everything that can run out is reserved here, while the lists are still unchanged. The limit
  // 0x7FFF is also the largest value a model's 16-bit firstLinkEntry can take.
  if (ReserveExactRoom(LinkIndexTable, room.entries, sizeof(std::uint16_t), 0x7FFF) != 0 ||
      ReserveExactRoom(VectorRecordTable, room.vectors, sizeof(ModelNormal), 0x1FFFFFFF) != 0 ||
      (FindFreeLinkRecord() < 0 && ReserveLinkRecordPool(1) != 0)) {
    ReleaseRoom();
    return -1;
  }

  // After a failure the loops still run to their end but spread nothing more, so the flag updates,
  // the return to the start object and the release of room still take place.
  bool ok = true;
  // With no reference, source is -1 and keptOwner 0xFFFF, so links of the other set with any real
  // owner are taken off. The shared flag is used only when the start object is not a group.
  const Pass first{other, reference, referenceOwner, false, !startIsGroup};
  for (const std::int16_t h : meshes) {
    SetCurrentObject(h);
    ok = ok && SpreadOnMesh(h, first);
  }

  LinkRecord stored = *newRecord;
  // The second pass adds one use for each entry it writes, so three models that take the link on
  // leave a count of 3.
  stored.useCount = 0;
  std::int32_t number = -1;
  // Cannot run out of records: one was free or added above, and the first pass adds only entries
  // for an existing record.
  AllocLinkRecord(&stored, &number);
  const Pass second{own, number, 0, true, false};
  for (const std::int16_t h : meshes) {
    SetCurrentObject(h);
    ok = ok && SpreadOnMesh(h, second);
    if (ok) PrepareMeshForMaps(h);
  }

  LinkRecord* installed = GetLinkRecord(number);
  installed->flags |= kLinkInUse;
  // Called once for the record, however many entries name it, just as ChangeLinkUses releases the
  // picture once, with the last use.
  Services().AdjustMapImageUse(installed, 1);
  SetCurrentObject(start);
  // A group's own flags are updated first, with 1; each mesh follows with 0.
  if (startIsGroup) UpdateObjectMapFlags(1);
  for (const std::int16_t h : meshes) {
    SetCurrentObject(h);
    UpdateObjectMapFlags(0);
  }
  SetCurrentObject(start);
  ReleaseRoom();
  return ok ? 0 : -1;
}
