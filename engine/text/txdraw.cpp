// Drawing a laid-out text into a device context: characters of one format
// go out as one run with per-character advances from the layout, so the
// device's own glyph widths never move them; underlines, shadows, emboss
// copies, colours, selection highlight and backgrounds around them.
#include "text/txengine.h"

#include <qndul50/dcutil.h>
#include <qndul50/fixed.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tx {
namespace {

// After rounding down, the next fraction must reach 32768 + 12000 = 44768 of 65536, about 0.68,
// before it rounds up.
constexpr LONG kBiasDown = -12000;  // after a pixel x rounded down
// After rounding up, a fraction of 32768 - 15500 = 17268, about 0.26, is enough to round up again.
constexpr LONG kBiasUp = 15500;     // after a pixel x rounded up

// Rectangles that merely touch count as not meeting. Each side is worked out from its own pair, so
// out may be one of the inputs, as Underline uses it.
bool Intersect(RECT* out, const RECT& a, const RECT& b) {
  out->left = std::max(a.left, b.left);
  out->top = std::max(a.top, b.top);
  out->right = std::min(a.right, b.right);
  out->bottom = std::min(a.bottom, b.bottom);
  return out->left < out->right && out->top < out->bottom;
}

COLORREF Shade(COLORREF color, LONG delta) {
  bxHSL hsl{};
  bxRGB2HSL(color, &hsl);
  // The sum is held in range before conversion: luminance 0xC000 plus 0x7FFF gives 0x13FFF, which
  // becomes 0xFFFF.
  hsl.luminance = std::clamp<LONG>(hsl.luminance + delta, 0, 0xFFFF);
  COLORREF out = 0;
  bxHSL2RGB(&hsl, &out);
  return out;
}

}  // namespace

// The pixel x of a run's character from its exact 16.16 pixel x: rounded
// with a bias that carries the rounding of the previous character, so that
// a run keeps its spacing even.
LONG RoundRunPixel(int64_t exact, LONG* bias) {
  // The shift rounds toward minus infinity, so -0.25 splits into whole -1 and fraction 0.75, and
  // the fraction is never negative.
  const auto whole = static_cast<LONG>(exact >> 16);
  const auto fraction = static_cast<LONG>(exact & 0xFFFF);
  // With bias 0, 10.5 goes up to 11. The next x, 20.3, has fraction 19660; plus 15500 that passes
  // 0x8000, so it goes up to 21. Had 10.5 been 10.4, the bias would be -12000 and 20.6 would go
  // down to 20.
  if (fraction + *bias < 0x8000) {
    *bias = kBiasDown;
    return whole;
  }
  *bias = kBiasUp;
  return whole + 1;
}

namespace {

// Draws one text once. The constructor settles scales, origin and rotation; Draw picks the lines;
// DrawLine gathers neighbouring cells of one look into chars_ and xs_; Flush sends each gathered
// run out through Copy, BrushCopy and Underline. A run must be flushed before its format, offset
// or selection state changes.
class Painter {
 public:
  // flags_ is a working copy, so the adjustments for outlines leave the caller's options as they
  // were.
  Painter(qxTextInstance* t, txDrawOptions* o) : t_(t), o_(o), dc_(o->dc), flags_(o->flags) {
    // Collecting outlines: one character a copy, upright, no shadows,
    // emboss copies or background.
    if (flags_ & 0x400000) {
      flags_ &= ~(0x100000u | 0x800u);
      // 0x4 and 0x10 turn off shadows and emboss copies, 0x20000 keeps degrees_ at 0, and 0x40
      // underlines linked runs, so their bars are collected too.
      flags_ |= 0x20000 | 0x40 | 0x10 | 0x4;
      polygons_ = std::make_unique<txPolygonList>();
    }
    // Printers and metafiles cannot be relied on for raster operations:
    // brush fills go to them as filled paths, in short runs.
    const DWORD kind = GetObjectType(dc_);
    const bool raster = bxIsRasterDC(dc_) && kind != OBJ_ENHMETADC && kind != OBJ_METADC;
    // Decided only when a brush flag is set; plain coloured text keeps long runs on every device.
    pathFills_ = (flags_ & (0x8000 | 0x200000)) && !raster;
    runLimit_ = polygons_ ? 1 : pathFills_ ? 4 : 32000;
    ppiX_ = bxFixMul(t->scaleX, t->context->dpiFixX);
    ppiY_ = bxFixMul(t->scaleY, t->context->dpiFixY);
    origin_ = {o->box.left, o->box.top};
    if (flags_ & 0x4000) {
      origin_.x += o->offsetX;
      origin_.y += o->offsetY;
    }
    // A rotated text turns about the middle of its unrotated block, and the
    // rotated block's bounding box is then moved to the origin.
    degrees_ = (t->angle != 0 && !(flags_ & 0x20000)) ? t->angle / 10 : 0;
    // The angle is in tenths and cut to whole degrees: 455 turns by 45, and anything below 10
    // draws upright.
    if (degrees_ != 0) {
      RECT bounds{};
      txGetTextBounds(t, &bounds, 1 | 4);
      RECT block{origin_.x, origin_.y, origin_.x + bounds.right - bounds.left, origin_.y + bounds.bottom - bounds.top};
      centre_ = {(block.left + block.right) / 2, (block.top + block.bottom) / 2};
      bxRotateRect(degrees_, &block, nullptr, &centre_);
      // Turned() adds this shift after rotating about centre_, so runs, bars and bounds all land
      // in the same moved block.
      shift_ = {origin_.x - block.left, origin_.y - block.top};
    }
  }

