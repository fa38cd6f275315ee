/*
 * Turns ANSI text into glyph pixels or path outlines at device positions. A caller decodes the
 * bytes with DecodeAnsi, realises the font with DcFont, and gets one device advance per character
 * from DeviceAdvances or AdvancesFromDx. These go in a TextRun to DrawTextRun, which blends glyphs
 * and fills backgrounds and lines, or to OutlineTextRun, which extends the DC's path. Both find
 * the pen's start through RunOrigin and turn text space with Orientation. They index characters
 * and advances with one counter, so the advances must be at least as many as the characters.
 */
#include "gdi/text_run.h"

#include "gdi/blend.h"
#include "gdi/coords.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

#include <platform/core.h>
#include <platform/gdi/paths.h>
#include <platform/gdi/text.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace platform::gdi {

namespace {

// Converts the magnitude and puts the sign back, so -5 and 5 give mirrored results however the
// scale rounds. The negation needs a length above INT_MIN.
int SignedToDeviceX(const DeviceContext& dc, int length) {
  return length < 0 ? -LengthToDeviceX(dc, -length) : LengthToDeviceX(dc, length);
}

// Rectangles that do not meet come out inverted (left >= right or top >= bottom); FillRect tests
// for that before it paints.
RECT Intersect(RECT a, const RECT& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a;
}

// Coordinates are relative to device_origin, with right and bottom exclusive.
void FillRect(DeviceContext& dc, RECT r, COLORREF color, const RECT* clip) {
  const Surface* surface = dc.surface();
  if (!surface) return;
  if (clip) r = Intersect(r, *clip);
  // Rows and columns off the surface draw nothing: skip them rather than
  // visit each one of a huge opaque rectangle.
  const POINT o = dc.device_origin;
  // The surface's bounds are shifted into the DC's coordinates: with a surface 100 wide and an
  // origin at x = 30, the visible columns are -30 up to 70.
  r = Intersect(r, RECT{-o.x, -o.y, surface->width() - o.x, surface->height() - o.y});
  if (r.left >= r.right || r.top >= r.bottom) return;
  Paint paint;
  paint.value = DeviceValue(dc, color);
  // R2_COPYPEN is passed outright, not the DC's drawing mode, so backgrounds and bars replace what
  // lies under them.
  for (int y = r.top; y < r.bottom; ++y) PaintSpan(dc, y, r.left, r.right, paint, R2_COPYPEN);
}

// Text space (u along the baseline, v downwards from it) to device space
// turned counter-clockwise by the escapement; quarter turns stay exact.
class Orientation {
 public:
  // The angle is in tenths of a degree. The remainder keeps the sign of a negative escapement,
  // hence the added turn: -900 becomes 2700.
  explicit Orientation(int escapement) {
    angle_ = escapement % 3600;
    if (angle_ < 0) angle_ += 3600;
    const double radians = angle_ * M_PI / 1800.0;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    // The cosine of a quarter turn comes out as a tiny non-zero number in floating point; rounding
    // makes both factors exactly -1, 0 or 1, so the corners of a box stay on whole pixels.
    if (angle_ % 900 == 0) {
      cos_ = std::round(cos_);
      sin_ = std::round(sin_);
    }
  }
  int angle() const { return angle_; }
  bool quarter() const { return angle_ % 900 == 0; }
  // Keeps fractions for path outlines, where rounding each control point would distort the curves.
  PathPoint MapExact(POINT origin, double u, double v) const {
    return {origin.x + u * cos_ + v * sin_, origin.y - u * sin_ + v * cos_};
  }
  // Device y grows downwards, so a positive u at 900 goes up: u = 10, v = 3 lands at (x + 3, y -
  // 10).
  POINT Map(POINT origin, double u, double v) const {
    return POINT{origin.x + static_cast<LONG>(std::lround(u * cos_ + v * sin_)),
                 origin.y + static_cast<LONG>(std::lround(-u * sin_ + v * cos_))};
  }
  // Fills the text-space box [u0, u1) x [v0, v1) from a baseline origin.
  void FillBox(DeviceContext& dc, POINT origin, int u0, int u1, int v0, int v1, COLORREF color,
               const RECT* clip) const {
    // A run whose advances sum to zero or less gets no background and no lines.
    if (u0 >= u1 || v0 >= v1) return;
    const POINT corners[4] = {Map(origin, u0, v0), Map(origin, u1, v0), Map(origin, u1, v1), Map(origin, u0, v1)};
    // A quarter turn keeps the box upright but moves its corners about, so the smallest and
    // largest coordinates are looked up again; otherwise FillRect would see an inverted rectangle.
    if (quarter()) {
      RECT box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
      for (const POINT& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
      }
      FillRect(dc, box, color, clip);
      return;
    }
    // At other angles the box is a slanted polygon, which is broken into upright rectangles that
    // FillRect can clip and paint.
    const Region region = Region::FromPolygon(corners, 4, ALTERNATE);
    for (const RECT& r : region.rects()) FillRect(dc, r, color, clip);
  }

