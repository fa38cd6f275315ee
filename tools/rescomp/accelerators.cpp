// Accelerator tables: per entry a flags word (FVIRTKEY 0x01, FNOINVERT
// 0x02, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10, 0x80 on the last), the key,
// the command id and a padding word.
#include "statements.h"
#include "writer.h"

#include <cctype>

namespace rescomp {
namespace {

// Parses the entries between the braces, checks each for conflicting options, and writes every
// entry as four words. All entries are collected before any is written, because the end mark
// belongs on the last one, known only when the closing brace arrives.
constexpr uint32_t kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10, kLast = 0x80;

// The fields are wider than the 16 bits written, so the range check in entry can still see an
// oversized number.
struct Entry {
  uint32_t flags = 0;
  uint32_t key = 0;
  uint32_t id = 0;
};

Entry entry(Parser& p, const Token& first) {
  Entry e;
  bool caret = false;
  if (first.kind == Kind::Text) {
    const std::string& s = first.text;
    caret = s.size() == 2 && s[0] == '^';
    // An empty text fails here too, which makes s[0] valid below.
    if (s.size() != 1 && !caret) Fail(first.line, "an accelerator key is one character or ^ and a letter");
    if (caret) {
      auto letter = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(s[1])));
      if (letter < 'A' || letter > 'Z') Fail(first.line, "^ needs a letter");
      // Control characters lie 0x40 below their capitals: ^C and ^c both give 0x43 - 0x40 = 3.
      e.key = letter - 0x40u;
    } else {
      e.key = static_cast<unsigned char>(s[0]);
    }
  } else {
    e.key = p.numberFrom(first, "ACCELERATORS");
  }
  p.expectComma("ACCELERATORS");
  e.id = p.number("ACCELERATORS");
  // ASCII sets no flag bit; it is remembered only to detect a clash with VIRTKEY.
  bool ascii = false;
  while (p.comma()) {
    Token t = p.next();
    if (t.is(Kind::Word, "VIRTKEY")) e.flags |= kVirtKey;
    else if (t.is(Kind::Word, "ASCII")) ascii = true;
    else if (t.is(Kind::Word, "NOINVERT")) e.flags |= kNoInvert;
    else if (t.is(Kind::Word, "SHIFT")) e.flags |= kShift;
    else if (t.is(Kind::Word, "CONTROL")) e.flags |= kControl;
    else if (t.is(Kind::Word, "ALT")) e.flags |= kAlt;
    else Fail(t.line, "unknown accelerator option '" + t.text + "'");
  }
  // These checks wait until the loop ends because the options may come in any order. ALT, unlike
  // SHIFT and CONTROL, is accepted without VIRTKEY.
  if (ascii && (e.flags & kVirtKey)) Fail(first.line, "an accelerator is ASCII or VIRTKEY, not both");
  if (!(e.flags & kVirtKey) && (e.flags & (kShift | kControl)))
    Fail(first.line, "SHIFT and CONTROL need VIRTKEY");
  if (caret && (e.flags & kVirtKey)) Fail(first.line, "a ^ key cannot be VIRTKEY");
  // Virtual keys of letters are the capitals.
  if ((e.flags & kVirtKey) && first.kind == Kind::Text) e.key = static_cast<unsigned char>(std::toupper(static_cast<int>(e.key)));
  if (e.key > 0xFFFF || e.id > 0xFFFF) Fail(first.line, "accelerator key and id are 16-bit");
  return e;
}

}  // namespace

Resource ParseAccelerators(Parser& p, Key name) {
  // Kept so that the error for an empty table points at its start, not its closing brace.
  int line = p.peek().line;
  p.expectOpen("ACCELERATORS");
  std::vector<Entry> entries;
  while (true) {
    Token t = p.next();
    if (t.kind == Kind::Close) break;
    if (t.kind == Kind::End) Fail(t.line, "'}' missing in ACCELERATORS");
    entries.push_back(entry(p, t));
  }
  if (entries.empty()) Fail(line, "ACCELERATORS has no entries");
  Writer w;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The table was checked to be non-empty, so exactly one entry gets the mark: a last entry with
    // VIRTKEY and CONTROL is written as 0x89.
    w.word(entries[i].flags | (i + 1 == entries.size() ? kLast : 0));
    w.word(entries[i].key);
    w.word(entries[i].id);
    w.word(0);
  }
  return {uint16_t{9}, std::move(name), w.take()};
}

}  // namespace rescomp
