// The character set a page declares and the addresses it writes for the
// export's own files, under the western and a double-byte code page.
#include "webexport/page_encoding.h"

#include <gtest/gtest.h>
#include <platform/core.h>

namespace {

// Sets the ANSI code page for one test and puts the earlier one back.
class CodePageScope {
 public:
  explicit CodePageScope(UINT codePage) : previous_(GetACP()) { ok_ = SetACP(codePage) != FALSE; }
  ~CodePageScope() { SetACP(previous_); }
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;
  bool ok() const { return ok_; }

 private:
  UINT previous_;
  bool ok_ = false;
};

TEST(PageEncoding, CharsetNamesBrowsersKnow) {
  const std::pair<UINT, const char*> cases[] = {{1252, "windows-1252"}, {1250, "windows-1250"}, {932, "shift_jis"},
                                                {936, "gbk"},           {949, "euc-kr"},         {950, "big5"},
                                                {28595, "iso-8859-5"},  {65001, "utf-8"}};
  for (const auto& [codePage, name] : cases) EXPECT_EQ(expCharsetName(codePage), name) << codePage;
  EXPECT_EQ(expCharsetMetaAttributes(), "HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\"");
}

TEST(PageEncoding, FileAddressesAreAscii) {
  EXPECT_EQ(expFileAddress("Intro_2.html"), "Intro_2.html");
  EXPECT_EQ(expFileAddress("Caf\xe9_R\xe9sum\xe9.html"), "Caf%C3%A9_R%C3%A9sum%C3%A9.html");
  // Blanks and other ASCII stay as the page always wrote them.
  EXPECT_EQ(expFileAddress("a b&c.wav"), "a b&c.wav");
  EXPECT_EQ(expFileAddress("\x80.gif"), "%E2%82%AC.gif");
  EXPECT_EQ(expFileAddress(""), "");
}

TEST(PageEncoding, DoubleBytePagesDeclareAndEscapeTheirOwnCharacters) {
  CodePageScope japanese(932);
  ASSERT_TRUE(japanese.ok());
  EXPECT_EQ(expCharsetMetaAttributes(), "HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=shift_jis\"");
  // The two bytes of one character become its three UTF-8 bytes.
  EXPECT_EQ(expFileAddress("\x93\xfa.html"), "%E6%97%A5.html");
}

}  // namespace
