// The Object Properties sheet over the real engine, headless as a panel of
// the test window: the options page follows the item's kind, each page
// (the media kinds' options and the Resource page of a picture too)
// against its reviewed picture, a locked item cannot be placed and a
// click on Locked puts both choices back to Current, Scrollable decides
// whether Show Border applies, and OK's values reach the item.
#include "objdlg/object_properties_sheet.h"

#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "media/media_import.h"
#include "objects/walk_helpers.h"
#include "tunepad_fixture.h"

#include <platform/paths.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <string>
#include <vector>

namespace qndtest_tunepad {
namespace {

// Tests select items, build a sheet on the selection, open it and work its controls. The choices
// gather in the panel's edit record, which outlives the sheet's window, so several tests destroy
// the window first and then call ApplyValues to write to the items.
class ObjectPropertiesSheetTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    // Both window classes must be registered before a sheet is created: a dialog template that
    // names an unknown class cannot be created.
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_NE(RegisterUnitEditClass(), nullptr);
    frame.SetWindowPos(nullptr, 0, 0, 520, 460, SWP_NOMOVE | SWP_NOZORDER);
  }
  qxObject* Add(qxItemKind kind, LONG left) { return AddItem(kind, left, kInch, kInch, kInch); }
  // Takes the style by value, so the engine is given the address of a private copy and the
  // caller's record stays as it was.
  void WriteStyle(qxObject* item, qxStyleAttrs style) { ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK); }
  void Open(bxCObjectPropertiesSheet& sheet) {
    ASSERT_TRUE(sheet.Create(MAKEINTRESOURCEA(bxCObjectPropertiesSheet::kTemplate), &frame));
    sheet.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    sheet.ShowWindow(SW_SHOW);
    qndtest::PumpMessages();
  }
  // The control on whichever page (or options sub-page) holds it.
  CWnd* Control(bxCObjectPropertiesSheet& sheet, UINT id) {
    // Slots without a page or without a window are passed over. On each page its own controls come
    // first, then those of its direct children, which is where the options sub-page sits; nothing
    // deeper is searched. The result is null when no page has the id.
    for (int slot = 0; slot < sheet.GetPageCount(); ++slot) {
      bxCTabPage* page = sheet.GetPage(slot);
      if (page == nullptr || page->m_hWnd == 0) continue;
      if (CWnd* control = page->GetDlgItem(static_cast<int>(id))) return control;
      for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        if (CWnd* control = child->GetDlgItem(static_cast<int>(id))) return control;
    }
    return nullptr;
  }
  // The Position And Size page with Specific position and size chosen.
  void ChooseSpecific(bxCObjectPropertiesSheet& sheet) {
    // Goes through real clicks so that the page's own handlers set the choices: 2218 gives size
    // choice 3 and 2211 position choice 1. The asserts make sure both took effect.
    sheet.SetActivePage(1, nullptr, FALSE);
    qndtest::PumpMessages();
    ClickBox(sheet, 2218);
    ClickBox(sheet, 2211);
    ASSERT_EQ(sheet.GetPanel().GetEdit().m_nSizeChoice, 3);
    ASSERT_EQ(sheet.GetPanel().GetEdit().m_nPositionChoice, 1);
  }
  // Clicks six pixels in from the left at half height, relative to the control itself, so the
  // place of the control on its page does not matter.
  void ClickBox(bxCObjectPropertiesSheet& sheet, UINT id) {
    CWnd* box = Control(sheet, id);
    ASSERT_NE(box, nullptr) << id;
    RECT r{};
    box->GetClientRect(&r);
    Click(box, POINT{6, (r.bottom - r.top) / 2});
  }
  // A missing control records a failure and then counts as disabled, so a test that expects
  // "disabled" cannot pass because of a wrong id.
  BOOL Enabled(bxCObjectPropertiesSheet& sheet, UINT id) {
    CWnd* control = Control(sheet, id);
    EXPECT_NE(control, nullptr) << id;
    return control != nullptr && control->IsWindowEnabled();
  }
  CString Text(bxCObjectPropertiesSheet& sheet, UINT id) {
    CString text;
    if (CWnd* control = Control(sheet, id)) control->GetWindowText(text);
    return text;
  }
  // Asks for all the frame measures, each in whatever unit the engine returns; Inches makes them
  // comparable.
  qxGeometryAttrs Geometry(qxObject* item) {
    qxGeometryAttrs geometry{};
    for (WORD& s : geometry.frameStates) s = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
    return geometry;
  }
  // The result is in 65536ths of an inch, so half an inch is 32768.
  static LONG Inches(const qxMeasure& m) {
    qxMeasure out{};
    qxConvertMeasure(&m, qxUnitInches, 0, &out);
    return out.value;
  }
};

