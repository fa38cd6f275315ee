/*
 * Decides whether an environment or mirror map needs building and readies the picture it is built
 * into. The two steps share a table of picture windows keyed by link index: TestMapOwnersInView
 * measures a kind-3 map's window in the first sub-pass, and PrepareMapPicture later sizes the
 * target from it, so the test must come first. Both the scope walk and the visibility test move
 * the current object and make the owner current again before they return.
 */
#include "render/map_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "render/environment_links.h"
#include "render/environment_pictures.h"
#include "render/pass_state.h"
#include "render/reflection_coordinates.h"
#include "render/render_state.h"
#include "scene/current_object.h"

namespace {

// Depths at or below this small positive value count as behind the eye.
constexpr double kEyePlane = 0.00001;
constexpr std::uint32_t kFitPartnerToViewport = 0x4000000;
constexpr std::uint32_t kMirrorX = 0x40;
constexpr std::uint32_t kMirrorY = 0x80;

// Map nodes do not move when others are inserted, so a pointer from MapPictureWindow stays valid
// while more links are added, until ForgetMapPictureWindows clears the table.
std::map<std::uint16_t, std::array<float, 4>>& Windows() {
  static std::map<std::uint16_t, std::array<float, 4>> windows;
  return windows;
}

std::uint32_t KindOf(const LinkRecord& r) { return (r.flags >> 8) & 3; }

ImageBuffer* BufferOf(const ImageHandle* handle) {
  return handle ? dynamic_cast<ImageBuffer*>(handle->GetImage()) : nullptr;
}

// Gives the picture the size in format 68 with its own aspect and auxiliary
// value; a picture of that size is left as it is. False without memory.
bool SizePicture(ImageBuffer* picture, int width, int height) {
  int size[2] = {0, 0};
  picture->GetSize(size);
  if (size[0] == width && size[1] == height) return true;
  const PixelFormat format(pixel_code::kRgba32);
  return picture->Allocate(width, height, &format, picture->GetAspect(), picture->GetAuxValue()) == 0;
}

int FractionToPixel(std::int32_t fraction, int extent) {
  // Maps 0..65535 onto pixels 0..extent-1 with rounding: 32768 of a 640-pixel extent gives 320,
  // and 65535 gives 639. The 64-bit product keeps large extents from overflowing.
  return static_cast<int>((static_cast<std::int64_t>(fraction) * (extent - 1) + 0x7FFF) / 0xFFFF);
}

}  // namespace

// The handles are gathered before any work is done on them, because the walk advances through the
// current object and callers such as TestMapOwnersInView change it.
std::vector<std::int16_t> ScopeObjects(std::int16_t owner) {
  std::vector<std::int16_t> handles;
  SetCurrentObject(owner);
  while (NextObjectAsCurrent()) handles.push_back(CurrentObjectHandle);
  SetCurrentObject(owner);
  return handles;
}

bool CarriesMap(std::int16_t handle, std::uint32_t mask, const LinkRecord& map) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  // These checks come before the current object is changed, so a rejected handle leaves it alone.
  if (!object || ObjectKind(*object) != kKindMesh || object->dataIndex < 0) return false;
  SetCurrentObject(handle);
  std::int32_t polygon = -1;
  return FindObjectLayerForLink(mask, static_cast<std::int16_t>(LinkOwnIndex(map)), map, &polygon) >= 0;
}

float* MapPictureWindow(std::uint16_t link) {
  // Inserts the whole-viewport default only on the first request; later calls get the stored
  // values.
  auto [it, added] = Windows().try_emplace(link, std::array<float, 4>{-1.0f, 0, 0, 0});
  return it->second.data();
}

void ForgetMapPictureWindows() { Windows().clear(); }

