// What the drawing calls share: the DC lookup and point mapping.
#pragma once

#include "gdi/coords.h"

#include <vector>

namespace platform::gdi {

// The DC of a handle, or null with ERROR_INVALID_HANDLE set.
DeviceContext* DrawingDc(HDC hdc);

std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, size_t count);


}  // namespace platform::gdi
