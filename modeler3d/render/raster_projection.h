// The raster projection stage: each vertex that survives the clip pipeline
// becomes a screen point in the scan converter's fixed-point form and adds
// the polygon edge from the previous vertex; and the screen clip bounds with
// the normalised window limits the object pass and the clip stages test.
#pragma once

#include <cstdint>

struct ClipVertex;

// Inclusive integer screen rectangle, rows counted upward.
extern int ScreenClipLeft;
extern int ScreenClipRight;
extern int ScreenClipBottom;
extern int ScreenClipTop;
// Normalised window limits L, R, B, T (1.0 for the whole window).
extern double WindowLimitLeft;
extern double WindowLimitRight;
extern double WindowLimitBottom;
extern double WindowLimitTop;

// Uses the display producer's width and height.
void SetScreenClipBounds(int left, int bottom, int right, int top);
void ResetScreenClipBounds();
// A high-quality screen coordinate as 16.16: snapped to a whole value within
// 0.0005, else its fraction with exact edges or the truncated whole value.
std::int32_t SnapScreenCoordinate(double value, bool exactEdges);
void ProjectClipVertex(ClipVertex& vertex);
