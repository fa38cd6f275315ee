// The text forms of colour parameters: kind 17 the colour word in
// hexadecimal (red in the low byte), 20 "red,green,blue", 21 "#rrggbb".
// A text that breaks its kind's form is black.
#pragma once

#include <platform/afx.h>

COLORREF ParseComponentColor(LPCSTR text, LONG kind);
CString FormatComponentColor(COLORREF color, LONG kind);
