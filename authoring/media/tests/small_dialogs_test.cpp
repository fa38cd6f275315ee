// The small dialogs headless: the Reapply dialog shows one of its two
// wordings and answers 98, 99 or Cancel; the Flip Actor page alone, whose
// buttons report a flip only once pressed; the interaction key field under
// the keyboard, which clears itself on the keys it refuses. Each dialog as
// the user first sees it matches its reviewed picture.
#include <platform/display.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "media/flip_actor_page.h"
#include "media/interaction_key_ctrl.h"
#include "media/reapply_dlg.h"

namespace {

using Scripted = qndtest::ScriptedDialog<bxCReapplyDlg>;

// The folder is made on demand, so tests can run in any order. QND_TEST_TMP must be set, because
// the result of getenv goes straight into a path.
std::string Scratch(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "small_dialogs";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// Returns the difference text that callers compare with "0". A picture that could not be saved
// gives "no snapshot", so it fails the same comparison instead of passing unnoticed.
std::string Look(HWND window, const std::string& name) {
  ::RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The redraw paints at once; pumping then handles whatever is still queued, so the snapshot
  // shows the settled window.
  qndtest::PumpMessages();
  const std::string snapshot = Scratch(name);
  return platform::display::SaveWindowPng(window, snapshot)
             ? qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name)
             : "no snapshot";
}

// IsWindowVisible also needs every parent to be visible, so this is meaningful only while the
// dialog itself is on screen.
bool Visible(CWnd& dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }

class SmallDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The framework is started on the module that holds kAnchor, found by that object's address,
    // rather than on a named module.
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kAnchor)), 0, commandLine, SW_SHOWNORMAL);
  }
  static constexpr int kAnchor = 0;
  char commandLine[1] = {'\0'};
};

TEST_F(SmallDialogsTest, ReapplyShowsOneWordingAndAnswersItsButton) {
  // Kind 7 shows that the wording depends on zero or nonzero, not on 1 alone: 7 must show the text
  // wording, and the reapply button still answers kReapplyAnswer.
  const struct {
    LONG kind;
    int button;
    INT_PTR answer;
  } kCases[] = {
      {0, kReapplyButton, kReapplyAnswer}, {1, kModifyButton, kModifyAnswer}, {0, IDCANCEL, IDCANCEL},
      {7, kReapplyButton, kReapplyAnswer},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", button " << c.button);
    Scripted dialog(c.kind, nullptr);
    // Visibility is recorded inside the body and checked after DoModal, when the dialog's windows
    // are gone.
    bool attributes = false;
    bool text = false;
    dialog.body = [&](Scripted& shown) {
      attributes = Visible(shown, kAttributesWording);
      text = Visible(shown, kTextWording);
      ::SendDlgItemMessageA(shown.m_hWnd, c.button, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.answer);
    EXPECT_EQ(attributes, c.kind == 0);
    EXPECT_EQ(text, c.kind != 0);
  }
}

TEST_F(SmallDialogsTest, ReapplyLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  Scripted dialog(1, nullptr);
  // Stays empty if the body never runs, which also fails the comparison with "0".
  std::string difference;
  dialog.body = [&](Scripted& shown) {
    difference = Look(shown.m_hWnd, "reapply.png");
    shown.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(difference, "0");
}

class FlipActorTest : public SmallDialogsTest {
 protected:
  void SetUp() override {
    SmallDialogsTest::SetUp();
    // The host is visible and placed on the screen because the presses are injected at screen
    // positions. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(host.CreateEx(0, qndtest::FrameworkWindowClass("TransformActorHost"), "Transform Actor",
                              WS_POPUP | WS_VISIBLE, RECT{40, 40, 400, 320}, nullptr, 0));
  }
  void TearDown() override {
    // The page has no window if its Create failed or was not reached. It goes before the host it
    // was created on.
    if (page.m_hWnd != 0) page.DestroyWindow();
    host.DestroyWindow();
  }
  // Clicks through the input path instead of sending BM_CLICK, so the focus moves too. The point
  // is the middle of the button in screen coordinates: edges 100 and 172 give 136.
  void Press(int id) {
    RECT button{};
    ::GetWindowRect(::GetDlgItem(page.m_hWnd, id), &button);
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
    qndtest::PumpMessages();
  }
  CWnd host;
  // Declared after the host whose address it takes, so it is constructed later and destroyed
  // earlier.
  bxCFlipActorPage page{&host};
};

