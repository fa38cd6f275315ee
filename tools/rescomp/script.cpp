/*
 * Reads a script into a Script, then turns that into the list of resources to emit. Parse() runs a
 * ScriptReader over the text: directives fill the symbol map, string tables collect texts, menus,
 * dialogs and accelerators are built at once, and statements that name a file only record its
 * path. Compile() opens those files later, so a missing or malformed one is reported there under
 * its statement's line. Symbols must be defined before they are used, since each number is
 * evaluated as it is read.
 */
#include "script.h"

#include "parser.h"
#include "images.h"
#include "statements.h"

#include <fstream>
#include <iterator>
#include <set>

namespace rescomp {
namespace {

constexpr int kMaxIncludeDepth = 16;

// A number and a quoted text with the same digits give the same string, so claim() treats 5 and
// "5" as one name.
std::string describe(const Key& key) {
  return std::holds_alternative<uint16_t>(key) ? std::to_string(std::get<uint16_t>(key)) : std::get<std::string>(key);
}

// Lives for one Parse() call and writes into the caller's Script, which must outlive it. The
// symbol map, the names taken and the headers read are shared by the script and its headers.
class ScriptReader {
 public:
  ScriptReader(Script& script, std::filesystem::path folder) : script_(script), folder_(std::move(folder)) {}

  void read(const std::string& text) {
    Lexer lexer(text);
    Parser p(lexer, defines_);
    while (true) {
      Token t = p.next();
      if (t.kind == Kind::End) return;
      if (t.kind == Kind::Directive) {
        directive(t, folder_, 0, true);
      } else if (t.is(Kind::Word, "STRINGTABLE")) {
        strings(p);
      } else {
        statement(p, t);
      }
    }
  }

 private:
  // #define NAME number, #include "header": in a script a bad line is an
  // error; in a header, lines that are not numeric definitions or readable
  // includes belong to the C++ code and are skipped.
  void directive(const Token& t, const std::filesystem::path& folder, int depth, bool strict) {
    // Words other than define and include fall through without effect. A header's #if lines are
    // therefore not evaluated, and the definitions in all its branches are read.
    try {
      if (t.word == "define") define(t);
      if (t.word == "include") include(t, folder, depth, strict);
    } catch (const ScriptError&) {
      if (strict) throw;
    }
  }

  void define(const Token& t) {
    Lexer lexer(t.text, t.line);
    // Works on the same map it adds to, so a definition can use earlier ones: after A is 100, B as
    // A + 1 stores 101.
    Parser p(lexer, defines_);
    Token name = p.next();
    if (name.kind != Kind::Word) Fail(t.line, "#define needs a name");
    if (lexer.peek().kind == Kind::End) return;  // a bare #define, as include guards write
    uint32_t value = p.number("#define");
    // Nothing is stored until the whole line has proved to be one number, so a rejected line
    // leaves the map unchanged. A later definition of the same name replaces the earlier one.
    if (p.peek().kind != Kind::End) Fail(t.line, "#define " + name.text + " has more than a number");
    defines_[name.text] = value;
  }

  void include(const Token& t, const std::filesystem::path& folder, int depth, bool strict) {
    Lexer lexer(t.text, t.line);
    Token file = lexer.next();
    if (file.kind != Kind::Text || file.text.empty()) Fail(t.line, "#include needs a quoted file name");
    // The folder is that of the file holding the #include: header() passes its own path's parent,
    // while read() passes the script's folder. The name has been through the Lexer's escapes, so a
    // backslash in it has to be doubled.
    const std::filesystem::path path = folder / file.text;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (strict) Fail(t.line, "cannot read " + path.string());
      return;
    }
    // Each header is read once, as include guards would have it.
    if (!included_.insert(std::filesystem::weakly_canonical(path)).second) return;
    if (depth >= kMaxIncludeDepth) Fail(t.line, "#include nested too deeply");
    script_.includes.push_back(path);
    header(in, path, depth + 1);
  }

