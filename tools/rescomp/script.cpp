#include "script.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace rescomp {
namespace {

class Lexer {
 public:
  explicit Lexer(const std::string& text) : text_(text) {}

  enum class Kind { End, Word, Number, Text, Open, Close };
  struct Token {
    Kind kind;
    std::string text;
    long number = 0;
    int line;
  };

  Token next() {
    skipBlank();
    Token t{Kind::End, "", 0, line_};
    if (at_ >= text_.size()) return t;
    char c = text_[at_];
    if (c == '{' || c == '}') {
      ++at_;
      t.kind = c == '{' ? Kind::Open : Kind::Close;
      return t;
    }
    if (c == '"') return quoted(t);
    size_t start = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) && text_[at_] != '"' &&
           text_[at_] != '{' && text_[at_] != '}' && text_[at_] != '#')
      ++at_;
    t.text = text_.substr(start, at_ - start);
    if (std::isdigit(static_cast<unsigned char>(t.text[0]))) {
      size_t used = 0;
      try {
        t.number = std::stol(t.text, &used, 0);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != t.text.size()) fail(t.line, "bad number '" + t.text + "'");
      t.kind = Kind::Number;
    } else {
      t.kind = Kind::Word;
    }
    return t;
  }

  [[noreturn]] static void fail(int line, const std::string& message) {
    throw ScriptError("line " + std::to_string(line) + ": " + message);
  }

 private:
  void skipBlank() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        break;
      }
    }
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  }

  Token quoted(Token t) {
    ++at_;
    t.kind = Kind::Text;
    while (true) {
      if (at_ >= text_.size() || text_[at_] == '\n') fail(t.line, "unterminated text");
      char c = text_[at_++];
      if (c == '"') return t;
      if (c != '\\') {
        t.text += c;
        continue;
      }
      if (at_ >= text_.size()) fail(t.line, "unterminated text");
      char e = text_[at_++];
      switch (e) {
        case 'n': t.text += '\n'; break;
        case 'r': t.text += '\r'; break;
        case 't': t.text += '\t'; break;
        case '\\': t.text += '\\'; break;
        case '"': t.text += '"'; break;
        case 'x': {
          int hi = at_ < text_.size() ? hexValue(text_[at_]) : -1;
          int lo = at_ + 1 < text_.size() ? hexValue(text_[at_ + 1]) : -1;
          if (hi < 0 || lo < 0) fail(t.line, "\\x needs two hexadecimal digits");
          t.text += static_cast<char>(hi * 16 + lo);
          at_ += 2;
          break;
        }
        default: fail(t.line, std::string("unknown escape \\") + e);
      }
    }
  }

  const std::string& text_;
  size_t at_ = 0;
  int line_ = 1;
};

using Kind = Lexer::Kind;

uint16_t idOf(const Lexer::Token& t) {
  if (t.number < 1 || t.number > 0xFFFF) Lexer::fail(t.line, "id " + t.text + " is outside 1..65535");
  return static_cast<uint16_t>(t.number);
}

Key typeOf(const Lexer::Token& t) {
  if (t.kind == Kind::Number) return idOf(t);
  if (t.kind == Kind::Text && !t.text.empty()) return t.text;
  if (t.kind == Kind::Word && t.text == "RCDATA") return uint16_t{10};
  if (t.kind == Kind::Word && t.text == "HTML") return uint16_t{23};
  Lexer::fail(t.line, "unknown resource type '" + t.text + "'");
}

Key nameOf(const Lexer::Token& t) {
  if (t.kind == Kind::Number) return idOf(t);
  if (t.kind == Kind::Text && !t.text.empty()) return t.text;
  Lexer::fail(t.line, "a resource name is a number or a quoted text");
}

void parseStrings(Lexer& lexer, Script& script) {
  Lexer::Token open = lexer.next();
  if (open.kind != Kind::Open) Lexer::fail(open.line, "STRINGTABLE needs '{'");
  while (true) {
    Lexer::Token id = lexer.next();
    if (id.kind == Kind::Close) return;
    if (id.kind != Kind::Number) Lexer::fail(id.line, "a string needs a numeric id");
    if (id.number < 0 || id.number > 0xFFFF) Lexer::fail(id.line, "string id " + id.text + " is outside 0..65535");
    Lexer::Token text = lexer.next();
    if (text.kind != Kind::Text) Lexer::fail(text.line, "string " + id.text + " needs a quoted text");
    if (text.text.size() > 0xFFFF) Lexer::fail(text.line, "string " + id.text + " is too long");
    if (!script.strings.emplace(static_cast<uint16_t>(id.number), text.text).second)
      Lexer::fail(id.line, "string " + id.text + " is defined twice");
  }
}

