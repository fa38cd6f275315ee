// The pictures that automatic maps fill: in-memory pictures named
// "Envrn#n", registered in the scene's image registry, kept at a small
// placeholder size between renders and let go when no map uses them; and
// the look-ups of a model's or polygon's layers by map kind.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "images/image_registry.h"

class ImageRegistry;

// Kind masks of the look-ups.
inline constexpr std::uint32_t kKindMaskOne = 0x8;
inline constexpr std::uint32_t kKindMaskTwo = 0x40;
inline constexpr std::uint32_t kKindMaskThree = 0x4;
inline constexpr std::uint32_t kKindMaskAny = 0x4C;
inline constexpr std::uint16_t kModelLayers = 0xFFFF;
inline constexpr std::uint16_t kNoLayer = 0xFFFF;

// The smallest free "Envrn#n" of the registry, n from 1.
char* MakeEnvironmentPictureName(ImageRegistry& registry, char* buffer, std::size_t size);
// A new registered placeholder picture with usage bit 4 set.
ImageHandle* CreateEnvironmentPicture(ImageRegistry& registry, ImageHandle* out);
// The viewport's aspect with the shorter side 16 (a shorter side of 16 or
// less stays), format 68, black; a picture of that size is left alone.
void ResetMapPicturePlaceholder(ImageHandle& handle);
// The placeholder again for the pictures of the automatic kind-2 and kind-3 links in use.
void ResetAutomaticMapPictures();
// When no kind-2 or kind-3 link in use holds the picture any more, it loses
// usage bit 4 and gets its second map flag.
void ReleaseEnvironmentPicture(ImageHandle handle);

// The ordinal of the model's own (polygon kModelLayers) or the polygon's first
// layer from first on whose kind is in the mask, with its record and its
// link-table position; kNoLayer when none or for a bad model or polygon.
std::uint16_t FindLayerOfKind(std::int16_t model, std::uint16_t polygon, std::uint32_t mask, std::uint16_t first,
                              LinkRecord* record, std::int32_t* position);
// The first polygon (all of whose flags in the low five bits of flagMask are
// set) whose first layer of the record's kinds is the link; the layer
// ordinal, or kNoLayer with polygon kNoLayer.
std::uint16_t FindPolygonUsingLink(std::int16_t model, std::uint16_t link, std::uint32_t flagMask,
                                   const LinkRecord& record, std::uint16_t* polygon);

// The rectangle a map picture is rendered for: always the current viewport.
void GetMapPictureRect(int kind, double scale, int rect[4]);
// The window of an automatic environment picture from its owner's projected
// box: 0, 0, then three times the box's width and one and a half times its
// height, each held to the display, less one.
void EnvironmentPictureWindow(float smallestX, float largestX, float smallestY, float largestY, int displayWidth,
                              int displayHeight, float window[4]);
