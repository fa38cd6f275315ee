// The multi-line "Edit": wrapped and hard lines, tab stops, the format
// rectangle, soft-break marks, scroll bars and the keys that move by line.
#include "control_fixture.h"

#include <platform/core.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using controltest::ControlTest;

// Each test creates a multi-line edit through Edit, drives it with messages or injected input, and
// asks the control itself where its lines, characters and caret are. The helpers turn those
// replies into strings, points and positions, so expectations can be written as line numbers and
// character offsets. All of them work on edit_, which holds the control made last, so a loop that
// makes several destroys each one before the next.
class MultiLineEditTest : public ControlTest {
 protected:
  // The log is cleared after focus and Pump, so codes sent during creation and focusing don't
  // reach a later Notes(78). The id 78 here and in those calls must match.
  HWND Edit(const char* text, DWORD style, RECT r = {10, 10, 110, 110}) {
    edit_ = Make(WC_EDIT, text, WS_BORDER | ES_MULTILINE | style, 78, r);
    SetFocus(edit_);
    Pump();
    usertest::Log().clear();
    return edit_;
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(edit_, message, wParam, lParam);
  }
  // The shown lines through EM_LINEINDEX and EM_LINELENGTH.
  std::vector<std::string> Lines() const {
    // Text returns at most 511 characters, so the content must stay below that for the offsets to
    // fall inside the string.
    std::vector<std::string> lines;
    const std::string text = Text(edit_);
    const LRESULT count = Send(EM_GETLINECOUNT);
    for (LRESULT i = 0; i < count; ++i) {
      // EM_LINELENGTH takes a character position, not a line number, so the line's start is looked
      // up first and then passed on.
      const LRESULT start = Send(EM_LINEINDEX, static_cast<WPARAM>(i));
      lines.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(Send(EM_LINELENGTH, static_cast<WPARAM>(start)))));
    }
    return lines;
  }
  POINT PosFromChar(size_t position) const {
    // The reply packs x and y as 16-bit halves. Going through short keeps the sign, which matters
    // once text has scrolled off to the left or top.
    const auto at = static_cast<DWORD>(Send(EM_POSFROMCHAR, position));
    return POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  }
  int AverageCharWidth() const {
    // The width is measured in DEFAULT_GUI_FONT, so it fits the control only while it draws in
    // that font. The old font is selected back before the context is released.
    const HDC hdc = GetDC(edit_);
    const HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(edit_, hdc);
    return tm.tmAveCharWidth;
  }
  // EM_GETSEL reports the selection's two ends. The higher one is the caret as long as nothing is
  // selected, which is how the tests use it.
  DWORD Caret() const {
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
  HWND edit_ = 0;
};

constexpr const char* kWords = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";

TEST_F(MultiLineEditTest, WrapsAfterTheBlanksThatEndAWord) {
  Edit(kWords, 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    joined += lines[i];
    // Blanks stay on the line they end: no line starts with one, and each line except the last
    // finishes with one.
    EXPECT_NE(lines[i].front(), ' ') << i;
    if (i + 1 < lines.size()) {
      EXPECT_EQ(lines[i].back(), ' ') << i;
    }
    // Every line but its hanging blanks fits the width.
    const size_t start = static_cast<size_t>(Send(EM_LINEINDEX, i));
    // ink is the line's length without its trailing blanks. For "alpha beta " it is 10 of 11, so
    // the last inked character sits at start + 9, and the blank after it may hang past the right
    // edge.
    const size_t ink = lines[i].find_last_not_of(' ') + 1;
    RECT format;
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_LE(PosFromChar(start + ink - 1).x, format.right) << i;
    // The offset where a line starts must map back to that line, not to the end of the one before.
    EXPECT_EQ(Send(EM_LINEFROMCHAR, start), static_cast<LRESULT>(i));
  }
  EXPECT_EQ(joined, kWords);  // soft breaks add nothing to the text
}

TEST_F(MultiLineEditTest, WrappingDependsOnTheScrollStyles) {
  struct Case {
    DWORD style;
    bool wraps;
  };
  // Either horizontal style, ES_AUTOHSCROLL or WS_HSCROLL, turns wrapping off; vertical scrolling
  // leaves it on.
  for (const Case c : {Case{0, true}, Case{ES_AUTOVSCROLL | WS_VSCROLL, true}, Case{ES_AUTOHSCROLL, false},
                       Case{WS_HSCROLL, false}}) {
    Edit(kWords, c.style);
    EXPECT_EQ(Send(EM_GETLINECOUNT) > 1, c.wraps) << std::hex << c.style;
    DestroyWindow(edit_);
  }
}

