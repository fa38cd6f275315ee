// Fonts and text: logical fonts, text output, measuring, DrawText and font
// enumeration. Strings are ANSI in the current code page.
#pragma once

#include <platform/gdi/records.h>

// Font weights.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

// Character sets.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

// Output and clip precision, quality.
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define CLIP_TT_ALWAYS 0x20
#define CLIP_EMBEDDED 0x80
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4

// Pitch and family.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// tmPitchAndFamily bits (TMPF_FIXED_PITCH set means variable pitch).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// Font types reported by enumeration.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

struct ABC {
  int abcA;
  UINT abcB;
  int abcC;
};
typedef ABC* LPABC;

struct DRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};
typedef DRAWTEXTPARAMS* LPDRAWTEXTPARAMS;

#define LF_FULLFACESIZE 64
struct ENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
};

struct NEWTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};

struct FONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};

struct NEWTEXTMETRICEXA {
  NEWTEXTMETRICA ntmTm;
  FONTSIGNATURE ntmFontSig;
};

struct PANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
};

// Outline metrics of a TrueType font; otmfsType bit 0 forbids embedding,
// bit 1 allows it read-only. String fields are offsets (0: not given).
struct OUTLINETEXTMETRICA {
  UINT otmSize;
  TEXTMETRICA otmTextMetrics;
  BYTE otmFiller;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection;
  UINT otmfsType;
  int otmsCharSlopeRise;
  int otmsCharSlopeRun;
  int otmItalicAngle;
  UINT otmEMSquare;
  int otmAscent;
  int otmDescent;
  UINT otmLineGap;
  UINT otmsCapEmHeight;
  UINT otmsXHeight;
  RECT otmrcFontBox;
  int otmMacAscent;
  int otmMacDescent;
  UINT otmMacLineGap;
  UINT otmusMinimumPPEM;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  UINT otmsStrikeoutSize;
  int otmsStrikeoutPosition;
  int otmsUnderscoreSize;
  int otmsUnderscorePosition;
  LPSTR otmpFamilyName;
  LPSTR otmpFaceName;
  LPSTR otmpStyleName;
  LPSTR otmpFullName;
};
typedef OUTLINETEXTMETRICA* LPOUTLINETEXTMETRICA;

// Glyph outlines (GetGlyphOutline): 16.16 coordinates, y growing upwards.
#define GGO_METRICS 0
#define GGO_NATIVE 2
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
struct FIXED {
  WORD fract;
  short value;
};
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
struct POINTFX {
  FIXED x;
  FIXED y;
};
struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  short gmCellIncX;
  short gmCellIncY;
};
typedef GLYPHMETRICS* LPGLYPHMETRICS;
// One contour: its byte size (header included), type and start point, then
// TTPOLYCURVE records up to cb.
struct TTPOLYGONHEADER {
  DWORD cb;
  DWORD dwType;
  POINTFX pfxStart;
};
struct TTPOLYCURVE {
  WORD wType;
  WORD cpfx;
  POINTFX apfx[1];
};
struct KERNINGPAIR {
  WORD wFirst;
  WORD wSecond;
  int iKernAmount;
};
typedef KERNINGPAIR* LPKERNINGPAIR;

typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA* logfont, const TEXTMETRICA* metrics, DWORD fontType, LPARAM lParam);

extern "C" {

PLATFORM_API HFONT CreateFontIndirectA(const LOGFONTA* logfont);
PLATFORM_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                               DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                               DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);

PLATFORM_API BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
PLATFORM_API BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                              const INT* dx);

PLATFORM_API BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
PLATFORM_API BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size);
PLATFORM_API BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx,
                                        LPSIZE size);
PLATFORM_API BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
PLATFORM_API int GetTextFaceA(HDC hdc, int count, LPSTR faceName);
PLATFORM_API BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths);
PLATFORM_API BOOL GetCharWidthA(HDC hdc, UINT first, UINT last, LPINT widths);
PLATFORM_API BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, LPABC widths);

PLATFORM_API UINT SetTextAlign(HDC hdc, UINT align);
PLATFORM_API UINT GetTextAlign(HDC hdc);
PLATFORM_API int SetTextCharacterExtra(HDC hdc, int extra);
PLATFORM_API int GetTextCharacterExtra(HDC hdc);
PLATFORM_API BOOL SetTextJustification(HDC hdc, int breakExtra, int breakCount);

PLATFORM_API int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
PLATFORM_API int DrawTextExA(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);

PLATFORM_API int EnumFontFamiliesExA(HDC hdc, LOGFONTA* logfont, FONTENUMPROCA proc, LPARAM lParam, DWORD flags);
PLATFORM_API int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam);

// Outline metrics of the selected font: the size needed with a null record,
// 0 when the font is no outline font or the record is too small.
PLATFORM_API UINT GetOutlineTextMetricsA(HDC hdc, UINT size, LPOUTLINETEXTMETRICA metrics);
// The outline of an ANSI character of the selected font at its logical
// height, through the matrix: GGO_NATIVE gives TrueType contours with
// quadratic splines (cubic curves of other faces become one quadratic each).
// With no buffer, the size needed; GDI_ERROR when the font has no outline
// or the buffer is too small. A character the face lacks has the face's
// missing-glyph outline; one without contours (the space) has size 0.
PLATFORM_API DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD size,
                                    LPVOID buffer, const MAT2* matrix);
// The selected font's kerning pairs between ANSI characters, in logical
// units: with no buffer the number there are, else the number copied.
PLATFORM_API DWORD GetKerningPairsA(HDC hdc, DWORD count, LPKERNINGPAIR pairs);
// Bytes of the selected font's file: one table by its tag, or with table 0
// the whole file; GDI_ERROR when the font has no file or the range is bad.
PLATFORM_API DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, LPVOID buffer, DWORD size);
// Fonts for this process only: a TrueType file, or a resource file made by
// CreateScalableFontResourceA, added and removed by file name.
PLATFORM_API int AddFontResourceA(LPCSTR fileName);
PLATFORM_API BOOL RemoveFontResourceA(LPCSTR fileName);
PLATFORM_API BOOL CreateScalableFontResourceA(DWORD hidden, LPCSTR fontResource, LPCSTR fontFile, LPCSTR currentPath);

}  // extern "C"

#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPointA
#define GetTextExtentExPoint GetTextExtentExPointA
#define GetTextMetrics GetTextMetricsA
#define GetTextFace GetTextFaceA
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidth GetCharWidthA
#define GetCharABCWidths GetCharABCWidthsA
#define DrawText DrawTextA
#define DrawTextEx DrawTextExA
#define EnumFontFamiliesEx EnumFontFamiliesExA
#define EnumFontFamilies EnumFontFamiliesA
#define GetOutlineTextMetrics GetOutlineTextMetricsA
#define AddFontResource AddFontResourceA
#define RemoveFontResource RemoveFontResourceA
#define CreateScalableFontResource CreateScalableFontResourceA
#define OUTLINETEXTMETRIC OUTLINETEXTMETRICA
#define ENUMLOGFONTEX ENUMLOGFONTEXA
#define NEWTEXTMETRIC NEWTEXTMETRICA
#define NEWTEXTMETRICEX NEWTEXTMETRICEXA
#define FONTENUMPROC FONTENUMPROCA
