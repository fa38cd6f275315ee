// Conversion of an imported picture model into scene objects: every
// polyline and polygon becomes a flat outline object under one import
// group, each a little behind the one converted after it, the picture
// scaled to fill the active view and centred on the world origin.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"

class MetaPictureBuilder;

struct MetaMapping {
  double originX = 0.0;
  double originY = 0.0;
  double xScale = 1.0;
  double yScale = 1.0;
  double fittedHeight = 0.0;
  // World height of the view's output rectangle, for text heights.
  double viewHeight = 0.0;
  Matrix4 centring{};
  int32_t counter = 0;
};

// A picture point in model coordinates at the depth, centred.
Vector3 MapPoint(const MetaMapping& mapping, double x, double y, double depth);

// The conversion run after a successful vector import: every picture in
// file order, with progress, Escape stopping after the current picture
// (what was made stays grouped and selected), then the finishing step.
void ConvertImportedPictures(MetaPictureBuilder& builder);