TEST_F(FlipActorTest, AnUnpressedPageReportsNoFlipAndEachButtonToggles) {
  ASSERT_TRUE(page.Create(&host));
  page.ShowWindow(SW_SHOW);
  qndtest::PumpMessages();
  EXPECT_FALSE(page.FlipsHorizontally());
  EXPECT_FALSE(page.FlipsVertically());
  RECT button{};
  ::GetClientRect(::GetDlgItem(page.m_hWnd, kFlipHorizontalButton), &button);
  // A client rectangle starts at 0, so its right edge is the width, 72 here.
  EXPECT_EQ(button.right, 64 + 8) << "sized to its picture";
  Press(kFlipVerticalButton);
  EXPECT_FALSE(page.FlipsHorizontally());
  EXPECT_TRUE(page.FlipsVertically());
  Press(kFlipHorizontalButton);
  // Vertical has now been pressed twice and is off again; horizontal was pressed once and stays
  // on.
  Press(kFlipVerticalButton);
  EXPECT_TRUE(page.FlipsHorizontally());
  EXPECT_FALSE(page.FlipsVertically());
}

TEST_F(FlipActorTest, LooksAsReviewedWithTheHorizontalFlipPressed) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(page.Create(&host));
  page.ShowWindow(SW_SHOW);
  qndtest::PumpMessages();
  Press(kFlipHorizontalButton);
  // Stops here if the click missed, so that it is not reported as a difference in the picture.
  ASSERT_TRUE(page.FlipsHorizontally());
  EXPECT_EQ(Look(page.m_hWnd, "flip_actor.png"), "0");
}

// A button shows the actor flipped exactly while it is pressed: moving the
// focus to the other button changes neither picture.
TEST_F(FlipActorTest, EachButtonShowsThePictureOfItsStateWhereverTheFocusIs) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_TRUE(page.Create(&host));
  page.ShowWindow(SW_SHOW);
  qndtest::PumpMessages();
  // Uses EXPECT because a lambda that returns a value cannot hold a fatal assertion. Each call
  // needs its own name, as the earlier files are compared later.
  const auto shot = [&](int id, const std::string& name) {
    const HWND button = ::GetDlgItem(page.m_hWnd, id);
    ::RedrawWindow(button, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    qndtest::PumpMessages();
    const std::string file = Scratch(name);
    EXPECT_TRUE(platform::display::SaveWindowPng(button, file)) << name;
    return file;
  };
  const std::string verticalAsIs = shot(kFlipVerticalButton, "vertical_unfocused.png");
  Press(kFlipVerticalButton);
  Press(kFlipHorizontalButton);
  ASSERT_EQ(::GetFocus(), ::GetDlgItem(page.m_hWnd, kFlipHorizontalButton));
  const std::string horizontalFlipped = shot(kFlipHorizontalButton, "horizontal_focused.png");
  // Turns vertical off again and takes the focus from horizontal. Each button is then in the state
  // of its first shot, horizontal flipped and vertical not, with only the focus changed.
  Press(kFlipVerticalButton);
  ASSERT_EQ(::GetFocus(), ::GetDlgItem(page.m_hWnd, kFlipVerticalButton));
  ASSERT_TRUE(page.FlipsHorizontally());
  ASSERT_FALSE(page.FlipsVertically());
  const struct {
    int id;
    std::string before;
    const char* after;
  } kCases[] = {
      {kFlipHorizontalButton, horizontalFlipped, "horizontal_unfocused.png"},
      {kFlipVerticalButton, verticalAsIs, "vertical_focused.png"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.after);
    // The earlier shot serves as the reference, so this comparison needs no reviewed picture.
    EXPECT_EQ(qndtest::GoldenDifference(shot(c.id, c.after), c.before), "0");
  }
  // The page as reviewed with the horizontal flip pressed, though the focus is on the other button.
  EXPECT_EQ(Look(page.m_hWnd, "flip_actor.png"), "0");
}

