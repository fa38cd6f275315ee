// Slides of the static export as flat lists of export items: items that
// overlap nothing stand alone, components and animated actors are moved to
// a free place, and whatever still overlaps is gathered into group pictures
// drawn by the slide renderer. The presentation itself is left unchanged.
#pragma once

#include "model/records.h"

#include <vector>

// One cell's worth of a page: a single item, or the members of a group
// picture painted together inside `rect`.
struct expExportItem {
  std::vector<qxItem*> items;
  RECT rect{};          // the area it covers on the page
  bool group = false;   // drawn from several items clipped to rect
  bool moved = false;   // placed apart from its own position
  int line = -1;        // a text's laid-out line standing alone, -1 for the whole item
};

struct expExportSlide {
  qxPage* page = nullptr;
  qxItem* background = nullptr;  // the slide's or its master's background item
  qxItem* pageSound = nullptr;   // the one sound the page plays by itself
  RECT slideRect{};
  std::vector<expExportItem> items;
};

// The page rectangle of a slide (640 x 480 without a page setup).
RECT expSlideRect(const qxPage* page);

// An actor item whose actor has more than one frame.
bool expIsAnimatedActor(const qxItem* item);

// TRUE when some interaction of the slide or its master plays `sound`.
bool expIsSoundTarget(qxPage* page, const qxItem* sound);

// The slide flattened into export items, in painting order.
expExportSlide expFlattenSlide(qxPage* page);
