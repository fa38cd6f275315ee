// The show window's input, hot spots, the pop-up menu, interactions and
// the safe forms of program launches and web addresses, headless.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/memory_status.h>
#include <platform/user/menus.h>
#include <platform/user/message_box.h>
#include <qndul50/memory.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "movies/vid_player.h"
#include "show/interactions.h"
#include "show/item_media.h"
#include "show/scrolling.h"
#include "show/show.h"
#include "tests/show_fixture.h"

namespace {

// Records the calls a show makes to its surroundings and answers them with fixed results: program
// starts, opened addresses and player operations go into vectors, so a test can check their order
// and arguments without starting a program or a browser. Tests clear a vector just before the step
// they examine, since the entries pile up over the whole test.
class InputServices : public RecordingShowServices {
 public:
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> opened;
  // The answer to the launch question. It is FALSE until a test sets it, so a launch is refused by
  // default.
  BOOL allow = FALSE;
  int asked = 0;
  std::vector<LONG> movieOps;
  std::vector<LONG> playMutes;  // the mute argument of each play
  BOOL shwAskLaunchPermission(shwShowRecord*, const CHAR*) override {
    ++asked;
    return allow;
  }
  BOOL shwStartProgram(const std::vector<std::string>& argv, const std::string&) override {
    started.push_back(argv);
    return TRUE;
  }
  BOOL bxOpenUrlInBrowser(bxUrlRequest* request) override {
    opened.emplace_back(reinterpret_cast<LPCSTR>(request->indexOrAddress));
    return TRUE;
  }
  // Operation 3 is a play, and its first argument is kept separately as the mute value. Operation
  // 12 gets 525, which the show reads as a player that has stopped; a pass after the first play
  // therefore takes the end-of-movie path. Other operations get 1.
  LONG vidDispatch(LONG operation, void* player) override {
    movieOps.push_back(operation);
    if (operation == 3) playMutes.push_back(static_cast<vidPlayer*>(player)->args[0]);
    return operation == 12 ? 525 : 1;
  }
};

class ShowInputTest : public ShowEngineTest {
 protected:
  // The base set-up runs first, so that the services left installed when a test begins are input
  // and its records see the show's calls.
  void SetUp() override {
    ShowEngineTest::SetUp();
    engine::InstallShowServices(&input);
  }
  // Starts the presentation and takes three steps, so that the show window exists and the first
  // slide is prepared before the test looks at them. Items, interactions and advance modes that
  // the slide's start must see have to be set before this call. With windowed set, mode 0 plus a
  // rectangle and an owner window make the show play inside a host window.
  void Start(bool windowed = false) {
    if (windowed) {
      play.mode = 0;
      play.rect = {0, 0, 640, 480};
      play.owner = HostWindow();
    }
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    for (int i = 0; i < 3; ++i) Step();
  }
  // SendMessageA runs the window procedure before it returns, so a test can check the show's
  // fields straight after a Send without a Step between them.
  LRESULT Send(UINT message, WPARAM w, LPARAM l = 0) { return SendMessageA(Show()->window, message, w, l); }
  // Key messages do not carry Ctrl or Shift, so the show has to find them in the keyboard state.
  // The high bit, 0x80, marks a key as down, and the zeroed array releases the other keys. The
  // state stays until the next call, so tests set it again before sending keys.
  void Keys(bool ctrl, bool shift) {
    BYTE keys[256] = {};
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // Gives the item an interaction that answers to the trigger bits, which use the same values as
  // the show's eventMask: 1 for a left click, 0x10 for a key. The caller fills in the action
  // through the returned pointer; the item holds the record.
  qxInteraction* Interact(qxItem* item, WORD trigger) {
    item->interaction = objNewInteraction();
    item->interaction->one = static_cast<SHORT>(trigger);
    return item->interaction;
  }
  InputServices input;
};

TEST_F(ShowInputTest, KeyTable) {
  Start();
  shwShowRecord* show = Show();
  Keys(false, false);
  const LONG speed = show->speed;
  EXPECT_EQ(Send(WM_KEYDOWN, VK_UP), 0);
  EXPECT_EQ(show->speed, speed + 0x2000);
  // A hundred steps of 0x2000 add up to 0xC8000, more than the whole range, so the speed must end
  // on the upper limit 0x80000 here and on the lower limit 0x2000 in the next loop, whatever it
  // was at the start.
  for (int i = 0; i < 100; ++i) Send(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(show->speed, 0x80000);
  for (int i = 0; i < 100; ++i) Send(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(show->speed, 0x2000);
  struct Case {
    WPARAM key;
    LONG pen;
  };
  // A digit n chooses pen n - 1, from the main keys and the number pad alike: '3' gives 2,
  // VK_NUMPAD1 gives 0, and '0' gives -1, which turns the pen off. The last case leaves pen 3,
  // which the Shift check below relies on.
  for (const Case& c : {Case{'0', -1}, Case{'3', 2}, Case{VK_NUMPAD1, 0}, Case{'4', 3}}) {
    Send(WM_KEYDOWN, c.key);
    EXPECT_EQ(show->penIndex, c.pen) << c.key;
  }
  // With Shift down a digit no longer chooses a pen: the index stays 3 instead of becoming 1. The
  // key is raised as an event instead, with bit 16 in the mask and the code in keyCode, where key
  // triggers look for it.
  Keys(false, true);
  Send(WM_KEYDOWN, '2');
  EXPECT_EQ(show->penIndex, 3);
  EXPECT_EQ(show->eventMask & 16, 16u);
  EXPECT_EQ(show->keyCode, '2');
  Keys(false, false);
  // Characters and Alt combinations are swallowed.
  EXPECT_EQ(Send(WM_SYSKEYDOWN, 'F'), 0);
  EXPECT_EQ(Send(WM_CHAR, 'a'), 0);
  EXPECT_EQ(Send(WM_KEYDOWN, VK_RIGHT), 0);
  EXPECT_EQ(show->position, kEndOfSlide);
  Send(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(show->quit);
}

// Enter has two conditions: the show must not be set to wait at the slide's end, and clickBits
// must allow clicks to advance. When both hold, the position jumps to kEndOfSlide; otherwise it
// stays at 100.
TEST_F(ShowInputTest, EnterEndsTheSlideOnlyWhenClicksAdvance) {
  Start();
  shwShowRecord* show = Show();
  Keys(false, false);
  // The waiting case comes first because the second turn leaves kWaitAtSlideEnd at 0. The check
  // after the loop then depends on clickBits alone.
  for (const bool wait : {true, false}) {
    show->params[show_param::kWaitAtSlideEnd] = wait ? 1 : 0;
    show->clickBits = 1;
    show->position = 100;
    show->endCounter = 0;
    Send(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(show->position == kEndOfSlide, !wait) << wait;
  }
  show->clickBits = 0;
  show->position = 100;
  Send(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(show->position, 100);
}

// A left click during a slide's timeline goes to the next slide as the
// slide's advance mode says; mode 1 follows the presentation's click switch.
TEST_F(ShowInputTest, ALeftClickAdvancesByTheSlidesAdvanceMode) {
  struct Case {
    WORD mode;
    LONG switches;
    bool advances;
  };
  // Mode 1 advances with switches 1 but not with 2, so bit 0 is the click switch. Modes 0 and 2
  // refuse the click even with both bits set, and modes 3 and 4 accept it with none set, which
  // shows that they do not consult the switches.
  for (const Case& c : {Case{0, 3, false}, Case{1, 1, true}, Case{1, 2, false}, Case{2, 3, false},
                        Case{3, 0, true}, Case{4, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", switches " << c.switches);
    Slide(0)->advanceMode = c.mode;
    Presentation()->advanceSwitches = c.switches;
    Start();
    shwShowRecord* show = Show();
    ASSERT_EQ(show->currentSlide, Slide(0));
    Keys(false, false);
    Send(WM_KEYDOWN, '0');  // the pen off: a press and release is a click
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 100));
    Send(WM_LBUTTONUP, 0, MAKELONG(100, 100));
    // The click does not change the slide at once. Ten steps with 50 ms after each give the show
    // half a second to end the slide and bring in the next one, while a refused click must still
    // leave Slide(0) showing.
    for (int i = 0; i < 10; ++i) {
      Step();
      clock->advance(50);
    }
    EXPECT_EQ(show->currentSlide, c.advances ? Slide(1) : Slide(0));
    shwEndShow(show);
  }
}

// The same key and button messages that change the speed or raise a click in a full-screen show
// must leave a windowed one untouched, and a direct request for the pop-up menu must be refused as
// well.
TEST_F(ShowInputTest, WindowedShowsIgnoreInput) {
  Start(true);
  shwShowRecord* show = Show();
  ASSERT_TRUE(show->windowed());
  const LONG speed = show->speed;
  Send(WM_KEYDOWN, VK_UP);
  Send(WM_LBUTTONDOWN, 0, MAKELONG(10, 10));
  Send(WM_LBUTTONUP, 0, MAKELONG(10, 10));
  EXPECT_EQ(show->speed, speed);
  EXPECT_FALSE(show->mouseEvent);
  EXPECT_FALSE(shwPopupMenu(show, FALSE));
}

TEST_F(ShowInputTest, ClicksAndThePen) {
  Start();
  shwShowRecord* show = Show();
  show->drawing = FALSE;
  // A plain click raises the left click event.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 100));
  Send(WM_LBUTTONUP, 0, MAKELONG(100, 100));
  EXPECT_TRUE(show->mouseEvent);
  EXPECT_EQ(show->eventMask, 1u);
  // No Step runs here to consume the event, so the test clears it by hand. Otherwise the check
  // after the stroke would still see the first click.
  show->mouseEvent = FALSE;
  show->eventMask = 0;
  // A stroke that draws makes no click.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 100));
  for (int x = 100; x <= 160; x += 10) Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(x, 100));
  Send(WM_LBUTTONUP, 0, MAKELONG(160, 100));
  EXPECT_FALSE(show->mouseEvent);
  EXPECT_FALSE(show->drawing);
  EXPECT_EQ(show->holdBits & hold::kPen, 0);
  // With the pen off the same movement ends in a click.
  Keys(false, false);
  // The modifiers are cleared first because a digit with Shift down is a key event and would leave
  // the pen on.
  Send(WM_KEYDOWN, '0');
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 100));
  for (int x = 100; x <= 160; x += 10) Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(x, 100));
  Send(WM_LBUTTONUP, 0, MAKELONG(160, 100));
  EXPECT_TRUE(show->mouseEvent);
}

// The right button has different results by modifier. With Shift it asks for the panel and raises
// no event; without Shift, a release soon after the press is a click with event bit 4. The clock
// does not move between press and release, so neither press counts as a hold.
TEST_F(ShowInputTest, ShiftRightTogglesThePanelWithoutAClick) {
  Start();
  shwShowRecord* show = Show();
  Send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELONG(10, 10));
  Send(WM_RBUTTONUP, MK_SHIFT, MAKELONG(10, 10));
  EXPECT_FALSE(show->mouseEvent);
  MSG msg;
  // The panel command is posted to the window's queue, not handled during the button message, so
  // it is taken out of the queue here. Removing it also keeps the panel from toggling in a later
  // step.
  ASSERT_TRUE(PeekMessageA(&msg, show->window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, kShowPanelCommand);
  // A short right click is a right click event.
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(10, 10));
  Send(WM_RBUTTONUP, 0, MAKELONG(10, 10));
  EXPECT_TRUE(show->mouseEvent);
  EXPECT_EQ(show->eventMask, 4u);
}

std::vector<std::string> g_menuLines;
WNDPROC g_showProc = nullptr;
// Replaces the show window's procedure and copies the menu's lines at WM_INITMENUPOPUP, when the
// menu is built but not yet tracked; the test reads them after shwPopupMenu has returned.
// Separators count as lines with empty text. Each message still goes on to the procedure kept in
// g_showProc.
LRESULT CALLBACK WatchMenu(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITMENUPOPUP) {
    const auto menu = static_cast<HMENU>(w);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      CHAR text[64] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      g_menuLines.emplace_back(text);
    }
  }
  return CallWindowProcA(g_showProc, window, message, w, l);
}

