/*
 * Draws the stock cursors and icons from point lists and simple gdi shapes instead of loading
 * pictures. StandardIconImage reads the system metrics and passes the id to cursorImage or
 * iconImage. Each sets up a Canvas, adds shapes from back to front and calls finish() once, which
 * moves both bitmaps into an IconImage. Cursor shapes have fixed pixel coordinates whatever the
 * canvas size, while icon coordinates are scaled from a 32-pixel grid. An id that the chosen
 * switch does not know gives nullopt.
 */
#include "user/images/standard_images.h"

#include <platform/gdi.h>
#include <platform/user/metrics.h>

#include <functional>
#include <vector>

namespace platform::user {
namespace {

using Points = std::vector<POINT>;

// Draws each shape twice: in its colours on the picture and in black on
// the mask, which starts white (transparent) everywhere.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), color_(CreateBitmap(width, height, 1, 32, nullptr)),
        mask_(CreateBitmap(width, height, 1, 1, nullptr)), colorDc_(CreateCompatibleDC(0)), maskDc_(CreateCompatibleDC(0)) {
    // The DCs' first bitmaps are kept because putting them back is how ours are taken out again.
    oldColor_ = SelectObject(colorDc_, color_);
    oldMask_ = SelectObject(maskDc_, mask_);
    // Black picture over white mask is the pair that changes nothing: AND with white and XOR with
    // black both keep the background.
    PatBlt(colorDc_, 0, 0, width, height, BLACKNESS);
    PatBlt(maskDc_, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    // Bitmaps are deselected before they are deleted. After finish() both handles are 0, so only
    // the DCs are left to free.
    SelectObject(colorDc_, oldColor_);
    SelectObject(maskDc_, oldMask_);
    DeleteDC(colorDc_);
    DeleteDC(maskDc_);
    if (color_) DeleteObject(color_);
    if (mask_) DeleteObject(mask_);
  }
  // A copy would delete the same handles a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // `fill` of CLR_NONE leaves the inside alone.
  void shape(COLORREF line, COLORREF fill, int lineWidth, const std::function<void(HDC)>& draw) {
    const bool hollow = fill == kNone;
    // The function runs once for each DC and must draw the same outline both times, or picture and
    // mask would not match.
    paint(colorDc_, line, fill, hollow, lineWidth, draw);
    paint(maskDc_, RGB(0, 0, 0), RGB(0, 0, 0), hollow, lineWidth, draw);
  }

  // The bitmaps leave their DCs and go to the picture.
  IconImage finish(POINT hotSpot) {
    // A bitmap can be selected into only one DC at a time, and DrawIconImage will need these in
    // its own.
    SelectObject(colorDc_, oldColor_);
    SelectObject(maskDc_, oldMask_);
    IconImage image(width_, height_, hotSpot, color_, mask_);
    // The image owns the bitmaps now; zeros keep the destructor from deleting them.
    color_ = mask_ = 0;
    return image;
  }

  // RGB() leaves the top byte 0, so no real colour can equal this value.
  static constexpr COLORREF kNone = 0xFFFFFFFF;

 private:
  static void paint(HDC dc, COLORREF line, COLORREF fill, bool hollow, int lineWidth,
                    const std::function<void(HDC)>& draw) {
    HPEN pen = CreatePen(PS_SOLID, lineWidth, line);
    // A hollow shape uses the stock NULL_BRUSH and leaves this 0, so the deletion at the end skips
    // it.
    HBRUSH brush = hollow ? 0 : CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, hollow ? GetStockObject(NULL_BRUSH) : brush);
    draw(dc);
    // Pen and brush must leave the DC before they are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }

  int width_, height_;
  HBITMAP color_, mask_;
  HDC colorDc_, maskDc_;
  HGDIOBJ oldColor_ = 0, oldMask_ = 0;
};

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// The returned function owns its points. Polygon joins the last point to the first, so the lists
// need not repeat it.
std::function<void(HDC)> polygon(Points points) {
  return [points = std::move(points)](HDC dc) { Polygon(dc, points.data(), static_cast<int>(points.size())); };
}

std::function<void(HDC)> lines(std::vector<std::pair<POINT, POINT>> segments) {
  return [segments = std::move(segments)](HDC dc) {
    for (auto [from, to] : segments) {
      MoveToEx(dc, from.x, from.y, nullptr);
      // LineTo leaves out the end point: with a 1-pixel pen, (2,0) to (7,0) paints x from 2 to 6.
      LineTo(dc, to.x, to.y);
    }
  };
}

std::function<void(HDC)> ellipse(int left, int top, int right, int bottom) {
  return [=](HDC dc) { Ellipse(dc, left, top, right, bottom); };
}

// Works on its own copy, so the shared shape constants stay as they are.
Points moved(Points points, int dx, int dy) {
  for (POINT& p : points) p = {p.x + dx, p.y + dy};
  return points;
}

// Swaps x and y: a horizontal shape becomes a vertical one.
Points transposed(Points points) {
  for (POINT& p : points) p = {p.y, p.x};
  return points;
}

const Points kArrow = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
const Points kHourglass = {{1, 0}, {12, 0}, {12, 2}, {8, 9}, {12, 16}, {12, 18}, {1, 18}, {1, 16}, {5, 9}, {1, 2}};
const Points kDoubleArrow = {{0, 5}, {5, 0}, {5, 3}, {15, 3}, {15, 0}, {20, 5}, {15, 10}, {15, 7}, {5, 7}, {5, 10}};
const Points kDiagonalArrow = {{0, 0}, {7, 0}, {5, 2}, {14, 11}, {16, 9}, {16, 16}, {9, 16}, {11, 14}, {2, 5}, {0, 7}};

std::optional<IconImage> cursorImage(WORD id, int w, int h) {
  Canvas c(w, h);
  // Shapes that keep this value have the arrow's tip, at (0,0), as their hot spot.
  POINT hot{0, 0};
  switch (id) {
    case 32512:  // IDC_ARROW
    case 32641:  // IDC_ICON
      c.shape(kBlack, kWhite, 1, polygon(kArrow));
      break;
    case 32513:  // IDC_IBEAM
      // The stem fills rows 0 to 15 and the lower bar row 16, so (4,8) is the exact middle.
      c.shape(kBlack, Canvas::kNone, 1, lines({{{2, 0}, {7, 0}}, {{4, 0}, {4, 16}}, {{2, 16}, {7, 16}}}));
      hot = {4, 8};
      break;
    case 32514:  // IDC_WAIT
      c.shape(kBlack, kWhite, 1, polygon(kHourglass));
      hot = {6, 9};
      break;
    case 32515:  // IDC_CROSS
      c.shape(kBlack, Canvas::kNone, 1, lines({{{8, 0}, {8, 17}}, {{0, 8}, {17, 8}}}));
      hot = {8, 8};
      break;
    case 32516:  // IDC_UPARROW
      c.shape(kBlack, kWhite, 1, polygon({{4, 0}, {8, 4}, {5, 4}, {5, 16}, {3, 16}, {3, 4}, {0, 4}}));
      hot = {4, 0};
      break;
    case 32640:  // IDC_SIZE
    case 32646:  // IDC_SIZEALL
      hot = {10, 10};
      // The shape spans 20 by 10, so moving it down 5 centres it on (10,10). The transposed one
      // spans 10 by 20 and moves right 5 to the same centre.
      c.shape(kBlack, kWhite, 1, polygon(moved(kDoubleArrow, 0, 5)));
      c.shape(kBlack, kWhite, 1, polygon(moved(transposed(kDoubleArrow), 5, 0)));
      break;
    case 32642:  // IDC_SIZENWSE
      c.shape(kBlack, kWhite, 1, polygon(kDiagonalArrow));
      hot = {8, 8};
      break;
    case 32643: {  // IDC_SIZENESW: the other diagonal
      Points mirrored = kDiagonalArrow;
      // The shape spans x from 0 to 16, so 16 - x mirrors it within the same box: (0,0) becomes
      // (16,0), and the hot spot stays (8,8).
      for (POINT& p : mirrored) p.x = 16 - p.x;
      c.shape(kBlack, kWhite, 1, polygon(mirrored));
      hot = {8, 8};
      break;
    }
    case 32644:  // IDC_SIZEWE
      c.shape(kBlack, kWhite, 1, polygon(kDoubleArrow));
      hot = {10, 5};
      break;
    case 32645:  // IDC_SIZENS
      c.shape(kBlack, kWhite, 1, polygon(transposed(kDoubleArrow)));
      hot = {5, 10};
      break;
    case 32648:  // IDC_NO
      c.shape(kBlack, Canvas::kNone, 3, ellipse(1, 1, 19, 19));
      c.shape(kBlack, Canvas::kNone, 3, lines({{{4, 4}, {16, 16}}}));
      hot = {10, 10};
      break;
    case 32649:  // IDC_HAND
      c.shape(kBlack, kWhite, 1, polygon({{5, 0}, {8, 0}, {8, 7}, {14, 7}, {14, 17}, {3, 17}, {1, 10}, {5, 10}}));
      hot = {6, 0};
      break;
    case 32650:  // IDC_APPSTARTING
      c.shape(kBlack, kWhite, 1, polygon(kArrow));
      // The shift puts the hourglass at x 14 to 25 and y 10 to 28, to the right of the arrow,
      // which ends at x 11.
      c.shape(kBlack, kWhite, 1, polygon(moved(kHourglass, 13, 10)));
      break;
    case 32651:  // IDC_HELP: the arrow and a question mark
      c.shape(kBlack, kWhite, 1, polygon(kArrow));
      c.shape(kBlack, Canvas::kNone, 2,
              lines({{{14, 6}, {19, 6}}, {{19, 6}, {19, 10}}, {{19, 10}, {16, 12}}, {{16, 12}, {16, 15}}, {{16, 17}, {16, 19}}}));
      break;
    default:
      // The canvas still owns its bitmaps here, and its destructor frees them.
      return std::nullopt;
  }
  return c.finish(hot);
}

// Bars of the signs in the middle of the round icons, in a 32-pixel grid.
const std::vector<RECT> kExclamation = {{14, 9, 18, 21}, {14, 23, 18, 27}};
const std::vector<RECT> kInformation = {{14, 7, 18, 11}, {14, 13, 18, 25}};
// The first four bars overlap to form the hook and stem; the last one is the dot.
const std::vector<RECT> kQuestion = {{11, 7, 21, 10}, {18, 9, 21, 15}, {14, 14, 20, 17}, {14, 16, 17, 20}, {14, 22, 17, 25}};

std::function<void(HDC)> bars(std::vector<RECT> rects, int size) {
  return [rects = std::move(rects), size](HDC dc) {
    // Multiplying first keeps the fraction: 14 at size 48 gives 672 / 32 = 21, while 14 / 32 alone
    // would be 0.
    for (RECT r : rects) Rectangle(dc, r.left * size / 32, r.top * size / 32, r.right * size / 32, r.bottom * size / 32);
  };
}

std::optional<IconImage> iconImage(WORD id, int size) {
  Canvas c(size, size);
  auto at = [size](int v) { return v * size / 32; };
  switch (id) {
    case 32512:  // IDI_APPLICATION
    case 32517:  // IDI_WINLOGO: a window with its caption
      // Capturing by reference works because shape() runs the function before it returns.
      c.shape(kBlack, kWhite, 1, [&](HDC dc) { Rectangle(dc, at(2), at(4), at(30), at(28)); });
      // Drawn after the window and one grid unit inside it, so the caption covers the white but
      // not the frame.
      c.shape(RGB(0, 0, 128), RGB(0, 0, 128), 1, [&](HDC dc) { Rectangle(dc, at(3), at(5), at(29), at(10)); });
      break;
    case 32513:  // IDI_HAND: a white cross on red
      c.shape(kBlack, RGB(255, 0, 0), 1, ellipse(at(1), at(1), at(31), at(31)));
      // Must follow the disc, which would otherwise paint over the cross.
      c.shape(kWhite, Canvas::kNone, 3, lines({{{at(10), at(10)}, {at(22), at(22)}}, {{at(22), at(10)}, {at(10), at(22)}}}));
      break;
    case 32514:  // IDI_QUESTION
      c.shape(kBlack, RGB(0, 0, 255), 1, ellipse(at(1), at(1), at(31), at(31)));
      c.shape(kWhite, kWhite, 1, bars(kQuestion, size));
      break;
    case 32515:  // IDI_EXCLAMATION: a black sign on a yellow triangle
      c.shape(kBlack, RGB(255, 255, 0), 1, polygon({{at(16), at(1)}, {at(31), at(29)}, {at(1), at(29)}}));
      c.shape(kBlack, kBlack, 1, bars(kExclamation, size));
      break;
    case 32516:  // IDI_ASTERISK
      c.shape(kBlack, RGB(0, 0, 255), 1, ellipse(at(1), at(1), at(31), at(31)));
      c.shape(kWhite, kWhite, 1, bars(kInformation, size));
      break;
    default:
      return std::nullopt;
  }
  return c.finish({size / 2, size / 2});
}

}  // namespace

std::optional<IconImage> StandardIconImage(WORD id, bool cursor) {
  if (cursor) return cursorImage(id, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR));
  // Icons are square, with the width metric used for both sides.
  return iconImage(id, GetSystemMetrics(SM_CXICON));
}

}  // namespace platform::user
