// The magnification list's text for a view's zoom in per mille.
#pragma once

#include <platform/types.h>

#include <string>

// "%d%%" of whole percents, else "%.1f%%"; empty for 0 (a view without
// zoom, whose list is disabled).
std::string FormatZoomText(LONG perMille);
