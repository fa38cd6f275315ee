// Presentation options, resource usage and the references of a page.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <utility>
#include <vector>

#include "model/engine_state.h"
#include "model/model.h"
#include "tests/fakes.h"

// Every test here works on a presentation made in SetUp. p and slide are not separate objects but
// views into that presentation, so they are valid only until TearDown disposes it. The object goes
// before the base class tears the engine down, the reverse of the order in SetUp.
class OptionsUsageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal assertion, because the next two lines would read through a null pointer if the
    // create call failed.
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    slide = reinterpret_cast<qxObject*>(p->firstSlide);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    // EXPECT does not stop the test, so a refused type shows up here in hex and the caller then
    // gets nullptr back.
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(OptionsUsageTest, OptionsCrossTheInterfaceAsTheDialogShowsThem) {
  qxOptionsAttrs set{};
  // A field is taken over only where its state is set. laterStates[0] belongs to option8, and
  // laterStates[i + 1] to laterOptions[i]: 2 goes with laterOptions[1] and 5 with laterOptions[4].
  // laterStates[1] stays 0, yet option8Value is expected to be stored too.
  set.optionStates[0] = set.optionStates[5] = set.laterStates[0] = set.laterStates[2] = set.laterStates[5] = 1;
  set.groupBStates[1] = 1;
  set.options[0] = 1;
  set.options[5] = 0;
  set.option8 = 0;
  set.option8Value = 2500;
  set.laterOptions[1] = 1;  // option 10: advance on Enter
  set.laterOptions[4] = 7;  // option 13
  set.groupBStates[2] = 1;
  set.groupB[1] = {2, 720};  // half an inch in twips: 48 pixels at 96 dpi, 4.8 on base 100
  set.groupB[2] = {3, (100 << 16) | 50};
  ASSERT_EQ(qxSetPresentationOptions(presentation, &set), qxOK);
  // Several switches are stored inverted: options[0] = 1 is kept as 0, while options[5] = 0 and
  // option8 = 0 are kept as 1.
  EXPECT_EQ(p->showOptions[0], 0);
  EXPECT_EQ(p->hidePens, 1);
  EXPECT_EQ(p->option8, 1);
  // Stored in whole thousands with the rest cut off: 2500 becomes 2, which reads back as 2000.
  EXPECT_EQ(p->option8Value, 2);
  EXPECT_EQ(p->advanceSwitches & 0x2, 0x2);
  // This one does not round-trip: 7 is stored as 3 and reads back as 1.
  EXPECT_EQ(p->option13, 3);
  // One call that changes many options counts as one modification.
  EXPECT_EQ(host.modified, 1);
  qxOptionsAttrs got{};
  got.all = 1;
  ASSERT_EQ(qxGetPresentationOptions(presentation, &got), qxOK);
  // The unary plus hands EXPECT_EQ a copy of the value, as the macro takes its arguments by
  // reference and would otherwise bind to the struct's member.
  EXPECT_EQ(+got.options[0], 1);
  EXPECT_EQ(+got.options[5], 0);
  EXPECT_EQ(+got.option8Value, 2000);
  EXPECT_EQ(+got.laterOptions[4], 1);
  EXPECT_EQ(+got.laterOptions[7], 0);  // option 16 is not stored
  EXPECT_EQ(+got.groupB[1].unit, 3);
  // The width was given in unit 2 but comes back in unit 3, with the base 100 in the high word and
  // the size in the low word; 4.8 has been rounded to 5.
  EXPECT_EQ(+got.groupB[1].value, (100 << 16) | 5);
  EXPECT_EQ(+got.groupB[2].value, (100 << 16) | 50);
  // The caller set just the all flag, so the call itself marks the fields it filled.
  EXPECT_EQ(got.laterStates[8], 1);
}

