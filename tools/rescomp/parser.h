// Reading the parts statements share: numbers and symbols, style lists,
// names, texts and commas.
#pragma once

#include "script.h"

#include <map>
#include <string>

namespace rescomp {

using Token = Lexer::Token;
using Kind = Lexer::Kind;

class Parser {
 public:
  Parser(Lexer& lexer, const std::map<std::string, uint32_t>& defines) : lexer_(lexer), defines_(defines) {}

  Token next() { return lexer_.next(); }
  const Token& peek() { return lexer_.peek(); }

  // A number: terms joined by | & + -, each a number, a symbol, ~ or - and a
  // term, or a parenthesised number.
  uint32_t number(const char* what);
  // As number(), from a first token already taken.
  uint32_t numberFrom(const Token& first, const char* what);
  // Bits joined by |, starting from `base`; NOT x clears x.
  uint32_t styles(uint32_t base, const char* what);
  // A signed 16-bit coordinate.
  int16_t coordinate(const char* what);
  // A resource name: a number or symbol 1..65535, or a quoted text.
  Key name(const char* what);
  Key nameFrom(const Token& t, const char* what);
  std::string text(const char* what);
  // Takes a comma when one comes next.
  bool comma();
  void expectComma(const char* what);
  void expectOpen(const char* statement);

  // The value of a symbol: the script's definitions first.
  bool lookup(const std::string& name, uint32_t& value) const;

 private:
  uint32_t term(const Token& t, const char* what);

  Lexer& lexer_;
  const std::map<std::string, uint32_t>& defines_;
};

}  // namespace rescomp
