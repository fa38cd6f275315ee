/*
 * Checks the text functions by exact results and by the bytes they leave alone. The copy tests
 * fill the buffer with 'x' first, so that a write past the expected end or an extra terminator
 * shows up. The tests built on CodePage932 use two-byte characters, which must not be cut,
 * reversed or matched by halves. The token tests depend on call order, because a null text
 * continues the scan left by the call before.
 */
#include <qndul50/strings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "code_page.h"

namespace {

// The result counts the terminator when it fits: "abc" with n = 10 gives 3 + 1 = 4, while "abcd"
// with n = 4 gives 4 because no room is left for it.
struct TrimCase {
  const char* text;
  INT n;
  INT expected;
};

class TrimmedLen : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedLen, WholeCharactersWithinN) { EXPECT_EQ(chrTrimmedLen(GetParam().text, GetParam().n), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, TrimmedLen,
                         testing::Values(TrimCase{"abc", 10, 4}, TrimCase{"abcdef", 4, 4}, TrimCase{"abcd", 4, 4},
                                         TrimCase{"abc", 4, 4}, TrimCase{"", 1, 1}, TrimCase{"abc", 0, 0},
                                         TrimCase{nullptr, 5, 0}));

class Text932 : public CodePage932 {};

TEST_F(Text932, DoubleByteCharactersStayWhole) {
  // Bytes: 'a' at 0, the two-byte character at 1 and 2, 'b' at 3, the terminator at 4.
  const char* text = "a" DB_5C "b";
  EXPECT_EQ(ansiStrLen(text), 3);
  EXPECT_TRUE(chrIsDBString(text));
  EXPECT_TRUE(chrIsLeadByte(text + 1, text));
  EXPECT_FALSE(chrIsLeadByte(text + 2, text));
  EXPECT_TRUE(chrIsLeadByte(text + 1, nullptr));
  // A character that would straddle byte n is left out.
  EXPECT_EQ(chrTrimmedLen(text, 2), 1);
  EXPECT_EQ(chrTrimmedLen(text, 3), 3);
  EXPECT_EQ(chrGetCharOffset(text, 1, 0), 1);
  // Mode 2 adds one when the offset lands on a two-byte character, so 1 becomes 2.
  EXPECT_EQ(chrGetCharOffset(text, 1, 2), 2);
  EXPECT_EQ(chrGetCharOffset(text, 2, 0), 3);
  // A count past the end stops at the terminator.
  EXPECT_EQ(chrGetCharOffset(text, 9, 0), 4);

  char reversed[] = "a" DB_5C "b";
  EXPECT_EQ(chrRev(reversed), reversed);
  EXPECT_STREQ(reversed, "b" DB_5C "a");

  char copy[8];
  std::memset(copy, 'x', sizeof copy);
  // With n = 2 just 'a' fits whole, so one byte is copied and no terminator.
  chrStrCpyN(copy, text, 2);
  EXPECT_EQ(copy[0], 'a');
  EXPECT_EQ(copy[1], 'x');
}

TEST_F(Text932, TokensSplitOnlyAtRealSeparators) {
  char text[] = DB_5C "\\b";
  EXPECT_STREQ(chrStrTok(text, "\\"), DB_5C);
  EXPECT_STREQ(chrStrTok(nullptr, "\\"), "b");
  EXPECT_EQ(chrStrTok(nullptr, "\\"), nullptr);
}

TEST(Text, SingleByteBasics) {
  EXPECT_EQ(ansiStrLen("abc"), 3);
  EXPECT_EQ(ansiStrLen(nullptr), 0);
  EXPECT_FALSE(chrIsDBString("a\x95\\"));  // 0x95 is no lead byte in 1252
  EXPECT_FALSE(chrIsLeadByte("a", nullptr));
  EXPECT_EQ(chrGetCharOffset(nullptr, 1, 0), -1);
}

TEST(StrCpyN, ShortTextsKeepTheirZeroLongOnesAreCut) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(chrStrCpyN(out, "ab", 5), out);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(out[3], 'x');

  std::memset(out, 'x', sizeof out);
  // Four bytes use up n, so no terminator is written and the fifth byte keeps its 'x'.
  chrStrCpyN(out, "abcdef", 4);
  EXPECT_EQ(std::string(out, 5), "abcdx");
  EXPECT_EQ(chrStrCpyN(nullptr, "a", 2), nullptr);
  EXPECT_EQ(chrStrCpyN(out, nullptr, 2), nullptr);
}

// The result is 0 or 1 and gives no order. "ab" and "abc" differ for n = 10, but for n = 2 both
// are cut to "ab" and match.
struct CmpCase {
  const char *a, *b;
  INT n, expected;
};

class StrCmpN : public testing::TestWithParam<CmpCase> {};

TEST_P(StrCmpN, ComparesTheCutTexts) {
  EXPECT_EQ(chrStrCmpN(GetParam().a, GetParam().b, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrCmpN,
                         testing::Values(CmpCase{"abc", "abc", 10, 0}, CmpCase{"abc", "abd", 10, 1},
                                         CmpCase{"abc", "abd", 2, 0}, CmpCase{"ab", "abc", 10, 1},
                                         CmpCase{"ab", "abc", 2, 0}, CmpCase{"Abc", "abc", 5, 1}));

TEST(StrTok, SkipsLeadingSeparators) {
  char text[] = ",,a,b";
  EXPECT_STREQ(chrStrTok(text, ","), "a");
  EXPECT_STREQ(chrStrTok(nullptr, ","), "b");
  EXPECT_EQ(chrStrTok(nullptr, ","), nullptr);
  // An ended scan stays ended until a text is passed again.
  EXPECT_EQ(chrStrTok(nullptr, ","), nullptr);

  char fields[] = "1 2\t3";
  std::vector<std::string> tokens;
  for (char* t = chrStrTok(fields, " \t"); t; t = chrStrTok(nullptr, " \t")) tokens.emplace_back(t);
  EXPECT_EQ(tokens, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(chrStrTok(fields, nullptr), nullptr);
}

TEST(Rev, ReversesInPlace) {
  char text[] = "abc";
  EXPECT_STREQ(chrRev(text), "cba");
  char one[] = "a";
  EXPECT_STREQ(chrRev(one), "a");
  EXPECT_EQ(chrRev(nullptr), nullptr);
}

TEST(StripTrailingSpaces, CutsTheFinalRun) {
  char text[] = "ab \t ";
  EXPECT_EQ(bxStripTrailingSpaces(text), text + 2);
  EXPECT_STREQ(text, "ab");
  char inner[] = "a b";
  // The blank is followed by 'b', so there is no trailing run; null reports that nothing was cut.
  EXPECT_EQ(bxStripTrailingSpaces(inner), nullptr);
  EXPECT_STREQ(inner, "a b");
  char blanks[] = "x  ";
  EXPECT_EQ(bxStripTrailingSpaces(blanks), blanks + 1);
  EXPECT_EQ(bxStripTrailingSpaces(nullptr), nullptr);
}

}  // namespace