TEST_F(MultiLineEditTest, AWordWiderThanTheLineIsCut) {
  // 52 letters without a blank in a control 50 pixels wide leave no word break to use, so the
  // break has to fall inside the word.
  Edit("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 0, {10, 10, 60, 200});
  const std::vector<std::string> lines = Lines();
  ASSERT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_FALSE(line.empty());
}

TEST_F(MultiLineEditTest, HardBreaksMakeLinesWithoutTheirBreak) {
  Edit("a\r\nbb\r\n\r\nccc", ES_AUTOHSCROLL);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "bb", "", "ccc"}));
  EXPECT_EQ(Send(EM_LINEINDEX, 3), 9);
  EXPECT_EQ(Send(EM_LINEINDEX, 4), -1);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 8), 2);
  char line[8] = {};
  // EM_GETLINE reads the buffer's size from its first WORD. The other bytes are zero, so on a
  // little-endian machine this one byte sets the size to 1.
  line[0] = 1;  // room for one byte: the line is cut, and never terminated
  EXPECT_EQ(Send(EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 1);
  EXPECT_EQ(line[0], 'b');
  EXPECT_EQ(Send(EM_GETLINE, 9, reinterpret_cast<LPARAM>(line)), 0);
  // -1: what the selection leaves of the lines it touches.
  Send(EM_SETSEL, 4, 10);
  EXPECT_EQ(Send(EM_LINELENGTH, static_cast<WPARAM>(-1)), 1 + 2);
}

TEST_F(MultiLineEditTest, FormatLinesMarksSoftBreaksInTheTextRead) {
  Edit(kWords, 0);
  const LRESULT lines = Send(EM_GETLINECOUNT);
  EXPECT_TRUE(Send(EM_FMTLINES, TRUE));
  const std::string marked = Text(edit_);
  // The length query has to count the inserted marks too, or a caller would size its buffer too
  // small.
  EXPECT_EQ(GetWindowTextLengthA(edit_), static_cast<int>(marked.size()));
  size_t marks = 0;
  // The words contain no hard break, so each "\r\r\n" found is a soft one. The search moves on by
  // 3, the mark's length.
  for (size_t at = marked.find("\r\r\n"); at != std::string::npos; at = marked.find("\r\r\n", at + 3)) ++marks;
  // The last line ends with the text rather than a break, so n lines carry n - 1 marks.
  EXPECT_EQ(marks, static_cast<size_t>(lines - 1));
  EXPECT_FALSE(Send(EM_FMTLINES, FALSE));
  EXPECT_EQ(Text(edit_), kWords);
}

TEST_F(MultiLineEditTest, TabStopsComeInDialogUnits) {
  struct Case {
    std::vector<int> stops;
    int expected_units;  // where the text after the first tab starts
  };
  // Four dialog units make one average character width. The default of 32 units is thus 8 widths,
  // or 48 pixels at a width of 6. With stops {40, 60} the first tab goes to 40.
  const Case cases[] = {{{}, 32}, {{16}, 16}, {{40, 60}, 40}};
  for (const Case& c : cases) {
    Edit("a\tb", ES_AUTOHSCROLL, {10, 10, 300, 110});
    if (!c.stops.empty()) {
      EXPECT_TRUE(Send(EM_SETTABSTOPS, c.stops.size(), reinterpret_cast<LPARAM>(c.stops.data())));
    }
    // Position 2 is the "b" after the tab. Subtracting the x of position 0 takes the left margin
    // out of the result.
    EXPECT_EQ(PosFromChar(2).x - PosFromChar(0).x, MulDiv(c.expected_units, AverageCharWidth(), 4))
        << c.expected_units;
    DestroyWindow(edit_);
  }
}

TEST_F(MultiLineEditTest, FormatRectangleSetsWhereLinesGo) {
  Edit(kWords, 0, {10, 10, 210, 110});
  const LRESULT wide = Send(EM_GETLINECOUNT);
  // This rectangle is 56 pixels wide in a control of 210 - 10 = 200, so the same words need more
  // lines.
  RECT narrow{4, 6, 60, 90};
  Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&narrow));
  RECT got{};
  Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(std::make_tuple(got.left, got.top, got.right, got.bottom),
            std::make_tuple(narrow.left, narrow.top, narrow.right, narrow.bottom));
  EXPECT_GT(Send(EM_GETLINECOUNT), wide);
  EXPECT_EQ(PosFromChar(0).x, 4);
  EXPECT_EQ(PosFromChar(0).y, 6);
  // A null rectangle restores the default, so the line count must return to the first one.
  Send(EM_SETRECTNP, 0, 0);  // back to the client area
  EXPECT_EQ(Send(EM_GETLINECOUNT), wide);
}

