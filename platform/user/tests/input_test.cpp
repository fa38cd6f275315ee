// Input through the injection path: routing by hit testing and capture,
// double clicks, focus and activation, key state per message, characters.
#include "recorder.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user/message_box.h>

namespace usertest {
namespace {

using platform::display::Button;
using platform::display::InjectChar;
using platform::display::InjectKey;
using platform::display::InjectMouse;

// Input is injected on a virtual clock that starts at 10000, so the time between two clicks is
// exactly what a test advances. Injected events are queued, and windows see them when Pump runs.
class InputTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    clock_ = std::make_shared<platform::VirtualClock>(10000);
    platform::SetClockSource(clock_);
  }
  // Keys that a failed test may have left down are released, so they cannot change how the next
  // test's keys are translated. This comes before the base teardown, while the virtual clock is
  // still in place.
  void TearDown() override {
    for (UINT vk : {UINT{VK_SHIFT}, UINT{VK_CONTROL}, UINT{VK_MENU}, UINT{'A'}}) InjectKey(vk, false);
    UserTest::TearDown();
    platform::SetClockSource(nullptr);
  }
  // Returns copies in the order of arrival, so a result stays usable after the log is cleared.
  static std::vector<Entry> Of(HWND hwnd, UINT message) {
    std::vector<Entry> out;
    for (const Entry& e : Log())
      if (e.hwnd == hwnd && e.message == message) out.push_back(e);
    return out;
  }
  std::shared_ptr<platform::VirtualClock> clock_;
};

TEST_F(InputTest, MouseGoesToTheWindowUnderItInClientCoordinates) {
  HWND top = Top(100, 100, 200, 150, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 10, 10, 50, 50);
  Pump();
  Log().clear();
  InjectMouse(115, 125, Button::Left, true);
  InjectMouse(115, 125, Button::Left, false);
  Pump();
  const auto down = Of(child, WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  // The popup has no frame, so the child's corner is at 100 + 10, 100 + 10 on the screen. The
  // press at 115, 125 is therefore 5, 15 in the child.
  EXPECT_EQ(down[0].lParam, MAKELONG(5, 15));
  EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(Of(child, WM_LBUTTONUP).size(), 1u);
  // WM_SETCURSOR comes before each mouse message, naming the hit.
  const auto cursor = Of(child, WM_SETCURSOR);
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(LOWORD(cursor[0].lParam), HTCLIENT);
  EXPECT_EQ(HIWORD(cursor[0].lParam), WM_LBUTTONDOWN);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 115);
}

