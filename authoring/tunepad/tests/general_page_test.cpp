// The Tunepad's Misc. page over the real engine: a set chosen is one undo
// step before its write, Locked shows a mixed lock and toggles two ways,
// Scrollable decides whether Border applies, Best Size makes the items
// their natural size, and a refresh shows a new name or set while what did
// not change stays as the user left it.
#include "tunepad/general_page.h"

#include "tunepad_fixture.h"

#include <qnden50/links.h>
#include <qndul50/pagedialog.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

class GeneralPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    first = AddRectangle(kInch, kInch, kInch, kInch);
    second = AddRectangle(3 * kInch, kInch, kInch, kInch);
    ASSERT_GT(qxAddSetName(slide, "Back"), 0);
    ASSERT_GT(qxAddSetName(slide, "Front"), 0);
  }
  void Show() { ShowInTabs(&page); }
  bxCStyleAttrs Style(qxObject* item) {
    return ReadStyle(item, {&qxStyleAttrs::transparencyState, &qxStyleAttrs::layerState, &qxStyleAttrs::hasMediaState,
                            &qxStyleAttrs::display8State});
  }
  void Write(qxObject* item, const qxStyleAttrs& style) {
    qxStyleAttrs copy = style;
    ASSERT_EQ(qxSetObjectStyle(item, &copy), qxOK);
  }
  LONG Width(qxObject* item) {
    qxGeometryAttrs geometry{};
    geometry.frameStates[2] = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
    qxMeasure inches{};
    qxConvertMeasure(&geometry.frame[2], qxUnitInches, 0, &inches);
    return inches.value;
  }
  void ClickBox(UINT id) {
    CWnd* box = page.GetDlgItem(id);
    ASSERT_NE(box, nullptr);
    RECT r{};
    box->GetClientRect(&r);
    Click(box, POINT{6, (r.bottom - r.top) / 2});
  }
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  bxCTunepadGeneralPage page{&host, nullptr};
};

TEST_F(GeneralPageTest, ASetChosenIsOneUndoStepBeforeItsWrite) {
  QND_REQUIRE_PROGRAMS("compare");
  Select({first, second});
  Show();
  CWnd* sets = page.GetDlgItem(bxCTunepadGeneralPage::kSet);
  ASSERT_EQ(sets->SendMessage(CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Golden(tabs.get(), "general_page.png"), "0");
  TakeCalls();
  sets->SendMessage(CB_SETCURSEL, 2, 0);
  page.SendMessage(WM_COMMAND, MAKELONG(bxCTunepadGeneralPage::kSet, CBN_SELCHANGE),
                   static_cast<LPARAM>(sets->m_hWnd));
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].entry, 362);
  EXPECT_EQ(calls[0].kind, 24);
  EXPECT_EQ(calls[1].entry, 87);
  EXPECT_EQ(GivenEntries(calls[1].attrs), std::vector<std::string>{"layerState"});
  EXPECT_EQ(LONG{Style(first).layer}, 2);
  EXPECT_EQ(LONG{Style(second).layer}, 2);
}

TEST_F(GeneralPageTest, LockedShowsAMixedLockAndTogglesTwoWays) {
  qxStyleAttrs locked{};
  locked.transparencyState = qxStateValid;
  locked.transparency = bxLockLocked;
  Write(first, locked);
  Select({first, second});
  Show();
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kLocked), BST_INDETERMINATE);
  ClickBox(bxCTunepadGeneralPage::kLocked);
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kLocked), BST_CHECKED);
  EXPECT_EQ(LONG{Style(second).transparency} & bxLockLocked, bxLockLocked);
  ClickBox(bxCTunepadGeneralPage::kLocked);
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kLocked), BST_UNCHECKED);
  EXPECT_EQ(LONG{Style(first).transparency} & bxLockLocked, 0);
  ClickBox(bxCTunepadGeneralPage::kLocked);
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kLocked), BST_CHECKED);
}

TEST_F(GeneralPageTest, UncheckingScrollableLeavesBorderNotApplicable) {
  qxStyleAttrs scrollable{};
  scrollable.hasMediaState = qxStateValid;
  scrollable.hasMedia = 1;
  Write(first, scrollable);
  Select({first});
  Show();
  ASSERT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kScrollable), BST_CHECKED);
  EXPECT_TRUE(page.GetDlgItem(bxCTunepadGeneralPage::kBorder)->IsWindowEnabled());
  ClickBox(bxCTunepadGeneralPage::kScrollable);
  EXPECT_EQ(LONG{Style(first).hasMedia}, 0);
  EXPECT_EQ(Style(first).display8State, qxStateNotApplicable);
  EXPECT_FALSE(page.GetDlgItem(bxCTunepadGeneralPage::kBorder)->IsWindowEnabled());
}

