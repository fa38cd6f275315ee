// Transformed actors: copies whose frames are scaled, turned and stepped
// along from start to end values, used when an actor item is rotated and
// when the actor properties rebuild an actor.
#pragma once

#include "model/records.h"

// A new detached actor of `stepCount` frames (0: one per element) made from
// the actor's first `frameCount` elements (0: all, at most one per step).
// Step i shows element MulDiv(i, frames, steps) in turn (every element in
// order with `oneFramePerStep`), its picture scaled by the percentages that
// run from (x0, y0) to (x1, y1) ((0, 0): unscaled) and turned about its
// registration point by the angle in degrees that runs from angle0 to
// angle1 (negated with `flip`), then cropped to its visible pixels. An open
// path reaches the end values on its last step; a closed one stops a step
// short, so that a looping actor does not show its first picture twice.
// Null for a bad argument, a frame without a picture, or short memory.
qxMediaResource* actTransform(qxMediaResource* actor, LONG frameCount, LONG stepCount, LONG x0, LONG y0, LONG x1,
                              LONG y1, LONG angle0, LONG angle1, BOOL flip, BOOL openPath, BOOL oneFramePerStep);