TEST_F(InputTest, CaptureTakesTheMouseEverywhere) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = Top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  // SetCapture returns the window that had the capture before, and here there was none.
  EXPECT_EQ(SetCapture(a), 0u);
  Log().clear();
  InjectMouse(250, 50);
  Pump();
  ASSERT_EQ(Of(a, WM_MOUSEMOVE).size(), 1u);
  // The point lies over b and outside a, yet a gets it in its own client coordinates. These equal
  // the screen's because a sits at 0, 0 without a frame.
  EXPECT_EQ(Of(a, WM_MOUSEMOVE)[0].lParam, MAKELONG(250, 50));
  EXPECT_TRUE(Of(b, WM_MOUSEMOVE).empty());
  // Taking the capture away tells the window that had it.
  EXPECT_EQ(SetCapture(b), a);
  ASSERT_EQ(Of(a, WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(static_cast<HWND>(Of(a, WM_CAPTURECHANGED)[0].lParam), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0u);
  // Letting go of the capture sends the same notice as losing it to another window.
  EXPECT_EQ(Of(b, WM_CAPTURECHANGED).size(), 1u);
  Log().clear();
  // With the capture released, the move is routed by hit testing again and reaches the window
  // under it.
  InjectMouse(50, 50);
  Pump();
  EXPECT_EQ(Of(a, WM_MOUSEMOVE).size(), 1u);
}

// Behind a modal box its disabled owner takes no clicks, nor do the windows
// inside it, even one that held the mouse capture when the box came: a
// press beeps and brings the box forward.
TEST_F(InputTest, ADisabledOwnerAndTheWindowsInsideItTakeNoClicks) {
  struct Case {
    const char* name;
    int x, y;  // the press, on the screen
    bool capture;  // the control held the capture when its owner was disabled
  };
  // Client position 10, 30 plus the owner's frame puts 60, 60 on the control. The point 150, 15
  // falls on the owner's caption.
  const Case cases[] = {
      {"a control", 60, 60, false},
      {"a control holding the capture", 60, 60, true},
      {"the caption", 150, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = Top(0, 0, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND control = Child(top, 1, 10, 30, 100, 50);
    // The box is owned by top and starts at x 400, beyond the owner's right edge at 300, so no
    // press here can land on the box itself.
    HWND box = CreateWindowExA(0, kClass, "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 0, 120, 80, top, 0, 0,
                               nullptr);
    ASSERT_TRUE(box);
    Pump();
    if (c.capture) SetCapture(control);
    EnableWindow(top, FALSE);
    // Disabling the owner must also end a capture held by a window inside it, though that control
    // was not disabled itself.
    EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
    SetActiveWindow(box);
    // Earlier beeps are dropped so that the count below belongs to this click alone.
    platform::user::ClearMessageBoxRecord();
    Log().clear();
    InjectMouse(c.x, c.y, Button::Left, true);
    InjectMouse(c.x, c.y, Button::Left, false);
    Pump();
    EXPECT_TRUE(MessagesOf(control, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_TRUE(MessagesOf(top, {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_LBUTTONDOWN, WM_SYSCOMMAND}).empty());
    // The press beeps and the release does not, so a whole click makes one beep.
    EXPECT_EQ(platform::user::RecordedBeeps().size(), 1u);
    EXPECT_EQ(GetActiveWindow(), box);
    DestroyWindow(box);
    DestroyWindow(top);
    Pump();
  }
}

// A press on the caption that takes the capture gets the release of a quick
// click in client form, even when the release was queued before the press
// was handled.
TEST_F(InputTest, TheCaptureTakenByAPressGetsTheReleaseAlreadyQueued) {
  HWND top = Top(0, 0, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The handler answers the press and the release itself and returns false for the rest. The
  // capture is thus taken in the middle of handling the press.
  Handlers()[top] = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    *result = 0;
    if (message == WM_NCLBUTTONDOWN) SetCapture(hwnd);
    else if (message == WM_LBUTTONUP) ReleaseCapture();
    else return false;
    return true;
  };
  Pump();
  Log().clear();
  // Both events are injected before Pump, so the release is waiting when the press handler calls
  // SetCapture. Its target and form have to be decided when it is taken from the queue, not when
  // it enters it.
  InjectMouse(50, 10, Button::Left, true);  // the caption
  InjectMouse(52, 11, Button::Left, false);
  Pump();
  ASSERT_EQ(Of(top, WM_NCLBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(Of(top, WM_NCLBUTTONUP).empty());
  const auto up = Of(top, WM_LBUTTONUP);
  ASSERT_EQ(up.size(), 1u);
  // The release is expected at its own position, not at that of the press. The caption lies above
  // the client area, so client.y is negative here, and MAKELONG packs its low 16 bits.
  POINT client{52, 11};
  ScreenToClient(top, &client);
  EXPECT_EQ(up[0].lParam, MAKELONG(client.x, client.y));
  // On a release the button's own bit is already clear.
  EXPECT_EQ(up[0].wParam & MK_LBUTTON, 0u);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(InputTest, NonClientClicksAndDoubleClicks) {
  HWND top = Top(0, 0, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kClassDbl);
  Pump();
  Log().clear();
  InjectMouse(50, 10, Button::Left, true);  // the caption
  InjectMouse(50, 10, Button::Left, false);
  Pump();
  ASSERT_EQ(Of(top, WM_NCLBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(top, WM_NCLBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTCAPTION));
  Log().clear();
  struct Case {
    int dx;
    DWORD wait;
    bool double_click;
  };
  // A second press 1 pixel away or 400 ms later still makes a double click. One 3 pixels away or
  // 600 ms later does not.
  for (const Case c : {Case{0, 100, true}, Case{1, 400, true}, Case{3, 100, false}, Case{0, 600, false}}) {
    Log().clear();
    InjectMouse(60, 60, Button::Left, true);
    InjectMouse(60, 60, Button::Left, false);
    clock_->advance(c.wait);
    InjectMouse(60 + c.dx, 60, Button::Left, true);
    InjectMouse(60 + c.dx, 60, Button::Left, false);
    // A pause longer than the double click time keeps the last press of one case from pairing with
    // the first press of the next.
    clock_->advance(1000);
    Pump();
    EXPECT_EQ(Of(top, WM_LBUTTONDBLCLK).size(), c.double_click ? 1u : 0u) << c.dx << " " << c.wait;
  }
  // Presses the window system stamped are paced by their stamps, not by
  // when a busy program read them.
  struct Stamped {
    DWORD read_apart;
    DWORD stamped_apart;
    bool double_click;
  };
  // The stamps run on their own count, unrelated to the virtual clock at 10000 and above. Only the
  // distance between two stamps matters.
  DWORD stamp = 5000;
  // The first pair is read 2000 ms apart but stamped 100 ms apart, so it is a double click. The
  // second is read at one moment but stamped 600 ms apart, so it is not.
  for (const Stamped c : {Stamped{2000, 100, true}, Stamped{0, 600, false}}) {
    Log().clear();
    InjectMouse(60, 60, Button::Left, true, stamp);
    InjectMouse(60, 60, Button::Left, false, stamp);
    clock_->advance(c.read_apart);
    stamp += c.stamped_apart;
    InjectMouse(60, 60, Button::Left, true, stamp);
    InjectMouse(60, 60, Button::Left, false, stamp);
    // The stamps need the same pause between cases as the clock, since they are what paces these
    // presses.
    stamp += 1000;
    clock_->advance(1000);
    Pump();
    EXPECT_EQ(Of(top, WM_LBUTTONDBLCLK).size(), c.double_click ? 1u : 0u) << c.read_apart << " " << c.stamped_apart;
  }
  // Without CS_DBLCLKS two quick clicks stay clicks.
  HWND plain = Top(300, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  Log().clear();
  for (int i = 0; i < 2; ++i) {
    InjectMouse(350, 50, Button::Left, true);
    InjectMouse(350, 50, Button::Left, false);
  }
  Pump();
  EXPECT_EQ(Of(plain, WM_LBUTTONDOWN).size(), 2u);
}

TEST_F(InputTest, ClickActivatesAndFocusFollows) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = Top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  // The window shown last is the active one, so the click on a below has a real change to make.
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  Log().clear();
  // Just the press is injected, so the recorded sequence ends with it. The release follows after
  // the checks so that the button does not stay down.
  InjectMouse(50, 50, Button::Left, true);
  Pump();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(GetTopWindow(0), a);
  const auto trace = Trace({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN});
  // The clicked window is asked first, the old one is deactivated before the new one is activated,
  // and the focus moves after that. The press comes last, so its handler already finds the window
  // active and focused.
  const std::vector<std::pair<HWND, UINT>> expected{{a, WM_MOUSEACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE},
                                                    {a, WM_NCACTIVATE},    {a, WM_ACTIVATE},   {b, WM_KILLFOCUS},
                                                    {a, WM_SETFOCUS},      {a, WM_LBUTTONDOWN}};
  EXPECT_EQ(trace, expected);
  // The low word tells activation by a click from activation by a call.
  EXPECT_EQ(LOWORD(Of(a, WM_ACTIVATE)[0].wParam), WA_CLICKACTIVE);
  InjectMouse(50, 50, Button::Left, false);
  Pump();
}

TEST_F(InputTest, MouseActivateCanEatTheClick) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = Top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  Handlers()[a] = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    // Just the activation question is answered here, and everything else is left alone.
    if (m != WM_MOUSEACTIVATE) return false;
    *r = MA_NOACTIVATEANDEAT;
    return true;
  };
  Log().clear();
  InjectMouse(50, 50, Button::Left, true);
  InjectMouse(50, 50, Button::Left, false);
  Pump();
  // The one answer has two effects: b stays active, and the press is thrown away before a can see
  // it.
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(Of(a, WM_LBUTTONDOWN).empty());
}

TEST_F(InputTest, FocusChangesSendKillThenSet) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 10, 10), b = Child(top, 2, 20, 0, 10, 10);
  // The focus is put on a before the log is cleared, so the trace holds the step from a to b and
  // nothing earlier.
  SetFocus(a);
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  const auto trace = Trace({WM_KILLFOCUS, WM_SETFOCUS});
  EXPECT_EQ(trace, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
  // Each message names the other window in wParam: the loser learns who gets the focus, the winner
  // who had it.
  EXPECT_EQ(static_cast<HWND>(Of(a, WM_KILLFOCUS)[0].wParam), b);
  EXPECT_EQ(static_cast<HWND>(Of(b, WM_SETFOCUS)[0].wParam), a);
  EnableWindow(a, FALSE);
  // A disabled window cannot take the focus. The call returns 0 and the focus stays on b.
  EXPECT_EQ(SetFocus(a), 0u);
  EXPECT_EQ(GetFocus(), b);
  DestroyWindow(b);
  // Destroying the focused child hands the focus to its parent, not to its sibling.
  EXPECT_EQ(GetFocus(), top);
}

TEST_F(InputTest, KeysGoToTheFocusAndKeyStateFollowsTheMessages) {
  HWND top = Top();
  HWND edit = Child(top, 1, 0, 0, 10, 10);
  SetFocus(edit);
  std::vector<SHORT> shift_during;
  // The state is sampled while each message is handled, and false is returned so that the normal
  // handling goes on.
  Handlers()[edit] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_KEYDOWN || m == WM_CHAR) shift_during.push_back(GetKeyState(VK_SHIFT));
    return false;
  };
  Log().clear();
  InjectKey(VK_SHIFT, true);
  InjectKey('A', true);
  InjectKey('A', false);
  InjectKey(VK_SHIFT, false);
  // Physically all keys are up again; the queue still holds them.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 1) << "up, and pressed since the last look";
  // Reading the state clears the "pressed since" bit, so the second look gives 0.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  // GetKeyState follows the messages this thread has taken. None has been taken yet, so Shift
  // still counts as up, although its press is queued.
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  Pump();
  const auto chars = Of(edit, WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  // The letter is a capital because Shift counts as down at the moment the key is translated, even
  // though the key itself was released before Pump.
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('A'));
  ASSERT_EQ(shift_during.size(), 3u);  // shift down, 'A' down, the character
  for (SHORT s : shift_during) EXPECT_TRUE(s & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  const auto downs = Of(edit, WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  // The first key down is Shift itself, the second is 'A'. The low 16 bits of lParam hold the
  // repeat count.
  EXPECT_EQ(downs[1].lParam & 0xFFFF, 1);
  // Bit 31 marks the key as being released.
  EXPECT_EQ(Of(edit, WM_KEYUP)[0].lParam & (1L << 31), 1L << 31);
}

TEST_F(InputTest, AltMakesSystemKeys) {
  HWND top = Top();
  SetFocus(top);
  Log().clear();
  InjectKey(VK_MENU, true);
  InjectKey('F', true);
  InjectKey('F', false);
  InjectKey(VK_MENU, false);
  Pump();
  // Alt's own press is the first WM_SYSKEYDOWN and 'F' the second. Neither gives a WM_KEYDOWN or
  // WM_CHAR.
  EXPECT_EQ(MessagesOf(top, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_CHAR}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR}));
  // Shift is not held, so the character is a small letter.
  EXPECT_EQ(Of(top, WM_SYSCHAR)[0].wParam, static_cast<WPARAM>('f'));
  // Bit 29 says that Alt was down when the key was pressed.
  EXPECT_TRUE(Of(top, WM_SYSKEYDOWN)[1].lParam & (1L << 29));
}

TEST_F(InputTest, TranslateMessageTable) {
  // held lists the keys kept down around the key under test. An expected value of 0 means that the
  // key gives no character, as with F5. Control turns a letter into its place in the alphabet, so
  // Control+C gives 3.
  struct Case {
    std::vector<UINT> held;
    UINT key;
    int expected;
  };
  const Case cases[] = {{{}, 'Q', 'q'},          {{VK_SHIFT}, 'Q', 'Q'},        {{VK_CONTROL}, 'C', 3},
                        {{VK_SHIFT}, '1', '!'},  {{}, VK_OEM_2, '/'},           {{VK_SHIFT}, VK_OEM_7, '"'},
                        {{}, VK_RETURN, '\r'},   {{}, VK_F5, 0},                {{}, VK_NUMPAD7, '7'}};
  HWND top = Top();
  SetFocus(top);
  for (const Case& c : cases) {
    // Whatever is still queued is handled before the log is cleared, so a case cannot see messages
    // of the one before it.
    Pump();
    Log().clear();
    for (UINT k : c.held) InjectKey(k, true);
    InjectKey(c.key, true);
    InjectKey(c.key, false);
    // The held keys are released after the key itself, and they would otherwise spill into the
    // next case.
    for (UINT k : c.held) InjectKey(k, false);
    Pump();
    const auto chars = Of(top, WM_CHAR);
    if (!c.expected) {
      EXPECT_TRUE(chars.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(chars.size(), 1u) << c.key;
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(c.expected)) << c.key;
  }
  Log().clear();
  // A character can also be injected without a key, and it reaches the focus as a single WM_CHAR.
  InjectChar('x');
  Pump();
  ASSERT_EQ(Of(top, WM_CHAR).size(), 1u);
  EXPECT_EQ(Of(top, WM_CHAR)[0].wParam, static_cast<WPARAM>('x'));
}

TEST_F(InputTest, StandardCursorsAndClassCursor) {
  HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
  EXPECT_TRUE(arrow);
  EXPECT_EQ(LoadCursorA(0, IDC_ARROW), arrow);
  EXPECT_NE(LoadCursorA(0, IDC_IBEAM), arrow);
  // A number that is no standard cursor gives 0 and not some default.
  EXPECT_EQ(LoadCursorA(0, MAKEINTRESOURCEA(1)), 0u);
  EXPECT_TRUE(DestroyCursor(arrow));
  EXPECT_EQ(LoadCursorA(0, IDC_ARROW), arrow);  // shared, never destroyed
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  // The cursor is first set to something other than the arrow, so the arrow found below must come
  // from the mouse move.
  SetCursor(LoadCursorA(0, IDC_WAIT));
  InjectMouse(50, 50);
  Pump();
  EXPECT_EQ(GetCursor(), arrow);
  (void)top;
}

// A parent asked first sets the class cursor of the window under the mouse,
// not its own: a child whose class has none is left to set one itself.
TEST_F(InputTest, AChildWithoutAClassCursorSetsItsOwnUnderAParentWithOne) {
  // Everything not set here stays zero, so the class has no cursor of its own.
  WNDCLASSA bare{};
  bare.lpfnWndProc = &DefWindowProcA;
  bare.lpszClassName = "InputTestNoCursor";
  RegisterClassA(&bare);
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 10, 10, 50, 50, WS_CHILD | WS_VISIBLE, "InputTestNoCursor");
  HCURSOR cross = LoadCursorA(0, IDC_CROSS);
  SetCursor(cross);
  // DefWindowProcA asks the parent first, and wParam still names the child. The parent looks at
  // the child's class, finds no cursor and sets nothing, so the result is FALSE and the cross
  // stays.
  EXPECT_EQ(SendMessageA(child, WM_SETCURSOR, static_cast<WPARAM>(child), MAKELONG(HTCLIENT, WM_MOUSEMOVE)), FALSE);
  EXPECT_EQ(GetCursor(), cross);
  // Here the window under the mouse is the parent itself, so its class cursor, the arrow, is set
  // and the message is answered with TRUE.
  EXPECT_EQ(SendMessageA(top, WM_SETCURSOR, static_cast<WPARAM>(top), MAKELONG(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(GetCursor(), LoadCursorA(0, IDC_ARROW));
}

TEST_F(InputTest, WheelGoesToTheFocus) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 0, 0, 10, 10);
  SetFocus(child);
  Log().clear();
  // The pointer at 80, 80 is far outside the 10 by 10 child. The child still gets the message,
  // because the wheel follows the focus and not the pointer.
  platform::display::InjectWheel(80, 80, -WHEEL_DELTA);
  Pump();
  ASSERT_EQ(Of(child, WM_MOUSEWHEEL).size(), 1u);
  // The delta is the signed high word of wParam, so turning the other way stays negative.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Of(child, WM_MOUSEWHEEL)[0].wParam), -WHEEL_DELTA);
  EXPECT_EQ(Of(top, WM_MOUSEWHEEL).size(), 1u);  // passed up by DefWindowProcA
}

// A right click asks for the context menu at the pointer in screen
// coordinates, the Applications key and Shift+F10 at -1, -1; a child that
// leaves it to DefWindowProcA passes it up.
TEST_F(InputTest, TheRightButtonAndTheKeyboardAskForTheContextMenu) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 10, 20, 50, 50);
  SetFocus(child);
  Log().clear();
  InjectMouse(30, 40, Button::Right, true);
  InjectMouse(30, 40, Button::Right, false);
  Pump();
  ASSERT_EQ(Of(child, WM_CONTEXTMENU).size(), 1u);
  const LPARAM at = Of(child, WM_CONTEXTMENU)[0].lParam;
  // Each half of lParam is a signed 16-bit number. In the child's client coordinates the point
  // would be 20, 20, so 30, 40 shows that screen coordinates are used.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(at)), 30);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(at)), 40);
  // wParam names the window that was clicked.
  EXPECT_EQ(static_cast<HWND>(Of(child, WM_CONTEXTMENU)[0].wParam), child);
  EXPECT_EQ(Of(top, WM_CONTEXTMENU).size(), 1u);
  // The first round uses the Applications key alone, the second F10 with Shift held down around
  // it. Both must give one request with -1, -1, which tells the receiver that there is no pointer
  // position to use.
  for (bool shifted : {false, true}) {
    SCOPED_TRACE(shifted);
    Log().clear();
    if (shifted) InjectKey(VK_SHIFT, true);
    const UINT key = shifted ? VK_F10 : VK_APPS;
    InjectKey(key, true);
    InjectKey(key, false);
    if (shifted) InjectKey(VK_SHIFT, false);
    Pump();
    ASSERT_EQ(Of(child, WM_CONTEXTMENU).size(), 1u);
    EXPECT_EQ(Of(child, WM_CONTEXTMENU)[0].lParam, MAKELONG(-1, -1));
  }
}

}  // namespace
}  // namespace usertest
