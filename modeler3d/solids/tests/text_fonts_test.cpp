#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <qndtest/outside_tools.h>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/view_messages.h"
#include "recording_services.h"
#include "solids/text_fonts.h"

namespace {

const std::string kFixtureFont = std::string(QND_SOLIDS_TEST_DIR) + "/fonts/QndFixture.ttf";
const std::string kJudge = std::string(QND_SOLIDS_TEST_DIR) + "/glyph_contours.py";

class RecordingTextServices : public TextFontServices {
 public:
  HWND ActiveModelView() override { return 0; }
  void Request(int code) override { requests.push_back(code); }
  void Report(int code) override { reports.push_back(code); }
  double Zoom() override { return zoom; }
  std::string OrientationSetting() override { return orientation; }
  float GlyphDepth() override { return 0; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override { return {x, y, depth}; }

  std::vector<int> requests;
  std::vector<int> reports;
  std::string orientation = "LeftToRight";
  double zoom = 1.0;
};

class TextFontTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    InstallTextFontServices(&text);
    ASSERT_EQ(InitViewAndCamera(), 0);
    TheSelectionManager().Reset();
    // A plain view: world = view, screen = view x, y, no perspective.
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, 480};
    ViewMatrix.SetIdentity();
    PenX = PenY = LineStartX = LineStartY = 0;
    TextOrientation = 0;
    dc = CreateCompatibleDC(0);
    ASSERT_EQ(AddFontResourceA(kFixtureFont.c_str()), 1);
  }
  void TearDown() override {
    RemoveFontResourceA(kFixtureFont.c_str());
    DeleteDC(dc);
    InstallTextFontServices(nullptr);
    // Grouping sets the world reference, which other tests' world matrices read.
    WorldReferenceObject = -1;
    GeometryFixture::TearDown();
  }
  std::unique_ptr<TextFont> Make(const char* face, double size) {
    FontDescription d;
    d.faceName = face;
    d.pointSize = size;
    auto font = CreateTextFont(d, 0);
    if (font && font->GetGdiFont()) SelectObject(dc, font->GetGdiFont());
    return font;
  }
  void Type(TextFont& font, const std::string& keys) {
    for (char c : keys) font.TypeKey(dc, static_cast<unsigned char>(c), 1, nullptr);
  }

  RecordingTextServices text;
  HDC dc = 0;
};

// Polygon counts and net area (outer minus holes) of a glyph model, with its height.
struct GlyphShape {
  int outers = 0;
  int holes = 0;
  double area = 0;
  double ymin = 1e30;
  double ymax = -1e30;
};

GlyphShape ShapeOf(std::int16_t model) {
  GlyphShape s;
  std::int32_t edge = 0;
  for (int p = 0; p < GetModelRecord(model)->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    const int n = polygon->sideCount;
    double a = 0;
    for (int i = 0; i < n; ++i) {
      const ModelVertex& u = *GetModelVertex(model, GetModelEdge(model, edge + i)->vertex);
      const ModelVertex& v = *GetModelVertex(model, GetModelEdge(model, edge + (i + 1) % n)->vertex);
      a += double{u.x} * v.y - double{v.x} * u.y;
      s.ymin = std::min<double>(s.ymin, u.y);
      s.ymax = std::max<double>(s.ymax, u.y);
    }
    edge += n;
    // Outer boundaries run clockwise, holes counter-clockwise.
    s.area -= a / 2;
    (polygon->flags & 0x1F) == 2 ? ++s.holes : ++s.outers;
  }
  return s;
}

struct JudgedGlyph {
  int outers;
  int holes;
  double area;
  double height;
};

// fonttools' reading of the characters; empty when fonttools is missing.
std::map<int, JudgedGlyph> Judge(const std::string& fontFile, const std::string& chars) {
  std::map<int, JudgedGlyph> out;
  const std::string command = "/usr/bin/python3 " + kJudge + " " + fontFile + " '" + chars + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream in(line);
    int code;
    JudgedGlyph g{};
    double ymin, ymax;
    if (in >> code >> g.outers >> g.holes >> g.area >> ymin >> ymax) {
      g.height = ymax - ymin;
      out[code] = g;
    }
  }
  pclose(pipe);
  return out;
}

