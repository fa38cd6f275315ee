// Events pushed into SDL's queue reach the window as the messages a person's
// input would make, and moves done outside are reported back.
#include "display/tests/system_key_push.h"
#include "gdi/dc.h"

#include <platform/display.h>
#include <platform/clipboard.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <SDL.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives real SDL windows on a private Xvfb screen: a test pushes SDL events, calls the window
// functions or runs xdotool and xclip, pumps the message loop, and compares the result. Input that
// reaches a window goes through Recorder into one static log, which is cleared before the step
// being measured. Pushed events become messages when something pumps or polls the keyboard, so the
// order is push, Pump, check. The suite shares one screen, while each test gets a fresh window
// from SetUp.
struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Recorder is a plain callback without a pointer to the fixture, so it and the tests meet in this
// function's static vector. It outlives a test; whoever measures has to clear it first.
std::vector<Message>& Log() {
  static std::vector<Message> log;
  return log;
}

// Painting, activation and sizing messages are left out because their number varies and the table
// test compares exact counts. WM_SYSCHAR is not listed either, so the Alt rows expect key messages
// alone.
bool IsInput(UINT m) {
  return m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN || m == WM_RBUTTONUP ||
         m == WM_MOUSEWHEEL || m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_SYSKEYDOWN ||
         m == WM_SYSKEYUP || m == WM_CLOSE;
}

// Records input; WM_CLOSE is only noted, so the window stays.
LRESULT CALLBACK Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the default handling, which can send further messages: on Alt+F4 the
  // WM_SYSKEYDOWN has to stand in the log ahead of the WM_CLOSE it causes.
  if (IsInput(message)) Log().push_back({message, wParam, lParam});
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Drains the queue five times with a 10 ms pause after each, so a call takes at least 50 ms. One
// drain would miss what the X server answers a moment later.
void Pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      // Turns key presses into characters: the Ctrl+S and Tab rows expect a WM_CHAR although they
      // push no text event.
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A command's output while this thread keeps answering the display server,
// as the program's loop would.
std::string OutputWhilePumping(const std::string& command) {
  std::string output;
  std::thread runner([&] { output = qndtest::CommandOutput(command); });
  // Pumping stops at the first output or after 300 rounds, at least 15 s. A silent command would
  // use up the whole time, which is why the xdotool calls that print nothing end in "; echo sent".
  for (int i = 0; i < 300 && output.empty(); ++i) Pump();
  runner.join();
  return output;
}

// The SDL window showing the top-level window with this caption.
SDL_Window* ShownWindow(const char* caption) {
  // Tries the ids from 1 up and takes the first window whose title matches exactly, so two live
  // windows with the same caption cannot be told apart here.
  for (Uint32 id = 1; id < 1024; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), caption) == 0) return w;
  return nullptr;
}

// The window in screen coordinates. It is a WS_POPUP without a border, so its client area starts
// at the same corner and client (30, 40) is screen (130, 140).
constexpr int kLeft = 100, kTop = 100, kWidth = 200, kHeight = 150;
// Marks an expected lParam that is not compared; used where the row is about which key or
// character arrives, not its repeat count and flags.
constexpr LPARAM kAnyLParam = -1;