 private:
  int angle_ = 0;
  double cos_ = 1;
  double sin_ = 0;
};

// The coverage holds one byte per pixel, width times height of them. The glyph's x and y are
// offsets from the pen, already in device pixels.
void BlendGlyph(DeviceContext& dc, const Glyph& glyph, POINT pen, const BlendInk& ink, const RECT& clip) {
  const std::span<const uint8_t> coverage(glyph.coverage.data(),
                                          static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
  BlendBlock(dc, POINT{pen.x + glyph.x, pen.y + glyph.y}, glyph.width, coverage, ink, clip);
}

}  // namespace

// The byte counts of the result add up to text.size(); AdvancesFromDx depends on this when it
// walks a distance array that has one entry per byte.
std::vector<TextChar> DecodeAnsi(std::string_view text) {
  std::vector<TextChar> chars;
  chars.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const BYTE first = static_cast<BYTE>(text[i]);
    // Every ANSI code page of the system keeps ASCII as it is.
    if (first < 0x80) {
      chars.push_back(TextChar{first, 1});
      ++i;
      continue;
    }
    // A lead byte at the very end has no partner, so it is converted alone rather than reading
    // past the text.
    const int bytes = IsDBCSLeadByte(first) && i + 1 < text.size() ? 2 : 1;
    WCHAR wide[2] = {0, 0};
    const int made = MultiByteToWideChar(CP_ACP, 0, text.data() + i, bytes, wide, 2);
    TextChar c;
    // A failed conversion keeps the raw byte as the code, so the character still takes its place
    // in the run.
    c.code = made > 0 ? wide[0] : static_cast<BYTE>(text[i]);
    c.bytes = bytes;
    chars.push_back(c);
    i += static_cast<size_t>(bytes);
  }
  return chars;
}

// With no font selected, a zeroed LOGFONTA is realised.
std::shared_ptr<FontInstance> DcFont(DeviceContext& dc) {
  const Font* font = ObjectAs<Font>(dc.state.font, OBJ_FONT);
  LOGFONTA logfont = font ? font->logfont : LOGFONTA{};
  const LONG height = logfont.lfHeight;
  // The sign is kept because it carries meaning: negative asks for a character height, positive
  // for a cell height. The smallest LONG has no positive counterpart, so it is left unscaled.
  if (height != 0 && height != std::numeric_limits<LONG>::min())
    logfont.lfHeight = height < 0 ? -LengthToDeviceY(dc, -height) : LengthToDeviceY(dc, height);
  // A small font may scale down to zero, which would ask for the default height; one pixel of the
  // same sign is used instead.
  if (height != 0 && logfont.lfHeight == 0) logfont.lfHeight = height < 0 ? -1 : 1;
  if (logfont.lfWidth > 0) logfont.lfWidth = LengthToDeviceX(dc, logfont.lfWidth);
  return RealizeFont(logfont);
}

