// The pictograph edit window's arithmetic without a window: where its
// indicator strip and drawing lie, the mapping between window pixels and
// the drawing's page coordinates, the level a point gives, the handle under
// a point, and how a drag moves a rectangle's edges.
#pragma once

#include <platform/types.h>

// The full level: the drawing stands for all of the value.
constexpr LONG kPictographFullLevel = 1024;

struct bxPictographEditLayout {
  RECT strip{};  // the indicator strip, 5 pixels at the left (vertical) or top edge
  RECT area{};   // where the drawing goes, before it is fitted to the page's proportions
};

// The client rectangle shrunk by 4 pixels; the strip takes the first 5 of
// its left (vertical) or top edge, the drawing what lies 6 pixels past it.
bxPictographEditLayout LayOutPictographEdit(const RECT& client, bool vertical);

// Page coordinate to window pixel over the inner rectangle and back; the
// frame is the page's coordinate space. (Any two spaces map so, where the
// frame in the first is the inner rectangle in the second.)
POINT PageToWindow(POINT page, const RECT& frame, const RECT& inner);
POINT WindowToPage(POINT window, const RECT& frame, const RECT& inner);
RECT PageRectToWindow(const RECT& page, const RECT& frame, const RECT& inner);
RECT WindowRectToPage(const RECT& window, const RECT& frame, const RECT& inner);
// A distance in window pixels as one in page coordinates.
POINT WindowDistanceToPage(POINT distance, const RECT& frame, const RECT& inner);

// The level (0-1024) of the point, kept inside the inner rectangle: from the
// bottom up (vertical) or from the left (horizontal).
LONG LevelAtPoint(POINT point, const RECT& inner, bool vertical);
// Where the level line lies: a y (vertical) or an x (horizontal).
LONG LevelLinePosition(LONG level, const RECT& inner, bool vertical);

// The handle (0-7) whose 5 by 5 box holds the point; -1 for none.
int HandleAtPoint(POINT point, const POINT (&handles)[8]);
// The handle's corner box as a rectangle, for painting and hit testing.
RECT HandleBox(POINT handle);

// The point kept inside the rectangle (its right and bottom edges included).
POINT KeepInside(POINT point, const RECT& rect);

// A handle drag: the start rectangle with the handle's edges moved by the
// distance (handles 0, 3, 5 the left edge, 2, 4, 7 the right, 0-2 the top,
// 5-7 the bottom). With `keepProportions` a corner handle keeps the start
// rectangle's proportions. With limits (a crop) the edges stay inside them
// and never pass the opposite edge.
RECT DragHandleEdges(const RECT& start, int handle, POINT distance, bool keepProportions, const RECT* limits);

// A selection move: the distance, along the axis the mouse moved further
// when `oneAxis`, limited so that the rectangle stays inside the bounds.
POINT LimitMove(const RECT& rect, POINT distance, bool oneAxis, const RECT& bounds);
