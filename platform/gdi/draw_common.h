// What the drawing calls share: the DC lookup and point mapping.
#pragma once

#include "gdi/coords.h"
#include "gdi/small_buffer.h"

#include <vector>

namespace platform::gdi {

// The DC of a handle, or null with ERROR_INVALID_HANDLE set.
DeviceContext* DrawingDc(HDC hdc);

std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, size_t count);
// The same into a buffer that holds small shapes without allocating.
using DevicePointBuffer = SmallBuffer<POINT, 64>;
void DevicePoints(const DeviceContext& dc, const POINT* points, size_t count, DevicePointBuffer& out);


}  // namespace platform::gdi
