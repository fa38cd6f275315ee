// Interactions read, created, changed and removed through #92 and #93.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/item_text.h"
#include "model/page_sound.h"
#include "model/range_interactions.h"
#include "tests/fakes.h"
#include "text/txobject.h"

// Every test starts from a presentation, the first slide that comes with it and one item of type
// 0x0101 on that slide. Changes go in through the object calls, and the results are checked both
// through those calls and in the stored record, reached by casting the object pointers to the
// model's structs.
class InteractionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
    item = Add(slide, 0x0101);
  }
  // Disposing of the presentation is the fixture's whole clean-up, so objects that tests add below
  // it are not released one by one. EXPECT instead of ASSERT lets the base TearDown run even if
  // disposal fails.
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  // gtest's ASSERT macros return without a value and so cannot be used in a function that returns
  // one. A failed add is recorded here and the test carries on with whatever pointer the call
  // left, null at the start.
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  // Reads the item's pointer directly, so a test can tell a missing interaction (null) from one
  // that holds default values.
  qxInteraction* Stored() { return reinterpret_cast<qxItem*>(item)->interaction; }
  // Setting all asks for every field at once. In the state words that come back, 1 marks a usable
  // value, 2 values that differ within a list, and 3 a field that does not apply. The result is a
  // snapshot, so call it again after each change.
  qxActionProps Get() {
    qxActionProps a{};
    a.all = 1;
    EXPECT_EQ(qxGetInteraction(item, &a), qxOK);
    return a;
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxObject* item = nullptr;
};

TEST_F(InteractionTest, AnItemWithoutOneReportsEveryFieldButTheRangeLinkAsNotApplicable) {
  const qxActionProps a = Get();
  EXPECT_EQ(+a.none, 1);
  EXPECT_EQ(a.noneState, 1);
  EXPECT_EQ(a.rangeLinkState, 1);
  EXPECT_EQ(+a.rangeLink, 0);
  // The walk steps from one state word to the next by pointer, so it depends on triggerState
  // through valueCState being adjacent WORD members. A member of another kind declared between
  // them would be read as a state. The printed difference is the index of the failing word.
  for (const WORD* state = &a.triggerState; state <= &a.valueCState; ++state) {
    if (state != &a.rangeLinkState) {
      EXPECT_EQ(*state, 3) << (state - &a.triggerState);
    }
  }
  EXPECT_EQ(qxGetInteraction(slide, const_cast<qxActionProps*>(&a)), qxWrongType);
  EXPECT_EQ(qxSetInteraction(presentation, const_cast<qxActionProps*>(&a)), qxWrongType);
}

TEST_F(InteractionTest, ANewInteractionFiresOnAClickAndLooksDepressed) {
  qxActionProps set{};
  // A field takes part in a set when its state word is nonzero. Flow alone is enough to create the
  // interaction here, and trigger and triggerLook then read back as 1 without having been given.
  set.flowState = 1;
  set.flow = 1;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  ASSERT_NE(Stored(), nullptr);
  const qxActionProps a = Get();
  EXPECT_EQ(+a.none, 0);
  EXPECT_EQ(+a.trigger, 1);
  EXPECT_EQ(+a.triggerLook, 1);
  EXPECT_EQ(+a.flow, 1);
  EXPECT_EQ(a.volumeState, 3);
  EXPECT_EQ(a.movieCommandState, 3);
  EXPECT_EQ(views.updates.back(), item);
  qxActionProps remove{};
  // Removal is asked for by noneState and none together, and it leaves a null pointer on the item,
  // not an emptied record.
  remove.noneState = 1;
  remove.none = 1;
  ASSERT_EQ(qxSetInteraction(item, &remove), qxOK);
  EXPECT_EQ(Stored(), nullptr);
}

TEST_F(InteractionTest, RunningAProgramKeepsItsTextsOnlyForAction8) {
  qxActionProps set{};
  // text2 is left unrequested on purpose: the text record is created for the other two, and text2
  // then reads back empty.
  set.actionState = set.text1State = set.text3State = 1;
  set.action = 8;
  set.text1 = "C:\\TOOLS\\VIEW.EXE";
  // 259 characters is the longest text accepted; the next test has 260 refused. The temporary
  // string ends with this statement, so text3 has to hold its own copy.
  set.text3 = std::string(259, 'd').c_str();
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  ASSERT_NE(Stored()->text, nullptr);
  qxActionProps a = Get();
  EXPECT_EQ(std::string(a.text1), "C:\\TOOLS\\VIEW.EXE");
  EXPECT_TRUE(a.text2.IsEmpty());
  EXPECT_EQ(a.text3.GetLength(), 259);
  EXPECT_EQ(a.commandState, 3);
  qxActionProps other{};
  // Changing to action 2 drops the whole text record, even though this call also names a text
  // field.
  other.actionState = other.text2State = 1;
  other.action = 2;
  ASSERT_EQ(qxSetInteraction(item, &other), qxOK);
  EXPECT_EQ(Stored()->text, nullptr);
}

