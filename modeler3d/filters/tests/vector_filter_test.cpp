/*
 * Runs the filters imPS_2.flt, imCGM2.flt and imWMF2.flt on small files in a temporary folder and
 * checks the picture elements that reach a MetaPictureBuilder. Two tests use outside tools as the
 * reference: polygons painted through GDI are compared with Ghostscript's pixels, and metafile
 * points with wmf2svg's SVG. Another goes through RunVectorImport as far as the finished mesh and
 * the notices sent. The fixture's ConversionLinks plays the host, installed in SetUp and removed
 * in TearDown, so imports must run between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <platform/gdi.h>

#include "../../images/tests/external_tools.h"
#include "conversion_test_support.h"
#include "filters/filter_host.h"
#include "filters/import_filter_detection.h"
#include "images/host_files.h"
#include "images/scene_context.h"

namespace fs = std::filesystem;

namespace {

// The outlines of a picture's polygons, each set's outlines together.
std::vector<std::vector<std::vector<MetaPointRecord>>> Fills(const MetaElement& element) {
  // A lone polygon becomes a fill with one outline, a set becomes one fill with all its polygons,
  // and other containers are searched in child order. The set is tested before the general
  // container because its outlines taken one by one would turn holes into fills of their own.
  std::vector<std::vector<std::vector<MetaPointRecord>>> fills;
  if (auto* polygon = dynamic_cast<const MetaPolygon*>(&element)) {
    fills.push_back({polygon->points});
  } else if (auto* set = dynamic_cast<const MetaPolygonSet*>(&element)) {
    fills.emplace_back();
    for (const auto& child : set->Children())
      if (auto* part = dynamic_cast<const MetaPolygon*>(child.get())) fills.back().push_back(part->points);
  } else if (auto* container = dynamic_cast<const MetaContainerElement*>(&element)) {
    for (const auto& child : container->Children())
      for (auto& fill : Fills(*child)) fills.push_back(std::move(fill));
  }
  return fills;
}

// Ink coverage of the polygons filled by the platform GDI, even-odd, one
// pixel a unit with y upwards: 1 where a polygon covers the pixel.
std::vector<uint8_t> Fill(const MetaElement& picture, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so the first pixel in bits is the top left one,
  // as in the picture Ghostscript writes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Without the null pen the default black pen would draw each outline too and widen the ink.
  SelectObject(dc, GetStockObject(NULL_PEN));
  // Even-odd counting works within one PolyPolygon call. The outlines of a fill therefore go in
  // together, so that holes stay open, while separate fills get separate calls, so that an overlap
  // between them does not cancel out.
  SetPolyFillMode(dc, ALTERNATE);
  for (const auto& fill : Fills(picture)) {
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const auto& outline : fill) {
      // Flips y to match the top-down rows: with a height of 150, a point at y 10 goes to row 140.
      for (const MetaPointRecord& p : outline)
        points.push_back({static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(height - p.y))});
      counts.push_back(static_cast<INT>(outline.size()));
    }
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
  }
  std::vector<uint8_t> ink(static_cast<size_t>(width) * height);
  const auto* pixels = static_cast<const uint32_t*>(bits);
  // The top byte of a 32-bit pixel carries no colour and is masked off before the comparison with
  // white.
  for (size_t i = 0; i < ink.size(); ++i) ink[i] = (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
  // A bitmap cannot be deleted while it is selected, so the old one goes back first. The pixels
  // belong to the bitmap and have to be read before this point.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

// Gives each test an empty folder of its own and a fresh set of links. The links are a member of
// the fixture, so the global pointers to them must be reset in TearDown before the fixture goes
// away.
class VectorFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qnd-vector-XXXXXX";
    // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
    // writable array.
    root = mkdtemp(pattern);
    kit = WindowsFolderName(QND_FILTER_KIT_DIR);
    links.folder = kit;
    links.viewWidth = links.viewHeight = 4.0;
    InstallFilterLinks(&links);
    activeConversionLinks = &links;
    // This is a global that outlives a test, so a cancelled import in one could otherwise stop the
    // next.
    AbortState = 0;
  }
  void TearDown() override {
    InstallFilterLinks(nullptr);
    activeConversionLinks = nullptr;
    fs::remove_all(root);
  }
  // Writes through the host path but returns the Windows form that the filters are given. The
  // temporary stream closes at the end of its statement, so the text is on disk before the path is
  // used. Binary mode keeps line ends and zero bytes as they are.
  std::string File(const char* name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
    return WindowsFolderName(root.string()) + name;
  }
  // The filter's name is appended to kit with no separator, so kit must already end in one. The
  // result is the one RunImportFilter gives, 0 for success.
  int32_t Import(const char* filter, const std::string& path, MetaPictureBuilder& builder) {
    return RunImportFilter(0, 0, &builder, (kit + filter).c_str(), path.c_str());
  }

  // Host path of the test's folder, deleted with all its contents in TearDown.
  fs::path root;
  std::string kit;
  ConversionLinks links;
};

// Five fills and one stroke, which between them use a procedure, a changed matrix, curves, an
// even-odd hole and an arc. The triangle is drawn under translate 100 20 and scale 2, so its
// corners land at (100, 20), (140, 20) and (120, 70). None of the fills overlap, and none is
// white, so each leaves ink.
constexpr const char* kArtwork = R"(%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 200 150
/box { newpath moveto 40 0 rlineto 0 30 rlineto -40 0 rlineto closepath } def
1 0 0 setrgbcolor 10 10 box fill
gsave 100 20 translate 2 2 scale 0 0 1 setrgbcolor
0 0 moveto 20 0 lineto 10 25 lineto closepath fill grestore
0.5 setgray newpath 60 110 moveto 60 126.5 73.5 140 90 140 curveto 106.5 140 120 126.5 120 110 curveto
120 93.5 106.5 80 90 80 curveto 73.5 80 60 93.5 60 110 curveto closepath fill
0 1 0 setrgbcolor newpath 140 80 moveto 190 80 lineto 190 140 lineto 140 140 lineto closepath
150 90 moveto 150 130 lineto 180 130 lineto 180 90 lineto closepath eofill
0.7 setgray newpath 170 30 15 0 360 arc closepath fill
0 0 0 setrgbcolor 5 145 moveto 195 145 lineto stroke
showpage
)";

TEST_F(VectorFilterTest, PostScriptFillsCoverWhatGhostscriptPaints) {
  QND_REQUIRE_PROGRAMS("gs");
  const std::string path = File("art.eps", kArtwork);
  MetaPictureBuilder builder(import_mode::kPostScript);
  ASSERT_EQ(Import("imPS_2.flt", path, builder), 0);
  ASSERT_EQ(builder.TopLevel().size(), 1u);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel()[0]);
  ASSERT_TRUE(picture.extent);
  EXPECT_EQ(picture.extent->corners.x2, 200.0);
  EXPECT_EQ(picture.extent->corners.y2, 150.0);
  // The stroke arrives as a polyline, which Fills does not collect.
  EXPECT_EQ(Fills(picture).size(), 5u);

  // Ghostscript paints the same file without its stroke.
  std::string fillsOnly = kArtwork;
  // Fill paints polygons only, so the stroke is cut from Ghostscript's copy. The text is repeated
  // here and must follow any change to that line of kArtwork: if the search finds nothing, replace
  // throws.
  fillsOnly.replace(fillsOnly.find("0 0 0 setrgbcolor 5 145"), std::string("0 0 0 setrgbcolor 5 145 moveto 195 145 lineto stroke").size(), "");
  const std::string host = (root / "fills.eps").string();
  std::ofstream(host) << fillsOnly;
  RgbPicture painted;
  // At 72 dots an inch a point is a pixel, so a 200x150 page matches the bounding box and pixel i
  // means the same place in both pictures.
  ASSERT_TRUE(ToolPicture({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pgmraw", "-r72", "-g200x150",
                           "-sOutputFile=-", host},
                          painted, (root / "gs.pgm").string()));
  ASSERT_EQ(painted.width, 200);
  ASSERT_EQ(painted.height, 150);
  const std::vector<uint8_t> ours = Fill(picture, 200, 150);
  size_t agree = 0, inked = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    // Any shade below white counts as ink, so the light grey disc at 0.7 counts as much as the
    // darker shapes.
    const bool theirs = painted.rgb[i * 3] != 255;
    inked += theirs;
    agree += ours[i] == theirs;
  }
  // The shapes cover about 7500 of the 30000 pixels. This check rejects a reference that came out
  // blank or nearly so, with which the comparison below would mean little.
  EXPECT_GT(inked, 5000u);
  // Up to 300 pixels may differ, which leaves room for the two painters to round edges
  // differently.
  EXPECT_GE(static_cast<double>(agree) / static_cast<double>(ours.size()), 0.99);
}

// The scale of 2 applies to everything: the text origin 10 20 becomes (20, 40), the 12 unit font
// becomes 24 high and the corner at 10 10 becomes (20, 20).
TEST_F(VectorFilterTest, PostScriptStrokesAndTextReachTheModel) {
  const std::string path = File("text.ps", R"(%!PS
2 2 scale 0 0 1 setrgbcolor
/Times-Roman findfont 12 scalefont setfont 10 20 moveto (Hi \(there\)) show
1 0 0 setrgbcolor newpath 0 0 moveto 10 0 lineto 10 10 lineto closepath stroke
)");
  MetaPictureBuilder builder(import_mode::kPostScript);
  ASSERT_EQ(Import("imPS_2.flt", path, builder), 0);
  ASSERT_EQ(builder.TopLevel().size(), 1u);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel()[0]);
  ASSERT_EQ(picture.Children().size(), 2u);
  const auto* group = dynamic_cast<const MetaTextGroup*>(picture.Children()[0].get());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->origin.x, 20.0);
  EXPECT_EQ(group->origin.y, 40.0);
  // A dynamic_cast to a reference throws when the element has another type, so a wrong element
  // fails the test here without a check of its own.
  const auto& block = dynamic_cast<const MetaTextBlock&>(*group->Children().at(0));
  EXPECT_EQ(block.characters, "Hi (there)");
  EXPECT_DOUBLE_EQ(block.charHeight, 24.0);
  EXPECT_EQ(block.font->faceName, "Times-Roman");
  EXPECT_EQ(block.colour, (MetaRgb{0, 0, 255}));
  const auto* line = dynamic_cast<const MetaPolyline*>(picture.Children()[1].get());
  ASSERT_TRUE(line);
  // Three corners are drawn, and closepath adds the start again as a fourth point, which is why
  // the last x is 0.
  ASSERT_EQ(line->points.size(), 4u);
  EXPECT_EQ(line->points[2].x, 20.0);
  EXPECT_EQ(line->points[3].x, 0.0);
  EXPECT_EQ(line->colour, (MetaRgb{255, 0, 0}));
}

// The operators are single letters here. The k operands are cyan, magenta, yellow and black, so 0
// 0 0 1 is a black fill, and s closes the path before stroking it.
TEST_F(VectorFilterTest, IllustratorOperatorsDrawToo) {
  const std::string path = File("art.ai", R"(%!PS-Adobe-2.0 EPSF-1.2
%%Creator: Adobe Illustrator(TM) 1.2
%%BoundingBox: 0 0 10 10
0 0 0 1 k 0 0 m 4 0 l 4 4 l 0 4 l f
1 g 5 5 m 9 5 l 9 9 L s
)");
  MetaPictureBuilder builder(import_mode::kPostScript);
  ASSERT_EQ(Import("imPS_2.flt", path, builder), 0);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel().at(0));
  ASSERT_EQ(picture.Children().size(), 2u);
  const auto& square = dynamic_cast<const MetaPolygon&>(*picture.Children()[0]);
  // The filled square keeps its four corners without repeating the first, whereas the stroked path
  // has three corners and gains a closing point.
  EXPECT_EQ(square.points.size(), 4u);
  EXPECT_EQ(square.fill, (MetaRgb{0, 0, 0}));
  const auto& line = dynamic_cast<const MetaPolyline&>(*picture.Children()[1]);
  EXPECT_EQ(line.points.size(), 4u);
  // White is the level 1 that g sets just before this path.
  EXPECT_EQ(line.colour, (MetaRgb{255, 255, 255}));
}

// The two C-shaped halves meet along x = 2, between y 0 and 1 and between y 3 and 4. Joined, they
// leave an outer 4x4 square and a 2x2 hole from (1, 1) to (3, 3), hence one mesh with two
// contours.
TEST_F(VectorFilterTest, PostScriptRingImportsAsOneObjectWithAHole) {
  const std::string path = File("ring.ps", R"(%!PS
%%BoundingBox: 0 0 4 4
0.2 setgray
2 0 moveto 0 0 lineto 0 4 lineto 2 4 lineto 2 3 lineto 1 3 lineto 1 1 lineto 2 1 lineto closepath fill
2 0 moveto 4 0 lineto 4 4 lineto 2 4 lineto 2 3 lineto 3 3 lineto 3 1 lineto 2 1 lineto closepath fill
)");
  EXPECT_EQ(RunVectorImport(path.c_str()), 0);
  ASSERT_EQ(links.meshes.size(), 1u);
  EXPECT_EQ(links.meshes[0].contours.size(), 2u);
  // The order is that of RunVectorImport: busy begins, the object name is announced, busy ends.
  EXPECT_EQ(links.notices, (std::vector<int>{12, 15, 13}));
}

// An import told to abort must answer 4 and not 0, even though the program is valid. The second
// fill gives it more to do after the first.
TEST_F(VectorFilterTest, EscapeStopsThePostScriptFilter) {
  const std::string path = File("stop.ps", "%!PS\n0 0 moveto 1 0 lineto 1 1 lineto fill\n2 2 moveto 3 2 lineto 3 3 lineto fill\n");
  links.abortAtPump = 1;
  MetaPictureBuilder builder(import_mode::kPostScript);
  EXPECT_EQ(Import("imPS_2.flt", path, builder), 4);
}

// A procedure that calls itself twice would run 2^100 times before the depth
// limit held it: the first call past the limit ends the program instead, so
// one fill is drawn a level and nothing after the call.
TEST_F(VectorFilterTest, RunawayRecursionEndsThePostScriptProgram) {
  const std::string path = File("runaway.ps", "%!PS\n/r { 0 0 moveto 1 0 lineto 1 1 lineto fill r r } def r\n"
                                              "5 5 moveto 6 5 lineto 6 6 lineto fill\n");
  MetaPictureBuilder builder(import_mode::kPostScript);
  // Reaching the depth limit is not reported as a failure: the import still answers 0 and keeps
  // what was drawn.
  ASSERT_EQ(Import("imPS_2.flt", path, builder), 0);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel().at(0));
  const auto fills = Fills(picture);
  EXPECT_EQ(fills.size(), 100u);
  // Fills made by the procedure start at x 0 and the one after the call starts at x 5, so a last
  // fill at 0 shows that the rest of the program did not run.
  EXPECT_EQ(fills.back().at(0).at(0).x, 0.0);
}

// A binary CGM written element by element: a 16-bit header of class, id
// and length (the long form past 30 bytes), the parameters padded to even.
class CgmWriter {
 public:
  // Returns itself so that a file can be written as one chain. A polyline, class 4 and id 1, with
  // 16 bytes of parameters gets the header 0x4030.
  CgmWriter& Element(int elementClass, int id, const std::string& params) {
    const size_t n = params.size();
    if (n < 31) {
      Word(elementClass << 12 | id << 5 | static_cast<int>(n));
    } else {
      // A length field of 31 announces that the real length follows in a word of its own. The
      // 60-byte polygon set below gets 0x411F and then 0x003C.
      Word(elementClass << 12 | id << 5 | 31);
      Word(static_cast<int>(n));
    }
    bytes += params;
    // The pad byte is not counted in the length, but the next header has to start on an even
    // offset.
    if (n & 1) bytes += '\0';
    return *this;
  }
  // Puts the high byte first whatever the machine's own order, and masking lets negative values
  // through as two's complement: -1 becomes FF FF.
  static std::string Words(std::initializer_list<int> words) {
    std::string text;
    for (int w : words) text += {static_cast<char>(w >> 8 & 0xFF), static_cast<char>(w & 0xFF)};
    return text;
  }
  std::string bytes;

 private:
  void Word(int w) { bytes += Words({w}); }
};

TEST_F(VectorFilterTest, CgmFromPlotutilsKeepsItsDataLineAndLabels) {
  std::ifstream in(fs::path(QND_FILTER_FIXTURES) / "plot.cgm", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  MetaPictureBuilder builder(import_mode::kVector);
  ASSERT_EQ(Import("imCGM2.flt", File("plot.cgm", bytes), builder), 0);
  ASSERT_EQ(builder.TopLevel().size(), 1u);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel()[0]);
  EXPECT_EQ(picture.extent->corners.x1, -8191.0);
  EXPECT_EQ(picture.extent->corners.y2, 8191.0);
  // The plotted points (0, 0), (10, 5), (20, 0): evenly spaced in x, the
  // middle one higher.
  const MetaPolyline* data = nullptr;
  std::vector<std::string> labels;
  for (const auto& child : picture.Children()) {
    // The data line is recognised by having exactly three points. Should several lines have three,
    // the last one is taken.
    if (auto* line = dynamic_cast<const MetaPolyline*>(child.get()); line && line->points.size() == 3) data = line;
    if (auto* text = dynamic_cast<const MetaTextGroup*>(child.get()))
      labels.push_back(dynamic_cast<const MetaTextBlock&>(*text->Children().at(0)).characters);
  }
  ASSERT_TRUE(data);
  const auto& p = data->points;
  // The picture runs from -8191 to 8191, so a tolerance of one unit only forgives rounding, while
  // the rise of over 100 asked for below is a real one.
  EXPECT_NEAR(p[1].x - p[0].x, p[2].x - p[1].x, 1.0);
  EXPECT_NEAR(p[0].y, p[2].y, 1.0);
  EXPECT_GT(p[1].y, p[0].y + 100);
  for (const char* label : {"0", "10", "20"}) EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
}

TEST_F(VectorFilterTest, CgmPolygonSetsColourTablesAndRealCoordinates) {
  using W = CgmWriter;
  // Splits a 32-bit float into two words, high one first: 5.0 is 0x40A00000 and is written as 40A0
  // 0000.
  auto real = [](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return W::Words({static_cast<int>(bits >> 16), static_cast<int>(bits & 0xFFFF)});
  };
  // The coordinate type and precision elements come before the first real number, because a reader
  // needs them to know the size of a coordinate. Strings holding control bytes are given an
  // explicit length, and their first byte counts the characters after it.
  CgmWriter body;
  body.Element(0, 1, std::string("\x03one", 4))
      .Element(1, 3, W::Words({1}))
      .Element(3, 2, W::Words({0, 9, 23}))
      .Element(0, 3, std::string("\x01p", 2))
      .Element(2, 6, real(0) + real(0) + real(10) + real(5))
      .Element(0, 4, "")
      .Element(5, 34, std::string("\x02\x10\x20\x30\x40\x50\x60", 7))  // entries 2 and 3
      .Element(5, 23, std::string("\x03", 1))
      .Element(4, 8,
               real(0) + real(0) + W::Words({1}) + real(4) + real(0) + W::Words({1}) + real(4) + real(4) +
                   W::Words({3}) + real(1) + real(1) + W::Words({1}) + real(2) + real(1) + W::Words({1}) + real(2) +
                   real(2) + W::Words({3}))
      .Element(5, 4, std::string("\x02", 1))
      .Element(4, 1, real(0.5f) + real(0.25f) + real(9) + real(4.75f))
      .Element(0, 5, "")
      .Element(0, 2, "");
  MetaPictureBuilder builder(import_mode::kVector);
  ASSERT_EQ(Import("imCGM2.flt", File("set.cgm", body.bytes), builder), 0);
  const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel().at(0));
  EXPECT_EQ(picture.extent->corners.x2, 10.0);
  EXPECT_EQ(picture.extent->corners.y2, 5.0);
  ASSERT_EQ(picture.Children().size(), 2u);
  const auto& set = dynamic_cast<const MetaPolygonSet&>(*picture.Children()[0]);
  // Each point of the set carries a flag after its coordinates, and 3 marks the last point of an
  // outline. The six points therefore split into two triangles.
  ASSERT_EQ(set.Children().size(), 2u);
  const auto& outer = dynamic_cast<const MetaPolygon&>(*set.Children()[0]);
  EXPECT_EQ(outer.points.size(), 3u);
  // The colour table starts at index 2, so the fill's index 3 picks its second triple and the
  // line's index 2 the first.
  EXPECT_EQ(outer.fill, (MetaRgb{0x40, 0x50, 0x60}));
  const auto& line = dynamic_cast<const MetaPolyline&>(*picture.Children()[1]);
  EXPECT_EQ(line.colour, (MetaRgb{0x10, 0x20, 0x30}));
  // 9 and 4.75 are exact in binary floating point, so they can be compared without a tolerance.
  EXPECT_EQ(line.points.at(1).x, 9.0);
  EXPECT_EQ(line.points.at(1).y, 4.75);

  // A file cut inside an element is refused.
  MetaPictureBuilder cut(import_mode::kVector);
  // The elements before the polygon set take 56 bytes and its long header 4 more, so 60 bytes end
  // just where its parameters should begin. The cut has to move if an earlier element changes
  // length.
  EXPECT_NE(Import("imCGM2.flt", File("cut.cgm", body.bytes.substr(0, 60)), cut), 0);
}

// The points of the polygon and polyline elements of wmf2svg's SVG, in order.
std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> SvgShapes(const std::string& svg) {
  // This is a plain text scan, not an XML parser. It relies on a space right after the tag name
  // and on a points attribute in double quotes.
  std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> shapes;
  for (size_t at = 0; (at = svg.find('<', at)) != std::string::npos; ++at) {
    const std::string kind = svg.compare(at, 9, "<polygon ") == 0    ? "polygon"
                             : svg.compare(at, 10, "<polyline ") == 0 ? "polyline"
                                                                      : "";
    if (kind.empty()) continue;
    // The 8 skips the attribute's name, equals sign and opening quote. The text 10,20 30,40 then
    // reads as two pairs, and the loop below stops at the end of the text.
    const size_t start = svg.find("points=\"", at) + 8, end = svg.find('"', start);
    std::istringstream points(svg.substr(start, end - start));
    std::vector<std::pair<double, double>> list;
    double x, y;
    char comma;
    while (points >> x >> comma >> y) list.push_back({x, y});
    shapes.push_back({kind, list});
  }
  return shapes;
}

// What the platform's metafile recorder writes: a window, a red polygon,
// a polyline, a poly-polygon, a rectangle and a text.
std::string RecordedMetafile(bool placeable) {
  // With no file name the metafile is recorded in memory, from which its bytes are copied at the
  // end.
  HDC dc = CreateMetaFileA(nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 200, 100, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc, red);
  const POINT triangle[] = {{10, 10}, {50, 10}, {30, 40}};
  Polygon(dc, triangle, 3);
  const POINT line[] = {{100, 10}, {150, 60}, {190, 20}};
  Polyline(dc, line, 3);
  // Two squares in one call: the outer spans 10 to 40 by 60 to 90, and the inner, 20 to 30 by 70
  // to 80, lies wholly within it.
  const POINT squares[] = {{10, 60}, {40, 60}, {40, 90}, {10, 90}, {20, 70}, {30, 70}, {30, 80}, {20, 80}};
  const INT counts[] = {4, 4};
  PolyPolygon(dc, squares, counts, 2);
  Rectangle(dc, 60, 60, 90, 95);
  TextOutA(dc, 120, 80, "Label", 5);
  HMETAFILE metafile = CloseMetaFile(dc);
  DeleteObject(red);
  // With a null buffer the call only returns the size needed, and the second call fills the
  // string.
  std::string bytes(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteMetaFile(metafile);
  if (!placeable) return bytes;
  uint8_t header[22] = {0xD7, 0xCD, 0xC6, 0x9A};
  const int16_t box[] = {0, 0, 200, 100, 1440};
  std::memcpy(header + 6, box, sizeof box);
  const WORD sum = QndPlaceableChecksum(header);
  // The checksum goes in last, at offset 20, because it is worked out from the fields before it.
  // Bytes not set here stay zero.
  std::memcpy(header + 20, &sum, 2);
  return std::string(reinterpret_cast<char*>(header), 22) + bytes;
}

TEST_F(VectorFilterTest, MetafilePointsMatchWmf2svg) {
  QND_REQUIRE_PROGRAMS("wmf2svg");
  // Both forms must give the same picture: the 22-byte header in front may be there or not. The
  // second pass overwrites the first one's files.
  for (bool placeable : {true, false}) {
    const std::string path = File("art.wmf", RecordedMetafile(placeable));
    MetaPictureBuilder builder(import_mode::kVector);
    ASSERT_EQ(Import("imWMF2.flt", path, builder), 0) << placeable;
    const auto& picture = dynamic_cast<const MetaPicture&>(*builder.TopLevel().at(0));
    EXPECT_EQ(picture.extent->corners.x2, 200.0);
    // Metafile y runs downwards and picture y upwards, so the window's 0 to 100 becomes -100 to 0.
    EXPECT_EQ(picture.extent->corners.y1, -100.0);
    ASSERT_EQ(picture.Children().size(), 5u);
    EXPECT_TRUE(dynamic_cast<const MetaPolygonSet*>(picture.Children()[2].get()));
    const auto* text = dynamic_cast<const MetaTextGroup*>(picture.Children()[4].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(dynamic_cast<const MetaTextBlock&>(*text->Children().at(0)).characters, "Label");

    const std::string svgPath = (root / "art.svg").string();
    // wmf2svg is a host program and gets the host path, not the Windows one that File returned.
    ASSERT_EQ(RunTool({"wmf2svg", "-o", svgPath, (root / "art.wmf").string()}, (root / "out.txt").string()), 0);
    std::ifstream in(svgPath);
    const auto shapes = SvgShapes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // Ours, in the same order: the triangle, the polyline and the rectangle.
    std::vector<std::vector<MetaPointRecord>> ours;
    // Only direct children are taken, so the polygon set and the text are passed over and three
    // shapes remain.
    for (const auto& child : picture.Children()) {
      if (auto* polygon = dynamic_cast<const MetaPolygon*>(child.get())) ours.push_back(polygon->points);
      if (auto* polyline = dynamic_cast<const MetaPolyline*>(child.get())) ours.push_back(polyline->points);
    }
    ASSERT_GE(shapes.size(), 2u);
    ASSERT_EQ(ours.size(), 3u);
    EXPECT_EQ(shapes[0].first, "polygon");
    EXPECT_EQ(shapes[1].first, "polyline");
    // wmf2svg scales each axis to its own page: fit that from the first
    // shape's extremes, then every point must land within half a unit.
    const auto& a = shapes[0].second;
    ASSERT_EQ(a.size(), 3u);
    // The triangle's first two points differ in x (10 and 50) and its first and third in y (10 and
    // 40), so neither divisor is zero. The sign of sy takes up the opposite direction of y.
    const double sx = (a[1].first - a[0].first) / (ours[0][1].x - ours[0][0].x);
    const double tx = a[0].first - sx * ours[0][0].x;
    const double sy = (a[2].second - a[0].second) / (ours[0][2].y - ours[0][0].y);
    const double ty = a[0].second - sy * ours[0][0].y;
    // The fit comes from the triangle alone, so the polyline is the independent check. The
    // rectangle is not compared.
    for (size_t s = 0; s < 2; ++s) {
      ASSERT_EQ(shapes[s].second.size(), ours[s].size()) << s;
      for (size_t i = 0; i < ours[s].size(); ++i) {
        EXPECT_NEAR(sx * ours[s][i].x + tx, shapes[s].second[i].first, 0.5) << s << ' ' << i;
        EXPECT_NEAR(sy * ours[s][i].y + ty, shapes[s].second[i].second, 0.5) << s << ' ' << i;
      }
    }
  }
}

}  // namespace
