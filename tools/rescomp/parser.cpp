/*
 * Evaluates the small grammar that statements are made of, pulling tokens from a Lexer the caller
 * owns. numberFrom() folds terms, and styles(), coordinate() and nameFrom() build on it or on
 * term() and add their own limits. Values are 32-bit unsigned and wrap, so a negative number
 * travels as its two's complement until a caller casts it back. A token that does not fit raises a
 * ScriptError with its line.
 */
#include "parser.h"

#include "symbols.h"

namespace rescomp {

bool Parser::lookup(const std::string& name, uint32_t& value) const {
  // The map is held by reference, so a #define read after this Parser was made is found too, and a
  // script's value hides a standard one of the same name.
  if (auto it = defines_.find(name); it != defines_.end()) {
    value = it->second;
    return true;
  }
  if (auto standard = StandardSymbol(name)) {
    value = *standard;
    return true;
  }
  return false;
}

uint32_t Parser::term(const Token& t, const char* what) {
  if (t.kind == Kind::Number) return static_cast<uint32_t>(t.number);
  if (t.kind == Kind::Word) {
    uint32_t value = 0;
    if (!lookup(t.text, value)) Fail(t.line, "unknown symbol '" + t.text + "'");
    return value;
  }
  // The sign applies to the one term after it, so ~1 & 3 is (~1) & 3 = 2.
  if (t.isSymbol('~')) return ~term(next(), what);
  if (t.isSymbol('-')) return 0u - term(next(), what);
  if (t.isSymbol('(')) {
    uint32_t value = number(what);
    Token close = next();
    if (!close.isSymbol(')')) Fail(close.line, std::string("')' missing in ") + what);
    return value;
  }
  Fail(t.line, std::string(what) + " needs a number");
}

uint32_t Parser::numberFrom(const Token& first, const char* what) {
  // Operators apply from left to right with no precedence: 1 | 1 + 1 gives 2 here, where C++ gives
  // 3. As - is an operator too, a negative number that follows another number needs a comma before
  // it: 10 -5 is read as 5.
  uint32_t value = term(first, what);
  while (true) {
    const Token& op = peek();
    if (op.isSymbol('|') || op.isSymbol('&') || op.isSymbol('+') || op.isSymbol('-')) {
      char c = next().text[0];
      uint32_t right = term(next(), what);
      value = c == '|' ? value | right : c == '&' ? value & right : c == '+' ? value + right : value - right;
    } else {
      return value;
    }
  }
}

uint32_t Parser::number(const char* what) { return numberFrom(next(), what); }

uint32_t Parser::styles(uint32_t base, const char* what) {
  while (true) {
    // Terms act in the order written: from base 6, NOT 2 | 1 clears 2 to give 4, then sets 1 to
    // give 5.
    Token t = next();
    if (t.is(Kind::Word, "NOT"))
      base &= ~term(next(), what);
    else
      base |= term(t, what);
    if (!peek().isSymbol('|')) return base;
    next();
  }
}

int16_t Parser::coordinate(const char* what) {
  int line = peek().line;
  // The signed cast restores negatives: -5 arrives as 0xFFFFFFFB and becomes -5 again before the
  // range check.
  auto value = static_cast<int32_t>(number(what));
  if (value < -32768 || value > 32767) Fail(line, std::string(what) + " " + std::to_string(value) + " is outside -32768..32767");
  return static_cast<int16_t>(value);
}

Key Parser::nameFrom(const Token& t, const char* what) {
  if (t.kind == Kind::Text) {
    if (t.text.empty()) Fail(t.line, std::string(what) + " cannot be an empty text");
    return t.text;
  }
  if (t.kind != Kind::Number && t.kind != Kind::Word && !t.isSymbol('('))
    Fail(t.line, std::string(what) + " is a number, a symbol or a quoted text");
  uint32_t id = numberFrom(t, what);
  if (id < 1 || id > 0xFFFF) Fail(t.line, "id " + std::to_string(static_cast<int32_t>(id)) + " is outside 1..65535");
  return static_cast<uint16_t>(id);
}

Key Parser::name(const char* what) { return nameFrom(next(), what); }

std::string Parser::text(const char* what) {
  Token t = next();
  if (t.kind != Kind::Text) Fail(t.line, std::string(what) + " needs a quoted text");
  return t.text;
}

bool Parser::comma() {
  if (!peek().isSymbol(',')) return false;
  next();
  return true;
}

void Parser::expectComma(const char* what) {
  Token t = next();
  if (!t.isSymbol(',')) Fail(t.line, std::string("',' expected in ") + what);
}

void Parser::expectOpen(const char* statement) {
  Token t = next();
  if (t.kind != Kind::Open) Fail(t.line, std::string(statement) + " needs '{'");
}

}  // namespace rescomp
