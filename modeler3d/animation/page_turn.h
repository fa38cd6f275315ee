// The page turn: a flat object beyond a moving fold line curls over a
// cylinder (mode 0) or rolls up into a spiral (mode 1) as its progress runs
// from 0 to 1. The page is cut into strips in the scratch model in a frame
// that faces the camera, the strips are turned about their cut lines, and the
// result replaces the object's model geometry.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/page_effects.h"

extern "C" {

// 1 when the page was turned or the user pressed Escape (the model then as
// it was); 0 when it failed (no model, a second polygon that is no hole, a
// capacity reached, a cut failed), with the model unchanged. The camera is
// put back on every way out. A page effect number other than 0 and 1 is
// rewritten 0 in the caller's parameters.
int ApplyPageTurn(std::int16_t handle, PageEffectParameters* parameters, double t, std::int32_t steps);
// The box of every scratch vertex into model attributes 108 and 109; 0 on an
// access failure (the scratch model is then closed).
int UpdateScratchBounds();
// Turns every vertex of the mark set by the angle (radians) about the line
// x = X parallel to y; 0 on an access failure (the scratch model is closed).
int RotateMarkedVertices(std::int16_t model, float angle, const std::vector<bool>& marks, float x);

}  // extern "C"
