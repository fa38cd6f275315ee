// The program's OpenGL switches in its profile, and the render device a
// model view or a gallery swatch makes with them.
#pragma once

#include <string>

#include "render/devices/render_device.h"

struct ModelerApp {
  // The profile the switches are read from (section "Settings").
  static std::string profileFile;
  // "NoOpenGL" greater than 0: no render device is made.
  static bool IsOpenGLDisabled();
  // "NoBoundsTest" greater than 0: views leave bounds testing off.
  static bool IsBoundsTestDisabled();
};

// A model view's device: a scene device with the frame, grid and light-glyph
// overlays, and bounds testing unless the profile turns it off; NULL when
// OpenGL is disabled.
RenderDevice* CreateModelViewDevice();
// A gallery swatch's device: light glyphs only.
RenderDevice* CreateSwatchDevice();