TEST_F(InteractionTest, OverlongProgramTextsAndUnknownLooksAreRefusedUntouched) {
  qxActionProps set{};
  set.actionState = set.text2State = 1;
  set.action = 8;
  // One character over the limit refuses the call as a whole: the valid action beside it is not
  // stored and no interaction is created.
  set.text2 = std::string(260, 'x').c_str();
  EXPECT_EQ(qxSetInteraction(item, &set), qxNotFound);
  EXPECT_EQ(Stored(), nullptr);
  qxActionProps look{};
  // The valid flow travels with each bad look, so a null Stored() shows that the look is checked
  // before anything is created. Look 3 passes and 4 does not.
  look.triggerLookState = look.flowState = 1;
  look.flow = 3;
  for (LONG bad : {-1, 4}) {
    look.triggerLook = bad;
    EXPECT_EQ(qxSetInteraction(item, &look), qxNotFound) << bad;
    EXPECT_EQ(Stored(), nullptr);
  }
  look.triggerLook = 3;
  ASSERT_EQ(qxSetInteraction(item, &look), qxOK);
  EXPECT_EQ(+Get().triggerLook, 3);
}

TEST_F(InteractionTest, RolloverLooksKeepTheAlternateImageOnlyForLook4) {
  qxObject* picture = Add(presentation, 0x0403);
  qxActionProps set{};
  set.rolloverLookState = set.alternateState = 1;
  set.rolloverLook = 4;
  set.alternateImage = picture;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  qxActionProps a = Get();
  EXPECT_EQ(+a.rolloverLook, 4);
  EXPECT_EQ(+a.alternateImage, picture);
  // The same request still names the picture and keeps alternateState set, yet with look 3 the
  // stored image is cleared and its state reads 3.
  set.rolloverLook = 3;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  EXPECT_EQ(Stored()->alternateImage, nullptr);
  a = Get();
  EXPECT_EQ(+a.rolloverLook, 3);
  EXPECT_EQ(a.alternateState, 3);
}

TEST_F(InteractionTest, PauseModeTwoInItsVariantForm) {
  qxActionProps set{};
  // Mode and variant share one stored byte: mode 2 with the variant is 4, and plain mode 2 is 2.
  // Clearing the variant alone therefore has to turn 4 back into 2 without losing the mode.
  set.pauseState = set.pauseVariantState = 1;
  set.pauseMode = 2;
  set.pauseVariant = 1;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  EXPECT_EQ(Stored()->pauseByte, 4);
  qxActionProps a = Get();
  EXPECT_EQ(+a.pauseMode, 2);
  EXPECT_EQ(+a.pauseVariant, 1);
  qxActionProps clear{};
  clear.pauseVariantState = 1;
  ASSERT_EQ(qxSetInteraction(item, &clear), qxOK);
  EXPECT_EQ(Stored()->pauseByte, 2);
}

TEST_F(InteractionTest, ASoundGetsASoundItemOnThePage) {
  qxObject* sound = Add(presentation, 0x0404);
  qxActionProps set{};
  set.soundState = set.volumeState = 1;
  set.sound = sound;
  // The sound item holds twice the interaction's figure: 16384 is stored as 32768 and halved again
  // on reading.
  set.volume = 16384;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  qxItem* holder = Stored()->soundItem;
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->page, reinterpret_cast<qxPage*>(slide));
  EXPECT_EQ(objItemVolume(holder), 32768);
  qxActionProps a = Get();
  EXPECT_EQ(+a.sound, sound);
  EXPECT_EQ(+a.volume, 16384);
  // A sound item cannot be the controlled object: 3, with the earlier fields kept.
  qxActionProps control{};
  // Unlike an overlong text, this refusal is not all or nothing. The action, kept in the low six
  // bits of secondFlags, is already 6 when the controlled object is turned down.
  control.actionState = control.controlledState = 1;
  control.action = 6;
  control.controlled = reinterpret_cast<qxObject*>(holder);
  EXPECT_EQ(qxSetInteraction(item, &control), qxNotFound);
  EXPECT_EQ(Stored()->itemTargets[0], nullptr);
  EXPECT_EQ(Stored()->secondFlags & 0x3F, 6);
  // The beep lets go of the sound item, which stays on the page.
  qxActionProps beep{};
  beep.soundState = 1;
  beep.soundCode = 1;
  ASSERT_EQ(qxSetInteraction(item, &beep), qxOK);
  EXPECT_EQ(Stored()->soundItem, nullptr);
  EXPECT_EQ(holder->page, reinterpret_cast<qxPage*>(slide));
  // Deleting the sound item clears the link to it.
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  qxItem* second = Stored()->soundItem;
  ASSERT_EQ(qxDeleteObject(slide, reinterpret_cast<qxObject*>(second)), qxOK);
  EXPECT_EQ(Stored()->soundItem, nullptr);
}