TEST_F(ObjectPropertiesSheetTest, TheOptionsPageFollowsTheKindAndEveryPageMatchesItsPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  struct Case {
    std::vector<qxItemKind> kinds;
    UINT subPage;
    const char* golden;
    const char* typeText;
  } cases[] = {
      {{qxKindRectangle}, 802, "object_props_general_display.png", nullptr},
      {{qxKindStar}, 808, "object_props_general_corners.png", nullptr},
      {{qxKindRectangle, qxKindEllipse}, 806, "object_props_general_mixed.png", nullptr},
  };
  // Each new item lies a quarter inch further right: the rectangle at 1.25 inches, the star at
  // 1.5, the mixed pair at 1.75 and 2. Earlier items stay on the slide but are no longer selected.
  LONG left = kInch;
  for (const Case& c : cases) {
    std::vector<qxObject*> items;
    for (qxItemKind kind : c.kinds) items.push_back(Add(kind, left += kInch / 4));
    // The length of a braced list is fixed when compiled, so one item and two items need separate
    // calls.
    if (items.size() == 1) Select({items[0]}); else Select({items[0], items[1]});
    bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
    // The sub-page is settled when the sheet is constructed, before it has a window. Two items of
    // different kinds get 806 instead of a page for either kind.
    EXPECT_EQ(sheet.GetSubPageTemplate(), c.subPage) << c.golden;
    EXPECT_TRUE(sheet.HasPositionPage());
    EXPECT_FALSE(sheet.HasResourcePage());
    Open(sheet);
    sheet.SetActivePage(0, nullptr, FALSE);
    EXPECT_EQ(Golden(&sheet, c.golden), "0") << c.golden;
    if (c.subPage == 808) {
      EXPECT_EQ(std::string(Text(sheet, 1747)), "Number of Corners:");
      EXPECT_EQ(std::string(Text(sheet, 1748)), "5");
    }
    if (c.subPage == 802) {
      sheet.SetActivePage(1, nullptr, FALSE);
      qndtest::PumpMessages();
      EXPECT_EQ(Golden(&sheet, "object_props_position.png"), "0");
    }
    // The window goes before the next round builds another sheet in the same frame.
    sheet.DestroyWindow();
  }
}

