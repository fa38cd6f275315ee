// The plain RTF converter.

#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/text_fixture.h"
#include "text/txengine.h"

namespace {

// The converted text, or nothing when the converter gives null.
std::optional<std::string> Convert(const std::string& data, LONG skip = 0) {
  // `skip` puts the stream behind leading bytes before the conversion starts. The converter's
  // block is copied and freed here, and a null result stays distinct from an empty text.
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
  // The head leaves its group open; most rows close it at their end.
  const std::string head = "{\\rtf1\\ansi\\deff0";
  // A style number gives one tab less than its value: \s1 none, \s2 one, \s3 two. Broken RTF gives
  // no text at all, while data that isn't RTF version 1 comes back unchanged.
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
  // \s9 is the case at risk: a few bytes of input turn into eight tabs, which the header's bytes
  // have to make up for.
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
  // With no instance and a place for a pointer, the import gives plain text, and the caller frees
  // it.
  EXPECT_TRUE(txImportRtf(nullptr, stream, &text));
  // A paragraph without a style number starts with the byte 1, as after \pard.
  EXPECT_STREQ(text, "\x01y");
  bxDisposPtr(text);
  bxClose(stream, nullptr);
}

// Formatted import of a stream into a text at its caret.
class TextRtfImport : public TextTest {
 protected:
  BOOL Import(const std::string& data) {
    LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
    bxLwrite(stream, data.data(), static_cast<LONG>(data.size()));
    bxSetPos(stream, 0, 0);
    // With an instance and no place for a pointer, the formatted text goes in at the caret.
    const BOOL imported = txImportRtf(text, stream, nullptr);
    EXPECT_EQ(bxGetPos(stream), 0) << "the stream's position is given back";
    bxClose(stream, nullptr);
    return imported;
  }
  std::vector<std::string> Paragraphs() {
    // Starts with one empty paragraph so that back() is valid from the first character on.
    std::vector<std::string> out{""};
    for (char c : Chars(text)) {
      if (c == '\n') out.emplace_back();
      else out.back() += c;
    }
    // Text that ends in a line break leaves an empty or blank last piece, which isn't counted as a
    // paragraph.
    if (out.back().empty() || out.back() == " ") out.pop_back();
    return out;
  }
};

TEST_F(TextRtfImport, BulletsSizesAndMixedBold) {
  ASSERT_TRUE(Import(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 mi{\\b xed} line\\par"
      "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li1440 bullet\\par"
      "\\pard\\qc\\fs4 tiny}"));
  ASSERT_EQ(Paragraphs(), (std::vector<std::string>{"mixed line", "bullet", "tiny"}));
  // Bold per character where the line mixes it.
  for (LONG p = 1; p <= 10; ++p) EXPECT_EQ(tx::FormatAt(text, p).attrs & 1, (p >= 3 && p <= 5) ? 1 : 0) << p;
  // RTF counts half points, so \fs24 is 12 points. At 16 units a point that makes 192, and the
  // six-point minimum below makes 96.
  EXPECT_EQ(tx::FormatAt(text, 1).size, 192);
  // Indented three quarters of an inch with the half-inch step: level 1.
  EXPECT_EQ(tx::ParagraphStyle(text, 12).number, 7);
  // The first line's indent is measured from the margin: 1440 - 360 = 1080 twips, three quarters
  // of an inch. Position 12 is the first letter of "bullet", behind ten characters and a break.
  EXPECT_EQ(tx::ParagraphStyle(text, 12).firstIndent, 3 * tx::kInch / 4);
  EXPECT_EQ(tx::ParagraphStyle(text, 12).leftIndent, tx::kInch);
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 5);
  // Two points come in as the smallest size, six points.
  EXPECT_EQ(tx::FormatAt(text, 20).size, 96);
  EXPECT_EQ(tx::ParagraphStyle(text, 20).alignment & 7, 3);
}

TEST_F(TextRtfImport, TextThatIsNotRtfComesInPlain) {
  ASSERT_TRUE(Import("first line\r\nsecond"));
  EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"first line", "second"}));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 1);
}