// The screen and the window class last for the whole suite, the window for one test. Whatever a
// test changes on the shared screen or backend has to be put back by that test.
class SdlEvents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returns quietly here and below when there is no screen; SetUp repeats both checks and
    // reports for the test concerned.
    if (!qndtest::HaveProgram("Xvfb")) return;
    screen_ = std::make_unique<qndtest::VirtualScreen>();
    if (screen_->display().empty()) return;
    // Both variables have to be in place before the old backend is dropped, since SDL reads
    // DISPLAY when its video starts. SetUp then asserts that the backend in use is sdl.
    setenv("DISPLAY", screen_->display().c_str(), 1);
    setenv("QND_DISPLAY", "sdl", 1);
    platform::display::SetBackend(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = "SdlEventsRecorder";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
  }

  static void TearDownTestSuite() {
    setenv("QND_DISPLAY", "headless", 1);
    // The sdl backend is replaced before the screen goes: a display that vanishes under a running
    // backend ends the program. Later suites in the same process then find the headless one.
    platform::display::SetBackend(platform::display::MakeHeadlessBackend());
    screen_.reset();
  }

  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb");
    ASSERT_TRUE(screen_ && !screen_->display().empty()) << "Xvfb did not start";
    ASSERT_STREQ(platform::display::Current().name(), "sdl");
    window_ = CreateWindowExA(0, "SdlEventsRecorder", "SdlEvents", WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight,
                              0, 0, 0, nullptr);
    ASSERT_TRUE(window_);
    // Key messages go to the window with the focus, so without this the key rows would log nothing
    // for it.
    SetFocus(window_);
    Pump();
    shown_ = ShownWindow("SdlEvents");
    ASSERT_TRUE(shown_) << "no SDL window for the top-level window";
    // Creating and focusing the window can itself bring input messages, which must not count for
    // the test.
    Log().clear();
  }

  void TearDown() override {
    if (window_) DestroyWindow(window_);
    // Lets the events left over from the destroyed window be handled before the next test creates
    // one with the same caption.
    Pump();
  }

  Uint32 Id() const { return SDL_GetWindowID(shown_); }

  static inline std::unique_ptr<qndtest::VirtualScreen> screen_;
  HWND window_ = 0;
  SDL_Window* shown_ = nullptr;
};

