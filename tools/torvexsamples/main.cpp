// Writes the 3D program's install folder samples through the program's own
// text, bevel, script and group writers: TEMPLATES\Default.3DT (the empty
// scene a new project starts from; new objects light grey), PROJECTS\Sample.3dt
// (the "Hello" a person makes by typing it with the Text tool and bevelling
// it from the Bevel gallery, hello_sample.h), the template gallery's TEMPLATES\Web01.3dt ...
// Web12.3dt and Video01.3dt ... Video12.3dt, and the object catalog
// CATALOG\ (two categories, Shapes
// and Letters, of bevelled objects with their thumbnails), and makes the work
// folders, the web links' Internet shortcuts, the motions gallery's motion
// libraries and the materials gallery's maps (MAPS\) beside the program. With --glyphs it writes instead, into a folder of its own, the
// slow scene of the desktop tests: Glyphs.3dt, 2,000 large letters laid
// over each other 12 pixels apart, covering the whole working area. With
// --gallery-strips it renders the galleries' strips into a folder (for
// modeler3d/galleries/res/, which keeps them, and templates.bmp for
// modeler3d/shell/app/res/). With --spin it writes the
// animated scene of the desktop tests: Spin.3dt, a bevelled "Hello" in gold given a
// whole turn about the vertical axis from the install folder's spin
// library, as the motions gallery applies it. With --wizard-start it renders
// the text wizard's start picture into a file (for modeler3d/wizards/res/).
//   torvexsamples <install folder>
//   torvexsamples <install folder> --glyphs <folder>
//   torvexsamples <install folder> --gallery-strips <folder>
//   torvexsamples <install folder> --spin <folder>
//   torvexsamples <install folder> --wizard-start <file>
#include <platform/gdi.h>
#include <platform/paths.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "catalog_writer.h"
#include "gallery_maps.h"
#include "gallery_strips.h"
#include "hello_sample.h"
#include "wizard_start.h"
#include "sample_scene.h"
#include "templates.h"
#include "motion_libraries.h"
#include "galleries/bevel_library.h"
#include "geometry/selection_deletion.h"
#include "images/file_path.h"
#include "images/memory_stream.h"
#include "images/scene_services.h"
#include "scene/group_stream.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "shell/context/modeler_context.h"
#include "shell/document/mv_doc.h"
#include "solids/apply_bevel.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"
#include "animation/script_reader.h"
#include "animation/script_save.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The spin scene's default colour for new objects: gold (230, 180, 40). The
// template keeps the built-in light grey.
constexpr std::uint32_t kSpinColor = 0x0128B4E6;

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

// The word's group (or its one object) in `word` when given.
bool TypeBevelledHello(std::int16_t* word = nullptr) {
  static const std::uint8_t kOrange[3] = {220, 140, 40};
  const std::int16_t typed = TypeText("Hello", kWidth / 2 - 140, kHeight / 2, 72, kOrange);
  const bool bevelled = Bevel(typed, 12.0f);
  TheSelectionManager().Reset();
  if (word) *word = typed;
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

// The catalog's shapes: a star and a hexagon, flat outlines bevelled.
std::vector<POINT> ShapeOutline(int points, double inner, double radius, double cx, double cy) {
  std::vector<POINT> outline;
  const int corners = inner > 0 ? points * 2 : points;
  for (int i = 0; i < corners; ++i) {
    const double r = inner > 0 && i % 2 ? radius * inner : radius;
    const double a = 3.14159265358979 / 2 + 2 * 3.14159265358979 * i / corners;
    outline.push_back({static_cast<LONG>(std::lround(cx + r * std::cos(a))), static_cast<LONG>(std::lround(cy - r * std::sin(a)))});
  }
  return outline;
}

std::int16_t BuildShape(const std::vector<POINT>& outline, const std::uint8_t color[3]) {
  const std::uint8_t word[4] = {color[0], color[1], color[2], 0};
  MeshBuilder builder(word);
  builder.BeginContour();
  for (const POINT& p : outline) builder.AddPoint({static_cast<float>(p.x), static_cast<float>(-p.y), 0});
  builder.EndContour();
  return builder.Build(16, 0) == kMeshOk ? builder.lastObject : -1;
}

// A 64 x 64 thumbnail of the entry drawn by `paint` on a pale ground and
// brought to the 8-bit colour cube.
std::vector<std::uint8_t> Thumbnail(const std::function<void(HDC)>& paint) {
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ before = SelectObject(dc, picture);
  RECT all{0, 0, 64, 64};
  HBRUSH ground = CreateSolidBrush(RGB(230, 230, 220));
  FillRect(dc, &all, ground);
  DeleteObject(ground);
  paint(dc);
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> bmp = EightBitBmp(64, 64, CubePalette(), [&](int x, int y) {
    const std::uint8_t* p = pixels + (y * 64 + x) * 4;
    return NearestCubeIndex({p[2], p[1], p[0]});
  });
  SelectObject(dc, before);
  DeleteObject(picture);
  DeleteDC(dc);
  return bmp;
}

void PaintOutline(HDC dc, const std::vector<POINT>& outline, const std::uint8_t color[3]) {
  HBRUSH fill = CreateSolidBrush(RGB(color[0], color[1], color[2]));
  HPEN edge = CreatePen(PS_SOLID, 2, RGB(color[0] / 2, color[1] / 2, color[2] / 2));
  HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, edge);
  Polygon(dc, outline.data(), static_cast<int>(outline.size()));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(fill);
  DeleteObject(edge);
}

