// MCI script templates read from ".QMT" fixtures: the template list, one
// template's sections with the tokens put in, a malformed template keeping
// what was read, the alias of a script's name, quoting of a file name, the
// combo's entries and the extension a target file is looked up by.
#include "media/mci_template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Binary mode hands CR and LF bytes to the parser unchanged. A file that can't be opened gives
// empty text, and the failure then shows in the calling test's expectations.
bxMciTemplateText Fixture(const char* name) {
  std::ifstream in(std::string(MCI_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bxMciTemplateText(bytes.str());
}

using Strings = std::vector<std::string>;

TEST(MciTemplate, ListsTheTemplatesWithADescription) {
  std::vector<std::pair<std::string, std::string>> templates;
  ASSERT_TRUE(Fixture("generic.QMT").ListTemplates(templates));
  const std::vector<std::pair<std::string, std::string>> expected = {{"play", "Play the whole file"},
                                                                     {"loop", "Loop until the slide ends"}};
  EXPECT_EQ(templates, expected);
  EXPECT_FALSE(bxMciTemplateText("[Other]\na=b\n").ListTemplates(templates));
}

TEST(MciTemplate, ATemplateFillsTheSectionsWithTheTokensPutIn) {
  bxMciScriptLists lists;
  // Seeded to show that the list is replaced: appending would leave "left over" ahead of "stop
  // My".
  lists.exit = {"left over"};
  const bxMciTokens tokens{MciAliasOfName("My Clip 2"), "C:\\a.wav", ""};
  bool refused = false;
  // Asked for as "PLAY" although it is listed as "play": the lookup ignores case.
  ASSERT_TRUE(Fixture("generic.QMT").ParseTemplate("PLAY", lists, tokens, &refused));
  EXPECT_EQ(lists.beginning, Strings{"open C:\\a.wav alias My"});
  EXPECT_EQ(lists.entry, Strings{"play My"});
  EXPECT_EQ(lists.exit, Strings{"stop My"});
  EXPECT_EQ(lists.ending, Strings{"close My"});
  EXPECT_FALSE(refused);
}

TEST(MciTemplate, LineEndsAndAMissingDeviceKeepTheirToken) {
  bxMciScriptLists lists;
  ASSERT_TRUE(Fixture("generic.QMT").ParseTemplate("loop", lists, {"clip", "a.mid", ""}, nullptr));
  // An empty device leaves {DEVICE} in the line, while the tokens around it are filled in.
  EXPECT_EQ(lists.beginning, Strings{"open a.mid type {DEVICE} alias clip"});
  // A lone CR is dropped, not a line end: the header after it joins the line.
  EXPECT_EQ(lists.entry, (Strings{"play clip repeat[Ending]", "close clip"}));
  EXPECT_TRUE(lists.ending.empty());
}

TEST(MciTemplate, AMalformedTemplateKeepsWhatWasRead) {
  const bxMciTemplateText text = Fixture("partial.QMT");
  bxMciScriptLists lists;
  EXPECT_FALSE(text.ParseTemplate("unknown", lists, {"a", "x.wav", ""}, nullptr));
  EXPECT_EQ(lists.beginning, Strings{"open x.wav"});
  // Put in by hand, beside the beginning line left from the parse above, to show that a failing
  // parse still clears both lists.
  lists.entry = {"kept?"};
  EXPECT_FALSE(text.ParseTemplate("stray", lists, {}, nullptr));
  EXPECT_TRUE(lists.beginning.empty());
  EXPECT_TRUE(lists.entry.empty());
  EXPECT_FALSE(text.ParseTemplate("absent", lists, {}, nullptr));
}

TEST(MciTemplate, AliasesOfNames) {
  EXPECT_EQ(MciAliasOfName("My Clip 2"), "My");
  EXPECT_EQ(MciAliasOfName(" leading"), "");
  EXPECT_EQ(MciAliasOfName(""), "");
  // Sixteen letters are cut to twelve. A space or hyphen ends the alias earlier, so a name that
  // starts with a space has an empty one.
  EXPECT_EQ(MciAliasOfName("abcdefghijklmnop"), "abcdefghijkl");
  EXPECT_EQ(MciAliasOfName("clip-1"), "clip");
}

TEST(MciTemplate, FileNamesAreQuotedOrRefused) {
  struct Case {
    const char* line;
    const char* file;
    const char* result;
    bool refused;
  };
  // Row one gains quotes for its space. Row two can't be quoted, as the name holds a quote, so its
  // token stays while {ALIAS} is still replaced. Row three has no {FILENAME}, so nothing is
  // refused. Row four puts in the token's own text: it must not be scanned again, and the line
  // counts as changed though it reads the same.
  const Case cases[] = {
      {"open {FILENAME} alias {ALIAS}", "C:\\my clips\\a.wav", "open \"C:\\my clips\\a.wav\" alias x", false},
      {"open {FILENAME} alias {ALIAS}", "C:\\a\" b.wav", "open {FILENAME} alias x", true},
      {"play {ALIAS} notify", "C:\\a\".wav", "play x notify", false},
      {"{FILENAME} {FILENAME}", "{FILENAME}", "{FILENAME} {FILENAME}", false},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    const bxMciSubstitution done = SubstituteMciTokens(line, {"x", c.file, ""});
    EXPECT_TRUE(done.changed);
    EXPECT_EQ(line, c.result) << c.line << " / " << c.file;
    EXPECT_EQ(done.refusedFile, c.refused) << c.file;
  }
  std::string empty;
  EXPECT_FALSE(SubstituteMciTokens(empty, {"x", "a", "b"}).changed);
}

TEST(MciTemplate, TheQuotedFileInARefusingTemplateIsReported) {
  bxMciScriptLists lists;
  bool refused = false;
  // A quote without a space is refused too. The parse itself still succeeds, so the flag is what
  // tells the caller.
  ASSERT_TRUE(Fixture("generic.QMT").ParseTemplate("play", lists, {"a", "x\"y", ""}, &refused));
  EXPECT_TRUE(refused);
  EXPECT_EQ(lists.beginning, Strings{"open {FILENAME} alias a"});
}

TEST(MciTemplate, ComboEntriesAndTargetExtensions) {
  const std::string entry = MciTemplateEntry("Play the whole file", "play");
  // The 19 characters of the description are padded to 120 and the key's four follow. The 130
  // below are neither cut nor padded.
  EXPECT_EQ(entry.size(), 124u);
  EXPECT_EQ(MciTemplateKeyOfEntry(entry), "play");
  const std::string longEntry = MciTemplateEntry(std::string(130, 'd'), "k");
  EXPECT_EQ(longEntry, std::string(130, 'd') + "k");
  EXPECT_EQ(MciTemplateKeyOfEntry("Open the device loop"), "loop");

  // The extension runs from the first dot of the file name, not the last; dots in folder names
  // don't count.
  EXPECT_EQ(MciTargetExtension("C:\\clips\\intro.part.avi"), "part.avi");
  EXPECT_EQ(MciTargetExtension("C:\\my.clips\\intro"), "");
  EXPECT_EQ(MciTargetExtension("a.wav"), "wav");
}

}  // namespace
