// Accepting and cancelling the edit bar's edit of the active cell.
#pragma once

#include "document/spread_doc.h"

#include <string>
#include <string_view>

// The edit box takes at most this many characters.
constexpr int kDshEditLimit = 200;

// Stores the text into the active cell (an empty text removes the cell),
// calls the host's re-plot callback and tells the views; returns the
// cell's text as the box then shows it.
std::string dshAcceptCellEdit(bxCSpreadsheetDoc& sheet, std::string_view text);
// The active cell's text, which the box shows again.
std::string dshCancelCellEdit(bxCSpreadsheetDoc& sheet);
