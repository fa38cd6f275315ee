// Picture maps put onto objects: the surface, picture and environment maps'
// link records built from an object's settings, installed on the current
// object and spread over the mesh objects of its subtree.
#pragma once

#include <cstdint>

#include "images/image_registry.h"

struct LinkRecord;
struct ObjectTextSettings;

// Category sets of the map kinds (link flags bits 8-9): 1 the surface map
// (kind 0), 8 kind 1, 0x40 kind 2, 4 kind 3.
inline constexpr std::uint32_t kMapCategorySurface = 0x1;
inline constexpr std::uint32_t kMapCategoryPicture = 0x8;
inline constexpr std::uint32_t kMapCategoryEnvironment = 0x44;

// The category bit of the link's kind.
std::uint32_t LinkCategory(const LinkRecord& link);

// A link in use of the categories among the model's leading links (owner
// -1; its list position answered) or among the link records the owner
// holds (its record number answered); copied out when out is not null; -1
// when there is none.
int FindModelMapLink(std::int16_t model, std::int16_t owner, std::uint32_t categories, LinkRecord* out);

// Builds the surface map's link record from the settings' options and
// installs it on the current object; nothing when the image is missing.
void ApplySurfaceMap(const ObjectTextSettings& settings, const ImageHandle& image, int recordUndo);
// Builds the picture map's link record, installs it on the current object
// and spreads it over the meshes below (pass 0); InstallMapLink's result.
int ApplyPictureMap(const ObjectTextSettings& settings, const ImageHandle& image, int recordUndo);
// The same for the environment map on a new environment picture (pass 1).
int ApplyEnvironmentMap(const ObjectTextSettings& settings, int recordUndo);

// Spreads the new link record over every mesh object of the current
// object's subtree: first the current object's own link of the other set
// (pass 0: the environment maps, pass 1: the picture map) replaces or
// removes the meshes' differing ones, then the new record replaces or joins
// the meshes' links of its own set. Only mode 0 is known; the existing
// record is not consulted in it. Room for every link and vector record the
// spreading may add is made first: 0, or -1 with nothing changed.
int InstallMapLink(const LinkRecord* newRecord, const LinkRecord* existing, int pass, int mode);
