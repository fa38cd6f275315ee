// The picked-styles record on the real engine: which parts a single item
// offers, what each kind copies to another item, and a source that is gone.
#include "pickup/picked_styles.h"

#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Colours hold red in the lowest byte and blue in the third.
constexpr DWORD kRed = 0x000000FF;
constexpr DWORD kBlue = 0x00FF0000;
constexpr DWORD kGreen = 0x0000FF00;
constexpr DWORD kGrey = 0x00808080;
constexpr int kTransitionCode = 4;  // the state number of the effect code

// Gives each test a new presentation with its first slide, and one record bound to it. The helpers
// come in pairs, one writing a few chosen attributes and one reading everything back, so a test
// can tell copied values from untouched ones.
class PickedStylesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  }
  void TearDown() override {
    // The selection lists are created outside the presentation and have to be disposed of one by
    // one; they go before the presentation whose items they hold.
    for (qxObject* list : lists) qxDisposeObject(list);
    qxDisposeObject(presentation);
  }

  qxObject* Add(qxItemKind kind) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(slide, nullptr, qxItemType(kind), &item), qxOK);
    // A text item needs characters before a format can be set on it and read back.
    if (kind == qxKindText) {
      // Words to format: the text object's name is its text.
      qxObject* body = nullptr;
      EXPECT_EQ(qxGetTextObject(item, &body), qxOK);
      qxNameAttrs words{};
      words.nameState = qxStateValid;
      words.name = "Picked up";
      EXPECT_EQ(qxSetObjectName(body, &words), qxOK);
    }
    return item;
  }
  // Builds a selection as the record expects it. The fixture keeps the list until TearDown,
  // because the record holds on to the bare pointer.
  qxObject* ListOf(std::vector<qxObject*> items) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
    qxPlacement end{};
    end.kind = qxPlaceLast;
    for (qxObject* item : items) EXPECT_EQ(qxInsertObject(list, item, &end), qxOK);
    lists.push_back(list);
    return list;
  }
  // Fill and border colours; a shadow offset of `shadow` eighths of an inch.
  void Paint(qxObject* item, DWORD fill, DWORD line, LONG shadow) {
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = fill;
    style.lineKindState = style.lineColor1State = qxStateValid;
    style.lineKind = 1;
    style.lineColor1 = line;
    style.shadowOffsetXState = qxStateValid;
    // One inch is 0x10000 units, so a shadow of 1 gives 0x2000, an eighth of an inch, and 0 gives
    // no offset.
    style.shadowOffsetX = qxMeasure{qxUnitInches, shadow * 0x2000};
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  }
  qxStyleAttrs StyleOf(qxObject* item) {
    qxStyleAttrs style{};
    // Asks for every attribute, without marking states one by one.
    style.all = 1;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return style;
  }
  void SetEntry(qxObject* item, LONG code) {
    qxTransitionAttrs transition{};
    // State numbers count from 1 and the array from 0, so code 4 is states[3]. The exit field
    // stays 0, which makes this the entry transition.
    transition.states[kTransitionCode - 1] = qxStateValid;
    transition.code = code;
    ASSERT_EQ(qxSetTransition(item, &transition), qxOK);
  }
  LONG EntryOf(qxObject* item, LONG exit = 0) {
    qxTransitionAttrs transition{};
    transition.all = 1;
    transition.exit = exit;
    EXPECT_EQ(qxGetTransition(item, &transition), qxOK);
    return transition.code;
  }
  void SetTiming(qxObject* item, SHORT entryStart, SHORT exitEnd) {
    qxTimingAttrs timing{};
    timing.entryStartState = timing.entryEndState = timing.exitStartState = timing.exitEndState = qxStateValid;
    timing.entryStart = entryStart;
    // Start and end are set equal on both sides, so the transitions take no time: SetTiming(item,
    // 4000, 30000) gives entry 4000 to 4000 and exit 30000 to 30000.
    timing.entryEnd = entryStart;
    timing.exitStart = exitEnd;
    timing.exitEnd = exitEnd;
    ASSERT_EQ(qxSetObjectTiming(item, &timing), qxOK);
  }
  qxTimingAttrs TimingOf(qxObject* item) {
    qxTimingAttrs timing{};
    timing.all = 1;
    EXPECT_EQ(qxGetObjectTiming(item, &timing), qxOK);
    return timing;
  }
  void SetInteraction(qxObject* item, LONG trigger, LONG beep, LONG finger) {
    qxActionProps action{};
    // The action state is marked valid along with an action of 0, the condition under which the
    // record offers interaction and visual effect.
    action.triggerState = action.soundState = action.fingerState = action.actionState = qxStateValid;
    action.trigger = trigger;
    action.soundCode = beep;
    action.pointingFinger = finger;
    action.action = 0;
    ASSERT_EQ(qxSetInteraction(item, &action), qxOK);
  }
  qxActionProps InteractionOf(qxObject* item) {
    qxActionProps action{};
    action.all = 1;
    EXPECT_EQ(qxGetInteraction(item, &action), qxOK);
    return action;
  }
  void SetTextFormat(qxObject* item, LONG size, LONG alignment) {
    qxTextFormat format{};
    // Sets one character entry and one paragraph entry, so each text part has a value that shows
    // whether it was copied.
    format.states[qxTfSize] = format.states[qxTfAlignment] = qxStateValid;
    format.size = size;
    format.alignment = alignment;
    ASSERT_EQ(qxSetTextFormat(item, &format), qxOK);
  }
  qxTextFormat TextFormatOf(qxObject* item) {
    qxTextFormat format{};
    format.all = 1;
    EXPECT_EQ(qxGetTextFormat(item, &format), qxOK);
    return format;
  }
  // Picks the item up with the parts and stores it, then selects the targets.
  void PickUpFrom(qxObject* source, int kind, DWORD parts, std::vector<qxObject*> targets) {
    styles.PickUp(ListOf({source}));
    styles.ChoosePart(kind, parts);
    // Has to come before the second PickUp, which replaces the record's source with the target or
    // with none. Choices made earlier for other kinds remain in force.
    ASSERT_EQ(styles.StoreSource(), 1);
    styles.PickUp(ListOf(targets));
  }

  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  std::vector<qxObject*> lists;
  // The callback reads the member when it is called, so the record can be built before SetUp
  // creates the presentation.
  bxCPickedStyles styles{[this] { return presentation; }};
};

