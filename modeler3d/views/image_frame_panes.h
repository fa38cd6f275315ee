// The texts of the image frame's status panes: the zoom factor's two
// parts, the file size in kilobytes and the pixel format's name.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <string>
#include <utility>

// The image view's zoom exponent z as the pane's "%1:%2": 1 : 2^z for
// z >= 0, 2^-z : 1 below, "MAX" and "" for the largest (1000).
std::pair<std::string, std::string> ZoomFactorParts(int exponent);
// Whole kilobytes, truncated: 2,047 bytes are 1.
unsigned FileKilobytes(std::uint64_t bytes);
// The string id of a pixel format's name; 0 for codes without one.
UINT PixelFormatNameId(int formatCode);
