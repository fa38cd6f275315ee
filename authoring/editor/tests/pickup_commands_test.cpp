// Pick Up Styles and Apply Styles on the real engine: when each command is
// on, what a pick-up stores, Custom's dialog with a scripted answer, and
// the chosen parts applied to another selection.
#include "commands_fixture.h"
#include "editor/editor_ids.h"
#include "pickup/pickup_ids.h"
#include "resources/quendar_ids.h"

#include <qnden50/properties.h>

#include <map>

namespace qndtest_editor {
namespace {

// The pick-up commands only; Enabled() adds ID_APPLY_STYLES itself, because that one follows what
// is stored and not just what is selected.
constexpr UINT kPickUps[] = {ID_PICKUP_DRAWING, ID_PICKUP_TEXT,   ID_PICKUP_TRANSITION, ID_PICKUP_INTERACTION,
                             ID_PICKUP_GENERAL, ID_PICKUP_ALL,    ID_PICKUP_CUSTOM};

class PickUpCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    red = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
    blue = AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  }
  // Selects the items and hands the selection to the document's record, as
  // the main window does when the selection changes.
  void SelectOnly(std::initializer_list<qxObject*> items) {
    bool first = true;
    for (qxObject* item : items) {
      // The first item goes through the fixture's Select; the later ones join it on the same port
      // and page.
      if (first) Select(item);
      else ASSERT_EQ(qxSelect(view->GetPort(), view->GetCurrentPage(), item, 1), qxOK);
      first = false;
    }
    // Messages still waiting from the selection are handled first, so the explicit PickUp below
    // has the last word on the record.
    qndtest::PumpMessages();
    doc->GetPickedStyles().PickUp(view->GetItemSelection());
  }
  // The enabling of each command: 1 on, 0 off.
  std::map<UINT, int> Enabled() {
    std::map<UINT, int> on;
    for (UINT id : kPickUps) on[id] = Update(id).enabled;
    on[ID_APPLY_STYLES] = Update(ID_APPLY_STYLES).enabled;
    return on;
  }
  qxObject* Stored() { return doc->GetPickedStyles().GetStoredSource(); }
  DWORD FillOf(qxObject* item) {
    qxStyleAttrs style{};
    // Marks the one attribute wanted from the engine; EntryCodeOf asks for the whole set through
    // all instead.
    style.fillColor1State = qxStateValid;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return style.fillColor1;
  }
  LONG EntryCodeOf(qxObject* item) {
    qxTransitionAttrs transition{};
    transition.all = 1;
    EXPECT_EQ(qxGetTransition(item, &transition), qxOK);
    return transition.code;
  }

  qxObject* red = nullptr;
  qxObject* blue = nullptr;
};

TEST_F(PickUpCommandsTest, EachCommandIsOnWhenItsPartIsThere) {
  const std::map<UINT, int> none = {{ID_PICKUP_DRAWING, 0}, {ID_PICKUP_TEXT, 0},    {ID_PICKUP_TRANSITION, 0},
                                    {ID_PICKUP_INTERACTION, 0}, {ID_PICKUP_GENERAL, 0}, {ID_PICKUP_ALL, 0},
                                    {ID_PICKUP_CUSTOM, 0},  {ID_APPLY_STYLES, 0}};
  // No selection has changed yet, so the record is handed the empty selection by hand.
  doc->GetPickedStyles().PickUp(view->GetItemSelection());
  EXPECT_EQ(Enabled(), none) << "nothing selected";
  SelectOnly({red, blue});
  EXPECT_EQ(Enabled(), none) << "two items";

  SelectOnly({red});
  // Starts from all off and turns on five; text, interaction and Apply Styles stay 0.
  std::map<UINT, int> one = none;
  for (UINT id : {ID_PICKUP_DRAWING, ID_PICKUP_TRANSITION, ID_PICKUP_GENERAL, ID_PICKUP_ALL, ID_PICKUP_CUSTOM})
    one[id] = 1;
  EXPECT_EQ(Enabled(), one) << "a rectangle: no text, no interaction, nothing stored";

  ASSERT_TRUE(Command(ID_PICKUP_DRAWING));
  EXPECT_EQ(Stored(), red);
  one[ID_APPLY_STYLES] = 1;
  EXPECT_EQ(Enabled(), one) << "picked up";
  SelectOnly({red, blue});
  std::map<UINT, int> two = none;
  // Two items switch every pick-up off, but Apply Styles stays on because red is still stored.
  two[ID_APPLY_STYLES] = 1;
  EXPECT_EQ(Enabled(), two) << "two items to apply to";
}

