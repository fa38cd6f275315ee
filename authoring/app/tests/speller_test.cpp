// The speller binding: its error, language and character tables, and the
// hunspell speller on tiny dictionaries of its own (tests/data/speller).
#include <gtest/gtest.h>
#include <platform/paths.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "spell_dictionary.h"
#include "speller_tables.h"

namespace {

namespace fs = std::filesystem;

TEST(SpellerTables, ErrorCodesAndLanguages) {
  // The table is many to one: 18 and 22 both become 2, so a program code cannot be turned back
  // into one speller code. Codes without an entry of their own, such as 6, 23, -1 and 99, become
  // 1.
  const std::pair<LONG, LONG> errors[] = {{0, 0},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 8},   {7, 7},
                                          {8, 8},   {9, 9},   {11, 10}, {12, 11}, {13, 12}, {14, 13}, {18, 2},
                                          {19, 14}, {20, 15}, {21, 16}, {22, 2},  {24, 17}, {25, 18}, {26, 19},
                                          {27, 20}, {6, 1},   {10, 1},  {15, 1},  {16, 1},  {17, 1},  {23, 1},
                                          {-1, 1},  {99, 1}};
  for (const auto& [speller, program] : errors) EXPECT_EQ(bxSpellerErrorCode(speller), program) << speller;
  // The two numberings agree for 1 to 5 and part only at program 6, which is speller 12. That is
  // why 12 is refused as a program language below and 6 as a speller language.
  const std::pair<LONG, LONG> languages[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 12}};
  for (const auto& [program, speller] : languages) {
    EXPECT_EQ(bxSpellerLanguage(program), speller);
    EXPECT_EQ(bxProgramLanguage(speller), program);
  }
  for (LONG other : {0, 7, 12, -1}) EXPECT_EQ(bxSpellerLanguage(other), 0) << other;
  for (LONG other : {0, 6, 7, 13}) EXPECT_EQ(bxProgramLanguage(other), 0) << other;
}

TEST(SpellerTables, CharacterMapHalvesAreInverse) {
  const auto& map = bxSpellerCharMap();
  for (int c = 0; c < 256; ++c) {
    // The array holds two tables of 256 entries: code page 1252 to speller first, the way back
    // from index 256 on. For 0xE9 the first gives 0x82, and entry 256 + 0x82 must give 0xE9 again.
    // Checking both directions makes each half a permutation, so no two characters may share a
    // place.
    EXPECT_EQ(map[256 + map[c]], c) << c;
    EXPECT_EQ(map[map[256 + c]], c) << c;
    if (c < 128) {
      EXPECT_EQ(map[c], c);
    }
  }
  const std::pair<int, int> shared[] = {{0xE9, 0x82}, {0xFC, 0x81}, {0xC7, 0x80}, {0xA3, 0x9C}};
  for (const auto& [cp1252, speller] : shared) EXPECT_EQ(map[cp1252], speller) << cp1252;
  // The no-break space and y acute do not take their code page 850 places.
  EXPECT_NE(map[0xA0], 0xFF);
  EXPECT_NE(map[0xFD], 0xEC);
}

class HunspellSpeller : public ::testing::Test {
 protected:
  // Each test begins with an empty folder, so a dictionary left by an earlier one cannot make a
  // missing file exist. QND_TEST_TMP must be set, since its value goes straight into a path. If
  // the library does not load, the fatal assertion keeps the test body from running.
  void SetUp() override {
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "speller";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_TRUE(speller_.LoadSpellerLibrary());
  }
  // The Windows form of a host path.
  static std::string Windows(const fs::path& path) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.string().c_str(), MAX_PATH, full, nullptr);
    return full;
  }
  static std::string Main(const char* name) { return Windows(fs::path(SPELLER_DATA) / name); }
  std::string User(const char* name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the path is returned. Binary mode keeps each line end as given, and a file of the same name
    // is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
    return Windows(path);
  }
  fs::path folder_;
  bxCHunspellDictionary speller_;
};

