/*
 * Checks the lstr functions for their results and for what they do with null pointers. Comparisons
 * run from one table that gives the expected sign for the exact and the case-folding form side by
 * side. They depend on the current ANSI page, 1252 unless a CodePageScope switches it, while
 * lengths and copies go by bytes.
 */
#include "code_page_scope.h"

#include <platform/core.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LstrLen, CountsBytesAndTakesNull) {
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenA(""), 0);
  // Length is in bytes, so the double-byte character counts as two, whatever the page.
  EXPECT_EQ(lstrlenA("\x83\x5C" "ab"), 4);
}

struct CompareCase {
  const char* a;
  const char* b;
  int exact;
  int folded;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, GivesTheSign) {
  const CompareCase& c = GetParam();
  SCOPED_TRACE(testing::Message() << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)"));
  EXPECT_EQ(lstrcmpA(c.a, c.b), c.exact);
  EXPECT_EQ(lstrcmpiA(c.a, c.b), c.folded);
}

// "a" against "B" shows the forms disagreeing: 0x61 is above 0x42, but folded 'a' comes before
// 'b'. The last row pairs Ÿ and ÿ, whose codes are not 0x20 apart.
INSTANTIATE_TEST_SUITE_P(Table, CompareTest,
                         testing::Values(CompareCase{nullptr, nullptr, 0, 0}, CompareCase{nullptr, "", -1, -1},
                                         CompareCase{"", nullptr, 1, 1}, CompareCase{"abc", "abc", 0, 0},
                                         CompareCase{"a", "b", -1, -1}, CompareCase{"b", "a", 1, 1},
                                         CompareCase{"ab", "abc", -1, -1}, CompareCase{"abc", "ab", 1, 1},
                                         CompareCase{"ABC", "abc", -1, 0}, CompareCase{"a", "B", 1, -1},
                                         // Bytes above 0x7F sort after ASCII, and accented letters fold.
                                         CompareCase{"\xe9", "z", 1, 1}, CompareCase{"\xc0" "b", "\xe0" "B", -1, 0},
                                         CompareCase{"\x9f", "\xff", -1, 0}));

TEST(LstrCmpi, DoubleByteCharactersCompareExactlyUnder932) {
  // Under 1252 the second byte is a letter and folds; under 932 it is a
  // trail byte and must not.
  EXPECT_EQ(lstrcmpiA("\x82\x61", "\x82\x41"), 0);
  // The pairs now compare as 0x8261 and 0x8241, with no folding of the second byte.
  CodePageScope scope(932);
  EXPECT_NE(lstrcmpiA("\x82\x61", "\x82\x41"), 0);
  EXPECT_EQ(lstrcmpiA("\x82\x61" "a", "\x82\x61" "A"), 0);
}

struct CopyNCase {
  int n;
  const char* expected;
};

class LstrCpyNTest : public testing::TestWithParam<CopyNCase> {};

TEST_P(LstrCpyNTest, CopiesAtMostNMinusOneBytes) {
  const CopyNCase& c = GetParam();
  char buffer[16];
  // The filler tells an untouched buffer, 15 times 'x', from one that was made empty: a limit of 0
  // or less writes nothing, a limit of 1 writes the terminator.
  std::memset(buffer, 'x', sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  EXPECT_EQ(lstrcpynA(buffer, "hello", c.n), buffer);
  EXPECT_STREQ(buffer, c.expected);
}

// 6 is the smallest limit that holds "hello" with its terminator.
INSTANTIATE_TEST_SUITE_P(Table, LstrCpyNTest,
                         testing::Values(CopyNCase{0, "xxxxxxxxxxxxxxx"}, CopyNCase{-3, "xxxxxxxxxxxxxxx"},
                                         CopyNCase{1, ""}, CopyNCase{3, "he"}, CopyNCase{5, "hell"},
                                         CopyNCase{6, "hello"}, CopyNCase{16, "hello"}));

TEST(LstrCopies, CopyAndAppend) {
  char buffer[16] = "left";
  EXPECT_EQ(lstrcatA(buffer, "+right"), buffer);
  EXPECT_STREQ(buffer, "left+right");
  EXPECT_EQ(lstrcpyA(buffer, "new"), buffer);
  EXPECT_STREQ(buffer, "new");
}

// The buffer must still read "keep" at the end, so a failing call may not write even a terminator.
TEST(LstrCopies, NullArgumentsFailWithoutWriting) {
  char buffer[8] = "keep";
  EXPECT_EQ(lstrcpyA(buffer, nullptr), nullptr);
  EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
  EXPECT_EQ(lstrcatA(buffer, nullptr), nullptr);
  EXPECT_EQ(lstrcpynA(nullptr, "x", 4), nullptr);
  EXPECT_STREQ(buffer, "keep");
}

}  // namespace
