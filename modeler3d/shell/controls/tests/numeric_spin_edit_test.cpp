// The numeric field over a host with an edit and an up-down control, wired
// as the program's dialogs wire it: arrows read the text, then step; leaving
// the edit reads it.
#include "shell/controls/numeric_spin_edit.h"

#include "controls_fixture.h"

namespace {

using namespace controlstest;

constexpr int kSpin = 5314, kEdit = 5313;

class NumericSpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit_ = Child(host_, "EDIT", WS_BORDER, RECT{10, 10, 90, 32}, kEdit);
    spin_ = Child(host_, UPDOWN_CLASSA, 0, RECT{90, 10, 106, 32}, kSpin);
    host_.on_notify = [this](NMHDR* hdr, LRESULT* result) {
      if (hdr->code != UDN_DELTAPOS || static_cast<int>(hdr->idFrom) != kSpin) return FALSE;
      field_.ReadText();
      field_.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta);
      *result = 0;
      return TRUE;
    };
    host_.on_command = [this](int id, int code) {
      if (id == kEdit && code == EN_KILLFOCUS) field_.ReadText();
    };
  }
  void TearDown() override { field_.Detach(); }

  // The arrow's notification as the up-down control sends it.
  void Arrow(int delta) {
    NMUPDOWN n{};
    n.hdr.hwndFrom = spin_;
    n.hdr.idFrom = kSpin;
    n.hdr.code = UDN_DELTAPOS;
    n.iDelta = delta;
    SendMessageA(host_, WM_NOTIFY, kSpin, reinterpret_cast<LPARAM>(&n));
  }
  // Typing into the edit and leaving it.
  void TypeAndLeave(const char* text) {
    SetWindowTextA(edit_, text);
    SendMessageA(host_, WM_COMMAND, MAKELONG(kEdit, EN_KILLFOCUS), static_cast<LPARAM>(edit_));
  }
  void Open(int scale, float minimum, float maximum) {
    field_.Attach(&host_);
    ASSERT_TRUE(field_.attached());
    field_.SetScale(scale);
    field_.SetRange(minimum, maximum);
  }

  Host host_;
  HWND edit_ = 0, spin_ = 0;
  NumericSpinEdit field_{kSpin, kEdit};
};

TEST_F(NumericSpinEditTest, AValueSetBeforeAttachingIsIgnored) {
  field_.SetValue(5.0f);
  EXPECT_EQ(field_.GetValue(), 0.0);
  EXPECT_EQ(Text(edit_), "");
  field_.Attach(&host_);
  EXPECT_EQ(Text(edit_), "0");
}

struct SetCase {
  const char* name;
  int scale;
  float minimum, maximum;
  float set;
  const char* shown;
  double read;
};

TEST_F(NumericSpinEditTest, SettingRoundsHalvesAwayFromZeroAndClamps) {
  const SetCase cases[] = {
      {"12.34 at scale 10", 10, 0.0f, 1000.0f, 12.34f, "12.3", 12.3},
      {"12.35 at scale 10", 10, 0.0f, 1000.0f, 12.35f, "12.4", 12.4},
      {"0.04 at scale 10", 10, 0.0f, 1000.0f, 0.04f, "0.0", 0.0},
      {"0.05 at scale 10", 10, 0.0f, 1000.0f, 0.05f, "0.1", 0.1},
      {"-2.5 above -10", 1, -10.0f, 100.0f, -2.5f, "-3", -3.0},
      {"-2.5 above 0", 1, 0.0f, 100.0f, -2.5f, "0", 0.0},
      {"2.5", 1, 0.0f, 100.0f, 2.5f, "3", 3.0},
      {"three decimals", 1000, 0.0f, 10.0f, 1.2345f, "1.235", 1.235},
      {"above 10 when inverted", 1, 50.0f, 10.0f, 11.0f, "10", 10.0},
      {"10 when inverted", 1, 50.0f, 10.0f, 10.0f, "50", 50.0},
      {"beyond 32 bits", 1000, -1e9f, 1e9f, 3e9f, nullptr, 2147483.647},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.scale, c.minimum, c.maximum);
    field_.SetValue(c.set);
    if (c.shown) {
      EXPECT_EQ(Text(edit_), c.shown);
    }
    EXPECT_NEAR(field_.GetValue(), c.read, 1e-9);
    field_.Detach();
  }
}

