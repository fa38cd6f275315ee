#include "shell/placement/placed_dialog.h"

#include <gtest/gtest.h>
#include <platform/afx/property_sheet.h>
#include <platform/display.h>

#include <memory>

#include "placement_registry.h"
#include "placement_test_ids.h"
#include "shell/placement/placed_property_sheet.h"
#include "shell/placement/placement_text.h"

namespace {

constexpr const char* kDialog = "New Model";
constexpr const char* kSheet = "Transform";

class PlacedWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    UseFreshSections({{kDialog, {"Location"}}, {kSheet, {"Location"}}});
  }
  static RECT WindowRect(const CWnd& w) {
    RECT r{};
    w.GetWindowRect(&r);
    return r;
  }
};

struct Location {
  const char* stored;
  int x, y;
};

TEST_F(PlacedWindowsTest, TheStoredLocationIsReadAtItsFixedPositions) {
  for (const Location& c : {Location{"-008 0050", -8, 50}, Location{"0010 0020", 10, 20}, Location{"1023 0767", 1023, 767},
                            Location{"1024 0050", 100, 50}, Location{"0050 0768", 50, 100},
                            Location{"5000 5000", 100, 100}, Location{nullptr, 100, 100}}) {
    AfxWriteProfileString(kDialog, "Location", c.stored);
    PlacedDialog dialog(IDD_PLACED, nullptr, kDialog);
    EXPECT_EQ(dialog.x(), c.x) << (c.stored ? c.stored : "none");
    EXPECT_EQ(dialog.y(), c.y) << (c.stored ? c.stored : "none");
  }
}

TEST_F(PlacedWindowsTest, ADialogOpensAtItsStoredPlaceAndRemembersWhereItWent) {
  AfxWriteProfileString(kDialog, "Location", "-008 0050");
  {
    PlacedDialog dialog(IDD_PLACED, nullptr, kDialog);
    ASSERT_TRUE(dialog.Create(IDD_PLACED));
    const RECT r = WindowRect(dialog);
    EXPECT_EQ(r.left, -8);
    EXPECT_EQ(r.top, 50);
    dialog.SetWindowPos(nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.DestroyWindow();
    EXPECT_EQ(Stored(kDialog, "Location"), CString("-008 0050")) << "written when the object goes";
  }
  EXPECT_EQ(Stored(kDialog, "Location"), CString("0040 0060"));
}

TEST_F(PlacedWindowsTest, AModalDialogRemembersWhereItWasWhenItEnded) {
  struct Mover : PlacedDialog {
    Mover() : PlacedDialog(IDD_PLACED, nullptr, kDialog) {}
    RECT opened{};
    BOOL OnInitDialog() override {
      const BOOL result = PlacedDialog::OnInitDialog();
      GetWindowRect(&opened);
      SetWindowPos(nullptr, 222, 111, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      PostMessage(WM_COMMAND, IDOK);
      return result;
    }
  };
  AfxWriteProfileString(kDialog, "Location", "0300 0200");
  {
    Mover dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.opened.left, 300);
    EXPECT_EQ(dialog.opened.top, 200);
    EXPECT_EQ(dialog.x(), 222);
    EXPECT_EQ(dialog.y(), 111);
  }
  EXPECT_EQ(Stored(kDialog, "Location"), CString("0222 0111"));
}

TEST_F(PlacedWindowsTest, WithoutALocationTheTemplatePlacesTheDialog) {
  CDialog plain(IDD_PLACED);
  ASSERT_TRUE(plain.Create(IDD_PLACED));
  const RECT expected = WindowRect(plain);
  plain.DestroyWindow();
  {
    PlacedDialog dialog(IDD_PLACED, nullptr, kDialog);
    ASSERT_TRUE(dialog.Create(IDD_PLACED));
    const RECT r = WindowRect(dialog);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
  }
  EXPECT_EQ(Stored(kDialog, "Location"), CString(FormatCoordinates({expected.left, expected.top}).c_str()));
}

TEST_F(PlacedWindowsTest, ADialogNeverShownWritesBackWhatItRead) {
  AfxWriteProfileString(kDialog, "Location", "0123 0045");
  { PlacedDialog dialog(IDD_PLACED, nullptr, kDialog); }
  EXPECT_EQ(Stored(kDialog, "Location"), CString("0123 0045"));
  AfxWriteProfileString(kDialog, "Location", nullptr);
  { PlacedDialog dialog(IDD_PLACED, nullptr, kDialog); }
  EXPECT_EQ(Stored(kDialog, "Location"), CString("0100 0100"));
}

TEST_F(PlacedWindowsTest, AFarDialogIsStoredClampedAndHelpIsSwallowed) {
  {
    PlacedDialog dialog(IDD_PLACED, nullptr, kDialog);
    ASSERT_TRUE(dialog.Create(IDD_PLACED));
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    EXPECT_EQ(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help)), TRUE);
    dialog.SetWindowPos(nullptr, -1500, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  EXPECT_EQ(Stored(kDialog, "Location"), CString("-999 0030"));
}

class ScalePage : public CPropertyPage {
 public:
  ScalePage() : CPropertyPage(IDD_PLACED_PAGE) {}
};

TEST_F(PlacedWindowsTest, ASheetOpensAtItsLocationOrAtOneHundred) {
  for (const Location& c : {Location{"0200 0150", 200, 150}, Location{nullptr, 100, 100}, Location{"-008 0050", -8, 50}}) {
    AfxWriteProfileString(kSheet, "Location", c.stored);
    PlacedPropertySheet sheet(IDS_PLACED_SHEET);
    EXPECT_EQ(sheet.name(), CString(kSheet));
    ScalePage page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    const RECT r = WindowRect(sheet);
    EXPECT_EQ(r.left, c.x) << (c.stored ? c.stored : "none");
    EXPECT_EQ(r.top, c.y) << (c.stored ? c.stored : "none");
    sheet.DestroyWindow();
  }
  EXPECT_EQ(Stored(kSheet, "Location"), CString("-008 0050")) << "a sheet closed otherwise writes nothing";
}

TEST_F(PlacedWindowsTest, ClosingASheetWithOkOrCancelRemembersItsPlace) {
  for (const bool ok : {true, false}) {
    PlacedPropertySheet sheet(kSheet);
    ScalePage page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    sheet.SetWindowPos(nullptr, ok ? 300 : 12000, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (ok)
      sheet.CloseWithOK();
    else
      sheet.CloseWithCancel();
    EXPECT_FALSE(sheet.m_hWnd);
    EXPECT_EQ(Stored(kSheet, "Location"), CString(ok ? "0300 0040" : "9999 0040"));
  }
}

}  // namespace
