// Fitting two rectangles to each other before a picture is scaled: keep the
// source's shape inside the destination, cut the source to fill it, or
// centre both at the same scale.
#pragma once

#include "images/image_types.h"

namespace fit_mode {
inline constexpr int kInside = 0;  // a keeps its shape inside b
inline constexpr int kFill = 1;    // a is cut so that it fills b
inline constexpr int kStretch = 2; // nothing changes
}  // namespace fit_mode

// Fits a (pixel aspect fa) and b (pixel aspect fb); heights are taken as
// top - bottom, so rectangles given as (0, 0, w, h) work as they are.
// Rectangles without area are left alone.
void ScaleRect(Rect* a, double fa, Rect* b, double fb, int mode);

// ScaleRect for top-down rectangles: type 1 fits inside, 3 stretches, any
// other type fills. Answers 0.
int MapScaledRects(Rect* a, double fa, Rect* b, double fb, int type);
