/*
 * Checks how string tables and data resources are parsed, and how Compile turns them into bytes.
 * Parse only resolves file names against the folder it is given, so its tests name files that need
 * not exist; reading them, and failing on a missing one, is left to Compile. The packing test
 * fills a Script by hand to stay independent of the parser, while the last test sends a script
 * through both steps and needs a writable folder in QND_TEST_TMP.
 */
#include "script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(RescompScript, ParsesStringsAndDataResources) {
  rescomp::Script s = rescomp::Parse(
      "# strings\n"
      "STRINGTABLE {\n"
      "  101 \"Open\"\n"
      "  17 \"a\\tb\\x93\\\"\"\n"
      "}\n"
      "RCDATA 200 \"blob.bin\"\n"
      "\"QSTYLE\" \"Default\" \"style.bin\"  # trailing comment\n"
      "300 0x10 \"x.bin\"\n",
      "/scripts");
  ASSERT_EQ(s.strings.size(), 2u);
  EXPECT_EQ(s.strings.at(101), "Open");
  // The escapes are resolved here, but the text stays in ANSI bytes: \x93 is still the single byte
  // 0x93.
  EXPECT_EQ(s.strings.at(17), "a\tb\x93\"");
  ASSERT_EQ(s.data.size(), 3u);
  // The keyword RCDATA is stored as its number, 10, so a script that writes 10 as the type means
  // the same resource.
  EXPECT_EQ(std::get<uint16_t>(s.data[0].type), 10);
  EXPECT_EQ(std::get<uint16_t>(s.data[0].name), 200);
  EXPECT_EQ(s.data[0].file, std::filesystem::path("/scripts/blob.bin"));
  EXPECT_EQ(std::get<std::string>(s.data[1].type), "QSTYLE");
  EXPECT_EQ(std::get<std::string>(s.data[1].name), "Default");
  EXPECT_EQ(std::get<uint16_t>(s.data[2].type), 300);
  EXPECT_EQ(std::get<uint16_t>(s.data[2].name), 16);
}

TEST(RescompScript, RejectsMistakesWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Duplicates are reported at the second definition. The ranges differ: a string id may be 0,
  // while a type or name may not.
  const Case cases[] = {
      {"STRINGTABLE {\n 1 \"a\"\n 1 \"b\"\n}", "line 3: string 1 is defined twice"},
      {"STRINGTABLE {\n 1 \"open", "line 2: unterminated text"},
      {"STRINGTABLE {\n 1 \"\\q\"\n}", "line 2: unknown escape \\q"},
      {"STRINGTABLE {\n 70000 \"a\"\n}", "line 2: string id 70000 is outside 0..65535"},
      {"WIDGET 1 \"a.bmp\"", "line 1: unknown resource type 'WIDGET'"},
      {"RCDATA 1 \"a\"\nRCDATA 1 \"b\"", "line 2: resource 10 1 is defined twice"},
      {"RCDATA 0 \"a\"", "line 1: id 0 is outside 1..65535"},
      {"RCDATA 1", "line 1: a resource needs a quoted file name"},
      {"RCDATA 12x \"a\"", "line 1: bad number '12x'"},
  };
  for (const Case& c : cases) {
    try {
      rescomp::Parse(c.text, ".");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const rescomp::ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(RescompCompile, PacksStringsInBlocksOfSixteen) {
  rescomp::Script s;
  // String 1 goes to block 1 / 16 + 1 = 1 and string 17 to block 17 / 16 + 1 = 2, so each gets a
  // resource of its own.
  s.strings = {{1, "ab"}, {17, "xyz"}};
  auto resources = rescomp::Compile(s);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(std::get<uint16_t>(resources[0].name), 1);
  // 16 length words, "ab" behind the second one.
  ASSERT_EQ(resources[0].bytes.size(), 32u + 2u);
  EXPECT_EQ(resources[0].bytes[0], 0);
  // Slot 0 has no string and takes up only its zero length, so the length of string 1 starts at
  // byte 2 and its text at byte 4.
  EXPECT_EQ(resources[0].bytes[2], 2);
  EXPECT_EQ(resources[0].bytes[3], 0);
  EXPECT_EQ(resources[0].bytes[4], 'a');
  EXPECT_EQ(std::get<uint16_t>(resources[1].name), 2);
}

TEST(RescompCompile, ReadsDataFilesAndReportsMissingOnes) {
  auto folder = std::filesystem::path(std::getenv("QND_TEST_TMP"));
  // The explicit length keeps the leading zero byte, at which a plain C string would end.
  std::ofstream(folder / "blob.bin", std::ios::binary) << std::string("\x00\x01\xff", 3);
  auto resources = rescomp::Compile(rescomp::Parse("RCDATA 5 \"blob.bin\"", folder));
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0].bytes, (std::vector<uint8_t>{0, 1, 255}));
  EXPECT_THROW(rescomp::Compile(rescomp::Parse("RCDATA 5 \"missing.bin\"", folder)), rescomp::ScriptError);
}

}  // namespace
