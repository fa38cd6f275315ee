// The wizard's sheet on the headless screen without the program: its button
// row, the road map's colours, the Start page that offers only Next, and
// the Enter Text page's alignment, text tracking and working area.
#include <gtest/gtest.h>

#include <platform/display.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <qndtest/framework_windows.h>

#include "render/offscreen_buffer.h"
#include "settings_host.h"
#include "tools/text_tool.h"
#include "wizards/page_arithmetic.h"
#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

namespace {

// Creates the wizard modeless for each test, so the test itself drives the messages: what a click
// or a typed character causes is seen only after Pump. No TextWizardHost is installed here, so
// there is no model view and the working area is the two globals OutputWidth and OutputHeight.
class TextWizardSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working area is global and outlives the test, so it is kept for TearDown. The known 640
    // x 480 has to be in place before SetupPages, which remembers it as the area Cancel goes back
    // to.
    kept_ = {OutputWidth, OutputHeight};
    OutputWidth = 640;
    OutputHeight = 480;
    wizard_.SetupPages();
    wizard_.SetWizardMode();
    ASSERT_TRUE(wizard_.Create());
    Pump();
  }
  void TearDown() override {
    // A test that cancels may have closed the sheet already. The area is restored only after the
    // window is gone and its messages are handled, so nothing the sheet does while closing can
    // change it for the next test.
    if (wizard_.m_hWnd) wizard_.DestroyWindow();
    Pump();
    OutputWidth = kept_[0];
    OutputHeight = kept_[1];
  }
  static void Pump() { qndtest::PumpMessages(); }
  HWND Button(int id) const { return ::GetDlgItem(wizard_.m_hWnd, id); }
  RECT Rect(int id) const {
    RECT r{};
    ::GetWindowRect(Button(id), &r);
    return r;
  }
  // Both are asked because the row shows Finish even while it is disabled.
  bool Usable(int id) const { return ::IsWindowVisible(Button(id)) && ::IsWindowEnabled(Button(id)); }
  // A click on a window through the display's injected input.
  static void Click(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    // Injected input takes screen coordinates, as GetWindowRect gives them, so the middle of the
    // window is hit without conversion. Press and release are both queued before the messages are
    // pumped.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
    Pump();
  }
  std::string PageText(int id) {
    char text[512] = {};
    ::GetDlgItemTextA(wizard_.GetActivePage()->m_hWnd, id, text, sizeof text);
    return text;
  }

  // Declared before the wizard, so it is installed before the wizard is constructed and removed
  // only after the wizard is destroyed; SetupPages and the pages' stores then reach this host.
  SettingsHost host_;
  ZTTextWizard wizard_{IDS_TEXT_WIZARD_CAPTION, nullptr};
  std::vector<int> kept_;
};

TEST_F(TextWizardSheet, TheButtonRowReadsHelpCancelBackNextFinishWithFinishShown) {
  // Left to right as expected on screen. Each button must end at or before the left edge of its
  // successor, which checks order and overlap together.
  const std::vector<int> order = {IDHELP, IDCANCEL, IDC_PROPSHEET_BACK, IDC_PROPSHEET_NEXT, IDC_PROPSHEET_FINISH};
  for (size_t i = 1; i < order.size(); ++i) {
    ASSERT_TRUE(Button(order[i]));
    EXPECT_LE(Rect(order[i - 1]).right, Rect(order[i]).left) << "button " << order[i];
  }
  EXPECT_TRUE(::IsWindowVisible(Button(IDC_PROPSHEET_FINISH)));
  EXPECT_EQ(Rect(IDHELP).right - Rect(IDHELP).left, wizard_.HelpSize().cx);
  // The division by three drops up to 2 pixels: a button 74 wide gives a Help of 24, and 24 * 3 =
  // 72.
  EXPECT_NEAR(wizard_.HelpSize().cx * 3, Rect(IDCANCEL).right - Rect(IDCANCEL).left, 2) << "a third of a button";
  // The low four bits of a button's style hold its type.
  EXPECT_EQ(::GetWindowLongA(Button(IDHELP), GWL_STYLE) & 0xF, BS_OWNERDRAW);
}