TEST_F(PickedStylesTest, ASingleItemOffersThePartsOfItsKind) {
  qxObject* rectangle = Add(qxKindRectangle);
  qxObject* text = Add(qxKindText);
  qxObject* line = Add(qxKindLine);
  struct Case {
    qxObject* item;
    DWORD drawing;
    DWORD text;
  };
  int row = 0;
  // Drawing 7 is fill, border and shadow; the text item's 5 lacks the border and the line's 6
  // lacks the fill. Only the text item offers font and alignment.
  for (const Case& c : {Case{rectangle, 7, 0}, Case{text, 5, 3}, Case{line, 6, 0}}) {
    SCOPED_TRACE(row++);
    styles.PickUp(ListOf({c.item}));
    EXPECT_EQ(styles.GetSource(), c.item);
    EXPECT_EQ(styles.GetAvailable(bxPickDrawing), c.drawing);
    EXPECT_EQ(styles.GetAvailable(bxPickText), c.text);
    EXPECT_EQ(styles.GetAvailable(bxPickTransition), 7u);
    EXPECT_EQ(styles.GetAvailable(bxPickGeneral), 1u);
    EXPECT_TRUE(styles.AnyAvailable());
    EXPECT_TRUE(styles.IsAvailable(bxPickGeneral, bxPickAnyPart));
    EXPECT_EQ(styles.IsAvailable(bxPickText, bxPickAnyPart), c.text != 0);
  }
}

