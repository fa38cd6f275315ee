// The arithmetic of the image view's power-of-two zoom: the size a picture
// is shown at and the scroll positions that follow a change of zoom.
#pragma once

#include <platform/types.h>

namespace views {

// Zoom steps: n > 0 shows the picture 2^n times smaller, n < 0 2^-n times
// larger; the fit step fills the window whatever the picture's size.
inline constexpr int kLargestZoom = -3;
inline constexpr int kSmallestZoom = 3;
inline constexpr int kFitZoom = 1000;

// A picture of width x height with that pixel aspect ratio, shown at the
// zoom step; in fit mode it takes fitSize.
SIZE ZoomedSize(int width, int height, double aspect, int zoom, SIZE fitSize);

// The position that keeps its place when a scroll range grows from
// oldMaximum to newMaximum (truncated toward zero; 0 on an empty range).
int ScaledScrollPosition(int position, int oldMaximum, int newMaximum);

}  // namespace views