TEST_F(ObjectPropertiesSheetTest, ALockedItemDisablesPlacingAndLockedPutsTheChoicesBack) {
  qxObject* locked = Add(qxKindRectangle, kInch);
  qxObject* free = Add(qxKindRectangle, 3 * kInch);
  qxStyleAttrs lock{};
  // The lock is kept as the bxLockLocked bit of the transparency field, which is why the check at
  // the end masks the value before comparing.
  lock.transparencyState = qxStateValid;
  lock.transparency = bxLockLocked;
  WriteStyle(locked, lock);
  {
    Select({locked});
    bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
    Open(sheet);
    EXPECT_EQ(Control(sheet, 1734)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // All ten of these are off for a locked item, while 2210 below must stay usable.
    for (UINT id : {2211u, 2213u, 2216u, 2217u, 2218u, 2221u, 2222u, 2223u, 2224u, 2225u})
      EXPECT_FALSE(Enabled(sheet, id)) << id;
    EXPECT_TRUE(Enabled(sheet, 2210));
    sheet.DestroyWindow();
  }
  Select({free});
  bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
  Open(sheet);
  ChooseSpecific(sheet);
  // A reference into the panel and not a copy, so the same variable shows the new choices after
  // the click on Locked.
  bxObjectPropertiesEdit& edit = sheet.GetPanel().GetEdit();
  // Fields for a specific position and size work while those choices are made; this is the state
  // that the click on Locked has to undo.
  for (UINT id : {2213u, 2214u, 2223u, 2224u}) EXPECT_TRUE(Enabled(sheet, id)) << id;
  sheet.SetActivePage(0, nullptr, FALSE);
  qndtest::PumpMessages();
  ClickBox(sheet, 1734);
  EXPECT_EQ(Control(sheet, 1734)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
  // The size choice falls from 3 to 0 and the position choice from 1 to 0. The buttons are checked
  // as well, since record and controls have to agree.
  EXPECT_EQ(edit.m_nSizeChoice, 0);
  EXPECT_EQ(edit.m_nPositionChoice, 0);
  EXPECT_EQ(Control(sheet, 2215)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Control(sheet, 2218)->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
  for (UINT id : {2213u, 2224u}) EXPECT_FALSE(Enabled(sheet, id)) << id;
  sheet.DestroyWindow();
  // The window is already gone, so what is written comes from the panel's record and not from the
  // controls.
  ASSERT_TRUE(sheet.GetPanel().ApplyValues());
  EXPECT_EQ(ReadStyle(free, {&qxStyleAttrs::transparencyState}).transparency & bxLockLocked, bxLockLocked);
}

TEST_F(ObjectPropertiesSheetTest, UncheckingScrollableLeavesShowBorderUnwritten) {
  qxObject* item = Add(qxKindRectangle, kInch);
  qxStyleAttrs scrollable{};
  // hasMedia is the field behind Scrollable (1731) and display8 the one behind Show Border (1740).
  // Both start at 1, so Show Border is enabled when the sheet opens.
  scrollable.hasMediaState = scrollable.display8State = qxStateValid;
  scrollable.hasMedia = scrollable.display8 = 1;
  WriteStyle(item, scrollable);
  Select({item});
  bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
  Open(sheet);
  ASSERT_TRUE(Enabled(sheet, 1740));
  ClickBox(sheet, 1731);
  EXPECT_FALSE(Enabled(sheet, 1740));
  // Disabling the box is not enough: the state has to leave "valid" too, so that ApplyValues does
  // not treat the old border value as one to write.
  EXPECT_EQ(sheet.GetPanel().GetEdit().m_style.display8State, qxStateNotApplicable);
  sheet.DestroyWindow();
  TakeCalls();
  ASSERT_TRUE(sheet.GetPanel().ApplyValues());
  const bxCStyleAttrs after = ReadStyle(item, {&qxStyleAttrs::hasMediaState, &qxStyleAttrs::display8State});
  EXPECT_EQ(LONG{after.hasMedia}, 0);
}

TEST_F(ObjectPropertiesSheetTest, ASpecificPositionAndSizeTypedReachTheItem) {
  qxObject* item = Add(qxKindRectangle, kInch);
  Select({item});
  bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
  Open(sheet);
  ChooseSpecific(sheet);
  // The typed size is kept as it is, not made to the natural proportions.
  if (sheet.GetPanel().GetEdit().m_bMaintainAspect) ClickBox(sheet, 2225);
  // The box is a toggle, so it is clicked just when the setting is on. With proportions kept, a
  // size of half an inch by two inches could not stand as typed.
  ASSERT_FALSE(sheet.GetPanel().GetEdit().m_bMaintainAspect);
  const struct {
    UINT id;
    LONG inches;
  } typed[] = {{2213, 2 * kInch}, {2214, 3 * kInch}, {2223, kInch / 2}, {2224, 2 * kInch}};
  for (const auto& t : typed) {
    // The cast gives null both for a missing control and for one that is not a unit edit.
    auto* edit = dynamic_cast<bxCUnitEdit*>(Control(sheet, t.id));
    ASSERT_NE(edit, nullptr) << t.id;
    edit->SetText(qxMeasure{qxUnitInches, t.inches});
    // Passes the page the EN_CHANGE notice that typing would cause, so that the panel takes up the
    // new measure.
    sheet.GetPage(1)->SendMessage(WM_COMMAND, MAKELONG(t.id, EN_CHANGE), static_cast<LPARAM>(edit->m_hWnd));
  }
  sheet.DestroyWindow();
  ASSERT_TRUE(sheet.GetPanel().ApplyValues());
  const qxGeometryAttrs after = Geometry(item);
  // The rows of `typed` follow the order of the frame, position first and then size, so one index
  // serves both. Two units of 65536 to the inch are allowed for rounding.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Inches(after.frame[i]), typed[i].inches, 2) << i;
}

TEST_F(ObjectPropertiesSheetTest, TheMediaKindsOptionsPagesMatchTheirPictures) {
  QND_REQUIRE_PROGRAMS("compare");
  const struct {
    qxItemKind kind;
    UINT subPage;
    const char* golden;
  } cases[] = {
      {qxKindActor, 803, "object_props_general_actor.png"},
      {qxKindMovie, 804, "object_props_general_movie.png"},
      {qxKindSound, 804, "object_props_general_sound.png"},
      {qxKindOle, 805, "object_props_general_ole.png"},
      {qxKindPicture, 807, "object_props_general_picture.png"},
  };
  LONG left = kInch;
  for (const auto& c : cases) {
    qxObject* item = Add(c.kind, left += kInch / 4);
    Select({item});
    bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
    // Movie and sound share template 804; their pictures are still compared separately.
    EXPECT_EQ(sheet.GetSubPageTemplate(), c.subPage) << c.golden;
    Open(sheet);
    sheet.SetActivePage(0, nullptr, FALSE);
    EXPECT_EQ(Golden(&sheet, c.golden), "0") << c.golden;
    if (c.subPage == 805) {
      // No OLE server offers verbs here.
      CWnd* verbs = Control(sheet, 1742);
      ASSERT_NE(verbs, nullptr);
      EXPECT_EQ(verbs->SendMessage(CB_GETCOUNT, 0, 0), 1);
      // CB_GETLBTEXT is told no buffer size, so the buffer has to be larger than the entry
      // expected.
      char entry[32] = {};
      verbs->SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry));
      EXPECT_STREQ(entry, "[None]");
    }
    sheet.DestroyWindow();
  }
}

TEST_F(ObjectPropertiesSheetTest, APicturesResourcePageMatchesItsPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  qxObject* resource = nullptr;
  ASSERT_TRUE(LoadMediaFileAsResource(GREYS_BMP, 2048, &resource, host.presentation, nullptr, nullptr));
  ASSERT_NE(resource, nullptr);
  qxObject* item = Add(qxKindPicture, kInch);
  // The link has to exist before the sheet is constructed, since the Resource page is expected as
  // soon as the constructor is done.
  ASSERT_EQ(qxSetLinkedObject(item, resource, nullptr), qxOK);
  Select({item});
  bxCObjectPropertiesSheet sheet(host.selection, 0, nullptr);
  ASSERT_TRUE(sheet.HasResourcePage());
  Open(sheet);
  // The Resource page is the last one, so it is reached through the page count instead of a fixed
  // number.
  sheet.SetActivePage(sheet.GetPageCount() - 1, nullptr, FALSE);
  qndtest::PumpMessages();
  EXPECT_EQ(std::string(Text(sheet, 2231)), "1");
  EXPECT_EQ(std::string(Text(sheet, 2232)), platform::WindowsPath(GREYS_BMP));
  // "Used on Slides:" names the slide the picture lies on, not the item.
  CWnd* slides = Control(sheet, 2630);
  ASSERT_NE(slides, nullptr);
  ASSERT_EQ(slides->SendMessage(LB_GETCOUNT, 0, 0), 1);
  char name[64] = {};
  slides->SendMessage(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
  // This local hides the fixture's `slide`; the parent is asked from the engine, so the name is
  // compared with that of the slide that really holds the item.
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetParent(item, &slide), qxOK);
  EXPECT_EQ(CString(name), ObjectNameOf(slide));
  EXPECT_NE(CString(name), ObjectNameOf(item));
  // The picture shows the file where every checkout has it.
  Control(sheet, 2232)->SetWindowText("C:\\Pictures\\greys.bmp");
  // Taken last, because the path field was checked with its real text before that text was
  // replaced for the picture.
  EXPECT_EQ(Golden(&sheet, "object_props_resource.png"), "0");
  sheet.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_tunepad