TEST_F(OptionsUsageTest, ThePensAreTheOnesTheShowDrawsWith) {
  // A new presentation's four pens, as the Notation Pens page shows them.
  qxOptionsAttrs got{};
  got.all = 1;
  ASSERT_EQ(qxGetPresentationOptions(presentation, &got), qxOK);
  const COLORREF colors[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  const LONG sizes[] = {4, 8, 12, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(+got.groupA[i], static_cast<LONG>(colors[i])) << i;
    EXPECT_EQ(+got.groupB[i].unit, 3) << i;
    EXPECT_EQ(+got.groupB[i].value, (100 << 16) | sizes[i]) << i;
    EXPECT_EQ(got.groupAStates[i], 1) << i;
    EXPECT_EQ(got.groupBStates[i], 1) << i;
  }

  // What the dialog writes back is what the show's pens draw with; a width
  // of 0 draws, and reads, as 1.
  qxOptionsAttrs set{};
  // Pen 2 gets a colour and a width, pen 3 a width alone and pen 1 nothing, so the checks below
  // also show that one pen's change leaves the others as they were.
  set.groupAStates[2] = set.groupBStates[2] = set.groupBStates[3] = 1;
  set.groupA[2] = static_cast<LONG>(RGB(0x12, 0x34, 0x56));
  set.groupB[2] = {3, (100 << 16) | 33};
  set.groupB[3] = {3, 100 << 16};
  ASSERT_EQ(qxSetPresentationOptions(presentation, &set), qxOK);
  EXPECT_EQ(p->colors[2].red, 0x12);
  EXPECT_EQ(p->colors[2].blue, 0x56);
  EXPECT_EQ(objPenWidth(p, 2), 33);
  EXPECT_EQ(objPenWidth(p, 3), 1);
  EXPECT_EQ(objPenWidth(p, 1), 8) << "a pen not given keeps its width";
  // got still has all set from the first reading, when pen 2 was 12 wide, so a 33 can only come
  // from a fresh read.
  ASSERT_EQ(qxGetPresentationOptions(presentation, &got), qxOK);
  EXPECT_EQ(+got.groupA[2], static_cast<LONG>(RGB(0x12, 0x34, 0x56)));
  EXPECT_EQ(+got.groupB[2].value, (100 << 16) | 33);
  EXPECT_EQ(+got.groupB[3].value, (100 << 16) | 1);
}

TEST_F(OptionsUsageTest, OneOptionIsSharedByEveryPresentation) {
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &other, nullptr), qxOK);
  qxOptionsAttrs set{};
  set.laterStates[6] = 1;
  set.laterOptions[5] = 42;
  ASSERT_EQ(qxSetPresentationOptions(presentation, &set), qxOK);
  qxOptionsAttrs got{};
  got.laterStates[6] = 1;
  ASSERT_EQ(qxGetPresentationOptions(other, &got), qxOK);
  EXPECT_EQ(+got.laterOptions[5], 42);
  // The value lives in the engine's state and not in either presentation, so disposing them would
  // not clear the 42; it is put back by hand.
  engState().sharedShowOption = 0;
  EXPECT_EQ(qxDisposeObject(other), qxOK);
  EXPECT_EQ(qxGetPresentationOptions(nullptr, &got), qxBadArgument);
  EXPECT_EQ(qxGetPresentationOptions(slide, &got), qxWrongType);
  EXPECT_EQ(qxSetPresentationOptions(presentation, nullptr), qxBadArgument);
}

