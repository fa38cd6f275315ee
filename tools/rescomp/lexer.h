// Tokens of resource scripts and of the headers they include.
#pragma once

#include <stdexcept>
#include <string>

namespace rescomp {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScriptError("line N: message").
[[noreturn]] void Fail(int line, const std::string& message);

class Lexer {
 public:
  // `firstLine` numbers the first line of `text` (a directive's rest of line
  // is lexed on its own with the line it came from).
  explicit Lexer(std::string text, int firstLine = 1) : text_(std::move(text)), line_(firstLine) {}

  // Open and Close are { } or BEGIN END; Symbol is one of , | & + - ~ ( );
  // Directive is a `#define` or `#include` line: its text is the rest of
  // the line after the directive's word, which is in `word`.
  enum class Kind { End, Word, Number, Text, Open, Close, Symbol, Directive };
  struct Token {
    Kind kind = Kind::End;
    std::string text;
    long number = 0;
    int line = 0;
    std::string word;

    bool is(Kind k, const char* t) const { return kind == k && text == t; }
    bool isSymbol(char c) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == c; }
  };

  Token next();
  // The next token without taking it.
  const Token& peek();

 private:
  Token read();
  void skipBlank();
  bool atLineStart() const;
  Token quoted(Token t);
  Token directive(Token t);

  std::string text_;
  size_t at_ = 0;
  int line_;
  bool peeked_ = false;
  Token ahead_;
};

}  // namespace rescomp