std::vector<int> DeviceAdvances(DeviceContext& dc, const TextSpacing& spacing, FontInstance& font,
                                std::span<const TextChar> chars) {
  std::vector<int> advances;
  advances.reserve(chars.size());
  // Both extras are scaled once, before the loop. The break extra is the total for the line and is
  // divided in device pixels, so the shares add up to it without a rounding loss.
  const int extra = SignedToDeviceX(dc, spacing.char_extra);
  const int break_extra = SignedToDeviceX(dc, spacing.break_extra);
  const char32_t break_char = font.metrics().tmBreakChar;
  int breaks_seen = 0;
  for (const TextChar& c : chars) {
    int advance = font.advance(c.code) + extra;
    // A break_extra of 7 over 3 breaks gives 3, 2, 2; -7 gives -3, -2, -2. Testing the count first
    // also keeps the division from dividing by zero.
    if (spacing.break_count > 0 && c.code == break_char) {
      // The remainder goes one unit at a time to the first breaks.
      advance += break_extra / spacing.break_count +
                 (breaks_seen < std::abs(break_extra % spacing.break_count) ? (break_extra < 0 ? -1 : 1) : 0);
      ++breaks_seen;
    }
    advances.push_back(advance);
  }
  return advances;
}

// Scales the running sum instead of the single distances, so rounding errors do not pile up. At
// 1.5 pixels per unit, distances 3 and 3 reach 4.5 and 9; if 4.5 rounds to 5 the advances are 5
// and 4, where scaling them apart would give 10 in total.
std::vector<int> AdvancesFromDx(const DeviceContext& dc, std::span<const TextChar> chars, const INT* dx) {
  std::vector<int> advances;
  advances.reserve(chars.size());
  long long logical = 0;
  int device = 0;
  size_t byte = 0;
  for (const TextChar& c : chars) {
    // A two-byte character takes the sum of both its entries, so dx must hold as many entries as
    // the text has bytes.
    for (int b = 0; b < c.bytes; ++b) logical += dx[byte++];
    // Half the int range leaves room for the negation in SignedToDeviceX.
    const int clamped = static_cast<int>(std::clamp<long long>(logical, INT_MIN / 2, INT_MAX / 2));
    const int next = SignedToDeviceX(dc, clamped);
    advances.push_back(next - device);
    device = next;
  }
  return advances;
}

// Subtracting the converted zero point cancels the window and viewport origins, and the absolute
// value drops the sign of a mirrored axis.
int LogicalX(const DeviceContext& dc, int device_length) {
  return std::abs(ToLogical(dc, POINT{device_length, 0}).x - ToLogical(dc, POINT{0, 0}).x);
}

int LogicalY(const DeviceContext& dc, int device_length) {
  return std::abs(ToLogical(dc, POINT{0, device_length}).y - ToLogical(dc, POINT{0, 0}).y);
}

namespace {

// The run's total advance and the pen's start on the baseline, from the
// reference point and the alignment.
POINT RunOrigin(const Orientation& orientation, const TEXTMETRICA& tm, const TextRun& run, int* total) {
  // Summed in 64 bits, since many large advances could overflow an int; the total is then clamped
  // to a quarter of the range to leave room for later arithmetic.
  long long sum = 0;
  for (int a : run.advances) sum += a;
  *total = static_cast<int>(std::clamp<long long>(sum, INT_MIN / 4, INT_MAX / 4));
  // TA_CENTER includes the TA_RIGHT bit, so centring must be tested first and against its full
  // mask.
  int start = 0;
  if ((run.align & TA_CENTER) == TA_CENTER)
    start = -*total / 2;
  else if (run.align & TA_RIGHT)
    start = -*total;
  // TA_BASELINE likewise includes TA_BOTTOM. With ascent 12 and descent 3, the baseline lies 12
  // below the reference for top alignment, on it for baseline and 3 above it for bottom.
  int drop = tm.tmAscent;
  if ((run.align & TA_BASELINE) == TA_BASELINE)
    drop = 0;
  else if (run.align & TA_BOTTOM)
    drop = -tm.tmDescent;
  return orientation.Map(run.reference, start, drop);
}

}  // namespace

