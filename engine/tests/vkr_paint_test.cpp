// Painting drawings: the kind-13 operations, the paths of the object types,
// strokes, line ends, gradients and connectors, judged by their pixels, the
// records of a metafile and ImageMagick.
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <qndtest/outside_tools.h>
#include <qndul50/dcutil.h>
#include <qndul50/streams.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/vkr_assembler.h"
#include "vkrender/drw_connector.h"
#include "vkrender/drw_file.h"
#include "vkrender/drw_handler.h"
#include "vkrender/drw_paint.h"

namespace {

// Draws pictures written in the assembler's text form and judges the result, while a second group
// of tests calls the path, stroke and gradient functions directly on objects built in memory. In
// the first group the text becomes bytes, the bytes a memory stream, and drwDrawDrawing paints
// from it onto a white Surface or into a metafile whose records are counted. Most drawings start
// with Canvas, which fixes the scale so that positions can be checked by pixel. The direct tests
// that depend on the mapping or the printer flag set that shared state themselves.
std::string TempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

// An invisible two-point polyline that makes the extent 200 x h units wide,
// so that a 200-pixel destination maps h units to one pixel.
std::string Canvas(int h) {
  // Both ends of the extent count, so the far point is 200 * h - 1. With h = 256 it is 51199, and
  // the unit position 5120 lands on pixel 20.
  return "gsd1 14 op poly u16 0 u16 2 style 0 0 0 0 0 0 0 u16 0 u16 2 pt 0 0 pt " + std::to_string(200 * h - 1) + " " +
         std::to_string(200 * h - 1) + " ";
}

// A square bitmap selected into a memory DC, white at the start. It owns the DC and the bitmap and
// offers the pixel queries that the tests use.
class Surface {
 public:
  // 8-bit surfaces have a table of the 256 greys.
  explicit Surface(int size = 200, int bitCount = 32) : size_(size) {
    dc_ = CreateCompatibleDC(0);
    // BITMAPINFO declares a single colour entry, so the buffer makes room for the header and 256
    // of them.
    std::vector<uint8_t> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = size;
    // A negative height makes the rows run from the top down.
    info->bmiHeader.biHeight = -size;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    if (bitCount == 8) {
      info->bmiHeader.biClrUsed = 256;
      for (int i = 0; i < 256; ++i) {
        auto level = static_cast<BYTE>(i);
        info->bmiColors[i] = RGBQUAD{level, level, level, 0};
      }
    }
    bitmap_ = CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits_, 0, 0);
    // The DC's former bitmap is kept because it has to be selected again before this one can be
    // deleted.
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, size, size};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Surface() {
    // The order matters: a bitmap cannot be deleted while it is selected into a DC.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // Outside the surface GetPixel returns CLR_INVALID, 0xFFFFFFFF, which the mask turns into white.
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // All three channels must be below one half, so a pure colour such as blue does not count as
  // dark.
  bool dark(int x, int y) const {
    COLORREF c = at(x, y);
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
  }
  // Goes row by row: the pixel (x, y) is at index y * size + x.
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) all.push_back(at(x, y));
    return all;
  }
  int painted() const {
    int n = 0;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) n += at(x, y) != 0xFFFFFF;
    return n;
  }
  // Paints the text's drawing over the whole surface and returns the result of drwDrawDrawing, 0
  // on success. An output of 1 selects the printer path, 0 the screen path. The byte vector
  // outlives the stream opened on it.
  LONG Draw(const std::string& text, LONG output = 0) {
    std::vector<uint8_t> bytes = vkrAssemble(text);
    LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    // The destination includes its right and bottom edges, so 200 pixels are given as 0 to 199.
    RECT all{0, 0, size_ - 1, size_ - 1};
    LONG result = drwDrawDrawing(dc_, &all, &all, stream, FALSE, output);
    bxClose(stream, nullptr);
    return result;
  }

 private:
  int size_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

// Record counts of what a drawing sends to a metafile DC.
std::map<DWORD, int> Records(const std::string& text, std::vector<int>* penWidths = nullptr) {
  RECT frame{0, 0, 200, 200};
  HDC dc = bxCreateMetafileDC(&frame, nullptr);
  std::vector<uint8_t> bytes = vkrAssemble(text);
  LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  RECT all{0, 0, 199, 199};
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_EQ(drwDrawDrawing(dc, &all, &all, stream, FALSE, 0), 0);
  bxClose(stream, nullptr);
  HENHMETAFILE metafile = bxCloseMetafileDC(dc);
  std::map<DWORD, int> counts;
  // The callback is a plain function pointer, so its lambda cannot capture; both result pointers
  // travel through the one LPARAM.
  struct Out {
    std::map<DWORD, int>* counts;
    std::vector<int>* widths;
  } out{&counts, penWidths};
  EnumEnhMetaFile(
      0, metafile,
      [](HDC, LPHANDLETABLE, const ENHMETARECORD* record, int, LPARAM data) -> int {
        auto* o = reinterpret_cast<Out*>(data);
        DWORD type = record->iType;
        // Filled outlines, whichever record carries them.
        if (type == EMR_POLYGON16 || type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16) type = EMR_POLYGON;
        // Lines may be recorded with 16-bit or 32-bit points, and the tests do not care which.
        if (type == EMR_POLYLINE16) type = EMR_POLYLINE;
        (*o->counts)[type]++;
        if (type == EMR_CREATEPEN && o->widths != nullptr) {
          // The pen's handle index, its style, then its width.
          o->widths->push_back(static_cast<int>(record->dParm[2]));
        }
        // A nonzero result lets the enumeration go on to the next record.
        return 1;
      },
      &out, nullptr);
  DeleteEnhMetaFile(metafile);
  // Reading a type that never occurred through operator[] gives 0, and the tests rely on that.
  return counts;
}

