// Image maps of item pictures: click regions as AREA tags whose coordinates
// follow the picture's size on the page.
#pragma once

#include "webexport/html_tags.h"

#include <string>
#include <vector>

// One click region of an item, relative to the item's corner.
struct expClickRegion {
  int kind = 0;  // 1 polygon, 2 ellipse, else a rectangle
  RECT rect{};
  std::vector<POINT> points;  // the polygon's points
  std::string href;           // the link's HREF attribute text, empty for none
};

// The map name of a picture file: its name after the last separator, then "MAP".
std::string expMapName(const std::string& pictureFile);

// Writes the MAP of `regions` for a picture shown `pictureWidth` x
// `pictureHeight` of an item `itemWidth` x `itemHeight`: every coordinate
// is scaled by the same rule, a circle is written as centre and radius.
LONG expWriteImageMap(expHtmlWriter& out, const std::string& mapName, const std::vector<expClickRegion>& regions,
                      int pictureWidth, int pictureHeight, int itemWidth, int itemHeight);

// The HREF text of a web address: blanks and tabs trimmed, every '"' made
// '\'', the rest escaped for the quoted attribute.
std::string expAddressHref(const std::string& address);