TEST_F(InteractionTest, AListMergesTheMembers) {
  qxObject* other = Add(slide, 0x0101);
  qxActionProps set{};
  set.flowState = 1;
  set.flow = 4;
  ASSERT_EQ(qxSetInteraction(item, &set), qxOK);
  // The two items differ in flow, 4 against 2, which merges to state 2. Both got the same default
  // trigger, so that field stays at state 1.
  set.flow = 2;
  ASSERT_EQ(qxSetInteraction(other, &set), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  // The list is filled by hand through its struct. It does not belong to the presentation, so the
  // test disposes of it itself.
  reinterpret_cast<qxObjectList*>(list)->memberType = 0x0101;
  reinterpret_cast<qxObjectList*>(list)->pointers = {item, other};
  qxActionProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetInteraction(list, &a), qxOK);
  EXPECT_EQ(a.flowState, 2);
  EXPECT_EQ(a.triggerState, 1);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(InteractionTest, TextRangesEditedInPlaceGetTheirOwnInteractions) {
  qxObject* text = Add(slide, 0x0108);
  auto* record = reinterpret_cast<qxItem*>(text)->text;
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->instance, nullptr);
  // The return value is the number of characters inserted, 12 for "linked words". Selecting them
  // all afterwards matters because the interaction is attached to the selection.
  ASSERT_EQ(txReplaceSelection(record->instance, "linked words"), 12);
  txSelectAll(record->instance);
  auto* instance = reinterpret_cast<qxTextObject*>(record->instance);
  qxActionProps probe{};
  probe.rangeLinkState = 1;
  ASSERT_EQ(qxGetInteraction(text, &probe), qxOK);
  EXPECT_EQ(+probe.rangeLink, 0);

  // A nonzero handle is enough to make the text count as edited in place; no window is behind it.
  // It is set back to 0 at the end, before TearDown disposes of the item.
  instance->editWindow = HWND{1};
  ASSERT_EQ(qxGetInteraction(text, &probe), qxOK);
  EXPECT_EQ(+probe.rangeLink, 1);  // no interaction, but edited in place
  // Ranges linked 1 and 3 exist; a new one takes 2.
  for (LONG link : {1L, 3L}) {
    // The call hands back the address of a slot for the caller to fill. Slots 0 and 1 get links 1
    // and 3, so a link number is not a slot index: the new link 2 lands in slot 2.
    qxInteraction** slot = objNewRangeSlot(record);
    ASSERT_NE(slot, nullptr);
    *slot = objNewInteraction();
    (*slot)->rangeLink = link;
  }
  qxActionProps set{};
  set.flowState = 1;
  set.flow = 2;
  ASSERT_EQ(qxSetInteraction(text, &set), qxOK);
  EXPECT_EQ(txSelectionLink(record->instance), 2);
  // While the text is edited in place, the interaction belongs to the range and the item's own
  // pointer stays null.
  EXPECT_EQ(reinterpret_cast<qxItem*>(text)->interaction, nullptr);
  ASSERT_EQ(objRangeInteractions(record).size(), 3u);
  qxActionProps got{};
  got.flowState = got.rangeLinkState = 1;
  ASSERT_EQ(qxGetInteraction(text, &got), qxOK);
  EXPECT_EQ(+got.flow, 2);
  EXPECT_EQ(+got.rangeLink, 2);
  // Removing unlinks the selection and frees that range's interaction.
  qxActionProps remove{};
  remove.noneState = 1;
  remove.none = 1;
  ASSERT_EQ(qxSetInteraction(text, &remove), qxOK);
  EXPECT_EQ(txSelectionLink(record->instance), 0);
  // The slot is emptied where it stands and not erased, so the other ranges keep their positions.
  EXPECT_EQ(objRangeInteractions(record)[2], nullptr);
  // The freed slot is taken again first.
  ASSERT_EQ(qxSetInteraction(text, &set), qxOK);
  EXPECT_EQ(objRangeInteractions(record).size(), 3u);
  EXPECT_EQ(objRangeInteractions(record)[2]->rangeLink, 2);
  instance->editWindow = 0;
}
