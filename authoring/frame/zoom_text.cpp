/*
 * Writes a per mille zoom as percent text: 1000 gives "100%", 665 gives "66.5%".
 */
#include "zoom_text.h"

#include <cstdio>

std::string FormatZoomText(LONG perMille) {
  if (perMille == 0) return {};
  char text[32];
  if (perMille % 10 == 0) {
    std::snprintf(text, sizeof text, "%ld%%", static_cast<long>(perMille / 10));
  } else {
    std::snprintf(text, sizeof text, "%.1f%%", perMille * 0.1);
  }
  return text;
}
