#include "wildcard.h"

#include <platform/core.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::string Fold(std::string_view text) {
  std::string out(text);
  CharLowerBuffA(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

}  // namespace

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view patternText, std::string_view nameText) {
  const std::string pattern = Fold(patternText);
  const std::string name = Fold(nameText);
  const size_t m = pattern.size(), n = name.size();
  const size_t last_dot = name.rfind('.');
  // A plain name, as a search for one file gives, matches itself, and with
  // one dot added a name that has none; a folder's worth of them is
  // compared without the table below.
  if (!HasWildcard(pattern))
    return name == pattern ||
           (m == n + 1 && pattern.back() == '.' && last_dot == std::string::npos && pattern.compare(0, n, name) == 0);

  // only_wild[i]: pattern[i..] holds nothing but wildcards.
  std::vector<bool> only_wild(m + 1, true);
  for (size_t i = m; i-- > 0;) only_wild[i] = only_wild[i + 1] && (pattern[i] == '*' || pattern[i] == '?');

  // match[i][j]: pattern[i..] matches name[j..]; filled from the ends, so
  // the work is bounded by the product of the lengths.
  std::vector<std::vector<char>> match(m + 1, std::vector<char>(n + 1, 0));
  match[m][n] = 1;
  for (size_t i = m; i-- > 0;) {
    const char p = pattern[i];
    for (size_t j = n + 1; j-- > 0;) {
      const bool more = j < n;
      bool result = false;
      if (p == '*') {
        bool stops_at_last_dot = i + 1 < m && pattern[i + 1] == '.' && j == last_dot;
        result = match[i + 1][j] || (more && !stops_at_last_dot && match[i][j + 1]);
      } else if (p == '?') {
        result = (more && match[i + 1][j + 1]) || ((!more || name[j] == '.') && match[i + 1][j]);
      } else if (p == '.') {
        result = (more && name[j] == '.' && match[i + 1][j + 1]) ||
                 (!more && last_dot == std::string::npos && only_wild[i + 1]);
      } else {
        result = more && name[j] == p && match[i + 1][j + 1];
      }
      match[i][j] = result;
    }
  }
  return match[0][0];
}

}  // namespace platform
