/*
 * Draws into small 32-bit memory bitmaps through the GDI calls and checks which pixels changed.
 * Small results are compared as text pictures or by sampling points; the larger sweeps compare a
 * whole canvas with a model worked out in the test, with LineDDA output, or with a second drawing.
 * A fixture test calls Make first, then sets DC state, draws and reads the surface back. Tests
 * that need a fresh canvas per case call TearDown themselves at the end of the round, because Make
 * overwrites the handles it finds.
 */
#include "gdi/dc.h"

#include <platform/gdi.h>
#include <platform/gdi/clip.h>
#include <platform/gdi/coords.h>
#include <platform/gdi/draw.h>
#include <platform/gdi/region.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A white 32-bit canvas drawn with a black pen and a red brush; Picture()
// shows it as text, one character per pixel.
class Canvas : public ::testing::Test {
 protected:
  // Must not run twice without TearDown in between, or the earlier handles are lost. A failed
  // ASSERT in here returns from Make alone, and the calling test goes on.
  void Make(int width, int height) {
    width_ = width;
    height_ = height;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    ASSERT_NE(SelectObject(dc_, bitmap_), 0u);
    const RECT all{0, 0, width, height};
    // The bitmap is created without pixel data, so this fill is what gives the tests their known
    // white start.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    brush_ = CreateSolidBrush(kRed);
    SelectObject(dc_, brush_);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
  }
  // The DC goes first because the bitmap, brush and pen are still selected into it. Zeroing the
  // handles matters: after a test that called this by hand, the framework calls it once more, and
  // it must not delete the same objects again.
  void TearDown() override {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    DeleteObject(brush_);
    if (pen_) DeleteObject(pen_);
    dc_ = 0;
    bitmap_ = 0;
    brush_ = 0;
    pen_ = 0;
  }
  // The new pen is selected before the old one is deleted, so the pen being deleted is no longer
  // in use by the DC. TearDown frees the last one.
  void UsePen(int style, int width, COLORREF color = kBlack) {
    HPEN pen = CreatePen(style, width, color);
    SelectObject(dc_, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
  }
  // Reads the surface behind the DC, so x and y are device pixels whatever mapping mode or clip a
  // test has set. Callers keep them within the canvas.
  COLORREF At(int x, int y) {
    const platform::gdi::Surface* s = platform::gdi::DcOf(dc_)->surface();
    return s->color_of(s->pixel(x, y));
  }
  // Each row ends in a newline, so row y starts at index y * (width_ + 1). A colour outside the
  // four known ones shows as '?', which tests count to catch unexpected results.
  std::string Picture() {
    std::string text;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const COLORREF c = At(x, y);
        text += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
      }
      text += '\n';
    }
    return text;
  }
  int Count(char c) {
    const std::string p = Picture();
    return static_cast<int>(std::count(p.begin(), p.end(), c));
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HBRUSH brush_ = 0;
  // Owned by the fixture. Tests may store a pen here directly after Make, when it is zero, and
  // leave the deletion to TearDown.
  HPEN pen_ = 0;
  int width_ = 0, height_ = 0;
};

TEST_F(Canvas, RectangleExcludesRightAndBottom) {
  Make(5, 5);
  // The outline runs over columns and rows 1 to 3, which leaves (2, 2) as the one pixel for the
  // red brush.
  Rectangle(dc_, 1, 1, 4, 4);
  EXPECT_EQ(Picture(),
            ".....\n"
            ".###.\n"
            ".#r#.\n"
            ".###.\n"
            ".....\n");
  // Without a pen the filled area is one pixel smaller.
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  Rectangle(dc_, 0, 0, 3, 3);
  EXPECT_EQ(Picture(),
            "##...\n"
            "####.\n"
            ".#r#.\n"
            ".###.\n"
            ".....\n");
}

TEST_F(Canvas, LinesLeaveOutTheirLastPixel) {
  Make(6, 5);
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 4, 0);
  MoveToEx(dc_, 0, 1, nullptr);
  // Paints (0, 1), (1, 2) and (2, 3). The end point stays white, yet the current position moves
  // onto it.
  LineTo(dc_, 3, 4);
  POINT at;
  GetCurrentPositionEx(dc_, &at);
  EXPECT_EQ(at.x, 3);
  EXPECT_EQ(at.y, 4);
  // The corner (5, 3) is painted because the second segment starts there; (4, 3), the end of the
  // whole polyline, is not.
  const POINT v[] = {{5, 0}, {5, 3}, {4, 3}};
  Polyline(dc_, v, 3);
  EXPECT_EQ(Picture(),
            "####.#\n"
            "#....#\n"
            ".#...#\n"
            "..#..#\n"
            "......\n");
}

