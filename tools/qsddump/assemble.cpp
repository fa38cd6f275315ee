// Text to presentation-file bytes.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <bit>
#include <cctype>
#include <cstring>

#include "families.h"
#include "qsd_text.h"

namespace qsd {
namespace {

using Bytes = std::vector<uint8_t>;

// Highest byte first, the order of the presentation file's own fields: 258 in two bytes is 01 02.
// Only the low n bytes are kept, so -1 in two bytes becomes FF FF.
void PutBig(Bytes& out, uint64_t value, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The reverse order, used by the le16 and le32 keywords: 258 in two bytes is 02 01.
void PutLittle(Bytes& out, uint64_t value, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One implode block, header and packed bytes, made by the utility streams.
Bytes PackBlock(const Bytes& plain) {
  if (plain.empty()) throw SyntaxError("an empty z[] block");
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (stream == -1) throw SyntaxError("no memory stream for a z[] block");
  // Compression is on for the write alone. It is off again before the size is taken and the data
  // read, so both see the packed bytes and not the plain ones.
  bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  const LONG n = static_cast<LONG>(plain.size());
  const bool written = bxHwrite(stream, plain.data(), n) == n;
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  const LONG size = bxGetSize(stream);
  // Stays empty after a failed write, which makes `read` false below, so write and read failures
  // share one exit.
  Bytes packed(written && size > 0 ? static_cast<size_t>(size) : 0);
  const bool read = !packed.empty() && bxSetPos(stream, 0, 0) == 0 && bxLread(stream, packed.data(), size) == size;
  // Closed before the result is checked, so a failed block does not leave the stream open.
  bxClose(stream, nullptr);
  if (!read) throw SyntaxError("a z[] block could not be packed");
  return packed;
}

// A recursive descent reader over the text. `at_` is the only position and moves forward only; the
// methods append bytes to the buffer they are given. `text_` is a view, so the text must outlive
// the object.
class Assembler {
 public:
  explicit Assembler(std::string_view text) : text_(text) {}

  // The top level has no closing character and gets no END of its own; the text must spell it out.
  Bytes file() {
    Bytes out;
    while (skipSpace(), at_ < text_.size()) item(out);
    return out;
  }

 private:
  // The offset is where reading stopped, which for a bad word is just behind it.
  [[noreturn]] void fail(const std::string& what) const {
    throw SyntaxError(what + " at offset " + std::to_string(at_));
  }

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // Moves past white space even when nothing is taken, so afterwards `at_` is on the returned
  // character. The end of the text shows as '\0'.
  char peek() {
    skipSpace();
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  bool accept(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }

  void expect(char c) {
    if (!accept(c)) fail(std::string("'") + c + "' expected");
  }

  std::string chunk() {
    skipSpace();
    const size_t start = at_;
    // Brackets, quotes and '*' end a chunk, so "z[" needs no space in between.
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || std::strchr("_.+-", text_[at_])))
      ++at_;
    if (start == at_) fail("a word or number expected");
    return std::string(text_.substr(start, at_ - start));
  }

  int64_t number() {
    const std::string text = chunk();
    size_t used = 0;
    int64_t value = 0;
    try {
      // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8.
      value = std::stoll(text, &used, 0);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole chunk must be used up: "12ab" stops after 2 of 4 characters and fails. A chunk is
    // never empty, so the 0 set after an exception fails too.
    if (used != text.size()) fail("'" + text + "' is no number");
    return value;
  }

  double real() {
    const std::string text = chunk();
    size_t used = 0;
    double value = 0;
    try {
      value = std::stod(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != text.size()) fail("'" + text + "' is no number");
    return value;
  }

  Bytes hex() {
    expect('<');
    Bytes out;
    while (peek() != '>') {
      // White space may stand between pairs but not inside one: "<0A ff>" gives two bytes, "<0 A>"
      // fails. The length test also catches a missing '>'.
      if (at_ + 1 >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_])) ||
          !std::isxdigit(static_cast<unsigned char>(text_[at_ + 1])))
        fail("two hex digits expected");
      out.push_back(static_cast<uint8_t>(std::stoi(std::string(text_.substr(at_, 2)), nullptr, 16)));
      at_ += 2;
    }
    expect('>');
    return out;
  }

  std::string string() {
    expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) fail("unterminated text");
      // Read directly and not through peek, because white space inside the quotes belongs to the
      // text.
      const char c = text_[at_++];
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) fail("unterminated text");
      const char e = text_[at_++];
      if (e == 'n') {
        out += '\n';
      } else if (e == 'x' && at_ + 2 <= text_.size()) {
        out += static_cast<char>(std::stoi(std::string(text_.substr(at_, 2)), nullptr, 16));
        at_ += 2;
      } else {
        // An escaped quote or backslash stands for itself.
        out += e;
      }
    }
    // "ab"*3 gives ababab, and a count of 0 an empty text.
    if (accept('*')) {
      const int64_t times = number();
      if (times < 0 || times > 1'000'000) fail("bad repeat count");
      std::string once = out;
      out.clear();
      for (int64_t i = 0; i < times; ++i) out += once;
    }
    return out;
  }

  // Items up to the closing character; whether one of them was a record.
  bool items(Bytes& out, char close) {
    bool record = false;
    while (!accept(close)) {
      if (at_ >= text_.size()) fail(std::string("'") + close + "' expected");
      // item is called first on purpose: with the operands swapped, reading would stop after the
      // first record.
      record = item(out) || record;
    }
    return record;
  }

  // Tells whether a record was written. END and four-character tags count; raw bytes, le16, le32,
  // z blocks and bare two-character families do not.
  bool item(Bytes& out) {
    if (peek() == '<') {
      const Bytes raw = hex();
      out.insert(out.end(), raw.begin(), raw.end());
      return false;
    }
    const std::string word = chunk();
    if (word == "END") {
      out.insert(out.end(), {'E', 'N', 'D', ' '});
      return true;
    }
    // Must come before the test for four characters, or le16 would be taken for a tag.
    if (word == "le16" || word == "le32") {
      PutLittle(out, static_cast<uint64_t>(number()), word == "le16" ? 2 : 4);
      return false;
    }
    if (word == "z") {
      expect('[');
      Bytes plain;
      items(plain, ']');
      const Bytes block = PackBlock(plain);
      out.insert(out.end(), block.begin(), block.end());
      return false;
    }
    if (word.size() == 4) {
      out.insert(out.end(), word.begin(), word.end());
      // The tag's first two characters choose the payload's form, so ST01 "Hi" gives the four tag
      // bytes, a length of 02 and the two letters.
      payload(out, word.substr(0, 2));
      return true;
    }
    if (word.size() == 2) {
      payload(out, word);
      return false;
    }
    fail("'" + word + "' is no tag, family or keyword");
  }

  void payload(Bytes& out, const std::string& family) {
    switch (PayloadOf(family)) {
      case Payload::Byte: PutBig(out, static_cast<uint64_t>(number()), 1); return;
      case Payload::Short: PutBig(out, static_cast<uint64_t>(number()), 2); return;
      case Payload::Long: PutBig(out, static_cast<uint64_t>(number()), 4); return;
      case Payload::Point16:
      case Payload::Color:
      case Payload::Rect16:
        for (int i = 0, n = PayloadOf(family) == Payload::Point16 ? 2 : PayloadOf(family) == Payload::Color ? 3 : 4;
             i < n; ++i)
          PutBig(out, static_cast<uint64_t>(number()), 2);
        return;
      case Payload::Point32:
      case Payload::Rect32:
        for (int i = 0, n = PayloadOf(family) == Payload::Point32 ? 2 : 4; i < n; ++i)
          PutBig(out, static_cast<uint64_t>(number()), 4);
        return;
      // Writes the bits of the double unchanged, so 1.0 starts with 3F F0.
      case Payload::Double: PutBig(out, std::bit_cast<uint64_t>(real()), 8); return;
      case Payload::Bytes22:
      case Payload::TimeStamp: {
        const Bytes raw = hex();
        out.insert(out.end(), raw.begin(), raw.end());
        return;
      }
      case Payload::Points8: {
        const Bytes raw = hex();
        // The entry count is stored in two bytes, hence the limit; 16 bytes of data give a count
        // of 2.
        if (raw.size() % 8 != 0 || raw.size() / 8 > 0xFFFF) fail("XC takes 8 bytes per entry");
        PutBig(out, raw.size() / 8, 2);
        out.insert(out.end(), raw.begin(), raw.end());
        return;
      }
      case Payload::Pairs10: {
        expect('[');
        // Collected apart because the count goes in front and is known only at the closing
        // bracket.
        Bytes pairs;
        uint64_t count = 0;
        while (!accept(']')) {
          PutBig(pairs, static_cast<uint64_t>(number()), 2);
          PutBig(pairs, std::bit_cast<uint64_t>(real()), 8);
          ++count;
        }
        PutBig(out, count, 2);
        out.insert(out.end(), pairs.begin(), pairs.end());
        return;
      }
      case Payload::String8:
      case Payload::String32: {
        const std::string text = string();
        if (PayloadOf(family) == Payload::String8) {
          // The length has a single byte and is taken after any repeat has been applied.
          if (text.size() > 255) fail("an ST text has at most 255 characters");
          PutBig(out, text.size(), 1);
        } else {
          PutBig(out, text.size(), 4);
        }
        out.insert(out.end(), text.begin(), text.end());
        return;
      }
      case Payload::Counted: {
        Bytes content;
        if (peek() == '<') {
          content = hex();
        } else if (accept('{')) {
          // Braces close a list of records with END, but only if one was in it; brackets add
          // nothing. An END written by hand inside braces counts as a record, so another follows
          // it.
          if (items(content, '}')) content.insert(content.end(), {'E', 'N', 'D', ' '});
        } else {
          expect('[');
          items(content, ']');
        }
        // The size includes the added END. Nested content is complete before its size is written,
        // so inner sizes are settled first.
        PutBig(out, content.size(), 4);
        out.insert(out.end(), content.begin(), content.end());
        return;
      }
    }
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

// Malformed text ends in a SyntaxError, never in a partial result.
std::vector<uint8_t> Assemble(std::string_view text) { return Assembler(text).file(); }

}  // namespace qsd
