/*
 * Checks conversions between code-page bytes and UTF-16 through the two Win32-style calls, then
 * the platform helpers that go between ANSI and UTF-8. ToWide and ToBytes make each conversion
 * twice, first to learn the size and then to fill a buffer of exactly that size, and expect both
 * passes to agree. Failure cases call the functions directly, because the helpers turn a result of
 * 0 into an empty value and the error code would go unchecked. CP_ACP and CP_OEMCP follow the
 * process-wide page, which is 1252 outside a CodePageScope.
 */
#include "code_page_scope.h"

#include <internal/text_codec.h>
#include <platform/core.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Converts with a size query first, as callers do.
std::vector<WCHAR> ToWide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
  // The explicit length lets zero bytes inside the text be converted and adds no terminator to the
  // result.
  int needed = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::vector<WCHAR> wide(needed);
  if (needed > 0) {
    EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(), needed),
              needed);
  }
  return wide;
}

std::string ToBytes(UINT codePage, const std::vector<WCHAR>& wide, LPCSTR defaultChar = nullptr,
                    LPBOOL usedDefault = nullptr, DWORD flags = 0) {
  int length = static_cast<int>(wide.size());
  int needed = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, defaultChar, usedDefault);
  std::string bytes(needed, '\0');
  if (needed > 0) {
    EXPECT_EQ(WideCharToMultiByte(codePage, flags, wide.data(), length, bytes.data(), needed, defaultChar, usedDefault),
              needed);
  }
  return bytes;
}

struct CodecCase {
  UINT codePage;
  std::string bytes;
  std::vector<WCHAR> wide;
};

class CodecTest : public testing::TestWithParam<CodecCase> {};

TEST_P(CodecTest, ConvertsBothWays) {
  const CodecCase& c = GetParam();
  EXPECT_EQ(ToWide(c.codePage, c.bytes), c.wide);
  EXPECT_EQ(ToBytes(c.codePage, c.wide), c.bytes);
}

// Rows must be reversible, as the test runs them both ways. Byte 0x81 is unassigned in 1252 and
// travels as U+0081. The four UTF-8 bytes of U+1F600 become two units, the surrogates 0xD83D and
// 0xDE00.
INSTANTIATE_TEST_SUITE_P(
    Table, CodecTest,
    testing::Values(CodecCase{1252, "A\x80\xe9\x9f\x81", {'A', 0x20AC, 0xE9, 0x178, 0x81}},
                    CodecCase{CP_UTF8, "h\xc3\xa9\xe2\x82\xac", {'h', 0xE9, 0x20AC}},
                    CodecCase{CP_UTF8, "\xf0\x9f\x98\x80", {0xD83D, 0xDE00}},
                    // ソ (its trail byte is '\'), あ, half-width ｱ.
                    CodecCase{932, "\x83\x5c\x82\xa0\xb1\\", {0x30BD, 0x3042, 0xFF71, '\\'}},
                    CodecCase{936, "\xc4\xe3\xba\xc3", {0x4F60, 0x597D}},
                    CodecCase{949, "\xb0\xa1z", {0xAC00, 'z'}},
                    CodecCase{950, "\xa4\xa4", {0x4E2D}},
                    CodecCase{437, "\x82", {0xE9}}));

// This covers the unassigned bytes too: if two bytes shared a unit, or one had none, the way back
// would give a different byte.
TEST(MultiByteToWideChar, EveryByteOf1252RoundTrips) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    std::vector<WCHAR> wide = ToWide(1252, byte);
    ASSERT_EQ(wide.size(), 1u) << b;
    EXPECT_EQ(ToBytes(1252, wide), byte) << b;
  }
}

// A length of -1 means the source ends at its terminator, which is converted and counted as well:
// 2 characters give 3.
TEST(MultiByteToWideChar, MinusOneLengthIncludesTheTerminator) {
  WCHAR out[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, out, 8), 3);
  EXPECT_EQ(out[2], 0);
}

