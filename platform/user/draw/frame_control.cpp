// DrawFrameControl: push buttons, check boxes and radio buttons, scroll
// arrows and the size grip, caption buttons and menu marks, drawn pixel by
// pixel from the system colours.
#include "user/draw/classic_paint.h"
#include "gdi/dc.h"

#include <platform/core.h>
#include <platform/user/draw_utils.h>
#include <platform/user/metrics.h>

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace platform::gdi;
namespace classic = platform::user::classic;

namespace {

// The side the tip of an arrow points to.
enum class Direction { Up, Down, Left, Right };

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Turns the look flags of a control into those of DrawEdge, which tests BF_MONO before BF_FLAT, so
// mono wins when both are set.
UINT EdgeStyle(UINT state) { return (state & DFCS_FLAT ? BF_FLAT : 0) | (state & DFCS_MONO ? BF_MONO : 0); }

// The square at the left of the rectangle, centred vertically.
RECT LeftSquare(const RECT& r) {
  // The lower bound of zero makes a reversed rectangle give an empty square. A 13 by 20 rectangle
  // at the origin gives side 13 and top 3, so (0, 3) to (13, 16).
  const int side = std::max(0, std::min(Width(r), Height(r)));
  const int top = r.top + (Height(r) - side) / 2;
  return RECT{r.left, top, r.left + side, top + side};
}

// The classic 7 by 7 check mark, clipped to `clip`.
void CheckMark(HDC hdc, const RECT& clip, COLORREF color) {
  const int x0 = clip.left + (Width(clip) - 7) / 2;
  const int y0 = clip.top + (Height(clip) - 7) / 2;
  for (int c = 0; c < 7; ++c) {
    // Each column is three pixels tall. The tops run 2, 3, 4, 3, 2, 1, 0: a short stroke down to
    // the third column, then a long one up to the right.
    const int top = c <= 2 ? c + 2 : 6 - c;
    for (int y = y0 + top; y < y0 + top + 3; ++y) {
      const int x = x0 + c;
      // The mark has a fixed size, so without this test it would paint over the border of a small
      // box.
      if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) classic::Dot(hdc, x, y, color);
    }
  }
}

// A solid triangle pointing in `dir`, centred in the box: its base is
// 2k - 1 pixels and it is k deep, k a third of the box less its border.
void Arrow(HDC hdc, const RECT& box, Direction dir, COLORREF color) {
  const int side = std::min(Width(box), Height(box));
  // Four pixels are set aside for a two-pixel border on both sides. A box of 16 gives k = 4 and a
  // base of 7; tiny boxes still get one pixel.
  const int k = std::max(1, (side - 4) / 3);
  const int base = 2 * k - 1;
  if (dir == Direction::Up || dir == Direction::Down) {
    const int x0 = box.left + (Width(box) - base) / 2;
    const int y0 = box.top + (Height(box) - k) / 2;
    for (int i = 0; i < k; ++i) {
      // Row 0 is the widest when pointing down and the tip when pointing up. With k = 4 the
      // downward rows are 7, 5, 3 and 1 pixels wide.
      const int inset = dir == Direction::Down ? i : k - 1 - i;
      classic::Fill(hdc, {x0 + inset, y0 + i, x0 + base - inset, y0 + i + 1}, color);
    }
  } else {
    const int x0 = box.left + (Width(box) - k) / 2;
    const int y0 = box.top + (Height(box) - base) / 2;
    for (int i = 0; i < k; ++i) {
      // The same steps by columns: pointing right, the base is the leftmost column.
      const int inset = dir == Direction::Right ? i : k - 1 - i;
      classic::Fill(hdc, {x0 + i, y0 + inset, x0 + i + 1, y0 + base - inset}, color);
    }
  }
}