TEST_F(TextWizardSheet, TheStartPageOffersNextOnlyAndTheStepsAfterTextDoNothingWithoutIt) {
  EXPECT_EQ(wizard_.GetActiveIndex(), 0);
  EXPECT_FALSE(Usable(IDC_PROPSHEET_BACK));
  EXPECT_TRUE(Usable(IDC_PROPSHEET_NEXT));
  EXPECT_TRUE(Usable(IDC_PROPSHEET_FINISH));
  EXPECT_TRUE(Usable(IDCANCEL));
  ZTGenericPropertyPage& start = wizard_.StartPage();
  EXPECT_EQ(start.RoadButton(0)->GetColor(), kRoadGreen);
  // Step numbers, not page indices: the Finish page is step 8, though it is the sixth page.
  for (const int step : {1, 2, 3, 4, 8}) EXPECT_EQ(start.RoadButton(step)->GetColor(), kRoadGrey) << step;
  // The road buttons of the steps after Enter Text must leave the wizard on page 0 while there is
  // no text; the message names the control that moved it.
  for (const int id : {IDC_ROAD_BEVEL, IDC_ROAD_MATERIAL, IDC_ROAD_MOTION}) {
    Click(::GetDlgItem(start.m_hWnd, id));
    EXPECT_EQ(wizard_.GetActiveIndex(), 0) << id;
  }
  Click(Button(IDC_PROPSHEET_NEXT));
  EXPECT_EQ(wizard_.GetActivePage(), &wizard_.EnterTextPage());
}

TEST_F(TextWizardSheet, EnterTextFollowsTheTextAndItsOwnRoadButtonIsGreen) {
  wizard_.ShowStep(1);
  Pump();
  ZTTextWizard_P1& page = wizard_.EnterTextPage();
  ASSERT_EQ(wizard_.GetActivePage(), &page);
  EXPECT_EQ(page.RoadButton(1)->GetColor(), kRoadGreen);
  EXPECT_EQ(page.RoadButton(0)->GetColor(), kRoadGrey);
  // Nothing has been stored in this test's host yet, so the default alignment decides which edit
  // is visible.
  EXPECT_EQ(page.VisibleEditId(), static_cast<UINT>(IDC_TEXT_CENTRE)) << "first run: centred";
  EXPECT_FALSE(Usable(IDC_PROPSHEET_NEXT)) << "no text yet";
  EXPECT_TRUE(Usable(IDC_PROPSHEET_BACK));

  // The characters go to whatever window has the focus. No click comes first, so they arrive in
  // the edit only if the page took the focus by itself.
  for (const char c : std::string("3D")) platform::display::InjectChar(c);
  Pump();
  EXPECT_EQ(::GetFocus(), page.VisibleEdit()->m_hWnd) << "the page put the focus into the text";
  EXPECT_NE(page.VisibleText().find("3D"), std::string::npos);
  EXPECT_EQ(page.HasText(), 1);
  EXPECT_TRUE(Usable(IDC_PROPSHEET_NEXT));
  EXPECT_TRUE(Usable(IDC_PROPSHEET_FINISH));

  // Two line breaks leave the edit filled but hold no character that counts, so HasText falls back
  // to 0 and both ways forward close again.
  page.VisibleEdit()->SetWindowText("\r\n\r\n");
  Pump();
  EXPECT_EQ(page.HasText(), 0);
  EXPECT_FALSE(Usable(IDC_PROPSHEET_NEXT));
  EXPECT_FALSE(Usable(IDC_PROPSHEET_FINISH));
}

TEST_F(TextWizardSheet, AnAlignmentClickMovesTheTextToItsEditAndIsStoredAtOnce) {
  wizard_.ShowStep(1);
  Pump();
  ZTTextWizard_P1& page = wizard_.EnterTextPage();
  page.VisibleEdit()->SetWindowText("Hello");
  // Read after the page is shown and the text is set, so that stores made by those steps are not
  // taken for the click's own.
  const int stored = host_.stores[kTextWizardSettingId];
  Click(::GetDlgItem(page.m_hWnd, IDC_ALIGN_LEFT));
  EXPECT_EQ(page.VisibleEditId(), static_cast<UINT>(IDC_TEXT_LEFT));
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_TEXT_LEFT)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_TEXT_CENTRE)));
  EXPECT_NE(page.VisibleText().find("Hello"), std::string::npos);
  EXPECT_GT(host_.stores[kTextWizardSettingId], stored);
  EXPECT_EQ(AlignmentOf(LoadTextWizardSettings()), LineAlignment::kLeft);
  // The pressed button again changes nothing.
  const int again = host_.stores[kTextWizardSettingId];
  Click(::GetDlgItem(page.m_hWnd, IDC_ALIGN_LEFT));
  EXPECT_EQ(host_.stores[kTextWizardSettingId], again);
  EXPECT_EQ(page.VisibleEditId(), static_cast<UINT>(IDC_TEXT_LEFT));
}

