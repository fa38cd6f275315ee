/*
 * Flattens object trees into depth-first lists of records and rebuilds trees from such lists. Walk
 * turns the links into a vector of handles, and WriteSection writes changed copies of those
 * records, with links recast as places in the vector. ReadObjectSection needs to know just whether
 * a child or sibling follows each record; a stack of ancestors tells it where the next object
 * hangs. It works on the global ObjectTable and FirstRootObject, whose state before the read it
 * notes so that DiscardLoadedObjects can go back to it.
 */
#include "scene/object_section.h"

#include <utility>

#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "scene/camera_objects.h"
#include "scene/load_support.h"
#include "scene/scene_records.h"

namespace {

constexpr std::uint8_t kObjectsTag = 5;
// The same bits as three of the animation flags that WriteAnimationState saves; the reader clears
// them together with the animation indexes.
constexpr std::uint32_t kClearedOnLoad = (1u << 24) | (1u << 25) | (1u << 27);

// Depth-first order of the chain from start: each object, its children's
// chain, then its next sibling; false when it nests deeper than 499 levels.
bool Walk(std::int16_t start, bool withSiblings, std::vector<std::int16_t>& out) {
  std::vector<std::int16_t> pending;
  std::int16_t node = start;
  // A tree cannot list more objects than the table holds, so a longer list means a chain that
  // links back on itself, and the loop ends.
  const std::size_t limit = std::size_t{ObjectTable.count} + 1;
  while (node != -1 && out.size() <= limit) {
    // Just the handle is left out; the walk still follows the camera's links to what comes after
    // it.
    if (node != LightCameraHandle) out.push_back(node);
    const ObjectRecord* r = GetObjectRecord(node);
    // An empty stack means the node is on the start's own level, where a group must not run on
    // into its siblings.
    const bool sibling = withSiblings || !pending.empty();
    if (r->firstChild != -1) {
      if (pending.size() >= kMaxObjectNesting) return false;
      // A -1 is pushed as well, so the stack's size is the depth. For a group root with children A
      // and B it holds a single -1 while A and then B are visited; popping that ends the walk.
      pending.push_back(sibling ? r->nextSibling : std::int16_t{-1});
      node = r->firstChild;
      continue;
    }
    node = sibling ? r->nextSibling : -1;
    while (node == -1 && !pending.empty()) {
      node = pending.back();
      pending.pop_back();
    }
  }
  return true;
}

// The next object the file will hold after the skipped camera's place.
std::int16_t PastSkipped(std::int16_t handle) {
  // LightCameraHandle may itself be -1; without the second test the end of a chain would then be
  // looked up as an object.
  return handle == LightCameraHandle && handle != -1 ? GetObjectRecord(handle)->nextSibling : handle;
}

int WriteSection(ByteStream& stream, const std::vector<std::int16_t>& walk, std::int16_t root,
                 std::span<const std::int16_t> modelMap) {
  int failed = stream.WriteUChar(kObjectsTag);
  // The reader divides this length by the header's sizes[0] to get the number of records back, so
  // the two must agree.
  failed |= stream.WriteLong(static_cast<std::uint32_t>(walk.size()) * kNominalSizes[0]);
  // The link fields are written as walk positions, so the bytes do not depend
  // on how the store numbers its objects; readers only test them against -1.
  std::vector<std::int16_t> position(ObjectTable.count, -1);
  // A walk of 7, 3, 9 gives object 7 place 0, object 3 place 1 and object 9 place 2. Objects
  // outside the walk keep -1, so links that leave it are cut.
  for (std::size_t i = 0; i < walk.size(); ++i)
    position[static_cast<std::size_t>(walk[i])] = static_cast<std::int16_t>(i);
  const auto positionOf = [&](std::int16_t h) {
    return h >= 0 && static_cast<std::uint32_t>(h) < ObjectTable.count ? position[static_cast<std::size_t>(h)]
                                                                       : std::int16_t{-1};
  };
  for (const std::int16_t handle : walk) {
    // The changes below go into a copy, so the scene's own links and indexes stay as they are.
    ObjectRecord r = *GetObjectRecord(handle);
    r.partIndex = -1;
    // A scene's file leaves out the selection manager's match mark, which
    // its last filter pass left, so that a project read back writes the same
    // bytes; a group copy keeps it for the previews that read it back at once.
    if (modelMap.empty()) r.flags &= ~kObjectMatched;
    // The left-out camera is stepped over in both directions, so its neighbours are written as
    // linked to each other.
    r.backLink = positionOf(r.backLink == LightCameraHandle && r.backLink != -1 ? GetObjectRecord(r.backLink)->backLink
                                                                                : r.backLink);
    r.nextSibling = positionOf(PastSkipped(r.nextSibling));
    r.firstChild = positionOf(PastSkipped(r.firstChild));
    // Readers give lights and cameras their records' new places.
    if (const std::uint32_t kind = ObjectKind(r); kind != kKindMesh && kind != kKindGroup) r.dataIndex = 0;
    if (!modelMap.empty() && ObjectKind(r) == kKindMesh && r.dataIndex >= 0 &&
        static_cast<std::size_t>(r.dataIndex) < modelMap.size())
      r.dataIndex = modelMap[static_cast<std::size_t>(r.dataIndex)];
    if (handle == root && !modelMap.empty()) {
      // The saved root keeps its place in the world and loads as a top-level
      // object.
      Matrix4 world;
      // Asked with 0, the call gives the ancestors' share of the world matrix, which is why it is
      // still multiplied onto the root's own transform.
      GetObjectWorldMatrix(handle, 0, &world);
      r.transform.Concatenate(world);
      r.nextSibling = -1;
    }
    failed |= WriteObjectRecord(stream, &r);
  }
  return failed != 0 ? -4 : 0;
}

}  // namespace

