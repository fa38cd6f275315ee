/*
 * Checks the text rules behind page, item and sound file names, along with link schemes and HTML
 * escaping. Names are first cleaned of characters unfit for a file name, then made unique by
 * adding numbers, and last given a suffix and an extension.
 */
#include "webexport/page_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Page mode turns blanks and punctuation into underscores after trimming the ends. Item mode also
// replaces a leading digit by a letter, 0 by A and 3 by D, and a slash by 0. Bytes above ASCII are
// kept.
TEST(SafeName, PageAndItemModes) {
  struct Case {
    const char* name;
    bool item;
    const char* safe;
  } cases[] = {
      {"Sales 1998!", false, "Sales_1998_"}, {"  Intro\t", false, "Intro"}, {"3D", true, "DD"},
      {"0a/b", true, "Aa0b"},                {"a[b]{c}~", false, "a_b__c__"}, {"caf\xe9", false, "caf\xe9"},
      {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(expMakeSafeName(c.name, c.item), c.safe) << c.name;
}

TEST(SlideBaseNames, PageFilesOfTheExport) {
  std::vector<std::string> one = {"Sales 1998!"};
  EXPECT_EQ(expAppendPageExtension(expSlideBaseNames(one, "")[0], ""), "Sales_1998_.html");
  EXPECT_EQ(expAppendPageExtension(expSlideBaseNames(one, "St")[0], ""), "Sales_1998_St.html");
  EXPECT_EQ(expAppendPageExtension("Intro", "htm"), "Intro.htm");
}

// Names that a page would share, or that come out empty, get the slide's number.
TEST(SlideBaseNames, EveryPageGetsItsOwnName) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> pages;
  } cases[] = {
      {{"Intro", "intro", ""}, {"Intro", "intro2", "3"}},
      {{"A", "B", "C"}, {"A", "B", "C"}},
      {{"a b", "a_b", "a?b"}, {"a_b", "a_b2", "a_b3"}},
      {{"x", "x2", "x"}, {"x", "x2", "x3"}},
      {{"x", "x", "x2"}, {"x", "x2", "x23"}},
      {{"!!", "??"}, {"__", "__2"}},
  };
  // Names are compared after cleaning and without regard to case. The third name of x, x, x2
  // clashes with the x2 just made for the second, so its own number is added and it becomes x23.
  for (const Case& c : cases) EXPECT_EQ(expSlideBaseNames(c.names, ""), c.pages);
  std::vector<std::string> st = {"Intro", "intro", ""};
  EXPECT_EQ(expSlideBaseNames(st, "St"), (std::vector<std::string>{"IntroSt", "intro2St", "3St"}));
}

// Unlike slides, where the first of two equal names keeps it, both Logo and logo fall back to
// their numbers here.
TEST(ItemBaseName, UniqueNamesOrNumbers) {
  std::vector<std::string> items = {"3D", "Logo", "logo", ""};
  EXPECT_EQ(expItemBaseName("3D", items, 1, ""), "DD");
  EXPECT_EQ(expItemBaseName("Logo", items, 2, ""), "Item2");
  EXPECT_EQ(expItemBaseName("logo", items, 3, "St"), "Item3St");
  EXPECT_EQ(expItemBaseName("", items, 4, ""), "Item4");
  EXPECT_EQ(expSoundBaseName(2, "St"), "Snd2St");
}

// A file address needs three slashes to be recognised; anything unknown gives 0.
TEST(UrlScheme, RecognisedPrefixes) {
  struct Case {
    const char* address;
    int scheme;
  } cases[] = {
      {"about:blank", 9}, {"JavaScript:go()", 10}, {"mailto:a@b", 3}, {"HTTP://x", 1}, {"ftp://x", 2},
      {"file:///c:/a.htm", 4}, {"news://x", 5}, {"telnet://x", 6}, {"gopher://x", 7}, {"wais://x", 8},
      {"file://x", 0}, {"www.example.com", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(expUrlScheme(c.address), c.scheme) << c.address;
}

TEST(HtmlEscape, MarkupAndQuotes) {
  EXPECT_EQ(expHtmlEscape("<script>alert(\"x\")</script> & 'y'"),
            "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; 'y'");
}

}  // namespace