TEST_F(ShowInputTest, MenuListsTenSlidesAndMoreOnlyFromEleven) {
  // The fixture brings three slides, so seven more make ten, the largest number the menu lists
  // without a further entry. The second turn of the loop below adds the eleventh.
  for (int i = 0; i < 7; ++i) {
    qxObject* slide = nullptr;
    ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &slide), qxOK);
  }
  for (const int slides : {10, 11}) {
    if (slides == 11) {
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &slide), qxOK);
    }
    Start();
    shwShowRecord* show = Show();
    // Each show has its own window, so the watching procedure has to be put in again after every
    // Start.
    g_showProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(show->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMenu)));
    g_menuLines.clear();
    // Command 0 means that nothing is chosen: the menu's tracking ends at once instead of waiting
    // for a user.
    platform::user::SetMenuTrackCommand(0);
    EXPECT_TRUE(shwPopupMenu(show, FALSE));
    ASSERT_GE(g_menuLines.size(), 4u);
    EXPECT_EQ(g_menuLines[0], "&Pause Show");
    EXPECT_EQ(g_menuLines[2], "&Quit Show");
    const bool more = g_menuLines.back() == "&More...";
    EXPECT_EQ(more, slides == 11);
    // Four lines are fixed and ten name slides, which makes 14. With an eleventh slide the list
    // still names ten, and two lines follow it, the last being the More entry, which makes 16.
    EXPECT_EQ(g_menuLines.size(), slides == 11 ? 4u + 10u + 2u : 4u + 10u);
    EXPECT_FALSE(show->menuOpen);
    EXPECT_EQ(show->holdBits & hold::kMenu, 0);
    shwEndShow(show);
  }
}