TEST_F(Canvas, DashedPensFollowTheirPatternAndBackgroundMode) {
  Make(14, 2);
  // The dots are three pixels on and three off, and the pattern starts afresh with each of the two
  // lines. Over pixels 0 to 12 that gives 3 + 3 + 3 + 3 + 1. TRANSPARENT leaves the gaps alone,
  // OPAQUE fills them with the background colour, and the end pixel 13 is left out in both modes.
  UsePen(PS_DOT, 1);
  SetBkColor(dc_, kBlue);
  SetBkMode(dc_, TRANSPARENT);
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 13, 0);
  SetBkMode(dc_, OPAQUE);
  MoveToEx(dc_, 0, 1, nullptr);
  LineTo(dc_, 13, 1);
  EXPECT_EQ(Picture(),
            "###...###...#.\n"
            "###bbb###bbb#.\n");
}

TEST_F(Canvas, WidePensPaintEachPixelOnce) {
  Make(12, 9);
  UsePen(PS_SOLID, 3);
  SetROP2(dc_, R2_NOT);  // a pixel painted twice would turn white again
  const POINT v[] = {{2, 2}, {6, 6}, {10, 2}};
  Polyline(dc_, v, 3);
  // The two strokes overlap around their joint at (6, 6), so this is where a pixel would be
  // inverted twice.
  EXPECT_EQ(At(6, 6), kBlack);
  EXPECT_EQ(At(6, 7), kBlack);
  EXPECT_EQ(At(2, 2), kBlack);  // round caps cover the end points
  EXPECT_EQ(At(6, 2), kWhite);
  EXPECT_EQ(At(6, 8), kWhite);
  EXPECT_EQ(Count('?'), 0);
}

// Returns a solid black pen that the caller owns; the tests put it in pen_. The style argument
// carries the cap and join bits.
HPEN Geometric(DWORD style, DWORD width) {
  const LOGBRUSH brush{BS_SOLID, kBlack, 0};
  return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, 0, nullptr);
}

TEST_F(Canvas, GeometricPensDrawTheirEndCaps) {
  struct Case {
    DWORD cap;
    bool beyond_end;  // square caps reach half the width past the end
    bool corner;      // round caps leave the corners of the square white
  };
  const Case cases[] = {{PS_ENDCAP_FLAT, false, false}, {PS_ENDCAP_SQUARE, true, true}, {PS_ENDCAP_ROUND, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    Make(20, 11);
    // With width 5 the stroke reaches 2 pixels either side of its axis, so a cap extends from x =
    // 5 to 3 and from 14 to 16. The corner (3, 3) is about 2.83 from the end point (5, 5), outside
    // the round cap's radius of 2.5.
    pen_ = Geometric(c.cap, 5);
    ASSERT_NE(pen_, 0u);
    SelectObject(dc_, pen_);
    MoveToEx(dc_, 5, 5, nullptr);
    LineTo(dc_, 14, 5);
    EXPECT_EQ(At(9, 5), kBlack);
    EXPECT_EQ(At(3, 5) == kBlack, c.beyond_end);
    EXPECT_EQ(At(16, 5) == kBlack, c.beyond_end);
    EXPECT_EQ(At(3, 3) == kBlack, c.corner);
    TearDown();
  }
}

TEST_F(Canvas, GeometricPensJoinCornersByTheirStyle) {
  // A right angle at (10, 10): the outer corner square is painted by a miter
  // only; a bevel cuts it and a round join rounds it.
  const std::pair<DWORD, bool> cases[] = {{PS_JOIN_MITER, true}, {PS_JOIN_BEVEL, false}, {PS_JOIN_ROUND, false}};
  for (const auto& [join, corner] : cases) {
    SCOPED_TRACE(join);
    Make(24, 24);
    // Half the width is 3.5. Pixel (13, 7) is about 4.24 from the corner point, so a round join
    // misses it, while (12, 8) at about 2.83 is covered. The bevel cuts along x - y = 3.5, which
    // leaves (12, 8), with a difference of 4, outside.
    pen_ = Geometric(PS_ENDCAP_FLAT | join, 7);
    SelectObject(dc_, pen_);
    const POINT v[] = {{2, 10}, {10, 10}, {10, 20}};
    Polyline(dc_, v, 3);
    EXPECT_EQ(At(12, 12), kBlack);  // inside the bend
    EXPECT_EQ(At(13, 7) == kBlack, corner);
    EXPECT_EQ(At(12, 8), join == PS_JOIN_BEVEL ? kWhite : kBlack);
    TearDown();
  }
}

TEST(ExtCreatePen, RefusesWhatItCannotDraw) {
  const LOGBRUSH solid{BS_SOLID, kRed, 0}, hatched{BS_HATCHED, kRed, HS_CROSS};
  const DWORD dashes[] = {2, 2};
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &solid, 0, nullptr), 0u);  // cosmetic pens are 1 wide
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &hatched, 0, nullptr), 0u);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | 7, 3, &solid, 2, dashes), 0u);
  // The mask sets all the cap bits together, which is not one of the cap styles.
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_MASK, 3, &solid, 0, nullptr), 0u);
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME | PS_JOIN_MITER, 6, &solid, 0, nullptr);
  ASSERT_NE(pen, 0u);
  LOGPEN lp{};
  ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  // LOGPEN carries the line style alone: the geometric type and the join passed at creation do not
  // show up in it.
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
  EXPECT_EQ(lp.lopnWidth.x, 6);
  EXPECT_EQ(lp.lopnColor, kRed);
  DeleteObject(pen);
}

