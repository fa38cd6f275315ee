// What kind of device a DC is, enhanced-metafile DCs opened through the
// library, offscreen bitmap DCs described by a caller's record, the GUI
// font, colour pens and brushes, HSL colours and number parsing.
#pragma once

#include <qndul50/dib.h>

// uiBitmapDC operation flags.
#define UIBDC_SETUP 0x1
#define UIBDC_RELEASE 0x2
#define UIBDC_MONO 0x4
#define UIBDC_USEBITMAP 0x8
#define UIBDC_NOTOWNED 0x10
#define UIBDC_DESELECT 0x80
#define UIBDC_PALETTE 0x100
#define UIBDC_MAKEDIB 0x200
#define UIBDC_DIBSECTION 0x400

// uiBitmapDCRecord state flags.
#define UIBDC_STATE_SETUP 0x2220
#define UIBDC_STATE_OWNBITMAP 0x1
#define UIBDC_STATE_PALETTE 0x2
#define UIBDC_STATE_OWNPALETTE 0x4

struct uiBitmapDCRecord {
  DWORD state;
  HDC dc;
  HBITMAP bitmap;
  HBITMAP oldBitmap;
  LONG width;
  LONG height;
  COLORREF oldBkColor;
  COLORREF oldTextColor;
  HPALETTE palette;
  HPALETTE oldPalette;
  bxPackedDib dib;  // made at release under UIBDC_MAKEDIB; owned by the caller
};

struct bxHSL {
  LONG hue;  // 0 to 0xFFFF, a full turn
  LONG saturation;
  LONG luminance;
};

// The argument of uiSetColor.
struct uiColorRequest {
  HDC dc;
  COLORREF color;
  WORD flags;
};

// uiSetColor flags.
#define UISC_PEN 0x1
#define UISC_BRUSH 0x2
#define UISC_BLACK 0x4
#define UISC_PLAIN 0x8
#define UISC_WIDE 0x10
#define UISC_TEXT 0x20
#define UISC_BACK 0x40
#define UISC_NONE 0x80
#define UISC_COLOR 0x100
#define UISC_LUMINANCE 0x4000
#define UISC_TINT 0x8000
// Colour values of uiSetColor that name no colour and black.
#define UISC_VALUE_NONE 1025
#define UISC_VALUE_BLACK 1026

#define BX_MAX_METAFILE_DCS 20

extern "C" {

QNDUL_API BOOL bxIsRasterDC(HDC dc);
QNDUL_API BOOL bxIsPrinterDC(HDC dc);
QNDUL_API BOOL bxIs256PaletteDC(HDC dc);
QNDUL_API LONG bxBitDepthDC(HDC dc);
QNDUL_API BOOL bxExtentOfDC(HDC dc, SIZE* extent);
QNDUL_API HBITMAP bxGetDCBitmap(HDC dc, BITMAP* description);
QNDUL_API BOOL bxIsGood16BitDriver();

// Null while the layer cannot record enhanced metafiles or 20 are open.
QNDUL_API HDC bxCreateMetafileDC(const RECT* screenRect, LPCSTR description);
QNDUL_API HENHMETAFILE bxCloseMetafileDC(HDC dc);
QNDUL_API BOOL bxIsMetafileDC(HDC dc);

QNDUL_API BOOL uiBitmapDC(HDC reference, DWORD operation, uiBitmapDCRecord* record);
QNDUL_API HFONT uiGuiFont(HDC dc, LONG* textHeight);
// A colour, or a pen or brush handle (see the UISC_ flags).
QNDUL_API DWORD uiSetColor(uiColorRequest request);

QNDUL_API void bxRGB2HSL(COLORREF color, bxHSL* hsl);
QNDUL_API void bxHSL2RGB(const bxHSL* hsl, COLORREF* color);

QNDUL_API LONG bxParse_atoi(LPCSTR text, LONG* offset);
QNDUL_API void bxParse_atof(LPCSTR text, LONG* offset, double* value);

}  // extern "C"
