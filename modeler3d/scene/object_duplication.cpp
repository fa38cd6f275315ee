/*
 * Copies the selected objects with their children, models, lights, parts and animation, either
 * shifted by an offset or mirrored at the bottom edge of the selection. CopySelection runs the
 * loop: CopyObject makes the copy, CopyAnimation and CopyChildren complete it, and SelectCopies
 * finally selects the results. A duplicate keeps its geometry and gets a new transform, while a
 * mirrored copy has world position and reflection baked into its points under an identity
 * transform. MirrorEdge carries the mirror line from CopySelection to BuildMirrorMatrix and must
 * be set before anything is copied with bake.
 */
#include "scene/object_duplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_deletion.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_naming.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "geometry/vector_records.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"

// Two screen points, x1, y1, x2, y2, that span the mirror line.
std::int32_t MirrorEdge[4] = {0, 0, 0, 0};

namespace {

constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoCreated = 16;
constexpr int kUndoAnimation = 30;
constexpr int kAnimObjectCreated = 30;
constexpr int kDuplicateCommand = 1024;
constexpr int kMirrorCommand = 1025;
constexpr int kNameDuplicate = 0;
constexpr int kNameMirror = 1;
constexpr std::uint32_t kMirroredBit = 0x100;
constexpr std::uint32_t kAnimationBits = 0x1000000 | 0x2000000 | 0x8000000;
constexpr std::uint32_t kAnimationCopied = 0x2000000;
constexpr std::uint32_t kModelBoxValid = 0x4;
constexpr double kRadiansToDegrees = 1.0 / kDegreesToRadians;

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

Vector3 Through(const Matrix4& m, const Vector3& v) {
  // The result is built in a local, so callers can assign it back to the vector they passed in.
  Vector3 out{};
  m.TransformPoint(out, v);
  return out;
}

bool InUse(std::int16_t handle) {
  const ObjectRecord* record = GetObjectRecord(handle);
  return record != nullptr && ObjectInUse(*record);
}

// Takes the object out of its sibling chain (or the top level).
void Unlink(std::int16_t handle) {
  // backLink names either the parent or the previous sibling; which one shows in whether that
  // object's firstChild is this handle. The object's own children stay attached.
  ObjectRecord* record = GetObjectRecord(handle);
  const std::int16_t back = record->backLink;
  const std::int16_t next = record->nextSibling;
  if (FirstRootObject == handle) {
    FirstRootObject = next;
  } else if (back != -1) {
    ObjectRecord* previous = GetObjectRecord(back);
    if (previous->firstChild == handle) previous->firstChild = next;
    else previous->nextSibling = next;
  }
  if (next != -1) GetObjectRecord(next)->backLink = back;
  record->backLink = record->nextSibling = -1;
}

// Link mode 1: the anchor's first child; 2: the anchor's next sibling.
void Attach(std::int16_t anchor, std::int16_t copy, int linkMode) {
  // If B is the first child of A, attaching C in mode 1 gives A, C, B: C points on to B and B's
  // backLink becomes C. The copy's old links are overwritten, so it must be out of its former
  // chain by now.
  ObjectRecord* anchorRecord = GetObjectRecord(anchor);
  ObjectRecord* record = GetObjectRecord(copy);
  const std::int16_t displaced = linkMode == 1 ? anchorRecord->firstChild : anchorRecord->nextSibling;
  if (linkMode == 1) anchorRecord->firstChild = copy;
  else anchorRecord->nextSibling = copy;
  record->backLink = anchor;
  record->nextSibling = displaced;
  if (displaced != -1) GetObjectRecord(displaced)->backLink = copy;
}

bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::int64_t n) {
  if (table.count + n <= table.capacity) return true;
  // Success needs both a zero result and enough capacity afterwards.
  return reserve(static_cast<std::int32_t>(table.count + n - table.capacity)) == 0 && table.count + n <= table.capacity;
}

