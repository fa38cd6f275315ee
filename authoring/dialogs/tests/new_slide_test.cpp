// The Create New Slide dialog and its picture lists on a real presentation,
// run modally with scripted clicks and typing: the lists of masters and
// print-master layouts, the controls each page kind keeps, what OK hands
// back, and the dialog's look against a reviewed golden picture.
#include "dialogs/dialog_ids.h"
#include "dialogs/new_slide_dlg.h"
#include "dialogs/picture_lists.h"

#include <platform/afx/controls.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using ScriptedNewSlide = qndtest::ScriptedDialog<bxCCreateNewSlideDlg>;

// Each test gets a fresh presentation. The selection stays null unless SelectionOfOne runs, and
// TearDown relies on that to know whether there is a list to dispose of.
class NewSlideTest : public testing::Test {
 protected:
  // ASSERT rather than EXPECT: when the presentation cannot be created, the test body is skipped
  // instead of running on a null handle.
  void SetUp() override { ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK); }
  void TearDown() override {
    // The list goes before the presentation, so that the rectangle it refers to still exists while
    // the list is disposed of.
    if (selection != nullptr) qxDisposeObject(selection);
    qxDisposeObject(presentation);
  }
  // Adds a page of the given type to the presentation, then names it and fills it with one colour,
  // so that pages can be told apart by text and by picture. The checks are EXPECTs because ASSERT
  // cannot be used in a function that returns a value; after a failure the later calls still run.
  qxObject* AddPage(DWORD type, const char* name, COLORREF fill) {
    qxObject* page = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation, nullptr, type, &page), qxOK);
    qxNameAttrs named{};
    named.nameState = qxStateValid;
    named.name = name;
    EXPECT_EQ(qxSetObjectName(page, &named), qxOK);
    qxStyleAttrs style{};
    // A value counts only together with its state, so the kind and the colour are both marked
    // valid here before they are filled in.
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = fill;
    EXPECT_EQ(qxSetObjectStyle(page, &style), qxOK);
    return page;
  }
  // A print master on a page of 8.5 by 11 inches.
  qxObject* AddPrintMaster() {
    qxPageSetupAttrs setup{};
    setup.setup = 1;
    setup.widthState = setup.heightState = qxStateValid;
    // Measures are fixed point with 16 fraction bits: 17 * 65536 / 2 is 557056, which is 8.5 *
    // 65536. Halving an integer product keeps the value exact without floating point.
    setup.width = qxMeasure{qxUnitInches, 17 * 65536 / 2};
    setup.height = qxMeasure{qxUnitInches, 11 * 65536};
    EXPECT_EQ(qxSetPageSetup(presentation, &setup), qxOK);
    return AddPage(qxTypePrintMaster, "Handout", RGB(255, 255, 255));
  }
  // A new presentation already holds a slide, so the tests can call this without adding one.
  qxObject* FirstSlide() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    EXPECT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    return slide;
  }
  // An item selection holding one rectangle of the first slide.
  qxObject* SelectionOfOne() {
    qxObject* item = nullptr;
    // The type of an item is its class and its kind joined by OR.
    EXPECT_EQ(qxAddNewObject(FirstSlide(), nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &item), qxOK);
    // The list is kept in the fixture for TearDown, which disposes of one list, so call this once
    // per test.
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &selection, nullptr), qxOK);
    qxPlacement end{};
    end.kind = qxPlaceLast;
    EXPECT_EQ(qxInsertObject(selection, item, &end), qxOK);
    return selection;
  }
  // Reads each row's text and item data in display order. The tests compare both, since the data,
  // not the row, says what a row stands for.
  static std::vector<std::pair<std::string, LONG>> Items(const bxCListWnd& list) {
    std::vector<std::pair<std::string, LONG>> items;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      LONG data = 0;
      list.GetItem(i, &text, &data);
      items.emplace_back(static_cast<LPCSTR>(text), data);
    }
    return items;
  }
  // GetDlgItem gives 0 for an id the dialog does not have, so this tells a removed control from
  // one that is merely disabled.
  static bool Exists(CWnd& dialog, UINT id) { return ::GetDlgItem(dialog.m_hWnd, id) != 0; }
  static bool Enabled(CWnd& dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }
  // Replaces the text of the name control key by key, as the user types it.
  static void TypeName(CWnd& dialog, UINT id, const char* text) {
    HWND control = ::GetDlgItem(dialog.m_hWnd, id);
    // The combo box id names the outer control; the text is edited in its child window, so the
    // keys have to go there.
    if (id == IDC_NEW_SLIDE_NAME_COMBO) control = ::GetWindow(control, GW_CHILD);
    ::SetFocus(control);
    ::SendMessageA(control, EM_SETSEL, 0, -1);
    ::SendMessageA(control, WM_CHAR, VK_BACK, 0);
    // Selecting everything and pressing Backspace has already emptied the control, so an empty
    // text types nothing and leaves it empty. The cast keeps characters above 127 from turning
    // into negative key codes.
    for (const char* c = text; *c; ++c) ::SendMessageA(control, WM_CHAR, static_cast<unsigned char>(*c), 0);
  }
  static std::vector<std::string> ComboTexts(CWnd& dialog) {
    std::vector<std::string> texts;
    const HWND combo = ::GetDlgItem(dialog.m_hWnd, IDC_NEW_SLIDE_NAME_COMBO);
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }

  qxObject* presentation = nullptr;
  qxObject* selection = nullptr;
};

