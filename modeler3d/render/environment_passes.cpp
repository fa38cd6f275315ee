/*
 * Prepares reflection coordinates and pictures for the automatic map links, in one run for kind 2
 * and another for kinds 1 and 3. RunPass marks the objects of a restricted render, has the links
 * numbered and paired, then sends BuildMaps over the link table twice. Sub-pass 0 stores the
 * tested link records and computes coordinates, and sub-pass 1 renders the kind-3 pictures through
 * RenderFrameIntoPicture. The steps talk to the renderer through globals such as the current
 * object, the viewport, the camera rotation and MapRenderFlag, so values are saved before a change
 * and put back afterwards, and the order of the calls matters.
 */
#include "render/environment_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_matrices.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/area_rows.h"
#include "images/message_records.h"
#include "images/scene_services.h"
#include "render/background.h"
#include "render/clip_pipeline.h"
#include "render/environment_links.h"
#include "render/environment_pictures.h"
#include "render/frame_execution.h"
#include "render/map_passes.h"
#include "render/mirror_pictures.h"
#include "render/object_pass.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/reflection_coordinates.h"
#include "render/render_job.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/scene_redraw.h"
#include "scene/current_object.h"
#include "scene/light_symbols.h"
#include "solids/object_visibility.h"

const Matrix4* EnvironmentCamera = nullptr;
const int* EnvironmentViewport = nullptr;

namespace {

constexpr std::uint32_t kSubtree = 0x40000;
constexpr std::uint32_t kGroupBits = 0x8000 | 0x8000000;
constexpr std::uint32_t kMirrorMapsOn = 0x8;
constexpr std::uint32_t kPassAOptions = 0x4 | 0x8;
constexpr std::uint32_t kMirrorOptions = 0x40 | 0x80;
constexpr std::uint32_t kObjectRestricted = 0x40000000;
// The union of the three kind masks 0x8, 0x40 and 0x4, tested here against an object's state word.
constexpr std::uint32_t kStateMapBits = 0x4C;
constexpr std::uint32_t kStateWasDrawn = 0x800;
constexpr std::uint32_t kKindSymbol = 3;
constexpr int kProgressPercent = 4;

// Bits 8 and 9 hold the kind, so flags of 0x300 give 3; kind 0 is a link that is not automatic.
std::uint32_t KindOf(const LinkRecord& r) { return (r.flags >> 8) & 3; }
bool Automatic(const LinkRecord* r) { return r && (r->flags & kLinkInUse) && KindOf(*r) != 0; }

// Anything but 1 and 2 falls to the mask of kind 3, so callers must have ruled out kind 0 first,
// as BuildMaps does through Automatic.
std::uint32_t KindMaskOf(std::uint32_t kind) {
  return kind == 1 ? kKindMaskOne : kind == 2 ? kKindMaskTwo : kKindMaskThree;
}

void MarkObject(std::int16_t handle, int on) {
  if (ObjectRecord* object = GetObjectRecordRaw(handle))
    object->flags = on ? object->flags | kObjectRestricted : object->flags & ~kObjectRestricted;
}

// The restricted-render marks of a marked or region pass, set or cleared.
int MarkRestrictedObjects(int on) {
  // A marked pass is asked for first and wins over a region pass. Setting and clearing take the
  // same route, so the pass kind must not change between the two calls.
  if (IsMarkedPass()) return MarkMarkedPassObjects(on);
  if (!IsRegionPass()) return 0;
  SetObjectRenderMatrices(RenderCameraMatrix);
  return MarkRegionPassObjects(FirstRootObject, on, NormalisedCameraMatrix());
}

// The objects a restricted render marked as it began. The selection's
// match cache shares the mark's bit and may be rebuilt while the pass
// renders, so the marks are read once.
std::vector<bool>& RestrictedObjects() {
  static std::vector<bool> marked;
  return marked;
}

void TakeRestrictedObjects() {
  std::vector<bool>& marked = RestrictedObjects();
  // The vector outlives the pass, so assign both fits it to the present table and wipes the marks
  // of the previous render. Handles without a record stay false.
  marked.assign(ObjectTable.count, false);
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    marked[h] = object && (object->flags & kObjectRestricted);
  }
}