RECT Offset(RECT r, int d) { return RECT{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

// Draws a glyph in the button text colour, or embossed when inactive.
template <class Glyph>
void GlyphIn(const RECT& box, UINT state, Glyph&& glyph) {
  const RECT at = state & DFCS_PUSHED ? Offset(box, 1) : box;
  if (state & DFCS_INACTIVE) {
    glyph(Offset(at, 1), classic::Sys(COLOR_3DHILIGHT));
    glyph(at, classic::Sys(COLOR_3DSHADOW));
  } else {
    glyph(at, classic::Sys(COLOR_BTNTEXT));
  }
}

// Button faces: raised, or sunken when pushed or checked (a checked face
// is dithered); returns the face inside the edge.
RECT ButtonFace(HDC hdc, const RECT& r, UINT state) {
  RECT inside = r;
  const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
  // BF_ADJUST shrinks the rectangle by the two lines of the edge: (0, 0, 20, 20) becomes (2, 2,
  // 18, 18). The fills below depend on it to leave the edge alone.
  DrawEdge(hdc, &inside, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | (down ? 0 : BF_SOFT) | EdgeStyle(state));
  // A face that is both checked and pushed gets the plain fill. DFCS_TRANSPARENT holds back only
  // that plain fill, not the dither.
  if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED))
    classic::FillChecker(hdc, inside, classic::Sys(COLOR_3DHILIGHT), classic::Sys(COLOR_3DFACE));
  else if (!(state & DFCS_TRANSPARENT))
    classic::Fill(hdc, inside, classic::Sys(state & DFCS_MONO ? COLOR_WINDOW : COLOR_3DFACE));
  return inside;
}

void CheckBox(HDC hdc, const RECT& r, UINT state) {
  // Only the square is painted; the rest of the rectangle stays as it was, free for a label.
  RECT box = LeftSquare(r);
  DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST | EdgeStyle(state));
  // The third state takes both bits: the three-state shape alone is drawn as an ordinary empty
  // box.
  const bool three_state = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  if (three_state)
    classic::FillChecker(hdc, box, classic::Sys(COLOR_3DHILIGHT), classic::Sys(COLOR_3DFACE));
  else
    classic::Fill(hdc, box, classic::Sys(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_3DFACE : COLOR_WINDOW));
  // Drawn after the field, which would otherwise cover it. A 13-pixel box has 9 left inside its
  // edge, so the 7-pixel mark fits with one to spare on each side.
  if (state & DFCS_CHECKED)
    CheckMark(hdc, box, classic::Sys(state & DFCS_INACTIVE || three_state ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
}

// Radio buttons: rings around the centre of the square, lit from the top
// left. The mask is black inside the circle and white outside; the image
// is the button with black outside.
void RadioButton(HDC hdc, const RECT& r, UINT state) {
  const RECT box = LeftSquare(r);
  const int side = Width(box);
  // Pixel indices run from 0 to side - 1, so an even side has its centre between two pixels: side
  // 12 gives centre 5.5 and radius 6.
  const double centre = (side - 1) / 2.0;
  const double radius = side / 2.0;
  const UINT shape = state & 0xFF;
  const COLORREF field = classic::Sys(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_3DFACE : COLOR_WINDOW);
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      const double dx = i - centre, dy = j - centre;
      const double d = std::sqrt(dx * dx + dy * dy);
      const int x = box.left + i, y = box.top + j;
      // The mask is tested first and paints every pixel of the square, so no ring or dot is drawn
      // with it.
      if (shape & DFCS_BUTTONRADIOMASK) {
        classic::Dot(hdc, x, y, d < radius ? RGB(0, 0, 0) : RGB(255, 255, 255));
        continue;
      }
      // Outside the circle a normal radio button leaves the target's pixels alone, so the
      // background shows at the corners.
      if (d >= radius) {
        if (shape & DFCS_BUTTONRADIOIMAGE) classic::Dot(hdc, x, y, RGB(0, 0, 0));
        continue;
      }
      // True for the lower right half. That half takes the light colours and the upper left the
      // dark ones, which makes the button look sunken.
      const bool lit_side = dx + dy >= 0;
      COLORREF color = field;
      // The distance picks the ring. With radius 6, a distance of 5 or more is the outer ring, 4
      // to 5 the inner one, and below 2 the dot when checked; the rest keeps the field colour, as
      // does the inner ring in flat or mono style.
      if (d >= radius - 1) {
        color = state & DFCS_MONO   ? classic::Sys(COLOR_WINDOWFRAME)
                : state & DFCS_FLAT ? classic::Sys(COLOR_3DSHADOW)
                                    : classic::Sys(lit_side ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
      } else if (d >= radius - 2) {
        if (!(state & (DFCS_MONO | DFCS_FLAT))) color = classic::Sys(lit_side ? COLOR_3DLIGHT : COLOR_3DDKSHADOW);
      } else if ((state & DFCS_CHECKED) && d < radius / 3) {
        color = classic::Sys(state & DFCS_INACTIVE ? COLOR_3DSHADOW : COLOR_WINDOWTEXT);
      }
      classic::Dot(hdc, x, y, color);
    }
  }
}