TEST_F(TextFontTest, HolesFollowTheFontsContourNestingAndArea) {
  struct Face {
    const char* name;
    std::string file;
    std::string chars;
  };
  const std::vector<Face> faces = {
      {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "OAB8%i"},
      {"Nimbus Sans", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "OAB8%i"},
      {"QndFixture", kFixtureFont, "ab"},
  };
  for (const Face& face : faces) {
    const auto judged = Judge(face.file, face.chars);
    if (judged.empty()) {
      if (qndtest::MissingProgramsFail()) FAIL() << "fonttools is not installed";
      GTEST_SKIP() << "fonttools is not installed";
    }
    auto font = Make(face.name, 72);
    ASSERT_NE(font->GetGdiFont(), static_cast<HFONT>(0)) << face.name;
    for (char c : face.chars) {
      font->Clear();
      Type(*font, std::string(1, c));
      const std::int32_t model = font->modelEntries[1];
      ASSERT_GT(model, 0) << face.name << " " << c;
      const GlyphShape ours = ShapeOf(static_cast<std::int16_t>(model));
      const JudgedGlyph& theirs = judged.at(static_cast<unsigned char>(c));
      EXPECT_EQ(ours.outers, theirs.outers) << face.name << " " << c;
      EXPECT_EQ(ours.holes, theirs.holes) << face.name << " " << c;
      const double scale = (ours.ymax - ours.ymin) / theirs.height;
      EXPECT_NEAR(ours.area / (scale * scale), theirs.area, std::fabs(theirs.area) * 0.005) << face.name << " " << c;
    }
  }
}

TEST_F(TextFontTest, OverlappingContoursOfOneGlyphFillOnce) {
  auto font = Make("QndFixture", 72);
  Type(*font, "a");
  const GlyphShape square = ShapeOf(static_cast<std::int16_t>(font->modelEntries[1]));
  font->Clear();
  Type(*font, "c");
  const GlyphShape overlap = ShapeOf(static_cast<std::int16_t>(font->modelEntries[1]));
  EXPECT_EQ(overlap.outers, 1);
  EXPECT_EQ(overlap.holes, 0);
  // Two 400-unit squares overlapping by 200 x 200, against the 600-unit square.
  EXPECT_NEAR(overlap.area / square.area, 280000.0 / 360000.0, 1e-3);
}

LONG RequestedHeight(const TextFont& font) {
  LOGFONTA lf{};
  GetObjectA(font.GetGdiFont(), sizeof lf, &lf);
  return lf.lfHeight;
}

TEST_F(TextFontTest, FontHeightsFollowTheSizeAndTheEngine) {
  auto small = Make("DejaVu Sans", 12);
  EXPECT_EQ(RequestedHeight(*small), 73);
  EXPECT_NEAR(small->ScaleForSize(100), 24, 1e-9);
  auto big = Make("DejaVu Sans", 72);
  EXPECT_EQ(RequestedHeight(*big), 105);
  EXPECT_EQ(big->ScaleForSize(100), 100);
  auto type1 = Make("Nimbus Sans", 12);
  ASSERT_NE(dynamic_cast<Type1TextFont*>(type1.get()), nullptr);
  EXPECT_EQ(RequestedHeight(*type1), 67);
  EXPECT_EQ(dynamic_cast<Type1TextFont*>(Make("DejaVu Sans", 12).get()), nullptr);
}

TEST_F(TextFontTest, SmallSizesScaleTheGlyphAndItsAdvance) {
  auto small = Make("DejaVu Sans", 12);
  Type(*small, "H");
  const std::int16_t pen12 = PenX;
  // Built at size 50, then the object is scaled down by size x 0.02.
  const Matrix4& m = GetObjectRecord(small->GetFirstObject())->transform;
  EXPECT_NEAR(m.m[0], 0.24, 1e-4);
  EXPECT_NEAR(m.m[5], 0.24, 1e-4);
  PenX = 0;
  auto large = Make("DejaVu Sans", 50);
  Type(*large, "H");
  EXPECT_NEAR(pen12, PenX * 0.24, 1.0);
  EXPECT_NEAR(GetObjectRecord(large->GetFirstObject())->transform.m[0], 1.0, 1e-6);
}

