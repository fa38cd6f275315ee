// A page duration as the sorter shows it and as the user types it.
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>

// Whole seconds as "15s", else tenths rounded half up: "2.4s", "10.0s".
std::string FormatSorterDuration(DWORD milliseconds);
// A typed duration: a non-negative decimal number of seconds with an
// optional "s" after it (as the cell shows it), blanks around; truncated
// toward zero to milliseconds. FALSE for anything else, or more
// milliseconds than the engine's signed 32-bit duration holds.
bool ParseSorterDuration(std::string_view text, DWORD& milliseconds);
