// The samplers between a pixel's footprint and the area sampler: long
// footprints are halved until compact, bump-mapped ones quartered so each
// quarter gives its own gradient, each compact piece goes to
// SampleTextureFootprint as a rectangle (split where it wraps around a tiling
// window), and procedural textures are evaluated at 3D points.
#pragma once

#include <cstdint>

#include "raster/footprint_sampler.h"
#include "raster/texture_state.h"

class ImageBuffer;
struct ProceduralTexture;

// The procedural source being evaluated, recorded before each call.
extern ImageBuffer* CurrentProceduralSource;
// The procedure of a source without one: writes nothing, answers 0.
int DefaultProcedure(const std::int32_t point[3], std::uint8_t colour[4], ProceduralTexture* record,
                     const std::int16_t normal[3]);

// Answers the procedure's result.
int SampleProceduralTexture(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                            const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3);

void GetFootprintBounds(const FootprintCorner& c0, const FootprintCorner& c1, const FootprintCorner& c2,
                        const FootprintCorner& c3, FootprintRectangle* out);
// widen w moves each side out by w x (extent + 1) / 8; w = 0 grows an extent
// inside one texel by 1/16 texel on each side.
void WidenFootprint(FootprintRectangle* rectangle, int widen);

// 0 or the area sampler's error; gradient pairs go to the gradient arrays at *gradientCount.
int SampleFootprintArea(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                        const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int widen,
                        int clip, const FootprintRectangle* rectangle, int* gradientCount);
int SampleTextureAdaptive(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                          const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int depth,
                          int maxDepth, int widen, int clipCheck, int* gradientCount);
// Always 0.
int SampleTextureQuadrants(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                           const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int depth,
                           int maxDepth, int widen, int clipCheck, int* gradientCount);