  // A header's # lines; the C++ between them is not read.
  void header(std::ifstream& in, const std::filesystem::path& path, int depth) {
    // Headers are split by rows and not by the Lexer, because ordinary C++ between the # lines
    // would stop it with an error. Counting rows by hand gives each directive its line.
    int number = 0;
    for (std::string row; std::getline(in, row);) {
      ++number;
      size_t first = row.find_first_not_of(" \t");
      if (first == std::string::npos || row[first] != '#') continue;
      // Blanks are allowed between # and the word here, so "#  define X 1" in a header counts as a
      // definition.
      size_t word = row.find_first_not_of(" \t", first + 1);
      if (word == std::string::npos) continue;
      // The carriage return is in the set because the header is opened in binary mode and
      // getline() removes only the newline.
      size_t end = row.find_first_of(" \t\r", word);
      Token t;
      t.kind = Kind::Directive;
      t.word = row.substr(word, end == std::string::npos ? std::string::npos : end - word);
      t.text = end == std::string::npos ? std::string() : row.substr(end);
      if (auto comment = t.text.find("//"); comment != std::string::npos) t.text.resize(comment);
      t.line = number;
      directive(t, path.parent_path(), depth, false);
    }
  }

  void strings(Parser& p) {
    p.expectOpen("STRINGTABLE");
    while (true) {
      Token id = p.next();
      if (id.kind == Kind::Close) return;
      if (id.kind == Kind::Text || id.kind == Kind::End) Fail(id.line, "a string needs a numeric id");
      // The signed step makes -1 arrive as -1, so it fails the range check below. Unlike a
      // resource name, a string may have the id 0.
      auto value = static_cast<int64_t>(static_cast<int32_t>(p.numberFrom(id, "a string id")));
      if (value < 0 || value > 0xFFFF) Fail(id.line, "string id " + id.text + " is outside 0..65535");
      // The comma between id and text is optional, so its result is not looked at.
      p.comma();
      Token text = p.next();
      if (text.kind != Kind::Text) Fail(text.line, "string " + id.text + " needs a quoted text");
      // writeWord() stores the length in 16 bits, so 65535 bytes is the most a string can hold.
      if (text.text.size() > 0xFFFF) Fail(text.line, "string " + id.text + " is too long");
      if (!script_.strings.emplace(static_cast<uint16_t>(value), text.text).second)
        Fail(id.line, "string " + id.text + " is defined twice");
    }
  }

  void statement(Parser& p, const Token& t) {
    if (t.kind == Kind::Word) {
      const std::string& w = t.text;
      // The name comes after the type word and is read while the arguments are evaluated, so the
      // parse function starts right behind it.
      if (w == "DIALOG" || w == "DIALOGEX") return built(t, ParseDialog(p, p.name("a resource name"), w == "DIALOGEX"));
      if (w == "MENU" || w == "MENUEX") return built(t, ParseMenu(p, p.name("a resource name"), w == "MENUEX"));
      if (w == "ACCELERATORS") return built(t, ParseAccelerators(p, p.name("a resource name")));
      if (w == "BITMAP") return file(p, t, uint16_t{2}, FileKind::Bitmap);
      if (w == "ICON") return file(p, t, uint16_t{14}, FileKind::Icon);
      if (w == "CURSOR") return file(p, t, uint16_t{12}, FileKind::Cursor);
      if (w == "RCDATA") return file(p, t, uint16_t{10}, FileKind::Raw);
      if (w == "HTML") return file(p, t, uint16_t{23}, FileKind::Raw);
      uint32_t value = 0;
      // A word that is no built-in type must be a symbol. Checking it here words the error as an
      // unknown type, where nameFrom() would call it an unknown symbol.
      if (!p.lookup(w, value)) Fail(t.line, "unknown resource type '" + w + "'");
    }
    if (t.kind != Kind::Number && t.kind != Kind::Word && !(t.kind == Kind::Text && !t.text.empty()))
      Fail(t.line, "unknown resource type '" + t.text + "'");
    file(p, t, p.nameFrom(t, "a resource type"), FileKind::Raw);
  }