TEST(DrawingHandler, NullClipFailsWithoutReading) {
  // Five bytes stand before the drawing, so a position reset to 0 would be noticed.
  std::vector<uint8_t> bytes = vkrAssemble("zero 5 " + Canvas(1) + " op end");
  LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  bxSetPos(stream, 5, 0);
  RECT dest{0, 0, 10, 10};
  Surface s;
  EXPECT_EQ(drwDrawDrawing(s.dc(), nullptr, &dest, stream, FALSE, 0), -1);
  EXPECT_EQ(bxGetPos(stream), 5);
  // A stream handle of -1 gives the same failure as the missing clip rectangle.
  EXPECT_EQ(drwDrawDrawing(s.dc(), &dest, &dest, -1, FALSE, 0), -1);
  bxClose(stream, nullptr);
}

TEST(DrawingHandler, EveryCallRestoresTheStreamPosition) {
  // Everything after "compress" is packed, so the rectangle can only be painted through the
  // decoder attached to the stream.
  const std::string good = Canvas(1) + " op lzss u16 0 compress op rect u16 0 style 0 0 1 0 0 0 0xFF000000 frame 50 50 10 10 op end";
  // The other two texts fail in different places: one at an opcode after a good object, one
  // directly behind the header.
  for (const std::string& text : {good, Canvas(1) + " op 13", std::string("gsd1 14")}) {
    std::vector<uint8_t> bytes = vkrAssemble("zero 3 " + text);
    LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    bxSetPos(stream, 3, 0);
    Surface s;
    RECT all{0, 0, 199, 199};
    LONG drawn = drwDrawDrawing(s.dc(), &all, &all, stream, FALSE, 0);
    EXPECT_EQ(bxGetPos(stream), 3);
    LONG l = 0, t = 0, r = 0, b = 0;
    LONG measured = drwGetDrawingBounds(stream, &l, &t, &r, &b);
    EXPECT_EQ(bxGetPos(stream), 3);
    // Drawing and measuring read the same stream and must agree on success or failure.
    EXPECT_EQ(drawn, measured);
    // The decoder must be detached on the failing paths too, or later reads of the stream would go
    // through it.
    EXPECT_FALSE(drwLzssAttached(stream));
    if (text == good) {
      EXPECT_EQ(drawn, 0);
      // Canvas(1) spans 0 to 199 units, and the small rectangle lies inside that.
      EXPECT_EQ(r, 199);
      EXPECT_TRUE(s.dark(50, 50));
    } else {
      EXPECT_EQ(drawn, 1);
    }
    bxClose(stream, nullptr);
  }
}

TEST(DrawingHandler, SmallDrawingsScaleUp) {
  Surface s;
  // 100 units into 200 pixels: twice the size, filling the destination.
  ASSERT_EQ(s.Draw("gsd1 14 op rect u16 0 style 0 0 1 0 0 0 0xFF000000 frame 50 50 50 50 op end"), 0);
  // The rectangle covers 0 to 100 units. Unscaled it would end at pixel 100, so the dark pixel at
  // (190, 190) proves the doubling.
  EXPECT_TRUE(s.dark(5, 5));
  EXPECT_TRUE(s.dark(190, 190));
  EXPECT_TRUE(s.dark(100, 100));
}

TEST(DrawingHandler, LastSelectedPageDrawsInTheFirstPagesExtent) {
  // Two pages: the polyline on the first sets an extent of 0 to 199, then "op page u16 1" selects
  // the second, which holds the rectangle.
  const std::string text =
      "gsd1 14 op pages u16 2 u16 0 "
      "u16 1 u16 1 u16 0 u16 1 i32 0 i32 0 zero 36 u16 1 u16 1 u16 0 u16 1 i32 0 i32 0 zero 36 "
      "op poly u16 0 u16 2 style 0 0 0 0 0 0 0 u16 0 u16 2 pt 0 0 pt 199 199 "
      "op page u16 1 op rect u16 0 style 0 0 1 0 0 0 0xFF000000 frame 150 150 20 20 op end";
  Surface s;
  ASSERT_EQ(s.Draw(text), 0);
  EXPECT_TRUE(s.dark(150, 150));
  // In the first page's extent one unit is one pixel and the rectangle covers 130 to 170. Scaled
  // to its own extent it would fill the surface and darken this pixel.
  EXPECT_FALSE(s.dark(20, 20));
  std::vector<uint8_t> bytes = vkrAssemble(text);
  LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  // Starts from -1, so a value that was never written cannot pass for a result.
  LONG l = -1, t = -1, r = -1, b = -1;
  ASSERT_EQ(drwGetDrawingBounds(stream, &l, &t, &r, &b), 0);
  EXPECT_EQ(r, 199);
  EXPECT_EQ(b, 199);
  bxClose(stream, nullptr);
}

