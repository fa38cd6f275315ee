/*
 * Cuts a command string into words from left to right and compares words without regard to case.
 * Both work on bytes cast to unsigned char, since the cctype functions need non-negative values.
 */
#include "mm/mci_words.h"

#include <cctype>

namespace platform::mm {

std::optional<std::vector<std::string>> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && std::isspace(static_cast<unsigned char>(command[i]))) ++i;
    if (i >= command.size()) break;
    std::string word;
    // A quote counts only at the start of a word, so a"b stays one word as written, and "" gives
    // an empty word.
    if (command[i] == '"') {
      const size_t close = command.find('"', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.assign(command.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < command.size() && !std::isspace(static_cast<unsigned char>(command[i]))) word += command[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace platform::mm