// The last two arguments must be taken before the first object of the load is made. A lastTop of
// -1 stands for a scene that had no top-level object.
void DiscardLoadedObjects(const std::vector<std::int16_t>& handles, std::int16_t lastTop, std::uint32_t countBefore) {
  for (const std::int16_t h : handles) {
    ObjectRecord* r = GetObjectRecord(h);
    r->flags &= ~(kObjectInUse | kObjectLoading);
    r->backLink = r->nextSibling = r->firstChild = -1;
  }
  if (lastTop != -1) {
    GetObjectRecord(lastTop)->nextSibling = -1;
  } else {
    FirstRootObject = -1;
  }
  // Handles from countBefore up vanish with the count; those below it are freed by their flags
  // alone.
  if (ObjectTable.count > countBefore) ObjectTable.count = countBefore;
}

// For A with child B and next sibling C, n of 0, 1, 2 and 3 gives A, B, C and -1. The second
// system camera counts as a step here, so n is not an index into a SceneObjectWalk vector.
std::int16_t NthObjectDepthFirst(std::int16_t start, int n) {
  std::vector<std::int16_t> stack;
  std::int16_t a = start;
  for (int i = 0; i < n && a != -1; ++i) {
    const ObjectRecord* r = GetObjectRecord(a);
    if (r->firstChild != -1) {
      if (stack.size() >= kMaxObjectNesting) return -1;
      stack.push_back(a);
      a = r->firstChild;
      continue;
    }
    a = r->nextSibling;
    while (a == -1 && !stack.empty()) {
      a = GetObjectRecord(stack.back())->nextSibling;
      stack.pop_back();
    }
  }
  return a;
}

std::vector<std::int16_t> GroupObjectWalk(std::int16_t root) {
  std::vector<std::int16_t> out;
  if (!Walk(root, false, out)) out.clear();
  return out;
}

std::vector<std::int16_t> SceneObjectWalk(std::int16_t first) {
  std::vector<std::int16_t> out;
  if (!Walk(first, true, out)) out.clear();
  return out;
}

int WriteGroupObjectSection(ByteStream& stream, std::int16_t root, std::span<const std::int16_t> modelMap) {
  const std::vector<std::int16_t> walk = GroupObjectWalk(root);
  if (walk.empty()) return -5;
  return WriteSection(stream, walk, root, modelMap);
}

int WriteSceneObjectSection(ByteStream& stream, std::int16_t first) {
  const std::vector<std::int16_t> walk = SceneObjectWalk(first);
  // An empty walk is an error only when there was something to walk; an empty scene still gets a
  // section with zero records.
  if (walk.empty() && first != -1) return -5;
  return WriteSection(stream, walk, -1, {});
}