TEST_F(NewSlideTest, TheMasterListHoldsTheMastersThenTheBlankChoice) {
  qxObject* title = AddPage(qxTypeMaster, "Title Master", RGB(200, 40, 40));
  qxObject* body = AddPage(qxTypeMaster, "Body Master", RGB(40, 40, 200));
  // The rows are read from the presentation when the list is built, so the masters have to be
  // added first.
  bxCMasterListWnd list(presentation);
  EXPECT_EQ(Items(list), (std::vector<std::pair<std::string, LONG>>{
                             {"Title Master", 1}, {"Body Master", 2}, {"Blank  Slide", 0}}));
  // GetFirstSel answers a row, not item data: row 0 is Title Master, whose data is 1.
  EXPECT_EQ(list.GetFirstSel(), 0);
  // MasterOf takes item data, which counts the masters from 1; 0 is the blank choice and has no
  // master.
  EXPECT_EQ(list.MasterOf(1), title);
  EXPECT_EQ(list.MasterOf(2), body);
  EXPECT_EQ(list.MasterOf(0), nullptr);
  EXPECT_TRUE(list.SelectMaster(body));
  EXPECT_EQ(GetFirstSelItemData(&list), 2);
  EXPECT_TRUE(list.SelectMaster(nullptr));
  // Starts as a real master, so that the null below proves the call wrote its answer.
  qxObject* chosen = title;
  EXPECT_TRUE(list.GetSelectedMaster(&chosen));
  EXPECT_EQ(chosen, nullptr);
  // A slide is not among the masters, so it is refused.
  EXPECT_FALSE(list.SelectMaster(FirstSlide()));
  // Data -1 clears the selection. GetSelectedMaster then fails, whereas with the blank row
  // selected it succeeds and hands back null; callers must look at the result to tell the two
  // apart.
  EXPECT_TRUE(SelectListItemData(&list, -1));
  EXPECT_EQ(GetFirstSelItemData(&list), -1);
  EXPECT_FALSE(list.GetSelectedMaster(&chosen));
}

TEST_F(NewSlideTest, TheLayoutListNeedsAPrintMasterAndAnswersBlankWithoutASelection) {
  {
    // Without a print master the list has no rows, not even the blank one that the master list
    // keeps. The block ends this list before the print master is added.
    bxCLayoutListWnd empty(presentation);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetSelectedLayout(), kBlankLayout);
  }
  AddPrintMaster();
  bxCLayoutListWnd list(presentation);
  const auto items = Items(list);
  // Eighteen layouts and the blank row. An ASSERT, because the checks below index up to row 18.
  ASSERT_EQ(items.size(), 19u);
  EXPECT_EQ(items[0], (std::pair<std::string, LONG>{"Handouts (1 Per Page)", 1}));
  EXPECT_EQ(items[5], (std::pair<std::string, LONG>{"Handouts (6 Per Page)", 6}));
  EXPECT_EQ(items[6], (std::pair<std::string, LONG>{"Speaker Notes (1 Per Page)", 7}));
  EXPECT_EQ(items[17], (std::pair<std::string, LONG>{"Slides (6 Per Page)", 18}));
  // In the layout rows checked above the data is the row plus one, but Blank breaks the pattern:
  // row 18 carries 100, not 19.
  EXPECT_EQ(items[18], (std::pair<std::string, LONG>{"Blank", 100}));
  EXPECT_EQ(list.GetSelectedLayout(), 1);
  EXPECT_TRUE(list.SelectLayout(14));
  EXPECT_EQ(list.GetSelectedLayout(), 14);
  // Layout numbers end at 18, so 19 is refused although the list has nineteen rows.
  EXPECT_FALSE(list.SelectLayout(19));
  SelectListItemData(&list, -1);
  EXPECT_EQ(list.GetSelectedLayout(), kBlankLayout);
}