// A buffer that is too short makes the call return 0, not the number of units that fitted.
TEST(MultiByteToWideChar, TooSmallBufferFails) {
  WCHAR out[2] = {0x1111, 0x1111};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, out, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

struct BadCall {
  UINT codePage;
  DWORD flags;
  const char* src;
  int srcLength;
  int destLength;
  DWORD error;
};

class MultiByteBadCallTest : public testing::TestWithParam<BadCall> {};

TEST_P(MultiByteBadCallTest, FailsWithTheError) {
  const BadCall& c = GetParam();
  WCHAR out[8];
  SetLastError(0);
  // `out` is passed for a destLength of -1 too, so that row fails for its length and not for a
  // null buffer.
  EXPECT_EQ(MultiByteToWideChar(c.codePage, c.flags, c.src, c.srcLength, c.destLength ? out : nullptr, c.destLength), 0);
  EXPECT_EQ(GetLastError(), c.error);
}

// Each row breaks one rule. The last two end in the middle of a character, 0xC3 in UTF-8 and the
// lead byte 0x83 in 932, which is an error only because MB_ERR_INVALID_CHARS asks for strictness.
INSTANTIATE_TEST_SUITE_P(
    Table, MultiByteBadCallTest,
    testing::Values(BadCall{CP_ACP, 0, nullptr, 3, 8, ERROR_INVALID_PARAMETER},
                    BadCall{CP_ACP, 0, "abc", 0, 8, ERROR_INVALID_PARAMETER},
                    BadCall{CP_ACP, 0, "abc", -2, 8, ERROR_INVALID_PARAMETER},
                    BadCall{CP_ACP, 0, "abc", 3, -1, ERROR_INVALID_PARAMETER},
                    BadCall{54321, 0, "abc", 3, 8, ERROR_INVALID_PARAMETER},
                    BadCall{CP_UTF8, MB_PRECOMPOSED, "abc", 3, 8, ERROR_INVALID_FLAGS},
                    BadCall{CP_ACP, 0x8000, "abc", 3, 8, ERROR_INVALID_FLAGS},
                    BadCall{CP_UTF8, MB_ERR_INVALID_CHARS, "a\xc3", 2, 8, ERROR_NO_UNICODE_TRANSLATION},
                    BadCall{932, MB_ERR_INVALID_CHARS, "a\x83", 2, 8, ERROR_NO_UNICODE_TRANSLATION}));

TEST(MultiByteToWideChar, MalformedInputIsReplaced) {
  // Each maximal ill-formed piece of UTF-8 becomes one U+FFFD.
  EXPECT_EQ(ToWide(CP_UTF8, "a\xc3"), (std::vector<WCHAR>{'a', 0xFFFD}));
  // 0xC0 can never start a valid sequence and 0x80 cannot start one either, so each is a piece of
  // its own.
  EXPECT_EQ(ToWide(CP_UTF8, "\xc0\x80"), (std::vector<WCHAR>{0xFFFD, 0xFFFD}));
  // These bytes would spell the surrogate U+D800. 0xED may not be followed by 0xA0, so the
  // sequence breaks after its first byte and gives three replacements, not one.
  EXPECT_EQ(ToWide(CP_UTF8, "\xed\xa0\x80"), (std::vector<WCHAR>{0xFFFD, 0xFFFD, 0xFFFD}));
  // 0xE2 0x82 is a valid beginning that is cut short, so the two bytes share one replacement and
  // 'z' survives.
  EXPECT_EQ(ToWide(CP_UTF8, "\xe2\x82z"), (std::vector<WCHAR>{0xFFFD, 'z'}));
  // A lead byte with nothing after it is one bad character.
  EXPECT_EQ(ToWide(932, "a\x83"), (std::vector<WCHAR>{'a', 0x30FB}));
  // The zero is not swallowed as a trail byte. The replacement differs by page: U+30FB under 932,
  // '?' under 936.
  EXPECT_EQ(ToWide(936, std::string("\x81\0", 2)), (std::vector<WCHAR>{'?', 0}));
}

TEST(MultiByteToWideChar, AnsiPageFollowsSetACP) {
  EXPECT_EQ(ToWide(CP_ACP, "\x83\x5c").size(), 2u);
  CodePageScope scope(932);
  EXPECT_EQ(ToWide(CP_ACP, "\x83\x5c"), (std::vector<WCHAR>{0x30BD}));
  // The OEM page of a double-byte system is its ANSI page, so CP_OEMCP follows the switch as well.
  EXPECT_EQ(ToWide(CP_OEMCP, "\x83\x5c"), (std::vector<WCHAR>{0x30BD}));
}

TEST(WideCharToMultiByte, ReportsTheStandIn) {
  // Starts as TRUE so that the first conversion has to clear it, not merely leave it alone.
  BOOL used = TRUE;
  EXPECT_EQ(ToBytes(1252, {'a', 0xE9}, nullptr, &used), "a\xe9");
  EXPECT_FALSE(used);
  EXPECT_EQ(ToBytes(1252, {'a', 0x4E2D}, nullptr, &used), "a?");
  EXPECT_TRUE(used);
  EXPECT_EQ(ToBytes(1252, {0x4E2D, 0xD83D, 0xDE00}, "*", &used), "**");
  // A double-byte stand-in is used whole.
  EXPECT_EQ(ToBytes(932, {0x4E2D, 0x0100}, "\x81\x45", &used), "\x92\x86\x81\x45");
}

TEST(WideCharToMultiByte, Utf8RefusesStandInArgumentsAndFlagsLoneSurrogates) {
  const WCHAR text[] = {'a', 0xD800, 'b'};
  BOOL used = FALSE;
  char out[16];
  SetLastError(0);
  // UTF-8 can spell any character, so a non-null `used` pointer is refused outright, even without
  // a default character.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 3, out, 16, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // By default the lone surrogate becomes U+FFFD, the bytes 0xEF 0xBF 0xBD; WC_ERR_INVALID_CHARS
  // turns the same input into a failure.
  EXPECT_EQ(ToBytes(CP_UTF8, {'a', 0xD800, 'b'}), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, 3, out, 16, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(WideCharToMultiByte, MinusOneLengthAndSmallBuffer) {
  const WCHAR text[] = {'h', 'i', 0};
  char out[4];
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 4, nullptr, nullptr), 3);
  EXPECT_STREQ(out, "hi");
  SetLastError(0);
  // The terminator counts towards the space needed: 3 bytes do not fit into 2.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(TextCodec, AnsiAndUtf8AtTheBoundary) {
  EXPECT_EQ(platform::AnsiToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(platform::Utf8ToAnsi("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");
  // The first three bytes are one valid character that 1252 lacks and give one '?'; 0xFF is
  // malformed and gives another. The exact form returns no value in either case.
  EXPECT_EQ(platform::Utf8ToAnsi("\xe4\xb8\xad-\xff"), "?-?");
  EXPECT_EQ(platform::Utf8ToAnsiExact("caf\xc3\xa9"), "caf\xe9");
  EXPECT_EQ(platform::Utf8ToAnsiExact("\xe4\xb8\xad"), std::nullopt);
  EXPECT_EQ(platform::Utf8ToAnsiExact("bad\xff"), std::nullopt);
  EXPECT_EQ(platform::AnsiToUtf8("\xc4\xe3", 936), "\xe4\xbd\xa0");
  EXPECT_EQ(platform::AnsiToUtf8(""), "");
}

TEST(TextCodec, FollowsTheCurrentPage) {
  CodePageScope scope(932);
  EXPECT_EQ(platform::AnsiToUtf8("\x83\x5c\\"), "\xe3\x82\xbd\\");
  EXPECT_EQ(platform::Utf8ToAnsi("\xe3\x82\xbd\\"), "\x83\x5c\\");
  // A page given in the call wins over the current one, which is still 932 here.
  EXPECT_EQ(platform::Utf8ToAnsi("\xc3\xa9", 1252), "\xe9");
}

}  // namespace
