// The Fill tab's Picture sub-page over the real engine: a picture chosen
// fills with it, the placements write 2, 1 and 0, and a fill whose picture
// left the presentation becomes solid at the next refresh.
#include "tunepad/picture_page.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad_fixture.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>

namespace qndtest_tunepad {
namespace {

// Fills a rectangle with a picture through the picture sub-page and checks what reaches the item.
// SetUp inserts a picture into the presentation and selects the rectangle before the selector is
// built, so the page has one picture to offer. Page() shows the sub-page and ClickRadio() works
// its placement buttons. The tests compare logged writes and the item's stored style, and one of
// them takes the picture out of the presentation to see what a refresh does.
class PicturePageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, kInch, kInch);
    ASSERT_EQ(qxCreateObject(qxTypePicture, &picture, nullptr), qxOK);
    ASSERT_EQ(qxInsertObject(host.presentation, picture, nullptr), qxOK);
    Select({item});
    selector = std::make_unique<bxCTunepadFillSelector>(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  }
  bxCTunepadPicturePage* Page() {
    return dynamic_cast<bxCTunepadPicturePage*>(ShowSubPage(selector.get(), bxSubPagePicture));
  }
  void ClickRadio(CWnd* page, UINT id) {
    CWnd* radio = page->GetDlgItem(id);
    RECT r{};
    radio->GetClientRect(&r);
    // Six pixels in from the left edge and halfway down.
    Click(radio, POINT{6, (r.bottom - r.top) / 2});
  }
  qxObject* item = nullptr;
  qxObject* picture = nullptr;
  std::unique_ptr<bxCTunepadFillSelector> selector;
};

TEST_F(PicturePageTest, APictureChosenFillsAndThePlacementsWriteTwoOneAndZero) {
  bxCTunepadPicturePage* page = Page();
  ASSERT_NE(page, nullptr);
  CWnd* list = page->GetDlgItem(bxCTunepadPicturePage::kList);
  // A solid item offers "[None]" first and no placement.
  ASSERT_EQ(list->SendMessage(CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(list->SendMessage(CB_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(page->GetDlgItem(bxCTunepadPicturePage::kTile)->IsWindowEnabled());
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would cause
  // is sent by hand next.
  list->SendMessage(CB_SETCURSEL, 1, 0);
  page->SendMessage(WM_COMMAND, MAKELONG(bxCTunepadPicturePage::kList, CBN_SELCHANGE),
                    static_cast<LPARAM>(list->m_hWnd));
  const bxCStyleAttrs filled = ReadStyle(item, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillDataState});
  EXPECT_EQ(LONG{filled.fillKind}, bxFillPicture);
  // The fill refers to the very picture object inserted in SetUp, not to a duplicate.
  EXPECT_EQ(static_cast<void*>(filled.fillData), static_cast<void*>(picture));
  // The clicks below need enabled buttons, so the test stops here if choosing a picture did not
  // enable them.
  ASSERT_TRUE(page->GetDlgItem(bxCTunepadPicturePage::kTile)->IsWindowEnabled());

  struct Case {
    UINT id;
    LONG placement;
  } cases[] = {{bxCTunepadPicturePage::kTile, 2}, {bxCTunepadPicturePage::kCenter, 1}, {bxCTunepadPicturePage::kMakeFit, 0}};
  for (const Case& c : cases) {
    // Emptied in each round, so that calls[2] belongs to this click and not to an earlier one.
    TakeCalls();
    ClickRadio(page, c.id);
    const std::vector<EngineCall> calls = TakeCalls();
    ASSERT_GE(calls.size(), 3u) << c.id;
    EXPECT_EQ(calls[2].entry, 87) << c.id;
    // A placement click writes the placement alone, without sending the kind or the picture again.
    EXPECT_EQ(GivenEntries(calls[2].attrs), std::vector<std::string>{"fillValueState"}) << c.id;
    EXPECT_EQ(LONG{calls[2].attrs.fillValue}, c.placement) << c.id;
  }
}

TEST_F(PicturePageTest, APurgedPictureBecomesASolidFillAtTheNextRefresh) {
  SetFill(item, bxFillPicture, 0, picture);
  bxCTunepadPicturePage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(LONG{ReadStyle(item, {&qxStyleAttrs::fillKindState}).fillKind}, bxFillPicture);
  // The resource leaves the presentation; the item keeps its fill.
  ASSERT_EQ(qxRemoveObject(host.presentation, picture), qxOK);
  // The refresh itself changes the item here: no control is touched between the removal and the
  // read below.
  page->Refresh();
  EXPECT_EQ(LONG{ReadStyle(item, {&qxStyleAttrs::fillKindState}).fillKind}, bxFillSolid);
  // Makes the picture a member of the presentation again, as SetUp left it.
  ASSERT_EQ(qxInsertObject(host.presentation, picture, nullptr), qxOK);
}

}  // namespace
}  // namespace qndtest_tunepad