  void Draw() {
    const RECT wanted = (flags_ & 0x80) ? o_->clip : o_->box;
    RECT deviceClip{};
    // Leaves before any device state is changed, so there is nothing to restore on this path.
    if (GetClipBox(dc_, &deviceClip) == 0 || !Intersect(&clip_, wanted, deviceClip)) return;
    // A shadow without an offset would lie exactly under the text, so it is not drawn.
    shadows_ = (flags_ & 0x100000) && !(flags_ & 4) && (o_->shadowX != 0 || o_->shadowY != 0);
    emboss_ = (flags_ & 0x10) ? 0 : 1;
    // Alignment, background mode, text colour and font are saved here and put back at the end,
    // because each run changes them. TA_BASELINE makes every y passed to ExtTextOutA a baseline.
    const UINT align = SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
    const int mode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF color = GetTextColor(dc_);
    HGDIOBJ font = GetCurrentObject(dc_, OBJ_FONT);
    if (flags_ & 1) FillBox();
    for (const Line& line : t_->lines) {
      const LONG top = origin_.y + Pixels(line.top, ppiY_);
      const LONG bottom = origin_.y + Pixels(line.top + line.height, ppiY_);
      // Only upright lines can be culled by their top and bottom; once turned, a line no longer
      // lies where these values say. Lines run downwards, so the first one below the clip ends the
      // loop.
      if (degrees_ == 0) {
        if (bottom <= clip_.top) continue;
        if (top >= clip_.bottom) break;
      }
      if (!SelectionTouches(line)) {
        // Lines are in text order, so once one starts after the selection no later one can touch
        // it.
        if ((flags_ & 0x80000) && line.start > o_->selectionEnd) break;
        continue;
      }
      DrawLine(line, top, bottom);
    }
    SelectObject(dc_, font);
    SetTextColor(dc_, color);
    SetBkMode(dc_, mode);
    SetTextAlign(dc_, align);
    if (polygons_) {
      // The count is read before release() empties the pointer. From here the options own the
      // list, and txFreePolygons deletes it.
      o_->polygonCount = static_cast<LONG>(polygons_->polygons.size());
      o_->polygons = polygons_.release();
    }
  }

 private:
  // Units (16.16 inches) times pixels per inch (16.16) to whole pixels.
  static LONG Pixels(LONG units, LONG ppi) {
    // The product is 32.32, so it needs 64 bits; adding half of 2^32 rounds to nearest. Half an
    // inch (0x8000) at 96 pixels an inch gives 48.
    return static_cast<LONG>((int64_t{units} * ppi + (int64_t{1} << 31)) >> 32);
  }

