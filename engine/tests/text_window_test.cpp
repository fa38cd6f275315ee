// The edit window driven by messages on the headless display: keys, typed
// characters, the host's undo command and copying to the clipboard.
#include "tests/text_fixture.h"
#include "text/txview.h"

#include <platform/clipboard.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <algorithm>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

// A window procedure is a plain function with no way to reach the running test, so what it sees is
// kept in statics. They outlive a test, and SetUp must empty them.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// Notice codes of the text engine's notice message that reached the host.
std::vector<WPARAM>& Notices() {
  static std::vector<WPARAM> notices;
  return notices;
}

// The host's answer to the style-change notice (may a paragraph take a built-in style),
// and the last notice record it saw.
LONG& StyleAnswer() {
  static LONG answer = 1;
  return answer;
}
txNotice& LastNotice() {
  static txNotice notice{};
  return notice;
}

// Stands in for the host: it records commands and notices and, for a style change, writes its
// answer into the sender's record. The answer goes in before the record is copied, so LastNotice
// shows it as well. Every message still goes on to the default procedure.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) Commands().push_back(wParam);
  if (message == txNoticeMessage) {
    Notices().push_back(wParam);
    auto* notice = reinterpret_cast<txNotice*>(lParam);
    if (wParam == txNoticeStyleChange) notice->result = StyleAnswer();
    LastNotice() = *notice;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class TextWindowTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.lpszClassName = "TextWindowTestFrame";
    // Run for each test with the same class name. The result is not checked; a class that is
    // really absent shows in the window check below.
    RegisterClassA(&frameClass);
    frame = CreateWindowExA(0, "TextWindowTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 300,
                            0, 0, 0, nullptr);
    ASSERT_NE(frame, 0);
    txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
    ASSERT_TRUE(txAttachWindow(text, frame, TRUE));
    ASSERT_NE(text->editWindow, 0);
    // Cleared only after attaching, so notices sent during the setup do not count in a test.
    Commands().clear();
    Notices().clear();
    StyleAnswer() = 1;
  }
  void TearDown() override {
    // The text lets go of its edit window while the frame, its parent, still exists; after that
    // the frame can be destroyed.
    txAttachWindow(text, 0, FALSE);
    DestroyWindow(frame);
    TextTest::TearDown();
  }
  void Pump() { qndtest::PumpMessages(); }
  void Key(UINT key, bool ctrl = false) {
    // Ctrl is held around the whole keystroke and the queue is pumped once at the end, so the
    // messages arrive in the order they were injected.
    if (ctrl) platform::display::InjectKey(VK_CONTROL, true);
    platform::display::InjectKey(key, true);
    platform::display::InjectKey(key, false);
    if (ctrl) platform::display::InjectKey(VK_CONTROL, false);
    Pump();
  }
  void Chars(const char* typed) {
    // Sent straight to the window, past the queue and the keyboard. The cast to BYTE keeps a
    // character such as 0xE9 from being sign-extended into a huge wParam. This method hides the
    // fixture's Chars, which reads a text; tests call that one as TextTest::Chars.
    for (const char* c = typed; *c != '\0'; ++c) SendMessageA(text->editWindow, WM_CHAR, static_cast<BYTE>(*c), 0);
  }

  // The window pixel where a position's caret stands, half a line down.
  POINT PixelOf(LONG position) {
    LONG line = 0, x = 0;
    EXPECT_TRUE(txLocate(text, position, &line, nullptr, &x));
    const tx::Line& l = text->lines[static_cast<size_t>(line)];
    // Layout units are turned into pixels first and the scroll offset, itself in pixels, comes off
    // afterwards.
    return {tx::PixelsX(text, x) - text->scrollX, tx::PixelsY(text, l.top + l.height / 2) - text->scrollY};
  }
  void Mouse(UINT message, POINT at, WPARAM keys = 0) {
    SendMessageA(text->editWindow, message, keys, static_cast<LPARAM>(MAKELONG(at.x, at.y)));
  }
  LONG Count(WPARAM notice) { return static_cast<LONG>(std::count(Notices().begin(), Notices().end(), notice)); }

  HWND frame = 0;
};

