/*
 * Turns script text into tokens on demand. next() and peek() share a one-token buffer in front of
 * read(), which skips blanks and comments, then picks the kind of token from its first character
 * and leaves directives and quoted texts to helpers. The position only moves forward and the line
 * counter follows the newlines passed, so a token carries the line it starts on. Input that fits
 * no token ends in Fail, so a caller gets a ScriptError and not half a token.
 */
#include "lexer.h"

#include <cctype>

namespace rescomp {

// The "line N: " prefix is part of the message itself; main() only puts the script's path in front
// of it.
void Fail(int line, const std::string& message) {
  throw ScriptError("line " + std::to_string(line) + ": " + message);
}

namespace {

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Returns -1 for a character that is no hexadecimal digit, which quoted() also uses to stand for
// the end of the text.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

const Lexer::Token& Lexer::peek() {
  if (!peeked_) {
    ahead_ = read();
    peeked_ = true;
  }
  return ahead_;
}

Lexer::Token Lexer::next() {
  if (peeked_) {
    // The buffered token is moved out, so a reference obtained from peek() must not be read after
    // next(). Clearing the flag makes the following peek() fill the buffer again.
    peeked_ = false;
    return std::move(ahead_);
  }
  return read();
}

bool Lexer::atLineStart() const {
  for (size_t i = at_; i > 0; --i) {
    char c = text_[i - 1];
    if (c == '\n') return true;
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return true;
}

// `#` starts a comment unless it begins a #define or #include line; `//`
// and `/* */` are comments too.
void Lexer::skipBlank() {
  while (at_ < text_.size()) {
    char c = text_[at_];
    if (c == '\n') {
      ++line_;
      ++at_;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at_;
    } else if (c == '#') {
      if (atLineStart() && (text_.compare(at_, 7, "#define") == 0 || text_.compare(at_, 8, "#include") == 0)) return;
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
      int start = line_;
      size_t end = text_.find("*/", at_ + 2);
      if (end == std::string::npos) Fail(start, "unterminated comment");
      // The jump to the comment's end passes over its newlines, so they are counted here;
      // otherwise later tokens would report lines that are too low.
      for (size_t i = at_; i < end; ++i) line_ += text_[i] == '\n';
      at_ = end + 2;
    } else {
      break;
    }
  }
}

Lexer::Token Lexer::read() {
  skipBlank();
  Token t;
  // Taken after skipBlank(), so this is the line of the token's first character and not of the
  // blanks before it.
  t.line = line_;
  // A default Token has kind End, and at_ stays put, so reading on past the end gives End again
  // each time.
  if (at_ >= text_.size()) return t;
  char c = text_[at_];
  if (c == '#') return directive(t);
  if (c == '"') return quoted(t);
  if (c == '{' || c == '}') {
    ++at_;
    t.kind = c == '{' ? Kind::Open : Kind::Close;
    return t;
  }
  if (std::string_view(",|&+-~()").find(c) != std::string_view::npos) {
    ++at_;
    t.kind = Kind::Symbol;
    t.text = std::string(1, c);
    return t;
  }
  size_t start = at_;
  if (std::isdigit(static_cast<unsigned char>(c))) {
    while (at_ < text_.size() && isWordChar(text_[at_])) ++at_;
    t.text = text_.substr(start, at_ - start);
    std::string digits = t.text;
    // A C-style L or U suffix, as headers shared with C++ may write.
    while (digits.size() > 1 && (std::toupper(static_cast<unsigned char>(digits.back())) == 'L' ||
                                 std::toupper(static_cast<unsigned char>(digits.back())) == 'U'))
      digits.pop_back();
    // Base 0 lets the prefix choose: 0x1F is 31, 010 is 8 and 10 is 10. The whole run of letters
    // and digits must be used up, so 12ab fails as one bad number instead of splitting into 12 and
    // ab, and 08 fails because only its 0 is octal.
    size_t used = 0;
    try {
      t.number = std::stol(digits, &used, 0);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != digits.size() || t.number > 0xFFFFFFFFL) Fail(t.line, "bad number '" + t.text + "'");
    t.kind = Kind::Number;
    return t;
  }
  if (isWordStart(c)) {
    while (at_ < text_.size() && isWordChar(text_[at_])) ++at_;
    t.text = text_.substr(start, at_ - start);
    t.kind = t.text == "BEGIN" ? Kind::Open : t.text == "END" ? Kind::Close : Kind::Word;
    return t;
  }
  Fail(t.line, std::string("unexpected character '") + c + "'");
}

Lexer::Token Lexer::directive(Token t) {
  ++at_;
  size_t start = at_;
  while (at_ < text_.size() && isWordChar(text_[at_])) ++at_;
  t.kind = Kind::Directive;
  t.word = text_.substr(start, at_ - start);
  start = at_;
  while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  t.text = text_.substr(start, at_ - start);
  return t;
}

Lexer::Token Lexer::quoted(Token t) {
  ++at_;
  t.kind = Kind::Text;
  while (true) {
    // A text cannot span lines, which is why this loop never has to update line_.
    if (at_ >= text_.size() || text_[at_] == '\n') Fail(t.line, "unterminated text");
    char c = text_[at_++];
    if (c == '"') return t;
    if (c != '\\') {
      t.text += c;
      continue;
    }
    if (at_ >= text_.size()) Fail(t.line, "unterminated text");
    char e = text_[at_++];
    switch (e) {
      case 'n': t.text += '\n'; break;
      case 'r': t.text += '\r'; break;
      case 't': t.text += '\t'; break;
      case 'a': t.text += '\b'; break;
      case '\\': t.text += '\\'; break;
      case '"': t.text += '"'; break;
      case 'x': {
        // Exactly two digits are taken, so \x41B is the byte 65 (4 * 16 + 1) followed by the
        // letter B.
        int hi = at_ < text_.size() ? hexValue(text_[at_]) : -1;
        int lo = at_ + 1 < text_.size() ? hexValue(text_[at_ + 1]) : -1;
        if (hi < 0 || lo < 0) Fail(t.line, "\\x needs two hexadecimal digits");
        t.text += static_cast<char>(hi * 16 + lo);
        at_ += 2;
        break;
      }
      default: Fail(t.line, std::string("unknown escape \\") + e);
    }
  }
}

}  // namespace rescomp
