/*
 * Checks stepping, case conversion, character classes and the OEM conversion through the public
 * functions, under single-byte and double-byte pages. The ANSI page is state of the whole process:
 * a CodePageScope sets it for one block and puts 1252 back when it ends, and tests without a scope
 * count on finding 1252. Tables hold the cases where the same check repeats per page; single tests
 * cover null, empty and truncated input. Many texts use a trail byte that equals an ASCII letter
 * or a backslash, since byte-by-byte handling goes wrong there.
 */
#include "code_page_scope.h"

#include <platform/core.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct LeadByteCase {
  UINT codePage;
  BYTE byte;
  bool lead;
};

class LeadByteTest : public testing::TestWithParam<LeadByteCase> {};

// The page is passed in the call, so no scope is needed and the current page plays no part.
TEST_P(LeadByteTest, FollowsTheCodePage) {
  const LeadByteCase& c = GetParam();
  EXPECT_EQ(IsDBCSLeadByteEx(c.codePage, c.byte), c.lead ? TRUE : FALSE)
      << "page " << c.codePage << " byte 0x" << std::hex << int{c.byte};
}

// The rows sit on both sides of the range edges. Page 932 has two lead ranges, 0x81 to 0x9F and
// 0xE0 to 0xFC, with single-byte characters between them, hence the rows for 0xA0 and 0xDF.
INSTANTIATE_TEST_SUITE_P(Table, LeadByteTest,
                         testing::Values(LeadByteCase{1252, 0x81, false}, LeadByteCase{1252, 0xE0, false},
                                         LeadByteCase{932, 0x80, false}, LeadByteCase{932, 0x81, true},
                                         LeadByteCase{932, 0x9F, true}, LeadByteCase{932, 0xA0, false},
                                         LeadByteCase{932, 0xDF, false}, LeadByteCase{932, 0xE0, true},
                                         LeadByteCase{932, 0xFC, true}, LeadByteCase{932, 0xFD, false},
                                         LeadByteCase{936, 0x80, false}, LeadByteCase{936, 0x81, true},
                                         LeadByteCase{936, 0xFE, true}, LeadByteCase{936, 0xFF, false},
                                         LeadByteCase{949, 0x81, true}, LeadByteCase{949, 0x7F, false},
                                         LeadByteCase{950, 0xA4, true}, LeadByteCase{950, 0xFF, false}));

// A refused SetACP must leave the current page as it was, and the lead-byte query answers false
// for a page it does not know rather than falling back to the current one.
TEST(CodePage, DefaultsTo1252AndRefusesUnknownPages) {
  EXPECT_EQ(GetACP(), 1252u);
  SetLastError(0);
  EXPECT_FALSE(SetACP(12345));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_FALSE(IsDBCSLeadByteEx(12345, 0x81));
}

TEST(CodePage, SwitchingBackRestores1252Rules) {
  // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
  // \x5C escape.
  const char text[] = "\x83\x5C" "a";
  {
    CodePageScope scope(932);
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_TRUE(IsDBCSLeadByte(0x83));
    EXPECT_EQ(CharNextA(text), text + 2);
  }
  // The inner block has ended, so the scope's destructor has already switched back; the same bytes
  // now step one at a time.
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_FALSE(IsDBCSLeadByte(0x83));
  EXPECT_EQ(CharNextA(text), text + 1);
  char upper[] = "\xe0";
  EXPECT_EQ(std::string(CharUpperA(upper)), "\xc0");
}

// 0x83 0x5C is one character under 932 whose second byte equals '\'.
TEST(CharStepping, StepsOverATrailBackslashUnder932) {
  CodePageScope scope(932);
  const char text[] = "\x83\x5C\\b";
  EXPECT_EQ(CharNextA(text), text + 2);
  EXPECT_EQ(CharNextA(text + 2), text + 3);
  // Going back one byte would land on the trail byte at text + 1. The byte before text + 3 has the
  // same value, 0x5C, but is a character of its own, so the start of the text is needed to tell
  // the two apart.
  EXPECT_EQ(CharPrevA(text, text + 2), text);
  EXPECT_EQ(CharPrevA(text, text + 3), text + 2);
  EXPECT_EQ(CharPrevA(text, text + 4), text + 3);
}

