// The colour and font dialogs (CHOOSECOLOR, CHOOSEFONT), their flags and
// extended errors, and the control ids their templates use; a custom
// template keeps these ids for the controls it places.
//
// Both dialogs call their hook first with every message; a non-zero answer
// means the hook handled it. WM_INITDIALOG reaches the hook with the
// record's address in lParam, after the dialog has set itself up.
#pragma once

#include <platform/gdi/records.h>
#include <platform/user/commdlg.h>

struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;  // the module of a named template, or the block of an in-memory one
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours, read on entry and written back on return
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef CHOOSECOLORA* LPCHOOSECOLORA;
typedef CHOOSECOLORA CHOOSECOLOR;
typedef LPCHOOSECOLORA LPCHOOSECOLOR;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSEFONTA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;  // the printer whose fonts are listed with CF_PRINTERFONTS
  LOGFONTA* lpLogFont;
  INT iPointSize;  // in tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;  // the chosen style's name (LF_FACESIZE bytes); with CF_USESTYLE also the initial one
  WORD nFontType;
  WORD ___MISSING_ALIGNMENT__;
  INT nSizeMin;
  INT nSizeMax;
};
typedef CHOOSEFONTA* LPCHOOSEFONTA;
typedef CHOOSEFONTA CHOOSEFONT;
typedef LPCHOOSEFONTA LPCHOOSEFONT;

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_ENABLETEMPLATEHANDLE 0x00000020
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_APPLY 0x00000200
#define CF_ANSIONLY 0x00000400
#define CF_SCRIPTSONLY CF_ANSIONLY
#define CF_NOVECTORFONTS 0x00000800
#define CF_NOOEMFONTS CF_NOVECTORFONTS
#define CF_NOSIMULATIONS 0x00001000
#define CF_LIMITSIZE 0x00002000
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_WYSIWYG 0x00008000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_SCALABLEONLY 0x00020000
#define CF_TTONLY 0x00040000
#define CF_NOFACESEL 0x00080000
#define CF_NOSTYLESEL 0x00100000
#define CF_NOSIZESEL 0x00200000
#define CF_SELECTSCRIPT 0x00400000
#define CF_NOSCRIPTSEL 0x00800000
#define CF_NOVERTFONTS 0x01000000

// nFontType of the chosen font.
#define SIMULATED_FONTTYPE 0x8000
#define PRINTER_FONTTYPE 0x4000
#define SCREEN_FONTTYPE 0x2000
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400

// Asks a running font dialog for the font as it stands: lParam is a LOGFONTA.
#define WM_CHOOSEFONT_GETLOGFONT (WM_USER + 1)
#define WM_CHOOSEFONT_SETLOGFONT (WM_USER + 101)
#define WM_CHOOSEFONT_SETFLAGS (WM_USER + 102)

#define CCERR_CHOOSECOLORCODES 0x5000
#define CFERR_CHOOSEFONTCODES 0x2000
#define CFERR_NOFONTS 0x2001
#define CFERR_MAXLESSTHANMIN 0x2002

// Control ids of the colour dialog's template.
#define COLOR_HUESCROLL 700
#define COLOR_SATSCROLL 701
#define COLOR_LUMSCROLL 702  // the luminance bar
#define COLOR_HUE 703
#define COLOR_SAT 704
#define COLOR_LUM 705
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709  // the current colour box
#define COLOR_RAINBOW 710  // the hue and saturation spectrum
#define COLOR_SAVE 711
#define COLOR_ADD 712  // "Add to Custom Colors"
#define COLOR_SOLID 713
#define COLOR_TUNE 714
#define COLOR_SCHEMES 715
#define COLOR_ELEMENT 716
#define COLOR_SAMPLES 717
#define COLOR_PALETTE 718
#define COLOR_MIX 719   // "Define Custom Colors >>"
#define COLOR_BOX1 720  // the 48 basic colours
#define COLOR_CUSTOM1 721  // the 16 custom colours
#define COLOR_HUEACCEL 723
#define COLOR_SATACCEL 724
#define COLOR_LUMACCEL 725
#define COLOR_REDACCEL 726
#define COLOR_GREENACCEL 727
#define COLOR_BLUEACCEL 728
#define COLOR_SOLID_LEFT 730
#define COLOR_SOLID_RIGHT 731

// Further control ids of the common dialogs' templates (the font, print
// and page-setup dialogs).
#define chx2 0x0411
#define chx3 0x0412
#define grp1 0x0430
#define grp2 0x0431
#define grp3 0x0432
#define grp4 0x0433
#define psh1 0x0400
#define psh2 0x0401
#define psh3 0x0402
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define rad4 0x0423
#define stc5 0x0444
#define stc6 0x0445
#define stc7 0x0446
#define stc8 0x0447
#define stc9 0x0448
#define stc10 0x0449
#define stc11 0x044a
#define stc12 0x044b
#define stc13 0x044c
#define stc14 0x044d
#define stc15 0x044e
#define stc16 0x044f
#define cmb3 0x0472
#define cmb4 0x0473
#define cmb5 0x0474
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483
#define edt5 0x0484
#define edt6 0x0485
#define edt7 0x0486
#define rct1 0x0438

// The colour and font dialogs' own templates (our resources).
#define CHOOSECOLORORD 1543
#define FORMATDLGORD31 1542

extern "C" {

// Runs the colour dialog modally. TRUE with OK: rgbResult holds the colour;
// FALSE when cancelled (CommDlgExtendedError 0) or on an error. The custom
// colours go back to lpCustColors either way.
PLATFORM_API BOOL ChooseColorA(LPCHOOSECOLORA cc);

// Runs the font dialog modally. TRUE with OK: the LOGFONT, iPointSize,
// rgbColors (CF_EFFECTS), nFontType and, with CF_USESTYLE, lpszStyle.
PLATFORM_API BOOL ChooseFontA(LPCHOOSEFONTA cf);

}  // extern "C"

#define ChooseColor ChooseColorA
#define ChooseFont ChooseFontA
