// The Tip of the Day file read apart from any window: one tip per line;
// lines that begin with a tab, a blank or ";" and empty lines are skipped;
// each "|" of a tip is a line break; the file is read round and round.
// Lines end in LF or CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest tip line taken; the rest of a longer line is passed over.
constexpr std::size_t kTipLineMaximum = 1023;

// The first tip at or after `position` in `file` (wrapping to its start at
// the end), with "|" turned into line feeds; `position` moves just past
// that tip's line. FALSE, with `position` unchanged, when the file holds no
// tip at all.
bool ReadNextTip(std::string_view file, std::size_t& position, std::string& tip);