// Coordinates are relative to the SDL window. The zeroed event holds no pressed buttons, hence
// wParam 0; (30, 40) arrives as lParam 0x0028001E, y in the high word.
void PushMotion(Uint32 id, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 id, Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = id;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// A key as the window system reports it; `sdl_own` pushes only the event
// SDL makes by itself when the keyboard moves between its windows.
void PushKey(Uint32 id, SDL_Scancode scancode, SDL_Keycode sym, bool down, Uint16 mod = 0, bool sdl_own = false) {
  // A real key comes as two parts, the window system's report first and SDL's event after it.
  // Leaving out the first is what marks an event as SDL's own doing.
  if (!sdl_own) sdltest::PushSystemKey(down);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = id;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void PushText(Uint32 id, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = id;
  // The event is zeroed and the copy stops one byte short of the array, so the text stays
  // terminated; longer text is cut.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

// The event's data fields stay 0. A test of a move or resize therefore has to change the SDL
// window first, as the new place cannot be read from the event.
void PushWindowEvent(Uint32 id, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&e);
}

// One row of the table: `push` gets the SDL window's id, and `expected` is the complete log in
// order, so an empty list asserts that nothing arrives.
struct EventCase {
  const char* name;
  std::function<void(Uint32)> push;
  std::vector<Message> expected;
};

TEST_F(SdlEvents, PushedEventsArriveAsMessages) {
  // Rows run in order on the same window and keyboard state. In the row beyond ASCII the five
  // UTF-8 bytes are two characters, é and the euro sign, and give two WM_CHAR with their
  // Windows-1252 codes 0xE9 and 0x80, not one per byte.
  const std::vector<EventCase> cases = {
      {"motion in client coordinates", [](Uint32 id) { PushMotion(id, 30, 40); },
       {{WM_MOUSEMOVE, 0, MAKELONG(30, 40)}}},
      {"left click",
       [](Uint32 id) {
         // wParam tells which buttons are down after the event: MK_LBUTTON for the press, 0 for
         // the release.
         PushButton(id, SDL_BUTTON_LEFT, true, 5, 6);
         PushButton(id, SDL_BUTTON_LEFT, false, 5, 6);
       },
       {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 6)}, {WM_LBUTTONUP, 0, MAKELONG(5, 6)}}},
      {"right click",
       [](Uint32 id) {
         PushButton(id, SDL_BUTTON_RIGHT, true, 50, 60);
         PushButton(id, SDL_BUTTON_RIGHT, false, 50, 60);
       },
       {{WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(50, 60)}, {WM_RBUTTONUP, 0, MAKELONG(50, 60)}}},
      {"wheel in screen coordinates",
       [](Uint32 id) {
         SDL_Event e{};
         e.type = SDL_MOUSEWHEEL;
         e.wheel.windowID = id;
         // One notch up becomes WHEEL_DELTA, 120, in the high word of wParam. Unlike the other
         // mouse messages the position is on the screen: 100 + 30 and 100 + 40 give (130, 140).
         e.wheel.y = 1;
         e.wheel.mouseX = 30;
         e.wheel.mouseY = 40;
         SDL_PushEvent(&e);
       },
       {{WM_MOUSEWHEEL, MAKELONG(0, WHEEL_DELTA), MAKELONG(kLeft + 30, kTop + 40)}}},
      {"a letter typed once, not once per key and once per text",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_A, SDLK_a, true);
         // Both the key and the text could yield a character; the log must hold a single WM_CHAR,
         // between press and release.
         PushText(id, "a");
         PushKey(id, SDL_SCANCODE_A, SDLK_a, false);
       },
       {{WM_KEYDOWN, 'A', kAnyLParam}, {WM_CHAR, 'a', kAnyLParam}, {WM_KEYUP, 'A', kAnyLParam}}},
      {"shifted letter",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT);
         PushKey(id, SDL_SCANCODE_B, SDLK_b, true, KMOD_LSHIFT);
         PushText(id, "B");
         PushKey(id, SDL_SCANCODE_B, SDLK_b, false, KMOD_LSHIFT);
         // The modifier state is already empty when Shift itself is let go. The key messages carry
         // 'B' as a virtual key; the character's case comes from the text event.
         PushKey(id, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
       },
       {{WM_KEYDOWN, VK_SHIFT, kAnyLParam},
        {WM_KEYDOWN, 'B', kAnyLParam},
        {WM_CHAR, 'B', kAnyLParam},
        {WM_KEYUP, 'B', kAnyLParam},
        {WM_KEYUP, VK_SHIFT, kAnyLParam}}},
      {"SDL's own release and press as the keyboard moves between its windows are no input",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL);
         // This release and the press below have no system report, so neither may be logged and
         // Ctrl counts as held throughout. S then gives the control character 0x53 - 0x40 = 0x13.
         // In lParam 0x00110001 the low word is the repeat count 1 and the next byte holds
         // VK_CONTROL, 0x11; bit 30 is clear, a first press.
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false, 0, true);
         PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
         PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL, true);
         PushKey(id, SDL_SCANCODE_S, SDLK_s, true, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_S, SDLK_s, false, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false);
       },
       {{WM_KEYDOWN, VK_CONTROL, 0x00110001},
        {WM_KEYDOWN, 'S', 0x00530001},
        {WM_CHAR, 0x13, kAnyLParam},
        {WM_KEYUP, 'S', kAnyLParam},
        {WM_KEYUP, VK_CONTROL, kAnyLParam}}},
      {"a release SDL keeps to itself, the key already let go on its own, still releases it",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false, 0, true);
         // The system's report alone, with no SDL event: SDL already considers the key up and
         // stays silent. The WM_KEYUP has to come from this report.
         sdltest::PushSystemKey(false);
       },
       {{WM_KEYDOWN, VK_CONTROL, kAnyLParam}, {WM_KEYUP, VK_CONTROL, kAnyLParam}}},
      {"Alt held across SDL's own release and press: the letter still comes with Alt",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
         // Had this release counted, X would arrive as WM_KEYDOWN. The expected 0x20580001 is
         // repeat count 1, 'X' (0x58) in the next byte and bit 29, set while Alt is down.
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, false, 0, true);
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT, true);
         PushKey(id, SDL_SCANCODE_X, SDLK_x, true, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_X, SDLK_x, false, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, false);
       },
       {{WM_SYSKEYDOWN, VK_MENU, 0x20120001},
        {WM_SYSKEYDOWN, 'X', 0x20580001},
        {WM_SYSKEYUP, 'X', kAnyLParam},
        {WM_SYSKEYUP, VK_MENU, kAnyLParam}}},
      {"keys read by a poll of the keyboard in long work keep their order: Alt+F4 after Ctrl+S closes",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_S, SDLK_s, true, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_S, SDLK_s, false, KMOD_LCTRL);
         PushKey(id, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false);
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_F4, SDLK_F4, true, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_F4, SDLK_F4, false, KMOD_LALT);
         PushKey(id, SDL_SCANCODE_LALT, SDLK_LALT, false);
         // The poll reads the whole queue before a message is handled. By then the keys are up
         // again, so F4 can find its Alt only if the order of the events is kept. WM_CLOSE follows
         // from the default handling of F4's press and so precedes its release.
         GetAsyncKeyState(VK_ESCAPE);
       },
       {{WM_KEYDOWN, VK_CONTROL, kAnyLParam},
        {WM_KEYDOWN, 'S', kAnyLParam},
        {WM_CHAR, 0x13, kAnyLParam},
        {WM_KEYUP, 'S', kAnyLParam},
        {WM_KEYUP, VK_CONTROL, kAnyLParam},
        {WM_SYSKEYDOWN, VK_MENU, kAnyLParam},
        {WM_SYSKEYDOWN, VK_F4, kAnyLParam},
        {WM_CLOSE, 0, 0},
        {WM_SYSKEYUP, VK_F4, kAnyLParam},
        {WM_SYSKEYUP, VK_MENU, kAnyLParam}}},
      {"text read by a poll of the keyboard stays with its key: a blank typed before Tab is typed once",
       [](Uint32 id) {
         PushKey(id, SDL_SCANCODE_SPACE, SDLK_SPACE, true);
         PushText(id, " ");
         PushKey(id, SDL_SCANCODE_SPACE, SDLK_SPACE, false);
         PushKey(id, SDL_SCANCODE_TAB, SDLK_TAB, true);
         PushKey(id, SDL_SCANCODE_TAB, SDLK_TAB, false);
         // The poll takes in the blank's text together with the Tab after it. The text must still
         // be matched to the space key: a mismatch would show as a second blank or a blank in the
         // wrong place.
         GetAsyncKeyState(VK_ESCAPE);
       },
       {{WM_KEYDOWN, VK_SPACE, kAnyLParam},
        {WM_CHAR, ' ', kAnyLParam},
        {WM_KEYUP, VK_SPACE, kAnyLParam},
        {WM_KEYDOWN, VK_TAB, kAnyLParam},
        {WM_CHAR, '\t', kAnyLParam},
        {WM_KEYUP, VK_TAB, kAnyLParam}}},
      {"function and arrow keys",
       [](Uint32 id) {
         // Keys without a text event: a WM_CHAR here would break the count.
         PushKey(id, SDL_SCANCODE_F5, SDLK_F5, true);
         PushKey(id, SDL_SCANCODE_LEFT, SDLK_LEFT, true);
       },
       {{WM_KEYDOWN, VK_F5, kAnyLParam}, {WM_KEYDOWN, VK_LEFT, kAnyLParam}}},
      {"text beyond ASCII in the ANSI code page", [](Uint32 id) { PushText(id, "\xC3\xA9\xE2\x82\xAC"); },
       {{WM_CHAR, 0xE9, kAnyLParam}, {WM_CHAR, 0x80, kAnyLParam}}},
      {"closing the SDL window", [](Uint32 id) { PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE); }, {{WM_CLOSE, 0, 0}}},
      {"quitting closes the top-level windows",
       [](Uint32) {
         // A quit event names no window, so the id is ignored and the close has to be passed on to
         // the top-level window.
         SDL_Event e{};
         e.type = SDL_QUIT;
         SDL_PushEvent(&e);
       },
       {{WM_CLOSE, 0, 0}}},
      {"events of unknown windows are dropped", [](Uint32 id) { PushMotion(id + 1000, 1, 1); }, {}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    c.push(Id());
    Pump();
    // A fatal check, because the loop below indexes the log by the expected length. It also ends
    // the test, so later rows do not run after a wrong count.
    ASSERT_EQ(Log().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(Log()[i].message, c.expected[i].message) << i;
      EXPECT_EQ(Log()[i].wParam, c.expected[i].wParam) << i;
      if (c.expected[i].lParam != kAnyLParam) {
        EXPECT_EQ(Log()[i].lParam, c.expected[i].lParam) << i;
      }
    }
  }
}