// Whether a pass handles the link now: an owner in use, a kind-1 map
// without partner or mirror maps on, and inside a restricted render. The
// restriction is judged as outside a map picture's render.
bool Handled(const LinkRecord& link, std::int16_t handle, const ObjectRecord& owner) {
  if (!(owner.flags & kObjectInUse)) return false;
  // A partnered kind-1 link is left out because the link it is paired with takes its picture as
  // the source in BuildMaps.
  if (KindOf(link) == 1 ? link.partner != kNoPartner : !(RenderOptions & kMirrorMapsOn)) return false;
  const std::uint8_t kept = MapRenderFlag;
  // RunPass raises MapRenderFlag during sub-pass 1 of the environment run. It is lowered for these
  // two queries alone, so that the restriction is judged the same way in both sub-passes.
  MapRenderFlag = 0;
  const bool restricted = IsMarkedPass() || IsRegionPass();
  MapRenderFlag = kept;
  if (!restricted) return true;
  // Going through the unsigned type turns a handle of -1 into 65535, which the size test then
  // rejects in a shorter table instead of indexing before its start.
  const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(handle));
  return index < RestrictedObjects().size() && RestrictedObjects()[index];
}

void ShowProgress(int total, int* counter) {
  // A total of zero would divide by zero below, so nothing is counted or shown. Otherwise the
  // counter stops at the total, and 3 of 8 shows as 37 percent. It advances even when there is no
  // surface to show it on.
  if (total == 0) return;
  *counter = std::min(*counter + 1, total);
  ImageBase* surface = Renderer().GetActiveViewSurface();
  if (!surface) return;
  PointerArray3 progress(kProgressPercent, 1);
  progress.SetAt(0, *counter * 100 / total);
  surface->ShowProgress(&progress);
}

// Spares the later steps for a map that would not be seen: one drawn object in the owner's scope
// that carries the link is enough. Both exits leave the owner as the current object, which the
// caller goes on to use.
bool DrawnMeshCarries(std::int16_t owner, std::uint32_t mask, const LinkRecord& link) {
  for (const std::int16_t handle : ScopeObjects(owner)) {
    const ObjectRecord* object = GetObjectRecordRaw(handle);
    if (object && (object->flags & kObjectDrawn) && CarriesMap(handle, mask, link)) {
      SetCurrentObject(owner);
      return true;
    }
  }
  SetCurrentObject(owner);
  return false;
}

// The reflection coordinates of the link on the owner, or on every mesh of
// its subtree that carries it; false when the user stopped.
bool ComputeCoordinates(std::int16_t owner, std::int16_t number, const LinkRecord& link, std::uint32_t mask,
                        int several) {
  // The list is finished before the second loop starts changing the current object. Without the
  // subtree bit the owner is taken as it is, with no test that it carries the map.
  std::vector<std::int16_t> objects;
  if (link.flags & kSubtree) {
    for (const std::int16_t handle : ScopeObjects(owner))
      if (CarriesMap(handle, mask, link)) objects.push_back(handle);
  } else {
    objects.push_back(owner);
  }
  for (const std::int16_t handle : objects) {
    const ObjectRecord* object = GetObjectRecordRaw(handle);
    // Bits 1 to 4 of the flags, so flags of 0x6 give 3. Objects with values 2 and 3 are passed
    // over unless the override switch is on or several maps are being built.
    const std::uint32_t shading = (object->flags >> 1) & 15;
    if (shading == 2 || shading == 3) {
      if (!RenderOverrideSwitch && !several) continue;
    }
    SetCurrentObject(handle);
    if (!ComputeReflectionCoordinates(1, number, link)) {
      // The owner becomes current again on a stop too, so the caller finds the same state
      // whichever way this ends.
      SetCurrentObject(owner);
      return false;
    }
  }
  SetCurrentObject(owner);
  return true;
}

}  // namespace

