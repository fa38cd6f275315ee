// The read / compare / apply cycle of the style pages on the real engine,
// with the pages' engine calls logged: a colour picked in the well for two
// items, the same with nothing selected, a solid and a patterned item, the
// Semi-Transparent box over a gradient and for lines, and two gradients
// carried through the selector's collect and apply.
#include "tunepad/color_page.h"
#include "tunepad/style_models.h"

#include "tunepad_fixture.h"

#include "objects/walk_helpers.h"

#include <qndtest/framework_windows.h>

namespace qndtest_tunepad {
namespace {

// Follows a style change from a control of a selector's sub-page to the engine and back to what
// the page shows. The fixture supplies two rectangles; each test gives them fills, selects them or
// nothing, and builds its selectors over the shared host. TakeCalls() returns the calls logged
// since it was last called, so it is called once before the action to empty the log and once after
// it to read the result. Checks then compare the order and entries of those calls, the styles
// stored on the items and the state of the controls.
class StyleCycleTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    first = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    second = AddRectangle(4 * kInch, kInch, 2 * kInch, kInch);
  }
  // Clicks a cell of the colour page's well.
  void ClickCell(bxCTunepadColorPage* page, int cell) {
    RECT area{};
    page->m_well.GetClientRect(&area);
    const int w = (area.right - area.left) / 4, h = (area.bottom - area.top) / 4;
    // The well is a grid of four by four cells counted row by row, and the click goes to a cell's
    // centre. Cell 9, for example, is column 1, row 2, so the point is (w + w / 2, 2 * h + h / 2).
    Click(&page->m_well, POINT{(cell % 4) * w + w / 2, (cell / 4) * h + h / 2});
  }
  bxCTunepadColorPage* ShownColorPage(bxCTunepadStyleSelector& selector) {
    Show(&selector);
    // The static cast relies on slot 0 being the colour page; the check after it compares only the
    // pointers, not the type.
    auto* page = static_cast<bxCTunepadColorPage*>(selector.GetSubPage(0));
    EXPECT_EQ(selector.GetActiveSubPage(), page);
    return page;
  }
  qxObject* first = nullptr;
  qxObject* second = nullptr;
};

TEST_F(StyleCycleTest, AColourPickedForTwoItemsIsOneUndoableWriteOfKindAndColour) {
  SetFill(first, bxFillNone, 0);
  SetFill(second, bxFillNone, 0);
  Select({first, second});
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  bxCTunepadColorPage* page = ShownColorPage(selector);
  const DWORD cell = page->GetCells()[8];
  // Bits 24 to 28 of a cell hold its scheme index plus one, so cell 8 carries 9.
  ASSERT_EQ((cell >> 24) & 0x1F, 9u);
  TakeCalls();

  ClickCell(page, 8);
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  // The order matters: one read, then call 362, then one write, and all three address the
  // selection as a whole and not its items.
  EXPECT_EQ(calls[0].entry, 86);
  EXPECT_EQ(calls[0].object, host.selection);
  EXPECT_EQ(calls[1].entry, 362);
  EXPECT_EQ(calls[1].object, host.selection);
  EXPECT_EQ(calls[1].kind, 24);
  EXPECT_EQ(calls[2].entry, 87);
  EXPECT_EQ(calls[2].object, host.selection);
  // Both items had no fill, so the colour has to travel together with the switch to solid.
  EXPECT_EQ(GivenEntries(calls[2].attrs), (std::vector<std::string>{"fillKindState", "fillColor1State"}));
  EXPECT_EQ(calls[2].attrs.fillKind, bxFillSolid);
  EXPECT_EQ(calls[2].attrs.fillColor1, cell);
  // After the write the page only reads again.
  for (size_t i = 3; i < calls.size(); ++i) EXPECT_EQ(calls[i].entry, 86) << i;
  // Exactly one notice, naming the selection, even though two items changed.
  EXPECT_EQ(host.notices, std::vector<qxObject*>{host.selection});
  EXPECT_GE(host.focusBacks, 1);
  for (qxObject* item : {first, second}) {
    const bxCStyleAttrs style = ReadStyle(item, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillColor1State});
    EXPECT_EQ(style.fillKind, bxFillSolid);
    EXPECT_EQ(style.fillColor1, cell);
  }
  EXPECT_EQ(page->m_well.GetCurSel(), 8);
}

TEST_F(StyleCycleTest, WithNothingSelectedOnlyTheDefaultStyleChanges) {
  SetFill(first, bxFillSolid, RGB(10, 20, 30));
  Select({});
  // Starts the default style at no fill, so that the switch to solid can be seen.
  host.defaults.fillKind = bxFillNone;
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  bxCTunepadColorPage* page = ShownColorPage(selector);
  const DWORD cell = page->GetCells()[1];
  TakeCalls();

  ClickCell(page, 1);
  for (const EngineCall& call : TakeCalls()) {
    EXPECT_NE(call.entry, 362);
    EXPECT_NE(call.entry, 87);
  }
  EXPECT_TRUE(host.notices.empty());
  EXPECT_EQ(host.defaults.fillKindState, 1);
  EXPECT_EQ(host.defaults.fillKind, bxFillSolid);
  EXPECT_EQ(host.defaults.fillColor1, cell);
  // The rectangle exists but is not selected, so its colour must be the one set at the start.
  const bxCStyleAttrs style = ReadStyle(first, {&qxStyleAttrs::fillColor1State});
  EXPECT_EQ(style.fillColor1, static_cast<DWORD>(RGB(10, 20, 30)));
}