TEST_F(TextWindowTest, TypedCharactersGoInAtTheCaret) {
  Chars("ab\rc");
  // A typed carriage return is stored as one line feed and starts a second paragraph.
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
  // Exactly one command: the window passes undo on to its host and does not send it twice.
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
  // The clipboard owns this memory, so the text is copied out before the handle is unlocked and
  // the clipboard closed.
  const std::string copied(static_cast<const char*>(GlobalLock(data)));
  GlobalUnlock(data);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("Quendar 4.0 Text")));
  CloseClipboard();
  // Two conversions at once: the e with acute accent goes from 0xE9 in the ANSI code page to 0x82
  // in the OEM one, and the single line feed becomes CR LF. Pasting below must bring both back.
  EXPECT_EQ(copied, "caf\x82\r\ntwo");

  qxTextInstance* other = txNewInstance(context);
  ASSERT_TRUE(txPaste(other));
  EXPECT_EQ(TextTest::Chars(other), "caf\xe9\ntwo");
  txDestroy(other);
}

TEST_F(TextWindowTest, DetachingForgetsTheWindow) {
  // The handle is saved first, since detaching clears the member and the test must still ask
  // whether the window exists.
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
  // Mode 0 undoes, and a second call undoes the undo. Both typed letters go in one step: "ab" to
  // nothing and back to "ab".
  ASSERT_TRUE(txModeFlags(text, 0));
  EXPECT_EQ(TextTest::Chars(text), "");
  ASSERT_TRUE(txModeFlags(text, 0));
  EXPECT_EQ(TextTest::Chars(text), "ab");
  EXPECT_EQ(txModeFlags(text, 2), 1);
  EXPECT_EQ(txModeFlags(text, 1), 0);
}

// A box that fits its text keeps its size: it does not grow with it.
TEST_F(TextWindowTest, FitToBoxGrowsAShortWordTo72Points) {
  // Clears 0x10, which lets the view grow, and sets 0x200, which fits the text to the box.
  text->displayFlags = (text->displayFlags & ~0x10u) | 0x200;
  txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
  Chars("Hi");
  // 72 points in sixteenths: 72 * 16 = 1152.
  EXPECT_EQ(tx::FormatAt(text, 1).size, 1152);
  EXPECT_EQ(tx::FormatAt(text, 2).size, 1152);
  ASSERT_EQ(text->lines.size(), 1u);
  EXPECT_LT(text->lines[0].width, 4 * tx::kInch * 8 / 10);
}

TEST_F(TextWindowTest, FitToBoxLeavesAMultiLineTextAlone) {
  text->displayFlags &= ~0x10u;
  txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
  Chars("a text far too long to stand on one line of four inches at twelve points, whatever its size");
  ASSERT_GT(text->lines.size(), 1u);
  // Switched on only after typing. With fitting on from the start, the first letters would still
  // stand on one line and be enlarged; now the text has already wrapped when the layout runs and
  // must keep 12 points, 192.
  text->displayFlags |= 0x200;
  txRelayout(text, 0);
  EXPECT_EQ(tx::FormatAt(text, 1).size, 192);
}

TEST_F(TextWindowTest, MenusAndTheFormatNameAreEngineResources) {
  // The module is found through the address of one of the engine's functions, so the resources are
  // read from there even if the test is a module of its own.
  const HINSTANCE engine = platform::ModuleForAddress(reinterpret_cast<const void*>(&txNewContext));
  char name[64] = {};
  ASSERT_GT(LoadStringA(engine, 2222, name, sizeof name), 0);
  EXPECT_STREQ(name, "Quendar 4.0 Text");
  struct Row {
    UINT menu, item;
    const char* text;
  };
  for (const Row& r : {Row{10300, 10100, "[None]"}, Row{10300, 10104, "&Bullet..."}, Row{10300, 10114, "J"},
                       Row{10301, 10120, "&Cut\tCtrl+X"}, Row{10301, 10121, "C&opy\tCtrl+C"},
                       Row{10301, 10122, "&Paste\tCtrl+V"}, Row{10301, 10125, "&Font..."},
                       Row{10301, 10124, "&Interaction..."}}) {
    SCOPED_TRACE(r.item);
    HMENU menu = LoadMenuA(engine, MAKEINTRESOURCEA(r.menu));
    ASSERT_NE(menu, HMENU{});
    char text[64] = {};
    // The loaded menu is a bar whose first entry is the popup. Items are looked up by command
    // number, so their order does not matter here.
    GetMenuStringA(GetSubMenu(menu, 0), r.item, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, r.text);
    DestroyMenu(menu);
  }
}

