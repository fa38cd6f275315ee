// Pages of the tabbed file dialog: their titles, their creation as disabled
// children of the sheet, and how they drive the sheet's OK, Cancel and Apply.
#include "data/uifiledlg_test_ids.h"

#include <qndul50/commonproppage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Text(HWND window) {
  // Text beyond 255 characters is cut, which is ample for the captions compared here.
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// A modeless sheet with OK, Cancel and Apply buttons.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sheet_.Create(IDD_SHEET)); }
  void TearDown() override { sheet_.DestroyWindow(); }
  HWND Item(int id) const { return ::GetDlgItem(sheet_.m_hWnd, id); }

  CDialog sheet_;
};

// A page whose data exchange fails on request.
class CheckedPage : public bxCCommonPropPage {
 public:
  using bxCCommonPropPage::bxCCommonPropPage;
  bool valid = true;
  void DoDataExchange(CDataExchange* dx) override {
    // Fails only when data is read from the controls, so Create can still fill them while valid is
    // false. Fail leaves the exchange by an exception, which makes the save report failure.
    if (!valid && dx->m_bSaveAndValidate) dx->Fail();
  }
};

TEST(CommonPropPageTest, TitleComesFromTheStringOrTheTemplateCaption) {
  struct Case {
    UINT titleId;
    UINT templateId;
    const char* title;
  };
  const Case cases[] = {
      {IDS_PAGE_TITLE, IDD_PROPPAGE, "Options"},
      {0, IDD_PROPPAGE, "Layout"},
      {999, IDD_PROPPAGE_2, "Colours"},  // a missing string falls back to the caption
  };
  for (const Case& c : cases) {
    // The page has no window here: GetTitle works without one. CreateTabs depends on that, as it
    // asks for titles before any page is created.
    bxCCommonPropPage page(c.templateId, c.titleId);
    CString title;
    page.GetTitle(title);
    EXPECT_STREQ(title, c.title) << c.titleId;
    EXPECT_FALSE(page.m_bModified);
  }
}

TEST_F(SheetTest, CreateMakesADisabledChildWithoutCaption) {
  bxCCommonPropPage page(IDD_PROPPAGE);
  EXPECT_EQ(page.SetSheet(&sheet_), nullptr);
  // The sheet must be set before Create, because the page's window becomes its child.
  EXPECT_EQ(page.GetSheet(), &sheet_);
  ASSERT_TRUE(page.Create());
  EXPECT_EQ(::GetParent(page.m_hWnd), sheet_.m_hWnd);
  const DWORD style = page.GetStyle();
  EXPECT_TRUE(style & WS_CHILD);
  // The page waits disabled; ShowTab clears the style when it shows the page.
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_FALSE(style & WS_CAPTION);
  // The page's window is destroyed while its parent still exists; TearDown destroys the sheet
  // afterwards.
  page.DestroyWindow();
}

// The page is never created here: CancelToClose acts on the buttons of the sheet, so having a
// sheet is enough.
TEST_F(SheetTest, CancelToCloseRenamesOkAndDisablesCancel) {
  bxCCommonPropPage page(IDD_PROPPAGE);
  page.SetSheet(&sheet_);
  page.CancelToClose();
  EXPECT_EQ(Text(Item(IDOK)), "Close");
  EXPECT_FALSE(::IsWindowEnabled(Item(IDCANCEL)));
}

TEST_F(SheetTest, ApplyIsEnabledWhileAnyPageIsModified) {
  bxCCommonPropPage first(IDD_PROPPAGE), second(IDD_PROPPAGE_2);
  for (bxCCommonPropPage* page : {&first, &second}) {
    page->SetSheet(&sheet_);
    ASSERT_TRUE(page->Create());
  }
  first.SetModified(TRUE);
  EXPECT_TRUE(::IsWindowEnabled(Item(IDC_APPLY)));
  // The second page is marked before the first is cleared, so one of them is modified throughout.
  // Clearing the first must look at the other pages before it disables Apply.
  second.SetModified(TRUE);
  first.SetModified(FALSE);
  EXPECT_TRUE(::IsWindowEnabled(Item(IDC_APPLY))) << "the second page is still modified";
  second.SetModified(FALSE);
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_APPLY)));
  first.DestroyWindow();
  second.DestroyWindow();
}

TEST_F(SheetTest, ValidationEnablesTheSheetOkOnlyWhenTheDataIsValid) {
  CheckedPage page(IDD_PROPPAGE);
  page.SetSheet(&sheet_);
  ASSERT_TRUE(page.Create());
  ::EnableWindow(Item(IDOK), FALSE);
  // OK was disabled just above, so it can become enabled only through a check that passes. A
  // failed check must leave it as it was.
  page.valid = false;
  EXPECT_FALSE(page.OnOK(TRUE));
  EXPECT_FALSE(::IsWindowEnabled(Item(IDOK)));
  page.valid = true;
  EXPECT_TRUE(page.OnOK(TRUE));
  EXPECT_TRUE(::IsWindowEnabled(Item(IDOK)));
  page.DestroyWindow();
}

}  // namespace