  POINT Turned(LONG x, LONG y) const {
    POINT p{x, y};
    if (degrees_ == 0) return p;
    bxRotatePoint(degrees_, &p, centre_.x, centre_.y);
    return {p.x + shift_.x, p.y + shift_.y};
  }
  // A rectangle's bounds after turning.
  RECT Turned(const RECT& r) const {
    if (degrees_ == 0) return r;
    RECT out = r;
    bxRotateRect(degrees_, &out, nullptr, &centre_);
    OffsetRect(&out, shift_.x, shift_.y);
    return out;
  }

  bool SelectionTouches(const Line& line) const {
    if (!(flags_ & 0x80000)) return true;
    // selectionEnd is the last selected position, not one past it. An empty line counts as one
    // position long, so a selection can still touch it. A line starting at 11 with 10 characters
    // is touched by 20 to 25 but not by 21 to 25.
    return line.start <= o_->selectionEnd && line.start + std::max<LONG>(line.count, 1) > o_->selectionStart;
  }
  bool InSelection(LONG position) const {
    return position >= o_->selectionStart && position <= o_->selectionEnd;
  }

  void FillBox() {
    HBRUSH brush = CreateSolidBrush(o_->background);
    RECT box{};
    if (Intersect(&box, o_->box, clip_)) FillRect(dc_, &box, brush);
    DeleteObject(brush);
  }

  void DrawLine(const Line& line, LONG top, LONG bottom) {
    Line laid;
    // The line is laid out again to fill t_->cells with its cells; a line that fails to lay out is
    // left out.
    if (txLayoutLine(t_, line.start, line.top, &laid, false) < 0) return;
    // Working on a copy means that a layout made while the line is drawn cannot disturb the loop.
    const std::vector<Cell> cells = t_->cells;
    top_ = top;
    bottom_ = bottom;
    baseline_ = top + Pixels(line.ascent, ppiY_);
    // An upright line reaching past the clip's top or bottom makes Copy ask for ETO_CLIPPED and
    // Underline trim its bar.
    clipped_ = degrees_ == 0 && (top < clip_.top || bottom > clip_.bottom);
    LONG position = line.start;
    for (const Cell& cell : cells) {
      // A bullet takes up no text position; for selection it goes with the line's first character.
      if (!(cell.flags & kCellBullet)) ++position;
      const LONG at = (cell.flags & kCellBullet) ? line.start : position - 1;
      const bool linked = cell.format.link != 0;
      // Flag 0x20 draws linked text alone and drops bullets, 0x1000000 draws unlinked text alone,
      // and 0x80000 draws the selection alone.
      const bool skip = cell.advance == 0 || (cell.flags & kCellEnd) || ((flags_ & 0x20) && !linked) ||
                        ((flags_ & 0x1000000) && linked) || ((flags_ & 0x80000) && !InSelection(at)) ||
                        ((cell.flags & kCellBullet) && (flags_ & 0x20));
      const bool selected = (flags_ & 0x40000) && InSelection(at);
      // A skipped cell ends the run too, so a run never spans a gap. Flush does nothing when no
      // run is open.
      if (skip || !(cell.format == format_) || cell.yOffset != yOffset_ || selected != selected_ ||
          (cell.flags & kCellTab))
        Flush();
      if (skip) continue;
      if (cell.flags & kCellTab) {
        DrawTabFill(cell);
        continue;
      }
      // The first character fixes the look of the whole run and its start for the width. Bias 0
      // makes each run's first x round at plain one half.
      if (chars_.empty()) {
        format_ = cell.format;
        yOffset_ = cell.yOffset;
        selected_ = selected;
        startUnits_ = cell.x;
        bias_ = 0;
      }
      // One byte and one x are added together; Flush relies on both having the same length.
      chars_.push_back(static_cast<char>(cell.ch & 0xFF));
      xs_.push_back(PixelX(cell.x));
      endUnits_ = cell.x + cell.advance;
      if (chars_.size() >= runLimit_) Flush();
    }
    Flush();
  }

  // Turns 16.16 inches into 16.16 pixels, then rounds. The call updates bias_, so it must be made
  // once per character, from left to right.
  LONG PixelX(LONG units) { return RoundRunPixel((int64_t{units} * ppiX_) >> 16, &bias_); }