TEST(DrawingHandler, TableHoldsTheOperations) {
  drwHandlerTable table = drwGetHandlerTable();
  EXPECT_EQ(table.size, 144u);
  EXPECT_EQ(table.kind, 13u);
  EXPECT_EQ(table.fontList, 0u);
  // The table must point to the same functions that the tests here call directly.
  EXPECT_EQ(table.draw, &drwDrawDrawing);
  EXPECT_EQ(table.loadFontList, &drwLoadFontListOp);
  EXPECT_EQ(table.unloadFontList, &drwUnloadFontListOp);
  EXPECT_EQ(table.buildFontList, &drwBuildFontListOp);
  EXPECT_EQ(table.measure, &drwGetDrawingBounds);
}

TEST(DrawingPaths, RoundRectOfRadiusZeroIsARectangle) {
  drwFrame frame;
  frame.cx = 100;
  frame.cy = 50;
  frame.halfWidth = 40;
  frame.halfHeight = 20;
  drwPath round, square;
  drwRoundRectPath(frame, 0, round);
  // Four corners and the first one again, which closes the outline.
  ASSERT_EQ(round.points.size(), 5u);
  auto corners = frame.corners();
  // The index wraps with % 4, so the fifth point is compared with corner 0.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(round.points[i], corners[i % 4]);
  // A radius beyond the half sizes is limited to the smaller one.
  drwRoundRectPath(frame, 1000, square);
  ASSERT_EQ(square.points.size(), 125u);
  // The centre is at 50 and the half height is 20, so the points must stay within 30 to 70. A
  // radius of 1000 taken literally would carry them far outside.
  for (const drwPoint& p : square.points) {
    EXPECT_GE(p.y, 30);
    EXPECT_LE(p.y, 70);
  }
}

// Checks the number of steps and the position of each point. The steps grow with the curve: 8 for
// control points about 34 units apart in all, 64 for about 1100. The last case has coordinates
// 4,000,000,000 apart, beyond the 32-bit range, so differences need wider arithmetic.
TEST(DrawingPaths, BezierStepsFollowTheCurveExactly) {
  // One unit is one pixel here, so the sizes of the cases can be read as pixels.
  ASSERT_TRUE(drwSetMapping(RECT{0, 0, 999, 999}, drwRect{0, 0, 999, 999}));
  struct Case {
    std::vector<drwPoint> controls;
    size_t steps;
  };
  const Case cases[] = {
      {{{0, 0}, {10, 0}, {20, 10}, {20, 20}}, 8},
      {{{0, 0}, {30, -5}, {40, 30}, {25, 50}}, 16},
      {{{0, 0}, {40, 0}, {80, 0}, {120, 10}}, 32},
      {{{0, 0}, {400, 0}, {400, 300}, {-7, 301}}, 64},
      {{{-2000000000, 2000000000}, {2000000000, 2000000000}, {-2000000000, -2000000000}, {2000000000, -1999999999}}, 64},
  };
  for (const Case& c : cases) {
    drwPath path;
    drwFlattenBezier(c.controls, path);
    // A curve of n steps has n + 1 points, as the start point is included.
    ASSERT_EQ(path.points.size(), c.steps + 1);
    EXPECT_EQ(path.points.back(), c.controls[3]);
    for (size_t k = 0; k <= c.steps; ++k) {
      long double t = static_cast<long double>(k) / c.steps, u = 1 - t;
      // Evaluates the cubic formula at t for the coordinate that the member pointer names, in long
      // double so that the large coordinates lose nothing that matters.
      auto at = [&](auto member) {
        return u * u * u * (c.controls[0].*member) + 3 * t * u * u * (c.controls[1].*member) +
               3 * t * t * u * (c.controls[2].*member) + t * t * t * (c.controls[3].*member);
      };
      // Half a unit is the most that rounding to the nearest integer can add.
      EXPECT_NEAR(path.points[k].x, at(&drwPoint::x), 0.5) << k;
      EXPECT_NEAR(path.points[k].y, at(&drwPoint::y), 0.5) << k;
    }
  }
}

// Winding number of a closed device polygon around a pixel centre.
static int Winding(const std::vector<POINT>& polygon, double x, double y) {
  // Counts the edges that cross the point's row to the right of the point, adding 1 for those
  // running down and taking 1 away for those running up.
  int winding = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const POINT& a = polygon[i];
    const POINT& b = polygon[(i + 1) % polygon.size()];
    double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    // The start is included and the end is not, so a vertex exactly on the row counts once and a
    // horizontal edge never. The sign of the cross product tells that the crossing lies to the
    // right.
    if (a.y <= y && b.y > y && cross > 0) ++winding;
    if (a.y > y && b.y <= y && cross < 0) --winding;
  }
  return winding;
}