TEST_F(TextRtfImport, PastedRtfComesInAtTheCaret) {
  Type("<>");
  // An empty selection at 2 is the caret between the two brackets.
  const txSelection caret{2, 2, 0};
  ASSERT_TRUE(txSetSelection(text, &caret));
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  const char rtf[] = "{\\rtf1 {\\i in}}";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof rtf);
  std::memcpy(GlobalLock(block), rtf, sizeof rtf);
  GlobalUnlock(block);
  // The clipboard owns the block from here on, so it is unlocked first and not freed by the test.
  SetClipboardData(RegisterClipboardFormatA("Rich Text Format"), block);
  CloseClipboard();
  EXPECT_TRUE(txCanPasteRtf());
  ASSERT_TRUE(txPasteRtf(text));
  EXPECT_EQ(Chars(text), "<in>");
  // Italic is bit 2: set on the pasted "i" at 2, clear on the old bracket at 4.
  EXPECT_EQ(tx::FormatAt(text, 2).attrs & 2, 2);
  EXPECT_EQ(tx::FormatAt(text, 4).attrs & 2, 0);
}

std::string Output(const std::string& command) {
  // The pointer closes the pipe on every return, and does nothing if popen gave null.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

// UTF-8 in the ANSI code page.
std::string Ansi(const std::string& utf8) {
  // UTF-8 never gives more UTF-16 units than it has bytes, so this size is enough.
  std::vector<WCHAR> wide(utf8.size() + 1);
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  std::string out(static_cast<size_t>(n) * 2 + 1, '\0');
  const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  // A failed conversion returns 0 and leaves an empty string.
  out.resize(static_cast<size_t>(std::max(m, 0)));
  return out;
}

// RTF that pandoc writes comes in with pandoc's own plain text, paragraph
// for paragraph, and its bold and italic words.
TEST_F(TextRtfImport, PandocRtfKeepsTextParagraphsAndEmphasis) {
  QND_REQUIRE_PROGRAMS("pandoc");
  const std::string tmp = std::getenv("QND_TEST_TMP") ? std::getenv("QND_TEST_TMP") : "/tmp";
  const std::string markdown = tmp + "/text_import_sample.md";
  {
    // The inner block closes the file, so its contents are written out before pandoc reads it.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(markdown.c_str(), "w"), std::fclose);
    ASSERT_NE(out, nullptr);
    std::fputs("# A title\n\nA paragraph with **bold** words and *italic* ones.\n\n"
               "Caf\xc3\xa9 au lait, na\xc3\xafve \"quotes\" and ---dashes.\n", out.get());
  }
  // -s asks for a whole document; without it pandoc writes a fragment that lacks the RTF header.
  const std::string rtf = Output("pandoc -s -f markdown -t rtf '" + markdown + "'");
  // Without wrapping, each paragraph is one line, as in the imported text. The conversion is
  // needed because pandoc writes UTF-8 and the text holds bytes of the ANSI code page.
  const std::string plain = Ansi(Output("pandoc -f markdown -t plain --wrap=none '" + markdown + "'"));
  ASSERT_FALSE(rtf.empty());
  std::vector<std::string> expected;
  // Paragraphs are parted by blank lines. Further line breaks are trimmed off and empty pieces
  // dropped, and the step of two past the end also finishes the loop after the last paragraph.
  for (size_t at = 0; at < plain.size();) {
    size_t end = plain.find("\n\n", at);
    if (end == std::string::npos) end = plain.size();
    std::string paragraph = plain.substr(at, end - at);
    while (!paragraph.empty() && paragraph.back() == '\n') paragraph.pop_back();
    if (!paragraph.empty()) expected.push_back(paragraph);
    at = end + 2;
  }
  ASSERT_TRUE(Import(rtf));
  const std::vector<std::string> got = Paragraphs();
  EXPECT_EQ(got, expected);
  const std::string all = Chars(text);
  const auto attrsOf = [&](const char* word) {
    const size_t at = all.find(word);
    EXPECT_NE(at, std::string::npos) << word;
    // find() counts from 0 and positions from 1, so adding 2 lands on the word's second letter,
    // away from the edge of the run. The mask keeps bold and italic only.
    return tx::FormatAt(text, static_cast<LONG>(at) + 2).attrs & 3;
  };
  EXPECT_EQ(attrsOf("bold"), 1);
  EXPECT_EQ(attrsOf("italic"), 2);
  EXPECT_EQ(attrsOf("paragraph"), 0);
}

}  // namespace
