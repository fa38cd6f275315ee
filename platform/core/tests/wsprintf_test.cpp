/*
 * Pins down the text and the return values of wsprintfA and wvsprintfA. Tables of format, value
 * and expected text run through Format, which goes by way of wvsprintfA and also compares the
 * count returned with the length written. Tests about the 1,024-byte limit and null pointers call
 * wsprintfA on a buffer of their own, because they look at the bytes around the terminator. The
 * wide-text test depends on the ANSI code page in force and changes it for its last check.
 */
#include "code_page_scope.h"

#include <platform/core.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Formats into a buffer with room to spare and checks the count returned.
std::string Format(const char* format, ...) {
  // Twice the formatter's limit, and filled with '#' so that the zero strlen finds was written by
  // the call and not left by the vector.
  std::vector<char> buffer(2048, '#');
  va_list args;
  va_start(args, format);
  int written = wvsprintfA(buffer.data(), format, args);
  va_end(args);
  // Holds only for output without a zero byte inside: a %c given 0 would be counted by the
  // formatter, while strlen would stop at it.
  EXPECT_EQ(written, static_cast<int>(std::strlen(buffer.data())));
  return std::string(buffer.data());
}

// The value travels as an int for unsigned and 'l' formats too, since the formatter reads 32 bits
// for each of them.
struct IntCase {
  const char* format;
  int value;
  const char* expected;
};

class WsprintfIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(WsprintfIntTest, FormatsTheValue) {
  const IntCase& c = GetParam();
  EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " with " << c.value;
}

// 'h' keeps the low 16 bits: 70000 - 65536 = 4464, and 0xFFFF read as a short is -1. The "0x"
// counts towards the width, so %#010x gives two prefix characters, four zeros and "beef".
INSTANTIATE_TEST_SUITE_P(
    Table, WsprintfIntTest,
    testing::Values(
        IntCase{"%d", 0, "0"}, IntCase{"%d", -42, "-42"}, IntCase{"%i", 123, "123"},
        IntCase{"%d", INT_MIN, "-2147483648"}, IntCase{"%d", INT_MAX, "2147483647"},
        // Width, left alignment and zero padding keep the sign in front.
        IntCase{"[%5d]", -42, "[  -42]"}, IntCase{"[%-5d]", -42, "[-42  ]"}, IntCase{"[%05d]", -42, "[-0042]"},
        IntCase{"[%-05d]", 42, "[42   ]"}, IntCase{"[%2d]", 12345, "[12345]"},
        // Precision is the least count of digits and turns zero padding off.
        IntCase{"[%.4d]", -42, "[-0042]"}, IntCase{"[%08.4d]", 42, "[    0042]"}, IntCase{"[%.0d]", 0, "[]"},
        IntCase{"%ld", -1, "-1"}, IntCase{"%li", -7, "-7"}, IntCase{"%hd", 70000, "4464"},
        IntCase{"%hd", 0xFFFF, "-1"}, IntCase{"%u", -1, "4294967295"}, IntCase{"%lu", -2, "4294967294"},
        IntCase{"%hu", -1, "65535"}, IntCase{"%x", 255, "ff"}, IntCase{"%X", 255, "FF"},
        IntCase{"%lx", static_cast<int>(0xDEADBEEF), "deadbeef"},
        IntCase{"%lX", static_cast<int>(0xDEADBEEF), "DEADBEEF"}, IntCase{"%hx", 0x12345, "2345"},
        IntCase{"%x", -1, "ffffffff"}, IntCase{"%#x", 255, "0xff"}, IntCase{"%#X", 255, "0XFF"},
        IntCase{"%#x", 0, "0"}, IntCase{"%08X", 0xBEEF, "0000BEEF"}, IntCase{"%#010x", 0xbeef, "0x0000beef"},
        IntCase{"%c", 'A', "A"}, IntCase{"[%3c]", 'A', "[  A]"}, IntCase{"[%-3c]", 'A', "[A  ]"},
        IntCase{"%hc", 'z', "z"}, IntCase{"100%%", 0, "100%"}));

struct TextCase {
  const char* format;
  const char* value;
  const char* expected;
};

class WsprintfTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(WsprintfTextTest, FormatsTheText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format;
}

// Precision cuts the text before the width pads it: [%5.1s] shortens "abc" to "a" and then adds
// four spaces.
INSTANTIATE_TEST_SUITE_P(Table, WsprintfTextTest,
                         testing::Values(TextCase{"%s", "abc", "abc"}, TextCase{"[%5s]", "abc", "[  abc]"},
                                         TextCase{"[%-5s]", "abc", "[abc  ]"}, TextCase{"[%.2s]", "abc", "[ab]"},
                                         TextCase{"[%5.1s]", "abc", "[    a]"}, TextCase{"[%.0s]", "abc", "[]"},
                                         TextCase{"%hs", "abc", "abc"}, TextCase{"%s", "", ""},
                                         TextCase{"%s", nullptr, "(null)"},
                                         TextCase{"C:\\%s\\x", "dir", "C:\\dir\\x"}));

TEST(Wsprintf, MixesConversionsInOrder) {
  EXPECT_EQ(Format("%s=%d (%#06x) %c%%", "value", -7, 0x1f, '!'), "value=-7 (0x001f) !%");
  // A '*' takes its argument ahead of the value it applies to: 4 is the width for 7, and 3 the
  // width for "a".
  EXPECT_EQ(Format("[%*d|%-*s]", 4, 7, 3, "a"), "[   7|a  ]");
}

TEST(Wsprintf, WideArgumentsConvertToTheCodePage) {
  // 0xE9 and 0x20AC are expected as the single bytes E9 and 80, their codes in Windows-1252.
  const WCHAR text[] = {'c', 'a', 'f', 0xE9, ' ', 0x20AC, 0};
  EXPECT_EQ(Format("%ls", text), "caf\xe9 \x80");
  EXPECT_EQ(Format("%S", text), "caf\xe9 \x80");
  EXPECT_EQ(Format("[%.3S]", text), "[caf]");
  EXPECT_EQ(Format("%C%lc", 0x20AC, 'x'), "\x80x");
  EXPECT_EQ(Format("%ls", static_cast<const WCHAR*>(nullptr)), "(null)");
  // Stays in force to the end of the test, so the checks that expect Windows-1252 bytes have to
  // come before it. In page 932 the character takes two bytes, the second of which equals an ASCII
  // backslash.
  CodePageScope scope(932);
  const WCHAR katakana[] = {0x30BD, 0};
  EXPECT_EQ(Format("%ls", katakana), "\x83\x5C");
}

TEST(Wsprintf, UnknownTypesAndAnUnfinishedConversion) {
  // 'y' is no known type and prints itself; the last '%' has no type after it and ends the output.
  EXPECT_EQ(Format("%y%"), "y");
  EXPECT_EQ(Format("abc%5"), "abc");
}

TEST(Wsprintf, StopsAt1024BytesWithTheTerminator) {
  std::string long_text(3000, 'a');
  std::vector<char> buffer(2048, '#');
  EXPECT_EQ(wsprintfA(buffer.data(), "%s", long_text.c_str()), 1023);
  EXPECT_EQ(buffer[1022], 'a');
  EXPECT_EQ(buffer[1023], '\0');
  // The untouched '#' shows that the terminator at index 1023 was the last byte written.
  EXPECT_EQ(buffer[1024], '#');

  EXPECT_EQ(wsprintfA(buffer.data(), long_text.c_str()), 1023);
  EXPECT_EQ(buffer[1023], '\0');
  // The width is capped at 1,024, which leaves 1,023 spaces before the digit. They fill the
  // output, so neither the "1" nor the "|" appears.
  EXPECT_EQ(wsprintfA(buffer.data(), "%5000d|", 1), 1023);
  EXPECT_EQ(buffer[1024], '#');
}

TEST(Wsprintf, NullArguments) {
  // Starts with text in it, so that the empty string checked below must come from the call.
  char buffer[8] = "keep";
  EXPECT_EQ(wsprintfA(buffer, nullptr), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(wsprintfA(nullptr, "abc"), 0);
}

}  // namespace