  void DrawTabFill(const Cell& cell) {
    // A tab without a fill character leaves blank space. A step of zero or less would also keep
    // the loop below from ending.
    if (cell.ch == ' ' || cell.ch == 0 || cell.fillStep <= 0) return;
    format_ = cell.format;
    yOffset_ = cell.yOffset;
    bias_ = 0;
    startUnits_ = cell.x;
    // Only whole steps are filled: an advance of 100 with a step of 30 gets three characters, at
    // 0, 30 and 60, and the last 10 stay empty.
    for (LONG x = cell.x; x + cell.fillStep <= cell.x + cell.advance; x += cell.fillStep) {
      chars_.push_back(static_cast<char>(cell.ch & 0xFF));
      xs_.push_back(PixelX(x));
      endUnits_ = x + cell.fillStep;
      if (chars_.size() >= runLimit_) {
        Flush();
        // The next piece starts where this one ended, so its width does not include characters
        // already drawn.
        startUnits_ = endUnits_;
        bias_ = 0;
      }
    }
    Flush();
  }

  COLORREF RunColor() const {
    // The link colour comes before the overall text colour, which comes before the format's own
    // entry; the hook sees only that last one. An entry that is not found draws black.
    if ((flags_ & 0x200) && format_.link != 0) return o_->linkColor;
    if (flags_ & 0x100) return o_->textColor;
    const ColorEntry* entry = txGetColor(t_, format_.color);
    if (entry == nullptr) return 0;
    qxTextContext* c = t_->context;
    return c->colorHook != nullptr ? c->colorHook(c->hookUser, entry->rgb, entry->user) : entry->rgb;
  }

  void Flush() {
    if (chars_.empty()) return;
    const LONG first = xs_.front();
    std::vector<INT> advances(xs_.size(), 0);
    // Advances are differences of rounded positions: 10, 17, 25 give 7, 8 and 0. The last stays 0
    // because no character follows it.
    for (size_t i = 0; i + 1 < xs_.size(); ++i) advances[i] = xs_[i + 1] - xs_[i];
    // Measured from the layout units, since the advances leave out the last character's width.
    const LONG widthPx = Pixels(endUnits_ - startUnits_, ppiX_);
    RECT run{origin_.x + first, top_, origin_.x + first + widthPx, bottom_};
    RECT shown{};
    // A run outside the clip is not drawn but still goes on to the clearing below.
    if (Intersect(&shown, Turned(run), clip_)) {
      HFONT previous = 0;
      if (txSelectRunFont(t_, dc_, &format_, &previous) != nullptr) {
        MatchEscapement();
        const COLORREF color = RunColor();
        const LONG x = origin_.x + first;
        const LONG y = baseline_ + Pixels(yOffset_, ppiY_);
        // The lighter copy goes up and left, the darker one down and right, both before the text
        // so that it covers their middle.
        if (emboss_ != 0 && (format_.attrs & 0x40)) {
          Copy(x - emboss_, y - emboss_, Shade(color, 0x7FFF), advances, shown, false, 0);
          Copy(x + emboss_, y + emboss_, Shade(color, -0x7FFF), advances, shown, false, 0);
        }
        if (shadows_ && (format_.attrs & 0x80)) {
          const COLORREF shadow = (flags_ & 0x400) ? o_->shadowColor : RGB(0, 0, 0);
          if ((flags_ & 0x200000) && o_->shadowBrush != 0)
            BrushCopy(x + o_->shadowX, y + o_->shadowY, o_->shadowBrush, advances, shown);
          else
            Copy(x + o_->shadowX, y + o_->shadowY, shadow, advances, shown, false, 0);
        }
        // Either flag leaves out the text itself and its underline, while emboss and shadow copies
        // are still drawn.
        if (!(flags_ & (2 | 8))) {
          const bool highlight = selected_ && !(flags_ & 0x100);
          const bool opaque = highlight || (flags_ & 0x800);
          const COLORREF back = highlight ? GetSysColor(COLOR_HIGHLIGHT) : o_->background;
          // A highlighted run takes the system colours instead of the fill brush.
          if ((flags_ & 0x8000) && o_->fillBrush != 0 && !highlight)
            BrushCopy(x, y, o_->fillBrush, advances, shown);
          else
            Copy(x, y, highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : color, advances, shown, opaque, back);
          // The bar is drawn after the text, because an opaque copy fills the run's box and could
          // cover it.
          const bool underline = (format_.attrs & 4) || ((flags_ & 0x40) && format_.link != 0);
          if (underline) Underline(x, widthPx, highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : color, shown);
        }
      }
    }
    // DrawLine takes an empty chars_ as the sign that a new run begins, so this happens on every
    // path.
    chars_.clear();
    xs_.clear();
  }