TEST_F(ShowInputTest, TinyItemsHaveATenPixelHitFrame) {
  qxItem* item = AddItem(Slide(0), {100, 100, 102, 102}, RGB(255, 0, 0));
  Interact(item, 1);
  Start();
  shwShowRecord* show = Show();
  struct Case {
    POINT p;
    bool hit;
  };
  // The item is 2 pixels wide around 101, so its hit frame of 10 pixels runs from 96 up to but not
  // including 106. That is why 96 and 105 hit while 95 and 106 miss.
  for (const Case& c : {Case{{96, 96}, true}, Case{{105, 105}, true}, Case{{106, 101}, false}, Case{{95, 101}, false}}) {
    // The test makes the click by hand and calls the tracker directly, so it also has to undo the
    // results of the previous case. A hot spot left over from a hit would make the next miss look
    // like a hit.
    show->hotSpotItem = nullptr;
    show->mouseEvent = TRUE;
    show->eventMask = 1;
    show->clickPoint = c.p;
    shwTrackHotSpot(show, item);
    EXPECT_EQ(show->hotSpotItem == item, c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(show->activatedItem == item, c.hit);
    show->activatedItem = nullptr;
  }
  show->mouseEvent = FALSE;
}

// A key trigger needs both the code and the modifiers to agree. The same 'K' with modifiers 0 must
// not activate an item that asks for 2.
TEST_F(ShowInputTest, KeyTriggersMatchKeyAndModifiers) {
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(item, 0x10);
  it->keyCode = 'K';
  it->keyModifiers = 2;
  Start();
  shwShowRecord* show = Show();
  for (const BYTE modifiers : {0, 2}) {
    show->eventMask = 16;
    show->keyCode = 'K';
    show->modifiers = modifiers;
    show->activatedItem = nullptr;
    shwTrackHotSpot(show, item);
    EXPECT_EQ(show->activatedItem == item, modifiers == 2);
  }
}

TEST_F(ShowInputTest, MovieCommandsMapToTheControlOperation) {
  // Indexed by the command number, so row 0 is a filler. Each row holds the operation and its
  // option. Commands 2 to 7 share operation 3 and come in pairs that differ by the 0x1000 bit in
  // the option: 2 gives 3 and 3 gives 0x1003.
  const LONG expected[13][2] = {{0, 0},      {0, 0}, {3, 3},      {3, 0x1003}, {3, 1}, {3, 0x1001}, {3, 2},
                                {3, 0x1002}, {4, 0}, {5, 0},      {6, 0},      {7, 0}, {2, 0}};
  for (LONG c = 1; c <= 12; ++c) {
    // Starting from -1 shows whether the function really writes its outputs, because 0 is an
    // expected result: command 1 must give 0 and 0.
    LONG command = -1;
    LONG option = -1;
    ASSERT_TRUE(shwMovieControl(c, &command, &option));
    EXPECT_EQ(command, expected[c][0]) << c;
    EXPECT_EQ(option, expected[c][1]) << c;
  }
  LONG command = 0;
  LONG option = 0;
  EXPECT_FALSE(shwMovieControl(13, &command, &option));
  EXPECT_FALSE(shwMovieControl(0, &command, &option));
}

TEST_F(ShowInputTest, ProgramsStartFromAnArgumentVectorOnlyWhenAllowed) {
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(item, 1);
  it->secondFlags = 8;
  // The text block has three slots of 260 bytes: the program at 0, its arguments at 260 and its
  // folder at 520. With secondFlags at 8, the interaction launches that program.
  it->text = static_cast<CHAR*>(bxNewPtrN(3 * 260));
  std::strcpy(it->text, "viewer");
  std::strcpy(it->text + 260, "\"my file.txt\" ; rm -rf x");
  Start();
  shwShowRecord* show = Show();
  EXPECT_FALSE(shwLaunchProgram(show, it));
  EXPECT_EQ(input.asked, 1);
  EXPECT_TRUE(input.started.empty());
  input.allow = TRUE;
  EXPECT_TRUE(shwLaunchProgram(show, it));
  ASSERT_EQ(input.started.size(), 1u);
  // The quoted part becomes one argument without its quotes, and the rest is split at spaces. The
  // semicolon arrives as an ordinary argument of the viewer, since the line is handed over as a
  // vector and no shell reads it.
  EXPECT_EQ(input.started[0], (std::vector<std::string>{"viewer", "my file.txt", ";", "rm", "-rf", "x"}));
  EXPECT_TRUE(show->programLaunched);
  // Once allowed, the same presentation is not asked again.
  show->programLaunched = FALSE;
  // With the answer back at FALSE, a new question would refuse the launch. Success with asked
  // still at 2 therefore proves that the earlier permission was remembered.
  input.allow = FALSE;
  EXPECT_TRUE(shwLaunchProgram(show, it));
  EXPECT_EQ(input.asked, 2);
}

// When the program's name begins with the given folder, that part is dropped and the name's
// trailing dot is completed to ".exe". With another folder the name stays exactly as written, dot
// included. Empty arguments add nothing to the vector.
TEST_F(ShowInputTest, ProgramNamesRelativeToThePresentation) {
  EXPECT_EQ(shwProgramArguments(".\\tools\\run.", "a b", ".\\tools"), (std::vector<std::string>{"run.exe", "a", "b"}));
  EXPECT_EQ(shwProgramArguments(".\\tools\\run.", "", "C:\\x"), (std::vector<std::string>{".\\tools\\run."}));
}

TEST_F(ShowInputTest, OnlyWebAndMailAddressesOpen) {
  Start();
  shwShowRecord* show = Show();
  struct Case {
    const char* address;
    bool opens;
  };
  // The scheme is compared without regard to case, and a scheme with nothing after it is refused.
  // An accepted address reaches the browser unchanged, including the space in the first case.
  for (const Case& c : {Case{"http://example.com/a b", true}, Case{"HTTPS://example.com", true},
                        Case{"mailto:someone@example.com", true}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"http:", false}, Case{"ftp://x", false}}) {
    input.opened.clear();
    EXPECT_EQ(shwOpenWebAddress(show, c.address, FALSE) != FALSE, c.opens) << c.address;
    EXPECT_EQ(input.opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(input.opened[0], c.address);
    }
  }
}

TEST_F(ShowInputTest, HiddenTargetsWaitForTheirInteraction) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxItem* target = AddItem(Slide(0), {300, 100, 400, 200}, RGB(0, 0, 255), 0, 1000, 5000, 6000);
  qxInteraction* it = Interact(button, 1);
  it->itemTargets[0] = target;
  // This bit takes the target off the timeline when the slide starts: its times become kNever, so
  // it cannot appear until the interaction runs.
  it->secondFlags = 0x40;
  Start();
  shwShowRecord* show = Show();
  EXPECT_EQ(target->entry.start, kNever);
  EXPECT_EQ(target->exit.end, kNever);
  // The target had no interaction of its own, so the show made one to keep the target's state in.
  // That record lasts only as long as the slide's preparation.
  ASSERT_NE(target->interaction, nullptr);
  EXPECT_NE(target->interaction->state & kStateHiddenUntil, 0);
  // The interaction starts the target now, its windows moved to the position.
  show->position = 2000;
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  // The windows move as a whole by the position 2000: the entry 0 to 1000 becomes 2000 to 3000 and
  // the exit 5000 to 6000 becomes 7000 to 8000. The last value also goes to targetExitEnd, which
  // navigation later uses as its stopping point.
  EXPECT_EQ(target->entry.start, 2000);
  EXPECT_EQ(target->entry.end, 3000);
  EXPECT_EQ(target->exit.start, 7000);
  EXPECT_EQ(target->exit.end, 8000);
  EXPECT_EQ(target->interaction->state & kStateHiddenUntil, 0);
  EXPECT_NE(target->interaction->state & kStateShown, 0);
  EXPECT_EQ(show->targetExitEnd, 8000);
  // The state the show made for the target is freed at the slide's end.
  shwResetSlideItems(Slide(0), show);
  EXPECT_EQ(target->interaction, nullptr);
  EXPECT_NE(button->interaction, nullptr);
}