int TestMapOwnersInView(std::uint32_t kindMask, LinkRecord* map, int firstSubPass) {
  const std::int16_t owner = static_cast<std::int16_t>(LinkOwner(*map));
  // Without measuring, the first visible mesh settles the answer. A kind-3 map in the first
  // sub-pass has to visit every mesh, since each one can widen the window.
  const bool measure = KindOf(*map) == 3 && firstSubPass;
  float* window = MapPictureWindow(LinkOwnIndex(*map));
  const int width = DisplayProducerWidth(), height = DisplayProducerHeight();
  bool inView = false;
  float box[4] = {0, 0, 0, 0};  // smallest x, largest x, smallest y, largest y of the meshes in view
  for (const std::int16_t handle : ScopeObjects(owner)) {
    if (!CarriesMap(handle, kindMask, *map)) continue;
    // CarriesMap has just made this mesh current; the matrix must follow it before the corners are
    // transformed and projected below.
    UpdateCurrentObjectViewMatrix();
    ModelRecord model{};
    if (GetModelRecordCopy(GetObjectRecordRaw(handle)->dataIndex, &model) != 0) continue;
    const Vector3 low = model.minCorner, high = model.maxCorner;
    Vector3 a{}, b{};
    ViewMatrix.TransformPoint(a, low);
    ViewMatrix.TransformPoint(b, high);
    if (a.z <= kEyePlane && b.z <= kEyePlane) continue;
    // A box with depths such as -2 and 5 passes through the eye plane, where projected corners
    // give no usable bounds. The map then counts as in view with the whole viewport as its window.
    if ((a.z > 0) != (b.z > 0)) {
      if (measure) window[0] = -1.0f;
      SetCurrentObject(owner);
      return 0;
    }
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The three bits of the number choose low or high per axis: corner 5 (binary 101) takes high
    // x, low y and high z.
    for (int corner = 0; corner < 8; ++corner) {
      float sx = 0, sy = 0;
      WorldToScreenF(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z, &sx,
                     &sy);
      x0 = corner ? std::min(x0, sx) : sx;
      x1 = corner ? std::max(x1, sx) : sx;
      y0 = corner ? std::min(y0, sy) : sy;
      y1 = corner ? std::max(y1, sy) : sy;
    }
    // Boxes entirely beyond one edge of the display are skipped and do not enlarge the union.
    if (x0 >= width || x1 < 0 || y0 >= height || y1 < 0) continue;
    if (!measure) {
      SetCurrentObject(owner);
      return 0;
    }
    // Several meshes in view share one window, the union of their boxes.
    if (!inView) {
      box[0] = x0, box[1] = x1, box[2] = y0, box[3] = y1;
    } else {
      box[0] = std::min(box[0], x0), box[1] = std::max(box[1], x1);
      box[2] = std::min(box[2], y0), box[3] = std::max(box[3], y1);
    }
    inView = true;
  }
  SetCurrentObject(owner);
  // The window is not written here, so a value measured earlier stays in the table.
  if (!inView) return 1;
  EnvironmentPictureWindow(box[0], box[1], box[2], box[3], width, height, window);
  return 0;
}

int PrepareMapPicture(int subPass, int mode, const ImageHandle* source, const ImageHandle* target,
                      const LinkRecord* map, const LinkRecord* partner) {
  // Cleared on every call, so the mirroring of one map does not carry over to the next.
  RenderOptions &= ~(kMirrorX | kMirrorY);
  ImageBuffer* from = BufferOf(source);
  ImageBuffer* into = BufferOf(target);
  if (!from && !into) return -1;
  if (into && from && partner) {
    if (subPass == 1) {
      // Bit 31 is masked off before the comparison. A range running from 1.0 (0x10000) to 0 in x
      // is reversed and sets kMirrorX.
      const auto range = [&](int k) { return partner->quad814[k] & 0x7FFFFFFF; };
      if (range(0) > range(2)) RenderOptions |= kMirrorX;
      if (range(1) > range(3)) RenderOptions |= kMirrorY;
      return 0;
    }
    // The copy is made in sub-pass 0 only; later sub-passes find the target already filled.
    if (subPass != 0) return 0;
    Rect window{};
    if (partner->flags & kFitPartnerToViewport) {
      int rect[4] = {0, 0, 0, 0};
      GetMapPictureRect(static_cast<int>(KindOf(*map)), 1.0, rect);
      window = Rect{rect[0], rect[1], rect[2], rect[3]};
    } else {
      int size[2] = {0, 0};
      from->GetSize(size);
      // The partner's crop rectangle is its window of the picture, in 1/65535 of its size.
      window = Rect{FractionToPixel(partner->quad813[0], size[0]), FractionToPixel(partner->quad813[1], size[1]),
                    FractionToPixel(partner->quad813[2], size[0]), FractionToPixel(partner->quad813[3], size[1])};
    }
    if (window.right < window.left || window.bottom < window.top) return 0;
    // The window includes its last column and row, so 10 to 19 needs 10 pixels; the copy rectangle
    // below excludes its end and therefore also adds one.
    if (!SizePicture(into, window.right - window.left + 1, window.bottom - window.top + 1)) return 0;
    const Rect copied{window.left, window.top, window.right + 1, window.bottom + 1};
    into->CopyFrom(0, 0, from, &copied);
    return 0;
  }
  if (into && subPass == 0) {
    // Mode 0 keeps the target's present size and only clears it.
    if (mode != 0) {
      int rect[4] = {0, 0, 0, 0};
      GetMapPictureRect(static_cast<int>(KindOf(*map)), 1.0, rect);
      if (KindOf(*map) == 3) {
        const float* window = MapPictureWindow(LinkOwnIndex(*map));
        // A negative first value means no measured window, and the viewport rectangle fetched
        // above is kept.
        if (window[0] >= 0)
          for (int k = 0; k < 4; ++k) rect[k] = static_cast<int>(window[k]);
      }
      if (!SizePicture(into, rect[2] - rect[0] + 1, rect[3] - rect[1] + 1)) return 0;
    }
    into->Clear(IntPair{});
  }
  return 0;
}
