// Image lists: pictures of one size kept side by side in one bitmap, each
// with an optional mask, drawn normal, transparent, blended or as a mask.
#pragma once

#include <platform/gdi/records.h>

typedef HANDLE HIMAGELIST;

// ImageList_Create flags.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILC_PALETTE 0x0800

// ImageList_Draw styles.
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_BLEND25 0x0002
#define ILD_BLEND50 0x0004
#define ILD_MASK 0x0010
#define ILD_IMAGE 0x0020
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50

// Colours: none, or the list's background (or highlight) colour.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define CLR_HILIGHT CLR_DEFAULT

// ImageList_Copy modes.
#define ILCF_MOVE 0x0000
#define ILCF_SWAP 0x0001

struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;
};
typedef IMAGEINFO* LPIMAGEINFO;

extern "C" {

// cx by cy images; ILC_MASK keeps a mask with each. `initial` and `grow`
// are capacity hints.
PLATFORM_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
// Appends as many images as the bitmap is wide; returns the first index or
// -1. A mask bitmap (monochrome, 1 where the background shows) is optional.
PLATFORM_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Appends with a mask made of the pixels of colour `mask`, which become
// black in the stored image.
PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Replaces image `index` (-1: appends) by the icon; returns its index or -1.
// Fails with ERROR_NOT_SUPPORTED until icons expose their pictures, as
// does ImageList_GetIcon.
PLATFORM_API int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
PLATFORM_API BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes image `index`, or every image for -1.
PLATFORM_API BOOL ImageList_Remove(HIMAGELIST list, int index);
PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);
// Grows (with blank images) or shrinks the list.
PLATFORM_API BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the image size and removes every image.
PLATFORM_API BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
// The list's bitmaps (owned by the list) and the image's rectangle in them.
PLATFORM_API BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// dx, dy (0: the image size) clip the image. `background` fills the masked
// part under ILD_NORMAL (CLR_NONE: drawn transparent, CLR_DEFAULT: the
// list's colour); `foreground` is the blend colour (CLR_DEFAULT: the
// highlight colour, CLR_NONE: no blending).
PLATFORM_API BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy,
                                   COLORREF background, COLORREF foreground, UINT style);
// Returns the previous colour; CLR_NONE draws masked images transparent.
PLATFORM_API COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
PLATFORM_API COLORREF ImageList_GetBkColor(HIMAGELIST list);
// A new icon of the image and its mask; the caller destroys it.
PLATFORM_API HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT style);
// A bitmap resource (IMAGE_BITMAP) cut into cx-wide images; `mask` (not
// CLR_NONE) makes a masked list with that colour transparent.
PLATFORM_API HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow, COLORREF mask,
                                             UINT type, UINT flags);
// A one-image list: image `index2` of `list2` drawn over image `index1` of
// `list1`, offset by (dx, dy); the masks are united.
PLATFORM_API HIMAGELIST ImageList_Merge(HIMAGELIST list1, int index1, HIMAGELIST list2, int index2, int dx, int dy);
// Within one list: copies (ILCF_MOVE) or swaps (ILCF_SWAP) image `src`
// into `dst`.
PLATFORM_API BOOL ImageList_Copy(HIMAGELIST dst_list, int dst, HIMAGELIST src_list, int src, UINT flags);

// The drag image: one image of a list shown under the mouse in a window of
// its own above every other, so the pixels it passes over stay as they
// are, and clicks and hit tests go through it. BeginDrag copies the image
// (hotspot: the point of it that follows the mouse); DragEnter shows it at
// (x, y) relative to the locked window's top left corner, DragMove moves it
// there, DragShowNolock hides or shows it, DragLeave hides it and EndDrag
// ends the drag. One drag at a time.
PLATFORM_API BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot);
PLATFORM_API BOOL ImageList_DragEnter(HWND lock, int x, int y);
PLATFORM_API BOOL ImageList_DragMove(int x, int y);
PLATFORM_API BOOL ImageList_DragShowNolock(BOOL show);
PLATFORM_API BOOL ImageList_DragLeave(HWND lock);
PLATFORM_API void ImageList_EndDrag();
// The drag's image list; its position (screen) and hotspot when asked.
PLATFORM_API HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot);

}  // extern "C"

#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
#define ImageList_LoadBitmap(module, name, cx, grow, mask) \
  ImageList_LoadImageA(module, name, cx, grow, mask, IMAGE_BITMAP, 0)
#define ImageList_LoadImage ImageList_LoadImageA
