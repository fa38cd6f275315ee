#include <qndul50/strclass.h>

#include <gtest/gtest.h>

namespace {

TEST(bxCStringTest, Searches) {
  bxCString s("aaaa");
  EXPECT_EQ(s.FindNth("aa", 3), 2);
  EXPECT_EQ(s.FindNth("aa", 4), -1);
  EXPECT_EQ(s.FindNth("aa", 0), -1);
  EXPECT_EQ(s.FindNth("", 1), -1);
  EXPECT_EQ(s.FindFrom('a', 3), 3);
  EXPECT_EQ(s.FindFrom('a', 4), -1);
  EXPECT_EQ(s.FindFrom("a", -1), -1);
  EXPECT_EQ(s.CountChar('a'), 4);
  bxCString path("C:\\dir/file");
  EXPECT_EQ(path.FindSeparator(FALSE), 2);
  EXPECT_EQ(path.FindSeparator(TRUE), 2);
  EXPECT_EQ(bxCString("a/b/c").FindSeparator(TRUE), 3);
  EXPECT_EQ(bxCString("abc").FindSeparator(FALSE), -1);
}

TEST(bxCStringTest, ReplacesCountsAndTrims) {
  bxCString s("a.b.c");
  EXPECT_EQ(s.ReplaceChar('.', '-'), 2);
  EXPECT_EQ(s, "a-b-c");
  EXPECT_EQ(s.ReplaceChar('-', '-'), 0);
  bxCString blanks("  text  ");
  EXPECT_EQ(blanks.Trim(1), 6);
  EXPECT_EQ(blanks, "  text");
  EXPECT_EQ(blanks.Trim(0), 4);
  EXPECT_EQ(blanks, "text");
  bxCString high("\xA0text\xA0");
  high.Trim(0);
  EXPECT_EQ(high.GetLength(), 6);
  EXPECT_TRUE(bxCString(" \t ").IsBlank());
  EXPECT_FALSE(bxCString("").IsBlank());
  EXPECT_FALSE(bxCString(" x ").IsBlank());
}

TEST(bxCStringTest, DigitGrouping) {
  bxCString s("1234567");
  EXPECT_TRUE(s.InsertSeparators('.', 3));
  EXPECT_EQ(s, "1.234.567");
  bxCString t("123");
  EXPECT_TRUE(t.InsertSeparators(',', 3));
  EXPECT_EQ(t, "123");
  bxCString u("123456");
  u.InsertSeparators(',', 3);
  EXPECT_EQ(u, "123,456");
}

TEST(bxCStringTest, WholeWordsAndCase) {
  bxCString s("other is it");
  EXPECT_EQ(s.FindWord("is", 0, BXFW_WHOLEWORD), 6);
  EXPECT_EQ(s.FindWord("is", 0, 0), -1 == s.Find("is") ? -1 : s.Find("is"));
  EXPECT_EQ(bxCString("this").FindWord("is", 0, BXFW_WHOLEWORD), -1);
  EXPECT_EQ(bxCString("An IS").FindWord("is", 0, BXFW_NOCASE | BXFW_WHOLEWORD), 3);
}

TEST(bxCStringTest, ReplaceRangeKeepsTheCase) {
  bxCString s("Hello world");
  EXPECT_EQ(s.ReplaceRange(0, 5, "howdy", BXRR_MATCHCASE), "Howdy world");
  EXPECT_EQ(s.ReplaceRange(6, 5, "THERE", BXRR_MATCHCASE), "Hello there");
  EXPECT_EQ(s.ReplaceRange(6, 5, "THERE", BXRR_MATCHCASE | BXRR_KEEPUPPER), "Hello THERE");
  EXPECT_EQ(s.ReplaceRange(0, 2, "abcd", BXRR_MATCHCASE), "Abcdllo world");
  EXPECT_EQ(s.ReplaceRange(0, 5, "x", 0), "x world");
}

TEST(bxCStringTest, FormatsTimeInTheDefaultLocale) {
  setenv("TZ", "UTC", 1);
  tzset();
  bxCString s;
  const time_t moment = 951782400 + 13 * 3600 + 5 * 60 + 9;  // 2000-02-29 13:05:09 UTC
  EXPECT_TRUE(s.FormatTime(moment, 0));
  EXPECT_EQ(s, "2/29/2000");
  EXPECT_TRUE(s.FormatTime(moment, BXFT_DATE | BXFT_TIME));
  EXPECT_EQ(s, "2/29/2000 - 1:05:09 PM");
  EXPECT_TRUE(s.FormatTime(moment, BXFT_DATE | BXFT_LONGDATE));
  EXPECT_EQ(s, "Tuesday, February 29, 2000");
}

}  // namespace
