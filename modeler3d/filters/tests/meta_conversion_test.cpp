/*
 * Checks how a tree of pictures, polygons, lines and text becomes scene objects. A test fills a
 * MetaPictureBuilder through the fixture's helpers or through Cgi calls, then runs either
 * ConvertImportedPictures or a single step such as ComputeMapping, JoinPolygons or SplitKeyhole.
 * Results are read back from the ConversionLinks member, which records the meshes, groupings,
 * typed characters and progress that the conversion hands to its host. The links are installed
 * globally, so they must be in place before a conversion runs and be removed before the fixture
 * goes away. Font name parsing is tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "conversion_test_support.h"
#include "filters/keyhole_outline.h"
#include "filters/meta_conversion.h"
#include "filters/meta_font_name.h"
#include "images/scene_context.h"

namespace {

struct Pt {
  double x, y;
};

class ConversionTest : public ::testing::Test {
 protected:
  // The builder member is constructed before this runs, so it exists before the links are
  // installed. AbortState is a global that outlives a test, hence the reset here and again in
  // TearDown.
  void SetUp() override {
    InstallFilterLinks(&links);
    activeConversionLinks = &links;
    AbortState = 0;
  }
  void TearDown() override {
    InstallFilterLinks(nullptr);
    activeConversionLinks = nullptr;
    AbortState = 0;
  }
  // The builder takes ownership and the returned pointer merely observes, so it dangles once Use()
  // replaces the builder. Pictures are later addressed by number from 1, in the order they were
  // added.
  MetaPicture* AddPicture(double x1, double y1, double x2, double y2) {
    auto picture = std::make_unique<MetaPicture>();
    MetaCorners corners;
    corners.x1 = x1, corners.y1 = y1, corners.x2 = x2, corners.y2 = y2;
    picture->extent = std::make_unique<MetaVdcExtent>(corners);
    MetaPicture* kept = picture.get();
    builder->AddTopLevel(std::move(picture));
    return kept;
  }
  // Polygons added without a fill share one colour. A test passes its own fill when it must tell
  // the outlines apart afterwards.
  MetaPolygon* AddPolygon(MetaPicture* picture, std::initializer_list<Pt> points, MetaRgb fill = {9, 8, 7}) {
    auto polygon = std::make_unique<MetaPolygon>(builder.get());
    for (const Pt& p : points) polygon->points.push_back({p.x, p.y, 0, 0});
    polygon->fill = fill;
    MetaPolygon* kept = polygon.get();
    picture->AddChild(std::move(polygon));
    return kept;
  }
  // Destroys the old builder with its whole picture tree, so pictures have to be added again after
  // the call. What the links have recorded so far stays.
  void Use(int32_t mode) { builder = std::make_unique<MetaPictureBuilder>(mode); }

  ConversionLinks links;
  std::unique_ptr<MetaPictureBuilder> builder = std::make_unique<MetaPictureBuilder>(import_mode::kVector);
};

// Drops z so that outlines can be compared by their plan alone, in order and with exact float
// equality. The expected corners in the tests are therefore values a float holds exactly.
std::vector<std::pair<float, float>> Xy(const std::vector<MeshPoint>& contour) {
  std::vector<std::pair<float, float>> points;
  for (const MeshPoint& p : contour) points.push_back({p.x, p.y});
  return points;
}

// A keyword is removed wherever it occurs, even inside a longer word: SEMIBOLD gives weight 7 and
// leaves "SEMI" in the face, and MEDIUM-EXPANSION leaves "-EXPANSION". Letter case is ignored,
// brackets and outer blanks are stripped, and HERSHEY: with no face after it gets SIMPLEX_ROMAN.
TEST(MetaFontNameTest, KeywordsAreCutOutInTableOrder) {
  struct Case {
    const char* name;
    int32_t family, weight, expansion, posture;
    const char* face;
  } cases[] = {
      {"SWISS:Helvetica BOLD ITALIC", 5, 7, 5, 2, "Helvetica"},
      {"HERSHEY:", 9, 5, 5, 1, "SIMPLEX_ROMAN"},
      {"SYMBOL:Wingbats", 0, 0, 0, 0, "Wingbats"},
      {"[Times Roman]", 0, 5, 5, 1, "Times Roman"},
      {"  [[Courier]  ", 0, 5, 5, 1, "Courier"},
      {"Futura SEMIBOLD", 0, 7, 5, 1, "Futura SEMI"},
      {"Optima MEDIUM-EXPANSION", 0, 5, 5, 1, "Optima -EXPANSION"},
      {"roman:garamond light oblique", 4, 3, 5, 2, "garamond"},
      {"", 0, 5, 5, 1, ""},
  };
  for (const Case& c : cases) {
    MetaFontRecord record;
    // A leftover face shows whether the parser overwrites the field even for an empty name, where
    // the expected face is empty too.
    record.faceName = "stale";
    ParseMetaFontName(c.name, &record);
    EXPECT_EQ(record.familyClass, c.family) << c.name;
    EXPECT_EQ(record.weight, c.weight) << c.name;
    EXPECT_EQ(record.expansion, c.expansion) << c.name;
    EXPECT_EQ(record.posture, c.posture) << c.name;
    EXPECT_EQ(record.faceName, c.face) << c.name;
  }
}

TEST_F(ConversionTest, SetTextFontParsesTheName) {
  OpenDevice device;
  ASSERT_EQ(Cgi(1, builder.get()).Run(), 0);
  ASSERT_EQ(Cgi(3, builder.get()).Run(), 0);
  ASSERT_EQ(Cgi(4, builder.get()).Run(), 0);
  const std::string name = "SWISS:Arial BOLD";
  // The length goes at offset 16 and the characters follow at 20 without a terminator, so the
  // receiver has to rely on the count, here 16.
  ASSERT_EQ(Cgi(1533, builder.get())
                .Put<int32_t>(16, static_cast<int32_t>(name.size()))
                .PutBytes(20, name.data(), name.size())
                .Run(),
            0);
  ASSERT_TRUE(builder->Font());
  EXPECT_EQ(builder->Font()->faceName, "Arial");
  EXPECT_EQ(builder->Font()->weight, 7);
  EXPECT_EQ(builder->Font()->familyClass, 5);
}

// The tighter direction sets one scale for both axes. A 20 by 10 picture in a view 10 wide gets 10
// / 20 = 0.5 and is 5 high. Its centre (20, 25) lands on the origin, so the corner (10, 20) maps
// to (-10 * 0.5, -5 * 0.5) = (-5, -2.5).
TEST_F(ConversionTest, WidePictureFillsTheViewWidthCentred) {
  AddPicture(10, 20, 30, 30);  // 20 by 10
  MetaMapping mapping;
  ASSERT_TRUE(builder->ComputeMapping(&mapping, 50.0, 50.0, 1));
  EXPECT_DOUBLE_EQ(mapping.xScale, 10.0 / 20.0);
  EXPECT_DOUBLE_EQ(mapping.fittedHeight, 5.0);
  EXPECT_DOUBLE_EQ(mapping.yScale, 0.5);
  const Vector3 low = MapPoint(mapping, 10, 20, 0), high = MapPoint(mapping, 30, 30, 0);
  EXPECT_FLOAT_EQ(low.x, -5.0f);
  EXPECT_FLOAT_EQ(low.y, -2.5f);
  EXPECT_FLOAT_EQ(high.x, 5.0f);
  EXPECT_FLOAT_EQ(high.y, 2.5f);

  links.viewHeight = -10.0;  // a view that counts y downwards fits the same
  ASSERT_TRUE(builder->ComputeMapping(&mapping, 50.0, 50.0, 1));
  EXPECT_DOUBLE_EQ(mapping.yScale, 0.5);
  EXPECT_FLOAT_EQ(MapPoint(mapping, 30, 30, 0).y, 2.5f);

  links.viewHeight = 10.0;
  // The view is now 40 by 10, an aspect of 4 against the picture's 2, so height limits the fit: 10
  // / 10 = 1. The left edge then lies at (10 - 20) * 1 = -10.
  links.viewWidth = 40.0;  // now the picture is relatively taller
  ASSERT_TRUE(builder->ComputeMapping(&mapping, 50.0, 50.0, 1));
  EXPECT_DOUBLE_EQ(mapping.yScale, 1.0);
  EXPECT_DOUBLE_EQ(mapping.xScale, 1.0);
  EXPECT_FLOAT_EQ(MapPoint(mapping, 10, 20, 0).x, -10.0f);
}

// Covers a picture with no extent, one of zero width and one of zero height; a scale would need a
// division by that width or height. Each holds a polygon, so the empty result comes from the
// extent and not from a lack of primitives.
TEST_F(ConversionTest, PictureWithoutUsableExtentIsNotConverted) {
  builder->AddTopLevel(std::make_unique<MetaPicture>());
  AddPolygon(dynamic_cast<MetaPicture*>(builder->TopLevel()[0].get()), {{0, 0}, {1, 0}, {1, 1}});
  AddPolygon(AddPicture(0, 0, 0, 5), {{0, 0}, {1, 0}, {1, 1}});
  AddPolygon(AddPicture(0, 0, 5, 0), {{0, 0}, {1, 0}, {1, 1}});
  MetaMapping mapping;
  for (int picture = 1; picture <= 3; ++picture) EXPECT_FALSE(builder->ComputeMapping(&mapping, 50, 50, picture));
  ConvertImportedPictures(*builder);
  EXPECT_TRUE(links.meshes.empty());
  EXPECT_TRUE(links.groupings.empty());
}

// The red value marks the order in which the polygons were added. Vector mode keeps them apart, so
// three primitives give three meshes. Each later conversion lies 0.01 lower, which keeps the
// coplanar outlines from sharing one depth.
TEST_F(ConversionTest, PrimitivesConvertLastFirstAtFallingDepths) {
  MetaPicture* picture = AddPicture(0, 0, 10, 10);
  for (uint8_t i = 1; i <= 3; ++i) AddPolygon(picture, {{0, 0}, {double(i), 0}, {0, double(i)}}, {i, 0, 0});
  ConvertImportedPictures(*builder);
  ASSERT_EQ(links.meshes.size(), 3u);
  const double depths[] = {0.0, -0.01, -0.02};
  for (int i = 0; i < 3; ++i) {
    const BuiltMesh& mesh = links.meshes[static_cast<size_t>(i)];
    // Red sits in the low byte and bit 24 is set on top. For i = 0 the expected colour is 3 | 1 <<
    // 24, the polygon that was added last.
    EXPECT_EQ(mesh.colour, (3 - i) | 1 << 24) << "P" << 3 - i << " goes first";
    EXPECT_NEAR(mesh.contours.at(0).at(0).z, depths[i], 1e-6);
  }
  // The first object makes the group; the others join it.
  ASSERT_EQ(links.groupings.size(), 1u);
  EXPECT_EQ(links.groupings[0], (std::pair<int16_t, int16_t>(-1, 1)));
  EXPECT_EQ(links.attached.size(), 2u);
  // Percentages are cut to whole numbers, 1 of 3 giving 33 and 2 of 3 giving 66. The closing -1
  // follows the 100 and ends the report.
  EXPECT_EQ(links.progress, (std::vector<int>{33, 66, 100, -1}));
  // Finishing: the group alone selected, every object post-processed.
  EXPECT_EQ(links.selected, (std::vector<int16_t>{500}));
  EXPECT_EQ(links.surfaceLinks, (std::vector<int>{8, 8, 8}));
  // Three attribute calls for each of the three objects.
  EXPECT_EQ(links.attributes.size(), 9u);
  EXPECT_EQ(links.recalcs, (std::vector<int>{1}));
  EXPECT_EQ(links.current, 500);
}

// Even a single object gets a group, and with nothing else to join it no attachment is recorded.
// The 4 by 4 picture is scaled by 10 / 4 = 2.5 about its centre (2, 2), so (0, 0) maps to (-5,
// -5).
TEST_F(ConversionTest, OnePolylineIsOneObjectInOneGroup) {
  MetaPicture* picture = AddPicture(0, 0, 4, 4);
  auto line = std::make_unique<MetaPolyline>(MetaRgb{1, 2, 3}, 2, builder.get());
  line->points = {{0, 0, 0, 0}, {4, 4, 0, 0}};
  picture->AddChild(std::move(line));
  ConvertImportedPictures(*builder);
  ASSERT_EQ(links.meshes.size(), 1u);
  EXPECT_EQ(links.meshes[0].colour, 1 | 2 << 8 | 3 << 16 | 1 << 24);
  EXPECT_EQ(links.meshes[0].contours[0][0].z, 0.0f);
  EXPECT_EQ(Xy(links.meshes[0].contours[0]), (std::vector<std::pair<float, float>>{{-5, -5}, {5, 5}}));
  EXPECT_EQ(links.groupings.size(), 1u);
  EXPECT_TRUE(links.attached.empty());
}

TEST_F(ConversionTest, FailedBuildGroupsNothingAndEmptyModelReportsNoProgress) {
  AddPolygon(AddPicture(0, 0, 4, 4), {{0, 0}, {1, 0}, {1, 1}});
  links.failBuilds = true;
  ConvertImportedPictures(*builder);
  EXPECT_TRUE(links.groupings.empty());
  EXPECT_TRUE(links.surfaceLinks.empty());

  // The failed conversion above may have reported progress of its own, so the record is emptied
  // first. A picture without primitives offers no total to take a percentage of, and nothing may
  // be reported for it.
  links.progress.clear();
  Use(import_mode::kVector);
  AddPicture(0, 0, 4, 4);
  builder->ReportProgress();
  EXPECT_TRUE(links.progress.empty());
}


// The ring is drawn as two C-shaped halves that touch along x = 2 at (2, 0), (2, 1), (2, 3) and
// (2, 4). Joining merges those four pairs of corners, so 8 + 8 corners become 12: six for the hole
// and six for the outside.
TEST_F(ConversionTest, SquareRingJoinsOnlyInPostScriptMode) {
  for (int32_t mode : {import_mode::kPostScript, import_mode::kVector}) {
    // The links are shared by both rounds, so meshes from the first would otherwise be counted in
    // the second.
    links.meshes.clear();
    Use(mode);
    MetaPicture* picture = AddPicture(0, 0, 4, 4);
    AddPolygon(picture, {{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 3}, {1, 3}, {1, 1}, {2, 1}});
    AddPolygon(picture, {{2, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 3}, {3, 3}, {3, 1}, {2, 1}});
    // A view as large as the picture makes the scale 1, which leaves the centring as the sole
    // change to the coordinates.
    links.viewWidth = links.viewHeight = 4.0;
    ConvertImportedPictures(*builder);
    if (mode == import_mode::kVector) {
      EXPECT_EQ(links.meshes.size(), 2u);
      continue;
    }
    ASSERT_EQ(links.meshes.size(), 1u);
    ASSERT_EQ(links.meshes[0].contours.size(), 2u);
    // Centred: picture (x, y) lies at (x - 2, y - 2).
    using P = std::vector<std::pair<float, float>>;
    // The hole comes first in the mesh and the outer outline second. The corners on the seam, x =
    // 0 after centring, are kept although they lie on straight edges.
    EXPECT_EQ(Xy(links.meshes[0].contours[0]), (P{{0, 1}, {1, 1}, {1, -1}, {0, -1}, {-1, -1}, {-1, 1}}));
    EXPECT_EQ(Xy(links.meshes[0].contours[1]), (P{{0, 2}, {2, 2}, {2, -2}, {0, -2}, {-2, -2}, {-2, 2}}));
    // The join also changes the picture tree: the half that was absorbed is removed from the
    // children.
    EXPECT_EQ(picture->Children().size(), 1u);
  }
}

// The squares share the edge from (1, 0) to (1, 1), yet merging them would enclose no hole, so
// they stay apart. The third outline repeats (2, 3) and (2, 4) within itself, but it has no
// partner to join, and repeated corners alone do not get it split.
TEST_F(ConversionTest, JoinLeavesSideBySideSquaresAndLoneKeyholes) {
  Use(import_mode::kPostScript);
  MetaPicture* picture = AddPicture(0, 0, 4, 4);
  MetaPolygon* left = AddPolygon(picture, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  MetaPolygon* right = AddPolygon(picture, {{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  MetaPolygon* keyhole =
      AddPolygon(picture, {{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {2, 4}}, {1, 1, 1});
  builder->JoinPolygons(1);
  EXPECT_EQ(left->points.size(), 4u);
  EXPECT_EQ(right->points.size(), 4u);
  EXPECT_TRUE(left->innerContour.empty());
  EXPECT_EQ(keyhole->points.size(), 10u);
  EXPECT_TRUE(keyhole->innerContour.empty());
  EXPECT_EQ(picture->Children().size(), 3u);
}

// A drawing of a thousand outlines round the same corners, or far out
// where doubles lie further apart than the tolerance, still has its later
// outlines joined; the thousand join nothing.
TEST_F(ConversionTest, ThousandOutlinesLeaveTheLaterRingJoined) {
  struct Case {
    const char* name;
    double scale;       // of the ring's corners
    bool copies;        // the same circle each time, or circles further out each time
  } cases[] = {{"copies of one circle", 1, true}, {"circles beyond 2^50", 0x1p60, false}};
  for (const Case& c : cases) {
    Use(import_mode::kPostScript);
    MetaPicture* picture = AddPicture(0, 0, 200, 200);
    std::vector<MetaPolygon*> circles;
    for (int circle = 0; circle < 1000; ++circle) {
      MetaPolygon* outline = AddPolygon(picture, {});
      // The copies coincide in every corner. The far circles step by 2^60 along the diagonal with
      // a radius of 2^58, a quarter of a step, so neighbours never touch. At 2^60 adjacent doubles
      // are 256 apart, far more than the 0.001 tolerance, so near corners either match exactly or
      // not at all.
      const double centre = c.copies ? 100 : 0x1p60 * (circle + 2), radius = c.copies ? 10 : 0x1p58;
      for (int k = 0; k < 32; ++k)
        outline->points.push_back(
            {centre + radius * std::cos(k * M_PI / 16), centre + radius * std::sin(k * M_PI / 16), 0, 0});
      circles.push_back(outline);
    }
    const auto half = [&](std::initializer_list<Pt> corners) {
      std::vector<Pt> scaled;
      for (const Pt& p : corners) scaled.push_back({p.x * c.scale, p.y * c.scale});
      MetaPolygon* polygon = AddPolygon(picture, {});
      for (const Pt& p : scaled) polygon->points.push_back({p.x, p.y, 0, 0});
      return polygon;
    };
    MetaPolygon* left = half({{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 3}, {1, 3}, {1, 1}, {2, 1}});
    half({{2, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 3}, {3, 3}, {3, 1}, {2, 1}});
    // Called directly instead of through a conversion, so it does not matter that the far outlines
    // lie outside the picture's extent.
    builder->JoinPolygons(1);
    // The 1000 circles and the left half remain. The right half has been absorbed, and the left
    // keeps its place at the end of the children.
    ASSERT_EQ(picture->Children().size(), 1001u) << c.name;
    EXPECT_EQ(picture->Children().back().get(), left) << c.name;
    EXPECT_EQ(left->points.size(), 6u) << c.name;
    EXPECT_EQ(left->innerContour.size(), 6u) << c.name;
    for (const MetaPolygon* circle : circles) {
      EXPECT_EQ(circle->points.size(), 32u) << c.name;
      EXPECT_TRUE(circle->innerContour.empty()) << c.name;
    }
  }
}

// Large outlines take the sorted search for coinciding corners: a keyhole
// of 100,000 corners splits into its two circles, each starting where the
// small outlines' direct search would start it.
TEST_F(ConversionTest, LargeKeyholeSplitsIntoItsCircles) {
  for (const int corners : {12, 100000}) {
    MetaPolygon keyhole(builder.get());
    keyhole.points = KeyholeOutline(corners, 100, 50);
    // Two of the corners are the repeats that close the bridge between the circles; the rest is
    // shared evenly. For 12 corners each circle has (12 - 2) / 2 = 5, for 100,000 it has 49,999.
    const int each = (corners - 2) / 2;
    // The search begins after the index passed in, so -1 covers the whole outline, and passing the
    // last hit finds the next one. The two ends of the bridge are neighbours: index 4 on the outer
    // circle and 5 on the inner one when there are 12 corners.
    EXPECT_EQ(keyhole.FindRepeatedVertex(-1), each - 1) << corners;
    EXPECT_EQ(keyhole.FindRepeatedVertex(each - 1), each) << corners;
    MetaPolygon ring(builder.get());
    // Both circle sizes are odd, so a circle that starts at angle 0 has no corner at (-100, 0).
    // Just (50, 0) is shared, and each outline reports its own index for it.
    ring.points = {{-100, 0, 0, 0}, {50, 0, 0, 0}};
    EXPECT_EQ(keyhole.FindSharedVertex(ring), each) << corners;
    EXPECT_EQ(ring.FindSharedVertex(keyhole), 1) << corners;
    keyhole.SplitKeyhole();
    ASSERT_EQ(keyhole.points.size(), static_cast<size_t>(each)) << corners;
    ASSERT_EQ(keyhole.innerContour.size(), static_cast<size_t>(corners - 2 - each)) << corners;
    EXPECT_EQ(keyhole.points[0].x, 100);
    // The step from the first corner goes towards negative y, and the inner circle must run the
    // same way after the split.
    EXPECT_NEAR(keyhole.points[1].y, -100 * std::sin(2 * M_PI / each), 1e-9);
    EXPECT_EQ(keyhole.innerContour[0].x, 50);
    EXPECT_LT(keyhole.innerContour[1].y, 0);
  }
}

// Corners within 0.001 of each other in x and in y coincide, whichever of
// them comes first, and points that are not finite coincide with nothing.
TEST_F(ConversionTest, CoincidingCornersFollowTheToleranceExactly) {
  MetaPolygon polygon(builder.get());
  const double inf = INFINITY;
  for (int i = 0; i < 80; ++i) polygon.points.push_back({i * 1.0, 0, 0, 0});
  // The difference of two infinities is not a number and fails every comparison, so two equal
  // infinite points still do not coincide.
  polygon.points.push_back({inf, 0, 0, 0});
  polygon.points.push_back({inf, 0, 0, 0});
  EXPECT_EQ(polygon.FindRepeatedVertex(-1), -1);
  // Off by 0.001 in x and 0.0009 in y, about 0.0013 in a straight line. It still matches corner
  // 40, because the axes are tested separately and not by distance.
  polygon.points.push_back({40.001, -0.0009, 0, 0});
  EXPECT_EQ(polygon.FindRepeatedVertex(-1), 40);
  polygon.points.back() = {40.0015, 0, 0, 0};
  EXPECT_EQ(polygon.FindRepeatedVertex(-1), -1);
  // This corner lies just below 10 in x, so a search ordered by x meets it before the corner it
  // matches. The answer is still the lower index in the outline, 10, and resuming after it finds
  // 70, which is 0.001 away in y.
  polygon.points.back() = {9.9995, 0.0005, 0, 0};
  polygon.points.push_back({70, 0.001, 0, 0});
  EXPECT_EQ(polygon.FindRepeatedVertex(-1), 10);
  EXPECT_EQ(polygon.FindRepeatedVertex(10), 70);
}

// An abort keeps what has been built: the first picture's object is grouped, selected and
// committed, while the other two pictures are not converted. AbortState and the builder's group
// are back at their idle values afterwards, ready for another import.
TEST_F(ConversionTest, EscapeAfterTheFirstPictureKeepsItGroupedAndSelected) {
  for (int i = 0; i < 3; ++i) AddPolygon(AddPicture(0, 0, 4, 4), {{0, 0}, {1, 0}, {1, 1}});
  links.abortAtPump = 1;
  ConvertImportedPictures(*builder);
  EXPECT_EQ(links.meshes.size(), 1u);
  EXPECT_EQ(links.selected, (std::vector<int16_t>{500}));
  EXPECT_EQ(links.commits, 1);
  EXPECT_EQ(links.current, 500);
  EXPECT_TRUE(links.surfaceLinks.empty()) << "no post-processing after an abort";
  EXPECT_EQ(AbortState, 0);
  EXPECT_EQ(builder->Group(), -1);
}

// Adds a real window, because text is measured in a device context. A popup without a border has a
// client area of the full 400 by 400 pixels, which gives 40 pixels per world unit. One installed
// face is listed, so any other name counts as missing.
class TextConversionTest : public ConversionTest {
 protected:
  void SetUp() override {
    ConversionTest::SetUp();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "ImportTextView";
    // Registering the class again in a later test fails and leaves the first registration in
    // place, so the result is not needed.
    RegisterClassA(&windowClass);
    links.view = CreateWindowExA(0, "ImportTextView", "", WS_POPUP, 0, 0, 400, 400, 0, 0, 0, nullptr);
    links.faces = {"DejaVu Sans"};
    TextOrientation = 0;
  }
  void TearDown() override {
    DestroyWindow(links.view);
    ConversionTest::TearDown();
  }
  // The tree owns everything: the picture holds the group, the group its block and the block its
  // font. The returned group lets a test set an alignment before converting.
  MetaTextGroup* AddText(MetaPicture* picture, const char* face, double height, const char* characters) {
    auto group = std::make_unique<MetaTextGroup>(builder.get());
    group->origin = {5, 5, 0, 0};
    auto block = std::make_unique<MetaTextBlock>(group.get());
    block->font = std::make_unique<MetaFontRecord>();
    block->font->faceName = face;
    block->charHeight = height;
    block->characters = characters;
    group->AddChild(std::move(block));
    MetaTextGroup* kept = group.get();
    picture->AddChild(std::move(group));
    return kept;
  }
};

TEST_F(TextConversionTest, SmallTextIsTypedAtEightPixelsAndGrouped) {
  // 10 picture units to 10 world units to 400 pixels: height 0.075 is 3 px.
  AddText(AddPicture(0, 0, 10, 10), "DejaVu Sans", 0.075, "ab");
  ConvertImportedPictures(*builder);
  ASSERT_EQ(links.fonts.size(), 1u);
  // The 3 pixels worked out above fall below the smallest size used for typing and are raised to
  // 8.
  EXPECT_DOUBLE_EQ(links.fonts[0].pointSize, 8.0);
  EXPECT_EQ(links.fonts[0].faceName, "DejaVu Sans");
  ASSERT_EQ(links.typed.size(), 2u);
  EXPECT_EQ(links.typed[0], std::make_pair(int('a'), 100));
  EXPECT_EQ(links.typed[1].second, 110);
  EXPECT_EQ(links.notices, (std::vector<int>{15}));
}

// The width depends on the font installed on the machine, so the expected start is measured here
// and not written as a constant. Unaligned text starts at 100, as the test above shows, and
// aligned text has to end there.
TEST_F(TextConversionTest, RightAlignedTextStartsOneTextWidthLeft) {
  MetaTextGroup* group = AddText(AddPicture(0, 0, 10, 10), "DejaVu Sans", 1.0, "Wide text");
  group->alignment = std::make_unique<MetaTextAlignment>(3, 0, 0.0, 0.0);
  ConvertImportedPictures(*builder);
  ASSERT_FALSE(links.typed.empty());
  // The same font measured in the view's own device context.
  RecordingFont font(links.fonts.at(0));
  HDC dc = GetDC(links.view);
  SelectObject(dc, font.GetGdiFont());
  SIZE extent{};
  GetTextExtentPoint32A(dc, "Wide text", 9, &extent);
  ReleaseDC(links.view, dc);
  // With a width of zero the next check would also pass for text that was never shifted.
  ASSERT_GT(extent.cx, 0);
  EXPECT_EQ(links.typed[0].second, 100 - extent.cx);
}

TEST_F(TextConversionTest, MissingFacesTakeTheSubstitute) {
  MetaPicture* picture = AddPicture(0, 0, 10, 10);
  AddText(picture, "Nowhere Sans", 1.0, "x");
  AddText(picture, "Nowhere Serif", 1.0, "y");
  links.chosenFont = "DejaVu Sans";
  links.keepAskingAnswer = 0;  // ask once
  ConvertImportedPictures(*builder);
  // Converted last first: the serif is asked for, the sans takes the choice.
  EXPECT_EQ(links.asked, (std::vector<std::string>{"Nowhere Serif"}));
  ASSERT_EQ(links.fonts.size(), 2u);
  EXPECT_EQ(links.fonts[0].faceName, "DejaVu Sans");
  EXPECT_EQ(links.fonts[1].faceName, "DejaVu Sans");
  // The builder remembers the answer, which is why the second unknown face is replaced without
  // another question.
  EXPECT_EQ(builder->MissingFontQuestion(), 0);
  EXPECT_EQ(links.typed.size(), 2u);
}

// The text is added last and so converted first, which puts the question ahead of the polygon. The
// conversion still commits once when it is cancelled.
TEST_F(TextConversionTest, CancellingTheFontQuestionStopsTheConversion) {
  MetaPicture* picture = AddPicture(0, 0, 10, 10);
  AddPolygon(picture, {{0, 0}, {1, 0}, {1, 1}});
  AddText(picture, "Nowhere Sans", 1.0, "x");
  links.cancelMissingFont = true;
  ConvertImportedPictures(*builder);
  EXPECT_EQ(links.asked.size(), 1u);
  EXPECT_TRUE(links.meshes.empty()) << "the polygon after the text is not converted";
  EXPECT_EQ(links.commits, 1);
}

}  // namespace
