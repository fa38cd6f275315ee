/*
 * Compiles the model store's link records into MaterialTable, entry i for record i.
 * PrepareMapEntries first releases the previous table's pictures, then has FillEntry prepare the
 * picture of a record in use and derive the entry's flags, crop window, transform, tiling and
 * order. Window, transform and tiling depend on the mapping kind in flag bits 8 and 9, the first
 * two also on whether the mapping is a quad. ReleaseMapEntryPictures has to run before the table
 * is dropped, as the entries hold the prepared pictures.
 */
#include "raster/map_entries.h"

#include <bit>
#include <cstring>

#include "geometry/link_records.h"
#include "geometry/model_tables.h"
#include "raster/material_record.h"
#include "raster/raster_memory.h"
#include "render/render_state.h"

namespace {

// Bits 0x30 and 0x300 are left out because FillEntry copies them only under conditions.
constexpr std::uint32_t kCopiedFlags = 0x3 | 0xC | 0xC0 | (0xFu << 10) | (1u << 14) | kLinkInUse | (3u << 21) |
                                       (3u << 23) | kMaterialQuadMapping;
constexpr std::uint32_t kRecordGroup = 0x8000;
constexpr std::uint32_t kRecordGroupScope = 1u << 27;
constexpr std::uint32_t kShadowOption = 0x20;
constexpr std::uint32_t kMirrorOption = 0x8;

// A window word as a 31-bit signed number: bit 30 is its sign.
std::int32_t Signed31(std::int32_t word) {
  // Bit 31 is dropped and bit 30 copied into it: 0x7FFFFFFF becomes -1.
  const auto bits = static_cast<std::uint32_t>(word) & 0x7FFFFFFF;
  return static_cast<std::int32_t>(bits | ((bits & 0x40000000u) << 1));
}

// A crop fraction (0..65535) as a picture pixel, rounded to nearest.
std::int32_t CropPixel(std::int32_t fraction, int size) {
  // Size 256 maps 65535 to 255 and 32768 to 128; the product is taken in 64 bits so that it cannot
  // overflow.
  return static_cast<std::int32_t>((std::int64_t{size - 1} * fraction + 0x7FFF) / 0xFFFF);
}

std::uint8_t TextureKind(std::uint8_t state) {
  if (state == kMapSampledMipMapped) return kTexturePyramid;
  if (state == kMapNotSampled) return kTextureSizeKept;
  return kTextureOwnImage;
}

// Fills the entry from the record; false when the projection record cannot be had.
bool FillEntry(const LinkRecord& record, MaterialRecord& entry) {
  const std::uint32_t f = record.flags;
  const std::uint32_t kind = (f >> 8) & 3;
  std::uint32_t flags = f & kCopiedFlags;
  if (RenderOptions & kShadowOption) flags |= f & 0x30;
  if (kind == 1 || ((kind == 2 || kind == 3) && (RenderOptions & kMirrorOption))) flags |= f & 0x300;
  if (f & (1u << 14)) flags |= kMaterialRepeat;
  flags |= kMaterialTexture;
  entry.flags = flags;
  entry.options = 0;
  if (kind == 1 || kind == 3) {
    if (f & (1u << 31)) entry.options |= kMaterialRefracting;
    if (f & (1u << 30)) entry.options |= kMaterialVolume;
  }

  entry.map.picture = ImageHandle(record.picture);
  int width = 0, height = 0;
  // A picture that cannot be prepared only takes this entry out of use; true lets the rest of the
  // table be filled.
  if (PrepareMapImage(&entry.map, &width, &height) != 0) {
    entry.flags &= ~kLinkInUse;
    return true;
  }
  // Marked at once, so the picture can still be released when the projection record below cannot
  // be had.
  entry.options |= kMaterialPrepared;
  GetMapImageForRender(&entry.image, &entry.pyramid, &entry.map, &width, &height);
  entry.textureKind = TextureKind(entry.map.state);
  entry.pyramidIndex = 0;

  const bool quad = (f & kMaterialQuadMapping) != 0;
  if (kind == 2 || kind == 3) {
    entry.window[0] = entry.window[1] = 0;
    // GetMaterialCropWindow turns -1 into the picture's last column and row.
    entry.window[2] = entry.window[3] = -1;
  } else {
    for (int k = 0; k < 4; ++k)
      entry.window[k] = quad ? record.quad813[k] : CropPixel(record.quad813[k], k % 2 == 0 ? width : height);
  }
  for (int k = 0; k < 4; ++k) entry.transform[k] = Signed31(record.quad814[k]);
  // Both directions are read before transform is overwritten. Window columns 10 to 50 with
  // transform[2] below transform[0] start at 50: transform[0] becomes 12800 and transform[2]
  // becomes -40.
  if (kind == 1 && !quad) {
    // The crop's start (8 fraction bits) and extent, from the side the
    // window starts at.
    const bool leftward = entry.transform[2] < entry.transform[0];
    const bool upward = entry.transform[3] < entry.transform[1];
    const std::int32_t u0 = entry.window[leftward ? 2 : 0], u1 = entry.window[leftward ? 0 : 2];
    const std::int32_t v0 = entry.window[upward ? 3 : 1], v1 = entry.window[upward ? 1 : 3];
    entry.transform[0] = u0 * 256;
    entry.transform[1] = v0 * 256;
    entry.transform[2] = u1 - u0;
    entry.transform[3] = v1 - v0;
  }

  entry.linkedEntry = static_cast<std::int16_t>(record.values816to819[1]);
  entry.order = record.value827;
  // Only a nonzero low pair of flag bits adds an order bit, and kRecordGroup wins over
  // kRecordGroupScope.
  if (f & 0x3) entry.order |= (f & kRecordGroup) ? 0x4000 : (f & kRecordGroupScope) ? 0x1000 : 0x2000;
  entry.bumpScale = static_cast<std::int16_t>(record.values816to819[3] / 100);
  if (quad && kind != 0) {
    MapProjection* projection = AllocMapProjection();
    if (!projection) return false;
    std::memcpy(projection->words, record.vectors831to833, sizeof record.vectors831to833);
    projection->words[9] = static_cast<std::int32_t>(record.value834);
    // The words are float bit patterns, reinterpreted and not converted; the last two of the
    // twelve floats stay zero.
    for (int k = 0; k < 10; ++k) entry.quadTransform[k] = std::bit_cast<float>(projection->words[k]);
  }
  entry.filterLevel = record.bytes828to830[0];
  entry.widen = record.bytes828to830[1];
  entry.firstWord = record.value812;
  if (kind >= 1) {
    entry.tiling[0] = entry.tiling[1] = 0;
    entry.tiling[2] = width;
    entry.tiling[3] = height;
  } else {
    // The first and third of the four (u, v) pairs give the tile, cut to whole pixels: width 200
    // and 0.25 give 50.
    float corners[8];
    std::memcpy(corners, record.block835, sizeof corners);
    entry.tiling[0] = static_cast<std::int32_t>(static_cast<float>(width) * corners[0]);
    entry.tiling[1] = static_cast<std::int32_t>(static_cast<float>(height) * corners[1]);
    entry.tiling[2] = static_cast<std::int32_t>(static_cast<float>(width) * corners[4]);
    entry.tiling[3] = static_cast<std::int32_t>(static_cast<float>(height) * corners[5]);
  }
  entry.refraction = std::bit_cast<float>(record.tail);
  return true;
}

}  // namespace

int PrepareMapEntries() {
  // Has to come before the assign, which would drop the prepared pictures unreleased.
  ReleaseMapEntryPictures();
  MaterialTable.assign(LinkRecordTable.count, MaterialRecord{});
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    const LinkRecord* record = GetLinkRecord(static_cast<std::int32_t>(i));
    if (!record || !(record->flags & kLinkInUse) || !record->picture) continue;
    MaterialRecord& entry = MaterialTable[i];
    // On failure the entries prepared so far stay in the table until the next release.
    if (!FillEntry(*record, entry)) return 0;
  }
  return 1;
}

void ReleaseMapEntryPictures() {
  for (MaterialRecord& entry : MaterialTable)
    if (entry.options & kMaterialPrepared) {
      DestroyMapImage(&entry.map);
      entry.options &= ~kMaterialPrepared;
      entry.image = nullptr;
    }
  MaterialTable.clear();
}