// A copy of a link record for a model of its own: the map's matrix follows
// the geometry (through the inverse of the placement).
std::int32_t OwnLinkRecord(std::uint16_t number, const Matrix4& inverse) {
  LinkRecord record{};
  if (GetLinkRecordCopy(&record, number) != 0) return -1;
  Matrix4 map{};
  std::memcpy(map.m, record.block815, sizeof map.m);
  map.Concatenate(inverse);
  std::memcpy(record.block815, map.m, sizeof map.m);
  // The count starts at zero because CopyModel adds the uses for the whole link list once it is
  // filled in.
  record.useCount = 0;
  record.flags &= ~kLinkSharedFlag;
  std::int32_t copy = -1;
  return AllocLinkRecord(&record, &copy) == 0 ? copy : -1;
}

// The copy's light record: position and target through the placement.
int CopyLight(const ObjectRecord& source, const Matrix4& placement, std::int16_t* index) {
  // The index is set only on success, so CopyObject's clean-up deletes a light only if one was
  // made.
  LightRecord light{};
  if (source.dataIndex < 0 || GetLightRecordCopy(static_cast<std::uint16_t>(source.dataIndex), &light) != 0) return -1;
  light.position = Through(placement, light.position);
  light.target = Through(placement, light.target);
  std::uint16_t added = 0;
  if (AppendLightRecord(&added, &light) != 0) return -1;
  *index = static_cast<std::int16_t>(added);
  return 0;
}

// The copy's part record and entries through the placement; a mirror turns
// each entry's fourth value v into 1 - v.
int CopyPart(const ObjectRecord& source, std::int16_t owner, const Matrix4& placement, bool mirror,
             std::int16_t* part) {
  PartRecord record{};
  if (GetPartRecordCopy(source.partIndex, &record) != 0) return -1;
  // The part is assembled in the scratch part; from here on it is either cancelled, when the
  // entries do not fit, or committed under a new index.
  std::uint32_t capacity = 0;
  if (SizeScratchBuffers(&capacity) != kScratchPart) return -1;
  if (record.entryCount > capacity) {
    CancelScratchPart();
    return -1;
  }
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry{};
    GetPartEntryCopy(source.partIndex, i, &entry);
    const Vector3 moved = Through(placement, Vector3{entry.x, entry.y, entry.z});
    entry.x = moved.x;
    entry.y = moved.y;
    entry.z = moved.z;
    // A value of 0.25 becomes 0.75.
    if (mirror) entry.w = 1.0f - entry.w;
    SetPartEntry(kScratchPart, i, &entry);
  }
  for (Vector3* point : {&record.tripleA, &record.tripleB, &record.boxMin, &record.boxMax, &record.tripleC})
    *point = Through(placement, *point);
  record.owner = owner;
  SetPartRecord(kScratchPart, &record);
  return CommitScratchPart(part);
}

// The placement of a copy: with bake, the source's world matrix and then the mirror.
Matrix4 Placement(std::int16_t source, bool bake) {
  // Without bake the identity leaves the points as they are, and the copy keeps the source's
  // transform.
  Matrix4 placement{};
  placement.SetIdentity();
  if (!bake) return placement;
  Matrix4 ancestors{};
  GetObjectWorldMatrix(source, 0, &ancestors);
  // Own transform times the ancestors' matrix takes the points to world coordinates, where the
  // mirror matrix applies.
  GetObjectRecord(source)->transform.MultiplyInto(placement, ancestors);
  Matrix4 mirror{};
  BuildMirrorMatrix(&mirror);
  placement.Concatenate(mirror);
  return placement;
}

// Redraws the copy's tree and brings its animation up to date.
void ShowCopy(std::int16_t copy) {
  Services().InvalidateObjectInView(copy);
  Services().AnimUpdateObjectTree(copy, 0);
}

void SelectCopies(const std::vector<std::int16_t>& copies) {
  SelectionManager& manager = TheSelectionManager();
  manager.Reset();
  for (const std::int16_t h : copies) {
    // -1 marks a source whose copy failed or that the loop did not reach.
    if (h == -1) continue;
    ObjectRecord* record = GetObjectRecord(h);
    record->state &= ~kStateScreenRectValid;
    record->flags &= ~(kObjectSelected | kObjectMatched);
    manager.Select(h, 0);
  }
  SceneChangedFlag = 1;
}

// Keeps the active camera's transform across copying: making copies current
// and redrawing them must not move the view.
class KeptCameraTransform {
 public:
  // If the transform cannot be read, kept_ is false and the destructor leaves the camera alone.
  KeptCameraTransform() : kept_(GetCameraTransform(&saved_) == 0) {}
  ~KeptCameraTransform() {
    if (kept_) SetCameraTransform(&saved_);
  }
  KeptCameraTransform(const KeptCameraTransform&) = delete;
  KeptCameraTransform& operator=(const KeptCameraTransform&) = delete;