void PaintLetter(HDC dc, const std::string& letter, const std::uint8_t color[3]) {
  HFONT font = CreateFontA(-56, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(color[0], color[1], color[2]));
  RECT all{0, 0, 64, 64};
  DrawTextA(dc, letter.c_str(), static_cast<int>(letter.size()), &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  DeleteObject(font);
}

// Writes the selected object as the catalog entry and deletes it again.
bool WriteEntry(const std::filesystem::path& file, const std::vector<std::uint8_t>& thumbnail) {
  MemoryStream group;
  const bool written = WriteGroupStream(group) == 0 && group.GetSize() > 0;
  std::vector<std::uint8_t> object;
  if (written) object.assign(group.GetData(), group.GetData() + group.GetSize());
  DeleteSelection(0, 0, 0);
  TheSelectionManager().Reset();
  return written && WriteHostFile(file.string(), CatalogFileBytes(thumbnail, object));
}

bool WriteSampleCatalog(const std::filesystem::path& install) {
  const std::filesystem::path shapes = install / "CATALOG" / "Shapes", letters = install / "CATALOG" / "Letters";
  std::error_code error;
  std::filesystem::create_directories(shapes, error);
  std::filesystem::create_directories(letters, error);
  static const std::uint8_t kGold[3] = {230, 180, 40}, kTeal[3] = {40, 160, 170}, kRed[3] = {200, 50, 40},
                            kBlue[3] = {50, 90, 200};
  struct Shape {
    const char* name;
    int points;
    double inner;
    const std::uint8_t* color;
  };
  for (const Shape& shape : {Shape{"Star", 5, 0.45, kGold}, Shape{"Hexagon", 6, 0, kTeal}}) {
    const std::int16_t object = BuildShape(ShapeOutline(shape.points, shape.inner, 80, 0, 0), shape.color);
    const std::vector<POINT> drawn = ShapeOutline(shape.points, shape.inner, 28, 32, 32);
    if (!Bevel(object, 20.0f) ||
        !WriteEntry(shapes / (std::string(shape.name) + ".cco"),
                    Thumbnail([&](HDC dc) { PaintOutline(dc, drawn, shape.color); })))
      return false;
  }
  struct Letter {
    const char* text;
    const std::uint8_t* color;
  };
  for (const Letter& letter : {Letter{"A", kRed}, Letter{"Q", kBlue}}) {
    const std::int16_t object = TypeText(letter.text, kWidth / 2 - 40, kHeight / 2, 120, letter.color);
    if (!Bevel(object, 16.0f) ||
        !WriteEntry(letters / (std::string(letter.text) + ".cco"),
                    Thumbnail([&](HDC dc) { PaintLetter(dc, letter.text, letter.color); })))
      return false;
  }
  return true;
}

// The Internet shortcuts the Web Links menu and the empty catalog's
// Download open, each naming its page of the maker's site.
bool WriteWebShortcuts(const std::filesystem::path& install) {
  static const struct {
    const char* file;
    const char* page;
  } kShortcuts[] = {{"Free.url", "free"},         {"ArtGalry.url", "gallery"}, {"Product.url", "news"},
                    {"ChatRoom.url", "community"}, {"TechSup.url", "support"},  {"Feedback.url", "feedback"},
                    {"3DTPage.url", "3dtorvex"},   {"Zeltran.url", ""},         {"Contact.url", "contact"},
                    {"TipTrick.url", "tips"}};
  for (const auto& shortcut : kShortcuts) {
    const std::string text =
        std::string("[InternetShortcut]\r\nURL=https://www.zeltrano.example/") + shortcut.page + "\r\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!WriteHostFile((install / shortcut.file).string(), {bytes, text.size()})) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool glyphs = argc == 4 && std::string(argv[2]) == "--glyphs";
  const bool strips = argc == 4 && std::string(argv[2]) == "--gallery-strips";
  const bool spin = argc == 4 && std::string(argv[2]) == "--spin";
  const bool start = argc == 4 && std::string(argv[2]) == "--wizard-start";
  if (argc != 2 && !glyphs && !strips && !spin && !start) {
    std::fprintf(stderr,
                 "usage: torvexsamples <install folder> [--glyphs <folder> | --gallery-strips <folder> | --spin <folder>"
                 " | --wizard-start <file>]\n");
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
  if (start) {
    done = WriteWizardStartPicture(argv[3]);
  } else if (strips) {
    context.Path(1).Assign(WindowsForm(install / "MAPS").c_str());
    done = WriteGalleryMaps(install) && WriteGalleryStrips(argv[3]) && WriteTemplateStrip(context, argv[3]);
  } else if (glyphs) {
    std::filesystem::create_directories(argv[3], error);
    done = TypeGlyphLines() && LightTheWord() && WriteProject(WindowsForm(argv[3]), "Glyphs.3dt");
  } else if (spin) {
    std::filesystem::create_directories(argv[3], error);
    SetSceneDefaultColor(kSpinColor);
    std::int16_t word = -1;
    done = TypeBevelledHello(&word) && LightTheWord() && SpinTheWord(word) &&
           WriteProject(WindowsForm(argv[3]), "Spin.3dt");
  } else {
    done = WriteProject(WindowsForm(install / "TEMPLATES"), "Default.3DT");
    if (done) {
      done = MakeHelloSample(kWidth, kHeight) && WriteProject(WindowsForm(install / "PROJECTS"), "Sample.3dt") &&
             WriteSampleCatalog(install) &&
             WriteWebShortcuts(install) && WriteMotionLibraries(install) && WriteGalleryMaps(install) &&
             WriteTemplates(context, WindowsForm(install / "TEMPLATES"));
    }
  }
  context.Shutdown();
  if (!done) {
    std::fprintf(stderr, "torvexsamples: the samples could not be written in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
