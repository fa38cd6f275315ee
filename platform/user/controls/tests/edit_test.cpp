// The "Edit" control through real key and mouse input: key tables, filters,
// limits, undo, the clipboard and notifications.
#include "control_fixture.h"

#include <platform/core.h>
#include <platform/memory.h>

#include <cstring>

namespace {

using controltest::ControlTest;

// Each test makes an edit with Edit, feeds it keys, characters, mouse input or messages, and
// compares its text, its selection and the codes its parent received. Edit clears the log once the
// control has focus, so Notes(77) covers what the test does afterwards. Tests that make several
// controls destroy each before the next, and edit_ follows the newest.
class EditTest : public ControlTest {
 protected:
  HWND Edit(const char* text, DWORD style = ES_AUTOHSCROLL, RECT r = {10, 10, 210, 34}) {
    edit_ = Make(WC_EDIT, text, WS_BORDER | style, 77, r);
    SetFocus(edit_);
    Pump();
    usertest::Log().clear();
    return edit_;
  }
  std::pair<DWORD, DWORD> Selection() const {
    // EM_GETSEL gives the lower end first, so a selection made leftwards looks the same as one
    // made rightwards.
    DWORD start = 0, end = 0;
    SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  HWND edit_ = 0;
};

// One row of the key table: keys are pressed in order after "hello world" is typed, and start and
// end are the selection expected at the end.
struct KeyCase {
  const char* name;
  std::vector<std::pair<UINT, bool>> keys;  // key, with Shift
  const char* text;
  DWORD start, end;
};

TEST_F(EditTest, KeyTable) {
  // Each row starts with the caret at 11. In "shift home", Left moves it to 10 and Shift+Home
  // selects from there back to 0, giving 0 to 10. In "selection backspace", two Shift+Lefts select
  // 9 to 11 and one Backspace removes both letters.
  const KeyCase cases[] = {
      {"home", {{VK_HOME, false}}, "hello world", 0, 0},
      {"end", {{VK_HOME, false}, {VK_END, false}}, "hello world", 11, 11},
      {"left", {{VK_LEFT, false}, {VK_LEFT, false}}, "hello world", 9, 9},
      {"shift left", {{VK_LEFT, true}, {VK_LEFT, true}}, "hello world", 9, 11},
      {"shift home", {{VK_LEFT, false}, {VK_HOME, true}}, "hello world", 0, 10},
      {"right at end", {{VK_RIGHT, false}}, "hello world", 11, 11},
      {"backspace", {{VK_BACK, false}}, "hello worl", 10, 10},
      {"delete at end", {{VK_DELETE, false}}, "hello world", 11, 11},
      {"home delete", {{VK_HOME, false}, {VK_DELETE, false}}, "ello world", 0, 0},
      {"shift select and delete", {{VK_HOME, false}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_DELETE, false}},
       "llo world", 0, 0},
      {"selection backspace", {{VK_LEFT, true}, {VK_LEFT, true}, {VK_BACK, false}}, "hello wor", 9, 9},
  };
  for (const KeyCase& c : cases) {
    Edit("");
    Type("hello world");
    for (auto [key, shift] : c.keys) Key(key, shift);
    EXPECT_EQ(Text(edit_), c.text) << c.name;
    EXPECT_EQ(Selection(), std::make_pair(c.start, c.end)) << c.name;
    DestroyWindow(edit_);
  }
}

TEST_F(EditTest, CtrlArrowsJumpWords) {
  Edit("");
  Type("one two three");
  // The words start at 0, 4 and 8. The first jump goes from 13 to 8, and the second, with Shift,
  // keeps 8 as its anchor and selects back to 4.
  Key(VK_LEFT, false, true);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{8}, DWORD{8}));
  Key(VK_LEFT, true, true);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{8}));
}