TEST(DrawingPaths, PointsBeyondTheClipBoxDropWithoutChangingWhatShows) {
  const RECT box{20, 20, 60, 60};
  // A star wandering round and through the box, with long runs outside it.
  std::vector<POINT> star;
  for (int i = 0; i < 90; ++i) {
    // Odd points sit on a radius of 30, even ones between 70 and 70 + 6 * 9 = 124. With the box
    // reaching only about 20 pixels from its centre, many edges run wholly outside it.
    double angle = i * 3.14159265358979 * 2 / 90, radius = i % 2 ? 30 : 70 + (i % 7) * 9;
    star.push_back({static_cast<LONG>(std::lround(40 + radius * std::cos(angle))),
                    static_cast<LONG>(std::lround(50 + radius * std::sin(angle)))});
  }
  std::vector<POINT> culled = star;
  drwCullOutside(culled, box);
  // Without this check a function that removes nothing would pass.
  EXPECT_LT(culled.size(), star.size());
  // The first and last points have to survive.
  EXPECT_EQ(culled.front().x, star.front().x);
  EXPECT_EQ(culled.back().y, star.back().y);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      ASSERT_EQ(Winding(culled, x + 0.5, y + 0.5), Winding(star, x + 0.5, y + 0.5)) << x << "," << y;
  // Two points, or a path wholly inside, keep every point.
  std::vector<POINT> inside{{25, 25}, {50, 30}, {30, 55}};
  std::vector<POINT> same = inside;
  drwCullOutside(same, box);
  EXPECT_EQ(same.size(), inside.size());
}

TEST(DrawingPaths, EqualArcAnglesMakeTheWholeEllipse) {
  drwObject arc;
  arc.type = kObjArc;
  arc.frame.halfWidth = 6000;
  arc.frame.halfHeight = 3000;
  // The angle has 45 in its upper 16 bits. Equal angles would give an arc of no length, but they
  // stand for a full turn.
  arc.angleA = arc.angleB = 45 << 16;
  drwPath path;
  drwArcPath(arc, path);
  // 120 steps and the end point.
  ASSERT_EQ(path.points.size(), 121u);
  // The ends meet only up to rounding, so a difference of up to 2 units is allowed.
  EXPECT_NEAR(path.points.front().x, path.points.back().x, 2);
  EXPECT_NEAR(path.points.front().y, path.points.back().y, 2);
  // Starting at 0 is enough, because the ellipse is centred on the origin and reaches to both
  // sides of it.
  int32_t minX = 0, maxX = 0;
  for (const drwPoint& p : path.points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, -6000, 5);
  EXPECT_NEAR(maxX, 6000, 5);
}

TEST(DrawingPaths, ConnectorCornerTightensToHalfTheShorterSegment) {
  drwObject c;
  c.type = kObjConnector;
  c.connector.corner = 2;
  c.connector.radius = 20;
  // Two segments of 10 units meet at (10, 0). Half the shorter one is 5, which replaces the
  // requested radius of 20.
  c.points = {{0, 0, 1}, {10, 0, 2}, {10, 10, 2}};
  drwPath path;
  drwConnectorPath(c, path);
  // The start, the end and 31 points on the corner between them.
  ASSERT_EQ(path.points.size(), 33u);
  // The corner's points lie on a circle of radius 5 about (5, 5).
  for (size_t i = 1; i + 1 < path.points.size(); ++i) {
    double d = std::hypot(path.points[i].x - 5.0, path.points[i].y - 5.0);
    EXPECT_NEAR(d, 5, 0.75) << i;
  }
  EXPECT_EQ(path.points.front(), (drwPoint{0, 0}));
  EXPECT_EQ(path.points.back(), (drwPoint{10, 10}));
  // R = 0 keeps square corners whatever the corner kind.
  c.connector.corner = 1;
  // The radius decides here: at 0 the three given points come back unchanged.
  c.connector.radius = 0;
  drwPath square;
  drwConnectorPath(c, square);
  EXPECT_EQ(square.points.size(), 3u);
}

TEST(DrawingStrokes, ThreePixelLinesUseAPenFourPixelLinesPolygons) {
  std::vector<int> widths;
  // One step of the width word is 256 units. At 256 units per pixel, 3 gives 3 pixels, which a pen
  // can draw.
  auto thin = Records(Canvas(256) + "op line u16 0 style 0 3 0 0 0xFF000000 0 0 pt 5120 5120 pt 40960 40960 op end", &widths);
  EXPECT_GE(thin[EMR_POLYLINE], 1);
  EXPECT_EQ(thin[EMR_POLYGON], 0);
  EXPECT_NE(std::find(widths.begin(), widths.end(), 3), widths.end());
  // Here 5 * 256 / 320 = 4 pixels, and the line is sent as a filled outline instead.
  auto thick = Records(Canvas(320) + "op line u16 0 style 0 5 0 0 0xFF000000 0 0 pt 6400 6400 pt 51200 51200 op end");
  EXPECT_EQ(thick[EMR_POLYLINE], 0);
  EXPECT_GE(thick[EMR_POLYGON], 1);
}

TEST(DrawingStrokes, ClosedPolylinesHaveNoLineEnds) {
  // A node holds its length in bytes, its kind and its content. The 13 bytes are a count, a zero
  // byte and one entry: position 2, mark 2002 and two sizes. The final u16 0 ends the list, which
  // applies to the object that follows.
  const std::string ends = "op nodes u16 13 u16 8 u8 1 u8 0 u8 2 u16 2002 i32 2560 i32 1280 u16 0 ";
  auto open = Records(Canvas(256) + ends + "op poly u16 0 u16 3 style 0 1 0 0 0xFF000000 0 0 u16 0 u16 3 " +
                      "pt 5120 5120 pt 40960 5120 pt 40960 40960 op end");
  // Differs from the open version only in the u16 before the second point count, 1 instead of 0.
  auto closed = Records(Canvas(256) + ends + "op poly u16 0 u16 3 style 0 1 0 0 0xFF000000 0 0 u16 1 u16 3 " +
                        "pt 5120 5120 pt 40960 5120 pt 40960 40960 op end");
  // The thin line itself makes no polygon, so the one counted is the arrow.
  EXPECT_EQ(open[EMR_POLYGON], 1);
  EXPECT_EQ(closed[EMR_POLYGON], 0);
}