TEST_F(TextFontTest, ANonFiniteSizeMakesNoFont) {
  for (double size : {std::nan(""), double{INFINITY}, -12.0, 0.0}) {
    text.reports.clear();
    auto font = Make("DejaVu Sans", size);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGdiFont(), static_cast<HFONT>(0));
    EXPECT_EQ(text.reports, std::vector<int>{kViewMessageCreateFontFailed});
  }
}

TEST_F(TextFontTest, OrientationComesFromTheProfileWithoutRegardToCase) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"downtoup", 3}, {"RightToLeft", 1}, {"UPTODOWN", 2}, {"Sideways", 0}, {"", 0}};
  for (const auto& [setting, expected] : cases) {
    text.orientation = setting;
    Make("DejaVu Sans", 72);
    EXPECT_EQ(TextOrientation, expected) << setting;
  }
}

TEST_F(TextFontTest, TypingGroupsTheCharactersAndBackspaceUndoesThem) {
  auto font = Make("DejaVu Sans", 72);
  Type(*font, "A");
  const std::int16_t first = font->GetFirstObject();
  EXPECT_GE(first, 0);
  EXPECT_EQ(font->GetGroupObject(), -1);
  Type(*font, "B");
  const std::int16_t group = font->GetGroupObject();
  ASSERT_GE(group, 0);
  Type(*font, "C");
  std::vector<std::int16_t> members;
  for (std::int16_t c = GetObjectRecord(group)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling)
    members.push_back(c);
  EXPECT_EQ(members.size(), 3u);
  font->TypeKey(dc, 8, 1, nullptr);
  font->TypeKey(dc, 8, 1, nullptr);
  EXPECT_EQ(font->EntryCount(), 1);
  EXPECT_EQ(font->GetGroupObject(), -1);
}

TEST_F(TextFontTest, ACharacterTypedAgainKeepsItsOutlineUntilAnotherFontIsSelected) {
  auto font = Make("DejaVu Sans", 72);
  Type(*font, "o");
  const GlyphShape regular = ShapeOf(GetObjectRecord(font->GetFirstObject())->dataIndex);
  ASSERT_EQ(font->nativeOutlines.count('o'), 1u);
  // The same font again: the glyph comes from the kept outline, as an
  // outline emptied in the keeping shows (a glyph without contours makes no
  // model).
  const std::vector<std::uint8_t> outline = font->nativeOutlines['o'].data;
  font->nativeOutlines['o'].data.clear();
  Type(*font, "o");
  EXPECT_EQ(font->modelEntries[2], -1);
  font->nativeOutlines['o'].data = outline;
  Type(*font, "o");
  EXPECT_EQ(font->nativeOutlines.size(), 1u);
  EXPECT_NEAR(ShapeOf(font->modelEntries[3]).area, regular.area, 1e-3);
  // A bold face selected into the DC: its own outline, a heavier glyph.
  const HFONT bold = CreateFontA(static_cast<int>(72 * 1.47), 0, 0, 0, 700, 0, 0, 0, 1, 2, 0, 2, 2, "DejaVu Sans");
  ASSERT_NE(bold, HFONT{});
  const HGDIOBJ kept = SelectObject(dc, bold);
  Type(*font, "o");
  EXPECT_GT(ShapeOf(font->modelEntries[4]).area, regular.area * 1.1);
  // Back to the font's own face: its glyph again.
  SelectObject(dc, kept);
  Type(*font, "o");
  EXPECT_NEAR(ShapeOf(font->modelEntries[5]).area, regular.area, 1e-3);
  DeleteObject(bold);
  // Another font object keeps outlines of its own.
  auto other = Make("DejaVu Serif", 72);
  EXPECT_TRUE(other->nativeOutlines.empty());
}

