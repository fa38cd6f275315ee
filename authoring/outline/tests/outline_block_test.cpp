/*
 * Checks the byte form of an outline block by writing blocks and reading them back, feeding the
 * reader damaged bytes and building blocks from plain text. The form is a four-byte partial flag,
 * then a two-byte style and zero-ended text for each paragraph, then one zero byte that ends the
 * list.
 */
#include <gtest/gtest.h>

#include "outline/outline_block.h"

namespace {
std::vector<BYTE> Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }
}  // namespace

TEST(OutlineBlock, APartialRangeAndWholeParagraphsWriteByteForByte) {
  const bxOutlineBlock partial{true, {{5, "ab"}}};
  EXPECT_EQ(bxWriteOutlineBlock(partial), Bytes({1, 0, 0, 0, 5, 0, 'a', 'b', 0, 0}));
  // The empty last paragraph writes 5, 0, 0: its style and the end of its text. The zero after
  // that ends the list.
  const bxOutlineBlock whole{false, {{5, "A"}, {6, "B\tc"}, {5, ""}}};
  EXPECT_EQ(bxWriteOutlineBlock(whole),
            Bytes({0, 0, 0, 0, 5, 0, 'A', 0, 6, 0, 'B', '\t', 'c', 0, 5, 0, 0, 0}));
  const auto read = bxReadOutlineBlock(bxWriteOutlineBlock(whole).data(), bxWriteOutlineBlock(whole).size());
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->partial);
  EXPECT_EQ(read->paras, whole.paras);
}

// The low byte of a style comes first, so 256 or 0 would start with the zero that ends the list
// and hide "z".
TEST(OutlineBlock, AStyleWithALowZeroByteIsWrittenAsStyleOne) {
  const bxOutlineBlock block{false, {{256, "x"}, {0, "y"}, {7, "z"}}};
  const std::vector<BYTE> bytes = bxWriteOutlineBlock(block);
  const auto read = bxReadOutlineBlock(bytes.data(), bytes.size());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->paras.size(), 3u) << "no paragraph ends the list early";
  EXPECT_EQ(read->paras[0].style, 1);
  EXPECT_EQ(read->paras[1].style, 1);
  EXPECT_EQ(read->paras[2].style, 7);
}

TEST(OutlineBlock, TruncatedUnterminatedAndOversizedBlocksAreRefused) {
  const std::vector<BYTE> good = Bytes({0, 0, 0, 0, 5, 0, 'A', 'B', 0, 6, 0, 'C', 0, 0});
  ASSERT_TRUE(bxReadOutlineBlock(good.data(), good.size()));
  for (size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(bxReadOutlineBlock(good.data(), size)) << "cut to " << size;
  // This cut falls between the two bytes of a style.
  const std::vector<BYTE> styleCut = Bytes({0, 0, 0, 0, 5});
  EXPECT_FALSE(bxReadOutlineBlock(styleCut.data(), styleCut.size()));
  std::vector<BYTE> huge(kMaxOutlineBlock + 1, 0);
  EXPECT_FALSE(bxReadOutlineBlock(huge.data(), huge.size())) << "oversized";
  std::vector<BYTE> padded = good;
  padded.resize(good.size() + 12, 0);
  EXPECT_TRUE(bxReadOutlineBlock(padded.data(), padded.size())) << "a block may be larger than its list";
}

// CR LF counts as one end, and an end after the last line adds no empty line, while two CRs in a
// row do enclose one. Only text without any line end is partial.
TEST(OutlineBlock, PlainTextLinesEndAtCrLfLfOrCr) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    bool partial;
  } cases[] = {
      {"one line", {"one line"}, true},
      {"a\r\nb\r\nc", {"a", "b", "c"}, false},
      {"a\nb\nc\n", {"a", "b", "c"}, false},
      {"a\rb\r\rc", {"a", "b", "", "c"}, false},
      {"", {""}, true},
  };
  for (const Case& c : cases) {
    const bxOutlineBlock block = bxBlockFromText(c.text, 6);
    std::vector<std::string> lines;
    for (const auto& para : block.paras) {
      lines.push_back(para.text);
      EXPECT_EQ(para.style, 6);
    }
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(block.partial, c.partial) << c.text;
  }
}
