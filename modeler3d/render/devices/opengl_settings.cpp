/*
 * Chooses the option bits for a model view or a swatch and passes both through one helper, which
 * makes a kind 1 device unless the scene context reports OpenGL disabled.
 */
#include "render/devices/opengl_settings.h"

#include <cstdio>

#include "images/scene_context.h"

namespace {

// Diagnostics go to the error stream, never to the user.
RenderDevice* CreateWithOptions(int options) {
  if (g_sceneContext && g_sceneContext->OpenGLDisabled()) {
    std::fputs("OpenGL has been disabled...\n", stderr);
    return nullptr;
  }
  RenderDevice* device = CreateRenderDevice(1);
  if (device) device->SetOptions(&options);
  return device;
}

}  // namespace

RenderDevice* CreateModelViewDevice() {
  int options = static_cast<int>(kDeviceFrameOverlay | kDeviceGridOverlay | kDeviceLightGlyphs);
  // Without a scene context the test stays on: 0x4 | 0x8 | 0x10 | 0x1 gives 0x1D.
  if (g_sceneContext && g_sceneContext->BoundsTestDisabled())
    std::fputs("Bounds testing has been disabled...\n", stderr);
  else
    options |= static_cast<int>(kDeviceBoundsTest);
  return CreateWithOptions(options);
}

RenderDevice* CreateSwatchDevice() { return CreateWithOptions(static_cast<int>(kDeviceLightGlyphs)); }