TEST_F(Canvas, LineDDAVisitsThePixelsOfALine) {
  // RECT merely holds four numbers here: start in left and top, end in right and bottom. The third
  // line has no length, and both functions must agree on that too.
  for (const RECT& line : {RECT{0, 1, 3, 4}, RECT{5, 4, 1, 2}, RECT{2, 2, 2, 2}}) {
    std::vector<POINT> visited;
    ASSERT_TRUE(LineDDA(line.left, line.top, line.right, line.bottom,
                        [](int x, int y, LPARAM data) { reinterpret_cast<std::vector<POINT>*>(data)->push_back({x, y}); },
                        reinterpret_cast<LPARAM>(&visited)));
    std::vector<POINT> painted;
    Make(6, 5);
    MoveToEx(dc_, line.left, line.top, nullptr);
    LineTo(dc_, line.right, line.bottom);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        if (At(x, y) == kBlack) painted.push_back({x, y});
    // Equal counts, together with each visited pixel being black, mean the two sets match,
    // provided LineDDA visits no pixel twice.
    EXPECT_EQ(visited.size(), painted.size());
    for (const POINT& p : visited) EXPECT_EQ(At(p.x, p.y), kBlack) << p.x << "," << p.y;
    TearDown();
  }
  EXPECT_FALSE(LineDDA(0, 0, 4, 4, nullptr, 0));
}

// The clips the drawing paths tell apart: none, one rectangle, and a
// rectangle with a hole (two or more bands).
enum class ClipKind { None, Rectangle, Holed };

// Call it after Make, since the clip belongs to the DC. The rectangle keeps clear of all four
// edges of the 40 by 30 canvas, and the hole lies wholly inside it, so there are clipped pixels on
// every side.
void ApplyClip(HDC dc, ClipKind kind) {
  if (kind == ClipKind::None) return;
  IntersectClipRect(dc, 3, 2, 33, 27);
  if (kind == ClipKind::Holed) ExcludeClipRect(dc, 10, 8, 20, 16);
}

// States the same clip in plain arithmetic, independent of the region code; its numbers must
// change together with those in ApplyClip. Right and bottom are exclusive: with the hole, (10, 8)
// is out and (20, 8) is in.
bool InClip(ClipKind kind, int x, int y) {
  if (kind == ClipKind::None) return true;
  const bool in_rect = x >= 3 && x < 33 && y >= 2 && y < 27;
  const bool in_hole = x >= 10 && x < 20 && y >= 8 && y < 16;
  return in_rect && !(kind == ClipKind::Holed && in_hole);
}

