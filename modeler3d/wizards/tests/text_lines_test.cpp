// What the wizard types for a text: one line at a time with its carriage
// return, empty lines typed but not counted, line feeds and the blanks
// round the text dropped.
#include <gtest/gtest.h>

#include "wizards/text_lines.h"

namespace {

struct Case {
  const char* text;
  std::vector<std::pair<std::string, bool>> lines;
};

TEST(TextLines, TheTextIsTypedLineByLineAndOnlyLinesWithCharactersCount) {
  const Case cases[] = {
      {"Hello", {{"Hello", true}}},
      {"A\r\n\r\nB", {{"A\r", true}, {"\r", false}, {"B", true}}},
      {"\r\n\r\n  3D  \r\n", {{"3D  \r", true}}},
      {"one\r\ntwo  ", {{"one\r", true}, {"two", true}}},
      {" \t\r\n \r\n ", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, bool>> lines;
    for (const TypedLine& typed : SplitTypedLines(c.text)) lines.emplace_back(typed.text, typed.counted);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(TextLines, BlanksAreTextButLineBreaksAreNot) {
  EXPECT_FALSE(HasTextCharacters("\r\n\r\n"));
  EXPECT_FALSE(HasTextCharacters(""));
  EXPECT_TRUE(HasTextCharacters(" "));
  EXPECT_TRUE(HasTextCharacters("\r\nA"));
  EXPECT_EQ(TrimBlanks("\r\n  A B \t"), "A B");
  EXPECT_EQ(TrimBlanks(" \r\n"), "");
}

}  // namespace
