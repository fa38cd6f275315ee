// Writing a surface as an 8-bit RGB PNG file, for tests and people to
// look at.
#pragma once

#include "gdi/surface.h"

#include <string>

namespace platform::gdi {

bool SavePng(const Surface& surface, const std::string& host_path);
// The part [left, right) x [top, bottom) of the surface alone, which lies
// inside it.
bool SavePng(const Surface& surface, const RECT& part, const std::string& host_path);

}  // namespace platform::gdi
