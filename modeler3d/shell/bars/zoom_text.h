// The zoom as a text: what the zoom box, the undo journal (action 37 keeps
// 30 characters of it) and the Zoom dialog pass between them.
#pragma once

#include <platform/afx.h>

#include <optional>
#include <string_view>
#include <vector>

// The zoom box's list entries: the percentages of string 29, then "Fit To
// Window".
std::vector<CString> ZoomListEntries();

// A decimal integer as the bars read one: leading blanks, a sign, digits
// (held to the int range). None when no digits are there.
std::optional<int> ParseDecimalInt(std::string_view text);
// The percentage a zoom text asks for: the text less its last character,
// read as a decimal integer.
std::optional<int> ParseZoomPercent(std::string_view text);

// The current zoom of the active model view as one of the list entries
// ("Fit To Window" for any other percentage), or "" while the model view is
// not the editing view. Writes at most size - 1 characters; returns buffer.
LPSTR GetZoomText(LPSTR buffer, int size);

// Shows the text in the zoom box and applies it to the active model view:
// "Fit To Window" fits the view, any other text sets the zoom its digits
// give. With record, undo action 37 is recorded first and the last command
// becomes 1064. A text without digits, or one that gives a zoom of 0 or
// less, changes nothing: the box shows the current zoom again.
void ApplyZoomText(LPCSTR text, BOOL record);

// What the model view writes into the zoom box whenever its zoom is set:
// "%d%%" of trunc(zoom x 100).
void ShowZoomInBox(double zoom);
CString ZoomPercentText(double zoom);
