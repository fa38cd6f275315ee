// The rich edit control: class "RichEdit", registered by the library that
// LoadLibraryA("RICHED32.DLL") brings in. It reads RTF (or plain text)
// into paragraphs with their paragraph format and runs with their character
// format, answers the queries of the line and format messages, and shows
// the text wrapped at its width over its background colour, telling its
// parent the height the whole text needs when asked (EM_REQUESTRESIZE).
#pragma once

#include <platform/user/edits.h>
#include <platform/user/messages.h>

#define RICHEDIT_CLASSA "RichEdit"

#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXLINEFROMCHAR (WM_USER + 54)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_GETPARAFORMAT (WM_USER + 61)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_STREAMIN (WM_USER + 73)
#define EM_REQUESTRESIZE (WM_USER + 65)
#define EM_SETBKGNDCOLOR (WM_USER + 67)

// Events a parent asks for with EM_SETEVENTMASK, and their notices.
#define ENM_REQUESTRESIZE 0x00040000
#define EN_REQUESTRESIZE 0x0701

// EM_STREAMIN formats.
#define SF_TEXT 0x0001
#define SF_RTF 0x0002

// EM_GETCHARFORMAT: the default format or the selection's.
#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001

// Character format: which fields are valid (or, for a selection, the same
// over all of it), and the effect bits.
#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_CHARSET 0x08000000
#define CFM_OFFSET 0x10000000
#define CFM_FACE 0x20000000
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004
#define CFE_STRIKEOUT 0x0008
#define CFE_PROTECTED 0x0010
#define CFE_AUTOCOLOR 0x40000000

// Paragraph format fields and values.
#define PFM_STARTINDENT 0x00000001
#define PFM_RIGHTINDENT 0x00000002
#define PFM_OFFSET 0x00000004
#define PFM_ALIGNMENT 0x00000008
#define PFM_TABSTOPS 0x00000010
#define PFM_NUMBERING 0x00000020
#define PFN_BULLET 1
#define PFA_LEFT 1
#define PFA_RIGHT 2
#define PFA_CENTER 3
#define MAX_TAB_STOPS 32

// What the reader callback of EM_STREAMIN returns: 0 to go on, with the
// bytes it put into the buffer in *read (0 at the end of the data).
typedef DWORD(CALLBACK* EDITSTREAMCALLBACK)(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read);

struct EDITSTREAM {
  DWORD_PTR dwCookie;
  DWORD dwError;  // set when the data could not be read
  EDITSTREAMCALLBACK pfnCallback;
};

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

// Sizes and lengths in twips (1/1440 inch).
struct CHARFORMATA {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char szFaceName[32];
};
static_assert(sizeof(CHARFORMATA) == 60);

struct PARAFORMAT {
  UINT cbSize;
  DWORD dwMask;
  WORD wNumbering;
  WORD wReserved;
  LONG dxStartIndent;
  LONG dxRightIndent;
  LONG dxOffset;
  WORD wAlignment;
  SHORT cTabCount;
  LONG rgxTabs[MAX_TAB_STOPS];
};
static_assert(sizeof(PARAFORMAT) == 156);

typedef CHARFORMATA CHARFORMAT;

// EN_REQUESTRESIZE: the rectangle the whole text needs at the control's width.
struct REQRESIZE {
  NMHDR nmhdr;
  RECT rc;
};
