// The geometry of slide flattening: where an item that must stay whole goes
// when it overlaps, which items overlap, and the rectangles whose group
// pictures take the items that still overlap.
#pragma once

#include <platform/types.h>

#include <span>
#include <vector>

// Entry flags of a flattened slide's items.
enum : DWORD {
  expFlatOverlapTested = 0x40,  // takes part in overlap tests (every item but sounds)
  expFlatApart = 0x80,          // placed apart: components, animated actors, sounds
  expFlatParts = 0x10,          // a text with several laid-out lines
  expFlatPlaced = 0x20,         // its copy is in the flattened slide
  expFlatAreaOverlaps = 0x1,    // its area meets another entry's
  expFlatPartsTouch = 0x2,      // one of its parts really touches another entry's part
};

struct expFlatEntry {
  DWORD flags = expFlatOverlapTested;
  RECT area{};
  std::vector<RECT> parts;
};

// The first place, trying 0, then 1 pixel down, up, right and left, then 2
// pixels and so on up to 1000, where `visible` lies wholly inside `slide`
// and meets none of `taken`; `visible` itself when none fits.
RECT expPlaceApart(const RECT& visible, const RECT& slide, std::span<const RECT> taken);

// Sets expFlatAreaOverlaps and expFlatPartsTouch on the entries.
void expMarkOverlaps(std::vector<expFlatEntry>& entries);

// One group picture of a flattened slide: the entries it gathers and the
// union of their parts inside its rectangle.
struct expFlatGroup {
  RECT rect{};
  RECT bounds{};
  std::vector<size_t> members;
};

// Gathers the unplaced entries (without expFlatPlaced) into groups over the
// free area: the slide minus the visible rectangles of `placed`.
std::vector<expFlatGroup> expGatherGroups(const RECT& slide, std::span<const RECT> placed,
                                          std::span<const expFlatEntry> entries);