TEST_F(SdlEvents, MovesAndResizesDoneOutsideReachTheWindow) {
  SDL_SetWindowPosition(shown_, 260, 210);
  // Tells the layer of a move it did not make. The event carries no coordinates, so (260, 210) has
  // to be read from the SDL window.
  PushWindowEvent(Id(), SDL_WINDOWEVENT_MOVED);
  Pump();
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 260);
  EXPECT_EQ(r.top, 210);
  EXPECT_EQ(r.right - r.left, kWidth);

  SDL_SetWindowSize(shown_, 240, 170);
  PushWindowEvent(Id(), SDL_WINDOWEVENT_SIZE_CHANGED);
  Pump();
  GetWindowRect(window_, &r);
  // A resize must leave the position from the first half alone.
  EXPECT_EQ(r.left, 260);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 170);
}

TEST_F(SdlEvents, MovesMadeByTheLayerMoveTheRealWindow) {
  // The opposite direction: the layer moves and SDL is asked. SWP_NOZORDER makes the second
  // argument meaningless.
  SetWindowPos(window_, 0, 40, 50, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(shown_, &x, &y);
  SDL_GetWindowSize(shown_, &width, &height);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 90);
  RECT r;
  // Asked again after the pump, since SDL reports the move back as events and these must not shift
  // the layer's own rectangle.
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right - r.left, 120);
}

