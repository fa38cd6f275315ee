/*
 * Puts typed words into the shared object table, then lights, bevels and animates them. The
 * functions pass objects along as table indices, with a negative index for failure, and Bevel and
 * SpinTheWord act through the one global selection, which they replace. A word has to be typed
 * before it can be bevelled or spun.
 */
#include "sample_scene.h"

#include <platform/gdi.h>

#include <algorithm>
#include <memory>

#include "animation/script_reader.h"
#include "galleries/bevel_library.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "shell/document/mv_doc.h"
#include "solids/apply_bevel.h"

std::int16_t TypeInFont(const std::string& text, int x, int y, const FontDescription& description,
                        const std::uint8_t color[3]) {
  HDC dc = CreateCompatibleDC(0);
  std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  if (!font || !font->GetGdiFont()) {
    DeleteDC(dc);
    return -1;
  }
  SelectObject(dc, font->GetGdiFont());
  PenX = static_cast<std::int16_t>(x);
  PenY = static_cast<std::int16_t>(y);
  TextPlacement placement;
  std::copy(color, color + 3, placement.color);
  // The cast keeps characters above 127 from reaching TypeKey as negative numbers.
  for (const char c : text) font->TypeKey(dc, static_cast<unsigned char>(c), 1, &placement);
  // This must be read before the font is destroyed below. A text without a group answers with its
  // first object.
  const std::int16_t group = font->GetGroupObject() >= 0 ? font->GetGroupObject() : font->GetFirstObject();
  font.reset();
  DeleteDC(dc);
  return group;
}

std::int16_t TypeText(const std::string& text, int x, int y, int points, const std::uint8_t color[3]) {
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = points;
  return TypeInFont(text, x, y, description, color);
}

bool LightTheWord() {
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightDistant;
  light.position = {-60, 110, 200};
  light.target = {0, 0, 0};
  const std::int16_t lamp = CreateLight(&light);
  if (lamp < 0) return false;
  ObjectRecord* object = GetObjectRecord(lamp);
  object->transform.SetIdentity();
  object->color[0] = object->color[1] = object->color[2] = 230;
  // Only meshes already in the table get the glossy shading, so a word typed after this call keeps
  // its own.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* mesh = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*mesh) || ObjectKind(*mesh) != kKindMesh) continue;
    // The old shading bits are cleared first, since or-ing alone would mix two modes.
    mesh->flags = (mesh->flags & ~kObjectShadingMask) | (2u << 1);
    mesh->surfaceLevel = 0.9f;
    mesh->surfaceSpread = 2;
  }
  UpdateLightTransforms();
  return true;
}


bool Bevel(std::int16_t object, float depth, int preset) {
  // Lets a caller hand over the result of TypeText unchecked.
  if (object < 0) return false;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(object, 0);
  BevelStyle style{};
  TheBevelLibrary.GetProfile(preset, &style);
  // These come after GetProfile so that the caller's depth and the fixed size have the last word
  // over the preset.
  style.depth = depth;
  style.bevelSize = 2.0f;
  return ApplyBevelToSelection(style, 0, 0) == 1;
}

bool SpinTheWord(std::int16_t word) {
  if (!EnterAnimationMode()) return false;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(word, 0);
  MotionChoice spin{};
  spin[11] = 1;
  spin[12] = 2;
  CMVDoc document;
  const bool spun = document.ApplyMotionPreset(5, spin, 1, 0) == 1;
  // The selection is emptied whether or not the motion was applied.
  TheSelectionManager().Reset();
  return spun;
}
