#include "webexport/page_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>
#include <utility>

namespace {

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Punctuation(unsigned char c) {
  return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

}  // namespace

std::string expMakeSafeName(std::string_view name, bool itemMode) {
  std::string safe(Trim(name));
  if (itemMode && !safe.empty() && safe[0] >= '0' && safe[0] <= '9') safe[0] = static_cast<char>(safe[0] + 17);
  for (char& c : safe)
    if (Punctuation(static_cast<unsigned char>(c))) c = itemMode ? '0' : '_';
  return safe;
}

std::vector<std::string> expSlideBaseNames(std::span<const std::string> slideNames, std::string_view suffix) {
  std::vector<std::string> stems;
  stems.reserve(slideNames.size());
  // The earlier stems in lower case.
  std::unordered_set<std::string> folded;
  for (size_t i = 0; i < slideNames.size(); ++i) {
    std::string stem = expMakeSafeName(slideNames[i], false);
    auto taken = [&](const std::string& s) { return s.empty() || folded.count(Folded(s)) != 0; };
    // Appending the number again settles a name that an earlier number made.
    while (taken(stem)) stem += std::to_string(i + 1);
    folded.insert(Folded(stem));
    stems.push_back(std::move(stem));
  }
  for (std::string& stem : stems) stem += expMakeSafeName(suffix, false);
  return stems;
}

std::string expItemBaseName(std::string_view name, std::span<const std::string> slideItemNames, int number,
                            std::string_view suffix) {
  size_t bearers = static_cast<size_t>(
      std::count_if(slideItemNames.begin(), slideItemNames.end(), [&](const std::string& other) {
        return SameIgnoringCase(other, name);
      }));
  std::string base = !name.empty() && bearers <= 1 ? std::string(name) : "Item" + std::to_string(number);
  base += suffix;
  return expMakeSafeName(base, true);
}

std::string expSoundBaseName(int number, std::string_view suffix) {
  return expMakeSafeName("Snd" + std::to_string(number) + std::string(suffix), false);
}

std::string expAppendPageExtension(std::string_view baseName, std::string_view slideExtension) {
  std::string_view extension = Trim(slideExtension);
  while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return std::string(baseName) + "." + std::string(extension.empty() ? std::string_view{"html"} : extension);
}

int expUrlScheme(std::string_view address) {
  static constexpr std::array<std::pair<std::string_view, int>, 10> kSchemes = {{
      {"about:", 9}, {"javascript:", 10}, {"mailto:", 3}, {"http://", 1}, {"ftp://", 2},
      {"file:///", 4}, {"news://", 5}, {"telnet://", 6}, {"gopher://", 7}, {"wais://", 8},
  }};
  for (const auto& [prefix, scheme] : kSchemes)
    if (address.size() >= prefix.size() && SameIgnoringCase(address.substr(0, prefix.size()), prefix)) return scheme;
  return 0;
}

std::string expHtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}