TEST_F(TextWizardSheet, ThePlacementPutsBlankLinesBeforeTheText) {
  wizard_.ShowStep(1);
  Pump();
  ZTTextWizard_P1& page = wizard_.EnterTextPage();
  // The expected line is worked out from the number of visible lines, so the page must have
  // measured at least one.
  ASSERT_GT(page.VisibleLineCount(), 0);
  page.VisibleEdit()->SetWindowText("Hello");
  Click(::GetDlgItem(page.m_hWnd, IDC_PLACE_BOTTOM));
  const std::string text = page.VisibleText();
  // A blank line is a carriage return and a line feed, two characters. If "Hello" is found at
  // index 8, four blank lines stand before it.
  const int blanks = static_cast<int>(text.find("Hello")) / 2;
  EXPECT_EQ(blanks, TargetLine(BlockPlacement::kBottom, page.VisibleLineCount()));
  EXPECT_EQ(PlacementOf(LoadTextWizardSettings()), BlockPlacement::kBottom);
}

TEST_F(TextWizardSheet, AWorkingAreaWidthOfZeroBecomesOnePixel) {
  wizard_.ShowStep(1);
  Pump();
  ZTTextWizard_P1& page = wizard_.EnterTextPage();
  ::SetDlgItemTextA(page.m_hWnd, IDC_AREA_WIDTH, "0");
  // False checks the width field and true the height field. A zero has to be corrected in the
  // global and in the field alike, and the scale worked out from the area must stay above zero.
  page.ValidateAreaField(false);
  EXPECT_EQ(OutputWidth, 1);
  EXPECT_EQ(PageText(IDC_AREA_WIDTH), "1");
  EXPECT_GT(page.Scale(), 0.0);
  ::SetDlgItemTextA(page.m_hWnd, IDC_AREA_HEIGHT, "240");
  page.ValidateAreaField(true);
  EXPECT_EQ(OutputHeight, 240);
}

TEST_F(TextWizardSheet, ASizeTooLargeForTheFrameDropsByTenUntilALineFitsAndIsShownAndStored) {
  wizard_.ShowStep(1);
  Pump();
  ZTTextWizard_P1& page = wizard_.EnterTextPage();
  // A small square frame: the preview scales every point up.
  page.SetWorkingAreaSide(false, 100);
  // False sets the width, true the height.
  page.SetWorkingAreaSide(true, 100);
  page.SizeBox().SetText("260");
  page.AcceptSize();
  TextToolSettings stored;
  ASSERT_TRUE(host_.GetBinarySetting(kTextToolSettingId, &stored, sizeof stored));
  EXPECT_LT(stored.size, 260);
  EXPECT_GT(stored.size, 0);
  // The size goes down from 260 in whole tens, 250, 240 and so on, so whichever size fits differs
  // from 260 by a multiple of ten. The exact stop depends on the font's measurements and is left
  // open.
  EXPECT_EQ((260 - stored.size) % 10, 0);
  EXPECT_GE(page.VisibleLineCount(), 1);
  CString shown;
  page.SizeBox().GetWindowText(shown);
  // The box must show the size that was stored, not the 260 that was typed.
  EXPECT_EQ(std::atoi(shown), stored.size);
}

TEST_F(TextWizardSheet, CancelPutsTheWorkingAreaBack) {
  wizard_.ShowStep(1);
  Pump();
  wizard_.EnterTextPage().SetWorkingAreaSide(false, 320);
  EXPECT_EQ(OutputWidth, 320);
  Click(Button(IDCANCEL));
  // 640 is the width SetUp had in place when SetupPages kept the starting area.
  EXPECT_EQ(OutputWidth, 640);
  EXPECT_EQ(wizard_.Cancelled(), 1);
}

}  // namespace