// A lead byte directly before the terminator counts as one byte. Taking it as a pair would step
// over the terminator and out of the text.
TEST(CharStepping, NeverPassesTheTerminator) {
  CodePageScope scope(932);
  const char lone_lead[] = "\x83";
  EXPECT_EQ(CharNextA(lone_lead), lone_lead + 1);
  EXPECT_EQ(CharNextA(lone_lead + 1), lone_lead + 1);
  const char empty[] = "";
  EXPECT_EQ(CharNextA(empty), empty);
  EXPECT_EQ(CharPrevA(empty, empty), empty);
  EXPECT_EQ(CharNextA(nullptr), nullptr);
}

TEST(CharStepping, SingleBytePageStepsByBytes) {
  const char text[] = "\x83\x5C";
  EXPECT_EQ(CharNextA(text), text + 1);
  EXPECT_EQ(CharPrevA(text, text + 2), text + 1);
  // When the position is not after the start, the start comes back.
  EXPECT_EQ(CharPrevA(text + 1, text), text + 1);
}

// The two texts must be exact images of each other, because the test converts each into the other.
struct CaseCase {
  UINT codePage;
  std::string lower;
  std::string upper;
};

class CaseTest : public testing::TestWithParam<CaseCase> {};

TEST_P(CaseTest, ConvertsInPlaceBothWays) {
  const CaseCase& c = GetParam();
  CodePageScope scope(c.codePage);
  std::string text = c.lower;
  // The conversion works in place and returns the pointer it was given, so the text has to be
  // writable.
  EXPECT_EQ(CharUpperA(text.data()), text.data());
  EXPECT_EQ(text, c.upper);
  text = c.upper;
  CharLowerA(text.data());
  EXPECT_EQ(text, c.lower);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaseTest,
    testing::Values(
        CaseCase{1252, "abc xyz 09_", "ABC XYZ 09_"},
        // à é þ, š œ ž ÿ against their capitals.
        CaseCase{1252, "\xe0\xe9\xfe\x9a\x9c\x9e\xff", "\xc0\xc9\xde\x8a\x8c\x8e\x9f"},
        // Letters whose trail byte is an ASCII letter keep that byte.
        CaseCase{932, "a\x82\x61z", "A\x82\x61Z"}, CaseCase{936, "\xc4\x61q", "\xc4\x61Q"},
        CaseCase{949, "\xb0\x61x", "\xb0\x61X"}, CaseCase{950, "\xa4\x61k", "\xa4\x61K"}));

// × (0xD7) and ÷ (0xF7) lie 0x20 apart just like the letter pairs around them, yet are signs, so a
// plain offset rule would corrupt them. The capitals of ƒ and µ are not in 1252, which leaves
// those letters as they are.
TEST(CaseConversion, CaselessCharactersStay) {
  std::string text = "\xdf\xd7\xf7\x83\xb5";  // ß × ÷ ƒ µ
  CharUpperA(text.data());
  EXPECT_EQ(text, "\xdf\xd7\xf7\x83\xb5");
}

// The pointer argument may hold a character instead of an address, and the result then comes back
// the same way, with no memory read.
TEST(CaseConversion, SmallPointerValuesAreSingleCharacters) {
  // Taking an unsigned char keeps 0xE9 at 0x00E9; a signed one would be sign-extended into what
  // looks like a real address.
  auto as_char = [](unsigned char c) { return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c)); };
  EXPECT_EQ(CharUpperA(as_char('a')), as_char('A'));
  EXPECT_EQ(CharLowerA(as_char('Q')), as_char('q'));
  EXPECT_EQ(CharUpperA(as_char(0xE9)), as_char(0xC9));
  EXPECT_EQ(CharUpperA(as_char('1')), as_char('1'));
}