TEST_F(PickUpCommandsTest, APickedUpKindIsAppliedToTheSelectionAndTheOtherKindsKeepTheirChoice) {
  qxTransitionAttrs wipe{};
  // The states are indexed from zero while the attribute codes start at one, hence the minus one.
  // Only the code is marked as set here.
  wipe.states[qxTsCode - 1] = qxStateValid;
  wipe.code = 3;
  ASSERT_EQ(qxSetTransition(red, &wipe), qxOK);
  SelectOnly({red});
  ASSERT_TRUE(Command(ID_PICKUP_TRANSITION));
  // The second pick-up must add to the first, not replace it: below, the code 3 shows that the
  // transition choice survived and the fill that the drawing choice took effect.
  ASSERT_TRUE(Command(ID_PICKUP_DRAWING));
  qxObject* green = AddRectangle(slide1, 5 * kInch, kInch, kInch, kInch, RGB(0, 255, 0));
  SelectOnly({blue, green});
  ASSERT_TRUE(Command(ID_APPLY_STYLES));
  for (qxObject* item : {blue, green}) {
    EXPECT_EQ(FillOf(item), FillOf(red));
    EXPECT_EQ(EntryCodeOf(item), 3);
  }
}

TEST_F(PickUpCommandsTest, CustomTakesTheCheckedPartsAndCancelStoresNothing) {
  SelectOnly({red});
  {
    // The script has to exist before the command, since Command returns only after the dialog has
    // been answered.
    DialogScript script("Pick Up Styles", [](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    view->PostMessage(WM_NULL);
    ASSERT_TRUE(Command(ID_PICKUP_CUSTOM));
    // Had the dialog never opened, nothing would be stored either and the check after this block
    // would pass for the wrong reason.
    ASSERT_TRUE(script.ran);
  }
  EXPECT_EQ(Stored(), nullptr);
  {
    DialogScript script("Pick Up Styles", [](HWND dialog) {
      ::SendMessageA(::GetDlgItem(dialog, IDC_PICKUP_FILL), BM_CLICK, 0, 0);
      ::SendMessageA(::GetDlgItem(dialog, IDC_PICKUP_FONT), BM_CLICK, 0, 0);  // disabled: a rectangle has no text
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    view->PostMessage(WM_NULL);
    ASSERT_TRUE(Command(ID_PICKUP_CUSTOM));
    ASSERT_TRUE(script.ran);
  }
  EXPECT_EQ(Stored(), red);
  // One click on the fill box gives 1 for drawing; the click on the disabled font box leaves text
  // at 0.
  EXPECT_EQ(doc->GetPickedStyles().GetChosen(bxPickDrawing), 1u);
  EXPECT_EQ(doc->GetPickedStyles().GetChosen(bxPickText), 0u);
  SelectOnly({blue});
  ASSERT_TRUE(Command(ID_APPLY_STYLES));
  EXPECT_EQ(FillOf(blue), FillOf(red));
}

TEST_F(PickUpCommandsTest, APickedItemThatIsDeletedLeavesNothingToApply) {
  SelectOnly({red});
  ASSERT_TRUE(Command(ID_PICKUP_ALL));
  // Deletes red, which is still the selection as well as the stored source. The pointer must not
  // be handed to the engine after this.
  ASSERT_TRUE(Command(ID_EDIT_CLEAR));
  qndtest::PumpMessages();
  EXPECT_EQ(Stored(), nullptr);
  SelectOnly({blue});
  EXPECT_EQ(Update(ID_APPLY_STYLES).enabled, FALSE);
  const DWORD before = FillOf(blue);
  // Sent although the command is off: the handler itself has to cope with an empty store and leave
  // the fill as it was.
  ASSERT_TRUE(Command(ID_APPLY_STYLES));
  EXPECT_EQ(FillOf(blue), before);
}

TEST_F(PickUpCommandsTest, TheEditorPicksUpItsSelectionOnASelectionUpdate) {
  // Select and not SelectOnly, which would call PickUp itself and hide whether the view does. The
  // null pick-up then empties the record, so a source found later can only come from a notice.
  Select(red);
  doc->GetPickedStyles().PickUp(nullptr);
  qxUpdateNotice other{};
  other.flags[2] = 1;  // timing
  // SendMessage returns after the view has handled the notice, so the record can be checked at
  // once. A notice with only flags[2] set must leave it empty; the one with flags[0] below must
  // fill it.
  view->SendMessage(1226, 0, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(doc->GetPickedStyles().GetSource(), nullptr);
  qxUpdateNotice selection{};
  selection.flags[0] = 1;
  view->SendMessage(1226, 0, reinterpret_cast<LPARAM>(&selection));
  EXPECT_EQ(doc->GetPickedStyles().GetSelection(), view->GetItemSelection());
  EXPECT_EQ(doc->GetPickedStyles().GetSource(), red);
}

}  // namespace
}  // namespace qndtest_editor
