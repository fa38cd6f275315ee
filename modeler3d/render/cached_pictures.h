// The cached-picture table: per picture used as a map, what was prepared for
// rendering (a converted copy, a mip-map pyramid), so that the next frame
// finds it again; at the end of a frame converted copies go, pyramids only
// when memory runs short, and the entries are emptied.
#pragma once

#include <cstdint>
#include <memory>

#include "images/image_registry.h"
#include "raster/mip_pyramid.h"

class ImageBase;
class MemoryBlock;

inline constexpr int kCachedPictureEntries = 256;
inline constexpr int kCachedConverted = 0x2;
inline constexpr int kCachedPyramid = 0x4;
// Below this much available memory a release drops the pyramids too.
inline constexpr std::uint32_t kPyramidKeepMemory = 4000000;

struct CachedPictureEntry {
  ImageHandle picture;  // empty: a free entry
  int flags;
  MemoryBlock* pyramid;                  // the picture's pyramid block (kCachedPyramid)
  std::unique_ptr<ImageBase> converted;  // kCachedConverted
};

extern CachedPictureEntry CachedPictures[kCachedPictureEntries];
// Set at start: the table counts as not yet initialised until the first look-up.
extern int CachedPictureTableReset;

// Adds flags to the picture's entry (a new one when it has none); 0, or -1
// when the table is full or the handle is empty.
int AddCachedPicture(ImageHandle picture, int flags, MemoryBlock* pyramid, std::unique_ptr<ImageBase> converted);
// 1 with the entry's flags, pyramid and converted picture; else 0 with all three 0.
int FindCachedPicture(ImageHandle picture, int* flags, MemoryBlock** pyramid, ImageBase** converted);
// Ends the frame's preparations: see the header comment.
void ReleaseCachedPictures();
// The pyramid's level count and offsets; no memory reads nothing, count 0.
int CopyMipPyramidHeader(MemoryBlock* holder, MipPyramidDescription* description);
