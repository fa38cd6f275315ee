/*
 * Keeps a profile as a list of lines without their breaks and scans that list anew for each
 * lookup. A lookup finds the section's range first and then the key inside it, taking the first
 * match of each. Edits touch only the lines concerned, so comments, blank lines and order
 * elsewhere survive a rewrite. The setters and removers return whether the text changed, which is
 * the answer EditProfile expects from its callback. Parsing records the break style and whether
 * the last line was ended, and serializing puts both back.
 */
#include "kernel/profile_text.h"

#include "kernel/registry_tree.h"

namespace platform::profile {

namespace {

using registry::NamesEqual;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A section header's name: up to ']' (or the end), trimmed.
std::optional<std::string_view> HeaderName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // A missing ']' makes the count npos, which takes the whole rest: "[ mci ] x" and "[mci" both
  // give "mci". "[]" gives an empty name but still counts as a header.
  return Trim(line.substr(0, line.find(']')));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.front() == ';';
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

// Both views point into the line that was split, so they are valid only while that line is neither
// changed nor moved.
struct KeyLine {
  std::string_view key;
  std::string_view value;  // trimmed, quotes kept
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  if (IsComment(line) || HeaderName(line)) return std::nullopt;
  // The first '=' splits, so "a=b=c" is key "a" with value "b=c".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = Trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, Trim(line.substr(eq + 1))};
}

std::string_view Unquote(std::string_view value) {
  // The size check keeps a lone quote from being matched with itself. One pair is removed at most,
  // and only when both ends are the same quote character.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Line breaks would split the text over lines; a NUL would end it early.
bool HasLineBreak(std::string_view text) {
  using namespace std::string_view_literals;
  // The `sv` suffix keeps the NUL in the search set; as a plain C string the set would end before
  // it.
  return text.find_first_of("\r\n\0"sv) != std::string_view::npos;
}

}  // namespace

ProfileText ProfileText::Parse(std::string_view bytes) {
  ProfileText text;
  if (bytes.empty()) return text;
  size_t firstBreak = bytes.find('\n');
  // The first break decides for the whole text, so a file with mixed breaks is written back in one
  // style.
  if (firstBreak != std::string_view::npos && firstBreak > 0 && bytes[firstBreak - 1] == '\r') text.newline_ = "\r\n";
  text.finalNewline_ = bytes.back() == '\n';
  while (!bytes.empty()) {
    // "a\nb\n" gives two lines and not an empty third; the last break is remembered in
    // `finalNewline_` alone.
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Every carriage return before the break goes, so a line reads the same
    // whichever break it is written back with.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.lines_.emplace_back(line);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return text;
}

std::string ProfileText::serialize() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || finalNewline_) out += newline_;
  }
  return out;
}

std::optional<ProfileText::Range> ProfileText::find(std::string_view section) const {
  section = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i]);
    if (!name || !NamesEqual(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !HeaderName(lines_[end])) ++end;
    // The end is exclusive: for the lines "[a]", "x=1", "", "[b]" section "a" is {0, 3}.
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileText::findKey(const Range& range, std::string_view key) const {
  key = Trim(key);
  for (size_t i = range.header + 1; i < range.end; ++i) {
    auto line = SplitKeyLine(lines_[i]);
    if (line && NamesEqual(line->key, key)) return i;
  }
  return std::nullopt;
}

size_t ProfileText::insertionPoint(const Range& range) const {
  // Steps back over trailing blank lines so that a new key joins the others: with the range {0, 3}
  // of "[a]", "x=1", "" the result is 2. It never goes above the line after the header.
  size_t at = range.end;
  while (at > range.header + 1 && IsBlank(lines_[at - 1])) --at;
  return at;
}

std::vector<std::string> ProfileText::sectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    auto name = HeaderName(line);
    if (!name) continue;
    bool seen = false;
    // A repeated section is listed once, in its first spelling. Repeated key names, in contrast,
    // are all listed by keyNames.
    for (const auto& known : names) seen = seen || NamesEqual(known, *name);
    if (!seen) names.emplace_back(*name);
  }
  return names;
}

