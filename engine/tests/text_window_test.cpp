// The edit window driven by messages on the headless display: keys, typed
// characters, the host's undo command and copying to the clipboard.
#include "tests/text_fixture.h"

#include <platform/clipboard.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <string>
#include <vector>

namespace {

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) Commands().push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

class TextWindowTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.lpszClassName = "TextWindowTestFrame";
    RegisterClassA(&frameClass);
    frame = CreateWindowExA(0, "TextWindowTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 300,
                            0, 0, 0, nullptr);
    ASSERT_NE(frame, 0);
    txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
    ASSERT_TRUE(txAttachWindow(text, frame, TRUE));
    ASSERT_NE(text->editWindow, 0);
    Commands().clear();
  }
  void TearDown() override {
    txAttachWindow(text, 0, FALSE);
    DestroyWindow(frame);
    TextTest::TearDown();
  }
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void Key(UINT key, bool ctrl = false) {
    if (ctrl) platform::display::InjectKey(VK_CONTROL, true);
    platform::display::InjectKey(key, true);
    platform::display::InjectKey(key, false);
    if (ctrl) platform::display::InjectKey(VK_CONTROL, false);
    Pump();
  }
  void Chars(const char* typed) {
    for (const char* c = typed; *c != '\0'; ++c) SendMessageA(text->editWindow, WM_CHAR, static_cast<BYTE>(*c), 0);
  }

  HWND frame = 0;
};

TEST_F(TextWindowTest, TypedCharactersGoInAtTheCaret) {
  Chars("ab\rc");
  EXPECT_EQ(TextTest::Chars(text), "ab\nc");
  EXPECT_EQ(text->paragraphs.size(), 2u);
}

TEST_F(TextWindowTest, CtrlITogglesItalicAndTypesNothing) {
  Chars("word");
  Key('A', true);
  Key('I', true);
  EXPECT_EQ(TextTest::Chars(text), "word");
  for (LONG p = 1; p <= 4; ++p) EXPECT_EQ(tx::FormatAt(text, p).attrs & 2, 2) << p;
  Key('I', true);
  EXPECT_EQ(tx::FormatAt(text, 2).attrs & 2, 0);
}

TEST_F(TextWindowTest, CtrlZReachesTheFrameAsTheUndoCommand) {
  Key('Z', true);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0], 0xE12Bu);
}

TEST_F(TextWindowTest, CopyingTwoParagraphsGivesOemTextWithCrLf) {
  Chars("caf\xe9\rtwo");
  Key('A', true);
  Key('C', true);
  ASSERT_TRUE(OpenClipboard(frame));
  HANDLE data = GetClipboardData(CF_OEMTEXT);
  ASSERT_NE(data, HANDLE{});
  const std::string copied(static_cast<const char*>(GlobalLock(data)));
  GlobalUnlock(data);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("Quendar 4.0 Text")));
  CloseClipboard();
  EXPECT_EQ(copied, "caf\x82\r\ntwo");

  qxTextInstance* other = txNewInstance(context);
  ASSERT_TRUE(txPaste(other));
  EXPECT_EQ(TextTest::Chars(other), "caf\xe9\ntwo");
  txDestroy(other);
}

TEST_F(TextWindowTest, DetachingForgetsTheWindow) {
  HWND window = text->editWindow;
  ASSERT_TRUE(txAttachWindow(text, 0, FALSE));
  EXPECT_EQ(text->editWindow, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(context->hostWindow, 0);
}

}  // namespace

namespace {

TEST_F(TextWindowTest, UndoTwiceRedoes) {
  Chars("ab");
  EXPECT_EQ(txModeFlags(text, 4), 1);
  ASSERT_TRUE(txModeFlags(text, 0));
  EXPECT_EQ(TextTest::Chars(text), "");
  ASSERT_TRUE(txModeFlags(text, 0));
  EXPECT_EQ(TextTest::Chars(text), "ab");
  EXPECT_EQ(txModeFlags(text, 2), 1);
  EXPECT_EQ(txModeFlags(text, 1), 0);
}

TEST_F(TextWindowTest, FitToBoxGrowsAShortWordTo72Points) {
  text->displayFlags |= 0x200;
  Chars("Hi");
  EXPECT_EQ(tx::FormatAt(text, 1).size, 1152);
  EXPECT_EQ(tx::FormatAt(text, 2).size, 1152);
  ASSERT_EQ(text->lines.size(), 1u);
  EXPECT_LT(text->lines[0].width, 4 * tx::kInch * 8 / 10);
}

TEST_F(TextWindowTest, FitToBoxLeavesAMultiLineTextAlone) {
  Chars("a text far too long to stand on one line of four inches at twelve points, whatever its size");
  ASSERT_GT(text->lines.size(), 1u);
  text->displayFlags |= 0x200;
  txRelayout(text, 0);
  EXPECT_EQ(tx::FormatAt(text, 1).size, 192);
}

}  // namespace