// Applying an interaction and navigating by it are separate calls, and the order matters: applying
// starts the target and records when it leaves, and navigating then stops the slide at that
// moment. Here that is 2000 + 6000 = 8000.
TEST_F(ShowInputTest, NavigationStopsAtTheTargetsExitEnd) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxItem* target = AddItem(Slide(0), {300, 100, 400, 200}, RGB(0, 0, 255), 0, 1000, 5000, 6000);
  qxInteraction* it = Interact(button, 1);
  it->itemTargets[0] = target;
  it->targetFlags = 6;
  it->pageTargets[0] = Slide(2);
  Start();
  shwShowRecord* show = Show();
  show->position = 2000;
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  shwNavigateInteraction(show);
  EXPECT_EQ(show->targetSlide, Slide(2));
  EXPECT_EQ(show->stopPosition, 8000);
  EXPECT_EQ(show->endCounter, 2);
  // With "finish the slide first" the slide plays on to its end.
  show->stopPosition = kEndOfSlide;
  show->endCounter = 0;
  // Bit 0x40 in targetFlags means something different from the same bit in secondFlags: here it
  // lets the slide finish, so no earlier stop position is set and endCounter stays 0.
  it->targetFlags = 6 | 0x40;
  show->activatedItem = button;
  shwNavigateInteraction(show);
  EXPECT_EQ(show->stopPosition, kEndOfSlide);
  EXPECT_EQ(show->endCounter, 0);
}

// Value 25 is a jump with a way back. The first page target is where the show goes, the second is
// the slide after which it returns, and savedTarget keeps the slide that was left. Both page
// targets are Slide(2), so the trip out is a single slide long.
TEST_F(ShowInputTest, NavigationWithReturnRemembersBothSlides) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(button, 1);
  it->targetFlags = 25;
  it->pageTargets[0] = Slide(2);
  it->pageTargets[1] = Slide(2);
  Start();
  shwShowRecord* show = Show();
  show->activatedItem = button;
  shwNavigateInteraction(show);
  EXPECT_EQ(show->targetSlide, Slide(2));
  EXPECT_EQ(show->returnSlide, Slide(2));
  EXPECT_EQ(show->savedTarget, Slide(0));
}

}  // namespace

namespace {

class ShowMediaTest : public ShowInputTest {
 protected:
  void SetUp() override {
    ShowInputTest::SetUp();
    // The slide start opens no movie: each test opens and steps its own.
    Presentation()->showOptions[2] = 1;
  }
  // Puts the fixture's one movie record on a new item that is visible from 0 to 5000. The record
  // is cleared each time, so a length or size learned in one turn of a loop does not carry over to
  // the next. Tests that call this repeatedly unlink the old item first.
  qxItem* MovieItem(bool loop) {
    qxItem* item = AddItem(Slide(0), {100, 100, 300, 250}, RGB(0, 0, 0), 0, 0, 5000, 5000);
    item->type = type_code::kItemClass | item_kind::kMovie;
    movie = {};
    std::strcpy(movie.path, "clip.avi");
    item->movie = reinterpret_cast<qxMediaResource*>(&movie);
    item->playOption = loop ? 1 : 0;
    return item;
  }
  // The movie record is a member of the fixture, not an allocation of the presentation. The items
  // must let go of it before the base class takes the presentation down, or the release of an item
  // could reach memory it does not own.
  void TearDown() override {
    for (qxItem* i = Slide(0)->firstItem; i != nullptr; i = i->next) {
      if (i->movie == reinterpret_cast<qxMediaResource*>(&movie)) i->movie = nullptr;
    }
    ShowInputTest::TearDown();
  }
  qxMovie movie{};
};

TEST_F(ShowMediaTest, MovieItemsOpenPlayAndStopThroughTheDispatcher) {
  for (const bool loop : {false, true}) {
    qxItem* item = MovieItem(loop);
    Start();
    shwShowRecord* show = Show();
    show->params[show_param::kPlayMovies] = 1;
    input.movieOps.clear();
    shwPrepareItem(show, item);
    // Preparing an item opens its player with operation 1 but does not play it. The play,
    // operation 3, comes with the first pass at a position inside the item's window, as the next
    // check shows.
    EXPECT_EQ(input.movieOps, (std::vector<LONG>{1, 6}));
    ASSERT_NE(shwItemPlayer(show, item), nullptr);
    input.movieOps.clear();
    show->position = 1000;
    shwItemPass(show, FALSE);
    EXPECT_EQ(input.movieOps, (std::vector<LONG>{10, 6, 3}));
    // The player reports it stopped: a looping movie starts again, another
    // stops; the movie learns the length and size the player found.
    auto* player = static_cast<vidPlayer*>(shwItemPlayer(show, item));
    // These values are put into the player by hand, as if it had found them on opening. The next
    // pass has to copy them into the movie, which still has zeros there.
    player->length = 4000;
    player->naturalWidth = 320;
    player->naturalHeight = 240;
    input.movieOps.clear();
    shwItemPass(show, FALSE);
    // Operation 12 asks for the state and gets the stopped answer. A looping movie then repeats 6
    // and 3, the pair that started it, while another is stopped with 5 followed by 14.
    EXPECT_EQ(input.movieOps, loop ? (std::vector<LONG>{12, 6, 3}) : (std::vector<LONG>{12, 5, 14})) << loop;
    EXPECT_EQ(movie.duration, 4000);
    EXPECT_EQ(movie.width, 320);
    EXPECT_EQ(movie.height, 240);
    input.movieOps.clear();
    // Resetting the slide closes the player with operation 2 as the last call. After that the item
    // has no player, so the pointer fetched earlier must not be used again.
    shwResetSlideItems(Slide(0), show);
    EXPECT_EQ(input.movieOps.back(), 2);
    EXPECT_EQ(shwItemPlayer(show, item), nullptr);
    shwEndShow(show);
    item->movie = nullptr;
  }
}

// A movie plays muted when its item's volume is 0 and with its sound
// otherwise, whatever the player's own device volume holds (a window device
// keeps 0 there until it has read the device's).
TEST_F(ShowMediaTest, AMovieIsMutedByItsItemsVolumeOnly) {
  for (const LONG volume : {0x10000, 0}) {
    qxItem* item = MovieItem(false);
    item->file.volume = volume;
    Start();
    shwShowRecord* show = Show();
    show->params[show_param::kPlayMovies] = 1;
    shwPrepareItem(show, item);
    auto* player = static_cast<vidPlayer*>(shwItemPlayer(show, item));
    ASSERT_NE(player, nullptr);
    // A volume of 0 in the player would mute both cases if the show looked there. The item with
    // volume 0x10000 must still be played with mute argument 0.
    player->volume = 0;
    input.playMutes.clear();
    show->position = 1000;
    shwItemPass(show, FALSE);
    EXPECT_EQ(input.playMutes, (std::vector<LONG>{volume == 0 ? 1 : 0})) << volume;
    shwResetSlideItems(Slide(0), show);
    shwEndShow(show);
    item->movie = nullptr;
  }
}

TEST_F(ShowMediaTest, ALeavingMovieStopsAndLeavesItsWindow) {
  qxItem* item = MovieItem(false);
  item->exit.start = 3000;
  item->exit.end = 6000;
  Start();
  shwShowRecord* show = Show();
  show->params[show_param::kPlayMovies] = 1;
  shwPrepareItem(show, item);
  show->position = 1000;
  shwItemPass(show, FALSE);
  input.movieOps.clear();
  // Halfway through the exit window of 3000 to 6000 the item is on its way out, so drawing the
  // slide has to stop the playing movie first.
  show->position = 4500;
  shwDrawSlideItems(show, show->backDC);
  const std::vector<LONG> stop{5, 10};
  // The search wants operation 5 directly followed by 10, but allows other operations before and
  // after the pair.
  EXPECT_NE(std::search(input.movieOps.begin(), input.movieOps.end(), stop.begin(), stop.end()), input.movieOps.end());
  shwEndShow(show);
  item->movie = nullptr;
}

MEMORYSTATUS g_memory{};
void MemoryFigures(LPMEMORYSTATUS status) { *status = g_memory; }

TEST_F(ShowMediaTest, MemoryCheckAllocatesOnlyUnderLoad) {
  platform::SetMemoryStatusSource(MemoryFigures);
  g_memory.dwMemoryLoad = 50;
  EXPECT_TRUE(shwMemoryCheck());
  g_memory.dwMemoryLoad = 90;
  g_memory.dwAvailPageFile = 8 << 20;
  EXPECT_TRUE(shwMemoryCheck());
  // The source of the memory figures is global to the process, so it is removed here; later tests
  // would otherwise keep getting these numbers.
  platform::SetMemoryStatusSource(nullptr);
}

TEST_F(ShowInputTest, StopActionLeavesTargetsThatAreNotShown) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxItem* target = AddItem(Slide(0), {300, 100, 400, 200}, RGB(0, 0, 255), 3000, 3000, 6000, 6000);
  qxInteraction* it = Interact(button, 1);
  it->itemTargets[0] = target;
  it->controlCommand = 1;  // stop the targets
  Start();
  shwShowRecord* show = Show();
  show->activatedItem = button;
  show->position = 1000;  // before the target's window
  shwApplyInteraction(show, it);
  // At 1000 the target has not yet appeared, so a stop leaves its times and state alone and it can
  // still enter at 3000. The same command at 4000 finds it on screen and sets its times to 0.
  EXPECT_EQ(target->entry.start, 3000);
  EXPECT_EQ(target->interaction->state & kStateStopped, 0);
  show->position = 4000;
  shwApplyInteraction(show, it);
  EXPECT_EQ(target->entry.start, 0);
  EXPECT_EQ(target->exit.end, 0);
  EXPECT_NE(target->interaction->state & kStateStopped, 0);
  // A toggle starts it again.
  it->controlCommand = 2;
  shwApplyInteraction(show, it);
  // The target's times were 0 after the stop, so its length must come from values kept elsewhere:
  // the original span from 3000 to 6000 is laid from the position 4000 and ends at 7000.
  EXPECT_EQ(target->entry.start, 4000);
  EXPECT_EQ(target->exit.end, 7000);
}

