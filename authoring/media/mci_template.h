// MCI script templates (".QMT" text files): the list of templates in
// "[MCITemplates]", one template's sections from "[Script <key> Start]" to
// "[Script End]", the tokens "{ALIAS}", "{FILENAME}" and "{DEVICE}" put in
// when a template is applied, and the device key of a target file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A script's four sections, one MCI command string per entry.
struct bxMciScriptLists {
  std::vector<std::string> beginning, ending, entry, exit;
};

// What a template line becomes.
struct bxMciSubstitution {
  bool changed = false;       // false for an empty line, which stays as it is
  bool refusedFile = false;   // the file held a double quote: "{FILENAME}" stayed
};

// The values put in for the tokens; an empty one leaves its token.
struct bxMciTokens {
  std::string alias;
  std::string file;
  std::string device;
};

class bxMciTemplateText {
 public:
  explicit bxMciTemplateText(std::string text) : text_(std::move(text)) {}

  // One line from `at`: leading and trailing blanks dropped, ended by LF or
  // CR LF, a lone CR dropped; false at the end of the text.
  bool ReadLine(size_t& at, std::string& line) const;
  // The position after the header line "[name]" (case-insensitive); npos when absent.
  size_t FindSection(std::string_view name) const;
  // The "[MCITemplates]" list as (key, description); false without the section.
  bool ListTemplates(std::vector<std::pair<std::string, std::string>>& templates) const;
  // The template of the key into `lists` (emptied first), each line passed
  // through the tokens. False when the header is missing or a line lies
  // outside a section or names an unknown one; what was read stays.
  // `refused` is set when a "{FILENAME}" could not be put in.
  bool ParseTemplate(std::string_view key, bxMciScriptLists& lists, const bxMciTokens& tokens, bool* refused) const;

 private:
  std::string text_;
};

// The alias a script's name gives: its leading letters and digits, at most
// 12 bytes, a double-byte character never split; empty when the name does
// not begin with one.
std::string MciAliasOfName(std::string_view name);
// Puts the alias, the file and the device in the line, each occurrence
// once, in that order. A file holding a blank is put in double quotes; one
// holding a double quote is refused and its token stays.
bxMciSubstitution SubstituteMciTokens(std::string& line, const bxMciTokens& tokens);

// The template combo's entry ("%-120s%s") and the key taken back from it
// (the text after its last blank).
std::string MciTemplateEntry(const std::string& description, const std::string& key);
std::string MciTemplateKeyOfEntry(std::string_view entry);
// The extension "mci extensions" is asked for: the text after the first
// "." that follows the path's last backslash; empty without one.
std::string MciTargetExtension(std::string_view path);
