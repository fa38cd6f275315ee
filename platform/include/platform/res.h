// Loading a module's pictures and accelerator tables from its resources:
// bitmaps as device bitmaps or DIB sections, images from files, and
// accelerator tables with their translation into WM_COMMAND.
#pragma once

#include <platform/resources.h>
#include <platform/user/messages.h>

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

// Accelerator flags; an accelerator resource entry also carries 0x80 on
// the last entry.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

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

// An RT_ACCELERATOR resource as a table handle.
PLATFORM_API HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name);
PLATFORM_API HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// With a null `entries`, the number of entries; else the number copied.
PLATFORM_API int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);
// A key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR) that
// matches an entry, with the modifier keys as GetKeyState reports them,
// is sent to `hwnd` as WM_COMMAND with 1 in the high word of wParam.
PLATFORM_API int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG message);

}  // extern "C"

#define LoadBitmap LoadBitmapA
#define LoadImage LoadImageA
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