 private:
  // saved_ must stay declared before kept_: members are initialised in this order, and kept_'s
  // initialiser fills saved_. Swapped, saved_ would be cleared after the transform had been stored
  // in it.
  Matrix4 saved_{};
  bool kept_;
};

// The loop that Duplicate and Mirror share: one copy per selected object.
void CopySelection(const float offset[3], bool mirror, int redraw, int recordUndo) {
  SelectionManager& manager = TheSelectionManager();
  const int n = manager.Count(IsObjectSelected);
  if (n == 0) return;
  // The handles are listed before the first copy is made, since CopyObject changes the selection
  // when it bakes.
  const std::unique_ptr<std::int16_t[]> list = manager.List(IsObjectSelected);
  if (list == nullptr) return;
  std::vector<std::int16_t> copies(static_cast<std::size_t>(n), -1);
  std::optional<KeptCameraTransform> mirrorCamera;
  if (mirror) {
    mirrorCamera.emplace();
    // The bounds are read once for the same reason. With left 10, right 110 and bottom 200 the
    // line runs from (10,200) to (110,200).
    const WindowRect bounds = manager.GetBoundsRect(0);
    MirrorEdge[0] = bounds.left;
    MirrorEdge[1] = bounds.bottom;
    MirrorEdge[2] = bounds.right;
    MirrorEdge[3] = bounds.bottom;
  }
  // One undo group spans the loop, and it is closed below even when a copy fails and the loop
  // breaks off.
  if (recordUndo != 0) Services().RecordUndo(kUndoGroupOpen, -1, {});

  for (int i = 0; i < n; ++i) {
    const std::int16_t source = list[static_cast<std::size_t>(i)];
    std::optional<KeptCameraTransform> camera;
    // A duplicate restores the camera after each object, a mirror once at the end of the function.
    if (!mirror) camera.emplace();
    SetCurrentObject(source);
    std::int16_t copy = -1;
    // The anchor is looked up anew for each object, so each copy goes behind the one made before
    // it.
    if (CopyObject(LastTopLevelObject(), source, &copy, 2, mirror ? 1 : 0, recordUndo) != 1) break;
    copies[static_cast<std::size_t>(i)] = copy;
    // The offset goes in before the ancestors' matrix is applied below, so a parent scaled by 2
    // doubles the shift. A mirrored copy needs neither step, its points being in world coordinates
    // already.
    if (!mirror) GetObjectRecord(copy)->transform.Translate(offset[0], offset[1], offset[2]);
    Services().AnimRecordChange(kAnimObjectCreated, copy, {});
    CopyAnimation(copy, source);
    // The result is held back until line-up and redraw are done, so a copy with an incomplete
    // subtree is still placed and shown before the loop ends.
    const int children = CopyChildren(copy, source, mirror ? 1 : 0, recordUndo);
    if (!mirror) {
      // The copy sits at the top level: its source's ancestors are folded into its matrix.
      Matrix4 ancestors{};
      GetObjectWorldMatrix(source, 0, &ancestors);
      ObjectRecord* record = GetObjectRecord(copy);
      record->transform.MultiplyInto(record->transform, ancestors);
    }
    // The camera goes back before the copy becomes current and is drawn.
    camera.reset();
    // Needed after a mirror too, because copying the children left the last of them current.
    SetCurrentObject(copy);
    if (mirror || redraw != 0) ShowCopy(copy);
    if (children != 1) break;
    if (redraw != 0) RecalcCameraView(1);
  }

  if (recordUndo != 0) {
    Services().RecordUndo(kUndoGroupClose, -1, {});
    Services().SetLastCommandId(mirror ? kMirrorCommand : kDuplicateCommand);
  }
  // Runs after a failure as well, so the copies that were made end up selected.
  SelectCopies(copies);
}

}  // namespace

void DuplicateSelectedObjects(const float offset[3], int redraw, int recordUndo) {
  CopySelection(offset, false, redraw, recordUndo);
}