TEST_F(SdlEvents, HidingAndShowingReachTheRealWindow) {
  EXPECT_TRUE(SDL_GetWindowFlags(shown_) & SDL_WINDOW_SHOWN);
  ShowWindow(window_, SW_HIDE);
  Pump();
  EXPECT_TRUE(SDL_GetWindowFlags(shown_) & SDL_WINDOW_HIDDEN);
  // Shows without activating, so the visible state is tested apart from the focus.
  ShowWindow(window_, SW_SHOWNA);
  Pump();
  EXPECT_TRUE(SDL_GetWindowFlags(shown_) & SDL_WINDOW_SHOWN);
  EXPECT_FALSE(SDL_GetWindowFlags(shown_) & SDL_WINDOW_HIDDEN);
}

// The names of the X windows, as another program reads them.
std::vector<std::string> XWindowNames() {
  // The pattern "." matches windows whose name has at least one character. Errors are discarded
  // because a window can go between the search and the question for its name.
  std::istringstream lines(qndtest::CommandOutput(
      "for w in $(xdotool search --name . 2>/dev/null); do xdotool getwindowname $w 2>/dev/null; done"));
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  return names;
}

// Compares whole names, where xdotool's own search would also accept a part of one.
bool XWindowNamed(const std::string& title) {
  const std::vector<std::string> names = XWindowNames();
  return std::find(names.begin(), names.end(), title) != names.end();
}

TEST_F(SdlEvents, TitleChangesReachTheXWindow) {
  QND_REQUIRE_PROGRAMS("xdotool");
  ASSERT_TRUE(XWindowNamed("SdlEvents"));
  // Of the same class as the top-level window, so that a row can check that a child's text does
  // not become the title.
  const HWND child = CreateWindowExA(0, "SdlEventsRecorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, window_, 0, 0,
                                     nullptr);
  ASSERT_TRUE(child);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string title;  // what the X window is called afterwards, in UTF-8
  };
  const std::vector<Case> cases = {
      {"changed while shown", [&] { SetWindowTextA(window_, "Zeltran 3D TORVEX! - Sample.3dt"); },
       "Zeltran 3D TORVEX! - Sample.3dt"},
      {"changed again", [&] { SetWindowTextA(window_, "Zeltran 3D TORVEX! - Other.3dt"); },
       "Zeltran 3D TORVEX! - Other.3dt"},
      {"beyond ASCII", [&] { SetWindowTextA(window_, "Caf\xE9 \x80"); }, "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"a child's text leaves it alone", [&] { SetWindowTextA(child, "Child"); }, "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"changed while hidden, then shown",
       [&] {
         // The text changes while there is no visible window to carry it; it has to be in place
         // once the window shows again.
         ShowWindow(window_, SW_HIDE);
         SetWindowTextA(window_, "Shown Again");
         ShowWindow(window_, SW_SHOWNA);
       },
       "Shown Again"},
  };
  std::string before = "SdlEvents";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    Pump();
    EXPECT_STREQ(SDL_GetWindowTitle(shown_), c.title.c_str());
    EXPECT_TRUE(XWindowNamed(c.title));
    // The old name must be gone, except after the child's row, where the title is meant to stay
    // the same.
    if (before != c.title) {
      EXPECT_FALSE(XWindowNamed(before));
    }
    before = c.title;
  }
  EXPECT_FALSE(XWindowNamed("Child"));
}

