/*
 * Turns the regions recorded for each outline group into polygons, either as separate front, side
 * and back objects under one group or inside the bevelled object itself. An entry is found by its
 * group's first polygon: slot 0 holds the first walls and slot 1 the outline they end in, slots 2
 * and 3 the same for the back bevel. RegionsToScratchPolygons works from the current object, so
 * that has to be set first. The vertex index in a region's points decides which vertices are
 * shared, and is therefore reset or copied between steps. Outline polygons are deleted only after
 * the new ones are in.
 */
#include "solids/bevel_parts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>

#include "geometry/matrix4.h"
#include "geometry/model_store.h"
#include "geometry/object_grouping.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "solids/edge_smoothing.h"
#include "solids/outline_loops.h"

namespace {

// Set on a polygon that continues the group of the one before it.
constexpr std::uint32_t kHoleFlag = 0x2;
constexpr std::uint32_t kFacingFlag = 0x40;
// A passing mark: cleared on every polygon before a deletion, then set on the chosen ranges alone.
constexpr std::uint32_t kDeletionMark = 0x80;
constexpr std::uint8_t kBevelMaterial = 12;
constexpr int kUndoCreated = 16;
constexpr int kUndoHierarchy = 38;
constexpr int kAnimAttached = 18;
// The longest name that still takes a suffix; NameBevelPart leaves longer ones as they are.
constexpr std::size_t kShortName = 23;

std::int16_t ModelOf(std::int16_t handle) { return GetObjectRecord(handle)->dataIndex; }

// The bevel's surface settings of a model: material kind 12, flag 0x4 cleared.
void MarkBevelled(std::int16_t model) {
  ModelRecord* record = GetModelRecord(model);
  record->byteValue = kBevelMaterial;
  ClearModelFlag4(model);
}

// Flips the facing of every polygon the model has at this moment, so it must run before walls are
// added to the same model, or they would be turned too. A second call undoes the first.
void ToggleFacing(std::int16_t model) {
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t p = 0; p < count; ++p) GetModelPolygon(model, p)->flags ^= kFacingFlag;
}

// Sets every point back to -1, no vertex yet, so that regions written to another object do not
// carry over vertex numbers from the last one. Loops without edges are passed over.
void ResetPointIndexes(SolidFace* regions) {
  for (SolidFace* f = regions; f != nullptr; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      if (e == nullptr) continue;
      do {
        e->start->index = -1;
        e = e->next;
      } while (e != l->first);
    }
  }
}

// Points of the second walls at the very positions of first-wall points
// take those points' vertices.
void AdoptSeamIndexes(SolidFace* from, SolidFace* to) {
  // Keyed by exact coordinates, without a tolerance, so a point that differs in the last bit is
  // not joined. Where several points lie at one position the first index stays, since emplace does
  // not replace it.
  std::map<std::array<double, 3>, std::int16_t> seam;
  for (SolidFace* f = from; f != nullptr; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      do {
        // Negative means no vertex yet: the first walls must already be written to the target, or
        // the seam comes out empty.
        if (e->start->index >= 0) seam.emplace(std::array<double, 3>{e->start->x, e->start->y, e->start->z}, e->start->index);
        e = e->next;
      } while (e != l->first);
    }
  }
  for (SolidFace* f = to; f != nullptr; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      do {
        const auto found = seam.find({e->start->x, e->start->y, e->start->z});
        if (found != seam.end()) e->start->index = found->second;
        e = e->next;
      } while (e != l->first);
    }
  }
}

// Adds regions to the current object, sharing points as vertices.
void AddShared(std::int16_t target, SolidFace* regions, int orientation, int redraw) {
  // With nothing to add the current object is left alone, so a caller cannot count on target being
  // current afterwards.
  if (regions == nullptr) return;
  SetCurrentObject(target);
  RedrawEdit();
  RegionsToScratchPolygons(regions, orientation, 0, -1, redraw);
}