// The caret blinks on timer 1 while the window has the focus, and a tick
// tells the host when the format under the caret changed.
TEST_F(TextWindowTest, CaretBlinksOnItsTimerAndTicksReportFormatChanges) {
  Chars("ab");
  EXPECT_TRUE(text->caretTimer);
  EXPECT_GT(text->caretPx, 0);
  EXPECT_GT(text->caretPh, 0);
  const bool shown = text->caretShown;
  // One tick flips the caret. Its notices are discarded below, so that the next tick, with nothing
  // changed, can be held to none at all.
  SendMessageA(text->editWindow, WM_TIMER, 1, 0);
  EXPECT_NE(text->caretShown, shown);
  Notices().clear();
  SendMessageA(text->editWindow, WM_TIMER, 1, 0);
  EXPECT_EQ(Count(txNoticeFormatChanged), 0);
  // With no selection the attribute applies at the caret, and it is the following tick that
  // compares formats and tells the host, once.
  txSetRunAttr(text, 1, 1);
  SendMessageA(text->editWindow, WM_TIMER, 1, 0);
  EXPECT_EQ(Count(txNoticeFormatChanged), 1);
  SetFocus(frame);
  EXPECT_FALSE(text->caretTimer);
  EXPECT_FALSE(text->caretShown);
  EXPECT_EQ(Count(txNoticeLostFocus), 1);
}