  void file(Parser& p, const Token& t, Key type, FileKind kind) {
    Key name = p.name("a resource name");
    Token file = p.next();
    if (file.kind != Kind::Text || file.text.empty()) Fail(file.line, "a resource needs a quoted file name");
    // Has to come before the push below, which moves type and name away.
    claim(t, type, name);
    // The line is kept so that Compile() can point back at the statement when the file cannot be
    // read or has the wrong form.
    script_.data.push_back({std::move(type), std::move(name), folder_ / file.text, kind, t.line});
  }

  void built(const Token& t, Resource r) {
    claim(t, r.type, r.name);
    script_.built.push_back(std::move(r));
  }

  void claim(const Token& t, const Key& type, const Key& name) {
    if (!seen_.emplace(describe(type), describe(name)).second)
      Fail(t.line, "resource " + describe(type) + " " + describe(name) + " is defined twice");
  }

  Script& script_;
  std::filesystem::path folder_;
  std::map<std::string, uint32_t> defines_;
  std::set<std::pair<std::string, std::string>> seen_;
  std::set<std::filesystem::path> included_;
};

// Low byte first: 0x0102 is written as 02 01. Bits above the sixteenth are dropped, so callers
// keep lengths within 65535.
void writeWord(std::vector<uint8_t>& out, size_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

Script Parse(const std::string& text, const std::filesystem::path& folder) {
  Script script;
  ScriptReader(script, folder).read(text);
  return script;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("cannot read " + file.string());
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read error ends the iterators just as the end of the file does, so without this test a
  // truncated file would pass as complete.
  if (in.bad()) throw ScriptError("cannot read " + file.string());
  return bytes;
}

// The order of the result is fixed: string blocks by number, then built resources, then file
// resources, the last two in script order.
std::vector<Resource> Compile(const Script& script) {
  std::vector<Resource> out;
  std::map<uint16_t, std::vector<const std::string*>> blocks;
  for (auto& [id, text] : script.strings) {
    // Strings are stored in blocks of 16 numbered from 1: id 17 goes to block 17 / 16 + 1 = 2,
    // slot 17 % 16 = 1, and id 65535 to block 4096, slot 15. Blocks without a string are not
    // created.
    auto& block = blocks[static_cast<uint16_t>(id / 16 + 1)];
    block.resize(16, nullptr);
    // Points into script.strings, which stays unchanged for the whole call, so the texts need no
    // copy.
    block[id % 16] = &text;
  }
  for (auto& [blockId, texts] : blocks) {
    Resource r{uint16_t{6}, blockId, {}};
    for (const std::string* text : texts) {
      // An unused slot still writes a zero length. Slots are found by walking the lengths, so
      // leaving one out would shift the strings behind it.
      writeWord(r.bytes, text ? text->size() : 0);
      if (text) r.bytes.insert(r.bytes.end(), text->begin(), text->end());
    }
    out.push_back(std::move(r));
  }
  out.insert(out.end(), script.built.begin(), script.built.end());
  // One counter runs through all icons and cursors, so no two pictures share an id. AddIconGroup()
  // advances it and takes a wrap to 0 as the sign that the ids have run out.
  uint16_t nextImageId = 1;
  for (const DataResource& d : script.data) {
    try {
      std::vector<uint8_t> bytes = ReadFile(d.file);
      switch (d.kind) {
        case FileKind::Raw: out.push_back({d.type, d.name, std::move(bytes)}); break;
        case FileKind::Bitmap: out.push_back({d.type, d.name, BitmapResource(bytes, d.file)}); break;
        case FileKind::Icon:
        case FileKind::Cursor: AddIconGroup(out, d, bytes, nextImageId); break;
      }
    } catch (const ScriptError& e) {
      if (d.line) Fail(d.line, e.what());
      throw;
    }
  }
  return out;
}

}  // namespace rescomp
