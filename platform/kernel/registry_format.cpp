/*
 * Turns a key tree into text and back. FormatRoot writes the header and then the key lines with
 * their values below them, while ParseRoot goes through the text line by line and keeps the key
 * named last as the target of the value lines that follow. Writers and readers come in pairs for
 * key names, quoted texts and hex lists, and a pair must change together or saved data no longer
 * loads. TakeHexByte and TakeQuoted consume what they read from the front of the caller's view.
 */
#include "kernel/registry_format.h"

#include <platform/registry.h>

#include <charconv>

namespace platform::registry {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, uint8_t b) {
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// A percent sign becomes %25, so ParseKeyPath can take every '%' as the start of an escape. A
// backslash passes through unchanged and would read back as a separator, so no name may hold one.
std::string EscapeKeyName(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The unsigned copy makes bytes from 0x80 up compare as large numbers even where char is
    // signed.
    auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || b >= 0x7F || c == '%' || c == ']') {
      out += '%';
      AppendHexByte(out, b);
    } else {
      out += c;
    }
  }
  return out;
}

// Line feeds must be escaped because ParseRoot cuts the text into lines before any quote is read.
// \x takes exactly two digits, so byte 1 followed by the character 2 becomes \x012 and reads back
// unchanged.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\0': out += "\\0"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (b < 0x20 || b >= 0x7F) {
          out += "\\x";
          AppendHexByte(out, b);
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendHexList(std::string& out, const std::vector<uint8_t>& data) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    AppendHexByte(out, data[i]);
  }
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

void AppendValue(std::string& out, const Value& value) {
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.name);
  }
  out += '=';
  const auto& data = value.data;
  // The quoted form implies the final NUL, which is left out: the bytes a, b, 0 of a REG_SZ become
  // sz:"ab". String data without a closing NUL takes the hex form below, which keeps its exact
  // bytes.
  if (IsStringType(value.type) && !data.empty() && data.back() == 0) {
    out += value.type == REG_SZ ? "sz:" : value.type == REG_EXPAND_SZ ? "expand_sz:" : "multi_sz:";
    AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
  } else if (value.type == REG_DWORD && data.size() == 4) {
    out += "dword:";
    // The data is little-endian, so the bytes are written from the last to the first: 2a 00 00 00
    // gives 0000002a.
    for (int i = 3; i >= 0; --i) AppendHexByte(out, data[i]);
  } else if (value.type == REG_BINARY) {
    out += "binary:";
    AppendHexList(out, data);
  } else {
    out += "hex(" + std::to_string(value.type) + "):";
    AppendHexList(out, data);
  }
  out += '\n';
}