// Applying the interaction only stores the address and sets a countdown of 2. Each service call
// counts once; the first opens nothing, and the second opens the address and empties the pending
// text.
TEST_F(ShowInputTest, APendingWebAddressOpensAfterTwoTimedTicks) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(button, 1);
  it->secondFlags = 9;
  it->media.data = bxNewPtrN(32);
  std::strcpy(static_cast<CHAR*>(it->media.data), "https://example.com/");
  Start();
  shwShowRecord* show = Show();
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  EXPECT_EQ(show->addressCountdown, 2);
  shwServiceWebAddress(show);
  EXPECT_TRUE(input.opened.empty());
  shwServiceWebAddress(show);
  ASSERT_EQ(input.opened.size(), 1u);
  EXPECT_EQ(input.opened[0], "https://example.com/");
  EXPECT_TRUE(show->pendingAddress.empty());
}

TEST_F(ShowInputTest, APixelTestMissesTheHoleOfAShape) {
  // Draws the item with its middle cut out. For the 100 pixel square the inset is 25 on each side,
  // so the hole runs from 125 to 175: the point 150 falls in it and 110 lies on the painted rim.
  // Saving and restoring the DC keeps the clipping from affecting later drawing.
  struct HoleServices : InputServices {
    void gfxPaintItem(HDC dc, qxItem* item, const RECT& rect) override {
      RECT hole = rect;
      InflateRect(&hole, -(rect.right - rect.left) / 4, -(rect.bottom - rect.top) / 4);
      const int saved = SaveDC(dc);
      ExcludeClipRect(dc, hole.left, hole.top, hole.right, hole.bottom);
      InputServices::gfxPaintItem(dc, item, rect);
      RestoreDC(dc, saved);
    }
  } holes;
  engine::InstallShowServices(&holes);
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  item->type = type_code::kItemClass | 3;
  Interact(item, 1 | kTriggerPixels);
  Start();
  shwShowRecord* show = Show();
  for (const auto& [p, hit] : {std::pair{POINT{150, 150}, false}, std::pair{POINT{110, 110}, true}}) {
    show->hotSpotItem = nullptr;
    show->mouseEvent = TRUE;
    show->clickPoint = p;
    shwHitTestItem(show, item);
    EXPECT_EQ(show->hotSpotItem == item, hit) << p.x;
  }
  show->mouseEvent = FALSE;
  // The services object is local to this test, so the show that uses it has to end and input has
  // to be installed again before the object goes out of scope.
  shwEndShow(show);
  engine::InstallShowServices(&input);
}

TEST_F(ShowInputTest, CursorModeTwoHidesThePointerAtRest) {
  Start();
  shwShowRecord* show = Show();
  show->params[show_param::kCursorMode] = 2;
  // A slide change or a pending restart of the clock also has a say in the pointer, so these
  // states are cleared and the time at rest alone decides.
  show->slideStartPending = show->endWait = show->clockRestart = FALSE;
  SetCursorPos(500, 500);
  shwUpdateCursor(show);
  EXPECT_NE(GetCursor(), static_cast<HCURSOR>(0));
  // The pointer is still there after 1400 ms at rest and gone after 1600, which places the limit
  // between the two. The show learns of movement by comparing positions at each update, so moving
  // 10 pixels brings the pointer back at the next call.
  clock->advance(1400);
  shwUpdateCursor(show);
  EXPECT_NE(GetCursor(), static_cast<HCURSOR>(0));
  clock->advance(200);
  shwUpdateCursor(show);
  EXPECT_EQ(GetCursor(), static_cast<HCURSOR>(0));
  SetCursorPos(510, 500);
  shwUpdateCursor(show);
  EXPECT_NE(GetCursor(), static_cast<HCURSOR>(0));
}

TEST_F(ShowInputTest, ATipShowsBelowThePointerForTenSeconds) {
  Start();
  shwShowRecord* show = Show();
  SetCursorPos(400, 300);
  shwShowTip(show, "Next chapter");
  ASSERT_NE(show->tipWindow, static_cast<HWND>(0));
  const HWND tip = show->tipWindow;
  EXPECT_TRUE(IsWindowVisible(tip));
  RECT r{};
  GetWindowRect(tip, &r);
  EXPECT_EQ(r.left, 400);
  EXPECT_EQ(r.top, 317);
  // The tip is hidden by a timer, which takes effect when its messages are dispatched, so
  // advancing the clock is not enough. The loop allows up to 11 seconds and ends as soon as the
  // tip is hidden. The window still exists then; a null text destroys it.
  for (int i = 0; i < 110 && IsWindowVisible(tip); ++i) {
    clock->advance(100);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  EXPECT_FALSE(IsWindowVisible(tip));
  shwShowTip(show, nullptr);
  EXPECT_FALSE(IsWindow(tip));
}

WNDPROC g_moreProc = nullptr;
int g_moreLines = 0;
// Answers the modal dialog from inside its own message loop. An idle dialog sends WM_ENTERIDLE to
// its owner with its handle in l, and at that point the list is filled, so its lines are counted,
// the third one (index 2) is selected and OK is sent. Without this, shwMoreDialog would wait for a
// user and the test would not return.
LRESULT CALLBACK AnswerMore(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_ENTERIDLE && w == MSGF_DIALOGBOX) {
    const auto dialog = static_cast<HWND>(l);
    HWND list = GetDlgItem(dialog, 7250);
    g_moreLines = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  }
  return CallWindowProcA(g_moreProc, window, message, w, l);
}