TEST_F(NewSlideTest, APageIsFittedAndCentredInThePictureArea) {
  // A wide page fills the width less 4 pixels, a tall one the height.
  const RECT wide = bxCPageListWnd::FitPage(RECT{0, 0, 104, 104}, 4000, 3000);
  // 104 less 4 leaves 100 across, and the height follows the page's proportions: 100 * 3000 / 4000
  // = 75.
  EXPECT_EQ(wide.right - wide.left, 100);
  EXPECT_EQ(wide.bottom - wide.top, 75);
  EXPECT_EQ(wide.left, 2);
  // The spare height is 104 - 75 = 29, and half of it, 14.5, is cut to 14.
  EXPECT_EQ(wide.top, 14);
  const RECT tall = bxCPageListWnd::FitPage(RECT{10, 10, 114, 114}, 3000, 4000);
  EXPECT_EQ(tall.bottom - tall.top, 100);
  EXPECT_EQ(tall.right - tall.left, 75);
  // The area starts at 10 here, so the offset has to be added: 10 + (104 - 75) / 2 = 24.
  EXPECT_EQ(tall.left, 24);
}

TEST_F(NewSlideTest, ASlideNamesItselfInTheEditAndBlankSlideGivesNoMaster) {
  AddPage(qxTypeMaster, "Title Master", RGB(200, 40, 40));
  qxObject* body = AddPage(qxTypeMaster, "Body Master", RGB(40, 40, 200));
  // Each flag starts as the opposite of what is expected below, so a script that never ran cannot
  // pass.
  struct Seen {
    bool edit = false, combo = true, masterLabel = false, baseLabel = true, styleLabel = true;
    bool linkEnabled = true, okAtStart = false, okEmpty = true, okTyped = false;
  } seen;
  ScriptedNewSlide dialog(presentation, BX_NEWSLIDE_SLIDE, nullptr);
  // The script runs while the dialog is open. It only records what it sees; the checks follow once
  // DoModal has returned.
  dialog.body = [&](ScriptedNewSlide& d) {
    seen.edit = Exists(d, IDC_NEW_SLIDE_NAME);
    seen.combo = Exists(d, IDC_NEW_SLIDE_NAME_COMBO);
    seen.masterLabel = Exists(d, IDC_NEW_SLIDE_MASTER_LABEL);
    seen.baseLabel = Exists(d, IDC_NEW_SLIDE_BASE_LABEL);
    seen.styleLabel = Exists(d, IDC_NEW_SLIDE_STYLE_LABEL);
    seen.linkEnabled = Enabled(d, IDC_NEW_SLIDE_LINK);
    seen.okAtStart = Enabled(d, IDOK);
    TypeName(d, IDC_NEW_SLIDE_NAME, "");
    seen.okEmpty = Enabled(d, IDOK);
    TypeName(d, IDC_NEW_SLIDE_NAME, "Q");
    seen.okTyped = Enabled(d, IDOK);
    // Rows count from 0, so with two masters row 2 is the blank slide.
    d.GetListWnd()->SetSel(2, BX_LWS_ONLY);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(seen.edit);
  EXPECT_FALSE(seen.combo);
  EXPECT_TRUE(seen.masterLabel);
  EXPECT_FALSE(seen.baseLabel);
  EXPECT_FALSE(seen.styleLabel);
  EXPECT_FALSE(seen.linkEnabled);
  EXPECT_TRUE(seen.okAtStart);
  EXPECT_FALSE(seen.okEmpty);
  EXPECT_TRUE(seen.okTyped);
  EXPECT_STREQ(dialog.m_strName, "Q");
  EXPECT_EQ(dialog.m_pMaster, nullptr);
  EXPECT_FALSE(dialog.m_bLink);

  // The first master is the preset choice; the link box follows a selection.
  ScriptedNewSlide linked(presentation, BX_NEWSLIDE_SLIDE, nullptr);
  // The selection has to be in place before DoModal, since the state of the link box is read as
  // soon as the script starts.
  linked.m_pSelection = SelectionOfOne();
  linked.body = [&](ScriptedNewSlide& d) {
    // The first dialog left this flag false, so a true below can come only from this one.
    seen.linkEnabled = Enabled(d, IDC_NEW_SLIDE_LINK);
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_NEW_SLIDE_LINK), BM_CLICK, 0, 0);
    // Row 1 is Body Master. Picking a row other than the preset first one shows that the choice
    // itself is handed back.
    d.GetListWnd()->SetSel(1, BX_LWS_ONLY);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(linked.DoModal(), IDOK);
  EXPECT_TRUE(seen.linkEnabled);
  EXPECT_TRUE(linked.m_bLink);
  EXPECT_EQ(linked.m_pMaster, body);
  // Nothing was typed this time, so this is the name the dialog presets.
  EXPECT_STREQ(linked.m_strName, "Slide");
}