TEST_F(HunspellSpeller, TextBlockReportsTheFirstUnknownWord) {
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("en_US_tiny.spl").c_str()));
  // Offset and length are in characters from the start of the text, and words counts what was
  // accepted before the unknown word. In "the 42 dogs, 7x" the word dogs starts at 7 and has
  // length 4 without its comma; words is 1 because 42 is not counted. An apostrophe stays inside
  // its word, so "cat's" has length 5.
  struct Case {
    const char* text;
    BOOL accepted;
    LONG offset, length, words;
  } const cases[] = {
      {"the cat is a word", TRUE, 0, 0, 5},
      {"", TRUE, 0, 0, 0},
      {"the 42 dogs, 7x", FALSE, 7, 4, 1},
      {"  teh cat", FALSE, 2, 3, 0},
      {"the cat's art", FALSE, 4, 5, 1},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the call writes all three results, even for accepted or empty
    // text, where zeros are expected.
    LONG offset = -1, length = -1, words = -1;
    EXPECT_EQ(speller_.SpellTextBlock(c.text, &offset, &length, &words), c.accepted) << c.text;
    EXPECT_EQ(offset, c.offset) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(words, c.words) << c.text;
    EXPECT_EQ(speller_.GetLastError(), c.accepted ? 0 : 12) << c.text;
  }
}

TEST_F(HunspellSpeller, AlternativesOrNone) {
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("en_US_tiny.spl").c_str()));
  std::unique_ptr<std::vector<CString>> list;
  ASSERT_TRUE(speller_.GetAlternates("teh", list));
  ASSERT_TRUE(list);
  // Only membership is checked, so the test does not depend on the number or order of the
  // suggestions.
  EXPECT_NE(std::find(list->begin(), list->end(), CString("the")), list->end());
  // The list still holds the answer for "teh" here. Finding no alternatives counts as success, and
  // the call must reset the pointer to null, not leave old words or an empty list.
  EXPECT_TRUE(speller_.GetAlternates("qqqqqqqq", list));
  EXPECT_FALSE(list);
  EXPECT_EQ(speller_.GetLastError(), 0);
}

TEST_F(HunspellSpeller, CodePageTextReachesAUtf8Dictionary) {
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("en_US_tiny.spl").c_str()));
  // The text is one byte per character, with 0xE9 for e acute; in UTF-8 that letter is the two
  // bytes C3 A9. The word is found only if it is converted on the way in, and the suggestion below
  // must come back in the one-byte form.
  EXPECT_TRUE(speller_.SpellWord("caf\xE9"));
  EXPECT_FALSE(speller_.SpellWord("cafe"));
  std::unique_ptr<std::vector<CString>> list;
  ASSERT_TRUE(speller_.GetAlternates("cafe", list));
  ASSERT_TRUE(list);
  EXPECT_NE(std::find(list->begin(), list->end(), CString("caf\xE9")), list->end());
}

TEST_F(HunspellSpeller, MainDictionaryLanguage) {
  // This object never loads the speller library, and 7 lies outside the program languages 1 to 6.
  bxCHunspellDictionary unloaded;
  EXPECT_FALSE(unloaded.VerifyMainDictionary(Main("en_US_tiny.spl").c_str(), 7));
  EXPECT_EQ(unloaded.GetLastError(), 1) << "refused before anything is asked of the speller";
  EXPECT_TRUE(speller_.VerifyMainDictionary(Main("en_US_tiny.spl").c_str(), 1));
  EXPECT_FALSE(speller_.VerifyMainDictionary(Main("fr_tiny.spl").c_str(), 1));
  EXPECT_EQ(speller_.GetLastError(), 6);
  EXPECT_TRUE(speller_.VerifyMainDictionary(Main("fr_tiny.spl").c_str(), 4));
  // The verifications above leave no dictionary open, so there is still no language to report.
  EXPECT_EQ(speller_.GetDictLanguage(), 0) << "nothing open";
  EXPECT_EQ(speller_.GetLastError(), 1);
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("fr_tiny.spl").c_str()));
  EXPECT_EQ(speller_.GetDictLanguage(), 4);
  EXPECT_EQ(speller_.GetLastError(), 0);
  CString version;
  EXPECT_TRUE(speller_.GetSpellerVersion(version));
  EXPECT_TRUE(version.Find("hunspell") == 0) << static_cast<LPCSTR>(version);
}

