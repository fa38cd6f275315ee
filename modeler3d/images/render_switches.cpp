/*
 * Holds the renderer's shared switches, all zero at start, so banding is off.
 */
#include "images/render_switches.h"

int RenderSecondPassFlag = 0;
int BandedRenderSwitches[2] = {0, 0};
int RendererCurrentLine = 0;
int RendererBandStart = 0;
