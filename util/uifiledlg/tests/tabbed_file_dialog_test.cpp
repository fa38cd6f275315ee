// The tabbed file dialog: its growth for the tabs and the button row, the
// file page's controls coming back as they were, the start tab, the focus
// per tab, and the merge of a second template.
#include "data/uifiledlg_test_ids.h"
#include "file_dialog_probe.h"

#include <platform/user/message_box.h>
#include <qndul50/filedialog.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using uifiledlg_test::ChildRect;
using uifiledlg_test::ClassOf;
using Tabbed = uifiledlg_test::Probe<bxCTabbedFileDialog>;

// The windows with `id` among the dialog's children, in z-order.
std::vector<HWND> ChildrenWithId(HWND dialog, int id) {
  // GetDlgItem finds only one window per id, but this dialog holds two buttons each for IDOK and
  // IDCANCEL, so all matches are gathered.
  std::vector<HWND> found;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgCtrlID(child) == id) found.push_back(child);
  return found;
}

// Reads the window's own style bit. IsWindowVisible would also ask the parents, and so mix up a
// hidden control with one in a hidden page.
bool Shown(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

int CurrentTab(HWND dialog) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, BX_IDC_FILETABS, TCM_GETCURSEL, 0, 0));
}

// The pages are members because m_pages holds only pointers to them: a dialog local to a test body
// is destroyed before the fixture, so the pages outlive it.
class TabbedFileDialogTest : public ::testing::Test {
 protected:
  // Starts with an empty record, so that beeps read later belong to this test.
  void SetUp() override { platform::user::ClearMessageBoxRecord(); }
  bxCCommonPropPage layout_{IDD_PROPPAGE};
  bxCCommonPropPage colours_{IDD_PROPPAGE_2};
};

