// Rebuilding an actor's frames turned and scaled step by step: the actor
// rebuild that the actor properties ask playback for.
#pragma once

#include "model/records.h"

// A new detached actor of `count` frames made from the actor's first
// `current` frames. Frame i shows source frame i x current / count (i mod
// current when cycling), scaled by percentages and turned by an angle in
// degrees that run from the start values to the end values over the frames;
// an open end stops one step short of the end values so that a looping actor
// does not show its first picture twice. `negate` turns the other way.
// Null for a bad argument, a frame without a picture, or short memory.
qxMediaResource* actTransformActor(qxMediaResource* actor, LONG current, LONG count, LONG startX, LONG startY,
                                   LONG endX, LONG endY, LONG startAngle, LONG endAngle, BOOL negate, BOOL openEnd,
                                   BOOL cycle);