TEST_F(TextFontTest, DeletingReturnsThePenInEveryOrientation) {
  for (int orientation = 0; orientation < 4; ++orientation) {
    auto font = Make("DejaVu Sans", 72);
    font->SetOrientation(orientation);
    PenX = 100;
    PenY = 200;
    Type(*font, "W \rdd");
    EXPECT_TRUE(PenX != 100 || PenY != 200) << orientation;
    for (int i = 0; i < 5; ++i) font->TypeKey(dc, 8, 1, nullptr);
    EXPECT_EQ(PenX, 100) << orientation;
    EXPECT_EQ(PenY, 200) << orientation;
    EXPECT_EQ(font->EntryCount(), 0);
    // Backspace on an empty text does nothing.
    font->TypeKey(dc, 8, 1, nullptr);
    EXPECT_EQ(font->EntryCount(), 0);
  }
}

TEST_F(TextFontTest, ABlankGlyphAdvancesLikeASpaceWithoutTakingAnObject) {
  auto font = Make("QndFixture", 72);
  Type(*font, "a");
  const std::int16_t a = font->GetFirstObject();
  const std::int16_t penBefore = PenX;
  Type(*font, "d");
  EXPECT_EQ(font->modelEntries[2], -1);
  EXPECT_GT(PenX, penBefore);
  EXPECT_EQ(font->GetGroupObject(), -1);
  EXPECT_EQ(font->GetFirstObject(), a);
  Type(*font, "a");
  EXPECT_GE(font->GetGroupObject(), 0);
  font->TypeKey(dc, 8, 1, nullptr);
  font->TypeKey(dc, 8, 1, nullptr);
  EXPECT_EQ(PenX, penBefore);
}

TEST_F(TextFontTest, TheLayoutGrowsPastItsFirstThousandEntries) {
  auto font = Make("DejaVu Sans", 72);
  for (int i = 0; i < 1100; ++i) font->TypeKey(dc, ' ', 1, nullptr);
  EXPECT_EQ(font->EntryCount(), 1100);
  EXPECT_EQ(font->codes[1100], 32);
  auto copy = Make("DejaVu Sans", 72);
  text.zoom = 2.0;
  EXPECT_EQ(copy->CopyLayoutFrom(*font, 1, 1.0), 1100);
  EXPECT_EQ(copy->xAdvances[1099], font->xAdvances[1099] * 2);
}

TEST_F(TextFontTest, ANewFontRetypesTheKeptCodes) {
  auto old = Make("DejaVu Sans", 72);
  Type(*old, "A\rB");
  auto font = Make("Nimbus Sans", 72);
  ASSERT_EQ(font->CopyLayoutFrom(*old, 0, 1.0), 3);
  text.requests.clear();
  font->RebuildText(dc);
  EXPECT_EQ(font->EntryCount(), 3);
  EXPECT_EQ(font->codes[2], 13);
  EXPECT_EQ(font->modelEntries[2], -2);
  EXPECT_GT(font->modelEntries[1], 0);
  EXPECT_GT(font->modelEntries[3], 0);
  EXPECT_GE(font->GetGroupObject(), 0);
  // Each retyped entry refreshed the view.
  EXPECT_EQ(text.requests, (std::vector<int>{11, 11, 11, 11}));
}