// Deletes the polygons of the given groups of the current object's model.
void DeleteGroups(std::int16_t model, const std::vector<std::pair<std::int32_t, std::int32_t>>& groups,
                  const std::vector<bool>& chosen, int redraw) {
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t p = 0; p < count; ++p) GetModelPolygon(model, p)->flags &= ~kDeletionMark;
  // All groups are marked before the one deletion, because deleting them one by one could shift
  // the numbers in the ranges still to come. Both ends of a range belong to it.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!chosen[g]) continue;
    for (std::int32_t p = groups[g].first; p <= groups[g].second && p < count; ++p) {
      GetModelPolygon(model, p)->flags |= kDeletionMark;
    }
  }
  std::int32_t removed = 0;
  DeleteMarkedPolygons(model, count, &removed, redraw);
}

// Narrows the key just as BevelOutlineGroup does when it records an entry, so that both agree.
BevelResultEntry* EntryOf(BevelResultTable& table, std::int32_t key) {
  return table.FindBevelResultEntry(static_cast<std::int16_t>(key));
}

}  // namespace

// Puts each outline together with the holes that follow it, as inclusive polygon ranges. Outline,
// hole, hole, outline gives (0, 2) and (3, 3). A hole in first place starts a group of its own,
// and a model without polygons gives an empty list.
std::vector<std::pair<std::int32_t, std::int32_t>> OutlineGroupRanges(std::int16_t model) {
  std::vector<std::pair<std::int32_t, std::int32_t>> groups;
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t p = 0; p < count; ++p) {
    if ((GetModelPolygon(model, p)->flags & kHoleFlag) != 0 && !groups.empty()) {
      groups.back().second = p;
    } else {
      groups.emplace_back(p, p);
    }
  }
  return groups;
}

// Each of the first three bytes c becomes 255 - c, so 200, 30, 0 gives 55, 225, 255; the fourth is
// passed through.
void InvertedColor(const std::uint8_t in[4], std::uint8_t out[4]) {
  for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(255 - in[c]);
  out[3] = in[3];
}

// The suffix goes on the group's name, or on the part's own when part and group are the same
// object. The length test looks at the part's present name, not at the joined one.
void NameBevelPart(std::int16_t part, std::int16_t group, const char* suffix) {
  ObjectRecord* record = GetObjectRecord(part);
  if (std::strlen(record->name) > kShortName) return;
  const char* base = part == group ? record->name : GetObjectRecord(group)->name;
  // The joined name is cut to the record's field, as every object name is.
  const std::string name = std::string(base) + suffix;
  // Room is left for the closing zero, and the rest of the field is cleared so that nothing of a
  // longer old name remains.
  const std::size_t length = std::min(name.size(), sizeof record->name - 1);
  std::memcpy(record->name, name.data(), length);
  std::memset(record->name + length, 0, sizeof record->name - length);
}

// The target must already be the current object. An angle above 0 takes flip as it is, any other
// its opposite; back outlines are passed the negated angle and so face the other way.
void AddRegionsToObject(SolidFace* slot, int flip, double angle, int redraw) {
  if (slot == nullptr) return;
  RedrawEdit();
  RegionsToScratchPolygons(slot, angle > 0 ? flip : (flip == 0 ? 1 : 0), 0, 0, redraw);
}

// Kind 0 takes the first walls, 1 the front outline, any other the back outline in slot 3, and
// only for the group of the given key. Returns -1 when there is no entry, the slot is empty or no
// object came of it. On success the part is left as the current object, so a caller that goes on
// with source must set it again.
std::int16_t MakeBevelPart(BevelResultTable& table, int orientation, std::int16_t source, int kind, int withUndo,
                           int vertexMode, std::int32_t firstGroupKey) {
  SetCurrentObject(source);
  RedrawEdit();
  BevelResultEntry* entry = EntryOf(table, firstGroupKey);
  SolidFace* regions = entry == nullptr ? nullptr : entry->slots[kind == 0 ? 0 : (kind == 1 ? 1 : 3)];
  if (regions == nullptr) return -1;
  Matrix4 world;
  GetObjectWorldMatrix(source, 0, &world);
  if (RegionsToScratchPolygons(regions, orientation, 1, vertexMode) != 0) return -1;
  const std::int16_t part = CurrentObjectHandle;
  // An unchanged current object means no part was made; going on would overwrite the source's own
  // transform.
  if (part == source) return -1;
  // The points were written in the source's model space: the part takes its place in the world.
  GetObjectRecord(part)->transform = world;
  std::memcpy(GetObjectRecord(part)->color, GetObjectRecord(source)->color, 4);
  if (withUndo != 0) Services().RecordUndo(kUndoCreated, part, {});
  MarkBevelled(ModelOf(part));
  // ClassifyMeshEdges is given no object, so the part has to be current.
  SetCurrentObject(part);
  ClassifyMeshEdges(0);
  return part;
}