class InteractionKeyTest : public SmallDialogsTest {
 protected:
  void SetUp() override {
    SmallDialogsTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, qndtest::FrameworkWindowClass("InteractionHost"), "Object Interaction",
                              WS_POPUP | WS_VISIBLE, RECT{40, 40, 300, 120}, nullptr, 0));
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 32}, &host, 1890));
    // Injected keys go to the focused window, so the field must have the focus before anything is
    // typed.
    field.SetFocus();
    qndtest::PumpMessages();
  }
  void TearDown() override {
    // Releases the modifiers even if a test stopped early, so none stays held for the next one.
    for (UINT vk : {UINT{VK_SHIFT}, UINT{VK_CONTROL}, UINT{VK_MENU}}) platform::display::InjectKey(vk, false);
    qndtest::PumpMessages();
    field.DestroyWindow();
    host.DestroyWindow();
  }
  // The field's value after the key is typed with the modifiers held over F5.
  WORD Type(std::initializer_list<UINT> held, UINT key) {
    // Starting from F5 tells the outcomes apart: 0 means cleared, while a key that was merely
    // ignored would leave F5.
    field.SetHotKey(VK_F5, 0);
    for (UINT vk : held) platform::display::InjectKey(vk, true);
    platform::display::InjectKey(key, true);
    platform::display::InjectKey(key, false);
    for (UINT vk : held) platform::display::InjectKey(vk, false);
    qndtest::PumpMessages();
    // The low byte is the key and the high byte the modifier flags: Shift+K is 0x4B with 0x01, so
    // 0x014B.
    return LOWORD(field.GetHotKey());
  }
  CWnd host;
  bxCInteractionKeyCtrl field;
};

TEST_F(InteractionKeyTest, RefusedKeysClearTheFieldAndTakenOnesBecomeItsValue) {
  // Refusal depends on the key and the exact modifiers together: Space alone clears but Ctrl+Space
  // is taken, Ctrl+Left clears but Shift+Ctrl+Left is taken, and plain 4 clears while plain 5 is
  // taken.
  const struct {
    std::initializer_list<UINT> held;
    UINT key;
    WORD value;  // 0: the field was cleared
  } kCases[] = {
      {{}, VK_SPACE, 0},
      {{VK_CONTROL}, VK_SPACE, MAKEWORD(VK_SPACE, HOTKEYF_CONTROL)},
      {{}, VK_ESCAPE, 0},
      {{VK_CONTROL}, VK_ESCAPE, 0},
      {{VK_CONTROL}, VK_LEFT, 0},
      {{VK_SHIFT, VK_CONTROL}, VK_LEFT, MAKEWORD(VK_LEFT, HOTKEYF_SHIFT | HOTKEYF_CONTROL)},
      {{}, '4', 0},
      {{VK_CONTROL}, '4', MAKEWORD('4', HOTKEYF_CONTROL)},
      {{}, '5', MAKEWORD('5', 0)},
      {{VK_MENU}, 'A', 0},
      {{}, VK_RETURN, 0},
      {{VK_SHIFT}, 'K', MAKEWORD('K', HOTKEYF_SHIFT)},
  };
  for (const auto& c : kCases) EXPECT_EQ(Type(c.held, c.key), c.value) << "key " << c.key;
}

}  // namespace
