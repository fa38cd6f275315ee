// The render device a model view or a gallery swatch makes, with the
// program's OpenGL switches as the scene context answers them.
#pragma once

#include <string>

#include "render/devices/render_device.h"

// A model view's device: a scene device with the frame, grid and light-glyph
// overlays, and bounds testing unless the profile turns it off; NULL when
// OpenGL is disabled.
RenderDevice* CreateModelViewDevice();
// A gallery swatch's device: light glyphs only.
RenderDevice* CreateSwatchDevice();