// Works on the current object s. One-sided, s itself stays as the back part; two-sided, s is
// deleted once both caps exist, or keeps the walls when one is missing. The new group, or s
// without one, ends up selected and current, except that a one-sided bevel whose grouping fails
// only makes s current again.
void AssembleBevelParts(BevelResultTable& table, const BevelAssembly& settings) {
  const std::int16_t s = CurrentObjectHandle;
  SetCurrentObject(s);
  GeometryServices& services = Services();
  const int flip = settings.flip;
  // Front and first walls use orient, the back bevel's walls orient2. With flip 0 and a0 -1.5708,
  // orient is 1 and orient2 is 0.
  const int orient = settings.a0 > 0.0f ? flip : (flip == 0 ? 1 : 0);
  const int orient2 = settings.a0 < 0.0f ? flip : (flip == 0 ? 1 : 0);
  const std::int32_t key = settings.groups.empty() ? 0 : settings.groups.front().first;
  BevelResultEntry* first = EntryOf(table, key);
  const std::int16_t parent = GetParentHandle(s);
  std::int16_t front = -1, side = -1, back = -1, group = -1;
  const auto colourSide = [&] {
    if (settings.invertSideColor != 0 && side >= 0) {
      std::uint8_t colour[4];
      InvertedColor(GetObjectRecord(s)->color, colour);
      std::memcpy(GetObjectRecord(side)->color, colour, 4);
    }
  };

  if (settings.bothSides == 0) {
    if (settings.a0 < 0.0f) ToggleFacing(ModelOf(s));
    front = MakeBevelPart(table, orient, s, 1, settings.withUndo, -1, key);
    // The walls go into an object of their own, where vertex numbers from s or the front mean
    // nothing.
    if (first != nullptr) ResetPointIndexes(first->slots[0]);
    side = MakeBevelPart(table, orient, s, 0, settings.withUndo, 1, key);
    colourSide();
    MarkBevelled(ModelOf(s));
    // Without a front the side leads the group and below takes the front's suffix.
    group = GroupObjects(-1, front >= 0 ? front : side);
    if (group < 0) {
      SetCurrentObject(s);
      return;
    }
    if (front >= 0) AttachObjectToParent(group, s);
    TheSelectionManager().Select(group, 1);
    if (front >= 0) NameBevelPart(front, group, " - front");
    if (side >= 0) {
      if (front >= 0) AttachObjectToParent(group, side);
      NameBevelPart(side, group, front >= 0 ? " - side" : " - front");
    }
    if (settings.withUndo != 0) {
      services.RecordUndo(kUndoCreated, group, {});
      // Only the call flagged as last records the listed objects' hierarchy, so the list is not
      // entered again for each object.
      if (settings.lastOfList) {
        for (const std::int16_t h : settings.undoList) services.RecordUndo(kUndoHierarchy, h, {});
      }
    }
    if (parent >= 0) {
      AttachObjectToParent(parent, group);
      services.AnimRecordChange(kAnimAttached, group, {});
    }
    AttachObjectToParent(group, s);
    NameBevelPart(s, group, " - back");
  } else {
    front = MakeBevelPart(table, orient, s, 1, settings.withUndo, -1, key);
    if (front >= 0) {
      group = GroupObjects(-1, front);
      NameBevelPart(front, group, " - front");
    }
    back = MakeBevelPart(table, orient == 0 ? 1 : 0, s, 2, settings.withUndo, -1, key);
    if (back >= 0 && group < 0) group = GroupObjects(-1, back);
    if (back >= 0) NameBevelPart(back, group, " - back");
    if (front >= 0 && back >= 0) {
      if (first != nullptr) ResetPointIndexes(first->slots[0]);
      side = MakeBevelPart(table, orient, s, 0, settings.withUndo, 1, key);
      colourSide();
      if (side >= 0) NameBevelPart(side, group, " - side");
    } else {
      // Without both caps s keeps the walls, so no side face is lost.
      NameBevelPart(s, s, " - front");
      // From here on side == s is the sign that s holds the walls and must not be deleted.
      side = s;
      if (first != nullptr) AddShared(s, first->slots[0], orient, settings.redraw);
    }
    // Each group's second walls meet its first ones along the outline: the
    // seam shares their vertices, so the side part stays closed.
    for (std::size_t g = 0; g < settings.groups.size() && side >= 0; ++g) {
      BevelResultEntry* entry = EntryOf(table, settings.groups[g].first);
      if (entry == nullptr) continue;
      // The first group's walls are already in side, from MakeBevelPart or the AddShared above;
      // adding them again would double them.
      if (g > 0) {
        // Inside s the points keep the vertices they were read from.
        if (side != s) ResetPointIndexes(entry->slots[0]);
        AddShared(side, entry->slots[0], orient, settings.redraw);
      }
      if (entry->slots[2] == nullptr) continue;
      // The order matters: slot 0 is in side by now, so its points carry side's vertices. Slot 2
      // is cleared of old numbers and then takes those along the seam; a reset after the copy
      // would wipe them out.
      ResetPointIndexes(entry->slots[2]);
      AdoptSeamIndexes(entry->slots[0], entry->slots[2]);
      AddShared(side, entry->slots[2], orient2, settings.redraw);
      SetCurrentObject(s);
    }
    if (group >= 0) {
      // With one cap missing s keeps the walls and joins the group in the side part's place.
      if (side >= 0) AttachObjectToParent(group, side);
      if (back >= 0) AttachObjectToParent(group, back);
      if (parent >= 0) {
        AttachObjectToParent(parent, group);
        services.AnimRecordChange(kAnimAttached, group, {});
      }
      if (settings.withUndo != 0) services.RecordUndo(kUndoCreated, group, {});
    }
  }

  // Later groups go into the parts the first group made.
  for (std::size_t g = 1; g < settings.groups.size(); ++g) {
    BevelResultEntry* entry = EntryOf(table, settings.groups[g].first);
    if (entry == nullptr) continue;
    if (front >= 0) {
      SetCurrentObject(front);
      AddRegionsToObject(entry->slots[1], flip, settings.a0, settings.redraw);
    }
    // Two-sided walls of every group went in with the seam loop above, so only the one-sided case
    // adds them here.
    if (settings.bothSides == 0 && side >= 0) {
      ResetPointIndexes(entry->slots[0]);
      AddShared(side, entry->slots[0], orient, settings.redraw);
    }
    if (back >= 0) {
      SetCurrentObject(back);
      AddRegionsToObject(entry->slots[3], flip, -settings.a0, settings.redraw);
    }
    SetCurrentObject(s);
  }

  if (settings.bothSides != 0 && front >= 0 && back >= 0 && side != s) {
    // s is replaced by its parts.
    if (settings.redraw != 0) services.RenderDeviceForgetObjects(std::span<const std::int16_t>(&s, 1));
    // The parent is recorded before and again after the deletion, which takes s from under it.
    if (settings.withUndo != 0 && parent >= 0) services.RecordUndo(kUndoHierarchy, parent, {});
    TheSelectionManager().Reset();
    // DeleteSelectedObjects works on the selection, so it is narrowed to s alone.
    TheSelectionManager().SelectOnly(s, 1);
    SetCurrentObject(s);
    DeleteSelectedObjects(settings.withUndo, 0, 0);
    if (settings.withUndo != 0 && parent >= 0) services.RecordUndo(kUndoHierarchy, parent, {});
    TheSelectionManager().Reset();
  } else if (settings.bothSides != 0 && side == s) {
    SetCurrentObject(s);
    // The ranges date from before the walls were added, so this relies on new polygons being
    // numbered after the old ones.
    DeleteGroups(ModelOf(s), settings.groups, std::vector<bool>(settings.groups.size(), true), settings.redraw);
    MarkBevelled(ModelOf(s));
  }
  const std::int16_t result = group >= 0 ? group : s;
  SetCurrentObject(result);
  TheSelectionManager().Reset();
  TheSelectionManager().SelectOnly(result, 1);
}