TEST_F(Canvas, OnePixelLinesPaintTheLineDDAPixelsThroughAnyClip) {
  std::mt19937 random(7);
  // The range runs past the 40 by 30 canvas on every side, so many lines have to be cut. Cutting
  // must not shift the stepping: the part that remains has to use the very pixels the uncut line
  // would.
  std::uniform_int_distribution<int> coordinate(-15, 55);
  for (ClipKind clip : {ClipKind::None, ClipKind::Rectangle, ClipKind::Holed})
    for (int n = 0; n < 60; ++n) {
      // Brace initialisation evaluates left to right, so the fixed seed gives the same four
      // numbers to the same fields on each run.
      const RECT line{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
      std::vector<POINT> visited;
      LineDDA(line.left, line.top, line.right, line.bottom,
              [](int x, int y, LPARAM data) { reinterpret_cast<std::vector<POINT>*>(data)->push_back({x, y}); },
              reinterpret_cast<LPARAM>(&visited));
      std::set<std::pair<int, int>> expected;
      // Model of a clipped line: walk the whole line unclipped, then drop the points off the
      // canvas or outside the clip.
      for (const POINT& p : visited)
        if (p.x >= 0 && p.x < 40 && p.y >= 0 && p.y < 30 && InClip(clip, p.x, p.y)) expected.insert({p.x, p.y});
      Make(40, 30);
      ApplyClip(dc_, clip);
      MoveToEx(dc_, line.left, line.top, nullptr);
      LineTo(dc_, line.right, line.bottom);
      std::set<std::pair<int, int>> painted;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
          if (At(x, y) == kBlack) painted.insert({x, y});
      EXPECT_EQ(painted, expected) << line.left << "," << line.top << " - " << line.right << "," << line.bottom;
      TearDown();
    }
}

// A copying pen may paint a pixel where its pieces overlap as often as it
// likes; one whose operation would undo a second touch paints each once.
// Both must cover the same pixels, through any clip.
TEST_F(Canvas, WidePensCoverTheSamePixelsWhateverTheirOperation) {
  // Short steps around an oval, as a flattened curve gives them, and a zigzag.
  std::vector<POINT> oval;
  // Steps of 7.5 degrees around (20, 15), cut to whole pixels: i = 0 gives (35, 15), i = 12 gives
  // (20, 26). Neighbouring points are about two pixels apart, less than the widest pen, so its
  // pieces overlap heavily.
  for (int i = 0; i < 48; ++i) {
    const double a = i * 2 * 3.14159265358979 / 48;
    oval.push_back({static_cast<LONG>(20 + 15 * std::cos(a)), static_cast<LONG>(15 + 11 * std::sin(a))});
  }
  // Polyline does not close a figure, so the first point is repeated.
  oval.push_back(oval.front());
  const std::vector<POINT> zigzag{{2, 3}, {9, 25}, {14, 4}, {21, 26}, {30, 2}, {37, 27}};
  std::map<std::string, std::vector<POINT>> figures{{"oval", oval}, {"zigzag", zigzag}};
  for (const auto& [name, points] : figures)
    for (ClipKind clip : {ClipKind::None, ClipKind::Rectangle, ClipKind::Holed})
      for (DWORD join : {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER})
        for (DWORD width : {2u, 3u, 6u}) {
          SCOPED_TRACE(name + " clip " + std::to_string(static_cast<int>(clip)) + " join " + std::to_string(join) +
                       " width " + std::to_string(width));
          std::string pictures[2];
          for (int rop : {R2_COPYPEN, R2_NOT}) {
            Make(40, 30);
            ApplyClip(dc_, clip);
            pen_ = Geometric(PS_ENDCAP_ROUND | join, width);
            SelectObject(dc_, pen_);
            SetROP2(dc_, rop);
            Polyline(dc_, points.data(), static_cast<int>(points.size()));
            // Index 0 holds the copying pen's picture, index 1 the inverting one's. On a white
            // canvas both give black, unless R2_NOT touches a pixel an even number of times.
            pictures[rop == R2_NOT] = Picture();
            TearDown();
          }
          EXPECT_EQ(pictures[0], pictures[1]);
          // Two blank canvases would compare equal as well, so something must have been drawn.
          EXPECT_NE(pictures[0].find('#'), std::string::npos);
        }
}

// A wide pen's figure drawn a first time is scanned; drawn again it is
// painted from the rows kept for it, there or moved elsewhere: every time
// it covers the same pixels, moved with it, whatever the operation.
TEST_F(Canvas, AWidePenFigureDrawnAgainCoversTheSamePixelsWhereverItGoes) {
  // Far enough from every edge of the canvas that no drawing is cut.
  const std::vector<POINT> figure{{13, 15}, {20, 13}, {25, 19}, {23, 26}, {17, 28}, {12, 22}, {16, 18}};
  const auto black = [this] {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) == kBlack) pixels.insert({x, y});
    return pixels;
  };
  for (DWORD join : {PS_JOIN_ROUND, PS_JOIN_MITER})
    for (DWORD width : {2u, 5u}) {
      SCOPED_TRACE("join " + std::to_string(join) + " width " + std::to_string(width));
      struct Drawing {
        POINT shift;
        int rop;
      };
      // The order matters: the first drawing sets the reference, the second repeats it in place,
      // the third moves it, and the fourth moves it under an inverting operation. The figure spans
      // x 12 to 25 and y 13 to 28; the largest shift takes it to 29 to 42 and 22 to 37, well
      // within 64 by 56.
      const Drawing drawings[] = {{{0, 0}, R2_COPYPEN}, {{0, 0}, R2_COPYPEN}, {{17, 9}, R2_COPYPEN}, {{11, 2}, R2_NOT}};
      std::set<std::pair<int, int>> first;
      for (const Drawing& d : drawings) {
        Make(64, 56);
        // TearDown deletes the pen after each drawing, so every repeat uses a newly created pen
        // with equal style and width.
        pen_ = Geometric(PS_ENDCAP_ROUND | join, width);
        SelectObject(dc_, pen_);
        SetROP2(dc_, d.rop);
        std::vector<POINT> moved = figure;
        for (POINT& p : moved) p = {p.x + d.shift.x, p.y + d.shift.y};
        Polyline(dc_, moved.data(), static_cast<int>(moved.size()));
        std::set<std::pair<int, int>> back;
        // Moves the painted pixels back by the shift, so that drawings at different places can be
        // compared directly.
        for (const auto& [x, y] : black()) back.insert({x - d.shift.x, y - d.shift.y});
        if (first.empty()) first = back;
        EXPECT_EQ(back, first) << "moved by " << d.shift.x << "," << d.shift.y;
        EXPECT_EQ(Count('?'), 0);
        TearDown();
      }
      // Catches the case where nothing was painted in any drawing, which the comparisons above
      // would accept.
      EXPECT_GT(first.size(), 20u);
    }
}