TEST_F(TextWindowTest, ScrollingALineMoves32PixelsAndStopsAtTheEnd) {
  // Without these flags the view cannot grow with its thirty lines, so they have to scroll.
  text->displayFlags &= ~(4u | 0x10u);
  txSetLayoutSize(text, 4 * tx::kInch, tx::kInch);
  for (int i = 0; i < 30; ++i) Chars("line\r");
  ASSERT_GT(text->rangeY, 64);
  EXPECT_EQ(text->scrollY, text->rangeY) << "the caret at the end is kept in view";
  Key(VK_HOME, true);
  EXPECT_EQ(text->scrollY, 0);
  SendMessageA(text->editWindow, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(text->scrollY, 32);
  SendMessageA(text->editWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is 128 pixels here: 32 + 128 = 160.
  EXPECT_EQ(text->scrollY, 160);
  SendMessageA(text->editWindow, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(text->scrollY, text->rangeY);
  SendMessageA(text->editWindow, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(text->scrollY, text->rangeY);
  // The low word carries the scroll code and the high word the thumb position, 40.
  SendMessageA(text->editWindow, WM_VSCROLL, static_cast<WPARAM>(MAKELONG(SB_THUMBPOSITION, 40)), 0);
  EXPECT_EQ(text->scrollY, 40);
}

// A new paragraph above other lines scrolls their pixels down and repaints
// only the changed lines, and the window then shows what a full repaint
// shows.
TEST_F(TextWindowTest, LinesThatOnlyMovedAreScrolledNotRepainted) {
  text->displayFlags &= ~(4u | 0x10u);
  txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
  SetWindowPos(text->editWindow, 0, 0, 0, text->viewWidth, text->viewHeight, SWP_NOMOVE | SWP_NOZORDER);
  Chars("one\rtwo\rthree\rfour");
  Key(VK_HOME, true);
  Key(VK_END);
  // Paints everything outstanding, so the update rectangle read later holds only what the new
  // paragraph caused.
  UpdateWindow(text->editWindow);
  // A copy, since typing rebuilds the lines and a reference would not survive it.
  const tx::Line last = text->lines.back();
  // The caret is at the end of "one", so the lines become "one", an empty one, "two", "three" and
  // "four". The last three only move, and lines[2], "two", is the first of them.
  Chars("\r");
  ASSERT_EQ(text->lines.size(), 5u);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(text->editWindow, &update, FALSE));
  const LONG lastTop = tx::PixelsY(text, text->lines.back().top) - text->scrollY;
  EXPECT_GT(tx::PixelsY(text, text->lines.back().top), tx::PixelsY(text, last.top));
  // Repainting must stop where "two" begins, with one pixel to spare for rounding.
  EXPECT_LE(update.bottom, tx::PixelsY(text, text->lines[2].top) + 1) << "the moved lines are not repainted";
  EXPECT_LT(update.bottom, lastTop);
  UpdateWindow(text->editWindow);
  RECT client{};
  GetClientRect(text->editWindow, &client);
  auto capture = [&] {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(text->editWindow);
    for (LONG y = 0; y < client.bottom; ++y)
      for (LONG x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(text->editWindow, dc);
    return pixels;
  };
  const std::vector<COLORREF> scrolled = capture();
  // More than one colour must be present. Two blank captures would be equal as well and prove
  // nothing.
  EXPECT_NE(std::count(scrolled.begin(), scrolled.end(), scrolled.front()), static_cast<std::ptrdiff_t>(scrolled.size()))
      << "the text shows";
  InvalidateRect(text->editWindow, nullptr, TRUE);
  UpdateWindow(text->editWindow);
  EXPECT_EQ(scrolled, capture());
}

TEST_F(TextWindowTest, AViewThatMayGrowGrowsWithItsText) {
  const LONG height = text->viewHeight;
  for (int i = 0; i < 15; ++i) Chars("grow\r");
  EXPECT_GT(text->viewHeight, height);
  EXPECT_GE(Count(txNoticeResized), 1);
  RECT window{};
  GetClientRect(text->editWindow, &window);
  EXPECT_EQ(window.bottom, text->viewHeight);
  EXPECT_EQ(text->scrollY, 0);
}

// Scrolling a view that may grow in height first grows it by the new
// position; a view that may not grow keeps its size.
TEST_F(TextWindowTest, ScrollingOffersAGrowingViewTheNewPositionAsGrowth) {
  for (const bool grows : {true, false}) {
    SCOPED_TRACE(grows ? "grows" : "fixed");
    text->displayFlags &= ~(4u | 0x10u);
    if (grows) text->displayFlags |= 0x10;
    // Position and range are set by hand in each pass, as the pass before leaves the view scrolled
    // to 30 and perhaps taller.
    text->scrollY = 0;
    text->rangeY = 100;
    const LONG height = text->viewHeight;
    Notices().clear();
    ASSERT_TRUE(txScrollTo(text, 0, 30, FALSE));
    EXPECT_EQ(text->scrollY, 30);
    // A move from 0 to 30 makes a growing view 30 pixels taller and tells the host once; a fixed
    // view only scrolls.
    EXPECT_EQ(text->viewHeight, grows ? height + 30 : height);
    EXPECT_EQ(Count(txNoticeResized), grows ? 1 : 0);
  }
}

TEST_F(TextWindowTest, DraggingSelectsAndADoubleClickTakesTheWord) {
  Chars("one two three");
  Mouse(WM_LBUTTONDOWN, PixelOf(5), MK_LBUTTON);
  EXPECT_EQ(GetCapture(), text->editWindow);
  // The button goes down at the caret before "two" (5) and comes up at the caret after it (8). The
  // selection's end is inclusive, so it reads 5 to 7.
  Mouse(WM_MOUSEMOVE, PixelOf(8), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, PixelOf(8));
  EXPECT_NE(GetCapture(), text->editWindow);
  txSelection s{};
  ASSERT_TRUE(txGetSelection(text, &s));
  EXPECT_EQ(s.start, 5);
  EXPECT_EQ(s.end, 7);
  // The hit test gives 2 for a point on the selected word and 4 for one left of the view.
  EXPECT_EQ(txHitTest(text, PixelOf(6).x, PixelOf(6).y, nullptr), 2);
  EXPECT_EQ(txHitTest(text, -1, 2, nullptr), 4);

  Mouse(WM_LBUTTONDBLCLK, PixelOf(11));
  ASSERT_TRUE(txGetSelection(text, &s));
  EXPECT_EQ(s.start, 9);
  EXPECT_EQ(s.end, 13);
}

TEST_F(TextWindowTest, RightClickingALinkSelectsItAndTheMenuCopiesIt) {
  Chars("see two words here");
  Select(5, 13);
  ASSERT_TRUE(txSetLink(text, 7));
  // The third field separates a caret from a selection: with 0 this is the place before character
  // 1, with 1 it would be that character. The link must therefore be selected by the click itself.
  const txSelection caret{1, 1, 0};
  txSetSelection(text, &caret);
  // The choice is set before the click, because the menu is opened and answered while the click is
  // handled. 10121 is the Copy item.
  platform::user::SetMenuTrackCommand(10121);
  Mouse(WM_RBUTTONUP, PixelOf(10));
  Pump();
  txSelection s{};
  ASSERT_TRUE(txGetSelection(text, &s));
  EXPECT_EQ(s.start, 5);
  EXPECT_EQ(s.end, 13);
  ASSERT_TRUE(OpenClipboard(frame));
  HANDLE data = GetClipboardData(CF_OEMTEXT);
  ASSERT_NE(data, HANDLE{});
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "two words");
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_FALSE(text->menuOpen);
}

// Without the bullet pictures the bullet menu holds [None], -, *, a
// separator and "&Bullet...": its fifth item is the bullet dialog.
TEST_F(TextWindowTest, TheBulletMenuWithoutPicturesEndsInTheBulletDialog) {
  Chars("point");
  ASSERT_TRUE(txApplyStyle(text, 6, 0));
  ASSERT_TRUE(text->lines[0].flags & 8);
  // On a line with a bullet, the point for position 1 counts as the bullet and not as text; the
  // hit test gives 1.
  const POINT bullet = PixelOf(1);
  EXPECT_EQ(txHitTest(text, bullet.x, bullet.y, nullptr), 1);
  // Picks by place counted from 0, so 4 is the fifth item. The second click picks [None] by its
  // command number instead, and the paragraph then has no bullet.
  platform::user::SetMenuTrackScript({4});
  Mouse(WM_RBUTTONUP, bullet);
  Pump();
  EXPECT_EQ(Count(txNoticeBulletDialog), 1);
  platform::user::SetMenuTrackCommand(10100);
  Mouse(WM_RBUTTONUP, bullet);
  Pump();
  EXPECT_EQ(tx::ParagraphStyle(text, 1).bullet, 0);
}

TEST_F(TextWindowTest, ASpaceWhereTheLineBrokeAtASpaceStepsOverIt) {
  txSetLayoutSize(text, tx::kInch, 2 * tx::kInch);
  Chars("wrapping words here");
  ASSERT_GT(text->lines.size(), 1u);
  const tx::Line first = text->lines[0];
  ASSERT_EQ(text->text[static_cast<size_t>(first.start + first.count - 1)], ' ');
  // The place of the space at which the first line breaks. A space typed there only moves the
  // caret past the existing one, so the text keeps its 19 characters; the next is inserted and
  // makes 20.
  const LONG before = first.start + first.count - 1;
  const txSelection caret{before, before, 0};
  ASSERT_TRUE(txSetSelection(text, &caret));
  Chars(" ");
  EXPECT_EQ(TextTest::Chars(text), "wrapping words here");
  EXPECT_EQ(text->caret, before + 1);
  Chars(" ");
  EXPECT_EQ(TextTest::Chars(text).size(), 20u) << "elsewhere a space is typed";
}

// The host sees each notice as a record naming the text, its window and
// the code, and decides whether a paragraph takes a built-in style.
TEST_F(TextWindowTest, TheHostAnswersInTheNoticeRecord) {
  Chars("para");
  // The host refuses: the call fails and the paragraph keeps style 1. The record carries the old
  // number in data[0] and the wanted one in data[1].
  StyleAnswer() = 0;
  EXPECT_FALSE(txApplyStyle(text, 4, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 1);
  EXPECT_EQ(LastNotice().code, txNoticeStyleChange);
  EXPECT_EQ(LastNotice().instance, text);
  EXPECT_EQ(LastNotice().window, text->editWindow);
  EXPECT_EQ(LastNotice().data[0], 1);
  EXPECT_EQ(LastNotice().data[1], 4);
  StyleAnswer() = 1;
  EXPECT_TRUE(txApplyStyle(text, 4, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 4);

  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  SendMessageA(text->editWindow, WM_TIMER, 1, 0);
  EXPECT_EQ(LastNotice().code, txNoticeFormatChanged);
  EXPECT_EQ(LastNotice().data[0], 28);
  // For this notice data[1] holds the address of a character format instead of a number.
  EXPECT_EQ(reinterpret_cast<const tx::CharFormat*>(LastNotice().data[1])->attrs & 1, 1);
  // Without a live host window nothing is sent.
  txNotice notice{};
  DestroyWindow(frame);
  // Cleared so that TearDown does not destroy the same window a second time.
  frame = 0;
  EXPECT_FALSE(txNotifyHost(text, txNoticeEscape, &notice));
}

}  // namespace
