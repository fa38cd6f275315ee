/*
 * Keeps one unowned services pointer that starts at the built-in object and returns there on null.
 */
#include "render/render_services.h"

#include "render/core_render_services.h"

namespace {

CoreRenderServices builtIn;
RenderServices* installed = &builtIn;

}  // namespace

void InstallRenderServices(RenderServices* services) { installed = services ? services : &builtIn; }

RenderServices& Renderer() { return *installed; }