// Whether the centre of pixel (x, y), the integer point (x, y) as for lines,
// lies in the polygon: the edges whose crossing of the row lies at or left
// of the centre, counted by the rule.
bool CentreInside(const std::vector<POINT>& polygon, int rule, int x, int y) {
  int crossings = 0, winding = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    POINT a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    if (a.y == b.y) continue;
    // The direction has to be taken before the swap, which puts the upper end in a and makes dy
    // positive.
    const int direction = a.y < b.y ? 1 : -1;
    if (a.y > b.y) std::swap(a, b);
    // The upper end counts and the lower one does not, so a corner shared by two edges is counted
    // once as the outline passes through it, and the bottom row is excluded.
    if (y < a.y || y >= b.y) continue;
    // Edge x at row y at or left of x, times dy.
    const int64_t dy = b.y - a.y, dx = b.x - a.x;
    // Multiplying by the positive dy instead of dividing keeps the test exact, with no rounding on
    // slanted edges. The products are 64 bits wide.
    if (a.x * dy + dx * (y - a.y) <= int64_t{x} * dy) {
      ++crossings;
      winding += direction;
    }
  }
  return rule == WINDING ? winding != 0 : crossings % 2 == 1;
}

TEST_F(Canvas, PolygonsFillThePixelsWhoseCentresTheyHoldThroughAnyClip) {
  std::mt19937 random(11);
  // Corners may lie off the canvas on any side. With up to eight random corners the outlines can
  // cross themselves, which is where the two fill rules differ.
  std::uniform_int_distribution<int> coordinate(-6, 45), corners(3, 8);
  std::vector<std::vector<POINT>> polygons;
  for (int n = 0; n < 40; ++n) {
    std::vector<POINT> polygon(static_cast<size_t>(corners(random)));
    for (POINT& p : polygon) p = {coordinate(random), coordinate(random)};
    polygons.push_back(polygon);
  }
  // Rectangles, corner lists of 4 and of 5 (closed), either way round, empty ones too.
  polygons.push_back({{5, 4}, {30, 4}, {30, 20}, {5, 20}});
  // The repeated last point adds an edge without height, which CentreInside skips.
  polygons.push_back({{30, 20}, {30, 4}, {5, 4}, {5, 20}, {30, 20}});
  polygons.push_back({{-8, -3}, {-8, 50}, {60, 50}, {60, -3}});
  // The two upright edges at x = 7 run in opposite directions, giving two crossings and a winding
  // of zero: nothing is filled under either rule.
  polygons.push_back({{7, 7}, {7, 7}, {7, 9}, {7, 9}});
  for (ClipKind clip : {ClipKind::None, ClipKind::Rectangle, ClipKind::Holed})
    for (int rule : {ALTERNATE, WINDING})
      for (const std::vector<POINT>& polygon : polygons) {
        Make(40, 30);
        ApplyClip(dc_, clip);
        // An outline would cover boundary pixels and hide where the fill ends.
        SelectObject(dc_, GetStockObject(NULL_PEN));
        SetPolyFillMode(dc_, rule);
        Polygon(dc_, polygon.data(), static_cast<int>(polygon.size()));
        // Counts the pixels where drawing and model disagree, so a bad polygon gives one failure
        // rather than up to 1200.
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 40; ++x)
            wrong += (At(x, y) == kRed) != (InClip(clip, x, y) && CentreInside(polygon, rule, x, y));
        EXPECT_EQ(wrong, 0) << "polygon of " << polygon.size() << " from " << polygon[0].x << "," << polygon[0].y;
        TearDown();
      }
}