TEST_F(EditTest, FiltersAndLimits) {
  // A limit of 0 means that no EM_LIMITTEXT is sent, so the control keeps its default limit.
  struct Case {
    DWORD style;
    size_t limit;
    const char* typed;
    const char* text;
    size_t maxtext;  // EN_MAXTEXT notes
  };
  // With a limit of 3, "d", "e" and "f" are each refused with their own EN_MAXTEXT, hence 3.
  // Letters dropped by ES_NUMBER and typing into a read-only edit send none.
  const Case cases[] = {
      {ES_NUMBER, 0, "a1b2", "12", 0},     {ES_UPPERCASE, 0, "MixEd", "MIXED", 0},
      {ES_LOWERCASE, 0, "MixEd", "mixed", 0}, {0, 3, "abcdef", "abc", 3},
      {ES_READONLY, 0, "abc", "", 0},
  };
  for (const Case& c : cases) {
    Edit("", ES_AUTOHSCROLL | c.style);
    if (c.limit) SendMessageA(edit_, EM_LIMITTEXT, c.limit, 0);
    Type(c.typed);
    EXPECT_EQ(Text(edit_), c.text) << c.typed;
    size_t maxtext = 0;
    for (WORD code : Notes(77)) maxtext += code == EN_MAXTEXT;
    EXPECT_EQ(maxtext, c.maxtext) << c.typed;
    DestroyWindow(edit_);
  }
}

TEST_F(EditTest, WithoutAutoScrollTheLineStopsAtTheEdge) {
  // Style 0 leaves out ES_AUTOHSCROLL, so the 40-pixel width itself becomes the limit, and hitting
  // it is reported with EN_MAXTEXT as well.
  Edit("", 0, {10, 10, 50, 34});
  Type("WWWWWWWWWWWWWWWWWWWW");
  const std::string text = Text(edit_);
  EXPECT_LT(text.size(), 20u);
  EXPECT_FALSE(text.empty());
  const auto notes = Notes(77);
  EXPECT_NE(std::find(notes.begin(), notes.end(), EN_MAXTEXT), notes.end());
}

