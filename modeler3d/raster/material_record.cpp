/*
 * Holds the frame's material table and answers a material's picture, size, pyramid and crop window
 * from one of its records.
 */
#include "raster/material_record.h"

#include "images/image_buffer.h"

std::vector<MaterialRecord> MaterialTable;

int GetMaterialTexture(ImageBuffer** image, TextureSampleState* state, const MaterialRecord& material, int* width,
                       int* height) {
  *image = material.image;
  if (material.textureKind == kTexturePyramid) {
    state->pyramidIndex = material.pyramidIndex;
    // The state points into the material record, so the link must not be used after MaterialTable
    // is refilled.
    state->pyramidLink = &material.pyramid;
    state->samplerMode = kSamplerPyramid;
  } else {
    state->pyramidIndex = 0;
    state->pyramidLink = nullptr;
    state->samplerMode = 0;
  }
  if (material.textureKind != kTextureSizeKept && material.image) {
    int size[2] = {0, 0};
    material.image->GetSize(size);
    *width = size[0];
    *height = size[1];
  }
  return 0;
}

void GetMaterialCropWindow(const MaterialRecord& material, std::int32_t window[4]) {
  for (int k = 0; k < 4; ++k) window[k] = material.window[k];
  if (!material.image || (window[2] >= 0 && window[3] >= 0)) return;
  int size[2] = {0, 0};
  material.image->GetSize(size);
  // An open end in a picture 256 wide becomes column 255; without a picture the negative ends are
  // returned as stored.
  if (window[2] < 0) window[2] = size[0] - 1;
  if (window[3] < 0) window[3] = size[1] - 1;
}
