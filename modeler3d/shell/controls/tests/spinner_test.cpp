// The spinner as the program's dialogs use it: made by class name, stepped
// by mouse on the virtual clock and by keys, its own edit with the regional
// decimal separator, reporting to its parent.
#include "shell/controls/spinner.h"

#include "controls_fixture.h"
#include "shell/controls/custom_controls.h"

#include <platform/profile.h>

namespace {

using namespace controlstest;
using platform::display::Button;
using platform::display::InjectMouse;

constexpr int kId = 77;
using List = std::vector<int>;

class SpinnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCustomControls(); }
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock_);
    WriteProfileStringA("intl", "sDecimal", ",");
    ZTSpinner::ResetDecimalSeparator();
  }
  void TearDown() override {
    InjectMouse(0, 0, Button::Left, false);
    Pump();
    platform::SetClockSource(nullptr);
  }
  // A spinner made by class name, as a dialog template makes it.
  ZTSpinner& Make(DWORD style, RECT r) {
    HWND w = Child(host_, kSpinnerClass, style, r, kId);
    auto* spinner = dynamic_cast<ZTSpinner*>(CWnd::FromHandlePermanent(w));
    EXPECT_NE(spinner, nullptr);
    return *spinner;
  }
  std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Command& c : host_.commands)
      if (c.id == kId) codes.push_back(c.code);
    host_.commands.clear();
    return codes;
  }
  void Tick() {
    clock_->advance(100);
    Pump();
  }

  std::shared_ptr<platform::VirtualClock> clock_;
  Host host_;
};


TEST_F(SpinnerTest, HoldingRepeatsAfterTenSilentTicksAndFollowsTheMouse) {
  ZTSpinner& spinner = Make(kSpinVertical, RECT{100, 10, 116, 34});
  const POINT up = ScreenPoint(spinner, 8, 3), down = ScreenPoint(spinner, 8, 20);
  InjectMouse(up.x, up.y, Button::Left, true);
  Pump();
  EXPECT_EQ(Codes(), (List{102, 100}));
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(Codes(), List{}) << "ten ticks only count down";
  Tick();
  Tick();
  EXPECT_EQ(Codes(), (List{102, 100, 102, 100}));
  InjectMouse(down.x, down.y);
  Tick();
  EXPECT_EQ(Codes(), (List{102, 101})) << "below the middle the repeats go down";
  EXPECT_FLOAT_EQ(spinner.GetValue(), 2.0f);
  InjectMouse(down.x, down.y, Button::Left, false);
  Pump();
  Tick();
  EXPECT_EQ(Codes(), List{});
}

TEST_F(SpinnerTest, StepsClampOnlyWithinSetLimits) {
  ZTSpinner& spinner = Make(kSpinVertical, RECT{100, 10, 116, 34});
  spinner.Notify(kSpinSteppedDown);
  spinner.Notify(kSpinSteppedDown);
  EXPECT_FLOAT_EQ(spinner.GetValue(), -2.0f) << "the default limits never clamp";
  spinner.SetMinimum(0.0f);
  spinner.SetMaximum(10.0f);
  spinner.SetStep(3.0f);
  spinner.SetValue(9.0f);
  Codes();
  spinner.Notify(kSpinSteppedUp);
  EXPECT_FLOAT_EQ(spinner.GetValue(), 10.0f);
  EXPECT_EQ(Codes(), (List{102, 100}));
  spinner.Notify(kSpinSteppedUp);
  EXPECT_EQ(Codes(), (List{102, 100})) << "reported even when clamping kept the value";
  spinner.SetShowDecimals(false);
  spinner.SetValue(7.9f);
  EXPECT_FLOAT_EQ(spinner.GetValue(), 7.0f);
}

TEST_F(SpinnerTest, TheOwnEditShowsTheRegionalSeparatorAndCommitsOnLeaving) {
  ZTSpinner& spinner = Make(kSpinVertical | kSpinOwnEdit, RECT{100, 10, 170, 32});
  HWND other = Child(host_, "EDIT", 0, RECT{10, 60, 80, 80}, 5);
  ASSERT_TRUE(spinner.has_edit());
  HWND edit = spinner.edit().GetSafeHwnd();
  spinner.SetStep(0.5f);
  spinner.SetValue(12.0f);
  spinner.Notify(kSpinSteppedUp);
  EXPECT_EQ(Text(edit), " 12,50");
  spinner.SetFocus();
  Pump();
  EXPECT_EQ(Text(edit), "12,50") << "focus drops the blank";
  EXPECT_EQ(GetFocus(), edit);
  Codes();
  SetWindowTextA(edit, "");
  Type("3,5");
  SetFocus(other);
  Pump();
  EXPECT_FLOAT_EQ(spinner.GetValue(), 3.5f);
  EXPECT_EQ(Codes(), (List{102}));
  SetWindowTextA(edit, "3,5");
  spinner.CommitText();
  EXPECT_EQ(Codes(), List{}) << "the same number is no change";
  SetWindowTextA(edit, "");
  spinner.CommitText();
  EXPECT_EQ(Codes(), List{});
  EXPECT_EQ(Text(edit), "") << "an empty edit stays empty";
  EXPECT_FLOAT_EQ(spinner.GetValue(), 3.5f);
  spinner.Enable(FALSE);
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_FALSE(spinner.IsWindowEnabled());
  spinner.Enable(TRUE);
  EXPECT_TRUE(IsWindowEnabled(edit));
  spinner.SetValue(2.0f);
  spinner.ClearText();
  EXPECT_EQ(Text(edit), "");
}

TEST_F(SpinnerTest, ArrowKeysFollowTheOrientation) {
  struct Case {
    const char* name;
    DWORD style;
    UINT key;
    List expected;
  } const cases[] = {
      {"vertical up", kSpinVertical, VK_UP, {102, 100}},   {"vertical down", kSpinVertical, VK_DOWN, {102, 101}},
      {"vertical right", kSpinVertical, VK_RIGHT, {}},     {"horizontal up", 0, VK_UP, {}},
      {"horizontal down", 0, VK_DOWN, {}},                 {"horizontal right", 0, VK_RIGHT, {102, 100}},
      {"horizontal left", 0, VK_LEFT, {102, 101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZTSpinner& spinner = Make(c.style, RECT{100, 10, 124, 34});
    spinner.SetFocus();
    Pump();
    Codes();
    Press(c.key);
    Pump();
    EXPECT_EQ(Codes(), c.expected);
    spinner.DestroyWindow();
  }
}

TEST_F(SpinnerTest, AClickOnAHorizontalSpinnerStepsByItsHalves) {
  ZTSpinner& spinner = Make(0, RECT{100, 10, 130, 26});
  Click(spinner, 20, 8);
  Click(spinner, 3, 8);
  Click(spinner, 3, 8);
  EXPECT_EQ(Codes(), (List{102, 100, 102, 101, 102, 101}));
  EXPECT_FLOAT_EQ(spinner.GetValue(), -1.0f);
}

}  // namespace