void MirrorSelectedObjects(int, int, int redraw, int recordUndo) {
  // The mirror path does not read the offset; its line comes from the selection's bounds, and the
  // first two arguments are ignored.
  const float none[3] = {0, 0, 0};
  CopySelection(none, true, redraw, recordUndo);
}

int CopyObject(std::int16_t anchor, std::int16_t source, std::int16_t* copy, int linkMode, int bake,
               int recordUndo) {
  // Refusals up to the creation of the object return 0 with nothing made.
  ObjectRecord original{};
  if (GetObjectRecordCopy(source, &original) != 0 || !ObjectInUse(original) || !InUse(anchor) ||
      (linkMode != 1 && linkMode != 2))
    return 0;
  const Matrix4 placement = Placement(source, bake != 0);
  const std::int16_t handle = CreateObject(kCreateKeepCounter | kCreateNoAnimation | kCreateKeepName, -1, -1);
  if (handle < 0) return 0;
  // The new record is taken out of its chain at once and attached only after the last step that
  // can fail, so takeBack has no links to repair.
  Unlink(handle);

  // A failed step takes back the record and whatever was made for it.
  std::int16_t light = -1;
  std::int16_t model = -1;
  const auto takeBack = [&]() {
    // light and model stay -1 until they are made, so only existing ones are deleted. dataIndex is
    // set first because DeleteLightRecord is given the object, not the light.
    ObjectRecord* created = GetObjectRecord(handle);
    created->dataIndex = light;
    if (light >= 0) DeleteLightRecord(handle);
    if (model >= 0) DeleteModel(99, model);
    created->flags &= ~kObjectInUse;
    SetCurrentObject(source);
    return 0;
  };

  std::int16_t dataIndex = original.dataIndex;
  const std::uint32_t kind = ObjectKind(original);
  if (kind == kKindLight) {
    if (CopyLight(original, placement, &light) != 0) return takeBack();
    dataIndex = light;
  } else if ((kind == kKindMesh || kind == kKindGroup) && original.dataIndex >= 0) {
    // A mesh or group with a negative dataIndex has no model to copy and keeps that value.
    model = CopyModel(source, placement, bake);
    if (model < 0) return takeBack();
    dataIndex = model;
  }
  std::int16_t part = original.partIndex;
  if (original.partIndex >= 0 && CopyPart(original, handle, placement, bake != 0, &part) != 0) return takeBack();

  // The source's record is the base, and what must not be shared is replaced: the links, the
  // animation fields, the selection flags and the indexes of copied data. The name of the created
  // record is kept until DeriveObjectName sets the new one.
  ObjectRecord record = original;
  std::memcpy(record.name, GetObjectRecord(handle)->name, sizeof record.name);
  // The points already carry the world matrix, so keeping the transform would apply it twice.
  if (bake != 0) record.transform.SetIdentity();
  record.pointA = Through(placement, original.pointA);
  record.pointB = Through(placement, original.pointB);
  // An all-zero pivot stays zero instead of moving with the geometry.
  if (!IsZero(original.pivot)) record.pivot = Through(placement, original.pivot);
  record.dataIndex = dataIndex;
  record.partIndex = part;
  record.backLink = record.nextSibling = record.firstChild = -1;
  record.animValue = 0;
  record.animCursor = 0;
  record.animFirst = 0;
  record.animIndexA = record.animIndexB = 0;
  record.flags &= ~(kObjectSelected | kObjectMatched);
  record.state &= ~kStateScreenRectValid;
  // Toggled rather than set: mirroring an object that is already mirrored clears the bit.
  if (bake != 0) record.flags ^= kMirroredBit;
  if (SetObjectRecord(handle, &record) != 0) return takeBack();
  DeriveObjectName(source, handle, bake != 0 ? kNameMirror : kNameDuplicate);
  Attach(anchor, handle, linkMode);
  *copy = handle;

  if (bake != 0) {
    // This replaces the user's selection; SelectCopies sets the final one.
    TheSelectionManager().SelectOnly(handle, 0);
    SetCurrentObject(handle);
  }
  if (recordUndo != 0) Services().RecordUndo(kUndoCreated, handle, {});
  return 1;
}

