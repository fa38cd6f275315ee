/*
 * Checks three helpers behind the format lists: the styles offered for a kind of text, the cached
 * font names with their sort order, and the point sizes with their text form. The font cache
 * carries state from call to call, so its tests first refresh it with a known table and then
 * compare the generation number around the next refresh. The other two are plain lookups, checked
 * against tables.
 */
#include "shell/format_bar_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Follows the sorted indices into the name list; the names themselves stay in table order.
std::vector<std::string> Sorted(const bxCFontCache& cache) {
  std::vector<std::string> names;
  for (int at : cache.GetOrder()) names.push_back(cache.GetNames()[at]);
  return names;
}

TEST(FormatBarListsTest, EachKindOfTextOffersItsStylesAndDefault) {
  struct Case {
    LONG kind;
    std::vector<LONG> styles;
    LONG defaultStyle;
  };
  // Kind 3 shows that the default need not be the first style: the list begins with 1, the default
  // is 5. Kinds 0, 4 and 9 give no styles and the default 0.
  const Case cases[] = {{1, {2, 4}, 2}, {2, {3}, 3}, {3, {1, 5, 6, 7, 8, 9, 10}, 5}, {4, {}, 0}, {0, {}, 0}, {9, {}, 0}};
  for (const Case& c : cases) {
    const bxStyleSet set = bxStyleSetOf(c.kind);
    EXPECT_EQ(std::vector<LONG>(set.styles.begin(), set.styles.end()), c.styles) << c.kind;
    EXPECT_EQ(set.defaultStyle, c.defaultStyle) << c.kind;
  }
}

TEST(FormatBarListsTest, TheSameFontTableKeepsTheCacheAndAnyDifferenceRebuildsIt) {
  bxCFontCache cache;
  const std::vector<std::string> first{"Times New Roman", "Arial", "Courier New"};
  EXPECT_TRUE(cache.Refresh(first));
  EXPECT_EQ(Sorted(cache), (std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}));
  EXPECT_EQ(cache.GetOrder(), (std::vector<int>{1, 2, 0}));
  const unsigned generation = cache.GetGeneration();
  EXPECT_FALSE(cache.Refresh(first));
  EXPECT_EQ(cache.GetGeneration(), generation);
  EXPECT_EQ(cache.GetOrder(), (std::vector<int>{1, 2, 0}));

  struct Case {
    const char* what;
    std::vector<std::string> names;
  };
  const Case rebuilt[] = {{"first font differs", {"Verdana", "Arial", "Courier New"}},
                          {"same names in another order", {"Arial", "Times New Roman", "Courier New"}},
                          {"one font more", {"Arial", "Times New Roman", "Courier New", "Symbol"}},
                          {"one font fewer", {"Arial", "Times New Roman"}},
                          {"no fonts", {}}};
  for (const Case& c : rebuilt) {
    // Goes back to the known table before the generation is read, so the step of exactly 1 belongs
    // to the refresh under test.
    cache.Refresh(first);
    const unsigned before = cache.GetGeneration();
    EXPECT_TRUE(cache.Refresh(c.names)) << c.what;
    EXPECT_EQ(cache.GetGeneration(), before + 1) << c.what;
    EXPECT_EQ(cache.GetNames(), c.names) << c.what;
    EXPECT_EQ(cache.GetOrder().size(), c.names.size()) << c.what;
  }
}

TEST(FormatBarListsTest, AnEmptyTableIsCachedOnceAndEqualNamesKeepTableOrder) {
  bxCFontCache cache;
  EXPECT_TRUE(cache.Refresh({}));
  EXPECT_FALSE(cache.Refresh({}));
  EXPECT_TRUE(cache.Refresh({"Symbol", "Arial", "Symbol"}));
  // Arial at index 1 sorts first; the two Symbol entries tie and keep their table order, 0 before
  // 2.
  EXPECT_EQ(cache.GetOrder(), (std::vector<int>{1, 0, 2}));
}

TEST(FormatBarListsTest, TheSizeListShowsItsPointSizesAsDecimalNumbers) {
  const std::vector<int> sizes(bxPointSizes().begin(), bxPointSizes().end());
  EXPECT_EQ(sizes, (std::vector<int>{6, 8, 9, 10, 11, 12, 14, 18, 24, 30, 36, 48, 60, 72}));
  struct Case {
    LONG size;
    const char* text;
  };
  for (const Case& c : {Case{6, "6"}, Case{72, "72"}, Case{570, "570"}, Case{0, "0"}, Case{-12, "-12"},
                        Case{2147483647, "2147483647"}})
    EXPECT_EQ(bxPointSizeText(c.size), c.text);
}

}  // namespace