TEST(DrawingStrokes, ArrowAtTheEndShortensTheLine) {
  drwObject line;
  line.type = kObjLine;
  line.style.lineWidth = 1;
  drwNode node;
  node.kind = kNodeLineEnds;
  // Position 2 is the end of the line, 2000 the length of the mark.
  node.ends.entries.push_back({2, 2002, 2000, 800});
  line.nodes.push_back(node);
  drwPaintContext context;
  // Allows the line to be shortened under its marks.
  context.flags = kCtxMayShorten;
  int32_t start = -1, end = -1;
  drwLineEndInsets(line, context, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2000);
  std::vector<drwPoint> points{{0, 0}, {10000, 0}};
  // Cuts 2000 units off the far end: 10000 - 2000 = 8000. The start has no mark and stays.
  drwCutPath(points, start, end);
  EXPECT_EQ(points.back(), (drwPoint{8000, 0}));

  Surface s;
  // At 256 units per pixel the line runs from x = 20 to x = 180 at y = 100. The arrow is 5120 /
  // 256 = 20 pixels long and reaches 2048 / 256 = 8 pixels to each side.
  ASSERT_EQ(s.Draw(Canvas(256) + "op nodes u16 13 u16 8 u8 1 u8 0 u8 2 u16 2002 i32 5120 i32 2048 u16 0 " +
                   "op line u16 0 style 0 1 0 0 0xFF000000 0 0 pt 5120 25600 pt 46080 25600 op end"),
            0);
  // The tip sits on the end point (180, 100); the arrow is 20 pixels long.
  EXPECT_TRUE(s.dark(179, 100));
  EXPECT_FALSE(s.dark(182, 100));
  // 15 pixels behind the tip the arrow reaches 15 / 20 * 8 = 6 pixels to each side: 4 above the
  // line is inside, 10 above is outside.
  EXPECT_TRUE(s.dark(165, 96));
  EXPECT_FALSE(s.dark(165, 90));
  EXPECT_TRUE(s.dark(100, 100));
}

TEST(DrawingStrokes, MiddleMarkSitsBetweenTwoPoints) {
  Surface s;
  ASSERT_EQ(s.Draw(Canvas(256) + "op nodes u16 13 u16 8 u8 1 u8 0 u8 1 u16 2002 i32 5120 i32 2048 u16 0 " +
                   "op line u16 0 style 0 1 0 0 0xFF000000 0 0 pt 5120 25600 pt 46080 25600 op end"),
            0);
  // Its far end lies on the middle point (100, 100); it points back along
  // the line, its tip 20 pixels further on.
  EXPECT_TRUE(s.dark(110, 97));
  EXPECT_TRUE(s.dark(102, 93));
  EXPECT_FALSE(s.dark(90, 97));
  EXPECT_FALSE(s.dark(118, 93));
}

TEST(DrawingStrokes, LineEndNodesUseEveryEntry) {
  drwObject line;
  line.type = kObjLine;
  line.style.lineWidth = 1;
  drwNode node;
  node.kind = kNodeLineEnds;
  // The first number places a mark: 0 at the start, 1 in the middle, 2 at the end. The middle mark
  // cuts nothing off the line.
  node.ends.entries = {{2, 2002, 3000, 800}, {1, 2001, 3000, 800}, {2, 2006, 4000, 800}, {0, 2004, 4000, 800}};
  line.nodes.push_back(node);
  drwPaintContext context;
  context.flags = kCtxMayShorten;
  int32_t start = -1, end = -1;
  drwLineEndInsets(line, context, &start, &end);
  // The fourth entry cuts the start; the deeper of the two end marks wins.
  EXPECT_EQ(start, 3000);
  EXPECT_EQ(end, 3000);
  // The two end marks change places and the result must not, so the deeper cut wins in either
  // order.
  std::swap(line.nodes[0].ends.entries[0], line.nodes[0].ends.entries[2]);
  drwLineEndInsets(line, context, &start, &end);
  EXPECT_EQ(end, 3000);

  Surface s;
  const std::string arrow = "u16 2002 i32 5120 i32 2048 ";
  // The length of 46 is 2 bytes for the head and 4 entries of 11 bytes each.
  ASSERT_EQ(s.Draw(Canvas(256) + "op nodes u16 46 u16 8 u8 4 u8 0 u8 2 " + arrow + "u8 1 u16 2001 i32 5120 i32 2048 " +
                   "u8 2 u16 2001 i32 5120 i32 2048 u8 0 " + arrow + "u16 0 " +
                   "op line u16 0 style 0 1 0 0 0xFF000000 0 0 pt 5120 25600 pt 46080 25600 op end"),
            0);
  // The fourth entry's arrow has its tip on the start point (20, 100).
  EXPECT_TRUE(s.dark(21, 100));
  EXPECT_FALSE(s.dark(17, 100));
  EXPECT_TRUE(s.dark(35, 96));
  EXPECT_FALSE(s.dark(35, 90));
  // The marks at the end are still painted with the other entries present.
  EXPECT_TRUE(s.dark(179, 100));
}