  // The run's font turned with the text, or upright when the text's angle
  // is ignored.
  void MatchEscapement() {
    HGDIOBJ current = GetCurrentObject(dc_, OBJ_FONT);
    LOGFONTA lf{};
    if (GetObjectA(current, sizeof lf, &lf) == 0) return;
    const LONG wanted = degrees_ * 10;
    if (lf.lfEscapement == wanted) return;
    lf.lfEscapement = lf.lfOrientation = wanted;
    // If no turned font can be had, the run keeps the one already selected. Draw puts the caller's
    // font back at the end.
    if (HFONT turned = txCachedFont(dc_, &lf)) SelectObject(dc_, turned);
  }

  void Copy(LONG x, LONG y, COLORREF color, const std::vector<INT>& advances, const RECT& shown, bool opaque,
            COLORREF back) {
    SetTextColor(dc_, color);
    UINT options = clipped_ ? ETO_CLIPPED : 0;
    // For turned text, shown is the bounding box of a slanted run; filling it would paint over
    // neighbouring text.
    if (opaque && degrees_ == 0) {
      SetBkColor(dc_, back);
      options |= ETO_OPAQUE;
    }
    const POINT at = Turned(x, y);
    if (polygons_) {
      Collect(at, advances);
      return;
    }
    ExtTextOutA(dc_, at.x, at.y, options, &shown, chars_.data(), static_cast<UINT>(chars_.size()), advances.data());
  }

  // The run's glyphs drawn into a path, flattened, each figure a closed
  // polygon.
  void Collect(POINT at, const std::vector<INT>& advances) {
    if (!BeginPath(dc_)) return;
    // Neither options nor a rectangle are passed, so the path holds the glyphs alone.
    ExtTextOutA(dc_, at.x, at.y, 0, nullptr, chars_.data(), static_cast<UINT>(chars_.size()), advances.data());
    if (!EndPath(dc_) || !FlattenPath(dc_)) {
      AbortPath(dc_);
      return;
    }
    // The first call asks only for the number of points; a failure gives -1, which the max turns
    // into an empty buffer.
    const int n = GetPath(dc_, nullptr, nullptr, 0);
    std::vector<POINT> points(static_cast<size_t>(std::max(n, 0)));
    std::vector<BYTE> types(points.size());
    if (n <= 0 || GetPath(dc_, points.data(), types.data(), n) != n) {
      AbortPath(dc_);
      return;
    }
    AbortPath(dc_);
    auto& out = polygons_->polygons;
    // Repeats the first point at the end unless it is there already: a square of four points gets
    // a fifth. A figure of a single point is left alone.
    auto close = [&out] {
      if (!out.empty() && out.back().size() > 1 &&
          (out.back().front().x != out.back().back().x || out.back().front().y != out.back().back().y))
        out.back().push_back(out.back().front());
    };
    for (size_t i = 0; i < points.size(); ++i) {
      if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO) {
        close();
        out.emplace_back();
      }
      if (out.empty()) out.emplace_back();
      out.back().push_back(points[i]);
    }
    close();
  }