TEST_F(GeneralPageTest, BestSizeAndFactorsScaleEveryItem) {
  Select({first, second});
  Show();
  page.Resize(500);
  for (qxObject* item : {first, second}) EXPECT_EQ(Width(item), kInch / 2);
  // A rectangle has no natural size: Best Size leaves it as it is.
  page.Resize(bxCTunepadGeneralPage::kBestSize);
  EXPECT_EQ(Width(first), kInch / 2);
}

TEST_F(GeneralPageTest, ARefreshShowsWhatChangedAndLeavesTheRest) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Sun";
  ASSERT_EQ(qxSetObjectName(first, &name), qxOK);
  Select({first});
  Show();
  CWnd* sets = page.GetDlgItem(bxCTunepadGeneralPage::kSet);
  CWnd* edit = page.GetDlgItem(bxCTunepadGeneralPage::kName);
  CString text;
  edit->GetWindowText(text);
  EXPECT_STREQ(text, "Sun");
  // The caret the user placed stays where it was over a refresh of the same name.
  edit->SendMessage(EM_SETSEL, 1, 2);
  Select({first});
  page.Refresh();
  DWORD start = 0, end = 0;
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 2u);
  // Another item's name and a set added since show at the next refresh.
  ASSERT_GT(qxAddSetName(slide, "Top"), 0);
  Select({second});
  page.Refresh();
  edit->GetWindowText(text);
  EXPECT_STREQ(text, "Rectangle");
  ASSERT_EQ(sets->SendMessage(CB_GETCOUNT, 0, 0), 4);
  sets->GetWindowText(text);
  EXPECT_STRNE(text, "Top");
  sets->SendMessage(CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text.GetBufferSetLength(32)));
  text.ReleaseBuffer();
  EXPECT_STREQ(text, "Top");
  // A set written behind the page's back is selected at the next refresh.
  qxStyleAttrs set{};
  set.layerState = qxStateValid;
  set.layer = 3;
  Write(second, set);
  page.Refresh();
  EXPECT_EQ(sets->SendMessage(CB_GETCURSEL, 0, 0), 3);
}

// Each control set repaints: a refresh sets only the controls whose value
// changed, and a switch written behind the page's back shows all the same.
TEST_F(GeneralPageTest, ARefreshRepaintsOnlyTheControlsWhoseValueChanged) {
  Select({first});
  Show();
  const std::array<UINT, 8> ids = {bxCTunepadGeneralPage::kName,       bxCTunepadGeneralPage::kLocked,
                                   bxCTunepadGeneralPage::kScrollable, bxCTunepadGeneralPage::kBorder,
                                   bxCTunepadGeneralPage::kDontPlay,   bxCTunepadGeneralPage::kDontPrint,
                                   bxCTunepadGeneralPage::kSet,        bxCTunepadGeneralPage::kResize};
  const auto repainted = [&] {
    std::vector<UINT> waiting;
    for (UINT id : ids)
      if (::GetUpdateRect(::GetDlgItem(page.m_hWnd, static_cast<int>(id)), nullptr, FALSE)) waiting.push_back(id);
    for (UINT id : ids) ::ValidateRect(::GetDlgItem(page.m_hWnd, static_cast<int>(id)), nullptr);
    return waiting;
  };
  repainted();
  Select({second});
  page.Refresh();
  EXPECT_EQ(repainted(), std::vector<UINT>{});
  qxStyleAttrs dontPrint{};
  dontPrint.display6State = qxStateValid;
  dontPrint.display6 = 1;
  Write(second, dontPrint);
  page.Refresh();
  EXPECT_EQ(repainted(), std::vector<UINT>{bxCTunepadGeneralPage::kDontPrint});
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kDontPrint), BST_CHECKED);
  // A box the user clicked follows the record again at the next refresh.
  ClickBox(bxCTunepadGeneralPage::kDontPlay);
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kDontPlay), BST_CHECKED);
  qxStyleAttrs play{};
  play.display7State = qxStateValid;
  play.display7 = 0;
  Write(second, play);
  page.Refresh();
  EXPECT_EQ(page.IsDlgButtonChecked(bxCTunepadGeneralPage::kDontPlay), BST_UNCHECKED);
}

}  // namespace
}  // namespace qndtest_tunepad