// Filled and outlined with the same points, a polygon leaves no pixel
// between its fill and its outline on any edge, 45-degree ones included,
// whether the pen draws in the same call or afterwards.
TEST_F(Canvas, FillAndOutlineOfAPolygonMeetOnEveryEdge) {
  struct Shape {
    const char* name;
    std::vector<POINT> points;
  };
  const std::vector<Shape> shapes = {
      {"arrow down", {{3, 4}, {15, 4}, {9, 10}}},
      {"arrow up", {{9, 3}, {15, 9}, {3, 9}}},
      {"arrow left", {{4, 8}, {10, 2}, {10, 14}}},
      {"arrow right", {{5, 2}, {11, 8}, {5, 14}}},
      {"diamond", {{9, 1}, {16, 8}, {9, 15}, {2, 8}}},
      {"steep and shallow edges", {{2, 2}, {16, 5}, {6, 15}}},
  };
  for (const Shape& shape : shapes)
    for (bool one_call : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (one_call ? ", one call" : ", fill then outline"));
      Make(19, 17);
      const int count = static_cast<int>(shape.points.size());
      if (one_call) {
        Polygon(dc_, shape.points.data(), count);
      } else {
        SelectObject(dc_, GetStockObject(NULL_PEN));
        Polygon(dc_, shape.points.data(), count);
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        std::vector<POINT> closed = shape.points;
        // The closing point makes Polyline draw the last edge. Its own pixel is left out there,
        // but the first segment has already painted it.
        closed.push_back(shape.points.front());
        Polyline(dc_, closed.data(), count + 1);
      }
      const std::string picture = Picture();
      for (int y = 0; y < height_; ++y) {
        const std::string row = picture.substr(static_cast<size_t>(y) * (width_ + 1), static_cast<size_t>(width_));
        const size_t first = row.find('#'), last = row.rfind('#');
        if (first == std::string::npos) {
          EXPECT_EQ(row.find('r'), std::string::npos) << "fill outside the outline on row " << y;
          continue;
        }
        // From the first to the last outline pixel there must be no white. This needs a white
        // pixel to the right of the shape, or the search returns npos; the shapes reach x = 16 at
        // most on a canvas 19 wide.
        EXPECT_EQ(row.find_first_not_of("#r", first), last + 1) << "gap on row " << y << "\n" << picture;
        // Both searches give npos on a row without fill, so such a row passes.
        EXPECT_EQ(row.find('r'), row.find('r', first)) << "fill left of the outline on row " << y;
        EXPECT_EQ(row.find('r', last), std::string::npos) << "fill right of the outline on row " << y;
      }
    }
}

TEST_F(Canvas, InsideFramePensStayInTheBounds) {
  Make(14, 14);
  // The 3-pixel band lies within the bounds 2 to 11: it takes 2 to 4 and 9 to 11, which leaves 5
  // to 8 for the brush.
  UsePen(PS_INSIDEFRAME, 3);
  Rectangle(dc_, 2, 2, 12, 12);
  EXPECT_EQ(At(1, 1), kWhite);
  EXPECT_EQ(At(2, 2), kBlack);
  EXPECT_EQ(At(4, 4), kBlack);
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(11, 11), kBlack);
  EXPECT_EQ(At(12, 12), kWhite);
  // A centred pen of the same width reaches one pixel further out.
  const RECT all{0, 0, 14, 14};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  UsePen(PS_SOLID, 3);
  // Centred on the lines at 2 and 11, the band covers 1 to 3 and 10 to 12, so red starts at 4
  // here.
  Rectangle(dc_, 2, 2, 12, 12);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(1, 1), kBlack);
  EXPECT_EQ(At(12, 12), kBlack);
  EXPECT_EQ(At(13, 13), kWhite);
  EXPECT_EQ(At(4, 4), kRed);
}

TEST_F(Canvas, EllipseStaysInsideItsBoundsAndIsSymmetric) {
  Make(13, 11);
  Ellipse(dc_, 1, 1, 12, 10);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 13; ++x) {
      if (x < 1 || x >= 12 || y < 1 || y >= 10) {
        EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
      }
      // The bounds hold columns 1 to 11 and rows 1 to 9, centred on (6, 5), so x mirrors to 12 - x
      // and y to 10 - y.
      EXPECT_EQ(At(x, y), At(12 - x, y));
      EXPECT_EQ(At(x, y), At(x, 10 - y));
    }
  EXPECT_EQ(At(6, 5), kRed);
  EXPECT_EQ(At(1, 5), kBlack);
  EXPECT_EQ(At(6, 1), kBlack);
  EXPECT_EQ(At(1, 1), kWhite);
}

TEST_F(Canvas, PolygonFillModesOnAStar) {
  Make(21, 21);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
  Polygon(dc_, star, 5);
  // On row 10 two edges pass left of the centre, at x = 4 and about 6.8, both going up. The
  // winding is -2, which fills; the crossing count is 2, which ALTERNATE leaves empty. The tip at
  // (10, 3) has one crossing and is filled by that rule.
  EXPECT_EQ(At(10, 10), kRed);
  const RECT all{0, 0, 21, 21};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPolyFillMode(dc_, ALTERNATE);
  Polygon(dc_, star, 5);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(10, 3), kRed);
  EXPECT_EQ(SetPolyFillMode(dc_, 7), 0);
}