TEST_F(NewSlideTest, MastersAndPrintMastersNameThemselvesInTheComboBox) {
  AddPage(qxTypeMaster, "Title Master", RGB(200, 40, 40));
  AddPrintMaster();
  std::vector<std::string> masterNames, printNames;
  bool baseLabel = false, styleLabel = false, edit = true, linkEnabled = true;
  ScriptedNewSlide master(presentation, BX_NEWSLIDE_MASTER, nullptr);
  // CB_SETCURSEL does not notify the parent, so the script sends CBN_SELCHANGE itself, as a user's
  // choice would. Without it the dialog would not hear of the new name.
  master.body = [&](ScriptedNewSlide& d) {
    masterNames = ComboTexts(d);
    baseLabel = Exists(d, IDC_NEW_SLIDE_BASE_LABEL) && !Exists(d, IDC_NEW_SLIDE_MASTER_LABEL);
    edit = Exists(d, IDC_NEW_SLIDE_NAME);
    linkEnabled = Enabled(d, IDC_NEW_SLIDE_LINK);
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_NEW_SLIDE_NAME_COMBO), CB_SETCURSEL, 2, 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, MAKELONG(IDC_NEW_SLIDE_NAME_COMBO, CBN_SELCHANGE),
                   static_cast<LPARAM>(::GetDlgItem(d.m_hWnd, IDC_NEW_SLIDE_NAME_COMBO)));
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(master.DoModal(), IDOK);
  // An ASSERT, because front and back may not be called on an empty vector.
  ASSERT_EQ(masterNames.size(), 19u);
  EXPECT_EQ(masterNames.front(), "Basic");
  EXPECT_EQ(masterNames.back(), "Menu");
  EXPECT_TRUE(baseLabel);
  EXPECT_FALSE(edit);
  EXPECT_FALSE(linkEnabled);
  // Row 2 of the names was chosen, counting from 0.
  EXPECT_STREQ(master.m_strName, "1 Column");

  // A print master without a chosen layout is left alone (100).
  ScriptedNewSlide print(presentation, BX_NEWSLIDE_PRINT_MASTER, nullptr);
  print.body = [&](ScriptedNewSlide& d) {
    printNames = ComboTexts(d);
    styleLabel = Exists(d, IDC_NEW_SLIDE_STYLE_LABEL) && !Exists(d, IDC_NEW_SLIDE_BASE_LABEL);
    // The layout list presets its first layout, so the selection has to be cleared to reach the
    // case without one.
    SelectListItemData(d.GetListWnd(), -1);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(print.DoModal(), IDOK);
  EXPECT_EQ(printNames, (std::vector<std::string>{"Slides", "Handouts", "Speaker Notes"}));
  EXPECT_TRUE(styleLabel);
  EXPECT_EQ(print.m_nPrintMasterStyle, kBlankLayout);
  // The base class pointer hides which list was made; the cast shows that a print master gets
  // layouts and not masters.
  EXPECT_TRUE(dynamic_cast<bxCLayoutListWnd*>(print.GetListWnd()) != nullptr);
}

TEST_F(NewSlideTest, TheDialogLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  qxGeometryAttrs size{};
  // Entries 2 and 3 of the frame are the width and the height: 10 by 7.5 inches, the latter
  // written as 15 * 65536 / 2. Fixing the size fixes the proportions of the pictures in the
  // golden.
  size.frameStates[2] = size.frameStates[3] = qxStateValid;
  size.frame[2] = qxMeasure{qxUnitInches, 10 * 65536};
  size.frame[3] = qxMeasure{qxUnitInches, 15 * 65536 / 2};
  ASSERT_EQ(qxSetObjectGeometry(presentation, &size), qxOK);
  AddPage(qxTypeMaster, "Title Master", RGB(200, 40, 40));
  AddPage(qxTypeMaster, "Body Master", RGB(40, 40, 200));
  // QND_TEST_TMP has to be set, since a path cannot be made from a null pointer.
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "new_slide";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "new_slide.png").string();
  ScriptedNewSlide dialog(presentation, BX_NEWSLIDE_SLIDE, nullptr);
  dialog.body = [&](ScriptedNewSlide& d) {
    // Pending messages are handled and the window is painted before the shot is taken; otherwise
    // it could show a half-drawn dialog.
    qndtest::PumpMessages();
    ::UpdateWindow(d.m_hWnd);
    EXPECT_TRUE(platform::display::SaveWindowPng(d.m_hWnd, shot));
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The difference comes back as text, and anything but "0" fails.
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/new_slide.png"), "0");
}

}  // namespace