TEST_F(NumericSpinEditTest, ArrowsReadTheTextThenStepWithinTheRange) {
  Open(1, 0.0f, 100.0f);
  field_.SetValue(98.0f);
  Arrow(5);
  EXPECT_EQ(field_.units(), 100) << "maximum - 2 and +5";
  field_.SetValue(50.0f);
  Arrow(-1000);
  EXPECT_EQ(field_.units(), 0);
  SetWindowTextA(edit_, "40");
  Arrow(1);
  EXPECT_EQ(Text(edit_), "41") << "what was typed is taken in first";
  field_.SetMinimum(-2147483648.0f);
  field_.SetMaximum(2147483520.0f);
  field_.SetUnits(2147483000);
  field_.ShowValue();
  Arrow(2000);
  EXPECT_EQ(field_.units(), field_.maximum()) << "a sum beyond 32 bits saturates";
}

TEST_F(NumericSpinEditTest, LeavingTheEditReadsWhatItCanParse) {
  struct Case {
    const char* typed;
    const char* shown;
  } const cases[] = {{"7,5", "7.0"}, {"letters", "0.0"}, {"  3.25e1", "32.5"}, {"-4", "0.0"}, {"2000", "1000.0"}};
  Open(10, 0.0f, 1000.0f);
  for (const Case& c : cases) {
    TypeAndLeave(c.typed);
    EXPECT_EQ(Text(edit_), c.shown) << c.typed;
  }
}

TEST_F(NumericSpinEditTest, AnUnknownScaleStoresAndClampsButNeverWrites) {
  Open(5, 0.0f, 10.0f);
  SetWindowTextA(edit_, "typed");
  field_.SetValue(20.0f);
  EXPECT_EQ(field_.units(), 50);
  field_.Step(1);
  EXPECT_EQ(field_.units(), 50);
  Arrow(1);
  EXPECT_EQ(field_.units(), 1) << "the text reads as no number";
  EXPECT_EQ(Text(edit_), "typed");
}

TEST_F(NumericSpinEditTest, RescalingDividesTheRangeWholeThenMultiplies) {
  Open(10, 0.0f, 1.5f);
  EXPECT_EQ(field_.maximum(), 15);
  field_.SetScale(100);
  EXPECT_EQ(field_.maximum(), 100);
  field_.SetValue(1.5f);
  EXPECT_EQ(Text(edit_), "1.00");
}

TEST_F(NumericSpinEditTest, TheUpDownRangeIsTheUnitsScaledAgainInSixteenBits) {
  struct Case {
    int scale, minimum_units, maximum_units;
    DWORD range;
  } const cases[] = {{10, 0, 100, 0x000003E8}, {1, -10, 10, 0xFFF6000A}, {100, 0, 1000, 0x000086A0}};
  for (const Case& c : cases) {
    NumericSpinEdit field(kSpin, kEdit);
    field.SetScale(c.scale);
    field.SetRange(static_cast<float>(c.minimum_units) / c.scale, static_cast<float>(c.maximum_units) / c.scale);
    field.Attach(&host_);
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(spin_, UDM_GETRANGE, 0, 0)), c.range) << c.scale;
    field.Detach();
  }
}

TEST(NumericSpinEditMissing, NothingIsBoundWhenOneControlIsMissing) {
  Host host;
  HWND edit = Child(host, "EDIT", 0, RECT{10, 10, 90, 32}, kEdit);
  NumericSpinEdit field(kSpin, kEdit);
  field.Attach(&host);
  EXPECT_FALSE(field.attached());
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr) << "no wrapper keeps the edit";
  field.SetValue(5.0f);
  field.Step(3);
  SetWindowTextA(edit, "9");
  field.ReadText();
  EXPECT_EQ(field.units(), 0);
  EXPECT_EQ(Text(edit), "9");
  field.Detach();
  EXPECT_TRUE(IsWindow(edit)) << "the dialog's control survives";
}

TEST_F(NumericSpinEditTest, AccelerationAndEnablingReachTheUpDownOnly) {
  Open(1, 0.0f, 100.0f);
  field_.SetAcceleration(2, 7);
  UDACCEL accel[3]{};
  EXPECT_EQ(SendMessageA(spin_, UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(accel)), 1);
  EXPECT_EQ(accel[0].nSec, 2u);
  EXPECT_EQ(accel[0].nInc, 7u);
  field_.EnableSpin(FALSE);
  EXPECT_FALSE(IsWindowEnabled(spin_));
  EXPECT_TRUE(IsWindowEnabled(edit_));
  field_.ClearText();
  EXPECT_EQ(Text(edit_), "");
}

TEST_F(NumericSpinEditTest, AClickOnTheUpArrowStepsThroughTheDialog) {
  Open(1, 0.0f, 100.0f);
  field_.SetValue(10.0f);
  RECT r{};
  GetClientRect(spin_, &r);
  Click(spin_, r.right / 2, 2);
  EXPECT_EQ(field_.units(), 11);
  EXPECT_EQ(Text(edit_), "11");
}

}  // namespace