std::vector<std::string> ProfileText::keyNames(std::string_view section) const {
  std::vector<std::string> names;
  auto range = find(section);
  if (!range) return names;
  for (size_t i = range->header + 1; i < range->end; ++i)
    if (auto line = SplitKeyLine(lines_[i])) names.emplace_back(line->key);
  return names;
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const {
  auto range = find(section);
  if (!range) return std::nullopt;
  auto at = findKey(*range, key);
  if (!at) return std::nullopt;
  // The line is known to split, since findKey matches no other kind. Quotes come off here, whereas
  // sectionLines keeps them.
  return std::string(Unquote(SplitKeyLine(lines_[*at])->value));
}

std::vector<std::string> ProfileText::sectionLines(std::string_view section) const {
  std::vector<std::string> out;
  auto range = find(section);
  if (!range) return out;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    const auto& line = lines_[i];
    if (IsBlank(line) || IsComment(line)) continue;
    if (auto keyLine = SplitKeyLine(line)) {
      out.push_back(std::string(keyLine->key) + "=" + std::string(keyLine->value));
    } else {
      // A line without a usable key is still passed on, trimmed.
      out.emplace_back(Trim(line));
    }
  }
  return out;
}

void ProfileText::appendSection(std::string_view section, const std::vector<std::string>& lines) {
  if (!lines_.empty() && !IsBlank(lines_.back())) lines_.emplace_back();
  lines_.push_back("[" + std::string(section) + "]");
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  // The line now last is a new one, so it is ended even if the old text was not.
  finalNewline_ = true;
}

bool ProfileText::setValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  auto range = find(section);
  if (!range) {
    appendSection(section, {std::string(key) + "=" + std::string(value)});
    return true;
  }
  if (auto at = findKey(*range, key)) {
    // The key keeps the spelling it has in the file. The whole line is compared, so setting
    // "width" to "5" over "Width = 5" writes "Width=5" and counts as a change.
    std::string line = std::string(SplitKeyLine(lines_[*at])->key) + "=" + std::string(value);
    if (line == lines_[*at]) return false;
    lines_[*at] = std::move(line);
    return true;
  }
  size_t at = insertionPoint(*range);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key) + "=" + std::string(value));
  // True when the new line became the last one.
  if (at == lines_.size() - 1) finalNewline_ = true;
  return true;
}

bool ProfileText::removeKey(std::string_view section, std::string_view key) {
  auto range = find(section);
  if (!range) return false;
  auto at = findKey(*range, key);
  if (!at) return false;
  // Only the first match goes; a later duplicate of the key is then the one found.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

bool ProfileText::removeSection(std::string_view section) {
  auto range = find(section);
  if (!range) return false;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

bool ProfileText::replaceSection(std::string_view section, const std::vector<std::string>& lines) {
  section = Trim(section);
  auto range = find(section);
  if (!range) {
    appendSection(section, lines);
    return true;
  }
  // The blank lines that set the section off from the next one stay.
  size_t bodyEnd = insertionPoint(*range);
  // Must be taken before the erase and insert below change the size.
  bool atEnd = bodyEnd == lines_.size();
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
  auto last = lines_.begin() + static_cast<std::ptrdiff_t>(bodyEnd);
  if (std::vector<std::string>(first, last) == lines) return false;
  // The erase invalidates `first` and `last`; the insert goes by the position it returns.
  lines_.insert(lines_.erase(first, last), lines.begin(), lines.end());
  if (atEnd) finalNewline_ = true;
  return true;
}

// Decimal, or hexadecimal after "0x", with an optional sign; wraps to 32 bits
// so that values written as unsigned read back whole. Stops at the first
// character that is not a digit.
UINT ParseProfileInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  UINT base = 10;
  // A bare "0x" passes this test and reads as 0, as no digits follow.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  UINT value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    UINT digit;
    if (c >= '0' && c <= '9') digit = static_cast<UINT>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<UINT>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<UINT>(c - 'A' + 10);
    else break;
    // "0x1F" runs 0, 1, 1 * 16 + 15 = 31. Unsigned arithmetic makes an overflow wrap: "4294967297"
    // gives 1.
    value = value * base + digit;
  }
  // "-1" comes back as 4294967295, which is -1 again once cast to a signed int.
  return negative ? 0u - value : value;
}

bool IsWritableSection(std::string_view section) {
  // A ']' would end the name early when the header is read back.
  return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
  std::string_view trimmed = Trim(key);
  // These are the keys SplitKeyLine would not return as written: an '=' cuts the key short, a
  // leading '[' makes the line a header and a leading ';' a comment.
  return !trimmed.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         trimmed.front() != '[' && trimmed.front() != ';';
}

bool IsWritableValue(std::string_view value) { return !HasLineBreak(value); }

}  // namespace platform::profile
