/*
 * Tests the one-level undo of a presentation. qxRecordUndo saves what a command of a given kind is
 * about to change, the test makes the change, and qxUndo exchanges saved and current state, so a
 * second qxUndo works as redo. A new record replaces the action before it. State() gives the
 * action's kind and whether it is undone; (1, 0) is also what remains after an action has been
 * dropped. Items that an action has taken off the page belong to it and are freed with it, which
 * the tests leave to LeakSanitizer to check.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <memory>

#include "model/alloc.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "model/timeline.h"
#include "objects/object_list.h"
#include "tests/fakes.h"

namespace undo_test {

constexpr LONG kInch = 0x10000;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
// Builds the pair to compare with State(); a bare braced list can't be passed to EXPECT_EQ.
std::pair<LONG, LONG> St(LONG kind, LONG undone) { return {kind, undone}; }

class UndoTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    // A new presentation already holds a slide, and the tests put their items on it.
    slide = reinterpret_cast<qxPresentation*>(presentation)->firstSlide;
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    // Lists made by List() belong to the fixture and not to the presentation, so disposing of the
    // presentation doesn't cover them.
    for (qxObjectList* list : lists) objListDestroy(list);
    EngineTest::TearDown();
  }
  // New items go to the end of the slide, so Items() lists them in the order of creation.
  qxItem* AddItem() {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(AsObject(slide), nullptr, 0x0101, &item), qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  // Gives the item an absolute position, as relative stays 0. All four states are set so that each
  // value counts; the last two are one inch for every item.
  static void Place(qxItem* item, LONG left, LONG top) {
    qxGeometryAttrs g{};
    const LONG v[4] = {left, top, kInch, kInch};
    for (int i = 0; i < 4; ++i) {
      g.frameStates[i] = g.boundsStates[i] = 1;
      g.frame[i] = g.bounds[i] = {1, v[i]};
    }
    ASSERT_EQ(qxSetObjectGeometry(AsObject(item), &g), qxOK);
  }
  static LONG Left(qxItem* item) {
    qxGeometryAttrs g{};
    // Asks for all values at once, so no single state has to be set before the frame is read.
    g.all = 1;
    EXPECT_EQ(qxGetObjectGeometry(AsObject(item), &g), qxOK);
    return g.frame[0].value;
  }
  // Wraps items in a list that can be passed wherever the calls take an object. The list stays
  // alive until TearDown, so it outlasts the action recorded from it.
  qxObject* List(std::initializer_list<qxItem*> items) {
    qxObjectList* list = objListNew();
    lists.push_back(list);
    list->memberType = 0x0100;
    for (qxItem* item : items) EXPECT_EQ(objListAddTail(list, AsObject(item)), qxOK);
    return AsObject(list);
  }
  std::pair<LONG, LONG> State() {
    // Preset to -1, which no test expects, so an output that was never written shows up as a
    // mismatch.
    LONG kind = -1;
    LONG undone = -1;
    EXPECT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
    return {kind, undone};
  }
  // Walks the slide's chain of items, so one comparison checks both which items are there and
  // their order.
  std::vector<qxItem*> Items() {
    std::vector<qxItem*> out;
    for (qxItem* item = slide->firstItem; item != nullptr; item = item->next) out.push_back(item);
    return out;
  }
  qxObject* presentation = nullptr;
  qxPage* slide = nullptr;
  std::vector<qxObjectList*> lists;
};

TEST_F(UndoTest, ArgumentsAndManagerLifecycle) {
  LONG kind = 0;
  LONG undone = 0;
  EXPECT_EQ(qxRecordUndo(nullptr, nullptr, 2, nullptr), qxBadArgument);
  EXPECT_EQ(qxUndo(nullptr), qxBadArgument);
  EXPECT_EQ(qxGetUndoState(presentation, nullptr, &undone), qxBadArgument);
  EXPECT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(St(kind, undone), St(0, 0));
  // Not a presentation: no manager.
  EXPECT_EQ(qxRecordUndo(AsObject(slide), nullptr, 2, nullptr), qxNothingDone);
  EXPECT_EQ(qxUndo(AsObject(slide)), qxNothingDone);
  // The manager exists although no action has been recorded for this presentation: the record
  // calls above went to null and to the slide.
  EXPECT_NE(reinterpret_cast<qxPresentation*>(presentation)->undoManager, nullptr);
}

TEST_F(UndoTest, KindsWithoutSavedState) {
  struct Case {
    LONG kind;
    LONG status;
    std::pair<LONG, LONG> state;
  };
  // The cases run in turn on one presentation. Kinds 20 and 26 are accepted but reported as kind
  // 1, and unknown kinds fail with qxNotFound and also leave kind 1. None has anything to swap, so
  // qxUndo succeeds and the state stays as it was, with the undone flag at 0.
  const Case cases[] = {
      {0, qxOK, {0, 0}},  {1, qxOK, {1, 0}},       {20, qxOK, {1, 0}},       {26, qxOK, {1, 0}},
      {7, qxNotFound, {1, 0}}, {36, qxNotFound, {1, 0}}, {99, qxNotFound, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(qxRecordUndo(presentation, nullptr, c.kind, nullptr), c.status);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(qxUndo(presentation), qxOK);
    EXPECT_EQ(State(), c.state);
  }
  // Kind 11 needs a container.
  qxItem* loose = objNewItem(nullptr);
  // Off any page, the item has no container whose order could be saved. This failure leaves (0,
  // 0), unlike the unknown kinds above, which leave (1, 0).
  loose->page = nullptr;
  EXPECT_EQ(qxRecordUndo(presentation, AsObject(loose), 11, nullptr), qxNoContainer);
  EXPECT_EQ(State(), St(0, 0));
  // No page owns this item, so the test frees it itself.
  objFreeItem(loose);
}

TEST_F(UndoTest, MoveOverEmptyListChangesNothing) {
  EXPECT_EQ(qxRecordUndo(presentation, List({}), 2, nullptr), qxOK);
  EXPECT_EQ(qxUndo(presentation), qxOK);
  // The action is real even without members: it keeps its kind 2, and undoing it still sets the
  // flag.
  EXPECT_EQ(State(), St(2, 1));
}

TEST_F(UndoTest, MoveAlternatesBetweenUndoAndRedo) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  Place(a, kInch, kInch);
  Place(b, 3 * kInch, kInch);
  qxObject* both = List({a, b});
  ASSERT_EQ(qxRecordUndo(presentation, both, 2, nullptr), qxOK);
  qxGeometryAttrs move{};
  // The 2 inches are a position and not a distance: a goes from 1 to 2 inches, and b keeps its
  // distance from a and goes from 3 to 4.
  move.relative = 1;
  move.frameStates[0] = 1;
  move.frame[0] = {1, 2 * kInch};
  ASSERT_EQ(qxSetObjectGeometry(both, &move), qxOK);
  ASSERT_EQ(Left(a), 2 * kInch);
  ASSERT_EQ(Left(b), 4 * kInch);
  // Odd calls undo and even calls redo; four rounds show that the exchange loses nothing when
  // repeated.
  for (int apply = 1; apply <= 4; ++apply) {
    SCOPED_TRACE(apply);
    // Cleared each round, so that the count below covers one qxUndo: four notices for two items.
    views.notices.clear();
    ASSERT_EQ(qxUndo(presentation), qxOK);
    const bool odd = apply % 2 == 1;
    EXPECT_EQ(Left(a), odd ? kInch : 2 * kInch);
    EXPECT_EQ(Left(b), odd ? 3 * kInch : 4 * kInch);
    EXPECT_EQ(State(), St(2, odd ? 1L : 0));
    EXPECT_EQ(views.notices.size(), 4u);
  }
}

TEST_F(UndoTest, DeletionComesBackInOrderWithInteractionTargets) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  qxItem* c = AddItem();
  qxItem* d = AddItem();
  qxItem* e = AddItem();
  // The interaction sits on e, which stays, and points at c, which goes. Deleting c has to clear
  // the pointer, and undo has to find and restore it on an item that was not in the recorded list.
  qxInteraction* interaction = objNewInteraction();
  interaction->itemTargets[0] = c;
  interaction->secondFlags = 0x06;
  interaction->controlCommand = 2;
  interaction->ownerItem = e;
  e->interaction = interaction;
  // Recorded while b and c are still on the page, since their places are known only until they are
  // deleted.
  ASSERT_EQ(qxRecordUndo(presentation, List({b, c}), 25, nullptr), qxOK);
  ASSERT_EQ(qxDeleteObject(nullptr, AsObject(b)), qxOK);
  ASSERT_EQ(qxDeleteObject(nullptr, AsObject(c)), qxOK);
  ASSERT_EQ(Items(), (std::vector<qxItem*>{a, d, e}));
  ASSERT_EQ(interaction->itemTargets[0], nullptr);
  // Deleting the target also clears the low six flag bits; 0x06 lies wholly within them and comes
  // back with the undo.
  ASSERT_EQ(interaction->secondFlags & 0x3F, 0);

  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, b, c, d, e}));
  EXPECT_EQ(interaction->itemTargets[0], c);
  EXPECT_EQ(interaction->secondFlags, 0x06);
  EXPECT_EQ(interaction->controlCommand, 2);
  // Items coming back end with a notice of kind 1; taking items off by undoing an insert ends with
  // kind 2.
  EXPECT_EQ(views.notices.back().kind, 1);
  // Redo takes them off again; the action owns them until it goes.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, d, e}));
  EXPECT_EQ(State(), St(25, 0));
  // Drops the action while b and c are off the page, the case in which it has to free them.
  EXPECT_EQ(qxRecordUndo(presentation, nullptr, 0, nullptr), qxOK);
}

TEST_F(UndoTest, ADeletionNeverCarriedOutLeavesTheItems) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(b), 25, nullptr), qxOK);
  // The item is still on the page, so putting it back must neither add it twice nor move it.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, b}));
  // This replaces the action that refers to b. As b is on the page, the action doesn't own it and
  // must leave it there, with inUse at 0.
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(a), 25, nullptr), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, b}));
  EXPECT_EQ(b->inUse, 0);
  ASSERT_EQ(qxRecordUndo(presentation, nullptr, 0, nullptr), qxOK);
  EXPECT_EQ(a->inUse, 0);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, b}));
}

TEST_F(UndoTest, UndoingAnInsertRemovesTheItemsAndANewRecordFreesThem) {
  qxItem* a = AddItem();
  qxItem* inserted = AddItem();
  qxItem* second = AddItem();
  // An insert is recorded after the items are in place, unlike a deletion, because its first undo
  // takes them off.
  ASSERT_EQ(qxRecordUndo(presentation, List({inserted, second}), 5, nullptr), qxOK);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a}));
  EXPECT_EQ(views.notices.back().kind, 2);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, inserted, second}));
  // The third call leaves both items off the page and in the action's hands, which sets up the
  // check below.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  // Recording anew destroys the action with the two detached items (LeakSanitizer).
  EXPECT_EQ(qxRecordUndo(presentation, nullptr, 1, nullptr), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a}));
}

TEST_F(UndoTest, TimingUndoClampsAsTheTimelineDoes) {
  qxItem* item = AddItem();
  // Written straight into the fields, so no clamping happens before the record is made. In a WORD,
  // -200 is stored as 65336, which is why the check below casts back to SHORT.
  item->entry.start = static_cast<WORD>(-200);
  item->entry.end = 1000;
  item->exit.start = 2000;
  item->exit.end = 32000;
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(item), 4, nullptr), qxOK);
  item->entry.start = 500;
  qxItem* twin = AddItem();
  // The twin gets the same four numbers through the timeline's own function, so its clamped values
  // serve as the expected ones. Undo restores a start of 0 and not the saved -200.
  objSetItemFrame(twin, -200, 1000, 2000, 32000);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(static_cast<SHORT>(item->entry.start), 0);
  EXPECT_EQ(item->entry.end, twin->entry.end);
  EXPECT_EQ(item->exit.start, twin->exit.start);
  EXPECT_EQ(views.updates.back(), AsObject(item));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(item->entry.start, 500);
}

TEST_F(UndoTest, OrderComesBack) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  qxItem* c = AddItem();
  // b is passed but c is the one that moves: the action covers the order of the whole container,
  // not just the place of the given item.
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(b), 11, nullptr), qxOK);
  // Code 4 places the moved object directly after the reference object, here a.
  const qxPlacement afterA{4, AsObject(a), 0, 0, nullptr};
  ASSERT_EQ(qxMoveObject(AsObject(c), &afterA), qxOK);
  ASSERT_EQ(Items(), (std::vector<qxItem*>{a, c, b}));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, b, c}));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{a, c, b}));
}

TEST_F(UndoTest, ObjectFreedUnderALiveActionDiscardsIt) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  Place(a, kInch, kInch);
  ASSERT_EQ(qxRecordUndo(presentation, List({a, b}), 2, nullptr), qxOK);
  ASSERT_EQ(qxDeleteObject(nullptr, AsObject(b)), qxOK);
  // The move action refers to b but doesn't own it, so deleting b drops the whole action, a's part
  // included; otherwise undo would reach a freed item. A deletion recorded as kind 25 differs, as
  // that action takes the items over.
  EXPECT_EQ(State(), St(1, 0));
  EXPECT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Left(a), kInch);
  // The style swap's items likewise.
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(a), 24, nullptr), qxOK);
  ASSERT_EQ(qxDeleteObject(nullptr, AsObject(a)), qxOK);
  EXPECT_EQ(State(), St(1, 0));
}

TEST_F(UndoTest, StyleSwapRestoresTheRecord) {
  qxItem* item = AddItem();
  item->style->colors[0] = {1, 2, 3, 0};
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(item), 24, nullptr), qxOK);
  item->style->colors[0] = {9, 9, 9, 0};
  // Saved and live style are exchanged rather than copied one way, so the 9 set after recording is
  // there again for the redo.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(item->style->colors[0].red, 1);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(item->style->colors[0].red, 9);
}

TEST_F(UndoTest, SlideTransitionAndPlayNextSwap) {
  slide->code = 3;
  slide->values[2] = 40;
  qxObject* next = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &next), qxOK);
  // Kind 16 covers the slide's code and values, saved together before either is changed.
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(slide), 16, nullptr), qxOK);
  slide->code = 14;
  slide->values[2] = 0;
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(slide->code, 3);
  EXPECT_EQ(slide->values[2], 40);

  // Kind 18 covers target and one. Recording it replaces the transition action above.
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(slide), 18, nullptr), qxOK);
  slide->target = next;
  slide->one = 0;
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(slide->target, nullptr);
  EXPECT_EQ(slide->one, 1);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(slide->target, next);
  // The target slide goes: the action that would put it back is dropped.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  // The live target is null again and the action holds next. Setting it by hand makes both the
  // slide and the action refer to next when it is deleted.
  slide->target = next;
  ASSERT_EQ(qxDeleteObject(presentation, next), qxOK);
  EXPECT_EQ(State(), St(1, 0));
}

// A page that went to a marker goes to it again, not to a slide of that
// address; how the slide advances is no part of what plays next.
TEST_F(UndoTest, PlayNextUndoKeepsAMarkerTarget) {
  qxObject* marker = nullptr;
  ASSERT_EQ(qxAddNewObject(AsObject(slide), nullptr, 0x0501, &marker), qxOK);
  slide->target = marker;
  // Only this flag tells whether target points to a slide or a marker, so the two have to be saved
  // and restored together.
  slide->targetIsMarker = 1;
  slide->advanceMode = 3;
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(slide), 17, nullptr), qxOK);
  slide->target = nullptr;
  slide->targetIsMarker = 0;
  slide->advanceMode = 4;
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(slide->target, marker);
  EXPECT_EQ(slide->targetIsMarker, 1);
  // Still the 4 set after recording, not the 3 from before it.
  EXPECT_EQ(slide->advanceMode, 4);
}

TEST_F(UndoTest, ResourceReplacementAndItemReplacement) {
  qxObject* movie = nullptr;
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kMovie, &movie, nullptr), qxOK);
  ASSERT_EQ(qxCreateObject(type_code::kMovie, &other, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, movie, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, other, nullptr), qxOK);
  qxItem* player = AddItem();
  player->movie = reinterpret_cast<qxMediaResource*>(movie);
  ASSERT_EQ(qxRecordUndo(presentation, movie, 58, nullptr), qxOK);
  // Redirects the users of movie to other, so player changes without being named in the call. Undo
  // has to find those users again to turn them back.
  ASSERT_EQ(qxAssignResource(movie, other), qxOK);
  ASSERT_EQ(player->movie, reinterpret_cast<qxMediaResource*>(other));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(player->movie, reinterpret_cast<qxMediaResource*>(movie));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(player->movie, reinterpret_cast<qxMediaResource*>(other));

  qxItem* before = AddItem();
  qxItem* current = AddItem();
  qxItem* after = AddItem();
  qxObject* spare = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &spare, nullptr), qxOK);
  // The second entry is the item to exchange with current. It is on no page, and undo puts it in
  // the place current had, between before and after.
  qxObject* const extra[2] = {nullptr, spare};
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(current), 46, const_cast<qxObject**>(extra)), qxOK);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{player, before, reinterpret_cast<qxItem*>(spare), after}));
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{player, before, current, after}));
  // The item off the page goes with the action (LeakSanitizer).
  EXPECT_EQ(qxRecordUndo(presentation, AsObject(current), 46, nullptr), qxOK);
  // Without the extra array there is nothing to exchange, so the call succeeds but leaves only
  // kind 1. It still replaces the earlier action, which frees spare.
  EXPECT_EQ(State(), St(1, 0));
}

TEST_F(UndoTest, InteractionComesBackWithItsHiddenSound) {
  qxItem* button = AddItem();
  qxItem* holder = AddItem();
  holder->type = type_code::kItemClass | item_kind::kSound;
  qxObject* sound = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kSound, &sound, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, sound, nullptr), qxOK);
  // The sound item hangs on the interaction and also sits on the slide as an item of its own, so
  // the command below has to remove both.
  holder->sound = reinterpret_cast<qxMediaResource*>(sound);
  holder->playOption = 0x8003;
  button->interaction = objNewInteraction();
  button->interaction->ownerItem = button;
  button->interaction->soundItem = holder;
  button->interaction->secondFlags = 9;
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(button), 9, nullptr), qxOK);
  // The command removes the interaction and its sound item.
  objFreeInteraction(std::exchange(button->interaction, nullptr));
  ASSERT_EQ(qxDeleteObject(nullptr, AsObject(holder)), qxOK);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  ASSERT_NE(button->interaction, nullptr);
  EXPECT_EQ(button->interaction->secondFlags, 9);
  // The old holder is gone, so undo builds a new sound item from saved data and links it to the
  // restored interaction. The test therefore compares its contents and not its address, and
  // expects it at the end of the slide.
  qxItem* made = button->interaction->soundItem;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sound, reinterpret_cast<qxMediaResource*>(sound));
  EXPECT_EQ(made->playOption, 0x8003);
  EXPECT_EQ(Items().back(), made);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  // Redo removes the interaction again, as the command did.
  EXPECT_EQ(button->interaction, nullptr);
}

TEST_F(UndoTest, TextRecordsSwapWithTheirRanges) {
  qxItem* item = AddItem();
  item->type = type_code::kItemClass | item_kind::kText;
  item->text = objNewTextRecord(nullptr);
  item->text->scaleX = 7;
  qxInteraction** slot = objNewRangeSlot(item->text);
  ASSERT_NE(slot, nullptr);
  *slot = objNewInteraction();
  (*slot)->rangeLink = 3;
  // Kept to tell the two records apart. Undo puts a saved copy on the item and the action holds
  // the original, which the redo brings back with the scale of 9 set after recording.
  qxTextRecord* original = item->text;
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(item), 61, nullptr), qxOK);
  original->scaleX = 9;
  ASSERT_EQ(qxUndo(presentation), qxOK);
  ASSERT_NE(item->text, original);
  EXPECT_EQ(item->text->scaleX, 7);
  // The copy brings its own range interactions, so the link of 3 is found through the new record
  // as well.
  ASSERT_EQ(objRangeInteractions(item->text).size(), 1u);
  EXPECT_EQ(objRangeInteractions(item->text)[0]->rangeLink, 3);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(item->text, original);
  EXPECT_EQ(item->text->scaleX, 9);
}

class UndoCacheTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    platform::SetClockSource(clock);
    clock->advance(5000);
  }
  // The reverse of SetUp: the presentation is disposed of while the virtual clock is still in
  // place.
  void TearDown() override {
    UndoTest::TearDown();
    platform::SetClockSource(nullptr);
  }
  // Makes a picture with a texture description, the sort the flush can remove once nothing refers
  // to it. The picture holds the only pointer to the extra record.
  qxPicture* TexturePicture() {
    qxObject* picture = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kPicture, &picture, nullptr), qxOK);
    auto* texture = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
    texture->kind = kTextureDescription;
    reinterpret_cast<qxPicture*>(picture)->texture = AsObject(texture);
    EXPECT_EQ(qxInsertObject(presentation, picture, nullptr), qxOK);
    return reinterpret_cast<qxPicture*>(picture);
  }
  // Compares addresses and reads nothing from the picture, since tests ask about pictures that the
  // flush has already removed.
  bool Listed(const qxPicture* picture) {
    for (qxMediaResource* r = reinterpret_cast<qxPresentation*>(presentation)->firstPicture; r != nullptr; r = r->next)
      if (r == &picture->head) return true;
    return false;
  }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

TEST_F(UndoCacheTest, FlushKeepsWhatTheActionRefersToAndPurgesOnceASecond) {
  EXPECT_EQ(qxFlushResourceCache(nullptr), qxBadArgument);
  EXPECT_EQ(qxFlushResourceCache(AsObject(slide)), qxOK);
  EXPECT_EQ(qxFlushResourceCache(AsObject(AddItem())), qxWrongType);
  // The flush through the slide counts for its presentation, so a full second has to pass before
  // the next one purges.
  clock->advance(1000);

  qxItem* item = AddItem();
  qxPicture* kept = TexturePicture();
  qxPicture* unused = TexturePicture();
  item->style->picture = &kept->head;
  ASSERT_EQ(qxRecordUndo(presentation, AsObject(item), 24, nullptr), qxOK);
  // From here on only the style saved in the undo action refers to kept, and that has to be enough
  // to hold it, while unused goes.
  item->style->picture = nullptr;
  ASSERT_EQ(qxFlushResourceCache(presentation), qxOK);
  EXPECT_TRUE(Listed(kept));
  EXPECT_FALSE(Listed(unused));

  // Dropping the action removes the last reference to kept, so now only the time limit protects
  // it.
  ASSERT_EQ(qxRecordUndo(presentation, nullptr, 0, nullptr), qxOK);
  clock->advance(999);
  ASSERT_EQ(qxFlushResourceCache(presentation), qxOK);
  EXPECT_TRUE(Listed(kept));
  // Makes exactly 1000 ms since the last purge, which is enough; 999 was not.
  clock->advance(1);
  ASSERT_EQ(qxFlushResourceCache(presentation), qxOK);
  EXPECT_FALSE(Listed(kept));
}

}  // namespace undo_test
