// Writes the 3D program's install folder samples through the program's own
// text, bevel and script writers: TEMPLATES\Default.3DT (the empty scene a
// new project starts from) and PROJECTS\Sample.3dt (3D text "Hello" in
// DejaVu Sans with a built-in bevel, lit from the front), and makes the work
// folders. With --glyphs it writes instead, into a folder of its own, the
// slow scene of the desktop tests: Glyphs.3dt, 2,000 large letters laid
// over each other 12 pixels apart, covering the whole working area.
//   torvexsamples <install folder>
//   torvexsamples <install folder> --glyphs <folder>
#include <platform/gdi.h>
#include <platform/paths.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/file_path.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "shell/context/modeler_context.h"
#include "solids/apply_bevel.h"
#include "solids/text_fonts.h"
#include "animation/script_save.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The host folder in the Windows form the program's files are named in.
std::string WindowsForm(const std::filesystem::path& folder) {
  std::string text = "C:" + std::filesystem::absolute(folder).lexically_normal().string();
  for (char& c : text)
    if (c == '/') c = '\\';
  if (text.back() != '\\') text += '\\';
  return text;
}

// Writes the scene as a project in the folder, its model file beside it
// under a name relative to that folder.
bool WriteProject(const std::string& folder, const char* name) {
  if (!SetCurrentDirectoryA(folder.c_str())) return false;
  FilePath path;
  const std::string full = folder + name;
  return path.Set(full.c_str()) != nullptr && WriteAnimationScript(&path) != 0;
}

bool TypeBevelledHello() {
  HDC dc = CreateCompatibleDC(0);
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = 72;
  std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  if (!font || !font->GetGdiFont()) {
    DeleteDC(dc);
    return false;
  }
  SelectObject(dc, font->GetGdiFont());
  PenX = static_cast<std::int16_t>(kWidth / 2 - 140);
  PenY = static_cast<std::int16_t>(kHeight / 2);
  TextPlacement placement;
  placement.color[0] = 220;
  placement.color[1] = 140;
  placement.color[2] = 40;
  for (const char c : std::string("Hello")) font->TypeKey(dc, static_cast<unsigned char>(c), 1, &placement);
  const std::int16_t group = font->GetGroupObject() >= 0 ? font->GetGroupObject() : font->GetFirstObject();
  font.reset();
  DeleteDC(dc);
  if (group < 0) return false;
  TheSelectionManager().Reset();
  TheSelectionManager().Select(group, 0);
  BevelStyle style;
  BuiltInBevelStyle(0, &style);
  style.depth = 12.0f;
  style.bevelSize = 2.0f;
  const bool bevelled = ApplyBevelToSelection(style, 0, 0) == 1;
  TheSelectionManager().Reset();
  return bevelled;
}

// 40 rows of 50 letters of 120 points on a 12-pixel grid: every pixel lies
// under dozens of them, so every row of the render is slow.
bool TypeGlyphLines() {
  HDC dc = CreateCompatibleDC(0);
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = 120;
  std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  if (!font || !font->GetGdiFont()) {
    DeleteDC(dc);
    return false;
  }
  SelectObject(dc, font->GetGdiFont());
  TextPlacement placement;
  placement.color[0] = 90;
  placement.color[1] = 160;
  placement.color[2] = 230;
  static const char kLetters[] = "WMHBENKXAZ";
  for (int line = 0; line < 40; ++line)
    for (int i = 0; i < 50; ++i) {
      PenX = static_cast<std::int16_t>(i * 12 - 40);
      PenY = static_cast<std::int16_t>(line * 12 - 20);
      font->TypeKey(dc, static_cast<unsigned char>(kLetters[(line + i) % 10]), 1, &placement);
    }
  const bool typed = font->GetFirstObject() >= 0;
  font.reset();
  DeleteDC(dc);
  return typed;
}

// A light from above and in front of the word, and its faces glossy and
// shaded per pixel, as the program's stills show text.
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
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* mesh = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*mesh) || ObjectKind(*mesh) != kKindMesh) continue;
    mesh->flags = (mesh->flags & ~kObjectShadingMask) | (2u << 1);
    mesh->surfaceLevel = 0.9f;
    mesh->surfaceSpread = 2;
  }
  UpdateLightTransforms();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool glyphs = argc == 4 && std::string(argv[2]) == "--glyphs";
  if (argc != 2 && !glyphs) {
    std::fprintf(stderr, "usage: torvexsamples <install folder> [--glyphs <folder>]\n");
    return 2;
  }
  const std::filesystem::path install = argv[1];
  std::error_code error;
  for (const char* folder : {"MAPS", "PROJECTS", "OBJECTS", "IMAGES", "MOVIES", "TEMPLATES"})
    std::filesystem::create_directories(install / folder, error);
  ModelerContext context;
  context.Path(0).Assign(WindowsForm(install).c_str());
  if (context.Startup() != 0) return 1;
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  TheSelectionManager().SetViewSize(kWidth, kHeight);
  bool done;
  if (glyphs) {
    std::filesystem::create_directories(argv[3], error);
    done = TypeGlyphLines() && LightTheWord() && WriteProject(WindowsForm(argv[3]), "Glyphs.3dt");
  } else {
    done = WriteProject(WindowsForm(install / "TEMPLATES"), "Default.3DT");
    if (done)
      done = TypeBevelledHello() && LightTheWord() && WriteProject(WindowsForm(install / "PROJECTS"), "Sample.3dt");
  }
  context.Shutdown();
  if (!done) {
    std::fprintf(stderr, "torvexsamples: the samples could not be written in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