int SetObjectPassMark(std::int16_t handle, const int* value) {
  if (!GetObjectRecordRaw(handle)) return -1;
  MarkObject(handle, *value);
  return 0;
}

// Works from the current object in two steps. A symbol is marked itself, while another object with
// map bits in its state leads through its model's links to the owners of those maps. After either,
// the meshes in the object's scope are marked. An unreadable model only skips the first step.
int MarkMarkedPassObjects(int on) {
  const std::int16_t current = CurrentObjectHandle;
  const ObjectRecord* object = GetObjectRecordRaw(current);
  if (!object) return 0;
  if (ObjectKind(*object) == kKindSymbol) {
    MarkObject(current, on);
  } else if (object->state & kStateMapBits) {
    ModelRecord model{};
    if (GetModelRecordCopy(object->dataIndex, &model) == 0)
      for (int k = 0; k < model.linkCount; ++k) {
        const LinkRecord* link = GetLinkRecord(GetLinkIndex(model.firstLinkEntry + k));
        // Bits 10 to 13 hold the type, so 0x1400 gives 5. A missing record yields type 0, which
        // fails the next test before the link pointer is used.
        const std::uint32_t type = link ? (link->flags >> 10) & 15 : 0;
        if ((type == 5 || type == 6) && (link->flags & kGroupBits))
          MarkObject(static_cast<std::int16_t>(LinkOwner(*link)), on);
      }
  }
  for (const std::int16_t handle : ScopeObjects(current)) {
    const ObjectRecord* below = GetObjectRecordRaw(handle);
    if (below && ObjectKind(*below) == kKindMesh) MarkObject(handle, on);
  }
  return 0;
}

// Walks the siblings in a loop and the children by recursion, carrying the accumulated
// object-to-camera matrix down. An object not in use is passed over with everything below it, but
// its siblings are still visited.
int MarkRegionPassObjects(std::int16_t first, int on, const Matrix4& parentToCamera) {
  for (std::int16_t handle = first; handle != -1;) {
    ObjectRecord object{};
    if (GetObjectRecordCopy(handle, &object) != 0) return -1;
    if (ObjectInUse(object)) {
      Matrix4 toCamera{};
      object.transform.MultiplyInto(toCamera, parentToCamera);
      // Clearing reaches drawn meshes only, just like setting. Meshes hidden during the pass must
      // therefore be shown again before the marks are cleared, or they would keep theirs.
      if ((object.flags & kObjectDrawn) && ObjectKind(object) == kKindMesh) {
        bool inside = false;
        // When clearing, no extent is computed and inside stays false, so the result does not
        // depend on the geometry. When setting, a last line of -1 counts as outside.
        if (on) {
          ObjectScanExtent extent{};
          inside = ComputeObjectExtent(object, toCamera, &extent) && extent.lastLine != -1;
        }
        MarkObject(handle, inside);
      }
      if (object.firstChild != -1 && MarkRegionPassObjects(object.firstChild, on, toCamera) != 0) return -1;
    }
    handle = object.nextSibling;
  }
  return 0;
}