int CopyChildren(std::int16_t copy, std::int16_t source, int bake, int recordUndo) {
  // The first child is attached under the copy and later ones behind their predecessor, so
  // children A, B, C keep that order. With bake each child gets its own full world matrix, which
  // works because the parent copy's transform is the identity.
  std::int16_t child = GetObjectRecord(source)->firstChild;
  std::int16_t previous = -1;
  for (std::uint32_t steps = 0; child != -1 && steps <= ObjectTable.count; ++steps) {
    std::int16_t childCopy = -1;
    const int result = CopyObject(previous == -1 ? copy : previous, child, &childCopy, previous == -1 ? 1 : 2, bake,
                                  recordUndo);
    // A failure is passed up through the recursion, and the children made so far stay.
    if (result != 1) return result;
    Services().AnimRecordChange(kAnimObjectCreated, childCopy, {});
    CopyAnimation(childCopy, child);
    const int below = CopyChildren(childCopy, child, bake, recordUndo);
    if (below != 1) return below;
    previous = childCopy;
    child = GetObjectRecord(child)->nextSibling;
  }
  return 1;
}

void CopyAnimation(std::int16_t destination, std::int16_t source) {
  const ObjectRecord* from = GetObjectRecord(source);
  if (from == nullptr || from->animFirst == 0) return;
  // Undo data is needed only when the destination has an animation to lose.
  if (GetObjectRecord(destination)->animFirst != 0) Services().RecordUndo(kUndoAnimation, destination, {});
  Services().AnimCopyObjectAnimation(destination, source);
  ObjectRecord* to = GetObjectRecord(destination);
  // The destination's animation bits are replaced by the source's, and the copied bit is added: a
  // source with 0x1000000 gives 0x3000000.
  to->flags = (to->flags & ~kAnimationBits) | (GetObjectRecord(source)->flags & kAnimationBits) | kAnimationCopied;
}

std::int16_t CopyModel(std::int16_t source, const Matrix4& matrix, int mirror) {
  const ObjectRecord* object = GetObjectRecord(source);
  const std::int16_t from = object->dataIndex;
  ModelRecord model{};
  if (GetModelRecordRawCopy(&model, from) != 0 || from < 0) return -1;

  // The pools come first: a failure here leaves the counts unchanged, so nothing has to be undone.
  // The normals grow next and are shrunk back if the link indexes find no room.
  const bool room = MakeRoom(VertexTable, ReserveVertexPool, model.vertexCount) &&
                    MakeRoom(EdgeTable, ReserveEdgePool, model.edgeCount) &&
                    MakeRoom(PolygonTable, ReservePolygonPool, model.polygonCount) &&
                    MakeRoom(ModelTable, ReserveModelPool, 1);
  if (!room) return -1;
  const std::uint32_t firstVector = VectorRecordTable.count;
  if (GrowVectorRecords(model.vectorRecordCount) != 0) return -1;
  const std::uint32_t firstLink = LinkIndexTable.count;
  if (ReserveLinkIndexPool(model.linkCount) != 0) {
    ShrinkExactTable(VectorRecordTable, static_cast<std::uint32_t>(model.vectorRecordCount), sizeof(ModelNormal));
    return -1;
  }

  ModelRecord copy = model;
  // The copy starts at the current ends of the tables. The elements below are written past the
  // counts, which move up only when the model is complete.
  copy.firstVertex = static_cast<std::int32_t>(VertexTable.count);
  copy.firstEdge = static_cast<std::int32_t>(EdgeTable.count);
  copy.firstPolygon = static_cast<std::int32_t>(PolygonTable.count);
  copy.firstVectorRecord = static_cast<std::int32_t>(firstVector);
  copy.firstLinkEntry = static_cast<std::int16_t>(firstLink);
  for (std::int32_t i = 0; i < model.vertexCount; ++i)
    *TableElement<ModelVertex>(VertexTable, VertexTable.count + i) = Through(matrix, *GetModelVertex(from, i));
  // Edges and polygons are copied without rebasing, which relies on their indexes counting from
  // the model's own first elements.
  for (std::int32_t i = 0; i < model.edgeCount; ++i)
    *TableElement<ModelEdge>(EdgeTable, EdgeTable.count + i) = *GetModelEdge(from, i);
  for (std::int32_t i = 0; i < model.polygonCount; ++i)
    *TableElement<ModelPolygon>(PolygonTable, PolygonTable.count + i) = *GetModelPolygon(from, i);
  for (std::int32_t i = 0; i < model.vectorRecordCount; ++i)
    *TableElement<ModelNormal>(VectorRecordTable, firstVector + i) = *GetModelNormal(from, i);

  Matrix4 inverse{};
  matrix.GetInverse(inverse);
  for (std::int32_t i = 0; i < model.linkCount; ++i) {
    std::uint16_t number = 0xFFFF;
    GetModelLinkIndex(from, i, &number);
    const LinkRecord* link = GetLinkRecord(number);
    // Bits 8 and 9 hold the kind, so flags 0x0200 give 2. Kinds 2 and 3 get a link record of their
    // own, and in a mirrored copy so does each link that has a record; otherwise the copy shares
    // the source's. If no new record can be made, the shared number stays.
    const std::uint32_t kind = link != nullptr ? (link->flags >> 8) & 3 : 0;
    if (link != nullptr && (kind == 2 || kind == 3 || mirror != 0)) {
      const std::int32_t own = OwnLinkRecord(number, inverse);
      if (own >= 0) number = static_cast<std::uint16_t>(own);
    }
    *TableElement<std::uint16_t>(LinkIndexTable, firstLink + i) = number;
  }
  // Must follow the loop, since it reads the entries just written; shared and new records are
  // counted alike.
  ChangeLinkUses(firstLink, static_cast<std::uint32_t>(model.linkCount), +1);

  VertexTable.count += model.vertexCount;
  EdgeTable.count += model.edgeCount;
  PolygonTable.count += model.polygonCount;
  // The flag came over from the source, whose box does not fit moved vertices. The model has to be
  // in the table before its box is computed by index.
  copy.flags &= ~kModelBoxValid;
  const auto index = static_cast<std::int16_t>(ModelTable.count);
  *TableElement<ModelRecord>(ModelTable, ModelTable.count++) = copy;
  ComputeModelBoundingBox(index);
  return index;
}

