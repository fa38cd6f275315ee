// Extruded glyphs beside Blender's: the same DejaVu Sans characters extruded
// by `blender -b --python` must have the same topology, cap loops, and cap
// area and box within 1% once both are brought to one cap height.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <platform/gdi.h>
#include <qndtest/outside_tools.h>

#include "galleries/bevel_library.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/current_object.h"
#include "scene_fixture.h"
#include "solid_metrics.h"
#include "solids/apply_bevel.h"
#include "solids/text_fonts.h"

namespace {

const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kScript = std::string(QND_SOLIDS_TEST_DIR) + "/blender_glyphs.py";
// Cap height H is the calibration; the others are compared after it.
const char kGlyphs[] = "HOAB8i%";

// Slots 0 to 2 of the box hold the smallest x, y and z, slots 3 to 5 the largest. Holes count as
// loops of their own, but their area is taken off.
struct GlyphMeasure {
  int euler = 0;
  int loops = 0;
  double area = 0;
  double box[6] = {};
  double Width() const { return box[3] - box[0]; }
  double Height() const { return box[4] - box[1]; }
  double Depth() const { return box[5] - box[2]; }
};

// Reads ten numbers per glyph from a temporary file named after the process id, so test processes
// running side by side do not share one. A failed command gives an empty map, which the caller's
// size check catches.
std::map<char, GlyphMeasure> BlenderMeasures(double depth) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("glyphs" + std::to_string(getpid()));
  // The single quotes keep the shell from splitting the paths and the glyph list, so a glyph that
  // is itself a single quote would break the command.
  const std::string command = "blender -b --factory-startup --python '" + kScript + "' -- " + kFontFile + " " +
                              std::to_string(depth) + " 4 '" + out.string() + "' '" + kGlyphs + "' >/dev/null 2>&1";
  std::map<char, GlyphMeasure> measures;
  if (std::system(command.c_str()) != 0) return measures;
  std::ifstream in(out);
  int code = 0;
  GlyphMeasure m;
  while (in >> code >> m.euler >> m.loops >> m.area >> m.box[0] >> m.box[1] >> m.box[2] >> m.box[3] >> m.box[4] >>
         m.box[5])
    measures[static_cast<char>(code)] = m;
  std::filesystem::remove(out);
  return measures;
}

// Shoelace sum over x and y. The absolute value drops the winding, so the caller must decide from
// the flags whether to add or subtract. For (0,0), (2,0), (2,2), (0,2) the terms are 0, 4, 4, 0,
// giving 8 / 2 = 4.
double RingArea(std::int16_t model, std::int32_t polygon) {
  std::int16_t first = 0;
  GetPolygonFirstEdge(model, polygon, &first);
  const int sides = GetModelPolygon(model, polygon)->sideCount;
  double twice = 0;
  for (int i = 0; i < sides; ++i) {
    const ModelVertex* a = GetModelVertex(model, GetModelEdge(model, static_cast<std::uint16_t>(first + i))->vertex);
    const ModelVertex* b =
        GetModelVertex(model, GetModelEdge(model, static_cast<std::uint16_t>(first + (i + 1) % sides))->vertex);
    twice += static_cast<double>(a->x) * b->y - static_cast<double>(b->x) * a->y;
  }
  return std::fabs(twice) / 2;
}

