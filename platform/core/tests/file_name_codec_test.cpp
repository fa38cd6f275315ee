// File names across the host's edge: every host name comes back byte for
// byte, the page's own letters are spelled as the page spells them, and
// what the page lacks is escaped rather than lost.
#include "code_page_scope.h"

#include <internal/text_codec.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  UINT codePage;
  std::string host;  // UTF-8, or any bytes a Linux name may hold
  std::string ansi;
};

class FileNameCodec : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameCodec, ConvertsOnceEachWay) {
  const NameCase& c = GetParam();
  EXPECT_EQ(platform::AnsiFileName(c.host, c.codePage), c.ansi);
  EXPECT_EQ(platform::HostFileName(c.ansi, c.codePage), c.host);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameCodec,
    testing::Values(
        NameCase{1252, "Talk.qsd", "Talk.qsd"},
        NameCase{1252, "Neue Folien f\xc3\xbcr Gr\xc3\xbc\xc3\x9f" "e.qsd", "Neue Folien f\xfcr Gr\xfc\xdf" "e.qsd"},
        NameCase{1252, "\xc3\x9c" "bersicht f\xc3\xbcr K\xc3\xb6ln \xe2\x82\xac.qsd", "\xdc" "bersicht f\xfcr K\xf6ln \x80.qsd"},
        // 日本 is not in 1252: its six bytes are kept.
        NameCase{1252, "\xe6\x97\xa5\xe6\x9c\xac.qsd", "\x81" "E6\x81" "97\x81" "A5\x81" "E6\x81" "9C\x81" "AC.qsd"},
        // A character beyond the basic plane, and a Latin-1 name that is no UTF-8.
        NameCase{1252, "\xf0\x9f\x98\x80", "\x81" "F0\x81" "9F\x81" "98\x81" "80"},
        NameCase{1252, "caf\xe9", "caf\x81" "E9"},
        // U+0081 would be spelled with the escape byte itself, so it is escaped too.
        NameCase{1252, "a\xc2\x81" "b", "a\x81" "C2\x81" "81b"},
        // In 932 the escape is 0x80; ソ's trail byte is '\' and stays in its pair.
        NameCase{932, "\xe3\x82\xbd\xc3\xbc", "\x83\x5c\x80" "C3\x80" "BC"},
        NameCase{CP_UTF8, "\xe6\x97\xa5 f\xc3\xbcr", "\xe6\x97\xa5 f\xc3\xbcr"}));

TEST(FileNameCodec, TheCurrentPageIsTheDefault) {
  CodePageScope scope(932);
  EXPECT_EQ(platform::AnsiFileName("\xe3\x82\xbd.txt"), "\x83\x5c.txt");  // ソ
  EXPECT_EQ(platform::HostFileName("\x83\x5c.txt"), "\xe3\x82\xbd.txt");
}

TEST(FileNameCodec, TextOfTheSuiteReadsAsThePageSpellsIt) {
  // The escape byte without two digits after it, and digits of either case.
  EXPECT_EQ(platform::HostFileName("a\x81" "G1", 1252), "a\xc2\x81" "G1");
  EXPECT_EQ(platform::HostFileName("a\x81", 1252), "a\xc2\x81");
  EXPECT_EQ(platform::HostFileName("\x81" "e6\x81" "97\x81" "a5", 1252), "\xe6\x97\xa5");
}

}  // namespace
