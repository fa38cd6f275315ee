/*
 * Turns metrics, style flags and client size into rectangles, and times into pixels and back.
 * Nothing is cached: Part works from the current fields, and the time functions take their origin
 * and width from its rectangles, so a resize or style change counts from the next call. A zoom
 * goes through PixelLengthFor, SetPixelLength and then ClampScroll, because SetPixelLength
 * rescales the scroll position without limiting it.
 */
#include "timeline/track_geometry.h"

#include <platform/core.h>

#include <algorithm>

namespace {

RECT Make(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

}  // namespace

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }
// The right and bottom edges are outside, so touching parts share no point and an empty rectangle
// holds none.
BOOL RectHolds(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? TRUE : FALSE;
}

void bxTrackGeometry::ApplyStyle(DWORD style) {
  const BOOL compact = (style & kTrackStyleCompact) != 0;
  header = (style & kTrackStyleNoHeader) == 0;
  vScroll = hScroll = icons = !compact;
  if (compact) {
    buttonSize = 18;
    headerHeight = 18;
  }
}

int bxTrackGeometry::TopOfRows() const { return marginTop + (header ? headerHeight + rowGap + 2 : 0); }

int bxTrackGeometry::RowAt(int y) const {
  const int offset = y + vOffset - TopOfRows();
  const int pitch = rowHeight + rowGap;
  // Rounds down below zero too: with a pitch of 24, offset -1 gives row -1 and -25 gives -2, where
  // plain division would put -1 in row 0. The gap under a row counts as that row.
  return offset >= 0 ? offset / pitch : -1 - (-offset - 1) / pitch;
}

RECT bxTrackGeometry::Part(int part, int row, int level, int markerX) const {
  const int W = width, H = height;
  const int rowsBottom = H - marginBottom - (hScroll ? hScrollHeight + 2 : 0) - 2;
  const int barRight = W - marginRight - (vScroll ? vScrollWidth + 4 : 10);
  // With the default metrics bars start at 42 beside icons; the deepest icon, capped at 8 levels,
  // ends at 40.
  const int barLeft = icons ? marginLeft + 4 + rowHeight + 18 : header ? marginLeft + 4 + buttonSize + 8 : marginLeft + 4;
  switch (part) {
    case kPartModeButton: {
      const int top = marginTop + (headerHeight - buttonSize) / 2;
      return Make(marginLeft, top, marginLeft + buttonSize, top + buttonSize);
    }
    case kPartHeader:
      return Make(marginLeft + buttonSize, marginTop, W - marginRight, marginTop + headerHeight);
    case kPartVScroll: {
      const int left = W - marginRight - vScrollWidth - 2;
      const int top = marginTop + (header ? headerHeight + 2 : 0);
      return Make(left, top, left + vScrollWidth, H - marginBottom - (hScroll ? hScrollHeight : 0) - 2);
    }
    case kPartIcon: {
      if (row < 0) return Make(0, 0, 0, 0);
      const int left = marginLeft + 4 + 2 * std::min(level, 8);
      const int top = RowTop(row);
      return Make(left, top, left + rowHeight, top + rowHeight);
    }
    case kPartBar: {
      if (row < 0) return Make(0, 0, 0, 0);
      const int top = RowTop(row);
      return Make(barLeft, top, barRight, top + rowHeight);
    }
    case kPartIconColumn:
      return Make(marginLeft + 4, TopOfRows(), marginLeft + 4 + 16, rowsBottom);
    case kPartBarsColumn: {
      const int left = icons ? marginLeft + 22 : header ? marginLeft + buttonSize + 12 : marginLeft + 4;
      return Make(left, TopOfRows(), barRight, rowsBottom);
    }
    case kPartHeaderRow:
      return Make(marginLeft, marginTop, W - marginRight, marginTop + headerHeight);
    case kPartRuler:
      return Make(barLeft + 3, marginTop + 2, barRight - 3, marginTop + headerHeight - 2);
    case kPartHScroll: {
      const int top = H - marginBottom - hScrollHeight - 2;
      return Make(marginLeft + 2, top, W - marginRight - (vScroll ? vScrollWidth : 10) - 2, top + hScrollHeight);
    }
    case kPartRows:
      return Make(marginLeft + 4, TopOfRows(), barRight, rowsBottom);
    case kPartBelowHeader:
      return Make(marginLeft, marginTop + (header ? headerHeight : 0), W - marginRight, H - marginBottom);
    case kPartMarkerStrip: {
      const int top = marginTop + headerHeight - 12;
      return Make(barLeft + 3, top, barRight - 3, top + 7);
    }
    case kPartMarker: {
      const RECT strip = Part(kPartMarkerStrip);
      // A marker scrolled out of the strip gets an empty rectangle, so it cannot be hit.
      if (markerX < strip.left || markerX >= strip.right) return Make(0, 0, 0, 0);
      return Make(markerX - 3, strip.top, markerX + 4, strip.bottom);
    }
    default:
      return Make(0, 0, 0, 0);
  }
}

int bxTrackGeometry::TimeToX(LONG ms) const {
  // MulDiv returns -1 for a zero divisor; without a duration all times sit at the slide's start
  // instead.
  if (duration <= 0) return Part(kPartRuler).left - scroll;
  return Part(kPartRuler).left + MulDiv(ms, pixelLength, duration) - scroll;
}

// Not clamped: an x before the slide's start gives a negative time.
LONG bxTrackGeometry::XToTime(int x) const {
  if (pixelLength <= 0) return 0;
  return MulDiv(scroll + x - Part(kPartRuler).left, duration, pixelLength);
}

LONG bxTrackGeometry::PixelLengthFor(LONG zoom, BOOL percent) const {
  const int w = RectWidth(Part(kPartRuler));
  if (zoom <= 0) return std::max(w, 1);
  // A 600 pixel ruler showing 5000 of 15000 ms needs 1800 pixels for the slide; at least 1 keeps
  // later divisions valid.
  return std::max(MulDiv(w, percent ? 10000 : duration, zoom), 1);
}

void bxTrackGeometry::SetPixelLength(LONG length) {
  const int w = RectWidth(Part(kPartRuler));
  // Keeps the time at the left edge: scroll 100 at length 1200 becomes 200 at 2400. It needs the
  // old pixelLength, so that is replaced last.
  if (length > w && pixelLength > 0) scroll = MulDiv(scroll, length, pixelLength);
  else scroll = 0;
  pixelLength = length;
}

LONG bxTrackGeometry::MaxScroll() const { return std::max<LONG>(pixelLength - RectWidth(Part(kPartRuler)), 0); }

void bxTrackGeometry::ClampScroll() { scroll = std::max<LONG>(0, std::min(scroll, MaxScroll())); }

void bxTrackGeometry::VisibleRange(LONG* start, LONG* end) const {
  if (pixelLength <= 0) {
    *start = *end = 0;
    return;
  }
  *start = MulDiv(scroll, duration, pixelLength);
  *end = MulDiv(RectWidth(Part(kPartMarkerStrip)) + scroll, duration, pixelLength);
}

LONG bxTrackGeometry::ScrollToCenter(LONG ms) const {
  LONG start = 0, end = 0;
  VisibleRange(&start, &end);
  // Only the low end is limited. Near the slide's end the result can exceed MaxScroll, which
  // ClampScroll corrects.
  const LONG t = std::max<LONG>(ms - (end - start) / 2, 0);
  return duration > 0 ? MulDiv(t, pixelLength, duration) : 0;
}