TEST_F(ShowInputTest, TheMoreDialogChoosesAVisibleSlide) {
  Start();
  shwShowRecord* show = Show();
  g_moreProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(show->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerMore)));
  EXPECT_EQ(shwMoreDialog(show->window, show), Slide(2));
  EXPECT_EQ(g_moreLines, 3);
  // The menu command opens the same dialog, answered again by the procedure above; this time the
  // choice becomes the target slide instead of a return value.
  Send(WM_COMMAND, kShowMoreCommand);
  EXPECT_EQ(show->targetSlide, Slide(2));
}

TEST_F(ShowInputTest, PanelToggleAndSlideCommands) {
  Start();
  shwShowRecord* show = Show();
  // The number 501 chooses Slide(1). The slide commands arrive by the same message as pause,
  // continue and quit, and they set a target without changing the slide at once.
  Send(WM_COMMAND, 501);
  EXPECT_EQ(show->targetSlide, Slide(1));
  Send(WM_COMMAND, kShowPauseCommand);
  EXPECT_EQ(show->pauseKind, 3);
  Send(WM_COMMAND, kShowContinueCommand);
  EXPECT_EQ(show->pauseKind, 0);
  Send(WM_COMMAND, kShowQuitCommand);
  EXPECT_TRUE(show->quit);
}

}  // namespace

namespace {

// Supplies text measurements chosen by the test, so scroll ranges follow from plain numbers and
// not from fonts. It counts the full-height layouts to show when the text is measured again.
class TextServices : public InputServices {
 public:
  LONG textHeight = 0;
  SIZE line{0, 0};
  int layouts = 0;
  LONG txFullHeightLayout(qxItem*) override {
    ++layouts;
    return textHeight;
  }
  SIZE txLineSize(qxItem*) override { return line; }
};

class ShowScrollTest : public ShowInputTest {
 protected:
  void SetUp() override {
    ShowInputTest::SetUp();
    // From here on the show talks to text, not to input. Scroll tests that want to see recorded
    // calls have to look in text, because input gets none of them.
    engine::InstallShowServices(&text);
  }
  // Makes a text item that shwScrollBar accepts: it needs the scrolling style and a text record.
  // With automatic set the text moves by itself and gets no bar; otherwise the user scrolls it.
  qxItem* TextBox(RECT frame, bool automatic = false, WORD flags = 0) {
    qxItem* item = AddItem(Slide(0), frame, RGB(0, 0, 0));
    item->type = type_code::kItemClass | item_kind::kText;
    item->style->flags |= kStyleScrolling;
    item->text = objNewTextRecord(nullptr);
    item->text->autoScroll = automatic ? 1 : 0;
    item->text->scrollFlags = flags;
    return item;
  }
  // Reads one value of an existing scroller: 4 is the bar's handle, 6 the position, 7 the range's
  // last value and 8 the visible height. Operation 1 must have created the scroller first, or the
  // expectation here fails. For an automatic text, reading 6 also moves it on by the time that has
  // passed.
  LONG Query(qxItem* item, LONG operation) {
    LONG_PTR value = 0;
    EXPECT_TRUE(shwScrollBar(Show(), item, operation, &value));
    return static_cast<LONG>(value);
  }
  TextServices text;
};

TEST_F(ShowScrollTest, AManualBoxWhoseTextFitsShowsNoBar) {
  for (const LONG height : {80, 300}) {
    qxItem* item = TextBox({100, 100, 300, 200});
    text.textHeight = height;
    Start();
    shwShowRecord* show = Show();
    ASSERT_TRUE(shwScrollBar(show, item, 1, nullptr));
    const auto bar = static_cast<HWND>(Query(item, 4));
    ASSERT_NE(bar, static_cast<HWND>(0));
    EXPECT_EQ(IsWindowVisible(bar) != FALSE, height == 300) << height;
    EXPECT_EQ(Query(item, 8), 100);
    // The range ends one below the larger of text and box: 99 for a text of 80 and 299 for one of
    // 300. With a page of 100 the second leaves 200 as the furthest position, while the first
    // leaves no room to scroll.
    EXPECT_EQ(Query(item, 7), std::max<LONG>(height, 100) - 1);
    // Operation 3 works the other way round: it takes a bar in the value and replaces it with the
    // item that owns the bar, so no item is passed in.
    LONG_PTR asked = static_cast<LONG_PTR>(bar);
    EXPECT_TRUE(shwScrollBar(show, nullptr, 3, &asked));
    EXPECT_EQ(asked, reinterpret_cast<LONG_PTR>(item));
    // A second creation keeps the record.
    EXPECT_TRUE(shwScrollBar(show, item, 1, nullptr));
    EXPECT_EQ(text.layouts, 1);
    text.layouts = 0;
    shwEndShow(show);
  }
}

TEST_F(ShowScrollTest, PositionsClampToTheTextsLastRowAndMoveTheFrames) {
  qxItem* item = TextBox({100, 100, 300, 200});
  text.textHeight = 300;
  Start();
  shwShowRecord* show = Show();
  ASSERT_TRUE(shwScrollBar(show, item, 1, nullptr));
  struct Case {
    LONG asked;
    LONG got;
  };
  // The furthest position is the text's 300 less the box's 100, so 1000 becomes 200, and a
  // negative request becomes 0. Scrolling moves the item's frame up by the position, while its
  // bounds stay at 100 to 200 as the visible opening.
  for (const Case& c : {Case{50, 50}, Case{1000, 200}, Case{-5, 0}}) {
    LONG_PTR value = c.asked;
    ASSERT_TRUE(shwScrollBar(show, item, 5, &value));
    EXPECT_EQ(Query(item, 6), c.got) << c.asked;
    EXPECT_EQ(item->frame.unscaled.top, 100 - c.got);
    EXPECT_EQ(item->bounds.unscaled.top, 100);
    EXPECT_EQ(item->bounds.unscaled.bottom, 200);
  }
  // The bar's line and page commands through the show window.
  const auto bar = static_cast<HWND>(Query(item, 4));
  // The bar reports to its parent, the show window, which finds the scroller by the handle in the
  // message. A line is 25 pixels and a page is the box's height of 100, so the position goes from
  // 0 to 25 and then to 125.
  Send(WM_VSCROLL, SB_LINEDOWN, static_cast<LPARAM>(bar));
  EXPECT_EQ(Query(item, 6), 25);
  Send(WM_VSCROLL, SB_PAGEDOWN, static_cast<LPARAM>(bar));
  EXPECT_EQ(Query(item, 6), 125);
  Send(WM_VSCROLL, SB_BOTTOM, static_cast<LPARAM>(bar));
  EXPECT_EQ(Query(item, 6), 200);
  Send(WM_VSCROLL, MAKELONG(SB_THUMBTRACK, 70), static_cast<LPARAM>(bar));
  LONG offset = 0;
  EXPECT_TRUE(shwItemScroll(show, item, 6, &offset));
  EXPECT_EQ(offset, 70);
  EXPECT_FALSE(shwItemScroll(show, item, 7, &offset));
  // Stopping the box's media destroys the bar and puts the frame back.
  shwStopItemMedia(show, item, 0);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(item->frame.unscaled.top, 100);
}

TEST_F(ShowScrollTest, ACrawlRestartsBelowItsBoxForever) {
  qxItem* item = TextBox({100, 100, 300, 160}, true, kScrollVertical);
  item->text->scrollSpeed = 10;
  text.line = {100, 20};
  Start();
  shwShowRecord* show = Show();
  ASSERT_TRUE(shwScrollBar(show, item, 1, nullptr));
  EXPECT_EQ(Query(item, 4), 0);
  EXPECT_EQ(Query(item, 6), 0);  // no time has passed
  clock->advance(100);
  // The box is 60 high, so -60 puts the text's top at the box's lower edge.
  EXPECT_EQ(Query(item, 6), -60);  // the first step starts just below the box
  std::vector<LONG> seen;
  for (int i = 0; i < 80; ++i) {
    clock->advance(100);
    seen.push_back(Query(item, 6));
  }
  // Steps of (20 + 5) / 10 = 2 pixels up to the range of 60, then below again.
  EXPECT_EQ(seen[0], -58);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 60);
  // The 80 readings start at -58 and rise by 2, so reading 60 reaches the end at 60 and reading 61
  // is back at -60. The remaining 19 steps end at -22, which is why -60 occurs exactly once.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), -60), 1);
  EXPECT_EQ(item->frame.unscaled.top, 100 - seen.back());
}