TEST(DrawingStrokes, UndefinedLineStylesDrawRoundCapsAndJoins) {
  // Draws the same two-segment polyline in the given style and returns its pixels, so whole
  // pictures can be compared.
  auto draw = [](int style) {
    Surface s;
    EXPECT_EQ(s.Draw(Canvas(256) + "op poly u16 0 u16 3 style " + std::to_string(style) +
                     " 13 0 0 0xFF000000 0 0 u16 0 u16 3 pt 5120 10240 pt 38400 10240 pt 38400 40960 op end"),
              0);
    return s.pixels();
  };
  auto dark = [](const std::vector<COLORREF>& pixels, int x, int y) {
    COLORREF c = pixels[y * 200 + x];
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
  };
  // 48 serves as the style with butt caps; 53 is the reference for round ones.
  std::vector<COLORREF> butt = draw(48), round = draw(53);
  // A 13-pixel line: past its start point (20, 40) and outside its corner
  // at (150, 40).
  EXPECT_FALSE(dark(butt, 16, 40));
  EXPECT_FALSE(dark(butt, 154, 36));
  // Half the width is 6.5 pixels. This pixel lies 4 before the start point, and the next one about
  // 5.7 from the corner, so a round cap and a round join cover them.
  EXPECT_TRUE(dark(round, 16, 40));
  EXPECT_TRUE(dark(round, 154, 36));
  for (int style = 54; style <= 63; ++style) EXPECT_EQ(draw(style), round) << style;
  // The two highest bits of the style byte do not change the shape.
  EXPECT_EQ(draw(0xC0 | 58), round);
}

TEST(DrawingStrokes, DashesShorterThanAPixelDrawOnePixelEach) {
  Surface s;
  // The node gives a dash and a gap of 64 units each, a quarter of a pixel at this scale.
  ASSERT_EQ(s.Draw(Canvas(256) + "op nodes u16 18 u16 5 u8 0 zero 7 u16 2 i32 64 i32 64 u16 0 " +
                   "op line u16 0 style 0 1 0 0 0xFF000000 0 0 pt 5120 25600 pt 46080 25600 op end"),
            0);
  int on = 0, run = 0, longest = 0;
  for (int x = 20; x < 180; ++x) {
    if (s.dark(x, 100)) {
      ++on;
      longest = std::max(longest, ++run);
    } else {
      run = 0;
    }
  }
  // No two neighbouring pixels are dark, so each dash takes one pixel and never merges with the
  // next.
  EXPECT_LE(longest, 1);
  // With gaps of one or two pixels, between a third and a half of the 160 pixels are dark: from
  // about 53 to 80, with a margin of 5.
  EXPECT_GT(on, 160 / 3 - 5);
  EXPECT_LT(on, 160 / 2 + 5);
}

TEST(DrawingGradients, StepsOnPrintersAndScreens) {
  drwObject rect;
  rect.bounds = {0, 0, 4000, 4000};
  drwNode node;
  node.kind = kNodeLinear;
  // The high bit marks the lower bits as a requested number of steps, here 200.
  node.gradient.stepWord = 0x8000 | 200;
  node.gradient.a = {0, 0};
  node.gradient.b = {4000, 0};
  RECT dest{0, 0, 399, 399};
  // The 4000-unit axis covers 400 pixels.
  ASSERT_TRUE(drwSetMapping(dest, {0, 0, 3999, 3999}));
  drwRender().printer = true;
  EXPECT_EQ(drwGradientSteps(node, rect), 200);
  node.gradient.stepWord = 0;
  // With no request, a printer gets 128 steps.
  EXPECT_EQ(drwGradientSteps(node, rect), 128);
  // The flag is shared render state; clearing it also leaves it off for the tests that follow.
  drwRender().printer = false;
  node.gradient.stepWord = 0x8000 | 200;
  // On a screen the request for 200 is not followed and the result is 32.
  EXPECT_EQ(drwGradientSteps(node, rect), 32);
}

// The axis moves across itself onto the object's centre; coordinates at
// the ends of the 32-bit range saturate there instead of wrapping.
TEST(DrawingGradients, ConnectorAxisCentresAndSaturates) {
  // The first row shows the rule: a horizontal axis at y = 0 in a box centred on (50, 50) moves
  // down by 50 but not sideways. In the second row both ends coincide, so there is no direction to
  // move across, and nothing changes.
  struct Case {
    drwRect bounds;
    drwPoint a, b, wantA, wantB;
  };
  const Case cases[] = {
      {{0, 0, 100, 100}, {0, 0}, {10, 0}, {0, 50}, {10, 50}},
      {{0, 0, 100, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      // Half a unit onto the centre, truncated.
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN},
       {INT32_MIN + 1, INT32_MAX}, {INT32_MAX, INT32_MIN + 1}},
      // An axis at the far left moved to a centre at the far right.
      {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MIN + 1, INT32_MAX},
       {INT32_MAX - 1, INT32_MIN}, {INT32_MAX, INT32_MAX - 1}},
  };
  for (const Case& c : cases) {
    drwObject connector;
    connector.bounds = c.bounds;
    drwNode node;
    node.kind = kNodeLinear;
    node.gradient.a = c.a;
    node.gradient.b = c.b;
    connector.nodes.push_back(node);
    // Changes the gradient nodes of the object in place.
    drwCenterGradientAxis(connector);
    EXPECT_EQ(connector.nodes[0].gradient.a, c.wantA) << c.bounds.top;
    EXPECT_EQ(connector.nodes[0].gradient.b, c.wantB) << c.bounds.top;
  }
}