TEST_F(SdlEvents, KeysFollowTheWindowActivatedAfterAnotherCloses) {
  QND_REQUIRE_PROGRAMS("xdotool");
  const HWND other = CreateWindowExA(0, "SdlEventsRecorder", "SdlOther", WS_POPUP | WS_VISIBLE, 500, 400, 120, 90, 0,
                                     0, 0, nullptr);
  ASSERT_TRUE(other);
  // Moves the X focus to the second window, checked below, so that destroying it really takes the
  // keyboard away from the program's active window.
  SetFocus(other);
  Pump();
  EXPECT_EQ(OutputWhilePumping("xdotool getwindowfocus getwindowname"), "SdlOther\n");
  DestroyWindow(other);
  Pump();
  // The click has to activate the remaining window and bring the X focus along; the key sent later
  // goes through the X server to whichever window holds that focus.
  PushButton(Id(), SDL_BUTTON_LEFT, true, 10, 10);
  PushButton(Id(), SDL_BUTTON_LEFT, false, 10, 10);
  Pump();
  EXPECT_EQ(GetActiveWindow(), window_);
  EXPECT_EQ(OutputWhilePumping("xdotool getwindowfocus getwindowname"), "SdlEvents\n");
  Log().clear();
  OutputWhilePumping("xdotool key x; echo sent");
  Pump();
  // Looks for the one press rather than an exact log, because a real key also brings its character
  // and release.
  const bool arrived = std::any_of(Log().begin(), Log().end(),
                                   [](const Message& m) { return m.message == WM_KEYDOWN && m.wParam == 'X'; });
  EXPECT_TRUE(arrived);
}

// SDL gives the X input focus to each window it maps when no window manager
// runs; a menu or a drop-down list shown without activation leaves the
// keyboard with the active window, while it shows and once it goes.
TEST_F(SdlEvents, WindowsShownWithoutActivationLeaveTheKeyboardWithTheActiveOne) {
  QND_REQUIRE_PROGRAMS("xdotool");
  EXPECT_EQ(OutputWhilePumping("xdotool getwindowfocus getwindowname"), "SdlEvents\n");
  // Created without WS_VISIBLE, so that the first step is what shows it.
  const HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "SdlEventsRecorder", "SdlPopup", WS_POPUP, 120,
                                     180, 90, 60, window_, 0, 0, nullptr);
  ASSERT_TRUE(popup);
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  // The steps build on each other and run in this order; the last one destroys the popup, so
  // nothing may use it afterwards.
  const std::vector<Step> steps = {
      {"shown", [&] { ShowWindow(popup, SW_SHOWNOACTIVATE); }},
      {"hidden", [&] { ShowWindow(popup, SW_HIDE); }},
      {"shown again",
       [&] { SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE); }},
      {"destroyed while shown", [&] { DestroyWindow(popup); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Pump();
    EXPECT_EQ(GetActiveWindow(), window_);
    EXPECT_EQ(OutputWhilePumping("xdotool getwindowfocus getwindowname"), "SdlEvents\n");
  }
  // The focus name alone does not prove that keys arrive, so a real key is sent once the popup is
  // gone.
  Log().clear();
  OutputWhilePumping("xdotool key x; echo sent");
  Pump();
  EXPECT_TRUE(std::any_of(Log().begin(), Log().end(),
                          [](const Message& m) { return m.message == WM_KEYDOWN && m.wParam == 'X'; }));
}