TEST_F(EditTest, ChangesNotifyUpdateThenChange) {
  Edit("");
  Type("a");
  EXPECT_EQ(Notes(77), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  usertest::Log().clear();
  SetWindowTextA(edit_, "new");
  EXPECT_EQ(Notes(77), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  // Typing "a" had set the modify flag; replacing the whole text through SetWindowTextA clears it.
  EXPECT_EQ(SendMessageA(edit_, EM_GETMODIFY, 0, 0), FALSE);
  usertest::Log().clear();
  Key(VK_LEFT);
  // Moving the caret changes no text and so notifies nobody.
  EXPECT_TRUE(Notes(77).empty());
}

TEST_F(EditTest, FocusNotifications) {
  Edit("");
  // The second edit has id 78, which keeps its own focus codes out of Notes(77).
  const HWND other = Make(WC_EDIT, "", 0, 78, {10, 50, 110, 74});
  SetFocus(other);
  SetFocus(edit_);
  EXPECT_EQ(Notes(77), (std::vector<WORD>{EN_KILLFOCUS, EN_SETFOCUS}));
  EXPECT_EQ(SendMessageA(edit_, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ModifyFlagAndUndo) {
  Edit("start");
  EXPECT_EQ(SendMessageA(edit_, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(SendMessageA(edit_, EM_CANUNDO, 0, 0), FALSE);
  // The caret is placed after "start" so that the typed letters make "starting".
  SendMessageA(edit_, EM_SETSEL, 5, 5);
  Type("ing");
  EXPECT_EQ(SendMessageA(edit_, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_EQ(SendMessageA(edit_, EM_CANUNDO, 0, 0), TRUE);
  // The three letters count as one undo step, so a single EM_UNDO takes them all back. Undo swaps
  // the two states, which is why the next one brings them forward again.
  EXPECT_EQ(SendMessageA(edit_, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Text(edit_), "start");
  Type(std::string(1, 26));  // Ctrl+Z redoes
  EXPECT_EQ(Text(edit_), "starting");
  SendMessageA(edit_, EM_SETMODIFY, FALSE, 0);
  EXPECT_EQ(SendMessageA(edit_, EM_GETMODIFY, 0, 0), FALSE);
  // The modify flag and the undo buffer are separate, and each has its own message to clear it.
  SendMessageA(edit_, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_EQ(SendMessageA(edit_, EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(EditTest, ReplaceSelAndSetSel) {
  Edit("hello world");
  SendMessageA(edit_, EM_SETSEL, 0, 5);
  // TRUE keeps the replacement undoable. The caret ends up behind the seven letters of "goodbye",
  // with nothing selected.
  SendMessageA(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("goodbye"));
  EXPECT_EQ(Text(edit_), "goodbye world");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{7}, DWORD{7}));
  EXPECT_EQ(SendMessageA(edit_, EM_CANUNDO, 0, 0), TRUE);
  // 0 to -1 selects everything: 7 letters plus the 6 of " world" give 13.
  SendMessageA(edit_, EM_SETSEL, 0, -1);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{13}));
  // With both pointers null, the two ends come back packed in the result's low and high words.
  EXPECT_EQ(SendMessageA(edit_, EM_GETSEL, 0, 0), MAKELONG(0, 13));
  // FALSE makes the replacement final, and the earlier undo step goes with it.
  SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(SendMessageA(edit_, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(Text(edit_), "x");
}

TEST_F(EditTest, ClipboardRoundTrip) {
  Edit("copy me");
  SendMessageA(edit_, EM_SETSEL, 0, 4);
  SendMessageA(edit_, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit_), " me");
  ASSERT_TRUE(OpenClipboard(0));
  const HGLOBAL data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, 0u);
  // The clipboard owns this handle, so the test locks it, reads the text and unlocks it, but never
  // frees it.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "copy");
  GlobalUnlock(data);
  // The clipboard is closed before Ctrl+V because the edit has to open it to paste.
  CloseClipboard();
  SendMessageA(edit_, EM_SETSEL, 3, 3);
  Type(std::string(1, 22));  // Ctrl+V
  EXPECT_EQ(Text(edit_), " mecopy");
  SendMessageA(edit_, EM_SETSEL, 0, 1);
  // WM_CLEAR deletes the selected blank, leaving "mecopy".
  SendMessageA(edit_, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(edit_), "mecopy");
}

TEST_F(EditTest, PasteStopsAtTheLineEndAndRespectsNumberOnly) {
  // Puts text on the clipboard with its terminator, in movable memory as SetClipboardData
  // requires. The memory is unlocked before it is handed over and belongs to the system from then
  // on, so it isn't freed here.
  auto put = [](const char* text) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
  };
  Edit("");
  put("first\r\nsecond");
  SendMessageA(edit_, WM_PASTE, 0, 0);
  // A single-line edit takes pasted text up to the first line break.
  EXPECT_EQ(Text(edit_), "first");
  DestroyWindow(edit_);
  Edit("", ES_AUTOHSCROLL | ES_NUMBER);
  put("12ab");
  SendMessageA(edit_, WM_PASTE, 0, 0);
  // A paste with any non-digit is refused whole; "12" is not picked out of it, unlike typed input,
  // which is filtered letter by letter.
  EXPECT_EQ(Text(edit_), "");
  put("42");
  SendMessageA(edit_, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit_), "42");
}

TEST_F(EditTest, PasswordsShowMarksAndNeverCopy) {
  Edit("", ES_AUTOHSCROLL | ES_PASSWORD);
  // No mark was set, so '*' is the default that ES_PASSWORD brings.
  EXPECT_EQ(SendMessageA(edit_, EM_GETPASSWORDCHAR, 0, 0), '*');
  Type("secret");
  EXPECT_EQ(Text(edit_), "secret");
  ASSERT_TRUE(OpenClipboard(0));
  // The clipboard is emptied first, so that text found there later could only have come from this
  // edit.
  EmptyClipboard();
  CloseClipboard();
  SendMessageA(edit_, EM_SETSEL, 0, -1);
  SendMessageA(edit_, WM_COPY, 0, 0);
  SendMessageA(edit_, WM_CUT, 0, 0);
  // WM_CUT on a password must not delete either, so the full text is still there.
  EXPECT_EQ(Text(edit_), "secret");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // A mark of 0 turns the password display off, and the style bit goes with it.
  SendMessageA(edit_, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_FALSE(GetWindowLongA(edit_, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(EditTest, AlignmentAndScrollingKeepTheCaretInView) {
  struct Case {
    DWORD style;
    int min_x, max_x;  // where the first character starts
  };
  // The edit is 200 pixels wide and glyph widths depend on the font, so each alignment is checked
  // against a loose range.
  const Case cases[] = {{ES_LEFT, 0, 4}, {ES_CENTER, 60, 100}, {ES_RIGHT, 150, 200}};
  for (const Case& c : cases) {
    Edit("ab", c.style);
    const int x = static_cast<short>(LOWORD(SendMessageA(edit_, EM_POSFROMCHAR, 0, 0)));
    EXPECT_GE(x, c.min_x) << c.style;
    EXPECT_LE(x, c.max_x) << c.style;
    DestroyWindow(edit_);
  }
  Edit("", ES_AUTOHSCROLL, {10, 10, 60, 34});
  Type("a long line that is much wider than the control");
  RECT client;
  GetClientRect(edit_, &client);
  // The position behind the last character is where typing left the caret.
  const auto end = static_cast<WPARAM>(GetWindowTextLengthA(edit_));
  const int caret_x = static_cast<short>(LOWORD(SendMessageA(edit_, EM_POSFROMCHAR, end, 0)));
  EXPECT_GE(caret_x, 0);
  EXPECT_LE(caret_x, client.right);
  // The first character's x is negative once the text has scrolled, so it is read through short.
  EXPECT_LT(static_cast<short>(LOWORD(SendMessageA(edit_, EM_POSFROMCHAR, 0, 0))), 0);  // scrolled off
  Key(VK_HOME);
  EXPECT_GE(static_cast<short>(LOWORD(SendMessageA(edit_, EM_POSFROMCHAR, 0, 0))), 0);
}

TEST_F(EditTest, MouseSelects) {
  Edit("abcdefghij");
  const POINT end = {static_cast<int>(LOWORD(SendMessageA(edit_, EM_POSFROMCHAR, 4, 0))),
                     static_cast<int>(HIWORD(SendMessageA(edit_, EM_POSFROMCHAR, 4, 0)))};
  // x = 1 falls on the left part of "a", so the press anchors the selection at 0, and the drag
  // ends at the left edge of character 4.
  Mouse(edit_, 1, end.y + 2, true);
  // The edit captures the mouse while the button is down, so it keeps getting moves outside its
  // window, and lets go on release.
  EXPECT_EQ(GetCapture(), edit_);
  MoveMouse(edit_, end.x, end.y + 2);
  Mouse(edit_, end.x, end.y + 2, false);
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{4}));
}

TEST_F(EditTest, GetTextNeverSplitsADoubleByteCharacter) {
  const UINT saved = GetACP();
  // In code page 932 the bytes 0x82 0xA0 form one character. The page is set before the edit
  // exists and restored after it is destroyed, so later tests see the old one.
  SetACP(932);
  Edit("");
  // A lead byte waits for its trail byte.
  Type("a\x82");
  EXPECT_EQ(Text(edit_), "a");
  // The literal is split because a hex escape takes every hex digit that follows, and "b" is one.
  Type("\xa0" "b");
  EXPECT_EQ(Text(edit_), "a\x82\xa0" "b");
  char buffer[3] = {};
  // Three bytes leave room for two and a terminator. The second would be a lone lead byte, so only
  // "a" is returned.
  EXPECT_EQ(SendMessageA(edit_, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 1);
  EXPECT_STREQ(buffer, "a");
  // Left steps over "b", and one Backspace then removes both bytes of the character before it.
  Key(VK_LEFT);
  Key(VK_BACK);
  EXPECT_EQ(Text(edit_), "ab");
  SendMessageA(edit_, EM_SETSEL, 2, 2);
  DestroyWindow(edit_);
  SetACP(saved);
}

TEST_F(EditTest, MultiLineStoresAndScrollsLines) {
  Edit("", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, {10, 10, 210, 60});
  for (int i = 0; i < 10; ++i) Type("line\r");
  Type("last");
  EXPECT_EQ(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0), 11);
  EXPECT_EQ(SendMessageA(edit_, EM_LINEINDEX, 1, 0), 6);
  EXPECT_EQ(SendMessageA(edit_, EM_LINELENGTH, 6, 0), 4);
  EXPECT_EQ(SendMessageA(edit_, EM_LINEFROMCHAR, 7, 0), 1);
  EXPECT_GT(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // scrolled to the caret
  char line[16] = {};
  // The first WORD of the buffer tells EM_GETLINE its size. The copied line has no terminator to
  // rely on, so the string is built from an explicit length of 4.
  line[0] = sizeof line;
  EXPECT_EQ(SendMessageA(edit_, EM_GETLINE, 10, reinterpret_cast<LPARAM>(line)), 4);
  EXPECT_EQ(std::string(line, 4), "last");
  Key(VK_UP);
  EXPECT_EQ(SendMessageA(edit_, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 9);
  Key(VK_HOME, false, true);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
  EXPECT_EQ(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SendMessageA(edit_, EM_LINESCROLL, 0, 3);
  EXPECT_EQ(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // In a dialog, Tab and Escape stay with the dialog.
  MSG tab{edit_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(SendMessageA(edit_, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTALLKEYS);
  // With ES_WANTRETURN the edit claims Enter, and the MSG passed along lets it answer for that key
  // alone.
  MSG enter{edit_, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(SendMessageA(edit_, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
}

}  // namespace