TEST_F(OptionsUsageTest, APictureUsedByTwoItems) {
  qxObject* picture = Add(presentation, 0x0403);
  qxObject* unused = Add(presentation, 0x0404);
  qxObject* first = Add(slide, 0x0109);
  // An item without the picture sits between the two users, so the search has to pass over it and
  // still keep page order.
  Add(slide, 0x0101);
  qxObject* second = Add(slide, 0x0101);
  for (qxObject* item : {first, second})
    reinterpret_cast<qxItem*>(item)->style->picture = reinterpret_cast<qxMediaResource*>(picture);
  qxUsageAttrs a{};
  a.all = 1;
  ASSERT_EQ(qxGetResourceUsage(picture, &a), qxOK);
  EXPECT_EQ(+a.inUse, 1);
  EXPECT_EQ(+a.count, 2);
  qxObject* users = a.users;
  ASSERT_NE(users, nullptr);
  // A reference into the list object, usable only until the list is disposed two lines below. The
  // caller owns that list.
  const auto& members = reinterpret_cast<qxObjectList*>(users)->pointers;
  EXPECT_EQ(members, (std::vector<qxObject*>{first, second}));
  EXPECT_EQ(qxDisposeObject(users), qxOK);

  qxUsageAttrs none{};
  none.all = 1;
  ASSERT_EQ(qxGetResourceUsage(unused, &none), qxOK);
  EXPECT_EQ(+none.inUse, 0);
  EXPECT_EQ(+none.count, 0);
  EXPECT_EQ(+none.users, nullptr);

  qxUsageAttrs refused{};
  // One refused field fails the whole call, even on a picture that answers the other questions.
  refused.refusedState = 1;
  EXPECT_EQ(qxGetResourceUsage(picture, &refused), qxNotApplicable);
  qxUsageAttrs itemCount{};
  itemCount.countState = 1;
  EXPECT_EQ(qxGetResourceUsage(first, &itemCount), qxNotApplicable);
  qxUsageAttrs itemUse{};
  // A plain item can be asked whether it is in use and by whom, but not for a count. The users
  // state comes back as 3 instead of failing the call.
  itemUse.inUseState = itemUse.usersState = 1;
  ASSERT_EQ(qxGetResourceUsage(first, &itemUse), qxOK);
  EXPECT_EQ(+itemUse.inUse, 0);
  EXPECT_EQ(itemUse.usersState, 3);
  EXPECT_EQ(qxGetResourceUsage(slide, &itemUse), qxNotApplicable);
}

namespace {

struct Seen {
  std::vector<std::pair<qxObject*, DWORD>> calls;
  LONG stopAfter = 1000;
};

// Returning 1 asks for the next reference and 0 ends the enumeration. With stopAfter 1 the first
// call makes the size 1, 1 < 1 is false, and the walk stops there.
LONG Record(LONG_PTR user, qxObject* object, DWORD kind) {
  auto* seen = reinterpret_cast<Seen*>(user);
  seen->calls.push_back({object, kind});
  return static_cast<LONG>(seen->calls.size()) < seen->stopAfter ? 1 : 0;
}

}  // namespace

TEST_F(OptionsUsageTest, ReferencesOfASlide) {
  qxObject* second = Add(presentation, 0x0300);
  qxObject* last = Add(presentation, 0x0300);
  qxObject* picture = Add(presentation, 0x0403);
  qxObject* item = Add(slide, 0x0109);
  reinterpret_cast<qxItem*>(item)->style->picture = reinterpret_cast<qxMediaResource*>(picture);
  qxActionProps action{};
  action.flowState = 1;
  action.flow = 4;  // the last slide
  ASSERT_EQ(qxSetInteraction(item, &action), qxOK);

  Seen seen;
  ASSERT_EQ(qxEnumReferences(slide, Record, reinterpret_cast<LONG_PTR>(&seen)), qxOK);
  ASSERT_EQ(seen.calls.size(), 3u);
  // The expected order is the slide that follows, then the item's picture, then the target of the
  // item's action.
  EXPECT_EQ(seen.calls[0], std::make_pair(second, DWORD{0x0300}));
  EXPECT_EQ(seen.calls[1].second, 0xFF0Au);
  // The callback gets the address of the media part inside the picture, not the picture object
  // itself, so the comparison has to use that address.
  EXPECT_EQ(seen.calls[1].first, reinterpret_cast<qxObject*>(&reinterpret_cast<qxPicture*>(picture)->media));
  EXPECT_EQ(seen.calls[2], std::make_pair(last, DWORD{0x0300}));

  Seen once;
  once.stopAfter = 1;
  // Stopping early is not an error: the call still returns qxOK.
  ASSERT_EQ(qxEnumReferences(slide, Record, reinterpret_cast<LONG_PTR>(&once)), qxOK);
  EXPECT_EQ(once.calls.size(), 1u);

  Seen slides;
  ASSERT_EQ(qxEnumReferences(presentation, Record, reinterpret_cast<LONG_PTR>(&slides)), qxOK);
  ASSERT_EQ(slides.calls.size(), 3u);
  EXPECT_EQ(slides.calls[2].first, last);
  EXPECT_EQ(qxEnumReferences(nullptr, Record, 0), qxBadArgument);
  EXPECT_EQ(qxEnumReferences(slide, nullptr, 0), qxBadArgument);
}
