// The colour of one pixel of a PNG file as ImageMagick reads it, so that
// snapshot tests are judged by an outside reader rather than our own.
#pragma once

#include <platform/gdi.h>

#include <cstdio>
#include <string>

namespace usertest {

inline COLORREF PngPixel(const std::string& path, int x, int y) {
  const std::string command = "convert '" + path + "' -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                              " -depth 8 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return CLR_INVALID;
  int r = -1, g = -1, b = -1;
  const int got = std::fscanf(pipe, "%d %d %d", &r, &g, &b);
  pclose(pipe);
  return got == 3 ? RGB(r, g, b) : CLR_INVALID;
}

}  // namespace usertest