TEST_F(HunspellSpeller, UserDictionaryFiles) {
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("en_US_tiny.spl").c_str()));
  const std::string missing = Windows(folder_ / "New.dic");
  // The second argument decides whether a missing file is created: FALSE fails with 4 and leaves
  // the disk alone, TRUE makes the file.
  EXPECT_FALSE(speller_.OpenUserDictionary(missing.c_str(), FALSE));
  EXPECT_EQ(speller_.GetLastError(), 4);
  EXPECT_FALSE(speller_.AddUserWord("Quendar")) << "no user dictionary open";
  EXPECT_FALSE(fs::exists(folder_ / "New.dic"));
  ASSERT_TRUE(speller_.OpenUserDictionary(missing.c_str(), TRUE));
  EXPECT_TRUE(fs::exists(folder_ / "New.dic"));
  ASSERT_TRUE(speller_.AddUserWord("Quendar"));
  EXPECT_TRUE(speller_.SpellWord("Quendar"));
  EXPECT_FALSE(speller_.AddUserWord("Quendar"));
  EXPECT_EQ(speller_.GetLastError(), 18) << "the word already exists";
  EXPECT_FALSE(speller_.AddUserWord("two words"));
  EXPECT_EQ(speller_.GetLastError(), 20);
  ASSERT_TRUE(speller_.AddUserWord("Zyx"));
  ASSERT_TRUE(speller_.DeleteUserWord("Quendar"));
  EXPECT_FALSE(speller_.SpellWord("Quendar"));
  EXPECT_FALSE(speller_.DeleteUserWord("Quendar"));
  EXPECT_EQ(speller_.GetLastError(), 17);
  // The dictionary is still open while the file is read, so additions and deletions must reach the
  // disk without a close. The deleted word leaves no blank line behind, and the remaining one ends
  // in CR LF.
  std::ifstream in(folder_ / "New.dic", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Zyx\r\n");
}

TEST_F(HunspellSpeller, WhatCountsAsAUserDictionary) {
  struct Case {
    const char* name;
    // The binary row passes its length of 10 because a plain C string would end at the first zero
    // byte, after 7. Its literal is split after \x7F because the E that follows would otherwise be
    // read as another hex digit.
    std::string bytes;
    BOOL usable;
  } const cases[] = {
      {"Landed.dic", "Quendar\r\nZyx\r\n", TRUE},
      {"Empty.dic", "", TRUE},
      {"Unix.dic", "caf\xE9\nword", TRUE},
      {"Binary.dic", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), FALSE},
      {"Long.dic", std::string(200, 'a'), FALSE},
  };
  for (const Case& c : cases) {
    const std::string path = User(c.name, c.bytes);
    EXPECT_EQ(speller_.VerifyUserDictionary(path.c_str()), c.usable) << c.name;
    // No main dictionary is open during this loop, so a user dictionary must open without one.
    EXPECT_EQ(speller_.OpenUserDictionary(path.c_str(), FALSE), c.usable) << c.name;
    speller_.CloseUserDictionary();
  }
  EXPECT_FALSE(speller_.VerifyUserDictionary(Windows(folder_ / "none.dic").c_str()));
  EXPECT_EQ(speller_.GetLastError(), 4);
  ASSERT_TRUE(speller_.OpenMainDictionary(Main("en_US_tiny.spl").c_str()));
  // Landed.dic is written anew with one word, which must be known from the file alone, with no
  // AddUserWord call.
  ASSERT_TRUE(speller_.OpenUserDictionary(User("Landed.dic", "Quendar\r\n").c_str(), FALSE));
  EXPECT_TRUE(speller_.SpellWord("Quendar"));
}

}  // namespace
