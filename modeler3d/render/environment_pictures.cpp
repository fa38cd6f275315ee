/*
 * Creates, shrinks and releases the in-memory pictures of automatic maps, and finds which layer of
 * a model or polygon uses a map of a given kind. Map flag bit 4 ties the picture functions
 * together: creation sets it, and release acts only on pictures that have it and only once no
 * kind-2 or kind-3 link in use refers to them. The look-ups go from a model or polygon to a
 * position in the link table, and from there to the link record.
 */
#include "render/environment_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "images/picture_file.h"
#include "images/pixel_format.h"

namespace {

constexpr std::uint32_t kAutomaticMap = 0x20000;
constexpr int kPlaceholderSide = 16;

std::uint32_t KindOf(const LinkRecord& record) { return (record.flags >> 8) & 3; }

bool MatchesKind(std::uint32_t kind, std::uint32_t mask) {
  if (mask == kKindMaskAny) return kind != 0;
  return (kind == 1 && (mask & kKindMaskOne)) || (kind == 2 && (mask & kKindMaskTwo)) ||
         (kind == 3 && (mask & kKindMaskThree));
}

// Each automatic link in use of kind 2 or 3.
template <typename Visit>
void ForEachEnvironmentLink(Visit visit) {
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    LinkRecord* record = GetLinkRecord(static_cast<std::int32_t>(i));
    if (!record || !(record->flags & kLinkInUse)) continue;
    const std::uint32_t kind = KindOf(*record);
    if (kind == 2 || kind == 3) visit(*record);
  }
}

}  // namespace

char* MakeEnvironmentPictureName(ImageRegistry& registry, char* buffer, std::size_t size) {
  // Tries numbers upwards until the registry has no such name, so gaps are filled: with 1 and 3
  // taken, the result ends in 2.
  for (int n = 1;; ++n) {
    std::snprintf(buffer, size, "Envrn#%d", n);
    if (!registry.FindByName(buffer)) return buffer;
  }
}

ImageHandle* CreateEnvironmentPicture(ImageRegistry& registry, ImageHandle* out) {
  char name[32];
  MakeEnvironmentPictureName(registry, name, sizeof name);
  auto picture = std::make_unique<ImageBuffer>(PictureFile(picture_type::kMemory, 0), name);
  picture->mapFlags.SetBit4(1);
  // The registry receives the bare pointer, so the unique pointer gives it up here. The
  // placeholder is made afterwards because it works through the handle that this call fills in.
  registry.FindOrAdd(picture.release(), out);
  ResetMapPicturePlaceholder(*out);
  return out;
}

void ResetMapPicturePlaceholder(ImageHandle& handle) {
  auto* picture = dynamic_cast<ImageBuffer*>(handle.GetImage());
  if (!picture) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  int w = right - left + 1, h = bottom - top + 1;
  // The longer side is computed first, since it needs the old shorter side, and half the divisor
  // is added to round to nearest. A 640 by 480 viewport gives (10240 + 240) / 480 = 21 by 16.
  if (h < w && h > kPlaceholderSide) {
    w = (w * kPlaceholderSide + (h + 1) / 2) / h;
    h = kPlaceholderSide;
  } else if (h >= w && w > kPlaceholderSide) {
    h = (h * kPlaceholderSide + (w + 1) / 2) / w;
    w = kPlaceholderSide;
  }
  int size[2] = {0, 0};
  picture->GetSize(size);
  // A picture that already has this size keeps its contents; the fill below is reached only after
  // a new allocation.
  if (size[0] == w && size[1] == h) return;
  const PixelFormat format(pixel_code::kRgba32);
  if (picture->Allocate(w, h, &format, picture->GetAspect(), picture->GetAuxValue()) != 0) return;
  picture->FillRect(0, 0, w, h, IntPair{});
}

void ResetAutomaticMapPictures() {
  ForEachEnvironmentLink([](LinkRecord& record) {
    if (!(record.flags & kAutomaticMap) || !record.picture) return;
    ImageHandle handle(record.picture);
    ResetMapPicturePlaceholder(handle);
  });
}

