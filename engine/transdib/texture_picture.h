// Texture pictures made by the texture module.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {
// Makes the picture's DIB from its texture description; 0 (also when there
// is nothing to make) or an engine message (2103 when the module cannot be
// used, 2100 when it cannot render).
LONG flbGenerateTexture(qxPicture* picture);
}

// The square size a picture of that size is rendered at: the smallest power
// of two from 32 that covers three quarters of its larger side (at least 128,
// at most 2048).
LONG flbTextureRenderSize(LONG width, LONG height);
// Unbinds the texture module's table; the next texture binds it again.
void flbForgetTextureModule();