TEST_F(Canvas, ClippingLimitsDrawing) {
  Make(8, 8);
  EXPECT_EQ(IntersectClipRect(dc_, 2, 2, 6, 6), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc_, 3, 3, 5, 5), COMPLEXREGION);
  RECT box;
  // The box is the bounding rectangle of the clip, so the hole changes the returned kind but not
  // the edges.
  EXPECT_EQ(GetClipBox(dc_, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 6);
  EXPECT_TRUE(PtVisible(dc_, 2, 2));
  EXPECT_FALSE(PtVisible(dc_, 3, 3));
  const RECT all{0, 0, 8, 8};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "..####..\n"
            "..#..#..\n"
            "..#..#..\n"
            "..####..\n"
            "........\n"
            "........\n");
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  // Returns 1 when the DC has a clip and copies it into the region given. After SelectClipRgn with
  // 0 there is none, so the result is 0 and the clip box is the whole surface.
  EXPECT_EQ(GetClipRgn(dc_, copy), 1);
  EXPECT_TRUE(PtInRegion(copy, 2, 2));
  EXPECT_EQ(SelectClipRgn(dc_, 0), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc_, copy), 0);
  GetClipBox(dc_, &box);
  EXPECT_EQ(box.right, 8);
  // Selecting a region object clips as SelectClipRgn does.
  HRGN ellipse = CreateEllipticRgn(0, 0, 8, 8);
  SelectObject(dc_, ellipse);
  EXPECT_FALSE(PtVisible(dc_, 0, 0));
  // One visible part is enough for RectVisible, even though the corners are clipped away.
  EXPECT_TRUE(RectVisible(dc_, &all));
  DeleteObject(copy);
  DeleteObject(ellipse);
}

TEST_F(Canvas, LogicalCoordinatesAreMapped) {
  Make(8, 8);
  SetViewportOrgEx(dc_, 3, 3, nullptr);
  const RECT r{0, 0, 2, 2};
  FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(At(3, 3), kBlack);
  EXPECT_EQ(At(4, 4), kBlack);
  EXPECT_EQ(At(5, 5), kWhite);
  // The mode has to be set first, because the extents are ignored in a fixed mode such as the
  // default.
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 1, 1, nullptr);
  SetViewportExtEx(dc_, 2, -2, nullptr);  // two pixels per unit, y up
  SetViewportOrgEx(dc_, 0, 8, nullptr);
  const RECT up{0, 0, 1, 1};
  // Device x is 2 * x and device y is 8 - 2 * y, so the unit square becomes columns 0 to 1 and
  // rows 6 to 7. The flipped y puts the logical top below the bottom, and the rectangle must still
  // be painted.
  InvertRect(dc_, &up);
  EXPECT_EQ(At(0, 7), kBlack);
  EXPECT_EQ(At(1, 6), kBlack);
  EXPECT_EQ(At(2, 5), kWhite);
}

TEST_F(Canvas, InvertingTwiceRestoresEveryPixelInsideTheClip) {
  Make(8, 4);
  const RECT left{0, 0, 3, 4};
  FillRect(dc_, &left, brush_);
  const HRGN clip = CreateRectRgn(1, 0, 7, 4);
  SelectClipRgn(dc_, clip);
  const RECT all{0, 0, 8, 4};
  // The clip spans columns 1 to 6: red turns to cyan at columns 1 and 2, white to black at 3 to 6,
  // while columns 0 and 7 keep their colours.
  InvertRect(dc_, &all);
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(1, 1), RGB(0, 255, 255));
  EXPECT_EQ(At(5, 2), kBlack);
  EXPECT_EQ(At(7, 3), kWhite);
  InvertRect(dc_, &all);
  EXPECT_EQ(At(1, 1), kRed);
  EXPECT_EQ(At(5, 2), kWhite);
  SelectClipRgn(dc_, 0);
  DeleteObject(clip);
}

TEST_F(Canvas, BeziersStartAndEndOnTheirPoints) {
  Make(12, 12);
  const POINT curve[] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  EXPECT_TRUE(PolyBezier(dc_, curve, 4));
  EXPECT_EQ(At(0, 0), kBlack);
  // The flattened curve may reach its end along the row or diagonally, so either neighbour of (10,
  // 10) is accepted.
  EXPECT_TRUE(At(9, 10) == kBlack || At(9, 9) == kBlack);
  EXPECT_EQ(At(10, 10), kWhite);  // the last pixel is left out, as for lines
  // A curve needs a start point plus three points per piece, so 3 is refused here. PolyBezierTo
  // below starts from the current position and takes multiples of three.
  EXPECT_FALSE(PolyBezier(dc_, curve, 3));
  MoveToEx(dc_, 0, 11, nullptr);
  const POINT to[] = {{3, 11}, {6, 11}, {11, 11}};
  EXPECT_TRUE(PolyBezierTo(dc_, to, 3));
  POINT at;
  GetCurrentPositionEx(dc_, &at);
  EXPECT_EQ(at.x, 11);
  EXPECT_EQ(At(5, 11), kBlack);
}