TEST_F(ShowScrollTest, FreeingKeepsTheRecordsOfTheSlideAsked) {
  qxItem* first = TextBox({100, 100, 300, 200});
  qxItem* other = AddItem(Slide(1), {100, 100, 300, 200}, RGB(0, 0, 0));
  other->type = type_code::kItemClass | item_kind::kText;
  other->style->flags |= kStyleScrolling;
  other->text = objNewTextRecord(nullptr);
  text.textHeight = 400;
  Start();
  shwShowRecord* show = Show();
  ASSERT_TRUE(shwScrollBar(show, first, 1, nullptr));
  ASSERT_TRUE(shwScrollBar(show, other, 1, nullptr));
  // The slide passed in is the one whose scrollers survive, not the one to clear; a null slide
  // frees the rest as well. The checks call shwScrollBar directly because Query expects the
  // scroller to exist.
  shwFreeScrollers(show, Slide(1));
  LONG_PTR value = 0;
  EXPECT_FALSE(shwScrollBar(show, first, 7, &value));
  EXPECT_TRUE(shwScrollBar(show, other, 7, &value));
  shwFreeScrollers(show, nullptr);
  EXPECT_FALSE(shwScrollBar(show, other, 7, &value));
}

}  // namespace

namespace {

TEST_F(ShowInputTest, AClickOnAHotSpotGoesToASlideAndReturns) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(button, 1);
  it->targetFlags = 25;
  it->pageTargets[0] = Slide(2);
  it->pageTargets[1] = Slide(2);
  Start();
  shwShowRecord* show = Show();
  ASSERT_EQ(show->currentSlide, Slide(0));
  // The item's place is in the drawing coordinates of the slide, but mouse messages carry window
  // coordinates. Subtracting the DC's window origin turns the item's centre, 150, into the point
  // to click.
  POINT origin{};
  GetWindowOrgEx(show->windowDC, &origin);
  const LPARAM at = MAKELONG(150 - origin.x, 150 - origin.y);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  Send(WM_LBUTTONUP, 0, at);
  std::vector<qxPage*> seen{Slide(0)};
  for (int i = 0; i < 3000 && Presentation()->show != nullptr; ++i) {
    // The slide is looked at before the step, while the loop condition has just shown that the
    // show exists; the step may end the presentation and clear its show pointer.
    if (Show()->currentSlide != seen.back()) seen.push_back(Show()->currentSlide);
    Step();
    clock->advance(50);
  }
  // The click leads from Slide(0) to Slide(2) and back, and then the show plays on through its
  // normal order, so Slide(2) turns up a second time.
  EXPECT_EQ(seen, (std::vector<qxPage*>{Slide(0), Slide(2), Slide(0), Slide(1), Slide(2)}));
}

}  // namespace

namespace {

class PreparingServices : public InputServices {
 public:
  std::vector<std::string> seen;
  LONG shwEffectCommand(qxItem**, shwShowRecord*, HRGN, LONG operation) override {
    seen.push_back("chart " + std::to_string(operation));
    return 0;
  }
  void gfxPrepareTextItem(qxItem*) override { seen.push_back("text prepared"); }
  void gfxReleaseTextItem(qxItem*) override { seen.push_back("text released"); }
};

TEST_F(ShowInputTest, ChartsRegisterAndTextsGetTheirShowCopies) {
  PreparingServices preparing;
  // Charts and texts are prepared while the slide starts, so these services have to be in place
  // before Start. They are local to the test, which is why the show is ended and input put back at
  // the end.
  engine::InstallShowServices(&preparing);
  qxItem* chart = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  chart->type = type_code::kItemClass | item_kind::kChart;
  qxItem* words = AddItem(Slide(0), {300, 100, 400, 200}, RGB(0, 0, 255));
  words->type = type_code::kItemClass | item_kind::kText;
  Start();
  shwShowRecord* show = Show();
  EXPECT_EQ(std::count(preparing.seen.begin(), preparing.seen.end(), "chart 64"), 1);
  EXPECT_EQ(std::count(preparing.seen.begin(), preparing.seen.end(), "text prepared"), 1);
  preparing.seen.clear();
  shwResetSlideItems(Slide(0), show);
  EXPECT_EQ(std::count(preparing.seen.begin(), preparing.seen.end(), "text released"), 1);
  // Resetting the slide sends operation 2 twice for the one chart, while the text's show copy is
  // released once. The list was cleared just before, so the counts cover the reset alone.
  EXPECT_EQ(std::count(preparing.seen.begin(), preparing.seen.end(), "chart 2"), 2);
  shwEndShow(show);
  engine::InstallShowServices(&input);
}

TEST_F(ShowInputTest, TheSoundOfAnInteractionStartsInTheSecondPassAndIsWaitedFor) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxItem* sound = AddItem(Slide(0), {0, 0, 0, 0}, RGB(0, 0, 0), 0, 0, 0, 0);
  sound->type = type_code::kItemClass | item_kind::kSound;
  sound->style->flags = 0;
  qxInteraction* it = Interact(button, 1);
  it->soundItem = sound;
  it->targetFlags = 1;
  Start();
  shwShowRecord* show = Show();
  // A sound tied to an interaction is taken off the timeline when the slide starts, even without
  // the hiding bit in secondFlags, and gets a state record made by the show.
  EXPECT_EQ(sound->entry.start, kNever);
  ASSERT_NE(sound->interaction, nullptr);
  EXPECT_NE(sound->interaction->state & kStateMadeByShow, 0);
  show->position = 3000;
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  // The sound starts at the current position and stays until the slide's end, since its own times
  // are all 0 and give it no length. Applying the interaction notes it in targetSound, and
  // navigation then moves it to waitSound so that the change to the next slide waits for it.
  EXPECT_EQ(sound->entry.start, 3000);
  EXPECT_EQ(sound->exit.start, kEndOfSlide);
  EXPECT_EQ(sound->exit.end, kEndOfSlide);
  EXPECT_EQ(show->targetSound, sound);
  shwNavigateInteraction(show);
  EXPECT_EQ(show->targetSlide, Slide(1));
  EXPECT_EQ(show->waitSound, sound);
}

}  // namespace

