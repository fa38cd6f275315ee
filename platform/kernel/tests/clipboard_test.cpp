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
    ASSERT_TRUE(OpenClipboard(7));
    EmptyClipboard();
  }
  void TearDown() override {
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
  EXPECT_EQ(GlobalSize(text), 0u);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("closed")), 0u);
}

}  // namespace
