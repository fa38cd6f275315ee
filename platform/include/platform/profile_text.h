// The text of a profile file: its lines as read, with what each one is
// (section header, key, comment, other). Edits touch only the lines they
// concern, so comments, blank lines and the order of everything else stay.
// The private-profile calls keep their files in it; a program that reads and
// writes a file key by key can hold one itself and write it once.
#pragma once

#include <platform/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// Section and key names are matched without regard to case or to blanks
// around them.
class PLATFORM_API ProfileText {
 public:
  static ProfileText Parse(std::string_view bytes);
  std::string serialize() const;

  // Section names in file order, each once (first spelling).
  std::vector<std::string> sectionNames() const;
  // The key names of a section, in order; empty when it is missing.
  std::vector<std::string> keyNames(std::string_view section) const;
  // The value with surrounding blanks and one pair of quotes removed.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The section's key lines as "key=value" and its other lines, trimmed;
  // comments and blank lines are left out.
  std::vector<std::string> sectionLines(std::string_view section) const;

  // Each edit answers whether the text changed.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);
  bool removeKey(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);
  bool replaceSection(std::string_view section, const std::vector<std::string>& lines);

 private:
  struct Range {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past the section's last line
  };
  std::optional<Range> find(std::string_view section) const;
  std::optional<size_t> findKey(const Range& range, std::string_view key) const;
  // Where a new line of the section goes: after its last non-blank line.
  size_t insertionPoint(const Range& range) const;
  void appendSection(std::string_view section, const std::vector<std::string>& lines);

  std::vector<std::string> lines_;
  std::string newline_ = "\n";
  bool finalNewline_ = true;
};

// A value as GetPrivateProfileInt reads it: decimal, or hexadecimal after
// "0x", with an optional sign, wrapped to 32 bits; up to the first other
// character.
PLATFORM_API UINT ParseProfileInt(std::string_view text);

// Text that would break the file's line structure if written.
PLATFORM_API bool IsWritableSection(std::string_view section);
PLATFORM_API bool IsWritableKey(std::string_view key);
PLATFORM_API bool IsWritableValue(std::string_view value);

}  // namespace platform::profile