// Keys are written parent first, children in their sorted order; the walk
// keeps its own stack since trees may be 512 levels deep.
void AppendKeys(std::string& out, const Key& root) {
  struct Frame {
    const Key* key;
    std::string path;
  };
  std::vector<Frame> stack{{&root, ""}};
  while (!stack.empty()) {
    Frame frame = std::move(stack.back());
    stack.pop_back();
    const Key& key = *frame.key;
    bool isRoot = frame.key == &root;
    // A key with only subkeys needs no line, since the paths of its descendants recreate it. The
    // root gets the line [] when it has values of its own, and none otherwise.
    if (!key.values.empty() || (key.subkeys.empty() && !isRoot)) {
      out += "\n[" + frame.path + "]\n";
      for (const auto& value : key.values) AppendValue(out, value);
    }
    // Pushing in reverse makes the first subkey the next one popped, so a whole branch is written
    // before its next sibling.
    for (auto it = key.subkeys.rbegin(); it != key.subkeys.rend(); ++it) {
      std::string path = isRoot ? EscapeKeyName((*it)->name) : frame.path + "\\" + EscapeKeyName((*it)->name);
      stack.push_back({it->get(), std::move(path)});
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two hex digits at the front of `in`.
bool TakeHexByte(std::string_view& in, uint8_t& out) {
  if (in.size() < 2) return false;
  int hi = HexDigit(in[0]), lo = HexDigit(in[1]);
  if (hi < 0 || lo < 0) return false;
  out = static_cast<uint8_t>(hi << 4 | lo);
  in.remove_prefix(2);
  return true;
}

bool ParseKeyPath(std::string_view text, std::vector<std::string>& path) {
  std::string name;
  auto finish = [&] {
    if (name.empty() || name.size() > kMaxKeyName) return false;
    path.push_back(std::move(name));
    name.clear();
    return path.size() <= kMaxDepth;
  };
  // An empty path means the root; it must be caught here because `finish` refuses empty names.
  if (text.empty()) return true;
  while (!text.empty()) {
    char c = text.front();
    if (c == '\\') {
      text.remove_prefix(1);
      if (!finish()) return false;
    } else if (c == '%') {
      text.remove_prefix(1);
      uint8_t b;
      // An escaped NUL or backslash is refused: names are compared as terminated texts, and
      // SplitPath cuts at backslashes.
      if (!TakeHexByte(text, b) || b == 0 || b == '\\') return false;
      name += static_cast<char>(b);
    } else {
      if (c == '\0') return false;
      name += c;
      text.remove_prefix(1);
    }
  }
  return finish();
}

bool TakeQuoted(std::string_view& in, std::string& out) {
  if (in.empty() || in.front() != '"') return false;
  in.remove_prefix(1);
  while (!in.empty()) {
    char c = in.front();
    in.remove_prefix(1);
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (in.empty()) return false;
    char e = in.front();
    in.remove_prefix(1);
    switch (e) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '0': out += '\0'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        uint8_t b;
        if (!TakeHexByte(in, b)) return false;
        out += static_cast<char>(b);
        break;
      }
      default: return false;
    }
  }
  return false;
}

bool TakeHexList(std::string_view in, std::vector<uint8_t>& out) {
  while (!in.empty()) {
    uint8_t b;
    if (!TakeHexByte(in, b)) return false;
    out.push_back(b);
    if (in.empty()) break;
    if (in.front() != ',') return false;
    in.remove_prefix(1);
    // A comma promises another byte, so a trailing one is an error, while an empty list is valid.
    if (in.empty()) return false;
  }
  return true;
}

bool ParseData(std::string_view typeName, std::string_view in, DWORD& type, std::vector<uint8_t>& data) {
  if (typeName == "sz" || typeName == "expand_sz" || typeName == "multi_sz") {
    type = typeName == "sz" ? REG_SZ : typeName == "expand_sz" ? REG_EXPAND_SZ : REG_MULTI_SZ;
    std::string text;
    if (!TakeQuoted(in, text) || !in.empty()) return false;
    data.assign(text.begin(), text.end());
    data.push_back(0);
    return true;
  }
  if (typeName == "dword") {
    type = REG_DWORD;
    uint32_t v = 0;
    if (in.size() != 8) return false;
    auto [end, ec] = std::from_chars(in.data(), in.data() + 8, v, 16);
    if (ec != std::errc() || end != in.data() + 8) return false;
    data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
    return true;
  }
  if (typeName == "binary") {
    type = REG_BINARY;
    return TakeHexList(in, data);
  }
  if (typeName.size() > 5 && typeName.substr(0, 4) == "hex(" && typeName.back() == ')') {
    // For hex(11), seven characters long, this takes the two characters from position 4, the
    // decimal type number.
    std::string_view digits = typeName.substr(4, typeName.size() - 5);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), type, 10);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    return TakeHexList(in, data);
  }
  return false;
}

bool ParseValueLine(std::string_view line, Key& key) {
  std::string name;
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);
  } else {
    // The default value is spelled @ only, so a quoted empty name is refused.
    if (!TakeQuoted(line, name) || name.empty() || name.size() > kMaxValueName) return false;
    if (name.find('\0') != std::string::npos) return false;
  }
  if (line.empty() || line.front() != '=') return false;
  line.remove_prefix(1);
  // The first colon ends the type name; later ones belong to the data, as in sz:"a:b".
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  DWORD type = 0;
  std::vector<uint8_t> data;
  if (!ParseData(line.substr(0, colon), line.substr(colon + 1), type, data)) return false;
  key.setValue(name, type, std::move(data));
  return true;
}

}  // namespace

std::string FormatRoot(const Key& root) {
  std::string out(kFormatHeader);
  out += '\n';
  AppendKeys(out, root);
  return out;
}

bool ParseRoot(std::string_view text, Key& root, std::string& error) {
  Key* current = nullptr;
  size_t lineNumber = 0;
  // The second condition lets an empty text in once, so that it fails on the header instead of
  // passing as an empty registry.
  while (!text.empty() || lineNumber == 0) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const char* why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (lineNumber == 1) {
      if (line != kFormatHeader) return fail("not a registry file of version 1");
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 2) return fail("unterminated key line");
      std::vector<std::string> path;
      if (!ParseKeyPath(line.substr(1, line.size() - 2), path)) return fail("bad key name");
      current = &root;
      // addSubkey returns a key that already exists, so repeated key lines merge, and a value
      // given twice keeps its last data.
      for (const auto& name : path) current = &current->addSubkey(name);
      continue;
    }
    if (!current) return fail("value before the first key");
    if (!ParseValueLine(line, *current)) return fail("bad value line");
  }
  return true;
}

}  // namespace platform::registry
