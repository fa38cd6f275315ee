// How well two renders of one scene agree in outline: each picture's
// silhouette is the pixels that differ from its own background (the colour
// of its top-left pixel) by more than a tolerance in some channel, and the
// two silhouettes are weighed by their intersection over their union. For
// the software renderer beside POV-Ray's trace of the exported scene.
#pragma once

#include <string>

#include "scene_picture.h"

// 0 when the sizes differ or neither picture shows anything. The tolerance
// is low, so that an edge pixel counts by its coverage rather than its
// shade: a darker shading of the same object would shrink its outline.
double SilhouetteOverlap(const ScenePicture& a, const ScenePicture& b, int tolerance = 8);

// A binary PPM of 8-bit samples, its comments skipped; false when the file
// is not one.
bool ReadPpm(const std::string& path, ScenePicture* picture);