TEST_F(PickedStylesTest, NothingIsOfferedWithoutASingleItem) {
  qxObject* a = Add(qxKindRectangle);
  qxObject* b = Add(qxKindEllipse);
  // No selection, an empty list and two items. The cast gives all three the same type, which the
  // braced list needs.
  for (qxObject* selection : {static_cast<qxObject*>(nullptr), ListOf({}), ListOf({a, b})}) {
    styles.PickUp(selection);
    EXPECT_EQ(styles.GetSource(), nullptr);
    EXPECT_FALSE(styles.AnyAvailable());
    for (int kind = 0; kind < bxPickKindCount; ++kind) EXPECT_FALSE(styles.IsAvailable(kind, bxPickAnyPart));
    // Nothing is available, so this makes the choice empty as well and StoreSource has two reasons
    // to answer 0.
    styles.ChooseAll();
    EXPECT_EQ(styles.StoreSource(), 0);
    EXPECT_EQ(styles.GetStoredSource(), nullptr);
  }
  // An empty selection has nothing to apply to, even with a stored source.
  styles.PickUp(ListOf({a}));
  styles.ChooseAll();
  ASSERT_EQ(styles.StoreSource(), 1);
  styles.PickUp(ListOf({}));
  EXPECT_FALSE(styles.CanApply());
  EXPECT_EQ(styles.Apply(nullptr), 0);
}

TEST_F(PickedStylesTest, ChoicesStayWithinWhatTheSourceOffersAndKeepOtherKinds) {
  qxObject* rectangle = Add(qxKindRectangle);
  styles.PickUp(ListOf({rectangle}));
  styles.ChoosePart(bxPickTransition, bxPickAnyPart);
  styles.ChoosePart(bxPickText, bxPickAnyPart);
  // The rectangle offers 7, and 10 & 7 leaves 2; the unknown bit 8 is dropped.
  styles.ChoosePart(bxPickDrawing, 2 | 8);
  EXPECT_EQ(styles.GetChosen(bxPickTransition), 7u);
  EXPECT_EQ(styles.GetChosen(bxPickText), 0u);
  EXPECT_EQ(styles.GetChosen(bxPickDrawing), 2u);
  // Every bit of the mask has to be offered: 5 & 7 is 5 and passes, while 8 & 7 is 0 and fails.
  EXPECT_TRUE(styles.IsAvailable(bxPickDrawing, 1 | 4));
  EXPECT_FALSE(styles.IsAvailable(bxPickDrawing, 8));
}