TEST_F(MultiLineEditTest, WithoutAutoVScrollLinesStopAtTheBottom) {
  Edit("", ES_WANTRETURN, {10, 10, 110, 50});
  // Eight rounds would make 9 lines if nothing were refused. The control is 40 pixels high, so
  // fewer are kept, and the refusal shows up as EN_MAXTEXT.
  for (int i = 0; i < 8; ++i) Type("x\r");
  const LRESULT shown = Send(EM_GETLINECOUNT);
  EXPECT_LT(shown, 9);
  const std::vector<WORD> notes = Notes(78);
  EXPECT_NE(std::find(notes.begin(), notes.end(), EN_MAXTEXT), notes.end());
  // Without ES_AUTOVSCROLL the view must not move to make room.
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(MultiLineEditTest, ScrollBarsTrackTheViewAndNotifyTheParent) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  Edit(text.c_str(), WS_VSCROLL | WS_HSCROLL);
  // ES_AUTOVSCROLL was not passed in; WS_VSCROLL on a multi-line edit brings it along.
  EXPECT_TRUE(GetWindowLongA(edit_, GWL_STYLE) & ES_AUTOVSCROLL);
  SCROLLINFO v{sizeof v, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(edit_, SB_VERT, &v);
  // The range counts lines from 0. Thirty breaks leave an empty 31st line, so the highest index is
  // 30.
  EXPECT_EQ(v.nMax, 30);  // 31 lines
  EXPECT_GT(v.nPage, 0u);
  EXPECT_EQ(v.nPos, 0);
  Send(EM_LINESCROLL, 0, 5);
  GetScrollInfo(edit_, SB_VERT, &v);
  EXPECT_EQ(v.nPos, 5);
  EXPECT_TRUE(Notes(78).empty());  // scrolling by message tells nobody
  Send(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 6);
  Send(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), std::max<LRESULT>(6 - static_cast<LRESULT>(v.nPage), 0));
  // Exactly two codes, one for each WM_VSCROLL.
  EXPECT_EQ(Notes(78), (std::vector<WORD>{EN_VSCROLL, EN_VSCROLL}));
  Key(VK_END, false, true);
  GetScrollInfo(edit_, SB_VERT, &v);
  EXPECT_EQ(v.nPos, static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)));
  // After Ctrl+End the view has to reach the last line, so first line plus page covers all 31.
  EXPECT_GE(v.nPos + static_cast<int>(v.nPage), 31);
  // EM_SCROLL returns the lines moved in the low word and TRUE in the high word. Upward is
  // negative, so a page of 7 comes back as 0xFFF9.
  EXPECT_EQ(Send(EM_SCROLL, SB_PAGEUP), MAKELONG(static_cast<WORD>(-static_cast<int>(v.nPage)), TRUE));
  // A code other than line or page up and down is refused with FALSE.
  EXPECT_EQ(Send(EM_SCROLL, 7), FALSE);
}

TEST_F(MultiLineEditTest, LongLinesScrollSideways) {
  Edit("a very long line that goes well beyond the right edge of the edit control", WS_HSCROLL);
  SCROLLINFO h{sizeof h, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(edit_, SB_HORZ, &h);
  // nMax is inclusive, so the scrollable width is nMax + 1, and it must exceed the page for there
  // to be anything to scroll.
  EXPECT_GT(h.nMax + 1, static_cast<int>(h.nPage));
  const int x0 = PosFromChar(0).x;
  // The horizontal count is in characters, each worth one average width whatever the text under
  // it.
  Send(EM_LINESCROLL, 2, 0);
  EXPECT_EQ(PosFromChar(0).x, x0 - 2 * AverageCharWidth());
  Send(WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(PosFromChar(0).x, x0);
  // One code for the WM_HSCROLL and none for the EM_LINESCROLL before it.
  EXPECT_EQ(Notes(78), (std::vector<WORD>{EN_HSCROLL}));
}

TEST_F(MultiLineEditTest, KeysMoveByLineAndPage) {
  std::string text;
  // i % 10 keeps the number to one digit, so the rows are equally long. Twenty breaks make 21
  // lines, the last one empty with index 20.
  for (int i = 0; i < 20; ++i) text += "row" + std::to_string(i % 10) + "\r\n";  // lines of 4 + 2
  Edit(text.c_str(), ES_AUTOVSCROLL | ES_AUTOHSCROLL, {10, 10, 110, 70});
  // The page size depends on the font, so it is taken from the low word of a real page down, which
  // is then scrolled back.
  const auto page = static_cast<DWORD>(Send(EM_SCROLL, SB_PAGEDOWN) & 0xFFFF);
  Send(EM_SCROLL, SB_PAGEUP);
  struct Case {
    UINT key;
    bool ctrl;
    DWORD line;  // of the caret afterwards, from the top line's column 2
  };
  // The rows build on each other: each key starts from the line where the previous one left the
  // caret, so their order can't change.
  const Case cases[] = {{VK_DOWN, false, 1}, {VK_UP, false, 0}, {VK_NEXT, false, page}, {VK_END, true, 20},
                        {VK_PRIOR, false, 20 - page}, {VK_HOME, true, 0}};
  Send(EM_SETSEL, 2, 2);
  for (const Case& c : cases) {
    Key(c.key, false, c.ctrl);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, Caret()), static_cast<LRESULT>(c.line)) << c.key;
    const LRESULT first = Send(EM_GETFIRSTVISIBLELINE);
    EXPECT_LE(first, static_cast<LRESULT>(c.line)) << c.key;
  }
}