TEST_F(Canvas, PieFollowsTheArcDirection) {
  Make(21, 21);
  SelectObject(dc_, GetStockObject(NULL_PEN));
  // From three o'clock to twelve o'clock: counter-clockwise the upper right
  // quarter, clockwise the other three.
  Pie(dc_, 0, 0, 21, 21, 21, 10, 10, 0);
  EXPECT_EQ(At(15, 5), kRed);
  EXPECT_EQ(At(5, 15), kWhite);
  EXPECT_EQ(At(5, 5), kWhite);
  const RECT all{0, 0, 21, 21};
  // Clears the first pie, so that the clockwise one is not judged by pixels left from it.
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(SetArcDirection(dc_, AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
  Pie(dc_, 0, 0, 21, 21, 21, 10, 10, 0);
  EXPECT_EQ(At(15, 5), kWhite);
  EXPECT_EQ(At(5, 15), kRed);
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(GetArcDirection(dc_), AD_CLOCKWISE);
  EXPECT_EQ(SetArcDirection(dc_, 5), 0);
}

TEST_F(Canvas, RegionPainting) {
  Make(6, 6);
  HRGN region = CreateRectRgn(0, 0, 5, 5);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(FrameRgn(dc_, region, black, 1, 1));
  EXPECT_EQ(Picture(),
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "......\n");
  EXPECT_TRUE(InvertRgn(dc_, region));
  EXPECT_TRUE(InvertRgn(dc_, region));
  EXPECT_EQ(At(2, 2), kWhite);
  // Uses the DC's selected brush, the red one, and covers the black frame as well.
  EXPECT_TRUE(PaintRgn(dc_, region));
  EXPECT_EQ(At(2, 2), kRed);
  EXPECT_FALSE(FillRgn(dc_, region, 0x1234));
  const RECT r{1, 1, 4, 4};
  // Draws a border one pixel wide along columns and rows 1 to 3, leaving the red of (2, 2) in
  // place.
  EXPECT_TRUE(FrameRect(dc_, &r, black));
  EXPECT_EQ(At(1, 1), kBlack);
  EXPECT_EQ(At(2, 2), kRed);
  DeleteObject(region);
}

TEST_F(Canvas, FarCoordinatesAreCutToTheSurface) {
  Make(10, 10);
  MoveToEx(dc_, -100000000, -100000000, nullptr);
  // The line lies on y = x and so crosses the canvas diagonally. Its coordinate differences fit 32
  // bits, but their products do not, so cutting it needs wider arithmetic.
  EXPECT_TRUE(LineTo(dc_, 100000000, 100000000));
  EXPECT_EQ(At(5, 5), kBlack);
  const POINT huge[] = {{-200000000, -200000000}, {200000000, -200000000}, {0, 200000000}};
  EXPECT_TRUE(Polygon(dc_, huge, 3));
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_TRUE(Ellipse(dc_, -1000000, -1000000, 1000000, 1000000));
}

TEST_F(Canvas, FloodFillsStopAtABorderOrKeepToASurfaceColour) {
  Make(20, 20);
  UsePen(PS_SOLID, 1, kBlack);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  Rectangle(dc_, 2, 2, 12, 12);  // a black frame around white
  SelectObject(dc_, brush_);
  // With FLOODFILLBORDER the colour names where to stop; with FLOODFILLSURFACE, below, it names
  // the colour to replace.
  EXPECT_TRUE(ExtFloodFill(dc_, 5, 5, kBlack, FLOODFILLBORDER));
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(2, 5), kBlack);
  EXPECT_EQ(At(15, 15), kWhite);  // outside the frame
  // The surface form fills the white outside around the frame, and nothing inside it.
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dc_, blue);
  EXPECT_TRUE(ExtFloodFill(dc_, 0, 0, kWhite, FLOODFILLSURFACE));
  EXPECT_EQ(At(19, 19), RGB(0, 0, 255));
  EXPECT_EQ(At(5, 5), kRed);
  EXPECT_FALSE(ExtFloodFill(dc_, 5, 5, kWhite, FLOODFILLSURFACE));  // the point is not that colour
  EXPECT_FALSE(ExtFloodFill(dc_, 50, 5, kWhite, FLOODFILLSURFACE));
  // Takes the blue brush out of the DC before it is deleted.
  SelectObject(dc_, brush_);
  DeleteObject(blue);
}

TEST_F(Canvas, StaleHandlesAreRefused) {
  Make(2, 2);
  EXPECT_FALSE(LineTo(0x4321, 1, 1));
  EXPECT_FALSE(Rectangle(0, 0, 0, 1, 1));
  EXPECT_EQ(FillRect(dc_, nullptr, 0), 0);
  EXPECT_FALSE(Polygon(dc_, nullptr, 3));
  // An unknown region handle is an error, unlike 0, which removes the clip.
  EXPECT_EQ(SelectClipRgn(dc_, 0x1234), ERROR);
}

}  // namespace
