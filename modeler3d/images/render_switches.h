// Switches of the renderer that the image classes obey: while a banded
// switch is set, image buffers are band buffers addressed by the
// renderer's current line; during the second pass the TGA codec stores
// no rows.
#pragma once

extern int RenderSecondPassFlag;
extern int BandedRenderSwitches[2];
extern int RendererCurrentLine;
extern int RendererBandStart;

inline bool BandedRenderingOn() { return BandedRenderSwitches[0] != 0 || BandedRenderSwitches[1] != 0; }
// The TGA codec stores rows only while the first switch is clear.
inline bool FirstBandSwitchClear() { return BandedRenderSwitches[0] == 0; }
