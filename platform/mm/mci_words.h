// Splitting an MCI command string into words: blanks separate them, double
// quotes keep blanks inside one word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::mm {

// The words of a command, or nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitCommand(std::string_view command);
// Case-insensitive comparison of ASCII words.
bool SameWord(std::string_view a, std::string_view b);

}  // namespace platform::mm
