// The plain RTF converter.
#include <gtest/gtest.h>

#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <optional>
#include <string>

#include "text/txengine.h"

namespace {

// The converted text, or nothing when the converter gives null.
std::optional<std::string> Convert(const std::string& data, LONG skip = 0) {
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  bxLwrite(stream, data.data(), static_cast<LONG>(data.size()));
  bxSetPos(stream, skip, 0);
  char* text = txRtfToText(stream);
  bxClose(stream, nullptr);
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  bxDisposPtr(text);
  return out;
}

TEST(TextRtf, PlainConversion) {
  struct Row {
    const char* what;
    std::string rtf;
    std::optional<std::string> text;
  };
  const std::string head = "{\\rtf1\\ansi\\deff0";
  const Row rows[] = {
      {"style 3 gives two tabs", head + "{\\fonttbl{\\f0\\fswiss Arial;}}\\s3 Third level\\par}", "\t\tThird level\r\n"},
      {"pard gives the byte 1", head + "\\pard Plain\\par\\s1 Body}", "\x01Plain\r\nBody"},
      {"hex escape", head + "\\s1 caf\\'e9}", "caf\xe9"},
      {"bad hex digit", head + "\\s1 caf\\'g0}", std::nullopt},
      {"ignorable destination", head + "\\s1 a{\\*\\unknown skipped {nested}}b}", "ab"},
      {"unknown destination", head + "\\s1 a{\\private hidden}b{\\b bold}}", "abbold"},
      {"style sheet dropped", head + "{\\stylesheet{\\s1\\sbasedon0 Normal;}}\\s2 x}", "\tx"},
      {"quotes and dashes", head + "\\s1 \\lquote a\\rquote\\endash\\bullet}", "\x91" "a\x92\x96\x95"},
      {"tab at a paragraph start is dropped", head + "\\s1\\tab a\\tab b}", "a\tb"},
      {"escaped braces and line breaks", head + "\\s1 \\{x\\}\\\ny\r\nz}", "{x}\r\nyz"},
      {"data ends inside a group", head + "\\s1 {open} more}{", "open more"},
      {"unclosed group", head + "\\s1 {open", std::nullopt},
      {"not rtf", "plain words", "plain words"},
      {"wrong version", "{\\rtf2\\ansi x}", "{\\rtf2\\ansi x}"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Convert(r.rtf), r.text);
  }
}

TEST(TextRtf, OutputNeverOutgrowsTheInput) {
  const std::string rtf = "{\\rtf1\\ansi\\s9 a\\par b\\par c}";
  const std::optional<std::string> text = Convert(rtf);
  ASSERT_TRUE(text.has_value());
  EXPECT_LE(text->size(), rtf.size());
  EXPECT_EQ(text->substr(0, 9), "\t\t\t\t\t\t\t\ta");
}

TEST(TextRtf, ConversionStartsAtTheStreamPosition) {
  EXPECT_EQ(Convert("junk{\\rtf1\\ansi\\s1 x}", 4), "x");
  char* text = nullptr;
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  bxLwrite(stream, "{\\rtf1\\ansi y}", 14);
  bxSetPos(stream, 0, 0);
  EXPECT_TRUE(txImportRtf(nullptr, stream, &text));
  EXPECT_STREQ(text, "\x01y");
  bxDisposPtr(text);
  bxClose(stream, nullptr);
}

}  // namespace
