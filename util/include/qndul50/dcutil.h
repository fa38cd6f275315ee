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

// TRUE for a DC of the display (or a memory DC on it), FALSE for printers and metafiles.
QNDUL_API BOOL bxIsRasterDC(HDC dc);
// TRUE for a printer's DC.
QNDUL_API BOOL bxIsPrinterDC(HDC dc);
// TRUE when the DC shows 8-bit palette colours.
QNDUL_API BOOL bxIs256PaletteDC(HDC dc);
// Bits per pixel of the DC (of its selected bitmap for a memory DC; 24 for a metafile).
QNDUL_API LONG bxBitDepthDC(HDC dc);
// The DC's drawing surface size in pixels; FALSE when it has none.
QNDUL_API BOOL bxExtentOfDC(HDC dc, SIZE* extent);
// The bitmap selected into a memory DC, with its description; 0 for other DCs.
QNDUL_API HBITMAP bxGetDCBitmap(HDC dc, BITMAP* description);
// Whether 16-bit pictures come out exact on this display (worked out once by drawing a white test pixel).
QNDUL_API BOOL bxIsGood16BitDriver();

// Null while the layer cannot record enhanced metafiles or 20 are open.
QNDUL_API HDC bxCreateMetafileDC(const RECT* screenRect, LPCSTR description);
// Ends recording on a DC that bxCreateMetafileDC opened: the metafile, or 0 for any other DC.
QNDUL_API HENHMETAFILE bxCloseMetafileDC(HDC dc);
// TRUE while the DC is a metafile DC the library opened.
QNDUL_API BOOL bxIsMetafileDC(HDC dc);

// Sets up (UIBDC_SETUP) an offscreen bitmap DC in the record, or releases it (UIBDC_RELEASE, optionally keeping
// its picture as a DIB); FALSE for a null record or a failed step.
QNDUL_API BOOL uiBitmapDC(HDC reference, DWORD operation, uiBitmapDCRecord* record);
// Selects the GUI font into the DC (when given) and returns the font it replaced, or the GUI font; `textHeight`
// gets its height.
QNDUL_API HFONT uiGuiFont(HDC dc, LONG* textHeight);
// A colour, or a pen or brush handle (see the UISC_ flags).
QNDUL_API DWORD uiSetColor(uiColorRequest request);

// The colour's hue, saturation and luminance.
QNDUL_API void bxRGB2HSL(COLORREF color, bxHSL* hsl);
// The colour of a hue, saturation and luminance.
QNDUL_API void bxHSL2RGB(const bxHSL* hsl, COLORREF* color);

// Reads a whole number at the offset in the text and moves the offset past it; 0 when none is there.
QNDUL_API LONG bxParse_atoi(LPCSTR text, LONG* offset);
// Reads a decimal number at the offset in the text into `value` and moves the offset past it.
QNDUL_API void bxParse_atof(LPCSTR text, LONG* offset, double* value);

}  // extern "C"