void OutlineTextRun(DeviceContext& dc, FontInstance& font, int escapement, const TextRun& run) {
  const Orientation orientation(escapement);
  int total = 0;
  const POINT origin = RunOrigin(orientation, font.metrics(), run, &total);
  Path& path = dc.path;
  long long pen = 0;
  // Curve points arrive one per call; three of them (two controls and the end) make one BezierTo.
  std::vector<PathPoint> controls;
  for (size_t i = 0; i < run.chars.size(); ++i) {
    // The pen offset is added to u before the turn, so a slanted run advances along its own
    // baseline.
    const double at = static_cast<double>(pen);
    font.Outline(run.chars[i].code, [&](int type, double u, double v) {
      const PathPoint p = orientation.MapExact(origin, at + u, v);
      switch (type) {
        case PT_MOVETO: path.MoveTo(p); break;
        case PT_LINETO: path.LineTo(p); break;
        case PT_BEZIERTO:
          controls.push_back(p);
          if (controls.size() == 3) {
            path.BezierTo(controls[0], controls[1], controls[2]);
            controls.clear();
          }
          break;
        case PT_CLOSEFIGURE: path.CloseFigure(); break;
        default: break;
      }
    });
    pen += run.advances[i];
  }
}

// Paints from back to front: opaque rectangle, character background, glyphs, then underline and
// strikeout. A different order would cover the text.
POINT DrawTextRun(DeviceContext& dc, FontInstance& font, int escapement, const TextRun& run) {
  DrawnBatch batch(dc);
  const Orientation orientation(escapement);
  const TEXTMETRICA& tm = font.metrics();
  int total = 0;
  const POINT origin = RunOrigin(orientation, tm, run, &total);

  // Clipping needs both the flag and a rectangle; the flag with a null rectangle clips nothing.
  const RECT* clip = run.options & ETO_CLIPPED ? run.rect : nullptr;
  // No clip is passed, because the clip could only be this same rectangle.
  if ((run.options & ETO_OPAQUE) && run.rect) FillRect(dc, *run.rect, dc.state.bk_color, nullptr);
  if (dc.state.bk_mode == OPAQUE)
    orientation.FillBox(dc, origin, 0, total, -tm.tmAscent, tm.tmDescent, dc.state.bk_color, clip);

  // Without a clip, a rectangle of half the int range stands for "everywhere".
  const RECT glyph_clip = clip ? *clip : RECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  const COLORREF color = dc.state.text_color;
  const BlendInk ink = InkOf(dc, color);
  long long pen = 0;
  for (size_t i = 0; i < run.chars.size(); ++i) {
    // The glyph is asked for at the run's angle, so here just its pen position is turned.
    const Glyph& glyph = font.glyph(run.chars[i].code, orientation.angle());
    // A glyph without coverage, such as a blank, draws nothing but still moves the pen below.
    if (!glyph.coverage.empty())
      BlendGlyph(dc, glyph, orientation.Map(origin, static_cast<double>(pen), 0), ink, glyph_clip);
    pen += run.advances[i];
  }
  if (tm.tmUnderlined)
    orientation.FillBox(dc, origin, 0, total, font.underline_top(), font.underline_top() + font.underline_thickness(),
                        color, clip);
  if (tm.tmStruckOut)
    orientation.FillBox(dc, origin, 0, total, font.strikeout_top(),
                        font.strikeout_top() + font.strikeout_thickness(), color, clip);
  // With a total of 40, left alignment ends 40 along the baseline direction, right alignment 40
  // back, and centring at the reference itself. The offset across the baseline is 0, so the point
  // stays level with the reference.
  return orientation.Map(run.reference, (run.align & TA_CENTER) == TA_CENTER ? 0 : (run.align & TA_RIGHT ? -total : total),
                         0);
}

void FillBar(DeviceContext& dc, RECT bar, COLORREF color, const RECT* clip) { FillRect(dc, bar, color, clip); }

}  // namespace platform::gdi
