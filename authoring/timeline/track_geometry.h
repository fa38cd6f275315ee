// The track window's layout: its metrics, the named part rectangles that
// painting, hit testing and scrolling share, the time <-> pixel mapping at
// the zoom, and the horizontal scroll limits.
#pragma once

#include <platform/types.h>

// Part codes of GetPartRect.
enum : int {
  kPartModeButton = 1,
  kPartHeader = 2,
  kPartVScroll = 3,
  kPartIcon = 4,
  kPartBar = 5,
  kPartIconColumn = 6,
  kPartBarsColumn = 7,
  kPartHeaderRow = 8,
  kPartRuler = 9,
  kPartHScroll = 18,
  kPartRows = 19,
  kPartBelowHeader = 20,
  kPartMarkerStrip = 21,
  kPartMarker = 22,
};

// Window style bits of the track window.
constexpr DWORD kTrackStyleNoHeader = 1;
constexpr DWORD kTrackStyleCompact = 2;

struct bxTrackGeometry {
  // Metrics (pixels).
  int buttonSize = 24;
  int headerHeight = 24;
  int marginLeft = 0, marginTop = 2, marginRight = 0, marginBottom = 0;
  int rowHeight = 20;
  int rowGap = 4;
  int vScrollWidth = 14;
  int hScrollHeight = 14;
  // What the style shows.
  BOOL header = TRUE, vScroll = TRUE, icons = TRUE, hScroll = TRUE;
  // Client size and vertical offset inside the first visible row.
  int width = 0, height = 0;
  int vOffset = 0;
  // The time scale.
  LONG duration = 15000;
  LONG pixelLength = 100;
  LONG scroll = 0;

  // Takes the flags and the smaller header of the style bits.
  void ApplyStyle(DWORD style);
  int TopOfRows() const;
  // A part's rectangle; `row` is the track's row (-1: none, an empty
  // rectangle), `level` its nesting, `markerX` a marker's position.
  RECT Part(int part, int row = 0, int level = 0, int markerX = 0) const;
  int RowTop(int row) const { return TopOfRows() + row * (rowHeight + rowGap) - vOffset; }
  // The row under y counting from the first visible one; may be negative.
  int RowAt(int y) const;

  int TimeToX(LONG ms) const;
  LONG XToTime(int x) const;
  // The pixel length of the whole slide for a zoom (-1 Fit), in ms or in
  // ten-thousandths of the duration.
  LONG PixelLengthFor(LONG zoom, BOOL percent) const;
  // Takes a new pixel length, rescaling the scroll position or resetting it
  // when the slide fits.
  void SetPixelLength(LONG length);
  // The scroll position's greatest value: no space after the slide's end.
  LONG MaxScroll() const;
  void ClampScroll();
  // Times at the left and right edges of the bar area.
  void VisibleRange(LONG* start, LONG* end) const;
  // The scroll position that puts a time in the middle.
  LONG ScrollToCenter(LONG ms) const;
};

int RectWidth(const RECT& r);
int RectHeight(const RECT& r);
BOOL RectHolds(const RECT& r, int x, int y);