// Without a window manager the X input focus goes to each window SDL maps
// and SDL lets go of every held key when one of its windows loses it: a key
// held while menus come and go or another window of the program is
// activated stays held, with no release and no second press; once a window
// that is not the layer's takes the keyboard, it is let go.
TEST_F(SdlEvents, AKeyHeldStaysHeldWhileTheKeyboardStaysWithTheLayersWindows) {
  QND_REQUIRE_PROGRAMS("xdotool");
  const HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "SdlEventsRecorder", "SdlPopup", WS_POPUP, 120,
                                     180, 90, 60, window_, 0, 0, nullptr);
  const HWND other = CreateWindowExA(0, "SdlEventsRecorder", "SdlOther", WS_POPUP | WS_VISIBLE, 500, 400, 120, 90, 0,
                                     0, 0, nullptr);
  ASSERT_TRUE(popup && other);
  // The second window was created visible after the first and may have taken the activation.
  SetFocus(window_);
  Pump();
  // A real press on the X server, which keeps the key down until the keyup near the end.
  OutputWhilePumping("xdotool keydown ctrl; echo sent");
  Pump();
  // The top bit of the result means down, which makes the 16-bit value negative; 0 or more means
  // up.
  ASSERT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  // Cleared after the press, so that a message for Ctrl found later is a release or a second
  // press.
  Log().clear();
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  Pump();
  DestroyWindow(popup);
  Pump();
  SetFocus(other);
  Pump();
  SetFocus(window_);
  Pump();
  EXPECT_EQ(OutputWhilePumping("xdotool getwindowfocus getwindowname"), "SdlEvents\n");
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_TRUE(std::none_of(Log().begin(), Log().end(), [](const Message& m) { return m.wParam == VK_CONTROL; }));

  // Made by SDL directly and not by CreateWindowExA, so the layer has no window of its own for it.
  SDL_Window* foreign = SDL_CreateWindow("Foreign", 700, 500, 60, 40, 0);
  ASSERT_TRUE(foreign);
  OutputWhilePumping("xdotool search --name '^Foreign$' windowfocus --sync; echo sent");
  // The loss of focus arrives some time after the command; up to 20 pumps, at least a second, are
  // allowed for the release.
  for (int i = 0; i < 20 && GetAsyncKeyState(VK_CONTROL) < 0; ++i) Pump();
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
  // The X server still holds the key although the layer let it go. Left down, it would disturb
  // later tests on the same screen.
  OutputWhilePumping("xdotool keyup ctrl; echo sent");
  SDL_DestroyWindow(foreign);
  DestroyWindow(other);
  SetFocus(window_);
  Pump();
}

TEST_F(SdlEvents, SurfacesOfOtherDepthsAreConvertedOnTheWay) {
  // Set before the window is created, so that its surface gets 16 bits per pixel while the SDL
  // surface keeps 32.
  ASSERT_TRUE(platform::gdi::SetScreenFormat(1024, 768, 16, true));
  HWND deep = CreateWindowExA(0, "SdlEventsRecorder", "SdlDepth16", WS_POPUP | WS_VISIBLE, 400, 300, 64, 48, 0, 0, 0,
                              nullptr);
  ASSERT_TRUE(deep);
  Pump();
  // Two points inside the filled rectangle, (31, 47) being its last pixel as right and bottom are
  // exclusive, and one to its right on the background.
  const POINT points[] = {{5, 5}, {31, 47}, {40, 10}};
  COLORREF painted[3];
  HDC dc = GetDC(deep);
  const RECT left{0, 0, 32, 48};
  HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
  FillRect(dc, &left, brush);
  DeleteObject(brush);
  // The expected colours are read back instead of taken from RGB(200, 100, 50), because a 16-bit
  // surface may round them.
  for (int i = 0; i < 3; ++i) painted[i] = GetPixel(dc, points[i].x, points[i].y);
  ReleaseDC(deep, dc);
  Pump();
  SDL_Window* shown = ShownWindow("SdlDepth16");
  ASSERT_TRUE(shown);
  SDL_Surface* target = SDL_GetWindowSurface(shown);
  ASSERT_TRUE(target);
  // The address below counts 4 bytes per pixel, so another layout has to stop the test here.
  ASSERT_EQ(target->format->BytesPerPixel, 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Uint32 value;
    // Rows are `pitch` bytes apart, which can be more than the width times 4.
    std::memcpy(&value, static_cast<const Uint8*>(target->pixels) + points[i].y * target->pitch + points[i].x * 4,
                sizeof value);
    Uint8 r, g, b;
    SDL_GetRGB(value, target->format, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), painted[i]);
  }
  // Without a difference between fill and background, a surface of one colour could pass the
  // comparisons above.
  EXPECT_NE(painted[0], painted[2]);
  DestroyWindow(deep);
  // The format belongs to the shared backend; later tests expect 32 bits again.
  platform::gdi::SetScreenFormat(1024, 768, 32);
}

TEST_F(SdlEvents, ScreenSizeComesFromTheDisplay) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(platform::display::Current().screen_depth(), 32);
}