std::string describe(const Key& key) {
  return std::holds_alternative<uint16_t>(key) ? std::to_string(std::get<uint16_t>(key)) : std::get<std::string>(key);
}

void writeWord(std::vector<uint8_t>& out, size_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

Script Parse(const std::string& text, const std::filesystem::path& folder) {
  Script script;
  Lexer lexer(text);
  std::set<std::pair<std::string, std::string>> seen;
  while (true) {
    Lexer::Token t = lexer.next();
    if (t.kind == Kind::End) return script;
    if (t.kind == Kind::Word && t.text == "STRINGTABLE") {
      parseStrings(lexer, script);
      continue;
    }
    Key type = typeOf(t);
    Lexer::Token nameToken = lexer.next();
    Key name = nameOf(nameToken);
    Lexer::Token file = lexer.next();
    if (file.kind != Kind::Text || file.text.empty()) Lexer::fail(file.line, "a resource needs a quoted file name");
    if (!seen.emplace(describe(type), describe(name)).second)
      Lexer::fail(t.line, "resource " + describe(type) + " " + describe(name) + " is defined twice");
    script.data.push_back({type, name, folder / file.text});
  }
}

std::vector<Resource> Compile(const Script& script) {
  std::vector<Resource> out;
  std::map<uint16_t, std::vector<const std::string*>> blocks;
  for (auto& [id, text] : script.strings) {
    auto& block = blocks[static_cast<uint16_t>(id / 16 + 1)];
    block.resize(16, nullptr);
    block[id % 16] = &text;
  }
  for (auto& [blockId, texts] : blocks) {
    Resource r{uint16_t{6}, blockId, {}};
    for (const std::string* text : texts) {
      writeWord(r.bytes, text ? text->size() : 0);
      if (text) r.bytes.insert(r.bytes.end(), text->begin(), text->end());
    }
    out.push_back(std::move(r));
  }
  for (const DataResource& d : script.data) {
    std::ifstream in(d.file, std::ios::binary);
    if (!in) throw ScriptError("cannot read " + d.file.string());
    Resource r{d.type, d.name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    if (in.bad()) throw ScriptError("cannot read " + d.file.string());
    out.push_back(std::move(r));
  }
  return out;
}

namespace {

std::string cText(const std::string& text) {
  std::ostringstream s;
  s << '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\')
      s << '\\' << c;
    else if (c >= 0x20 && c < 0x7F)
      s << c;
    else
      s << "\\" << std::oct << ((c >> 6) & 7) << ((c >> 3) & 7) << (c & 7) << std::dec;
  }
  s << '"';
  return s.str();
}

std::string keyFields(const Key& key) {
  if (std::holds_alternative<uint16_t>(key)) return "nullptr, " + std::to_string(std::get<uint16_t>(key));
  return cText(std::get<std::string>(key)) + ", 0";
}

}  // namespace

std::string Emit(const std::vector<Resource>& resources) {
  std::ostringstream s;
  s << "// Generated by rescomp from the module's resource script.\n"
       "#include <platform/resources.h>\n\n"
       "namespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const auto& bytes = resources[i].bytes;
    s << "const BYTE kData" << i << "[" << std::max<size_t>(bytes.size(), 1) << "] = {";
    for (size_t j = 0; j < bytes.size(); ++j) s << (j % 16 ? " " : "\n  ") << static_cast<int>(bytes[j]) << ",";
    s << "\n};\n";
  }
  s << "\nconst platform::ResourceEntry kEntries[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i)
    s << "  {" << keyFields(resources[i].type) << ", " << keyFields(resources[i].name) << ", kData" << i << ", "
      << resources[i].bytes.size() << "},\n";
  if (resources.empty()) s << "  {nullptr, 0, nullptr, 0, nullptr, 0},\n";
  s << "};\n\n"
       "struct Registrar {\n"
       "  Registrar() { platform::RegisterModuleResources(kEntries, kEntries, "
    << resources.size()
    << "); }\n"
       "  ~Registrar() { platform::UnregisterModuleResources(kEntries); }\n"
       "} registrar;\n\n"
       "}  // namespace\n";
  return s.str();
}

}  // namespace rescomp
