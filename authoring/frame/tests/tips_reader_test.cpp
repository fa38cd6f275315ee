#include "frame/tips_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tips read one after another from `position`.
std::vector<std::string> Read(std::string_view file, std::size_t position, int count) {
  std::vector<std::string> tips;
  for (int i = 0; i < count; ++i) {
    std::string tip;
    if (!ReadNextTip(file, position, tip)) break;
    tips.push_back(tip);
  }
  return tips;
}

TEST(TipsReader, SkipsCommentsAndBlanksAndWraps) {
  const std::string file = "; our tips\n\nFirst tip\n two\n\tthree\nSecond|half\n";
  EXPECT_EQ(Read(file, 0, 3), (std::vector<std::string>{"First tip", "Second\nhalf", "First tip"}));
}

TEST(TipsReader, CarriageReturnsAndALastLineWithoutEnd) {
  const std::string file = ";c\r\n\r\nOne\r\nTwo";
  EXPECT_EQ(Read(file, 0, 3), (std::vector<std::string>{"One", "Two", "One"}));
}

TEST(TipsReader, PositionMovesPastTheTipLine) {
  const std::string file = "A\n;x\nB\n";
  std::size_t position = 0;
  std::string tip;
  ASSERT_TRUE(ReadNextTip(file, position, tip));
  EXPECT_EQ(position, 2u);
  ASSERT_TRUE(ReadNextTip(file, position, tip));
  EXPECT_EQ(tip, "B");
  EXPECT_EQ(position, file.size());
  // A position past the end (a stale value) starts from the top.
  position = 1000;
  ASSERT_TRUE(ReadNextTip(file, position, tip));
  EXPECT_EQ(tip, "A");
}

TEST(TipsReader, AFileWithoutTipsEnds) {
  for (const char* file : {"", "\n\n", "; only\n  comments\n\tand blanks\r\n"}) {
    std::size_t position = 0;
    std::string tip = "kept";
    EXPECT_FALSE(ReadNextTip(file, position, tip)) << file;
    EXPECT_EQ(tip, "kept");
    EXPECT_EQ(position, 0u);
  }
}

TEST(TipsReader, LongLinesAreCut) {
  const std::string file = std::string(1500, 'x') + "\nNext\n";
  const std::vector<std::string> tips = Read(file, 0, 2);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].size(), kTipLineMaximum);
  EXPECT_EQ(tips[1], "Next");
}

}  // namespace