// Adds the regions to the current object itself. A nonzero status from CompleteRegionLists is
// returned before the object is touched; 0 means it was rebuilt and is current again.
int AssembleInPlace(BevelResultTable& table, const BevelAssembly& settings) {
  const std::int16_t s = CurrentObjectHandle;
  SolidFaceList* merged = table.GetMergedResults();
  // The regions each entry held before completion.
  std::vector<SolidFace*> lastOwn;
  // Completion can lengthen these lists, and afterwards an entry's own regions could not be told
  // from the added ones.
  for (SolidFaceList* pair = merged; pair != nullptr; pair = pair->next) lastOwn.push_back(LastRegion(pair->faces));
  const int status = CompleteRegionLists(merged);
  if (status != 0) return status;

  const int flip = settings.flip;
  const int orient = settings.a0 > 0.0f ? flip : (flip == 0 ? 1 : 0);
  const int orient2 = settings.a0 < 0.0f ? flip : (flip == 0 ? 1 : 0);
  const std::int16_t model = ModelOf(s);
  SetCurrentObject(s);
  if (settings.bothSides == 0) {
    // A flat outline stays as the back face; one joined to other polygons goes.
    std::vector<bool> shared;
    // Asked before any wall is added: walls reuse the outline's vertices, so afterwards a free
    // outline would seem joined as well. The group's first polygon answers for the whole group.
    for (const auto& range : settings.groups) shared.push_back(PolygonSharesVertex(model, range.first) != 0);
    // Done before the new polygons arrive, which are already given their facing through orient.
    if (settings.a0 < 0.0f) ToggleFacing(model);
    // Polygons below this number are the old ones, the only ones the deletion further down may
    // mark.
    const std::int32_t before = GetModelRecord(model)->polygonCount;
    // Pairs follow the entries; completed back regions would cover a kept outline twice.
    std::size_t index = 0;
    BevelResultEntry* entry = table.FirstEntry();
    for (SolidFaceList* pair = merged; pair != nullptr && entry != nullptr; pair = pair->next, entry = entry->next, ++index) {
      bool kept = true;
      for (std::size_t g = 0; g < settings.groups.size(); ++g) {
        if (settings.groups[g].first == entry->key) kept = !shared[g];
      }
      SolidFace* last = lastOwn[index];
      SolidFace* rest = last != nullptr ? last->next : nullptr;
      // Cutting the list after the entry's own last region keeps the completed ones from
      // AddShared; the link is put back right after, so the list is whole again.
      if (kept && last != nullptr) last->next = nullptr;
      AddShared(s, pair->faces, orient, settings.redraw);
      if (kept && last != nullptr) last->next = rest;
    }
    SetCurrentObject(s);
    const std::int32_t count = GetModelRecord(model)->polygonCount;
    for (std::int32_t p = 0; p < count; ++p) GetModelPolygon(model, p)->flags &= ~kDeletionMark;
    // With groups (0, 1) and (2, 2) and only the second shared, polygon 2 alone is marked and the
    // first outline stays as the back face.
    for (std::size_t g = 0; g < settings.groups.size(); ++g) {
      if (!shared[g]) continue;
      for (std::int32_t p = settings.groups[g].first; p <= settings.groups[g].second && p < before; ++p) {
        GetModelPolygon(model, p)->flags |= kDeletionMark;
      }
    }
    std::int32_t removed = 0;
    DeleteMarkedPolygons(model, before, &removed, settings.redraw);
  } else {
    if (settings.a0 < 0.0f) ToggleFacing(model);
    // Both halves are added while the outline still exists, since their points refer to its
    // vertices; for that reason no index is reset here. The outline then lies between front and
    // back walls, inside the solid, and every group is deleted whether shared or not.
    for (const auto& range : settings.groups) {
      BevelResultEntry* entry = EntryOf(table, range.first);
      if (entry == nullptr) continue;
      AddShared(s, entry->slots[0], orient, settings.redraw);
      AddShared(s, entry->slots[1], orient, settings.redraw);
      AddShared(s, entry->slots[3], orient2, settings.redraw);
      AddShared(s, entry->slots[2], orient2, settings.redraw);
    }
    SetCurrentObject(s);
    DeleteGroups(model, settings.groups, std::vector<bool>(settings.groups.size(), true), settings.redraw);
  }
  MarkBevelled(ModelOf(s));
  SetCurrentObject(s);
  return 0;
}