bool RenderFrameIntoPicture(ImageBuffer* picture, const RegionRect& window, const ImageHandle& background,
                            const ImageHandle& restore, std::uint8_t* quiet) {
  if (!picture || !ActiveDisplayProducer) return false;
  // Window bounds are inclusive, so columns 0 to 319 make a width of 320.
  const int width = window.right - window.left + 1, height = window.bottom - window.top + 1;
  int size[2] = {0, 0};
  picture->GetSize(size);
  if (size[0] != width || size[1] != height) {
    const PixelFormat format(pixel_code::kRgba32);
    if (picture->Allocate(width, height, &format, picture->GetAspect(), picture->GetAuxValue()) != 0) return false;
  }
  ImageProducer* display = ActiveDisplayProducer;
  // Frame row r lands on display row height - 1 - r.
  AreaRows windowed(picture, window.left, DisplayProducerHeight() - 1 - window.bottom);
  // The adapter is a local object, so it has to come off the producer before this function
  // returns. With a display height of 480, a window bottom of 99 puts its first row at display row
  // 380.
  display->AddConsumer(&windowed, 0);
  SetBackgroundPicture(background);
  ImageBase* temporary = nullptr;
  if (auto* buffer = dynamic_cast<OffscreenBuffer*>(display)) {
    int present = 0, onDisk = 0;
    if (buffer->PrepareTemporaryPicture(&present, &onDisk) == 0) {
      ImageBase* held = g_imageServices ? g_imageServices->GetHeldImage() : nullptr;
      const std::uint8_t kept = *quiet;
      *quiet = 0;
      buffer->PaintBackgroundPicture(buffer->GetConsumer(0), buffer->GetConsumer(1), onDisk, 1);
      *quiet = kept;
      // The pointer is set only together with adding the consumer, so the removals after the frame
      // match what was added.
      if (present && held) {
        temporary = held;
        buffer->AddConsumer(temporary, cookie::kRowsOnly);
      }
    }
  }
  std::uint16_t colour[3] = {BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]};
  // With a plain colour background the frame is drawn over black. The saved colour is copied back
  // after the frame in every mode.
  if (BackgroundMode == kBackgroundColour) std::fill(BackgroundColor, BackgroundColor + 3, 0);
  RenderFrame();
  std::copy(colour, colour + 3, BackgroundColor);
  // Consumers come off in the reverse order of their adding: the temporary picture first, if there
  // was one, and then the window adapter.
  if (temporary) display->RemoveLastConsumer();
  display->RemoveLastConsumer();
  SetBackgroundPicture(restore);
  if (g_imageServices && g_imageServices->GetSetting() == 0) {
    g_imageServices->SetHeldImage(nullptr);
    display->RemoveLastSource();
  }
  return true;
}

// Hides the carrying meshes, switches to the spherical projection, shifts the camera to the
// owner's centre and the viewport to the map's window, renders one frame, then undoes these
// changes. The link must already be numbered, because its own index selects the window.
int RenderEnvironmentPicture(std::uint32_t kindMask, LinkRecord* map, const ImageHandle& background,
                             const ImageHandle& restore) {
  const std::int16_t owner = static_cast<std::int16_t>(LinkOwner(*map));
  // The reflecting meshes stay out of their own picture.
  std::vector<std::int16_t> hidden;
  for (const std::int16_t handle : ScopeObjects(owner)) {
    if (!CarriesMap(handle, kindMask, *map)) continue;
    ObjectRecord* object = GetObjectRecordRaw(handle);
    // Records whether the mesh was drawn before it is hidden. Meshes that were already hidden join
    // the list as well, but without this bit they are not shown again at the end.
    object->state = (object->state & ~kStateWasDrawn) | ((object->flags & kObjectDrawn) ? kStateWasDrawn : 0);
    HideObject(handle);
    hidden.push_back(handle);
  }
  SetCurrentObject(owner);
  // The flat pass reads this switch for each corner, to choose camera space and the spherical
  // route in place of the clip planes.
  SphericalProjectionOn = 1;
  ResetSphericalAngles();
  SetSphericalSubdivisionAngle();

  Matrix4 camera{};
  camera.SetIdentity();
  GetCameraRotation(&camera);
  // This is the address of a local that keeps the camera as it was before the shift, and it serves
  // to put the rotation back. The global must be cleared before the function returns.
  EnvironmentCamera = &camera;
  Matrix4 moved = camera;
  // The owner was made current above, so the refreshed view matrix is the one that takes its
  // selection centre into view space. Translating by the negated centre then moves that point to
  // the origin: a centre of (10, 0, 200) shifts by (-10, 0, -200).
  UpdateCurrentObjectViewMatrix();
  float cx = 0, cy = 0, cz = 0;
  GetSelectionCenter(&cx, &cy, &cz);
  Vector3 centre{};
  ViewMatrix.TransformPoint(centre, Vector3{cx, cy, cz});
  TranslateMatrix(moved.m, -centre.x, -centre.y, -centre.z);
  SetCameraRotation(&moved);

  const int purpose = RenderPurpose;
  RenderPurpose = kPurposeEnvironmentFace;
  int viewport[4];
  GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
  EnvironmentViewport = viewport;
  const float* window = MapPictureWindow(LinkOwnIndex(*map));
  int rect[4];
  // A negative first value means that no window was set, and the current viewport is used.
  // EnvironmentPictureWindow writes 0 there, so its windows take the other branch.
  if (window[0] < 0) {
    GetMapPictureRect(3, 1.0, rect);
  } else {
    for (int k = 0; k < 4; ++k) rect[k] = static_cast<int>(window[k]);
  }
  SetViewport(rect[0], rect[1], rect[2], rect[3]);

  ImageHandle target(map->picture);
  RenderFrameIntoPicture(dynamic_cast<ImageBuffer*>(target.GetImage()), RegionRect{0, 0, rect[2] - rect[0], rect[3] - rect[1]},
                         background, restore, &MapRenderFlag);
  RenderPurpose = purpose;
  SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  EnvironmentViewport = nullptr;

  SphericalProjectionOn = 0;
  SetCameraRotation(&camera);
  EnvironmentCamera = nullptr;
  SetCurrentObject(owner);
  for (const std::int16_t handle : hidden) {
    ObjectRecord* object = GetObjectRecordRaw(handle);
    if (object->state & kStateWasDrawn) ShowObject(handle);
    object->state &= ~kStateWasDrawn;
  }
  // The abort is polled only after the camera, viewport and meshes are back, so a stopped render
  // leaves the same state as a finished one.
  return PollRenderAbort(0) ? 0 : 1;
}

