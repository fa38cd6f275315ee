/*
 * Builds one scene for each design and either saves it as a project or renders it as a gallery
 * cell. BuildTemplate does the common part: it empties the scene, sets the view, then types,
 * bevels, centres, names and lights the word. WriteTemplates adds the spin and saves a web and a
 * video project for each number, while WriteTemplateStrip renders the still web scene. Both use
 * the one global scene and leave it empty when they succeed.
 */
#include "templates.h"

#include <platform/paths.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "animation/script_save.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "gallery_strips.h"
#include "images/file_path.h"
#include "sample_scene.h"
#include "scene/shadow_objects.h"
#include "shell/app/template_choice.h"
#include "shell/context/modeler_context.h"

namespace {

constexpr int kTemplateWidth = 640, kTemplateHeight = 480;

struct Design {
  const char* word;
  std::uint8_t color[3];
  int bevel;
};

// By template number: the gallery shows number TemplateNumber(cell).
constexpr std::array<Design, 12> kDesigns = {{
    {"Hello", {220, 140, 40}, 0},
    {"Welcome", {60, 120, 210}, 1},
    {"News", {200, 40, 40}, 2},
    {"Sale", {230, 200, 30}, 3},
    {"Intro", {40, 160, 90}, 4},
    {"Title", {150, 70, 190}, 5},
    {"Logo", {230, 110, 150}, 6},
    {"Sport", {30, 150, 170}, 7},
    {"Music", {240, 120, 30}, 8},
    {"Party", {190, 50, 120}, 9},
    {"Promo", {90, 180, 40}, 10},
    {"Events", {120, 120, 200}, 11},
}};

// The design's word bevelled in the middle of the working area, named
// "$Preview", lit as the program's stills are; a video template is larger.
bool BuildTemplate(ModelerContext& context, int number, bool video) {
  context.ResetScene();
  SetViewport(0, 0, kTemplateWidth - 1, kTemplateHeight - 1);
  TheSelectionManager().SetViewSize(kTemplateWidth, kTemplateHeight);
  // Template numbers run from 1 to 12 and the array from 0, so number 3 is the "News" design.
  const Design& design = kDesigns[static_cast<std::size_t>(number - 1)];
  const std::int16_t word = TypeText(design.word, 60, kTemplateHeight / 2, video ? 100 : 90, design.color);
  // Also catches text that could not be typed, as Bevel refuses a negative object. On success the
  // word stays selected, which the centring below relies on.
  if (!Bevel(word, video ? 14.0f : 10.0f, design.bevel)) return false;
  Vector3 moved;
  MoveSelectionCenterTo(&moved, 0, 0, 0, 0);
  TheSelectionManager().Reset();
  std::strncpy(GetObjectRecord(word)->name, "$Preview", sizeof GetObjectRecord(word)->name - 1);
  // Comes last because LightTheWord shades only meshes that already exist.
  return LightTheWord();
}

}  // namespace

bool WriteTemplates(ModelerContext& context, const std::string& templates) {
  for (int number = 1; number <= 12; ++number)
    for (const bool video : {false, true}) {
      if (!BuildTemplate(context, number, video)) return false;
      // BuildTemplate answers only success or failure, so the word is found again by its name.
      const std::int16_t word = FindObjectByName("$Preview");
      // In the templates folder the project names its model by its bare name.
      if (!SpinTheWord(word) || !SetCurrentDirectoryA(templates.c_str())) return false;
      char name[32];
      std::snprintf(name, sizeof name, video ? "Video%02d.3dt" : "Web%02d.3dt", number);
      FilePath path;
      // The name is appended directly, so the folder must end in a separator.
      const std::string full = templates + name;
      if (!path.Set(full.c_str()) || WriteAnimationScript(&path) == 0) return false;
    }
  context.ResetScene();
  return true;
}

bool WriteTemplateStrip(ModelerContext& context, const std::filesystem::path& folder) {
  Strip strip;
  for (int cell = 0; cell < 12; ++cell) {
    if (!BuildTemplate(context, TemplateNumber(cell), false)) return false;
    strip.cells.push_back(RenderCell(kTemplateWidth, kTemplateHeight));
  }
  context.ResetScene();
  return strip.WriteBmp(folder / "templates.bmp");
}