TEST_F(StyleCycleTest, ASolidAndAPatternedItemDoNotMatchAndTheFirstChangeSwitchesBoth) {
  SetFill(first, bxFillSolid, RGB(200, 0, 0));
  // A pattern fill takes its number, here 5, in the pointer argument; no object stands behind it.
  SetFill(second, bxFillPattern, RGB(200, 0, 0), reinterpret_cast<void*>(uintptr_t{5}));
  Select({first, second});
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  bxCTunepadColorPage* page = ShownColorPage(selector);
  page->Refresh();
  bxCStyleAttrs request, change;
  ASSERT_EQ(page->QueryParentAttrs(&request, &change), qxOK);
  // State 2 marks an entry whose value differs between the selected items, here solid against
  // pattern.
  EXPECT_EQ(request.fillKindState, 2);
  EXPECT_FALSE(page->MatchesAttrs(&request));
  // A mixed kind shows no colour at all.
  EXPECT_EQ(page->m_well.GetCurSel(), -1);
  // The well also reports -1 for a colour outside its cells. This flag tells the two cases apart:
  // it is false when there is no colour to show and true for a custom one.
  EXPECT_FALSE(page->m_bCustom);

  page->SetColor(RGB(0, 0, 255), FALSE);
  // Comes after SetColor(), so that only the calls made by ApplyColor() are counted.
  TakeCalls();
  page->ApplyColor();
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(GivenEntries(calls[2].attrs), (std::vector<std::string>{"fillKindState", "fillColor1State"}));
  for (qxObject* item : {first, second}) {
    const bxCStyleAttrs style = ReadStyle(item, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillColor1State});
    EXPECT_EQ(style.fillKind, bxFillSolid);
    EXPECT_EQ(style.fillColor1, static_cast<DWORD>(RGB(0, 0, 255)));
  }
  // The page matches now, and shows the custom colour.
  EXPECT_TRUE(page->m_bCustom);
  // The plain RGB value carries no scheme index in its top bits, so it matches no cell and is kept
  // as a custom colour.
  EXPECT_EQ(page->m_customColor, static_cast<COLORREF>(RGB(0, 0, 255)));
}