// The shape bits are tested in order, push button first, and whatever matches neither test is
// drawn as a check box. The caller's rectangle changes only for a push button with
// DFCS_ADJUSTRECT.
void Button(HDC hdc, LPRECT r, UINT state) {
  const UINT shape = state & 0xFF;
  if (shape & DFCS_BUTTONPUSH) {
    const RECT inside = ButtonFace(hdc, *r, state);
    if (state & DFCS_ADJUSTRECT) *r = inside;
  } else if (shape & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
    RadioButton(hdc, *r, state);
  } else {
    CheckBox(hdc, *r, state);
  }
}

// Three diagonal grips in the bottom corner: gap, two shadow lines, one
// highlight, counted outwards from the corner.
void SizeGrip(HDC hdc, const RECT& r, UINT state) {
  if (!(state & DFCS_TRANSPARENT)) classic::Fill(hdc, r, classic::Sys(COLOR_3DFACE));
  const bool mirrored = (state & 0xFF) == DFCS_SCROLLSIZEGRIPRIGHT;
  // The limit of 12 gives three groups of four diagonals; a smaller rectangle cuts off the outer
  // ones.
  const int side = std::min({Width(r), Height(r), 12});
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i + j < side; ++i) {
      // All pixels with the same sum lie on one diagonal: i = 1, j = 2 gives 3, a highlight. Sums
      // 0, 4 and 8 are gaps and keep the background.
      const int d = i + j;
      if (d % 4 == 0) continue;
      const int x = mirrored ? r.left + i : r.right - 1 - i;
      classic::Dot(hdc, x, r.bottom - 1 - j, classic::Sys(d % 4 == 3 ? COLOR_3DHILIGHT : COLOR_3DSHADOW));
    }
  }
}

void Scroll(HDC hdc, const RECT& r, UINT state) {
  const UINT shape = state & 0xFF;
  if (shape == DFCS_SCROLLSIZEGRIP || shape == DFCS_SCROLLSIZEGRIPRIGHT) {
    SizeGrip(hdc, r, state);
    return;
  }
  // A pushed scroll button is drawn flat with its arrow moved down right.
  RECT inside = r;
  DrawEdge(hdc, &inside, EDGE_RAISED,
           BF_RECT | BF_ADJUST | BF_MIDDLE | (state & DFCS_PUSHED ? BF_FLAT : 0) | EdgeStyle(state));
  // Down is also what any shape not named below gets.
  Direction dir = Direction::Down;
  if (shape == DFCS_SCROLLUP) dir = Direction::Up;
  if (shape == DFCS_SCROLLLEFT) dir = Direction::Left;
  if (shape == DFCS_SCROLLRIGHT) dir = Direction::Right;
  // The arrow is centred in the whole rectangle, not the part inside the edge, since Arrow allows
  // for the border itself.
  GlyphIn(r, state, [&](const RECT& box, COLORREF color) { Arrow(hdc, box, dir, color); });
}

// Pictures drawn from rows of text, '#' for a pixel, centred in the box.
void Picture(HDC hdc, const RECT& box, std::initializer_list<std::string_view> rows, COLORREF color) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.begin()->size());
  const int x0 = box.left + (Width(box) - w) / 2, y0 = box.top + (Height(box) - h) / 2;
  int y = y0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[static_cast<size_t>(x)] == '#') classic::Dot(hdc, x0 + x, y, color);
    ++y;
  }
}

// A window outline with a two-pixel title bar.
void WindowOutline(HDC hdc, const RECT& b, COLORREF color) {
  classic::Fill(hdc, {b.left, b.top, b.right, b.top + 2}, color);
  classic::Fill(hdc, {b.left, b.top, b.left + 1, b.bottom}, color);
  classic::Fill(hdc, {b.right - 1, b.top, b.right, b.bottom}, color);
  classic::Fill(hdc, {b.left, b.bottom - 1, b.right, b.bottom}, color);
}