TEST_F(TabbedFileDialogTest, GrowsForTheTabsAndItsOwnButtonRow) {
  Tabbed dialog("Files", TRUE);
  dialog.m_pages = {&layout_, &colours_};
  dialog.check = [](Tabbed& d) {
    HWND tabs = ::GetDlgItem(d.m_hWnd, BX_IDC_FILETABS);
    // A failed ASSERT leaves only this lambda. The probe still ends the dialog afterwards, and the
    // test goes on after DoModal.
    ASSERT_TRUE(tabs);
    // The file page has a tab of its own in front of the two in m_pages.
    EXPECT_EQ(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    RECT client{};
    d.GetClientRect(&client);
    const RECT tabRect = ChildRect(tabs);
    EXPECT_LE(tabRect.bottom, client.bottom - 25) << "room for the button row";

    for (int id : {IDOK, IDCANCEL}) {
      // Both pairs share their ids and are told apart by z-order: the common dialog's button comes
      // first, the added one second.
      const std::vector<HWND> buttons = ChildrenWithId(d.m_hWnd, id);
      ASSERT_EQ(buttons.size(), 2u) << id;
      // The common dialog's own button is out of sight, ours at the bottom right.
      const RECT theirs = ChildRect(buttons[0]);
      EXPECT_EQ(theirs.left, -5000);
      EXPECT_EQ(theirs.right - theirs.left, 1);
      const RECT ours = ChildRect(buttons[1]);
      const int k = id == IDOK ? 0 : 1;
      // In a client area 400 wide, OK runs from 244 to 319 and Cancel from 322 to 397, which
      // leaves 3 pixels between them and 3 at the right edge. The top at bottom - 28 with a height
      // of 25 leaves 3 below as well.
      EXPECT_EQ(ours.left, client.right - 156 + 78 * k);
      EXPECT_EQ(ours.top, client.bottom - 28);
      EXPECT_EQ(ours.right - ours.left, 75);
      EXPECT_EQ(ours.bottom - ours.top, 25);
    }
    char text[32] = {};
    ::GetWindowTextA(ChildrenWithId(d.m_hWnd, IDCANCEL)[1], text, sizeof text);
    EXPECT_STREQ(text, "Cancel");

    // The file page lies inside the tab control.
    const RECT list = ChildRect(::GetDlgItem(d.m_hWnd, 1120));
    EXPECT_GE(list.left, tabRect.left);
    EXPECT_GE(list.top, tabRect.top);
    EXPECT_LE(list.bottom, tabRect.bottom);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.checked);
}

TEST_F(TabbedFileDialogTest, FilePageControlsComeBackExactlyAsTheyWere) {
  Tabbed dialog("Files", TRUE);
  dialog.m_pages = {&layout_, &colours_};
  dialog.check = [&](Tabbed& d) {
    HWND types = ::GetDlgItem(d.m_hWnd, 1136);
    HWND list = ::GetDlgItem(d.m_hWnd, 1120);
    HWND readOnly = ::GetDlgItem(d.m_hWnd, 1040);  // hidden by OFN_HIDEREADONLY
    ::EnableWindow(types, FALSE);
    // A control the system shows after the tabs were built.
    HWND late = ::CreateWindowExA(0, "Button", "Late", WS_CHILD | WS_VISIBLE, 5, 5, 40, 12, d.m_hWnd,
                                  static_cast<HMENU>(1500), 0, nullptr);
    // ShowTab answers the tab that is current afterwards: 0 is the file page, 1 the first entry of
    // m_pages.
    EXPECT_EQ(d.ShowTab(1), 1);
    EXPECT_TRUE(Shown(layout_.m_hWnd));
    EXPECT_FALSE(layout_.GetStyle() & WS_DISABLED);
    // `late` did not exist when the tabs were built, so a list of controls taken at that time
    // would miss it and leave it showing over the page.
    for (HWND window : {types, list, late}) EXPECT_FALSE(Shown(window));
    // Leaving the file page disables its controls as well as hiding them. The way back must
    // therefore tell `list`, disabled by the switch, from `types`, which was disabled before.
    EXPECT_FALSE(::IsWindowEnabled(list));

    // Goes from page to page without the file page in between. If the states of the file controls
    // were saved again here, they would all be recorded as hidden, and the return to tab 0 would
    // bring nothing back.
    EXPECT_EQ(d.ShowTab(2), 2);
    EXPECT_FALSE(Shown(layout_.m_hWnd));
    EXPECT_TRUE(Shown(colours_.m_hWnd));

    EXPECT_EQ(d.ShowTab(0), 0);
    EXPECT_FALSE(Shown(colours_.m_hWnd));
    EXPECT_TRUE(Shown(types));
    EXPECT_FALSE(::IsWindowEnabled(types)) << "was disabled before";
    EXPECT_TRUE(Shown(list));
    EXPECT_TRUE(::IsWindowEnabled(list));
    EXPECT_TRUE(Shown(late));
    // The control may be missing altogether, and then there is nothing to compare.
    if (readOnly) {
      EXPECT_FALSE(Shown(readOnly)) << "was hidden before";
    }
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
}

TEST_F(TabbedFileDialogTest, FocusReturnsToTheLastFocusedControlOfATab) {
  Tabbed dialog("Files", TRUE);
  dialog.m_pages = {&layout_};
  dialog.check = [&](Tabbed& d) {
    HWND name = ::GetDlgItem(d.m_hWnd, 1152);
    ::SetFocus(name);
    ASSERT_EQ(::GetFocus(), name);
    // Each switch must remember the focus of the tab being left. The edit field of tab 0 is
    // remembered here, the page's value field at the switch back, and both are then expected again
    // without another SetFocus.
    d.ShowTab(1);
    HWND value = ::GetDlgItem(layout_.m_hWnd, IDC_PAGE_VALUE);
    ::SetFocus(value);
    ASSERT_EQ(::GetFocus(), value);
    d.ShowTab(0);
    EXPECT_EQ(::GetFocus(), name);
    d.ShowTab(1);
    EXPECT_EQ(::GetFocus(), value);
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
}

TEST_F(TabbedFileDialogTest, StartTabIsShownWhenTheDialogFirstAppears) {
  Tabbed dialog("Files", TRUE);
  dialog.m_pages = {&layout_, &colours_};
  // Tab 2 is the second page, colours_, since tab 0 is the file page.
  dialog.m_nStartTab = 2;
  dialog.check = [&](Tabbed& d) {
    EXPECT_EQ(d.m_nCurTab, 2);
    EXPECT_EQ(CurrentTab(d.m_hWnd), 2);
    EXPECT_TRUE(Shown(colours_.m_hWnd));
    EXPECT_EQ(layout_.m_hWnd, 0u) << "pages are made when first shown";
    // Starting on another tab must hide the file page too, although no switch by the user has
    // taken place.
    EXPECT_FALSE(Shown(::GetDlgItem(d.m_hWnd, 1120)));
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
}

TEST_F(TabbedFileDialogTest, APageThatCannotBeMadeKeepsTheTabAndBeeps) {
  // No page can be made from this template id, which drives ShowTab into its failure path.
  bxCCommonPropPage missing(UINT{999});
  Tabbed dialog("Files", TRUE);
  dialog.m_pages = {&missing};
  dialog.check = [](Tabbed& d) {
    // The answer is the old tab and not the one asked for. The tab control must be set back as
    // well, or its selection would disagree with the page on show.
    EXPECT_EQ(d.ShowTab(1), 0);
    EXPECT_EQ(CurrentTab(d.m_hWnd), 0);
    EXPECT_TRUE(Shown(::GetDlgItem(d.m_hWnd, 1120)));
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
  const std::vector<UINT> beeps = platform::user::RecordedBeeps();
  ASSERT_FALSE(beeps.empty());
  // Only the last beep is compared, so earlier ones do not disturb the test.
  EXPECT_EQ(beeps.back(), static_cast<UINT>(MB_ICONERROR));
}

TEST_F(TabbedFileDialogTest, MergeByLabelMovesTheFileTypesAndCopiesNewControls) {
  Tabbed dialog("Files", TRUE);
  dialog.m_nMergeKind = BX_MERGE_PLACE;
  dialog.m_nMergeTemplate = IDD_MERGE_PLACE;
  dialog.check = [](Tabbed& d) {
    // Dialog units, as in the template. They can be turned into pixels only with the live dialog,
    // because the factor depends on its font, so the expected values are worked out inside
    // `check`.
    RECT label{10, 120, 130, 180};
    ::MapDialogRect(d.m_hWnd, &label);
    const RECT types = ChildRect(::GetDlgItem(d.m_hWnd, 1136));
    EXPECT_EQ(types.left, label.left);
    EXPECT_EQ(types.top, label.top);
    EXPECT_EQ(types.right, label.right);
    HWND extra = ::GetDlgItem(d.m_hWnd, IDC_EXTRA_CHECK);
    ASSERT_TRUE(extra);
    EXPECT_EQ(ClassOf(extra), "Button");
    // A merge by place gives the dialog the size of the template, here 300 by 160 units, and does
    // not add to the old size.
    RECT client{}, expected{0, 0, 300, 160};
    d.GetClientRect(&client);
    ::MapDialogRect(d.m_hWnd, &expected);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
}

TEST_F(TabbedFileDialogTest, MergeRightAndBelowGrowTheDialogAndPlaceTheCopies) {
  // Both rectangles are in dialog units and must agree with the templates in the resources;
  // whoever changes a template must change them here.
  struct Case {
    int kind;
    int templateId;
    int control;
    RECT unitRect;  // the control's place in the template
    RECT templateSize;
  };
  const Case cases[] = {
      {BX_MERGE_RIGHT, IDD_MERGE_RIGHT, IDC_EXTRA_CHECK, {5, 5, 65, 15}, {0, 0, 80, 60}},
      {BX_MERGE_BELOW, IDD_MERGE_BELOW, IDC_EXTRA_LABEL, {5, 5, 65, 15}, {0, 0, 200, 30}},
  };
  for (const Case& c : cases) {
    // The client size in pixels without a merge. It is measured on a dialog of its own, which is
    // gone before the merged one is built, and serves as the base for the sums below.
    SIZE plain{};
    {
      Tabbed measure("Files", TRUE);
      measure.check = [&](Tabbed& d) {
        RECT client{};
        d.GetClientRect(&client);
        plain = {client.right, client.bottom};
      };
      measure.DoModal();
    }
    Tabbed dialog("Files", TRUE);
    dialog.m_nMergeKind = c.kind;
    dialog.m_nMergeTemplate = c.templateId;
    dialog.check = [&](Tabbed& d) {
      RECT size = c.templateSize, place = c.unitRect;
      ::MapDialogRect(d.m_hWnd, &size);
      ::MapDialogRect(d.m_hWnd, &place);
      RECT client{};
      d.GetClientRect(&client);
      HWND copy = ::GetDlgItem(d.m_hWnd, c.control);
      ASSERT_TRUE(copy) << c.kind;
      const RECT rect = ChildRect(copy);
      // Only the side that grows is shifted. With a plain width of 500 and 2 pixels to a unit, the
      // template's 80 units make the client 660 wide, and the copy at 5 units lands at 510; its
      // top stays as in the template.
      if (c.kind == BX_MERGE_RIGHT) {
        EXPECT_EQ(client.right, plain.cx + size.right);
        EXPECT_EQ(rect.left, plain.cx + place.left);
        EXPECT_EQ(rect.top, place.top);
      } else {
        EXPECT_EQ(client.bottom, plain.cy + size.bottom);
        EXPECT_EQ(rect.top, plain.cy + place.top);
        EXPECT_EQ(rect.left, place.left);
      }
    };
    dialog.DoModal();
    EXPECT_TRUE(dialog.checked) << c.kind;
  }
}

TEST_F(TabbedFileDialogTest, AnUnknownMergeKindEndsTheDialogBeforeItShows) {
  Tabbed dialog("Files", TRUE);
  // A kind that matches none of the merges tested above.
  dialog.m_nMergeKind = 7;
  dialog.m_nMergeTemplate = IDD_MERGE_RIGHT;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // IDCANCEL alone would prove little, as the probe cancels a dialog that did come up too;
  // `checked` staying false shows that this one never did.
  EXPECT_FALSE(dialog.checked);
}

}  // namespace
