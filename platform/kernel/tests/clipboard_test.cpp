/*
 * Checks the clipboard functions in two settings: alone, with 7 and 8 as competing openers, and
 * joined to a FakeDesktop that stands for the world outside the process. Both fixtures empty the
 * clipboard after each test, because its contents would otherwise carry over into the next one. In
 * the desktop tests, assigning desktop_.text plays a copy made by another program, while `sets`
 * counts the texts that the clipboard itself sent out.
 */
#include <platform/clipboard.h>
#include <platform/memory.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

HGLOBAL Text(const char* text) {
  HGLOBAL h = GlobalAlloc(GHND, std::strlen(text) + 1);
  std::strcpy(static_cast<char*>(GlobalLock(h)), text);
  GlobalUnlock(h);
  return h;
}

class Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    // Left open on purpose: the tests of this fixture start with 7 holding an empty clipboard.
    ASSERT_TRUE(OpenClipboard(7));
    EmptyClipboard();
  }
  void TearDown() override {
    // Works whether the test closed the clipboard or not, since 7 may open again what it already
    // holds.
    OpenClipboard(7);
    EmptyClipboard();
    CloseClipboard();
  }
};

TEST_F(Clipboard, HoldsFormatsInTheOrderStored) {
  UINT custom = RegisterClipboardFormatA("Quendar 4.0 Slide");
  EXPECT_GE(custom, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("quendar 4.0 SLIDE"), custom);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
  char name[64];
  // The length leaves out the terminator, and the name keeps the spelling registered first, not
  // the later "quendar 4.0 SLIDE".
  EXPECT_EQ(GetClipboardFormatNameA(custom, name, sizeof name), 17);
  EXPECT_STREQ(name, "Quendar 4.0 Slide");

  HGLOBAL text = Text("hello");
  EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
  EXPECT_NE(SetClipboardData(custom, Text("x")), 0u);
  EXPECT_EQ(GetClipboardOwner(), 7u);
  EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), custom);
  EXPECT_EQ(EnumClipboardFormats(custom), 0u);
  EXPECT_EQ(CountClipboardFormats(), 2);
  EXPECT_EQ(GetClipboardData(CF_TEXT), text);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  // Reading needs the clipboard open.
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
}

TEST_F(Clipboard, OneOpenerAtATimeAndEmptyingFreesTheData) {
  HGLOBAL text = Text("gone");
  SetClipboardData(CF_TEXT, text);
  EXPECT_FALSE(OpenClipboard(8));
  EXPECT_TRUE(OpenClipboard(7));
  EXPECT_TRUE(EmptyClipboard());
  // Once stored, the block belongs to the clipboard, so emptying frees it and the old handle has
  // no size.
  EXPECT_EQ(GlobalSize(text), 0u);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("closed")), 0u);
}

}  // namespace

namespace {

// A desktop clipboard that another program may write to.
class FakeDesktop : public platform::DesktopClipboard {
 public:
  void SetText(const std::string& utf8) override {
    text = utf8;
    ++sets;
  }
  std::optional<std::string> GetText() override { return text; }
  std::optional<std::string> text;
  int sets = 0;
};

std::string ClipboardText() {
  if (!OpenClipboard(9)) return "<not open>";
  const HANDLE data = GetClipboardData(CF_TEXT);
  // Copied into a string before the unlock and close, after which the pointer may no longer be
  // valid.
  std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "<none>";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  return text;
}

class DesktopClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    desktop_.text = "before";
    platform::SetDesktopClipboard(&desktop_);
  }
  void TearDown() override {
    // Detached first, so that the cleanup below does not touch desktop_ and no pointer to it
    // outlives the fixture.
    platform::SetDesktopClipboard(nullptr);
    OpenClipboard(9);
    EmptyClipboard();
    CloseClipboard();
  }
  FakeDesktop desktop_;
};

TEST_F(DesktopClipboardTest, TextGoesOutAsUtf8AndOutsideTextComesInAsAnsi) {
  ASSERT_TRUE(OpenClipboard(9));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text("caf\xE9\r\nbar"));
  // Nothing goes out while the clipboard is open. Closing it sends the text, with the byte E9
  // turned into the UTF-8 pair C3 A9 and CRLF into LF.
  EXPECT_EQ(desktop_.sets, 0);
  CloseClipboard();
  EXPECT_EQ(desktop_.text, "caf\xC3\xA9\nbar");
  // Its own text is not taken back as outside text.
  EXPECT_EQ(ClipboardText(), "caf\xE9\r\nbar");

  desktop_.text = "na\xC3\xAFve\nline";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(ClipboardText(), "na\xEFve\r\nline");
  // The text now comes from outside, so 9, which opened the clipboard for the earlier copy, no
  // longer counts as owner.
  EXPECT_EQ(GetClipboardOwner(), 0u);
}

TEST_F(DesktopClipboardTest, OtherFormatsStayInTheProcess) {
  ASSERT_TRUE(OpenClipboard(9));
  EmptyClipboard();
  SetClipboardData(CF_DIB, Text("pixels"));
  CloseClipboard();
  EXPECT_EQ(desktop_.sets, 0);
  EXPECT_EQ(desktop_.text, "before");
  // The desktop's unchanged text does not replace them.
  ASSERT_TRUE(OpenClipboard(9));
  EXPECT_NE(GetClipboardData(CF_DIB), 0u);
  CloseClipboard();
  // A newer outside text does.
  desktop_.text = "fresh";
  ASSERT_TRUE(OpenClipboard(9));
  // Newer outside text replaces the whole contents, including formats that the desktop never
  // received.
  EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), "fresh");
}

// The explicit length 8 in the last case keeps the embedded NUL in the input; a plain literal
// would stop at "cut" and test nothing.
TEST(DesktopText, ConversionsAtTheBoundary) {
  struct Case {
    std::string utf8;
    std::string ansi;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xE2\x82\xAC 5", "\x80 5"},     // the euro sign has a place in 1252
      {"\xE4\xB8\xAD", "?"},            // a character 1252 lacks
      {"bad \xFF\xC3 end", "bad ?? end"},  // malformed bytes
      {"a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd"},
      {std::string("cut\0here", 8), "cut"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DesktopTextToAnsi(c.utf8), c.ansi) << c.utf8;
  // The way out is not an exact inverse: CRLF becomes LF but a lone CR stays, whereas on the way
  // in a lone CR or LF becomes CRLF.
  EXPECT_EQ(platform::AnsiTextToDesktop("caf\xE9\r\nx\r"), "caf\xC3\xA9\nx\r");
}

}  // namespace