// One inner list per WM_DROPFILES: the paths in order, then the drop point as "x,y". Two messages
// for one drop would show as two lists.
std::vector<std::vector<std::string>>& Drops() {
  static std::vector<std::vector<std::string>> drops;
  return drops;
}

LRESULT CALLBACK DropRecorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DROPFILES) return DefWindowProcA(hwnd, message, wParam, lParam);
  const HDROP drop = static_cast<HDROP>(wParam);
  std::vector<std::string> paths;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  for (UINT i = 0; i < DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0); ++i) {
    char path[MAX_PATH]{};
    DragQueryFileA(drop, i, path, sizeof path);
    paths.emplace_back(path);
  }
  POINT at{};
  DragQueryPoint(drop, &at);
  paths.push_back(std::to_string(at.x) + "," + std::to_string(at.y));
  // Releases the drop's memory, so names and point have to be read before it.
  DragFinish(drop);
  Drops().push_back(paths);
  return 0;
}

void PushDrop(Uint32 type, Uint32 id, const char* file = nullptr) {
  SDL_Event e{};
  e.type = type;
  e.drop.windowID = id;
  // The receiver of a drop event frees the name with SDL_free, so it needs a copy from SDL's
  // allocator and not the literal. Begin and complete carry no name.
  e.drop.file = file ? SDL_strdup(file) : nullptr;
  SDL_PushEvent(&e);
}

TEST_F(SdlEvents, TheFilesOfOneDesktopDropArriveAsOneDropFilesMessage) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DropRecorder;
  wc.lpszClassName = "SdlDropRecorder";
  RegisterClassA(&wc);
  const HWND target = CreateWindowExA(WS_EX_ACCEPTFILES, "SdlDropRecorder", "SdlDrop", WS_POPUP | WS_VISIBLE, 400, 300,
                                      200, 150, 0, 0, 0, nullptr);
  ASSERT_TRUE(target);
  Pump();
  SDL_Window* shown = ShownWindow("SdlDrop");
  ASSERT_TRUE(shown);
  // The pushed events hold no position, so the drop point comes from the pointer: (450, 340) less
  // the window's corner (400, 300) is the expected "50,40".
  SDL_WarpMouseGlobal(450, 340);
  Pump();
  Drops().clear();
  const Uint32 id = SDL_GetWindowID(shown);
  PushDrop(SDL_DROPBEGIN, id);
  PushDrop(SDL_DROPFILE, id, "/tmp/first.qsd");
  // A file URI next to a plain path: the scheme goes and %20 becomes a blank. Both come out as
  // paths on drive C with backslashes.
  PushDrop(SDL_DROPFILE, id, "file:///tmp/second%20one.qsd");
  PushDrop(SDL_DROPCOMPLETE, id);
  Pump();
  const std::vector<std::vector<std::string>> expected{{"C:\\tmp\\first.qsd", "C:\\tmp\\second one.qsd", "50,40"}};
  EXPECT_EQ(Drops(), expected);
  DestroyWindow(target);
}

TEST_F(SdlEvents, TextCrossesTheDesktopClipboardAsUtf8) {
  QND_REQUIRE_PROGRAMS("xclip");
  ASSERT_TRUE(OpenClipboard(window_));
  EmptyClipboard();
  const char copied[] = "caf\xE9 copied";
  // The size includes the terminating zero that CF_TEXT needs, and clipboard data has to be a
  // movable block. Once SetClipboardData succeeds the block belongs to the clipboard and must not
  // be freed here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof copied);
  std::memcpy(GlobalLock(block), copied, sizeof copied);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  // xclip asks this program for the text, so the thread has to keep pumping while the command
  // runs. The single byte 0xE9 comes out as C3 A9.
  EXPECT_EQ(OutputWhilePumping("xclip -o -selection clipboard"), "caf\xC3\xA9 copied");

  // xclip stays in the background to serve the selection. Its output is redirected so that it does
  // not hold the pipe open that CommandOutput reads.
  qndtest::CommandOutput("printf 'caf\xC3\xA9' | xclip -i -selection clipboard >/dev/null 2>&1");
  Pump();
  ASSERT_TRUE(OpenClipboard(window_));
  const HANDLE pasted = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(pasted);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(pasted)), "caf\xE9");
  GlobalUnlock(pasted);
  CloseClipboard();
}

}  // namespace
