/*
 * Reads MCI script templates from a text held in memory and turns them into lists of commands. One
 * byte offset drives the parsing: ReadLine moves it past a line, FindSection returns it just
 * behind a header, and ListTemplates or ParseTemplate read on from there. ParseTemplate passes
 * each line it keeps through SubstituteMciTokens before storing it. The text itself is never
 * changed, so lookups can be repeated in any order. The other functions work on the strings they
 * are given alone.
 */
#include "media/mci_template.h"

#include <platform/core.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The order is tied to the targets array in ParseTemplate, where the index of the matched header
// picks the list. Change both together.
constexpr std::string_view kMciSectionHeaders[] = {"[Beginning]", "[Entry]", "[Exit]", "[Ending]", "[Title]"};
constexpr std::string_view kMciScriptEnd = "[Script End]";

// The casts matter: tolower is undefined for the negative values a signed char takes above 127.
bool SameMciText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsMciBlank(char c) { return c == ' ' || c == '\t'; }

// Replaces every occurrence of the token; the inserted text is not searched again.
bool ReplaceMciToken(std::string& line, std::string_view token, const std::string& value) {
  bool any = false;
  // Searching resumes behind the inserted value. A value that contains its own token would
  // otherwise be replaced without end.
  for (size_t at = line.find(token); at != std::string::npos; at = line.find(token, at + value.size())) {
    line.replace(at, token.size(), value);
    any = true;
  }
  return any;
}

}  // namespace

bool bxMciTemplateText::ReadLine(size_t& at, std::string& line) const {
  while (at < text_.size() && IsMciBlank(text_[at])) ++at;
  // Text that ends in nothing but blanks gives no further line, while an empty line in the middle
  // comes back as true with an empty string.
  if (at >= text_.size()) return false;
  line.clear();
  while (at < text_.size() && text_[at] != '\n') {
    const char c = text_[at++];
    if (c == '\r') continue;  // before LF it ends the line, alone it is dropped
    line += c;
    // The trail byte of a double-byte character is taken whatever it is.
    if (IsDBCSLeadByte(static_cast<unsigned char>(c)) && at < text_.size() && text_[at] != '\n') line += text_[at++];
  }
  if (at < text_.size()) ++at;
  while (!line.empty() && IsMciBlank(line.back())) line.pop_back();
  return true;
}

size_t bxMciTemplateText::FindSection(std::string_view name) const {
  size_t at = 0;
  std::string line;
  while (ReadLine(at, line)) {
    const size_t close = line.find(']');
    if (line.empty() || line[0] != '[' || close == std::string::npos) continue;
    // Text after the closing bracket is ignored, so "[MCITemplates] x" still matches.
    // ParseTemplate is stricter with the headers inside a template and compares the whole line.
    if (SameMciText(std::string_view(line).substr(1, close - 1), name)) return at;
  }
  return std::string::npos;
}

bool bxMciTemplateText::ListTemplates(std::vector<std::pair<std::string, std::string>>& templates) const {
  size_t at = FindSection("MCITemplates");
  if (at == std::string::npos) return false;
  templates.clear();
  std::string line;
  while (ReadLine(at, line)) {
    if (!line.empty() && line[0] == '[') break;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The first equals sign splits the line: "a=b=c" gives the key "a" and the description "b=c".
    templates.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  return true;
}

bool bxMciTemplateText::ParseTemplate(std::string_view key, bxMciScriptLists& lists, const bxMciTokens& tokens,
                                      bool* refused) const {
  char header[300];
  // The precision bounds the read, as the view need not end in a NUL. The cap keeps the header
  // whole: 7 + 256 + 6 characters and the NUL make 270 of the 300 bytes.
  std::snprintf(header, sizeof header, "Script %.*s Start", static_cast<int>(std::min<size_t>(key.size(), 256)),
                key.data());
  size_t at = FindSection(header);
  if (at == std::string::npos) return false;
  // A missing header returns before this, so the caller's lists are then left as they were.
  lists = {};
  std::vector<std::string>* const targets[] = {&lists.beginning, &lists.entry, &lists.exit, &lists.ending, nullptr};
  std::vector<std::string>* section = nullptr;
  bool inSection = false;
  std::string line;
  while (ReadLine(at, line)) {
    if (line.empty()) continue;
    if (line[0] != '[') {
      if (!inSection) return false;
      if (section == nullptr) continue;  // the title's lines are not kept
      const bxMciSubstitution done = SubstituteMciTokens(line, tokens);
      // The flag is set but never cleared here, so the caller must start it as false.
      if (done.refusedFile && refused != nullptr) *refused = true;
      section->push_back(line);
      continue;
    }
    if (SameMciText(line, kMciScriptEnd)) return true;
    const auto* found = std::find_if(std::begin(kMciSectionHeaders), std::end(kMciSectionHeaders),
                                     [&](std::string_view h) { return SameMciText(line, h); });
    // The start header of a following template also ends up here, so a template without its end
    // line fails when another one follows.
    if (found == std::end(kMciSectionHeaders)) return false;
    section = targets[found - std::begin(kMciSectionHeaders)];
    inSection = true;
  }
  // Running out of text counts as the end of the template.
  return true;
}

std::string MciAliasOfName(std::string_view name) {
  std::string alias;
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const size_t width = IsDBCSLeadByte(c) && i + 1 < name.size() ? 2 : 1;
    if (width == 1 && !std::isalnum(c)) break;
    // With 11 bytes taken, a double-byte character would make 13, so it is left out whole and the
    // alias ends there.
    if (alias.size() + width > 12) break;
    alias.append(name.substr(i, width));
    i += width;
  }
  return alias;
}

bxMciSubstitution SubstituteMciTokens(std::string& line, const bxMciTokens& tokens) {
  bxMciSubstitution done;
  if (line.empty()) return done;
  done.changed = true;
  if (!tokens.alias.empty()) ReplaceMciToken(line, "{ALIAS}", tokens.alias);
  if (!tokens.file.empty()) {
    // A quote inside the path would end the quoted word early and let the
    // rest of the path become further command words.
    if (tokens.file.find('"') != std::string::npos) {
      // The refusal is reported just for lines that use the token; other lines do not need the
      // file.
      done.refusedFile = line.find("{FILENAME}") != std::string::npos;
    } else {
      // MCI splits a command string at blanks, so a path such as C:\My Clips\a.avi must be quoted
      // to stay one word.
      const bool blank = tokens.file.find_first_of(" \t") != std::string::npos;
      ReplaceMciToken(line, "{FILENAME}", blank ? '"' + tokens.file + '"' : tokens.file);
    }
  }
  if (!tokens.device.empty()) ReplaceMciToken(line, "{DEVICE}", tokens.device);
  return done;
}

std::string MciTemplateEntry(const std::string& description, const std::string& key) {
  std::string entry = description;
  // Without the test, resize would cut a description longer than 120 bytes.
  if (entry.size() < 120) entry.resize(120, ' ');
  return entry + key;
}

std::string MciTemplateKeyOfEntry(std::string_view entry) {
  const size_t blank = entry.find_last_of(' ');
  return std::string(blank == std::string_view::npos ? entry : entry.substr(blank + 1));
}

std::string MciTargetExtension(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  // The search starts behind the last backslash so that a dot in a folder name does not count:
  // C:\a.b\clip.tar.gz gives "tar.gz".
  const size_t dot = path.find('.', slash == std::string_view::npos ? 0 : slash + 1);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}
