/*
 * Remembers prepared pictures in a fixed table searched from the front, where an entry without a
 * picture is free. A picture is looked up, what was prepared for it is added, and the release ends
 * the frame. The first look-up empties the table, so it must come before the first add, whose
 * entry it would otherwise wipe; until then a release does nothing.
 */
#include "render/cached_pictures.h"

#include <algorithm>

#include "geometry/memory_block.h"
#include "geometry/memory_status.h"
#include "images/image_base.h"

CachedPictureEntry CachedPictures[kCachedPictureEntries];
int CachedPictureTableReset = 1;

namespace {

CachedPictureEntry* FindEntry(const ImageHandle& picture) {
  for (CachedPictureEntry& e : CachedPictures)
    if (e.picture.GetEntry() && e.picture == picture) return &e;
  return nullptr;
}

// The pyramid pointer is only forgotten here, while the converted copy belongs to the entry and is
// destroyed.
void Empty(CachedPictureEntry& e) {
  e.picture = ImageHandle();
  e.flags = 0;
  e.pyramid = nullptr;
  e.converted.reset();
}

}  // namespace

int AddCachedPicture(ImageHandle picture, int flags, MemoryBlock* pyramid, std::unique_ptr<ImageBase> converted) {
  if (!picture.GetEntry()) return -1;
  CachedPictureEntry* e = FindEntry(picture);
  if (!e) {
    const auto free = std::find_if(std::begin(CachedPictures), std::end(CachedPictures),
                                   [](const CachedPictureEntry& c) { return !c.picture.GetEntry(); });
    if (free == std::end(CachedPictures)) return -1;
    e = &*free;
    e->flags = 0;
  }
  e->picture = picture;
  // Flags add up: 0x2 followed by 0x4 leaves 0x6, and a part whose flag is not passed keeps its
  // earlier value.
  e->flags |= flags;
  if (flags & kCachedPyramid) e->pyramid = pyramid;
  if (flags & kCachedConverted) e->converted = std::move(converted);
  return 0;
}

int FindCachedPicture(ImageHandle picture, int* flags, MemoryBlock** pyramid, ImageBase** converted) {
  if (CachedPictureTableReset) {
    for (CachedPictureEntry& e : CachedPictures) Empty(e);
    CachedPictureTableReset = 0;
  }
  // The converted picture is lent as a plain pointer; the table still owns it, so it is gone after
  // the next release.
  const CachedPictureEntry* e = picture.GetEntry() ? FindEntry(picture) : nullptr;
  *flags = e ? e->flags : 0;
  *pyramid = e ? e->pyramid : nullptr;
  *converted = e ? e->converted.get() : nullptr;
  return e ? 1 : 0;
}

void ReleaseCachedPictures() {
  if (CachedPictureTableReset) return;
  for (CachedPictureEntry& e : CachedPictures) {
    if (!e.picture.GetEntry()) continue;
    if (e.flags & kCachedConverted) {
      if (e.converted) e.converted->EndUpdate();
      e.converted.reset();
    } else if (e.flags & kCachedPyramid) {
      std::uint32_t available = 0;
      // Memory is asked for again at each pyramid, so once it has risen to the limit the remaining
      // ones stay.
      GetAvailableMemory(&available);
      if (available < kPyramidKeepMemory)
        if (ImageSource* image = e.picture.GetImage()) image->mapFlags.ReleaseTextureCache();
    }
    Empty(e);
  }
}

int CopyMipPyramidHeader(MemoryBlock* holder, MipPyramidDescription* description) {
  description->levelCount = 0;
  std::fill(std::begin(description->levelOffsets), std::end(description->levelOffsets), 0u);
  if (holder && holder->HoldsMemory() && holder->UsedSize() >= kMipHeaderBytes) {
    // The level count is the header word just after the offset slots.
    description->levelCount = static_cast<std::int32_t>(MipHeaderWord(holder->Base(), kMipLevelSlots));
    for (int i = 0; i < kMipLevelSlots; ++i) description->levelOffsets[i] = MipHeaderWord(holder->Base(), i);
  }
  description->pyramid = holder;
  return 0;
}
