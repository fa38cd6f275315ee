// An item following the shape of the medium it shows when the medium's own
// size changes under it (an actor turned upright or resized): the item
// takes the new shape at its scale of the old one, about its centre, so a
// turned actor is not squeezed into its old frame.
#pragma once

#include <qnden50/objects.h>

#include <array>
#include <optional>

// A width and height in 16.16 inches.
struct bxExtent {
  LONG width = 0;
  LONG height = 0;
};

// The resource's own size as the engine reports it; none when it has none.
std::optional<bxExtent> GetOwnSize(qxObject* resource);

// The frame (left, top, width, height, 16.16 inches) an item with `frame`
// takes when its medium's own size goes from `before` to `after`: `after`
// scaled by the item's scale of `before` (the mean of its two axes'
// scales, since the axes may have traded places), centred where the item
// was. The same frame when the size stayed or either size is empty.
std::array<LONG, 4> ReshapedFrame(const std::array<LONG, 4>& frame, bxExtent before, bxExtent after);

// The geometry write that gives the item the frame its medium `resource`
// asks for now that its own size is no longer `before`; the views of
// `viewPort` hear of it; the bounds become the frame. None when the frame
// would stay or cannot be read.
std::optional<qxGeometryAttrs> ReshapeForMedium(qxObject* item, qxObject* resource, bxExtent before,
                                                qxObject* viewPort);