void ReleaseEnvironmentPicture(ImageHandle handle) {
  ImageSource* picture = handle.GetImage();
  if (!picture || !picture->mapFlags.GetBit4()) return;
  bool held = false;
  // Links are compared by registry entry, so two handles to the same entry count as the same
  // picture.
  ForEachEnvironmentLink([&](LinkRecord& record) { held = held || record.picture == handle.GetEntry(); });
  if (held) return;
  picture->mapFlags.SetBit4(0);
  picture->mapFlags.SetSecondFlag(1);
}

// The ordinal counts from the start of the layer list, not from first, and includes entries that
// were passed over. It can be given back plus one to continue a search.
std::uint16_t FindLayerOfKind(std::int16_t model, std::uint16_t polygon, std::uint32_t mask, std::uint16_t first,
                              LinkRecord* record, std::int32_t* position) {
  ModelRecord m{};
  if (GetModelRecordCopy(model, &m) != 0) return kNoLayer;
  std::int32_t start = m.firstLinkEntry;
  // The model's own layers are its leading links; a polygon's follow them.
  std::int32_t count = m.leadingLinkCount;
  if (polygon != kModelLayers) {
    ModelPolygon p{};
    if (polygon >= m.polygonCount || GetModelPolygonCopy(model, polygon, &p) != 0) return kNoLayer;
    // A polygon's slot is relative to the model's first link entry, and its vectorsPerSide is the
    // number of its layers. With a first entry of 100 and a slot of 4, ordinal 1 sits at position
    // 105.
    start += p.linkSlot;
    count = p.vectorsPerSide;
  }
  if (first >= count) return kNoLayer;
  for (std::int32_t i = first; i < count; ++i) {
    const std::int32_t at = start + i;
    LinkRecord found{};
    if (CopyMapRecordByLinkIndex(at, &found) != 0 || !(found.flags & kLinkInUse)) continue;
    if (!MatchesKind(KindOf(found), mask)) continue;
    if (record) *record = found;
    if (position) *position = at;
    return static_cast<std::uint16_t>(i);
  }
  return kNoLayer;
}

std::uint16_t FindPolygonUsingLink(std::int16_t model, std::uint16_t link, std::uint32_t flagMask,
                                   const LinkRecord& record, std::uint16_t* polygon) {
  *polygon = kNoLayer;
  ModelRecord m{};
  if (GetModelRecordCopy(model, &m) != 0) return kNoLayer;
  // Kinds 2 and 3 are searched as one group, so a record of either kind finds the polygon's first
  // layer of both.
  const std::uint32_t mask = KindOf(record) == 1 ? kKindMaskOne : kKindMaskTwo | kKindMaskThree;
  const std::uint32_t wanted = flagMask & 0x1F;
  for (std::uint16_t i = 0; i < m.polygonCount; ++i) {
    ModelPolygon p{};
    if (GetModelPolygonCopy(model, i, &p) != 0) continue;
    // A slot below the leading count points into the model's own layers, so that polygon has none
    // of its own to search. With no wanted bits the flag test passes for any polygon.
    if (p.vectorsPerSide == 0 || p.linkSlot < m.leadingLinkCount || (p.flags & wanted) != wanted) continue;
    std::int32_t position = 0;
    const std::uint16_t ordinal = FindLayerOfKind(model, i, mask, 0, nullptr, &position);
    if (ordinal == kNoLayer || GetLinkIndex(position) != link) continue;
    *polygon = i;
    return ordinal;
  }
  return kNoLayer;
}

void GetMapPictureRect(int, double, int rect[4]) { GetViewport(&rect[0], &rect[1], &rect[2], &rect[3]); }

void EnvironmentPictureWindow(float smallestX, float largestX, float smallestY, float largestY, int displayWidth,
                              int displayHeight, float window[4]) {
  // A box from 100 to 199 is 100 columns wide, which makes 300 and a last column of 299; on a
  // display of 200 columns it is held to 199.
  const double columns = std::trunc((double{largestX} - smallestX + 1) * 3.0);
  const double rows = std::trunc((double{largestY} - smallestY + 1) * 1.5);
  window[0] = 0;
  window[1] = 0;
  window[2] = static_cast<float>(std::min<double>(displayWidth, columns) - 1);
  window[3] = static_cast<float>(std::min<double>(displayHeight, rows) - 1);
}
