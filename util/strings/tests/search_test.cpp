/*
 * Checks searching in ANSI text mostly by comparing offsets, with -1 for no match. A table covers
 * the flag combinations, and the tests on CodePage932 show that the second byte of a two-byte
 * character is not taken for a character of its own. Others step through text with
 * chrConstStringPtr and look up the last dot or separator.
 */
#include <qndul50/strings.h>

#include <gtest/gtest.h>

#include <string>

#include "code_page.h"

namespace {

// Packs a character code into the pointer argument, the form chrConstStrStr expects with flag
// 0x10.
LPCSTR character(unsigned value) { return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(value)); }

// Offset of the match, or -1.
long find(const char* text, LPCSTR needle, UINT flags) {
  const char* found = chrConstStrStr(text, needle, flags);
  return found ? found - text : -1;
}

struct FindCase {
  const char* text;
  LPCSTR needle;
  UINT flags;
  long offset;
};

class ConstStrStr : public testing::TestWithParam<FindCase> {};

TEST_P(ConstStrStr, FindsWholeCharacters) {
  const FindCase& c = GetParam();
  EXPECT_EQ(find(c.text, c.needle, c.flags), c.offset) << c.text << " flags 0x" << std::hex << c.flags;
}

// 0x10 looks for a character, 0x20 for a text, 0x40 turns that text into a set, 0x100 takes the
// last match and 0x1000 ignores case. With a set the order in the text decides: ";=" finds the "="
// at 3 before the ";" at 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstStrStr,
    testing::Values(FindCase{"a.b.c", character('.'), 0x10, 1}, FindCase{"a.b.c", character('.'), 0x110, 3},
                    FindCase{"abc", character(0), 0x10, 3}, FindCase{"abc", character('x'), 0x10, -1},
                    FindCase{"aBc", character('b'), 0x1010, 1}, FindCase{"aBc", character('b'), 0x10, -1},
                    FindCase{"one two one", "one", 0x20, 0}, FindCase{"one two one", "one", 0x120, 8},
                    FindCase{"one TWO", "two", 0x1020, 4}, FindCase{"one TWO", "two", 0x20, -1},
                    FindCase{"abc", "cd", 0x20, -1}, FindCase{"key=value;x", ";=", 0x60, 3},
                    FindCase{"key=value;x", ";=", 0x160, 9}, FindCase{"ABC", "xb", 0x1060, 1},
                    // exactly one of 0x10 and 0x20
                    FindCase{"abc", "a", 0x30, -1}, FindCase{"abc", "a", 0x0, -1}));

TEST(ConstStrStr, NullArguments) {
  EXPECT_EQ(chrConstStrStr(nullptr, "a", 0x20), nullptr);
  EXPECT_EQ(chrConstStrStr("abc", nullptr, 0x20), nullptr);
}

TEST(ConstStrStr, NeedlesLongerThan255Bytes) {
  const std::string needle(300, 'n');
  const std::string text = "xx" + needle + "yy";
  EXPECT_EQ(find(text.c_str(), needle.c_str(), 0x20), 2);
}

class Search932 : public CodePage932 {};

TEST_F(Search932, TrailBytesNeverMatch) {
  const char* text = "a" DB_5C "\\b";
  // The two-byte character takes offsets 1 and 2, and its second byte has the value of a
  // backslash; the real one is at 3.
  EXPECT_EQ(find(text, character('\\'), 0x10), 3);
  EXPECT_EQ(find(text, "\\", 0x20), 3);
  EXPECT_EQ(find(text, "\\/", 0x60), 3);
  EXPECT_EQ(find(text, character(0x955C), 0x10), 1);
  EXPECT_EQ(find(text, DB_5C, 0x20), 1);
  // A double-byte member of a set never matches.
  EXPECT_EQ(find(text, DB_5C, 0x60), -1);
  EXPECT_EQ(chrFindTypeOrDir("x\\" DB_5C) - "x\\" DB_5C, 1);
}

TEST_F(Search932, StringPtrStepsByCharacters) {
  // "a" is at 0, the two-byte character at 1 and "b" at 3; the length is 4.
  const char* text = "a" DB_5C "b";
  LONG offset = 0;
  EXPECT_EQ(chrConstStringPtr(text, &offset, 1), text);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(chrConstStringPtr(text, &offset, 2), text + 4);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(chrConstStringPtr(text, &offset, 3), text + 3);
  offset = 1;
  EXPECT_EQ(chrConstStringPtr(text, &offset, 4), text + 3);
  EXPECT_EQ(offset, 3);
  EXPECT_EQ(chrConstStringPtr(text, &offset, 5), text + 1);
  EXPECT_EQ(offset, 1);
  offset = 3;
  // An unknown operation gives null and sets the offset to 0.
  EXPECT_EQ(chrConstStringPtr(text, &offset, 9), nullptr);
  EXPECT_EQ(offset, 0);
  // An offset outside the text is refused.
  offset = 50;
  EXPECT_EQ(chrConstStringPtr(text, &offset, 4), nullptr);
  EXPECT_EQ(offset, 0);
}

TEST(FindTypeOrDir, LastDotOrSeparator) {
  const char* path = "C:\\dir.d\\name";
  // The separator at 8 comes after the dot at 6, so it is the one found.
  EXPECT_EQ(chrFindTypeOrDir(path), path + 8);
  EXPECT_EQ(chrFindTypeOrDir("name"), nullptr);
  EXPECT_EQ(chrFindTypeOrDir(nullptr), nullptr);
}

}  // namespace
