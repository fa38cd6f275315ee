// Saving a bitmap or what a DC shows as a PNG file at a host path.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

PLATFORM_API BOOL QndSaveBitmapPng(HBITMAP bitmap, LPCSTR host_path);
PLATFORM_API BOOL QndSaveDCPng(HDC hdc, LPCSTR host_path);

}  // extern "C"
