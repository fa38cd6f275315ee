// Turning an item's content by an angle: pictures and actors through the
// image warp, texts through their rotation, shapes through their outline.
#pragma once

#include "model/records.h"

extern "C" {

// Turns the item's content by `angle` degrees (about `centre` in the
// picture's pixels when given, else its middle). Pictures get a new picture
// resource with the turned picture and a mask of what shows; actors a
// transformed copy; texts and buttons with text their rotation; shapes
// their outline, becoming a polygon (5) or a curve (60). FALSE for other
// kinds, or when the picture cannot be had or turned.
BOOL objRotateItem(qxItem* item, LONG angle, const POINT* centre);

}  // extern "C"