int ReadObjectSection(ByteStream& stream, const GroupFileHeader& header, int position, std::int16_t modelsBefore,
                      std::vector<std::int16_t>* handles, bool renameLights) {
  handles->clear();
  if (position < 0 || header.sizes[0] <= 0) return 0;
  const std::int32_t size = header.SectionSize(position);
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return 0;
  if (stream.ReadUChar() != kObjectsTag) return 0;
  const std::uint32_t count = stream.ReadLong() / static_cast<std::uint32_t>(header.sizes[0]);
  // Count comes from the nominal size, but the check below uses the size of the layout that is
  // really read. The 5 it takes off is the tag byte and the four-byte length.
  const std::int64_t recordSize = header.variant == 2 ? kObjectRecordOldSize : kObjectRecordSize;
  // The records must lie within the section before any object is made.
  if (stream.GetError() != 0 || std::int64_t{count} * recordSize > std::int64_t{size} - 5) return 0;

  const std::uint32_t countBefore = ObjectTable.count;
  const std::int16_t lastTop = LastTopLevelObject();
  // Ancestors whose children are being read, with whether a sibling follows
  // each.
  std::vector<std::pair<std::int16_t, bool>> ancestors;
  std::int16_t previous = -1;
  bool previousChild = false, previousSibling = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    ObjectRecord r{};
    const int failed = header.variant == 2 ? ReadObjectRecordOld(stream, &r) : ReadObjectRecord(stream, &r);
    const std::int16_t handle = failed == 0 ? AllocObjectRecord() : std::int16_t{-1};
    if (handle < 0) {
      DiscardLoadedObjects(*handles, lastTop, countBefore);
      return 0;
    }
    // Taken before both links are cleared below; these two flags are all that the file's link
    // values are used for.
    const bool childFollows = r.firstChild != -1, siblingFollows = r.nextSibling != -1;
    switch (ObjectKind(r)) {
      case kKindMesh:
        // File places start at 1: with modelsBefore 20, a mesh that stores 3 gets model 22.
        r.dataIndex = static_cast<std::int16_t>(r.dataIndex + modelsBefore - 1);
        break;
      case kKindGroup:
        r.dataIndex = -1;
        break;
      default:
        r.dataIndex = 0;
        break;
    }
    // The name is used as a C string below, and a file can fill the whole array.
    r.name[sizeof r.name - 1] = '\0';
    r.animIndexA = r.animIndexB = 0, r.animCursor = 0, r.animValue = 0, r.animFirst = 0;
    r.flags = (r.flags & ~kClearedOnLoad) | kObjectInUse | kObjectLoading;
    if (r.partIndex != -1) --r.partIndex;
    r.nextSibling = r.firstChild = -1;

    std::int16_t attachTo = previous;
    bool asChild = false;
    if (i == 0) {
      attachTo = lastTop;
    } else if (previousChild) {
      if (ancestors.size() >= kMaxObjectNesting) {
        DiscardLoadedObjects(*handles, lastTop, countBefore);
        return 0;
      }
      // The previous object's sibling flag is kept, since its sibling comes only after the whole
      // subtree now starting.
      ancestors.emplace_back(previous, previousSibling);
      asChild = true;
    } else if (!previousSibling) {
      // The previous object was a leaf and the last of its siblings, so climb to the nearest
      // ancestor that still awaits one. If A has child B and sibling C, C finds A on the stack and
      // becomes its next sibling.
      attachTo = -1;
      while (!ancestors.empty() && attachTo == -1) {
        if (ancestors.back().second) attachTo = ancestors.back().first;
        ancestors.pop_back();
      }
      // No ancestor awaits a sibling, so the tree was already complete and this record has no
      // place.
      if (attachTo == -1) {
        DiscardLoadedObjects(*handles, lastTop, countBefore);
        return 0;
      }
    }
    // The back link names the parent for a first child and the previous sibling otherwise.
    r.backLink = attachTo;
    *GetObjectRecord(handle) = r;
    const std::uint32_t kind = ObjectKind(r);
    if (kind == kKindMesh || kind == kKindGroup || (renameLights && kind == kKindLight))
      MakeLoadedNameUnique(r.name, handle, ObjectTable.count);
    if (attachTo == -1) {
      FirstRootObject = handle;
    } else if (asChild) {
      GetObjectRecord(attachTo)->firstChild = handle;
    } else {
      GetObjectRecord(attachTo)->nextSibling = handle;
    }
    handles->push_back(handle);
    previous = handle;
    previousChild = childFollows, previousSibling = siblingFollows;
  }
  // The new objects still carry kObjectLoading at this point.
  return 1;
}