TEST_F(TextFontTest, APlacementColoursOrientsAndRotatesTheImportedText) {
  auto font = Make("DejaVu Sans", 72);
  TextPlacement placement;
  placement.orientation = 1;
  placement.color[0] = 200;
  placement.color[1] = 10;
  placement.color[2] = 20;
  placement.angle = 90;
  placement.axisStart[2] = 0;
  placement.axisEnd[2] = 1;
  font->TypeKey(dc, 'L', 1, &placement);
  EXPECT_EQ(TextOrientation, 1);
  EXPECT_LT(PenX, 0);
  EXPECT_EQ(text.requests, (std::vector<int>{9, 10}));
  const std::int16_t first = font->GetFirstObject();
  EXPECT_EQ(CurrentObjectHandle, first);
  EXPECT_EQ(GetObjectRecord(first)->color[0], 200);
  EXPECT_EQ(GetObjectRecord(first)->color[3], 1);
  // A quarter turn about z: the transform's x axis now points along y.
  EXPECT_NEAR(std::fabs(GetObjectRecord(first)->transform.m[4]), 1.0, 1e-4);
  placement.angle = std::nan("");
  font->TypeKey(dc, 'L', 1, &placement);
  const std::int16_t second = font->modelEntries[2] > 0 ? CurrentObjectHandle : -1;
  ASSERT_GE(font->GetGroupObject(), 0);
  EXPECT_EQ(second, font->GetGroupObject());
  for (std::int16_t c = GetObjectRecord(second)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling)
    for (float v : GetObjectRecord(c)->transform.m) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(TextFontTest, AnEnterRecordsTheLineBreakAndStartsANewLine) {
  auto font = Make("DejaVu Sans", 72);
  LineStartX = 10;
  PenX = 50;
  PenY = 0;
  font->TypeKey(dc, 13, 1, nullptr);
  EXPECT_EQ(font->modelEntries[1], -2);
  EXPECT_EQ(font->codes[1], 13);
  EXPECT_EQ(font->xAdvances[0], 50);
  EXPECT_EQ(PenX, 10);
  EXPECT_EQ(PenY, -font->lineHeight);
}

// Native outline records by hand: a polygon header and its curve records.
class NativeRecords {
 public:
  explicit NativeRecords(std::int32_t x, std::int32_t y) {
    Put(0);
    Put(TT_POLYGON_TYPE);
    Put(x << 16);
    Put(y << 16);
  }
  NativeRecords& Curve(std::uint16_t type, const std::vector<std::pair<int, int>>& points) {
    bytes.push_back(static_cast<std::uint8_t>(type));
    bytes.push_back(0);
    bytes.push_back(static_cast<std::uint8_t>(points.size()));
    bytes.push_back(0);
    for (const auto& [x, y] : points) {
      Put(x << 16);
      Put(y << 16);
    }
    const auto size = static_cast<std::int32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return *this;
  }
  std::vector<std::uint8_t> bytes;

 private:
  void Put(std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  }
};

std::vector<MeshPoint> Points(MeshBuilder& b) {
  std::unique_ptr<MeshPoint[]> copy;
  std::int32_t n = 0;
  if (b.CopyContour(0, &copy, &n) != 0) return {};
  return {copy.get(), copy.get() + n};
}

TEST_F(TextFontTest, NativeSplinesFlattenInFourStepsThroughMidpoints) {
  auto font = Make("DejaVu Sans", 72);
  {
    // Two points: one curve, four points after the start.
    MeshBuilder b;
    const auto rec = NativeRecords(0, 0).Curve(TT_PRIM_QSPLINE, {{4, 8}, {8, 0}}).Curve(TT_PRIM_LINE, {{4, -4}});
    ASSERT_EQ(font->DecodeNativeOutline(rec.bytes, b, 0), 0);
    const auto p = Points(b);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_FLOAT_EQ(p[2].x, 4);
    EXPECT_FLOAT_EQ(p[2].y, 4);
    EXPECT_FLOAT_EQ(p[4].x, 8);
  }
  {
    // Three points: two curves, the first ending at the midpoint of points 0 and 1.
    MeshBuilder b;
    const auto rec = NativeRecords(0, 0).Curve(TT_PRIM_QSPLINE, {{0, 8}, {8, 8}, {8, 0}});
    ASSERT_EQ(font->DecodeNativeOutline(rec.bytes, b, 0), 0);
    const auto p = Points(b);
    ASSERT_EQ(p.size(), 9u);
    EXPECT_FLOAT_EQ(p[4].x, 4);
    EXPECT_FLOAT_EQ(p[4].y, 8);
  }
  {
    // A last point equal to the start is emitted once.
    MeshBuilder b;
    const auto rec = NativeRecords(0, 0).Curve(TT_PRIM_LINE, {{5, 0}, {5, 5}, {0, 0}});
    ASSERT_EQ(font->DecodeNativeOutline(rec.bytes, b, 0), 0);
    EXPECT_EQ(Points(b).size(), 3u);
  }
}

TEST_F(TextFontTest, DamagedNativeRecordsAreRefused) {
  auto font = Make("DejaVu Sans", 72);
  auto bad = NativeRecords(0, 0).Curve(7, {{1, 1}});
  MeshBuilder b;
  EXPECT_EQ(font->DecodeNativeOutline(bad.bytes, b, 0), -1);
  auto wrongType = NativeRecords(0, 0).Curve(TT_PRIM_LINE, {{1, 1}});
  wrongType.bytes[4] = 25;
  EXPECT_EQ(font->DecodeNativeOutline(wrongType.bytes, b, 0), -1);
  auto shortCount = NativeRecords(0, 0).Curve(TT_PRIM_LINE, {{1, 1}});
  shortCount.bytes[0] = 200;
  EXPECT_EQ(font->DecodeNativeOutline(shortCount.bytes, b, 0), -1);
  auto overlong = NativeRecords(0, 0).Curve(TT_PRIM_LINE, {{1, 1}});
  overlong.bytes[18] = 9;
  EXPECT_EQ(font->DecodeNativeOutline(overlong.bytes, b, 0), -1);
}

TEST_F(TextFontTest, TheType1WriterCountsWhatItWrites) {
  const AtmFixedPoint p{1 << 16, 2 << 16}, q{3 << 16, 4 << 16};
  auto play = [&] {
    AtmMoveTo(&p, nullptr);
    AtmLineTo(&q, nullptr);
    AtmLineTo(&p, nullptr);
    AtmCurveTo(&p, &q, &p, nullptr);
    AtmClosePath(nullptr);
  };
  ResetAtmWriter(nullptr, 0);
  play();
  ASSERT_EQ(AtmWriterTotal(), 12u + 16u + 8u + 32u);
  std::vector<std::uint8_t> out(68);
  ResetAtmWriter(out.data(), 68);
  play();
  EXPECT_EQ(AtmWriterTotal(), 68u);
  EXPECT_EQ(out[0], 68);   // the contour's byte count
  EXPECT_EQ(out[12], 1);   // one line segment ...
  EXPECT_EQ(out[16], 2);   // ... of two points
  EXPECT_EQ(out[36], 2);   // then a curve
  EXPECT_EQ(out[40], 3);
  // A buffer too small is never overrun and the sizes then differ.
  std::vector<std::uint8_t> small(40);
  ResetAtmWriter(small.data(), 40);
  play();
  EXPECT_NE(AtmWriterTotal(), 68u);

  auto font = Make("Nimbus Sans", 72);
  MeshBuilder b;
  ASSERT_EQ(font->DecodeAtmOutline(out, b, 0), 0);
  // Start, two line points and four curve points; the last equals the start.
  EXPECT_EQ(Points(b).size(), 6u);
  out[36] = 5;
  MeshBuilder b2;
  EXPECT_EQ(font->DecodeAtmOutline(out, b2, 0), -1);
}

TEST_F(TextFontTest, Type1GlyphsComeFromTheFontManager) {
  ASSERT_TRUE(AtmIsRunning());
  auto font = Make("Nimbus Sans", 72);
  ASSERT_NE(font->GetGdiFont(), static_cast<HFONT>(0));
  const std::uint32_t size = GetAtmOutline(dc, 'O', nullptr, 0);
  EXPECT_GT(size, 0u);
  std::vector<std::uint8_t> data(size);
  EXPECT_EQ(GetAtmOutline(dc, 'O', data.data(), size), size);
  EXPECT_EQ(GetAtmOutline(dc, 0, nullptr, 0), 0u);
  Type(*font, "O ");
  EXPECT_GT(PenX, 0);
}

}  // namespace