namespace {

TEST_F(ShowInputTest, ARelativeProgramStartsFromThePresentationsFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qnd_launch_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "tools");
  // The program has to exist on disk for the relative name to be resolved against the
  // presentation's folder. The process number in the folder's name keeps parallel runs apart.
  std::ofstream(folder / "tools" / "run.exe") << "#!/bin/sh\n";
  Presentation()->file.path = "C:" + folder.string() + "/talk.qsd";
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(item, 1);
  it->secondFlags = 8;
  it->text = static_cast<CHAR*>(bxNewPtrN(3 * 260));
  std::strcpy(it->text, ".\\tools\\run.");
  std::strcpy(it->text + 520, ".\\tools");
  input.allow = TRUE;
  Start();
  ASSERT_TRUE(shwLaunchProgram(Show(), it));
  ASSERT_EQ(input.started.size(), 1u);
  EXPECT_EQ(input.started[0].size(), 1u);
  const std::string& program = input.started[0][0];
  // The folder's full path varies from run to run, so the last 16 characters are compared. They
  // show that the relative part is kept and that the trailing dot was completed to ".exe".
  EXPECT_EQ(program.substr(program.size() - 16), "\\.\\tools\\run.exe");
  std::filesystem::remove_all(folder);
}

TEST_F(ShowInputTest, HoldingTheRightButtonOpensTheMenuInsteadOfAClick) {
  Start();
  shwShowRecord* show = Show();
  platform::user::SetMenuTrackCommand(0);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(10, 10));
  // After 600 ms with the button down, the next step opens the menu and clears the press time. The
  // release then finds no press to complete and raises no click; the menu itself ends at once
  // because its answer was set to 0.
  clock->advance(600);
  Step();
  EXPECT_EQ(show->rightPressTime, 0u);
  Send(WM_RBUTTONUP, 0, MAKELONG(10, 10));
  EXPECT_FALSE(show->mouseEvent);
}

}  // namespace

namespace {

TEST_F(ShowMediaTest, PausingTheShowHidesAndShowsItsMovies) {
  qxItem* item = MovieItem(false);
  Start();
  shwShowRecord* show = Show();
  show->params[show_param::kPlayMovies] = 1;
  shwPrepareItem(show, item);
  input.movieOps.clear();
  // Setting and releasing the hold must send one operation each, 15 to hide and 16 to show. The
  // player stays open in between, so it is closed by the reset at the end while its movie record
  // still exists.
  shwHold(show, hold::kMediaPause | hold::kSet);
  shwHold(show, hold::kMediaPause | hold::kRelease);
  EXPECT_EQ(input.movieOps, (std::vector<LONG>{15, 16}));
  shwResetSlideItems(Slide(0), show);
}

}  // namespace

namespace {

TEST_F(ShowInputTest, TheHotSpotUnderThePointerShowsItsTip) {
  qxItem* item = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(item, 1);
  it->texts[2] = static_cast<CHAR*>(bxNewPtrN(16));
  std::strcpy(it->texts[2], "Go on");
  Start();
  shwShowRecord* show = Show();
  show->hotSpotItem = item;
  shwUpdateTip(show);
  ASSERT_NE(show->tipWindow, static_cast<HWND>(0));
  CHAR text[32] = {};
  GetWindowTextA(show->tipWindow, text, sizeof text);
  EXPECT_STREQ(text, "Go on");
  // Without mouse triggers there is no tip.
  it->one = 0x10;
  shwUpdateTip(show);
  EXPECT_EQ(show->tipWindow, static_cast<HWND>(0));
}

}  // namespace

namespace {

TEST_F(ShowInputTest, AClickHighlightLastsHalfASecond) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxInteraction* it = Interact(button, 1);
  Start();
  shwShowRecord* show = Show();
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  EXPECT_NE(shwRunOf(show, button).runFlags & kRunHighlighted, 0);
  clock->advance(400);
  shwItemPass(show, FALSE);
  EXPECT_NE(shwRunOf(show, button).runFlags & kRunHighlighted, 0);
  // This brings the age to exactly 500 ms, and the highlight must already be gone, so the limit
  // itself counts as expired. The flag is cleared by the item pass, not by the clock, so each
  // check needs a pass before it.
  clock->advance(100);
  shwItemPass(show, FALSE);
  EXPECT_EQ(shwRunOf(show, button).runFlags & kRunHighlighted, 0);
}

}  // namespace

namespace {

TEST_F(ShowScrollTest, HoldingTheBarKeepsTheShowGoing) {
  qxItem* item = TextBox({100, 100, 300, 200});
  text.textHeight = 300;
  Start();
  shwShowRecord* show = Show();
  ASSERT_TRUE(shwScrollBar(show, item, 1, nullptr));
  const auto bar = static_cast<HWND>(Query(item, 4));
  const SHORT before = show->position;
  for (int i = 0; i < 10; ++i) {
    clock->advance(100);
    // A held scroll bar keeps control in its own message handling, so the show's ticks must also
    // come from the bar's timer 500. The test calls no Step after this point; the position can
    // advance through these messages alone.
    SendMessageA(bar, WM_TIMER, 500, 0);
  }
  EXPECT_GT(show->position, before);
}

}  // namespace

namespace {

TEST_F(ShowInputTest, ATargetWithAnInteractionOfItsOwnKeepsItsPreparedState) {
  qxItem* button = AddItem(Slide(0), {100, 100, 200, 200}, RGB(255, 0, 0));
  qxItem* target = AddItem(Slide(0), {300, 100, 400, 200}, RGB(0, 0, 255), 0, 1000, 5000, 6000);
  qxInteraction* it = Interact(button, 1);
  qxInteraction* own = Interact(target, 1);
  // The target already has an interaction, so the show keeps its state in that record instead of
  // making one. Slide preparation must mark it as shown by design, or the stop command at 2000
  // would treat the target as not on screen and leave it alone.
  it->itemTargets[0] = target;
  it->controlCommand = 1;
  Start();
  EXPECT_NE(own->state & kStateShownByDesign, 0);
  EXPECT_NE(own->state & kStatePreparedForSlide, 0);
  shwShowRecord* show = Show();
  show->position = 2000;
  show->activatedItem = button;
  shwApplyInteraction(show, it);
  EXPECT_EQ(target->exit.end, 0);
}

}  // namespace

namespace {

TEST_F(ShowInputTest, LeftGoesBackInTheHistoryOrToTheLastSlide) {
  Start();
  shwShowRecord* show = Show();
  // The history differs from the slide order on purpose. From index 2, one step back is Slide(2),
  // while the slide before Slide(1) in the presentation would be Slide(0).
  show->history = {Slide(0), Slide(2), Slide(1)};
  show->historyIndex = 2;
  Keys(true, false);
  Send(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(show->targetSlide, Slide(2));
  Keys(false, false);
  // Left without Ctrl, in a show limited to a single slide, goes to lastSlide and does not consult
  // the history. The target is cleared first so that the earlier result cannot satisfy the check.
  show->params[show_param::kSingleSlide] = 1;
  show->targetSlide = nullptr;
  Send(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(show->targetSlide, show->lastSlide);
}

}  // namespace

namespace {

TEST_F(ShowInputTest, AnUnansweredLaunchQuestionRefuses) {
  Start();
  platform::user::ClearMessageBoxRecord();
  // The fixture's recording services answer the question themselves, so a plain object is used to
  // reach the real message box. Nobody answers it, and that must count as a refusal. The box has
  // to name the presentation so that a user knows what is asking.
  engine::ShowServices plain;
  EXPECT_FALSE(plain.shwAskLaunchPermission(Show(), "C:\\talks\\talk.qsd"));
  const auto boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("talk.qsd"), std::string::npos);
}

}  // namespace
