// The colour in which the views draw edited outlines, taken from the
// program's current colour (0x01BBGGRR in the IntHolder service object:
// red, green, blue and a fourth byte that marks a set colour).
#pragma once

#include <cstdint>

// Channels shifted left by 8 (red, green, blue), and the same over 65535.
extern std::uint16_t EditLineColor[3];
extern float EditLineColorF[3];

// The setting's channels, each byte shifted left by 8; black without the setting.
void GetEditLineColor16(std::uint16_t out[3]);
// Stores the setting's channels as the edit line colour.
void ApplyEditLineColor();
