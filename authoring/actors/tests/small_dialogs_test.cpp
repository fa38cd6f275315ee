// Remove Format Overrides, Convert To Image and the Rotate Actor page driven
// by injected clicks and keys, each window's look against a reviewed golden.
#include "actors/convert_to_image_dlg.h"
#include "actors/override_mask.h"
#include "actors/remove_overrides_dlg.h"
#include "actors/rotate_actor_page.h"

#include "controls/formatted_edit.h"
#include "dialog_input.h"

#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace actors_test;

// Dialog templates name window classes, and a control whose class is not registered can't be
// created, so both registrations come before any window. SetUp runs ahead of each test, so in one
// process the calls repeat and must return non-null again. A failed ASSERT here skips the test
// body.
class SmallDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_NE(bxCColorButton::RegisterClass(), nullptr);
  }
};

using ScriptedOverrides = qndtest::ScriptedDialog<bxCRemoveOverridesDlg>;

// m_nMask works both ways: before DoModal it holds the overrides found in the text, after OK the
// ones to keep. A box left checked therefore ends up as a zero bit, and OK without a click gives
// 0.
TEST_F(SmallDialogs, OnlyTheTextsOverridesAreOfferedAndOkAtOnceKeepsNone) {
  ScriptedOverrides dialog(nullptr);
  dialog.m_nMask = bxOverrideFont | bxOverrideAlignment;
  dialog.body = [](ScriptedOverrides& d) {
    for (const bxOverrideBox& box : kOverrideBoxes) {
      const BOOL offered = box.id == 1981 || box.id == 1989;
      EXPECT_EQ(Checked(d.m_hWnd, box.id), offered) << box.id;
      EXPECT_EQ(Enabled(d.m_hWnd, box.id), offered) << box.id;
    }
    // Taken before the click on OK, while the window still exists.
    EXPECT_EQ(Snapshot(d.m_hWnd, "remove_overrides.png"), "0");
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nMask, 0);
}