void CaptionGlyph(HDC hdc, const RECT& box, UINT shape, COLORREF color) {
  // The glyph square is 6 less than the shorter side, but at least 4: an 18 by 16 box gives q =
  // 10, placed 4 from the left and 3 from the top.
  const int q = std::max(4, std::min(Width(box), Height(box)) - 6);
  const int x0 = box.left + (Width(box) - q) / 2, y0 = box.top + (Height(box) - q) / 2;
  switch (shape) {
    case DFCS_CAPTIONCLOSE:
      for (int i = 0; i < q; ++i) {
        classic::Dot(hdc, x0 + i, y0 + i, color);
        classic::Dot(hdc, x0 + q - 1 - i, y0 + i, color);
        // Each stroke of the cross is two pixels wide; in the last row the second pixel would fall
        // outside the square.
        if (i + 1 < q) {
          classic::Dot(hdc, x0 + i + 1, y0 + i, color);
          classic::Dot(hdc, x0 + q - 2 - i, y0 + i, color);
        }
      }
      break;
    case DFCS_CAPTIONMIN:
      classic::Fill(hdc, {x0, y0 + q - 2, x0 + std::max(2, q * 3 / 4), y0 + q}, color);
      break;
    case DFCS_CAPTIONMAX:
      WindowOutline(hdc, {x0, y0, x0 + q, y0 + q}, color);
      break;
    case DFCS_CAPTIONRESTORE: {
      // For q = 10 both windows are 6 wide, the back one at the top right and the front one at the
      // bottom left, overlapping by 2 pixels each way.
      const int b = std::max(3, q * 2 / 3);
      WindowOutline(hdc, {x0 + q - b, y0, x0 + q, y0 + b}, color);
      const RECT front{x0, y0 + q - b, x0 + b, y0 + q};
      // Clears the front window's inside, so it must come after the back outline, which would
      // otherwise show through.
      classic::Fill(hdc, {front.left + 1, front.top + 2, front.right - 1, front.bottom - 1}, classic::Sys(COLOR_3DFACE));
      WindowOutline(hdc, front, color);
      break;
    }
    // A question mark, also drawn for any shape without a case of its own.
    default:
      Picture(hdc, box, {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, color);
      break;
  }
}

void Caption(HDC hdc, const RECT& r, UINT state) {
  // Without the checked bit only DFCS_PUSHED can sink a caption button, and its face is never
  // dithered.
  ButtonFace(hdc, r, state & ~DFCS_CHECKED);
  const UINT shape = state & 0xFF;
  GlyphIn(r, state, [&](const RECT& box, COLORREF color) { CaptionGlyph(hdc, box, shape, color); });
}

// Menu marks are black on white, for use as masks.
void Menu(HDC hdc, const RECT& r, UINT state) {
  classic::Fill(hdc, r, RGB(255, 255, 255));
  const COLORREF black = RGB(0, 0, 0);
  switch (state & 0xFF) {
    case DFCS_MENUCHECK:
      CheckMark(hdc, r, black);
      break;
    case DFCS_MENUBULLET: {
      // A third of the shorter side, at least 2. For 15 the side is 5, centre 2 and radius 2.5: a
      // corner lies 2.83 away and is left out, its neighbour at 2.24 is drawn, which rounds the
      // dot.
      const int side = std::max(2, std::min(Width(r), Height(r)) / 3);
      const double centre = (side - 1) / 2.0, radius = side / 2.0;
      const int x0 = r.left + (Width(r) - side) / 2, y0 = r.top + (Height(r) - side) / 2;
      for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
          if (std::hypot(i - centre, j - centre) < radius) classic::Dot(hdc, x0 + i, y0 + j, black);
      break;
    }
    // The arrow for this flag points left, as right-to-left menus need; the usual submenu arrow is
    // the default case.
    case DFCS_MENUARROWRIGHT:
      Arrow(hdc, r, Direction::Left, black);
      break;
    default:
      Arrow(hdc, r, Direction::Right, black);
      break;
  }
}

}  // namespace

extern "C" {

// Only Button gets the pointer itself, so no other type can change the caller's rectangle. Once
// the type is known the result is TRUE, whatever the drawing calls return.
BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  if (!rect || !DcOf(hdc)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (type) {
    case DFC_BUTTON: Button(hdc, rect, state); return TRUE;
    case DFC_SCROLL: Scroll(hdc, *rect, state); return TRUE;
    case DFC_CAPTION: Caption(hdc, *rect, state); return TRUE;
    case DFC_MENU:
    case DFC_POPUPMENU: Menu(hdc, *rect, state); return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

}  // extern "C"
