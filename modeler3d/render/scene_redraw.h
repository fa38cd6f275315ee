// The top of one frame: the scene redraw into the display producer and the
// render pre-pass that brings the environment and mirror pictures up to date.
#pragma once

// Always 0; ends in render flags mode 0.
int RedrawScene();
// Always 0. A pass A that stops or fails puts back the caller's viewport too.
int RenderEnvironmentPrePass();
