// The pictures of a frame's surface-layer maps: each is prepared once before
// the frame (sampled as it is, or through a mip-map pyramid built on demand),
// the decision is recorded in the cached-picture table, and the span stages
// then ask for the picture and its pyramid. Also the 12-bit summary of an
// object's surface-layer features kept in its record.
#pragma once

#include <cstdint>

#include "images/image_registry.h"
#include "raster/mip_pyramid.h"

struct CameraRecord;
struct LinkRecord;
class MemoryBlock;

inline constexpr std::uint8_t kMapSampledAsIs = 1;
inline constexpr std::uint8_t kMapSampledMipMapped = 4;
inline constexpr std::uint8_t kMapNotSampled = 8;
// Pictures of this kind are not sampled by the scan converter.
inline constexpr int kUnsampledPictureKind = 1;

// The picture part of a frame's map entry.
struct MapPicture {
  ImageHandle picture;
  std::uint8_t state;         // kMapSampledAsIs, kMapSampledMipMapped, kMapNotSampled
  std::uint8_t mipMapWanted;  // 1 asks for a pyramid; cleared when none can be built
  MemoryBlock* pyramid;       // the picture's own pyramid block in kMapSampledMipMapped
};

// 0; the picture's size, 0 x 0 for a picture that is not sampled.
int PrepareMapImage(MapPicture* map, int* width, int* height);
// 0; the picture, its size (left alone when not sampled) and, for a
// mip-mapped picture, the pyramid's description (else an empty one).
int GetMapImageForRender(ImageBuffer** image, MipPyramidDescription* pyramid, const MapPicture* map, int* width,
                         int* height);
// The picture's size; the outputs are left alone for a picture that is not sampled.
int GetMapImageSize(const MapPicture* map, int* width, int* height);
// Lets go of the entry's picture; the registry keeps owning it. 0.
int DestroyMapImage(MapPicture* map);

inline constexpr std::uint16_t kLayerFeatureMask = 0xFFF;
// ORs the link's feature bits into the word; nothing for a link without a picture.
void AddLayerFeatureBits(std::uint16_t* features, const LinkRecord* link);
// Recomputes a mesh object's feature bits over its model's links and stores
// them in the low 12 bits of its state word. 0, or -1 for a handle that is
// not a mesh.
int UpdateObjectLayerFeatures(std::int16_t handle);

// The map's projection: for projection kinds 0 and 15 the source's transform
// moved by (-x, -y, +z) of its position and multiplied by its rotation, with
// its lens and distance; the identity for every other kind.
void BuildMapProjectionMatrix(const CameraRecord& source, LinkRecord* map);
// Clears the delete mark of every object first. Mode 2: the current mesh's
// link count (its current polygon's with per-polygon links); other modes:
// the links of every in-use mesh, polygons' own links included.
int CountMeshLayerLinks(int mode);
