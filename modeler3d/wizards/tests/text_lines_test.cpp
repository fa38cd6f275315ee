// What the wizard types for a text: one piece per line with its carriage
// return, empty lines typed but not counted, line feeds and the blanks
// round the text dropped.
#include <gtest/gtest.h>

#include "wizards/text_lines.h"

namespace {

struct Case {
  const char* text;
  std::vector<std::pair<std::string, bool>> pieces;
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
    std::vector<std::pair<std::string, bool>> pieces;
    for (const TypedPiece& piece : SplitTypedLines(c.text)) pieces.emplace_back(piece.text, piece.counted);
    EXPECT_EQ(pieces, c.pieces) << c.text;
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