TEST(DrawingGradients, ColoursRunBetweenTheStops) {
  drwGradient g;
  // Stops lie between 0 and 0x10000, which stands for the whole length.
  g.stops = {{{0, 0, 0}, 0}, {{0, 0, 0xFF000000u}, 0x10000}};
  EXPECT_EQ(drwGradientColor(g, 0, 10), 0u);
  // Step 5 of 10 is halfway: 0xFF / 2 = 127.5 is cut to 0x7F.
  EXPECT_EQ(drwGradientColor(g, 5, 10), 0x7F000000u);
  EXPECT_EQ(drwGradientColor(g, 10, 10), 0xFF000000u);
  Surface s;
  // The axis runs from 0 to 20000 units, the whole 200 pixels, from no black to full black.
  ASSERT_EQ(s.Draw(Canvas(100) +
                   "op nodes u16 40 u16 3 u16 0 u8 2 u8 0 pt 0 0 pt 20000 0 "
                   "u8 0 u8 0 i32 0 i32 0 u8 0 u8 0 i32 0xFF000000 i32 0x10000 u16 0 "
                   "op rect u16 0 style 0 0 2 0 0 0 0 frame 10000 10000 9000 9000 op end"),
            0);
  // Light on the left, dark on the right, nothing outside the rectangle.
  EXPECT_GT(GetRValue(s.at(20, 100)), GetRValue(s.at(100, 100)));
  EXPECT_GT(GetRValue(s.at(100, 100)), GetRValue(s.at(180, 100)));
  // The rectangle covers 100 - 90 = 10 to 190, so pixel 5 must keep the white background.
  EXPECT_EQ(s.at(5, 100), 0xFFFFFFu);
  EXPECT_EQ(s.at(100, 5), 0xFFFFFFu);
}

TEST(DrawingGradients, ShallowDevicesCopyAPreRenderedGradient) {
  // Black to white, across an upright rectangle and an ellipse (clipped
  // through a region), one of them partly outside the surface.
  const std::string drawing =
      Canvas(100) +
      "op nodes u16 40 u16 3 u16 0 u8 2 u8 0 pt 1000 0 pt 19000 0 "
      "u8 0 u8 0 i32 0xFF000000 i32 0 u8 0 u8 0 i32 0 i32 0x10000 u16 0 "
      "op rect u16 0 style 0 0 2 0 0 0 0 frame 7000 6000 6000 4000 "
      "op nodes u16 40 u16 3 u16 0 u8 2 u8 0 pt 0 10000 pt 0 22000 "
      "u8 0 u8 0 i32 0 i32 0 u8 0 u8 0 i32 0xFF000000 i32 0x10000 u16 0 "
      "op ellipse u16 0 style 0 0 2 0 0 0 0 frame 13000 16000 6000 5000 op end";
  // The 32-bit surface takes the direct path and serves as the reference.
  Surface straight;
  ASSERT_EQ(straight.Draw(drawing), 0);
  for (int bits : {8, 16}) {
    SCOPED_TRACE(bits);
    // The deep surface's pixels in the shallow format, as the straight path
    // would have drawn them.
    Surface expected(200, bits), shallow(200, bits);
    // BitBlt converts the reference to the shallow format, so both sides go through the same
    // reduction of colours and can be compared exactly.
    ASSERT_TRUE(BitBlt(expected.dc(), 0, 0, 200, 200, straight.dc(), 0, 0, SRCCOPY));
    ASSERT_EQ(shallow.Draw(drawing), 0);
    EXPECT_EQ(shallow.pixels(), expected.pixels());
    // Two places along the rectangle's axis must still differ, so the gradient is not reduced to a
    // single colour.
    EXPECT_NE(shallow.at(40, 60), shallow.at(100, 60));
    EXPECT_EQ(shallow.at(5, 5), 0xFFFFFFu);
  }
}

TEST(DrawingFills, FillKindsWithoutTheirNodePaintTheFillColour) {
  // The drawing gives no node for any of these kinds, so the plain fill colour has to stand in.
  for (int kind : {16, 31, 2, 3}) {
    SCOPED_TRACE(kind);
    Surface s;
    ASSERT_EQ(s.Draw(Canvas(100) + "op rect u16 0 style 0 0 " + std::to_string(kind) +
                     " 0 0 0 0x00FF00FF frame 10000 10000 5000 5000 op end"),
              0);
    // 0x00FF00FF is full cyan and full magenta, which makes blue. COLORREF keeps blue in its third
    // byte, hence 0x00FF0000.
    EXPECT_EQ(s.at(100, 100), 0x00FF0000u);
    EXPECT_EQ(s.at(20, 20), 0xFFFFFFu);
  }
}

