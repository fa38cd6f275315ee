// Resource scripts: the text a module's resources are described in.
//
//   # a comment runs to the end of the line; // and /* */ are comments too
//   #define IDD_ABOUT 100              // symbols for ids and styles
//   #include "ids.h"                   // the #define lines of a C++ header
//   STRINGTABLE {
//     101 "Open"
//     IDS_HELLO "Line one\nLine two \x93quoted\x94"
//   }
//   DIALOG IDD_ABOUT 0, 0, 180, 60     // DIALOGEX adds a help id
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
//   CAPTION "About"
//   FONT 8, "MS Sans Serif"
//   { DEFPUSHBUTTON "OK", IDOK, 65, 40, 50, 14 }
//   MENU IDR_MAIN { POPUP "&File" { MENUITEM "&Open", 100  MENUITEM SEPARATOR } }
//   ACCELERATORS IDR_MAIN { "^O", 100   VK_F1, 101, VIRTKEY, SHIFT }
//   BITMAP IDB_LOGO "logo.bmp"         // also ICON and CURSOR from .ico/.cur
//   RCDATA 200 "data/table.bin"        // raw bytes from a file
//   "QSTYLE" "Default" "styles/a.bin"  // a type and a name given as texts
//
// Every statement names its type first, then the resource's name: a
// number, a symbol or a quoted text. File names are relative to the
// script's folder. Strings are bytes of the ANSI code page (1252); \n \r \t
// \a \\ \" and \xHH escapes are known. Numbers combine with | & + - ~ and
// parentheses; a style list may clear default bits with NOT.
#pragma once

#include "lexer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace rescomp {

// A type or a name: a 16-bit id or a text.
using Key = std::variant<uint16_t, std::string>;

// One resource as the module will hold it.
struct Resource {
  Key type;
  Key name;
  std::vector<uint8_t> bytes;
};

// How a file named by the script becomes resources: raw bytes, a bitmap
// without its file header, or an icon or cursor group with its images.
enum class FileKind { Raw, Bitmap, Icon, Cursor };

struct DataResource {
  Key type;
  Key name;
  std::filesystem::path file;
  FileKind kind = FileKind::Raw;
  int line = 0;  // of the statement, for messages about the file
};

struct Script {
  std::map<uint16_t, std::string> strings;
  std::vector<DataResource> data;
  // Dialogs, menus and accelerator tables, already in their binary layout.
  std::vector<Resource> built;
  // Headers read through #include, for the build's dependency list.
  std::vector<std::filesystem::path> includes;
};

// Parses a script; file names are resolved against `folder`. Throws
// ScriptError with "line N: ..." on a mistake.
Script Parse(const std::string& text, const std::filesystem::path& folder);

// String tables are packed in blocks of 16 (type 6, name id / 16 + 1), each
// string a 16-bit length and its bytes. Reads the data files; throws
// ScriptError when one cannot be read or is not of its kind.
std::vector<Resource> Compile(const Script& script);

// C++ source that registers the resources with the module that links it.
std::string Emit(const std::vector<Resource>& resources);

}  // namespace rescomp