// The buffer forms go by the byte count and return it. A zero byte does not end them, so the 'D'
// behind it in the second text is converted too; a null buffer gives 0.
TEST(CaseConversion, BufferFormsStopAtTheLength) {
  char text[] = "abcd";
  EXPECT_EQ(CharUpperBuffA(text, 2), 2u);
  EXPECT_STREQ(text, "ABcd");
  char upper[] = "ABC\0D";
  EXPECT_EQ(CharLowerBuffA(upper, 5), 5u);
  EXPECT_EQ(std::string(upper, 5), std::string("abc\0d", 5));
  EXPECT_EQ(CharUpperBuffA(nullptr, 3), 0u);
}

TEST(CaseConversion, BufferFormsKeepTrailBytesUnder932) {
  CodePageScope scope(932);
  char text[] = "\x82\x61" "a";
  // The count is in bytes, not characters: 3 covers the pair and the 'a' after it.
  CharUpperBuffA(text, 3);
  EXPECT_STREQ(text, "\x82\x61" "A");
}

struct ClassCase {
  UINT codePage;
  unsigned char ch;
  bool alpha, upper, lower;
};

class CharClassTest : public testing::TestWithParam<ClassCase> {};

TEST_P(CharClassTest, FollowsTheCodePage) {
  const ClassCase& c = GetParam();
  CodePageScope scope(c.codePage);
  // Where char is signed, 0xC0 goes in as -64, so the functions must treat the value as an
  // unsigned byte.
  auto ch = static_cast<CHAR>(c.ch);
  SCOPED_TRACE(testing::Message() << "page " << c.codePage << " char 0x" << std::hex << int{c.ch});
  EXPECT_EQ(IsCharAlphaA(ch), c.alpha ? TRUE : FALSE);
  EXPECT_EQ(IsCharUpperA(ch), c.upper ? TRUE : FALSE);
  EXPECT_EQ(IsCharLowerA(ch), c.lower ? TRUE : FALSE);
  EXPECT_EQ(IsCharAlphaNumericA(ch), c.alpha || (c.ch >= '0' && c.ch <= '9') ? TRUE : FALSE);
}

// ß (0xDF) counts as lower case although it has no capital in the page. Under 932, 0xC0 is a
// half-width katakana, a letter without case; under 936 the same byte is a lead byte, which alone
// is no letter.
INSTANTIATE_TEST_SUITE_P(Table, CharClassTest,
                         testing::Values(ClassCase{1252, 'A', true, true, false}, ClassCase{1252, 'z', true, false, true},
                                         ClassCase{1252, '5', false, false, false},
                                         ClassCase{1252, '_', false, false, false},
                                         ClassCase{1252, 0xC0, true, true, false},
                                         ClassCase{1252, 0xFF, true, false, true},
                                         ClassCase{1252, 0xDF, true, false, true},
                                         ClassCase{1252, 0xD7, false, false, false},
                                         ClassCase{1252, 0x8A, true, true, false},
                                         ClassCase{1252, 0xA6, false, false, false},
                                         ClassCase{932, 'q', true, false, true}, ClassCase{932, 0xC0, true, false, false},
                                         ClassCase{932, 0x83, false, false, false},
                                         ClassCase{936, 0xC0, false, false, false}));

}  // namespace

namespace {

// Source and destination may be the same buffer here, as each character stays one byte long. é
// moves from 0xE9 to 0x82, and €, which 437 lacks, becomes '?'. The buffer form with a count of 1
// leaves the second é alone.
TEST(CharToOem, WesternTextBecomesCodePage437) {
  char text[] = "caf\xe9 \x80 \xfc\xdf!";
  ASSERT_TRUE(CharToOemA(text, text));
  EXPECT_STREQ(text, "caf\x82 ? \x81\xe1!");
  char part[4] = {'\xe9', '\xe9', 'x', '\0'};
  ASSERT_TRUE(CharToOemBuffA(part, part, 1));
  EXPECT_STREQ(part, "\x82\xe9x");
  EXPECT_FALSE(CharToOemA(nullptr, part));
}

}  // namespace
