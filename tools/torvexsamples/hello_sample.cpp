#include "hello_sample.h"

#include <cstdint>
#include <cstdio>

#include "galleries/bevel_gallery.h"
#include "geometry/selection_manager.h"
#include "sample_scene.h"
#include "scene/current_object.h"
#include "solids/apply_bevel.h"
#include "tools/text_tool.h"

namespace {

// The road picks the gallery's fourth cell.
constexpr int kRoadBevelCell = 3;

}  // namespace

bool MakeHelloSample(int viewWidth, int viewHeight) {
  TextToolSettings settings;
  std::snprintf(settings.faceName, sizeof settings.faceName, "%s", kDefaultTextFaces[0]);
  const FontDescription font = TextToolFont(settings, 1.0);
  NameNewObjectsAsTexts();
  // The word about the middle of the view: its five letters some 1.7 sizes
  // to the left, its capitals (half a size high) around the middle line.
  const int capitals = static_cast<int>(settings.size * 0.5);
  const std::int16_t word =
      TypeInFont("Hello", viewWidth / 2 - static_cast<int>(settings.size * 1.7), viewHeight / 2 - capitals / 2, font,
                 TheTextTool().textColour);
  if (word < 0) return false;
  SelectOnlyObject(word);
  BevelSettings bevel = GalleryCellBevel(kRoadBevelCell);
  // The gallery's side colour does not carry over.
  bevel.invertSideColor = 0;
  const bool bevelled = ApplyBevelToSelection(bevel, 0, 0) == 1;
  TheSelectionManager().Reset();
  return bevelled;
}