TEST_F(SmallDialogs, ClearingABoxKeepsItsOverridesAndCheckingItAgainDoesNot) {
  // text is the mask going in, clicks are the box ids in order, kept is the mask expected after
  // OK. In the third case the text has only the space after, yet one click on 1988 keeps before
  // and after: that box stands for two bits and gives back both.
  struct Case {
    LONG text;
    std::vector<int> clicks;
    LONG kept;
  };
  const Case cases[] = {
      {bxOverrideFont | bxOverrideAlignment, {1981}, bxOverrideFont},
      {bxOverrideFont | bxOverrideAlignment, {1981, 1981}, 0},
      {bxOverrideSpaceAfter, {1988}, bxOverrideSpaceBefore | bxOverrideSpaceAfter},
      // A disabled box takes no click.
      {bxOverrideFont, {1982}, 0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no check state carries over. The body may capture the case by
    // reference because DoModal runs it within the same turn of the loop.
    ScriptedOverrides dialog(nullptr);
    dialog.m_nMask = c.text;
    dialog.body = [&](ScriptedOverrides& d) {
      for (int id : c.clicks) ClickOn(d.m_hWnd, id);
      ClickOn(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nMask, c.kept) << c.text;
  }
}

using ScriptedConvert = qndtest::ScriptedDialog<bxCConvertToImageDlg>;

// The form is picked by SetModify before DoModal. Both forms must come up with Transparent checked
// and focused, and Solid differs only in being enabled.
TEST_F(SmallDialogs, BothFormsOpenOnTransparentAndModifyHasNoSolid) {
  struct Case {
    BOOL modify;
    const char* title;
    BOOL solid;
    const char* golden;
  };
  const Case cases[] = {{TRUE, "Modify Image", FALSE, "modify_image.png"},
                        {FALSE, "Convert To Image", TRUE, "convert_to_image.png"}};
  for (const Case& c : cases) {
    ScriptedConvert dialog(nullptr);
    dialog.SetModify(c.modify);
    dialog.body = [&](ScriptedConvert& d) {
      EXPECT_EQ(WindowText(d.m_hWnd), c.title);
      EXPECT_EQ(Enabled(d.m_hWnd, bxCConvertToImageDlg::kSolid), c.solid);
      EXPECT_TRUE(Checked(d.m_hWnd, bxCConvertToImageDlg::kTransparent));
      EXPECT_FALSE(Checked(d.m_hWnd, bxCConvertToImageDlg::kOpaque));
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, bxCConvertToImageDlg::kTransparent));
      EXPECT_EQ(Snapshot(d.m_hWnd, c.golden), "0");
      // The key, not a click, closes the dialog: Return must act as OK while the focus is on a
      // radio button.
      PressKey(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetBackground(), bxImageTransparent) << c.title;
  }
}

// SetModify is not called, so the Solid case also needs the default form to leave that button
// enabled. Transparent, the opening choice, is clicked too and must stay chosen.
TEST_F(SmallDialogs, TheChosenBackgroundGivesTheDepthCode) {
  struct Case {
    int radio;
    int background;
  };
  for (const Case& c : {Case{bxCConvertToImageDlg::kOpaque, bxImageOpaque},
                        Case{bxCConvertToImageDlg::kSolid, bxImageSolid},
                        Case{bxCConvertToImageDlg::kTransparent, bxImageTransparent}}) {
    ScriptedConvert dialog(nullptr);
    dialog.body = [&](ScriptedConvert& d) {
      ClickOn(d.m_hWnd, c.radio);
      ClickOn(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetBackground(), c.background) << c.radio;
  }
}

// A sheet-like owner that shows the Rotate Actor page as its child.
class PageHost : public CWnd {
 public:
  PageHost() {
    CreateEx(0, qndtest::FrameworkWindowClass("QuendarActorPagesHost"), "Transform Actor", WS_POPUP | WS_VISIBLE,
             40, 40, 460, 340, 0, 0);
  }
  // The window goes while the object is still a PageHost. Tests declare the host ahead of the
  // page, so it is destroyed after it.
  ~PageHost() override { DestroyWindow(); }
};

// Walks one page through its three modes in turn, None, Actor and Cels, without recreating it, so
// each step also shows that the controls follow a change of mode.
TEST_F(SmallDialogs, RotateActorOpensOnNoneAndActorEnablesOnlyTheStartingAngle) {
  PageHost host;
  bxCRotateActorPage page(6.0f, &host);
  ASSERT_TRUE(page.Create(&host));
  page.ShowWindow(SW_SHOW);
  // Handles the messages left by creating and showing the page before its state is read.
  qndtest::PumpMessages();
  const HWND p = page.m_hWnd;
  EXPECT_TRUE(Checked(p, bxCRotateActorPage::kModeNone));
  EXPECT_TRUE(Checked(p, bxCRotateActorPage::kClockwise));
  EXPECT_TRUE(Checked(p, bxCRotateActorPage::kGenerate));
  // The controls that Cels mode enables serve as the list to check here: with None chosen, none of
  // them may be enabled.
  for (UINT id : bxRotateActorEnables::ForMode(bxActorModeCels).enabled) EXPECT_FALSE(Enabled(p, id)) << id;
  EXPECT_EQ(Snapshot(p, "rotate_actor_none.png"), "0");

  ClickOn(p, bxCRotateActorPage::kModeActor);
  const bxRotateActorEnables actor = bxRotateActorEnables::ForMode(bxActorModeWhole);
  // Pins the table itself, order included, since vectors compare element by element. The loops
  // below then compare the real controls with that table.
  EXPECT_EQ(actor.enabled, (std::vector<UINT>{bxCRotateActorPage::kAngleGroup, bxCRotateActorPage::kStartAngle}));
  for (UINT id : actor.enabled) EXPECT_TRUE(Enabled(p, id)) << id;
  for (UINT id : actor.disabled) EXPECT_FALSE(Enabled(p, id)) << id;
  // The starting angle's label follows its edit.
  EXPECT_TRUE(::IsWindowEnabled(::GetWindow(::GetDlgItem(p, bxCRotateActorPage::kStartAngle), GW_HWNDPREV)));
  // GW_HWNDPREV gives the sibling just before the edit in Z order, which for a dialog's controls
  // follows the template. Each label must therefore stand directly before its edit there.
  EXPECT_FALSE(::IsWindowEnabled(::GetWindow(::GetDlgItem(p, bxCRotateActorPage::kEndAngle), GW_HWNDPREV)));

  ClickOn(p, bxCRotateActorPage::kModeCels);
  for (UINT id : bxRotateActorEnables::ForMode(bxActorModeCels).enabled) EXPECT_TRUE(Enabled(p, id)) << id;
  ClickOn(p, bxCRotateActorPage::kCounterClockwise);
  EXPECT_EQ(Snapshot(p, "rotate_actor_cels.png"), "0");
  // Moves the control states into the members; the checks below read those, not the windows.
  ASSERT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(page.m_nMode, bxActorModeCels);
  EXPECT_EQ(page.m_nDirection, 1);
  // Nothing was typed into the cels edit, so the 6 given to the constructor must survive the trip
  // to text and back.
  EXPECT_FLOAT_EQ(page.m_fCels, 6.0f);
  page.DestroyWindow();
}

// Tries values at the edges: a starting angle of 360 passes and 361 does not, an end angle of -1
// is refused, and cels pass at 999 but not at 0 or 1000. No mode is chosen, so the ranges hold on
// the page as it opens.
TEST_F(SmallDialogs, RotateActorRefusesAnglesAndCelsOutOfRange) {
  PageHost host;
  struct Case {
    UINT id;
    const char* typed;
    BOOL accepted;
  };
  const Case cases[] = {{bxCRotateActorPage::kStartAngle, "361", FALSE}, {bxCRotateActorPage::kStartAngle, "360", TRUE},
                        {bxCRotateActorPage::kEndAngle, "-1", FALSE},    {bxCRotateActorPage::kCels, "0", FALSE},
                        {bxCRotateActorPage::kCels, "1000", FALSE},      {bxCRotateActorPage::kCels, "999", TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each case, so the count below covers this case's UpdateData alone.
    platform::user::ClearMessageBoxRecord();
    bxCRotateActorPage page(6.0f, &host);
    ASSERT_TRUE(page.Create(&host));
    page.ShowWindow(SW_SHOW);
    TypeInto(page.m_hWnd, static_cast<int>(c.id), c.typed);
    // Confirms that the text arrived; otherwise an accepted case could pass on the edit's initial
    // value.
    EXPECT_EQ(WindowText(::GetDlgItem(page.m_hWnd, static_cast<int>(c.id))), c.typed);
    EXPECT_EQ(page.UpdateData(TRUE), c.accepted);
    // A refusal is the framework's range message.
    EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), c.accepted ? 0u : 1u);
    page.DestroyWindow();
  }
}

}  // namespace