void BuildMirrorMatrix(Matrix4* out) {
  Matrix4& r = *out;
  r.SetIdentity();
  const double x1 = MirrorEdge[0], y1 = MirrorEdge[1], x2 = MirrorEdge[2], y2 = MirrorEdge[3];
  Vector3 p1{}, p2{};
  const int perspective = PerspectiveOn;
  // Perspective is off while the two line points are converted and comes back right after; the
  // later conversions use the user's setting.
  PerspectiveOn = 0;
  double x = 0, y = 0, z = 0;
  ScreenToView(x1, y1, 0, &x, &y, &z);
  p1 = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  ScreenToView(x2, y2, 0, &x, &y, &z);
  p2 = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  PerspectiveOn = perspective;

  const double dx = p1.x - p2.x, dy = p1.y - p2.y, dz = p1.z - p2.z;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A direction of length 5 with dz 3 gives 0.6, an elevation of about 36.87 degrees. The clamp
  // keeps rounding from leaving the range of asin, and a zero length gives 0 instead of a division
  // by zero.
  const double s = length > 0 ? std::clamp(dz / length, -1.0, 1.0) : 0.0;
  const double yaw = std::atan2(-dx, -dy) * kRadiansToDegrees;
  const double elevation = std::asin(s) * kRadiansToDegrees;
  r.Translate(p2.x, p2.y, p2.z);
  r.RotateZ(yaw);
  r.RotateX(elevation);

  // A third screen point beside the line fixes the turn about it. For the line from (10,200) to
  // (110,200) it is (110,210).
  const double x3 = y1 == y2 ? x2 : x2 + 10;
  const double y3 = y1 == y2 ? y2 + 10 : y2;
  ScreenToView(x3, y3, 0, &x, &y, &z);
  const Vector3 q3 = Through(r, Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  ScreenToView(x2, y2, 0, &x, &y, &z);
  const Vector3 q2 = Through(r, Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  const double angle = -std::atan2(-(q3.z - q2.z), q3.x - q2.x) * kRadiansToDegrees;

  // The reflection is a sign change in X between the turns and their opposites. The last four
  // steps undo the first four in reverse order, so a change to one side needs the same change on
  // the other.
  r.RotateY(angle);
  r.Scale(-1, 1, 1);
  r.RotateY(-angle);
  r.RotateX(-elevation);
  r.RotateZ(-yaw);
  r.Translate(-p2.x, -p2.y, -p2.z);
}
