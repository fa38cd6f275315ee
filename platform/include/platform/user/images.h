// Loading a module's pictures: bitmaps as device bitmaps or DIB sections,
// images from files, and the choice of an icon or cursor picture from a
// group directory.
#pragma once

#include <platform/resources.h>

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_LOADMAP3DCOLORS 0x1000
#define LR_CREATEDIBSECTION 0x2000
#define LR_SHARED 0x8000

// What of an icon DrawIconEx draws: the mask, the picture, or both.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

extern "C" {

// A bitmap resource (RT_BITMAP) as a device bitmap of the screen's format.
// A module of 0 asks for the system's OBM_* bitmaps, which this layer does
// not have: 0 with ERROR_RESOURCE_NAME_NOT_FOUND.
PLATFORM_API HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);

// IMAGE_BITMAP from a resource or, with LR_LOADFROMFILE, from a .bmp file
// named by `name`; LR_CREATEDIBSECTION keeps the DIB's own format; a
// non-zero width or height stretches the picture. IMAGE_ICON and
// IMAGE_CURSOR from resources go to LoadIconA and LoadCursorA.
PLATFORM_API HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags);

// The id of the entry of an RT_GROUP_ICON or RT_GROUP_CURSOR directory that
// suits the size best (0 for the system's icon or cursor size): the nearest
// size, then the greatest colour depth; 0 for a damaged directory. The
// directory is read up to the length its count gives.
PLATFORM_API int LookupIconIdFromDirectoryEx(LPBYTE directory, BOOL icon, int width, int height, UINT flags);
PLATFORM_API int LookupIconIdFromDirectory(LPBYTE directory, BOOL icon);

}  // extern "C"

#define LoadBitmap LoadBitmapA
#define LoadImage LoadImageA
