// A texture whose colours a procedure computes from 3D points instead of
// reading pixels: the samplers pass it each point, an output colour (blue,
// green, red, alpha), the source's record and the surface normal.
#pragma once

#include <cstdint>

#include "images/image_buffer.h"

struct ProceduralTexture;
using EvaluateProcedureFn = int (*)(const std::int32_t point[3], std::uint8_t colour[4], ProceduralTexture* record,
                                    const std::int16_t normal[3]);

struct ProceduralTexture {
  EvaluateProcedureFn EvaluateProcedure = nullptr;  // null: the renderer's default procedure
};

class ProceduralTextureSource : public ImageBuffer {
 public:
  ProceduralTextureSource() = default;
  explicit ProceduralTextureSource(EvaluateProcedureFn procedure) { record.EvaluateProcedure = procedure; }

  ProceduralTexture record;
};

// The source's record when the image is a procedural texture source, else null.
inline ProceduralTexture* ProcedureOf(ImageBuffer* image) {
  auto* source = dynamic_cast<ProceduralTextureSource*>(image);
  return source ? &source->record : nullptr;
}