TEST_F(PickedStylesTest, DrawingAttributesCopyOnlyTheChosenParts) {
  qxObject* source = Add(qxKindRectangle);
  qxObject* target = Add(qxKindEllipse);
  qxObject* other = Add(qxKindRectangle);
  Paint(source, kRed, kBlue, 1);
  Paint(target, kGreen, kGrey, 0);
  Paint(other, kGreen, kGrey, 0);
  // Two targets in one list show that a single write reaches every member of the selection.
  PickUpFrom(source, bxPickDrawing, 1, {target, other});
  EXPECT_TRUE(styles.CanApply());
  EXPECT_EQ(styles.Apply(nullptr), 1);
  for (qxObject* item : {target, other}) {
    const qxStyleAttrs style = StyleOf(item);
    EXPECT_EQ(style.fillColor1, kRed);
    // Border and shadow keep the values painted on the targets, since only the fill bit was
    // chosen.
    EXPECT_EQ(style.lineColor1, kGrey);
    EXPECT_EQ(LONG{style.shadowOffsetX.value}, 0);
  }
  // Border and shadow as well, fill left out.
  Paint(target, kGreen, kGrey, 0);
  // The mask 6 replaces the earlier 1 for this kind, so the green just painted must survive.
  PickUpFrom(source, bxPickDrawing, 2 | 4, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  const qxStyleAttrs style = StyleOf(target);
  EXPECT_EQ(style.fillColor1, kGreen);
  EXPECT_EQ(style.lineColor1, kBlue);
  EXPECT_EQ(LONG{style.shadowOffsetX.value}, LONG{StyleOf(source).shadowOffsetX.value});
  // Guards the comparison above, which two zero offsets would also satisfy.
  EXPECT_NE(LONG{style.shadowOffsetX.value}, 0);
}

TEST_F(PickedStylesTest, TextFormattingCopiesTheFontAndTheAlignmentApart) {
  qxObject* source = Add(qxKindText);
  qxObject* target = Add(qxKindText);
  SetTextFormat(source, 40, 2);
  SetTextFormat(target, 12, 0);
  PickUpFrom(source, bxPickText, 1, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  EXPECT_EQ(LONG{TextFormatOf(target).size}, 40);
  // The target keeps its own alignment of 0 although the source has 2, because only the font part
  // was chosen.
  EXPECT_EQ(LONG{TextFormatOf(target).alignment}, 0);
  // The choice changes from 1 to 2, so this round writes paragraph entries only.
  PickUpFrom(source, bxPickText, 2, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  EXPECT_EQ(LONG{TextFormatOf(target).alignment}, 2);
}

TEST_F(PickedStylesTest, TransitionsAndTheTimelineCopyAsChosen) {
  qxObject* source = Add(qxKindRectangle);
  qxObject* target = Add(qxKindRectangle);
  SetEntry(source, 3);
  SetTiming(source, 4000, 30000);
  SetTiming(target, 0, 32000);
  PickUpFrom(source, bxPickTransition, 1, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  EXPECT_EQ(EntryOf(target), 3);
  // The timeline is a part of its own: copying the entry transition must leave the target's start
  // at 0 and not bring over 4000.
  EXPECT_EQ(SHORT{TimingOf(target).entryStart}, 0);
  // Only bit 4 now, which skips both transition passes and goes straight to the timing.
  PickUpFrom(source, bxPickTransition, 4, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  EXPECT_EQ(SHORT{TimingOf(target).entryStart}, 4000);
  EXPECT_EQ(SHORT{TimingOf(target).exitEnd}, 30000);
}

TEST_F(PickedStylesTest, AnItemWithoutASoundOffersInteractionAndVisualEffectOnly) {
  qxObject* silent = Add(qxKindRectangle);
  qxObject* beeping = Add(qxKindRectangle);
  // Both items have action 0 and so offer 3. The silent one has sound code 0 and stays there; the
  // beeping one has code 1, which adds 4 and gives 7.
  SetInteraction(silent, 1, 0, 1);
  SetInteraction(beeping, 2, 1, 0);
  styles.PickUp(ListOf({silent}));
  EXPECT_EQ(styles.GetAvailable(bxPickInteraction), 3u);
  styles.PickUp(ListOf({beeping}));
  EXPECT_EQ(styles.GetAvailable(bxPickInteraction), 7u);
}

TEST_F(PickedStylesTest, InteractionCopiesItsPartsApart) {
  qxObject* source = Add(qxKindRectangle);
  qxObject* target = Add(qxKindRectangle);
  SetInteraction(source, 2, 1, 1);
  SetInteraction(target, 1, 0, 0);
  // The visual effect alone: the pointing finger changes to 1, while trigger 1 and sound code 0
  // remain the target's own.
  PickUpFrom(source, bxPickInteraction, 2, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  qxActionProps action = InteractionOf(target);
  EXPECT_EQ(LONG{action.pointingFinger}, 1);
  EXPECT_EQ(LONG{action.trigger}, 1);
  EXPECT_EQ(LONG{action.soundCode}, 0);
  // Interaction and sound together make 5, and now trigger and sound code follow the source.
  PickUpFrom(source, bxPickInteraction, 1 | 4, {target});
  EXPECT_EQ(styles.Apply(nullptr), 1);
  action = InteractionOf(target);
  EXPECT_EQ(LONG{action.trigger}, 2);
  EXPECT_EQ(LONG{action.soundCode}, 1);
}

TEST_F(PickedStylesTest, AllStylesCopyEveryKindAndAPickUpKeepsTheOtherKindsChoice) {
  qxObject* source = Add(qxKindText);
  qxObject* target = Add(qxKindText);
  Paint(source, kRed, kBlue, 1);
  SetTextFormat(source, 36, 1);
  SetEntry(source, 3);
  qxStyleAttrs dontPrint{};
  // Written apart from Paint with a single valid state, so the colours set above are kept. It
  // gives the general kind a value to check.
  dontPrint.display6State = qxStateValid;
  dontPrint.display6 = 1;
  ASSERT_EQ(qxSetObjectStyle(source, &dontPrint), qxOK);
  styles.PickUp(ListOf({source}));
  styles.ChooseAll();
  ASSERT_EQ(styles.StoreSource(), 1);
  styles.PickUp(ListOf({target}));
  EXPECT_EQ(styles.Apply(nullptr), 1);
  const qxStyleAttrs style = StyleOf(target);
  EXPECT_EQ(style.fillColor1, kRed);
  EXPECT_EQ(LONG{style.display6}, 1);
  EXPECT_EQ(LONG{TextFormatOf(target).size}, 36);
  EXPECT_EQ(EntryOf(target), 3);

  // Transition, then drawing: both are applied.
  qxObject* third = Add(qxKindText);
  styles.PickUp(ListOf({source}));
  // ChooseAll above left every kind chosen and a PickUp does not reset that. Without clearing, the
  // text format would be copied too and the last check would fail.
  for (int kind = 0; kind < bxPickKindCount; ++kind) styles.ChoosePart(kind, 0);
  styles.ChoosePart(bxPickTransition, bxPickAnyPart);
  styles.ChoosePart(bxPickDrawing, bxPickAnyPart);
  ASSERT_EQ(styles.StoreSource(), 1);
  styles.PickUp(ListOf({third}));
  EXPECT_EQ(styles.Apply(nullptr), 1);
  EXPECT_EQ(StyleOf(third).fillColor1, kRed);
  EXPECT_EQ(EntryOf(third), 3);
  // The source's size is 36, so another size shows that the cleared text choice was respected.
  EXPECT_NE(LONG{TextFormatOf(third).size}, 36);
}

TEST_F(PickedStylesTest, ASourceDeletedAfterThePickUpAppliesNothing) {
  qxObject* source = Add(qxKindRectangle);
  qxObject* target = Add(qxKindRectangle);
  Paint(source, kRed, kBlue, 1);
  Paint(target, kGreen, kGrey, 0);
  PickUpFrom(source, bxPickDrawing, 7, {target});
  // Shows that the source really was stored, so that the empty answer further down comes from the
  // deletion.
  ASSERT_EQ(styles.GetStoredSource(), source);
  ASSERT_EQ(qxDeleteObject(slide, source), qxOK);
  EXPECT_EQ(styles.GetStoredSource(), nullptr);
  EXPECT_FALSE(styles.CanApply());
  // The choice is still 7 and the selection still has its item; the missing source alone stops the
  // copy.
  EXPECT_EQ(styles.Apply(nullptr), 0);
  EXPECT_EQ(StyleOf(target).fillColor1, kGreen);
}

TEST_F(PickedStylesTest, TheStoredSourceServesEveryRecordOfThePresentation) {
  qxObject* source = Add(qxKindRectangle);
  qxObject* target = Add(qxKindRectangle);
  Paint(source, kRed, kBlue, 1);
  PickUpFrom(source, bxPickDrawing, 1, {target});
  // A second record that never picked anything up finds the source, as it is read from the
  // presentation. Its own choice and selection are still empty.
  bxCPickedStyles other{[this] { return presentation; }};
  EXPECT_EQ(other.GetStoredSource(), source);
}

}  // namespace
