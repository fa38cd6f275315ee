// Resource scripts: the text a module's resources are described in.
//
//   # a comment runs to the end of the line
//   STRINGTABLE {
//     101 "Open"
//     102 "Line one\nLine two \x93quoted\x94"
//   }
//   RCDATA 200 "data/table.bin"         # raw bytes from a file
//   "QSTYLE" "Default" "styles/a.bin"   # a type and a name given as texts
//
// A type is RCDATA, HTML, a number or a quoted text; a name is a number or a
// quoted text. File names are relative to the script's folder. Strings are
// bytes of the ANSI code page; \n \r \t \\ \" and \xHH escapes are known.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rescomp {

// A type or a name: a 16-bit id or a text.
using Key = std::variant<uint16_t, std::string>;

struct DataResource {
  Key type;
  Key name;
  std::filesystem::path file;
};

struct Script {
  std::map<uint16_t, std::string> strings;
  std::vector<DataResource> data;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a script; file names are resolved against `folder`. Throws
// ScriptError with "line N: ..." on a mistake.
Script Parse(const std::string& text, const std::filesystem::path& folder);

// The resources as the module will hold them: string tables are packed in
// blocks of 16 (type 6, name id / 16 + 1), each string a 16-bit length and
// its bytes.
struct Resource {
  Key type;
  Key name;
  std::vector<uint8_t> bytes;
};
// Reads the data files; throws ScriptError when one cannot be read.
std::vector<Resource> Compile(const Script& script);

// C++ source that registers the resources with the module that links it.
std::string Emit(const std::vector<Resource>& resources);

}  // namespace rescomp