namespace {

// One sub-pass over the automatic links: kinds 1 and 3 for the environment
// pass, kind 2 for the mirror pass.
int BuildMaps(bool mirrors, int subPass, int several, int total, int* counter) {
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    const std::int32_t number = static_cast<std::int32_t>(i);
    if (!Automatic(GetLinkRecord(number))) continue;
    // Work goes on in a copy. Sub-pass 0 writes it to the table once the view test has passed;
    // changes made to the copy after that are not stored by this function.
    LinkRecord link = *GetLinkRecord(number);
    const std::int16_t owner = static_cast<std::int16_t>(LinkOwner(link));
    const ObjectRecord* ownerRecord = GetObjectRecordRaw(owner);
    // A missing owner ends the whole sub-pass as a failure, whereas a link that is merely not
    // handled is stepped over.
    if (!ownerRecord) return 0;
    if (!Handled(link, owner, *ownerRecord) || (KindOf(link) == 2) != mirrors) continue;
    ShowProgress(total, counter);
    SelectOnlyObject(owner);
    const std::uint32_t mask = KindMaskOf(KindOf(link));
    if (!DrawnMeshCarries(owner, mask, link)) continue;
    if (TestMapOwnersInView(mask, &link, mirrors || subPass == 0) == 1) continue;
    if (subPass == 0) SetLinkRecord(&link, number);

    const LinkRecord* partner = link.partner != kNoPartner ? GetLinkRecord(link.partner) : nullptr;
    // Kinds 2 and 3 fill their own picture and take their partner's as the source, or an empty
    // handle without one. A kind-1 link has its own picture as the source and no target. So a
    // kind-3 link paired with a kind-1 link reads the latter's picture and writes its own.
    const bool scene = KindOf(link) != 1;
    const ImageHandle source(scene ? (partner ? partner->picture : nullptr) : link.picture);
    const ImageHandle target(link.picture);
    const ImageHandle background = BackgroundPictureHandle;
    const std::uint8_t mode = BackgroundMode;
    const int prepareMode = mirrors ? 2 : several ? 3 : 0;
    if (PrepareMapPicture(subPass, prepareMode, &source, scene ? &target : nullptr, &link, partner) == -1) continue;
    SetCurrentObject(owner);
    bool done = true;
    if (mirrors)
      done = RenderMirrorPicture(subPass, mask, &link, source, background) != 0;
    else if (KindOf(link) == 3 && subPass == 1)
      done = RenderEnvironmentPicture(mask, &link, source, background) != 0;
    else
      done = ComputeCoordinates(owner, static_cast<std::int16_t>(number), link, mask, several);
    // Put back before the result is looked at, so that a stop restores the background mode too.
    BackgroundMode = mode;
    if (!done) return 0;
  }
  return 1;
}