// The cap is every polygon lying wholly in the plane of the largest z.
GlyphMeasure Measure(std::int16_t model) {
  GlyphMeasure m;
  m.euler = EulerCharacteristic(model);
  const ModelRecord* r = GetModelRecord(model);
  // The box starts inside out so that the first vertex replaces both ends.
  for (int k = 0; k < 3; ++k) m.box[k] = 1e30, m.box[k + 3] = -1e30;
  for (std::int32_t v = 0; v < r->vertexCount; ++v) {
    const ModelVertex* p = GetModelVertex(model, v);
    const double c[3] = {p->x, p->y, p->z};
    for (int k = 0; k < 3; ++k) m.box[k] = std::min(m.box[k], c[k]), m.box[k + 3] = std::max(m.box[k + 3], c[k]);
  }
  for (std::int32_t p = 0; p < r->polygonCount; ++p) {
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    bool onCap = true;
    // Compares against box[5], so the vertex loop above has to finish first. A side wall drops out
    // at its first lower vertex.
    for (int i = 0; i < GetModelPolygon(model, p)->sideCount && onCap; ++i)
      onCap = std::fabs(GetModelVertex(model, GetModelEdge(model, static_cast<std::uint16_t>(first + i))->vertex)->z -
                        m.box[5]) < 1e-4;
    if (!onCap) continue;
    ++m.loops;
    // Flag 0x2 marks a hole: an outline of 100 with a hole of 16 adds up to 84, in two loops.
    m.area += (GetModelPolygon(model, p)->flags & 0x2) != 0 ? -RingArea(model, p) : RingArea(model, p);
  }
  return m;
}

class PlainTextServices final : public TextFontServices {
 public:
  HWND ActiveModelView() override { return 0; }
  void Request(int) override {}
  void Report(int) override {}
  double Zoom() override { return 1.0; }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override { return {x, y, depth}; }
};

class BlenderGlyphsTest : public SceneFixture {};

TEST_F(BlenderGlyphsTest, ExtrudedGlyphsMatchBlendersExtrusion) {
  QND_REQUIRE_PROGRAMS("blender");
  constexpr double kDepth = 8.0, kBlenderDepth = 0.2;
  const std::map<char, GlyphMeasure> theirs = BlenderMeasures(kBlenderDepth);
  // sizeof counts the terminating zero, hence the 1 taken off: seven glyphs, which must all differ
  // because they are map keys.
  ASSERT_EQ(theirs.size(), sizeof kGlyphs - 1) << "blender gave no measures";

  PlainTextServices text;
  InstallTextFontServices(&text);
  HDC dc = CreateCompatibleDC(0);
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = 72;
  const std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  ASSERT_TRUE(font && font->GetGdiFont());
  SelectObject(dc, font->GetGdiFont());
  std::map<char, GlyphMeasure> ours;
  for (const char* c = kGlyphs; *c != 0; ++c) {
    font->Clear();
    PenX = PenY = 0;
    font->TypeKey(dc, static_cast<unsigned char>(*c), 1, nullptr);
    const std::int16_t glyph = font->GetFirstObject();
    ASSERT_GE(glyph, 0) << *c;
    TheSelectionManager().Reset();
    // The bevel works on the selection, so it must hold this glyph alone.
    TheSelectionManager().Select(glyph, 1);
    BevelStyle style{};
    // GetProfile fills the style, so the size and depth have to be set after it.
    TheBevelLibrary.GetProfile(4, &style);
    style.bevelSize = 1.0f;
    style.depth = static_cast<float>(kDepth);
    ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1) << *c;
    ours[*c] = Measure(GetObjectRecord(glyph)->dataIndex);
  }
  DeleteDC(dc);
  InstallTextFontServices(nullptr);

  // Lengths are multiplied by this ratio and areas by its square. If our H were 50 high and
  // Blender's 0.5, the scale would be 100 and an area of 0.1 would compare as 1000.
  const double scale = ours['H'].Height() / theirs.at('H').Height();
  for (const char* c = kGlyphs; *c != 0; ++c) {
    const GlyphMeasure& a = ours[*c];
    const GlyphMeasure& b = theirs.at(*c);
    EXPECT_EQ(a.euler, b.euler) << *c;
    EXPECT_EQ(a.loops, b.loops) << *c;
    EXPECT_NEAR(a.area / (b.area * scale * scale), 1.0, 0.01) << *c;
    EXPECT_NEAR(a.Width() / (b.Width() * scale), 1.0, 0.01) << *c;
    EXPECT_NEAR(a.Height() / (b.Height() * scale), 1.0, 0.01) << *c;
    // The two depths were chosen separately, so each is divided by its own and the cap height
    // scale stays out.
    EXPECT_NEAR(a.Depth() / kDepth, b.Depth() / kBlenderDepth, 0.01) << *c;
  }
}

}  // namespace