  // The brush's pattern inside the glyphs: the glyphs' path filled with it,
  // or, on raster devices, the run's box inverted with the brush, the glyphs
  // drawn black, and the box inverted again.
  void BrushCopy(LONG x, LONG y, HBRUSH brush, const std::vector<INT>& advances, const RECT& shown) {
    // Selected first because both FillPath and PatBlt use the current brush. The brush stays the
    // caller's; only the selection is undone.
    HGDIOBJ old = SelectObject(dc_, brush);
    if (pathFills_ && !polygons_) {
      const POINT at = Turned(x, y);
      if (BeginPath(dc_)) {
        ExtTextOutA(dc_, at.x, at.y, 0, nullptr, chars_.data(), static_cast<UINT>(chars_.size()), advances.data());
        if (EndPath(dc_)) FillPath(dc_);
        else AbortPath(dc_);
      }
      SelectObject(dc_, old);
      return;
    }
    // PATINVERT is an exclusive or, so both calls must cover the same box. With background 0xF0
    // and pattern 0x3C the first gives 0xCC; the second turns it back to 0xF0, while black glyph
    // pixels become 0x3C.
    PatBlt(dc_, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, PATINVERT);
    Copy(x, y, RGB(0, 0, 0), advances, shown, false, 0);
    PatBlt(dc_, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, PATINVERT);
    SelectObject(dc_, old);
  }

  // The bar lies max(1, p / 180) pixels below the baseline and is
  // max(1, p / 80) pixels thick, p being the vertical pixels per inch.
  void Underline(LONG x, LONG widthPx, COLORREF color, const RECT& shown) {
    // At 96 pixels an inch the bar is 1 below and 1 thick; at 600 it is 3 below and 7 thick.
    const LONG p = (ppiY_ + 0x8000) >> 16;
    const LONG below = std::max<LONG>(1, p / 180);
    const LONG thick = std::max<LONG>(1, p / 80);
    const LONG y = baseline_ + Pixels(yOffset_, ppiY_) + below;
    RECT bar{x, y, x + widthPx + 1, y + thick};
    if (clipped_ && !Intersect(&bar, bar, shown)) return;
    if (polygons_) {
      // The first corner is repeated so that the bar is closed like the glyph figures from
      // Collect.
      polygons_->polygons.push_back({Turned(bar.left, bar.top), Turned(bar.right, bar.top), Turned(bar.right, bar.bottom),
                                     Turned(bar.left, bar.bottom), Turned(bar.left, bar.top)});
      return;
    }
    HBRUSH brush = CreateSolidBrush(color);
    if (degrees_ == 0) {
      FillRect(dc_, &bar, brush);
    } else {
      const POINT corners[4] = {Turned(bar.left, bar.top), Turned(bar.right, bar.top), Turned(bar.right, bar.bottom),
                                Turned(bar.left, bar.bottom)};
      HGDIOBJ oldBrush = SelectObject(dc_, brush);
      // Without the null pen, Polygon would add an outline and thicken the bar.
      HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
      Polygon(dc_, corners, 4);
      SelectObject(dc_, oldPen);
      SelectObject(dc_, oldBrush);
    }
    // The brush has to be out of the device context before it is deleted, hence the selections
    // restored above.
    DeleteObject(brush);
  }

  qxTextInstance* t_;
  txDrawOptions* o_;
  HDC dc_;
  DWORD flags_;
  std::unique_ptr<txPolygonList> polygons_;
  bool pathFills_ = false;
  size_t runLimit_ = 32000;
  LONG ppiX_ = 0;
  LONG ppiY_ = 0;
  POINT origin_{};
  LONG degrees_ = 0;
  POINT centre_{};
  POINT shift_{};
  RECT clip_{};
  bool shadows_ = false;
  LONG emboss_ = 1;
  LONG top_ = 0, bottom_ = 0, baseline_ = 0;
  bool clipped_ = false;
  CharFormat format_;
  LONG yOffset_ = 0;
  bool selected_ = false;
  LONG startUnits_ = 0, endUnits_ = 0;
  LONG bias_ = 0;
  std::string chars_;
  std::vector<LONG> xs_;
};

}  // namespace
}  // namespace tx

extern "C" void txFreePolygons(txDrawOptions* options) {
  // Clearing pointer and count makes a second call on the same options do nothing.
  if (options == nullptr) return;
  delete options->polygons;
  options->polygons = nullptr;
  options->polygonCount = 0;
}

extern "C" void txDrawText(void* instance, txDrawOptions* options) {
  qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || options == nullptr || options->dc == 0) return;
  // Bit 1 marks a layout still to be done. It is done here because the painter reads t->lines as
  // they stand.
  if (t->layoutFlags & 1) {
    t->layoutFlags &= ~1u;
    tx::RebuildLines(t);
  }
  tx::Painter(t, options).Draw();
}