// The two sub-passes with the restricted-render marks, the selection and
// the current object kept and put back.
int RunPass(bool mirrors, int total, int* counter) {
  if (MarkRestrictedObjects(1) != 0) return 0;
  TakeRestrictedObjects();
  const std::int16_t current = CurrentObjectHandle;
  TheSelectionManager().PushState(0);
  RenderStatus = 0;
  int kindOne = 0, kindTwoThree = 0;
  PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  // Having no links to build counts as success. The selection state and the marks are already in
  // place here, so both are undone before leaving.
  if (kindOne == 0 && kindTwoThree == 0) {
    TheSelectionManager().PopState();
    MarkRestrictedObjects(0);
    return 1;
  }
  // True when there is a kind-2 or kind-3 link and more than one link altogether: counts of 1 and
  // 1 give true, while 3 and 0 or 0 and 1 give false.
  const int several = kindTwoThree != 0 && kindOne + kindTwoThree > 1;
  const std::uint8_t roundAtStart = RoundAtConversion;
  int result = BuildMaps(mirrors, 0, several, total, counter);
  if (result == 1) {
    const std::uint8_t subPixel = SubPixelMode;
    // Only the environment run counts as a map render and uses sub-pixel mode; rounding at
    // conversion is set for both runs. The values are put back whatever sub-pass 1 returns.
    if (!mirrors) MapRenderFlag = 1;
    RoundAtConversion = 1;
    if (!mirrors) SubPixelMode = 1;
    result = BuildMaps(mirrors, 1, several, total, counter);
    RoundAtConversion = roundAtStart;
    SubPixelMode = subPixel;
    MapRenderFlag = 0;
  }
  // After a stop or failure with kind-2 or kind-3 links present, the render flags mode is reset
  // and the scene redrawn, before the selection is popped.
  if (kindTwoThree != 0 && result == 0) {
    SetRenderFlagsMode(0);
    RedrawScene();
  }
  TheSelectionManager().PopState();
  SetCurrentObject(current);
  if (MarkRestrictedObjects(0) != 0) return 0;
  RenderOptions &= ~kMirrorOptions;
  return result;
}

}  // namespace

int BuildEnvironmentMapsA(int subPass, int several, int total, int* counter) {
  return BuildMaps(false, subPass, several, total, counter);
}

int BuildEnvironmentMapsB(int subPass, int several, int total, int* counter) {
  return BuildMaps(true, subPass, several, total, counter);
}

int RunEnvironmentPassA(int total, int* counter) {
  // Either of the two option bits is enough here, while the mirror pass insists on 0x8. A pass
  // that is switched off returns 1, the same as one that finished.
  if (!(RenderOptions & kOptionEnvironmentMaps) || !(RenderOptions & kPassAOptions) || RenderFlagsMode != 2)
    return 1;
  return RunPass(false, total, counter);
}

int RunEnvironmentPassB(int total, int* counter) {
  if (!(RenderOptions & kOptionEnvironmentMaps) || !(RenderOptions & kMirrorMapsOn) || RenderFlagsMode != 2)
    return 1;
  SetRenderStageText("Environment Maps...");
  // The result is held so that the stage text is restored after a stop as well.
  const int result = RunPass(true, total, counter);
  RestoreRenderStageText();
  return result;
}