TEST_F(StyleCycleTest, AGradientDisablesSemiTransparentOnEveryFillSubPageAndLinesHideIt) {
  qxObject* gradient = NewGradient(RGB(0, 128, 0));
  SetFill(first, bxFillGradient, 0, gradient);
  ASSERT_EQ(qxDisposeObject(gradient), qxOK);
  SetFill(second, bxFillSolid, RGB(1, 2, 3));
  Select({first});
  bxCTunepadFillSelector fill(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  Show(&fill);
  CWnd* box = fill.GetDlgItem(BX_IDC_SEMITRANSPARENT);
  ASSERT_NE(box, nullptr);
  for (int index = 0; index < fill.GetSubPageCount(); ++index) {
    fill.SetActivePage(index, nullptr, FALSE);
    // Turned on by hand before each refresh, so a disabled box can only be the work of this
    // sub-page and not a leftover of the previous round.
    box->EnableWindow(TRUE);
    fill.GetSubPage(index)->Refresh();
    EXPECT_FALSE(box->IsWindowEnabled()) << index;
    EXPECT_TRUE(box->IsWindowVisible()) << index;
  }
  // The solid item offers it on the same pages, but for Gradient and None.
  Select({second});
  for (int index = 0; index < fill.GetSubPageCount(); ++index) {
    fill.SetActivePage(index, nullptr, FALSE);
    fill.GetSubPage(index)->Refresh();
    // Refresh() has to work in both directions: index 2 turns the box off and index 3 must turn it
    // on again.
    EXPECT_EQ(box->IsWindowEnabled() != FALSE, index != 2 && index != 5) << index;
  }
  fill.DestroyWindow();

  bxCTunepadBorderSelector border(&host, nullptr);
  Show(&border);
  // The pointer is fetched anew because the earlier one belonged to the fill selector's window,
  // which has been destroyed.
  box = border.GetDlgItem(BX_IDC_SEMITRANSPARENT);
  for (int index = 0; index < border.GetSubPageCount(); ++index) {
    border.SetActivePage(index, nullptr, FALSE);
    border.GetSubPage(index)->Refresh();
    EXPECT_FALSE(box->IsWindowVisible()) << index;
    EXPECT_FALSE(box->IsWindowEnabled()) << index;
  }
}

TEST_F(StyleCycleTest, TheSemiTransparentBoxWritesOnlyItsEntry) {
  SetFill(first, bxFillSolid, RGB(1, 2, 3));
  Select({first});
  bxCTunepadFillSelector fill(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  Show(&fill);
  CWnd* box = fill.GetDlgItem(BX_IDC_SEMITRANSPARENT);
  ASSERT_TRUE(box->IsWindowEnabled());
  TakeCalls();
  RECT r{};
  box->GetClientRect(&r);
  Click(box, POINT{6, (r.bottom - r.top) / 2});
  // The log also holds other calls, so the writes are picked out to show that the click caused
  // exactly one.
  std::vector<EngineCall> writes;
  for (const EngineCall& call : TakeCalls())
    if (call.entry == 87) writes.push_back(call);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(GivenEntries(writes[0].attrs), std::vector<std::string>{"fillSwitchState"});
  EXPECT_EQ(writes[0].attrs.fillSwitch, 1);
  EXPECT_EQ(ReadStyle(first, {&qxStyleAttrs::fillSwitchState}).fillSwitch, 1);
  EXPECT_EQ(fill.IsDlgButtonChecked(BX_IDC_SEMITRANSPARENT), static_cast<UINT>(BST_CHECKED));
}

TEST_F(StyleCycleTest, TwoItemsWithDifferentGradientsKeepOneEachThroughCollectAndApply) {
  for (auto [item, color] : {std::pair{first, RGB(200, 0, 0)}, std::pair{second, RGB(0, 0, 200)}}) {
    qxObject* gradient = NewGradient(color);
    SetFill(item, bxFillGradient, 0, gradient);
    // The item's fill keeps the gradient usable after this reference is given up; its base colour
    // is still read further down.
    ASSERT_EQ(qxDisposeObject(gradient), qxOK);
  }
  Select({first, second});
  bxCTunepadFillSelector fill(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  bxCTunepadStylePage* gradients = fill.GetSubPage(2);
  ASSERT_NE(gradients, nullptr);

  // The list holds one gradient for each selected item, in selection order, and the test has to
  // dispose of it.
  qxObject* list = gradients->CollectSubObjects();
  ASSERT_NE(list, nullptr);
  std::vector<qxObject*> collected;
  bxCIterator walk;
  qxObject* member = nullptr;
  // The walk ends on any result other than qxOK, or when no member is returned.
  for (LONG s = FindFirstMember(list, &walk, &member); s == qxOK && member; s = qxGetNext(&walk, &member))
    collected.push_back(member);
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(GradientBase(collected[0]), static_cast<DWORD>(RGB(200, 0, 0)));
  EXPECT_EQ(GradientBase(collected[1]), static_cast<DWORD>(RGB(0, 0, 200)));

  // Swapped round, each item takes the other's.
  qxObject* swapped = nullptr;
  // Members are matched to items by position, so inserting the second gradient first gives it to
  // the first item.
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &swapped, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(swapped, collected[1], nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(swapped, collected[0], nullptr), qxOK);
  TakeCalls();
  EXPECT_EQ(gradients->ApplySubObjects(swapped), qxOK);
  std::vector<EngineCall> writes;
  for (const EngineCall& call : TakeCalls()) {
    // Unlike a click in the well, ApplySubObjects() does not make call 362 itself.
    EXPECT_NE(call.entry, 362);
    if (call.entry == 87) writes.push_back(call);
  }
  ASSERT_EQ(writes.size(), 2u);
  // Each write addresses a single item, because one write to the whole selection could not give
  // the two items different gradients.
  EXPECT_EQ(writes[0].object, first);
  EXPECT_EQ(writes[1].object, second);
  for (const EngineCall& write : writes) {
    EXPECT_EQ(GivenEntries(write.attrs), (std::vector<std::string>{"fillKindState", "fillDataState"}));
    EXPECT_EQ(write.attrs.fillKind, bxFillGradient);
  }
  const DWORD want[2] = {RGB(0, 0, 200), RGB(200, 0, 0)};
  int i = 0;
  for (qxObject* item : {first, second}) {
    bxCStyleAttrs style = ReadStyle(item, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillDataState});
    ASSERT_EQ(style.fillKind, bxFillGradient);
    // Here fillData does point to an object, unlike the number stored for a pattern.
    EXPECT_EQ(GradientBase(static_cast<qxObject*>(style.fillData)), want[i++]);
  }
  EXPECT_EQ(qxDisposeObject(swapped), qxOK);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  // The gradients are disposed of one by one after both lists are gone, so disposing of a list
  // must leave its members valid.
  for (qxObject* gradient : collected) EXPECT_EQ(qxDisposeObject(gradient), qxOK);

  // Line and shadow entries name patterns by number, not objects: nothing to collect.
  bxCTunepadBorderSelector border(&host, nullptr);
  qxObject* lines = border.GetSubPage(1)->CollectSubObjects();
  // With nothing to collect the result is an empty list and not null, and it still has to be
  // disposed of.
  ASSERT_NE(lines, nullptr);
  EXPECT_TRUE(HasNoMembers(lines));
  EXPECT_EQ(qxDisposeObject(lines), qxOK);
}

}  // namespace
}  // namespace qndtest_tunepad
