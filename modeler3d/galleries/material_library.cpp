/*
 * Fills an object-settings record from a constant table indexed by gallery cell. Get works in
 * layers: it resets the record, sets the shared mask bits and defaults, then lays the table row
 * over them. changeMask tells which fields count, so the optional parts of a row, the colour and
 * the two maps, change their bits along with their values. Map names are written bare, without a
 * folder.
 */
#include "galleries/material_library.h"

#include <cstdint>

MaterialLibrary TheMaterialLibrary;

namespace {

// Set together with every reflection map.
constexpr std::uint32_t kReflectionCompanion = 0x800;
constexpr std::uint32_t kColourBits = kSettingRed | kSettingGreen | kSettingBlue;
// Bits that Get raises whatever the item; the map bits are left out because they depend on the
// row.
constexpr std::uint32_t kSharedBits = kColourBits | kSettingHighlightIntensity | kSettingHighlightWidth |
                                      kSettingTransparency | kSettingSurfaceMode | kSettingSmoothing;
constexpr int kNormalShading = 2;
constexpr int kMetalShading = 3;
constexpr int kConstantShading = 4;

// One table row; the colour bytes are ignored when setsColour is false.
struct Material {
  bool setsColour;
  std::uint8_t red, green, blue;
  float specular;
  float gloss;
  int shading;
  std::uint8_t transparency;
  const char* texture;     // null: none
  const char* reflection;  // null: none
};

// The row order is the cell order, so moving a row changes which material a cell and a remembered
// pick stand for.
constexpr Material kMaterials[kGalleryItemCount] = {
    {false, 0, 0, 0, 0.9f, 0.4f, kNormalShading, 0, nullptr, nullptr},                 // Default
    {true, 215, 215, 215, 0.8f, 0.65f, kNormalShading, 0, "Marbgry4.tga", nullptr},    // Grey Marble
    {true, 7, 77, 0, 0.8f, 0.65f, kNormalShading, 0, "Marbgrn1.tga", nullptr},         // Green Marble
    {true, 220, 58, 83, 0.8f, 0.65f, kNormalShading, 0, "Marbred2.tga", nullptr},      // Red Marble
    {false, 0, 0, 0, 0.0f, 0.0f, kConstantShading, 0, nullptr, nullptr},               // Constant Surface
    {true, 162, 101, 28, 0.75f, 0.4f, kNormalShading, 0, "Woodoak1.tga", nullptr},     // Oak
    {false, 0, 0, 0, 0.5f, 0.6f, kNormalShading, 114, nullptr, "Reflexa.tga"},         // Frosted Glass
    {true, 198, 153, 63, 0.75f, 0.4f, kNormalShading, 0, "Woodpin2.tga", nullptr},     // Pine
    {true, 240, 255, 255, 1.0f, 0.6f, kMetalShading, 0, nullptr, "reflect1.tga"},      // Chrome
    {true, 0, 128, 255, 0.85f, 0.6f, kMetalShading, 0, nullptr, "reflect1.tga"},       // Blue Steel
    {true, 255, 216, 94, 1.0f, 0.6f, kMetalShading, 0, nullptr, "reflect1.tga"},       // Brass
    {true, 255, 188, 86, 1.0f, 0.6f, kMetalShading, 0, nullptr, "reflect1.tga"},       // Gold
};

}  // namespace

void MaterialLibrary::SetPaths(const char* libraryPath, const char* defaultsPath) {
  libraryPath_.Assign(libraryPath);
  defaultsPath_.Assign(defaultsPath);
}

int MaterialLibrary::Get(int item, ObjectTextSettings* record) const {
  record->Reinit();
  record->changeMask |= kSharedBits;
  record->surfaceMode = kNormalShading;
  record->smoothingMode = 2;
  record->transparency = 0;
  // The third and fourth of the map-option words.
  record->surfaceMapOptions[0] = 0;
  record->surfaceMapOptions[1] = 2;
  // Also keeps a cell index of -1, which means nothing is checked, away from the table.
  if (item < 0 || item >= kGalleryItemCount) return 0;

  const Material& m = kMaterials[item];
  if (m.setsColour) {
    record->red = m.red;
    record->green = m.green;
    record->blue = m.blue;
  } else {
    // Item 0, for example, brings highlight and shading values but leaves the colour out of the
    // mask.
    record->changeMask &= ~kColourBits;
  }
  record->highlightIntensity = m.specular;
  record->highlightWidth = m.gloss;
  record->surfaceMode = m.shading;
  record->transparency = m.transparency;
  if (m.texture != nullptr) {
    record->surfaceMapName.Assign(m.texture);
    record->changeMask |= kSettingSurfaceMap;
  }
  if (m.reflection != nullptr) {
    record->pictureMapName.Assign(m.reflection);
    // Item 6 gets here with a reflection map and no texture, so it raises these bits but not the
    // surface map bit.
    record->changeMask |= kSettingPictureMap | kReflectionCompanion;
  }
  return 1;
}