TEST_F(MultiLineEditTest, EndStaysOnAWrappedLine) {
  Edit(kWords, 0);
  Key(VK_END);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, Caret()), 0);
  Key(VK_DOWN);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, Caret()), 1);
}

TEST_F(MultiLineEditTest, CharFromPosFindsPositionsOnEveryLine) {
  Edit("first\r\nsecond\r\nthird", ES_AUTOHSCROLL);
  // Two positions on each line: 0 and 3, 7 and 10, 15 and 20, where 20 is the end of the text.
  for (size_t position : {0u, 3u, 7u, 10u, 15u, 20u}) {
    const POINT at = PosFromChar(position);
    // The small offset puts the point inside the character's cell rather than on its edge. The
    // reply holds the position in the low word and the line in the high word.
    const auto found = static_cast<DWORD>(Send(EM_CHARFROMPOS, 0, MAKELONG(at.x + 1, at.y + 2)));
    EXPECT_EQ(LOWORD(found), position);
    EXPECT_EQ(HIWORD(found), static_cast<WORD>(Send(EM_LINEFROMCHAR, position)));
  }
}

TEST_F(MultiLineEditTest, MouseSelectsAcrossLinesAndDoubleClickPicksAWord) {
  Edit("first line\r\nsecond line", ES_AUTOHSCROLL);
  // "second" starts at 12, after ten characters and a two-byte break, so 15 is its "o" and the
  // drag crosses the break.
  const POINT from = PosFromChar(2), to = PosFromChar(15);
  Mouse(edit_, from.x + 1, from.y + 2, true);
  MoveMouse(edit_, to.x + 1, to.y + 2);
  Mouse(edit_, to.x + 1, to.y + 2, false);
  DWORD start = 0, end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 15u);
  const POINT word = PosFromChar(14);
  // The double click is sent as a message, on the "c" at 14. The word runs from 12 to 18 and
  // leaves out the blank that follows.
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(word.x + 1, word.y + 2));
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 12u);
  EXPECT_EQ(end, 18u);  // "second"
}

TEST_F(MultiLineEditTest, EnterBelongsToTheDialogWithoutWantReturn) {
  MSG enter{0, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  for (const DWORD style : {DWORD{0}, DWORD{ES_WANTRETURN}}) {
    Edit("", style);
    // Each round makes a new control, so the message has to be pointed at it before the control is
    // asked about the key.
    enter.hwnd = edit_;
    const bool wants = Send(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS;
    EXPECT_EQ(wants, style == ES_WANTRETURN);
    DestroyWindow(edit_);
  }
}

// Lines are as tall as the font; a new font changes their spacing at once.
TEST_F(MultiLineEditTest, LineSpacingFollowsTheFont) {
  Edit("one\r\ntwo", 0);
  const auto font_height = [&](HFONT font) {
    const HDC hdc = GetDC(edit_);
    const HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(edit_, hdc);
    return static_cast<int>(tm.tmHeight);
  };
  // Position 5 is the "t" of "two", so the difference is the height of one line.
  const auto spacing = [&] { return PosFromChar(5).y - PosFromChar(0).y; };
  const HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  Send(WM_SETFONT, static_cast<WPARAM>(gui), TRUE);
  EXPECT_EQ(spacing(), font_height(gui));
  LOGFONTA lf{};
  // A negative height asks for the character height without internal leading. tmHeight includes
  // that leading, so the spacing is at least 30.
  lf.lfHeight = -30;
  lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
  const HFONT big = CreateFontIndirectA(&lf);
  Send(WM_SETFONT, static_cast<WPARAM>(big), TRUE);
  EXPECT_EQ(spacing(), font_height(big));
  EXPECT_GE(spacing(), 30);
  // The control goes back to its default font before the big one is deleted, so it never holds a
  // deleted font.
  Send(WM_SETFONT, 0, FALSE);
  DeleteObject(big);
}

}  // namespace