TEST(DrawingPixels, ShapesMatchImageMagick) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  Surface s;
  // At 100 units per pixel the rectangle reaches from 20 to 80, and the line's width is 15 * 256 /
  // 100, about 38 pixels.
  ASSERT_EQ(s.Draw(Canvas(100) +
                   "op rect u16 0 style 0 0 1 0 0 0 0x0000FF00 frame 5000 5000 3000 3000 "
                   "op ellipse u16 0 style 0 0 1 0 0 0 0x00FF0000 frame 14000 5000 4000 3000 "
                   "op poly u16 0 u16 3 style 0 0 1 0 0 0 0x000000FF u16 1 u16 3 pt 2000 18000 pt 9000 11000 pt 9000 18000 "
                   "op line u16 0 style 48 15 0 0 0xFF000000 0 0 pt 11000 12000 pt 18000 18000 "
                   "op end"),
            0);
  const std::string ours = TempPath("vkr_shapes.png"), theirs = TempPath("vkr_shapes_im.png");
  ASSERT_TRUE(QndSaveDCPng(s.dc(), ours.c_str()));
  // The same shapes: yellow, magenta and cyan fills and a 38-pixel black line
  // with butt caps. ImageMagick fills pixels whose centres are inside, GDI
  // leaves out the right and bottom edges: its outlines sit half a pixel up
  // and left.
  const std::string draw =
      "convert -size 200x200 xc:white +antialias -stroke none "
      "-fill '#ffff00' -draw 'rectangle 20,20 79,79' "
      "-fill '#ff00ff' -draw 'ellipse 139.5,49.5 40,30 0,360' "
      "-fill '#00ffff' -draw 'polygon 19.5,179.5 89.5,109.5 89.5,179.5' "
      "-stroke black -strokewidth 38 -draw 'line 109.5,119.5 179.5,179.5' '" +
      theirs + "'";
  ASSERT_EQ(std::system(draw.c_str()), 0);
  // compare prints the count on standard error, so that is redirected into the pipe; "null:" drops
  // the difference image. The fuzz ignores small differences in colour.
  const std::string compare = "compare -metric AE -fuzz 6% '" + ours + "' '" + theirs + "' null: 2>&1";
  // The deleter closes the pipe even when an ASSERT leaves the test early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(compare.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  char buffer[64] = {};
  ASSERT_NE(std::fgets(buffer, sizeof buffer, pipe.get()), nullptr);
  // atof reads the leading number and ignores any text behind it.
  double differing = std::atof(buffer);
  // 400 pixels, 1 % of the surface, may differ along the edges.
  EXPECT_LE(differing, 200 * 200 / 100) << "differing pixels: " << buffer;
}

}  // namespace

// Printers composite a gradient with the XOR mix instead of clipping to a
// region: the same pixels inside the shape as on the screen, and the
// background left as it was outside, on any background.
TEST(DrawingGradients, PrintersCompositeTheGradientInsideTheShape) {
  const std::string stops = "u8 0 u8 0 i32 0 i32 0 u8 0 u8 0 i32 0xFF000000 i32 0x10000 u16 0 ";
  // Both nodes carry the step word 0x8020, a request for 32 steps. Without it a printer would use
  // 128 steps and a screen 32, and the two pictures could not be compared.
  const std::pair<int, std::string> cases[] = {
      {2, "op nodes u16 40 u16 3 u16 0x8020 u8 2 u8 0 pt 2000 0 pt 18000 3000 " + stops},
      {3, "op nodes u16 48 u16 2 u16 0x8020 u8 2 u8 0 pt 10000 10000 pt 10000 10000 i32 0x8000 i32 0 " + stops},
  };
  for (const auto& [kind, node] : cases) {
    SCOPED_TRACE(kind);
    const std::string drawing = Canvas(100) + node + "op ellipse u16 0 style 0 0 " + std::to_string(kind) +
                                " 0 0 0 0 frame 10000 10000 9000 9000 op end";
    Surface screen, printer;
    for (Surface* s : {&screen, &printer}) {
      // The two halves have different colours, so mixing that works on only one background would
      // show. A RECT leaves out its right edge, so column 100 belongs to the yellow half.
      RECT left{0, 0, 100, 200}, right{100, 0, 200, 200};
      HBRUSH blue = CreateSolidBrush(RGB(40, 90, 160)), yellow = CreateSolidBrush(RGB(200, 180, 30));
      FillRect(s->dc(), &left, blue);
      FillRect(s->dc(), &right, yellow);
      DeleteObject(blue);
      DeleteObject(yellow);
    }
    ASSERT_EQ(screen.Draw(drawing, 0), 0);
    // Same drawing, but with the output value for printers.
    ASSERT_EQ(printer.Draw(drawing, 1), 0);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) differ += screen.at(x, y) != printer.at(x, y);
    EXPECT_LT(differ, 400) << "in all but 1 % of the pixels";
    // Inside the bounds, outside the ellipse: the background.
    EXPECT_EQ(printer.at(14, 14), 0x00A05A28u);
    EXPECT_EQ(printer.at(186, 186), 0x001EB4C8u);
    // The centre lies on the yellow half and must be painted, or an empty result would pass the
    // two checks before.
    EXPECT_NE(printer.at(100, 100), 0x001EB4C8u);
  }
}
