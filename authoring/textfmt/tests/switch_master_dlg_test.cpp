// The Switch Master dialog run modally with the user's clicks: what its OK
// asks of the slides for each choice, the entry shown chosen for the
// slides' master, a double click that closes with its master, and the
// dialog as reviewed.
#include <qndtest/framework_windows.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include "textfmt/switch_master_dlg.h"
#include "textfmt/textfmt_ids.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::ExpectLooksAsReviewed;
using ScriptedSwitchMaster = qndtest::ScriptedDialog<bxCSwitchMasterDlg>;

// Two named masters besides the presentation's slides.
struct Masters {
  Masters() {
    first = presentation.Master();
    Name(first, "Corporate");
    qxPlacement last{};
    last.kind = qxPlaceLast;
    EXPECT_EQ(qxAddNewObject(presentation.Get(), &last, qxTypeMaster, &second), qxOK);
    Name(second, "Photo");
  }
  static void Name(qxObject* master, LPCSTR name) {
    qxNameAttrs attrs{};
    attrs.nameState = qxStateValid;
    attrs.name = name;
    EXPECT_EQ(qxSetObjectName(master, &attrs), qxOK);
  }
  textfmt_test::Presentation presentation;
  qxObject* first = nullptr;
  qxObject* second = nullptr;
};

// A point inside the list's entry, scrolled into sight as the user would.
LPARAM PointOf(bxCListWnd& list, int index) {
  list.EnsureVisible(index);
  RECT client{};
  list.GetClientRect(&client);
  for (LONG y = client.top; y < client.bottom; y += 2)
    for (LONG x = client.left; x < client.right; x += 2)
      if (list.HitTest(POINT{x, y}) == index) return static_cast<LPARAM>(MAKELONG(x + 4, y + 4));
  ADD_FAILURE() << "entry " << index << " is not shown";
  return 0;
}

void DoubleClick(bxCListWnd& list, int index) {
  const LPARAM at = PointOf(list, index);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
}

void ClickEntry(bxCListWnd& list, int index) {
  const LPARAM at = PointOf(list, index);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
}

TEST(SwitchMasterLink, WhatOkAsksOfTheSlides) {
  qxObject* master = reinterpret_cast<qxObject*>(0x1000);
  struct Case {
    BOOL chosen;
    qxObject* master;
    qxObject* link;
  } const cases[] = {
      {FALSE, nullptr, nullptr},  // nothing chosen: the slides keep theirs
      {FALSE, master, nullptr},
      {TRUE, nullptr, kLinkClear},  // "Blank  Slide"
      {TRUE, master, master},
  };
  for (const Case& c : cases) EXPECT_EQ(SwitchMasterLink(c.chosen, c.master), c.link) << c.chosen;
}

// Entries: "Corporate", "Photo", "Blank  Slide".
TEST(SwitchMasterDialog, TheSlidesMasterIsShownChosen) {
  Masters masters;
  struct Case {
    qxObject* preset;
    int shown;  // the entry selected, -1 none
  } const cases[] = {{nullptr, -1}, {masters.second, 1}, {masters.first, 0}};
  for (const Case& c : cases) {
    ScriptedSwitchMaster dialog(masters.presentation.Get(), nullptr);
    dialog.m_pMaster = c.preset;
    int shown = -2;
    dialog.body = [&](ScriptedSwitchMaster& d) {
      shown = d.GetListWnd().GetFirstSel();
      Click(d, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.shown);
  }
}

// Slides of differing masters open with nothing chosen; OK leaves them.
TEST(SwitchMasterDialog, OkWithNothingChosenAsksNoChange) {
  Masters masters;
  ScriptedSwitchMaster dialog(masters.presentation.Get(), nullptr);
  dialog.body = [&](ScriptedSwitchMaster& d) {
    ExpectLooksAsReviewed(d, "switch_master.png");
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.m_bChosen);
  EXPECT_EQ(dialog.LinkTarget(), nullptr);
}

TEST(SwitchMasterDialog, BlankSlideAsksForNoMaster) {
  Masters masters;
  ScriptedSwitchMaster dialog(masters.presentation.Get(), nullptr);
  dialog.m_pMaster = masters.first;
  dialog.body = [&](ScriptedSwitchMaster& d) {
    ClickEntry(d.GetListWnd(), 2);
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.LinkTarget(), kLinkClear);
}

TEST(SwitchMasterDialog, ADoubleClickClosesWithItsMaster) {
  Masters masters;
  ScriptedSwitchMaster dialog(masters.presentation.Get(), nullptr);
  bool closed = false;
  dialog.body = [&](ScriptedSwitchMaster& d) {
    DoubleClick(d.GetListWnd(), 1);
    closed = !::IsWindow(d.m_hWnd) || !d.IsWindowVisible();
    if (!closed) Click(d, IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(closed);
  EXPECT_EQ(dialog.LinkTarget(), masters.second);
}

}  // namespace
