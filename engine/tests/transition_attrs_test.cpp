// Transition effects of items and pages read and written through #102 and #103.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include "attributes/transition_attrs.h"
#include "model/model.h"
#include "render/fill_style.h"
#include "spload/transitions.h"
#include "tests/fakes.h"

namespace {

// State numbers used below.
constexpr int kTimed = 1, kDelay = 2, kGroupMode = 3, kCode = 4, kCode6Value2 = 6, kDirection = 8,
              kCode2Value1 = 10, kCode2Value2 = 11, kCode4Switch1 = 14, kCode4Mode = 16, kCode4Amount = 17,
              kCode11Value2 = 21, kCode11Switch3 = 22, kCode11Value3 = 29, kOrigin = 32, kSeparation = 33,
              kPause = 35, kSound = 39;

// Stands in for the animation styles: it notes each call, refused ones too, and accepts styles up
// to 18, so a higher number provokes a refusal.
class StyleRecorder : public AnimationStyles {
 public:
  BOOL optApplyAnimationStyle(qxItem* item, LONG style) override {
    applied.emplace_back(item, style);
    return style <= 18;
  }
  std::vector<std::pair<qxItem*, LONG>> applied;
};

// Gives each test a presentation with its first slide and one item on it. The helpers wrap the get
// and set calls and reach into the item's block, so a test can compare what a caller reads with
// what is stored.
class TransitionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallAnimationStyles(&styles);
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxPresentation*>(presentation)->firstSlide;
    item = Add(AsObject(slide), 0x0101);
  }
  void TearDown() override {
    // The slide and its items hang on the presentation, so tests dispose separately only of what
    // they created outside it. The recorder is uninstalled here because it is a member and dies
    // with the fixture.
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    InstallAnimationStyles(nullptr);
    EngineTest::TearDown();
  }
  static qxObject* AsObject(void* p) { return static_cast<qxObject*>(p); }
  qxItem* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return reinterpret_cast<qxItem*>(object);
  }
  // Asks for all states at once, of the entry effect or, with exit set, of the exit effect. If a
  // sound is placed, the result holds a new copy of it that the caller has to dispose of.
  static qxTransitionAttrs Get(void* object, LONG exit = 0) {
    qxTransitionAttrs a{};
    a.all = 1;
    a.exit = exit;
    EXPECT_EQ(qxGetTransition(AsObject(object), &a), qxOK);
    return a;
  }
  static LONG Set(void* object, qxTransitionAttrs& a) { return qxSetTransition(AsObject(object), &a); }
  // Null as long as the chosen side, entry or exit, has no block.
  static const qxTransitionParams* Block(const qxItem* i, LONG exit = 0) {
    return static_cast<const qxTransitionParams*>((exit != 0 ? i->exit : i->entry).pattern);
  }
  StyleRecorder styles;
  qxObject* presentation = nullptr;
  qxPage* slide = nullptr;
  qxItem* item = nullptr;
};

// Marks a state given; the packed record's values are set by name.
void Give(qxTransitionAttrs& a, int state) { a.states[state - 1] = 1; }

TEST_F(TransitionTest, AnItemWithoutABlockReportsThePlainDefaults) {
  const qxTransitionAttrs a = Get(item);
  EXPECT_EQ(Block(item), nullptr);
  // The unary plus makes a temporary: EXPECT_EQ takes its arguments by reference, and a field of a
  // packed record may not be aligned for one.
  EXPECT_EQ(+a.code, 0);
  EXPECT_EQ(+a.origin, 9);
  EXPECT_EQ(+a.direction, 8);
  EXPECT_EQ(+a.separation, 4);
  EXPECT_EQ(+a.groupMode, 3);
  EXPECT_EQ(a.states[kCode - 1], 1);
  // State 1 with a null pointer says that there is known to be no sound; differing values would
  // give 2.
  EXPECT_EQ(a.states[kSound - 1], 1);
  EXPECT_EQ(a.sound, nullptr);
  qxTransitionAttrs bad{};
  EXPECT_EQ(qxGetTransition(nullptr, &bad), qxBadArgument);
  EXPECT_EQ(qxSetTransition(AsObject(item), nullptr), qxBadArgument);
  EXPECT_EQ(qxSetTransition(presentation, &bad), qxWrongType);
}

TEST_F(TransitionTest, TextBuildOptionsGiveTheExtendedFormAndClearingThemThePlainFormAgain) {
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 5;
  Give(a, kSeparation);
  a.separation = 1;  // by word
  Give(a, kPause);
  a.pause = 1;
  ASSERT_EQ(Set(item, a), qxOK);
  const qxTransitionParams* block = Block(item);
  ASSERT_NE(block, nullptr);
  // Text options need the extended form: effect 1 marks it, and the real code moves to
  // extended[0].
  EXPECT_EQ(block->effect, 1);
  EXPECT_EQ(block->extended[0], 5);
  qxBuildParams packed{};
  packed.packed[0] = static_cast<DWORD>(block->parameters[0]);
  packed.packed[1] = static_cast<DWORD>(block->parameters[1]);
  // The two parameters are packed words, and the conversion unpacks them in place, so the named
  // fields are read after it. Separation 1 is stored as unit 2, and the origin, which was not
  // given, as its default 9.
  objConvertFillStyle(&packed, 0);
  EXPECT_EQ(packed.unit, 2);
  EXPECT_EQ(packed.direction, 9);
  qxTransitionAttrs r = Get(item);
  EXPECT_EQ(+r.code, 5);
  EXPECT_EQ(+r.separation, 1);
  EXPECT_EQ(+r.pause, 1);
  EXPECT_EQ(+r.origin, 9);

  // With the three options back at their defaults, effect holds the code again. The code is not
  // given here, so 5 has to be carried over from extended[0]. The block is changed in place, which
  // keeps the pointer taken above usable.
  qxTransitionAttrs plain{};
  Give(plain, kOrigin);
  plain.origin = 9;
  Give(plain, kSeparation);
  plain.separation = 4;
  Give(plain, kPause);
  plain.pause = 0;
  ASSERT_EQ(Set(item, plain), qxOK);
  EXPECT_EQ(block->effect, 5);
  EXPECT_EQ(+Get(item).code, 5);
  EXPECT_FALSE(views.updates.empty());
}

TEST_F(TransitionTest, CodeOneKeepsTheOptionsAndGivesCodeZero) {
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 3;
  Give(a, kOrigin);
  a.origin = 2;
  ASSERT_EQ(Set(item, a), qxOK);
  // Since effect 1 marks the extended form, code 1 is stored as that form with an inner code of 0,
  // and the origin survives. Code 0 drops the options instead, and the origin reads as 9 again.
  qxTransitionAttrs one{};
  Give(one, kCode);
  one.code = 1;
  ASSERT_EQ(Set(item, one), qxOK);
  EXPECT_EQ(Block(item)->effect, 1);
  EXPECT_EQ(Block(item)->extended[0], 0);
  qxTransitionAttrs r = Get(item);
  EXPECT_EQ(+r.code, 1);
  EXPECT_EQ(+r.origin, 2);
  qxTransitionAttrs zero{};
  Give(zero, kCode);
  zero.code = 0;
  ASSERT_EQ(Set(item, zero), qxOK);
  EXPECT_EQ(Block(item)->effect, 0);
  EXPECT_EQ(+Get(item).origin, 9);
}

TEST_F(TransitionTest, CodeSixTakesADirectionOrTwoValues) {
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 6;
  Give(a, kDirection);
  a.direction = 3;
  ASSERT_EQ(Set(item, a), qxOK);
  // Bit 0x100 says that a direction is stored from bit 16 up: 3 gives 0x30100.
  EXPECT_EQ(Block(item)->parameters[0], 0x100 | (3 << 16));
  qxTransitionAttrs r = Get(item);
  EXPECT_EQ(+r.direction, 3);
  EXPECT_EQ(+r.code6Value2, 1);
  EXPECT_EQ(+r.code6Value3, 1);

  qxTransitionAttrs values{};
  Give(values, kDirection);
  // Direction 8 stands for none: bit 0x100 is cleared and the place goes to the two values. Value
  // 2 takes bits 16-23, and value 3, not given, gets 1 in bits 24-31: 0x01040000.
  values.direction = 8;
  Give(values, kCode6Value2);
  values.code6Value2 = 4;
  ASSERT_EQ(Set(item, values), qxOK);
  EXPECT_EQ(Block(item)->parameters[0], (4 << 16) | (1 << 24));
  r = Get(item);
  EXPECT_EQ(+r.direction, 8);
  EXPECT_EQ(+r.code6Value2, 4);
  EXPECT_EQ(+r.code6Value2Second, 4);
  EXPECT_EQ(+r.code6Value3, 1);
}

TEST_F(TransitionTest, CodeSpecificValuesMapOntoParameterAndFlags) {
  struct Case {
    LONG code;
    int state;
    // Captureless lambdas convert to these plain function pointers, which reach a packed field
    // without a reference to it.
    void (*put)(qxTransitionFields&, LONG);
    LONG (*read)(const qxTransitionFields&);
    LONG value;
    LONG parameter;
    LONG flags;
  };
  // Code 2 packs two words into the parameter, so a second value of 5 gives 0x50000, while the
  // switch of code 4 goes into the flags, the second parameter. The value -2 checks that the sign
  // survives.
  const Case cases[] = {
      {2, kCode2Value1, [](qxTransitionFields& a, LONG v) { a.code2Value1 = v; }, [](const qxTransitionFields& a) -> LONG { return a.code2Value1; }, 0x1234, 0x1234, 0},
      {2, kCode2Value2, [](qxTransitionFields& a, LONG v) { a.code2Value2 = v; }, [](const qxTransitionFields& a) -> LONG { return a.code2Value2; }, 0x0005, 0x50000, 0},
      {4, kCode4Switch1, [](qxTransitionFields& a, LONG v) { a.code4Switch1 = v; }, [](const qxTransitionFields& a) -> LONG { return a.code4Switch1; }, 1, 0, 1},
      {10, kDirection, [](qxTransitionFields& a, LONG v) { a.direction = v; }, [](const qxTransitionFields& a) -> LONG { return a.direction; }, 7, 7, 0},
      {3, 18, [](qxTransitionFields& a, LONG v) { a.code3Value = v; }, [](const qxTransitionFields& a) -> LONG { return a.code3Value; }, -2, -2, 0},
  };
  for (const Case& c : cases) {
    qxTransitionAttrs a{};
    Give(a, kCode);
  a.code = c.code;
    Give(a, c.state);
    c.put(a, c.value);
    ASSERT_EQ(Set(item, a), qxOK);
    EXPECT_EQ(Block(item)->effect, c.code);
    EXPECT_EQ(Block(item)->parameters[0], c.parameter) << c.code << " " << c.state;
    EXPECT_EQ(Block(item)->parameters[1], c.flags) << c.code << " " << c.state;
    EXPECT_EQ(c.read(Get(item)), c.value) << c.code << " " << c.state;
    // Back to code 0, so that the parameters of this case cannot leak into the next.
    qxTransitionAttrs clear{};
    Give(clear, kCode);
  clear.code = 0;
    ASSERT_EQ(Set(item, clear), qxOK);
  }
  qxTransitionAttrs mode{};
  Give(mode, kCode);
  mode.code = 4;
  Give(mode, kCode4Mode);
  mode.code4Mode = 2;
  Give(mode, kCode4Amount);
  mode.code4Amount = 300;
  ASSERT_EQ(Set(item, mode), qxOK);
  // Mode 2 is stored as flag 8 and the amount in the high word: 300 is 0x12C, which gives
  // 0x012C0008.
  EXPECT_EQ(Block(item)->parameters[1], 8 | (300 << 16));
  const qxTransitionAttrs r = Get(item);
  EXPECT_EQ(+r.code4Mode, 2);
  EXPECT_EQ(+r.code4Amount, 300);
  EXPECT_EQ(+r.code2Value1, 0);
}

TEST_F(TransitionTest, CodeElevenGoesThroughTheEffectNormaliser) {
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 11;
  Give(a, kDirection);
  a.direction = 3;
  Give(a, kCode11Value2);
  a.code11Value2 = 5;
  // States count from 1, so index kCode11Value3 - 1 belongs to code11Values3[0] and index
  // kCode11Value3 to code11Values3[1]. In the same way index kCode11Switch3 belongs to
  // code11Switches[1], which turns off the 45.
  a.states[kCode11Value3 - 1] = 1;
  a.code11Values3[0] = 90;
  a.code11Values3[1] = 45;
  a.states[kCode11Value3] = 1;
  a.states[kCode11Switch3] = 1;  // value 4 switched off: it stays 0
  a.code11Switches[1] = 0;
  ASSERT_EQ(Set(item, a), qxOK);
  const qxTransitionAttrs r = Get(item);
  EXPECT_EQ(+r.direction, 3);
  EXPECT_EQ(+r.code11Value2, 5);
  EXPECT_EQ(+r.code11Values3[0], 90);
  EXPECT_EQ(+r.code11Values3[1], 0);
  EXPECT_EQ(+r.code11Switches[0], 1);
  EXPECT_EQ(+r.code11Switches[1], 0);
}

TEST_F(TransitionTest, EntryAndExitAreSeparateAndAListReportsDifferencesAsMixed) {
  qxItem* other = Add(AsObject(slide), 0x0101);
  qxTransitionAttrs a{};
  a.exit = 1;
  Give(a, kCode);
  a.code = 12;
  ASSERT_EQ(Set(item, a), qxOK);
  EXPECT_EQ(Block(item), nullptr);
  EXPECT_EQ(+Get(item, 1).code, 12);
  EXPECT_EQ(+Get(item, 0).code, 0);

  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  // The list is filled by hand and only points at the items, which still belong to the slide when
  // the list is disposed of.
  reinterpret_cast<qxObjectList*>(list)->memberType = 0x0101;
  reinterpret_cast<qxObjectList*>(list)->pointers = {AsObject(item), AsObject(other)};
  const qxTransitionAttrs r = Get(list, 1);
  // The codes are 12 and 0, so the state is 2, mixed, and the value 0. Both origins are the
  // default 9, so that state stays 1.
  EXPECT_EQ(r.states[kCode - 1], 2);
  EXPECT_EQ(+r.code, 0);
  EXPECT_EQ(r.states[kOrigin - 1], 1);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(TransitionTest, PagesKeepTheirDelayAndThePlainForm) {
  qxTransitionAttrs a{};
  Give(a, kTimed);
  a.timed = 1;
  Give(a, kCode);
  a.code = 5;
  ASSERT_EQ(Set(slide, a), qxOK);
  // Timing without a delay gets 1000. A page keeps its code in a field of its own, not in a block.
  EXPECT_EQ(slide->values[3], 1000);
  EXPECT_EQ(slide->code, 5);
  qxTransitionAttrs delay{};
  Give(delay, kDelay);
  delay.delay = 2500;
  ASSERT_EQ(Set(slide, delay), qxOK);
  qxTransitionAttrs r = Get(slide);
  EXPECT_EQ(+r.timed, 1);
  EXPECT_EQ(+r.delay, 2500);
  EXPECT_EQ(+r.groupMode, 3);
  qxTransitionAttrs off{};
  Give(off, kTimed);
  // Switching the timing off wins over a delay given in the same call: the 700 is dropped and
  // reads as 0.
  off.timed = 0;
  Give(off, kDelay);
  off.delay = 700;
  ASSERT_EQ(Set(slide, off), qxOK);
  r = Get(slide);
  EXPECT_EQ(+r.timed, 0);
  EXPECT_EQ(+r.delay, 0);
}

TEST_F(TransitionTest, GroupModeTurnsGroupKindsAndStylesGoToTheAnimationStyles) {
  // The type is overwritten to make the plain item pass for a group, and put back below before
  // TearDown disposes of it.
  item->type = type_code::kItemClass | item_kind::kGroup2;
  qxTransitionAttrs a{};
  Give(a, kGroupMode);
  a.groupMode = 0;
  ASSERT_EQ(Set(item, a), qxOK);
  EXPECT_EQ(item->type, type_code::kItemClass | item_kind::kGroup);
  Give(a, kGroupMode);
  a.groupMode = 2;
  ASSERT_EQ(Set(item, a), qxOK);
  EXPECT_EQ(item->type, type_code::kItemClass | item_kind::kGroup2);
  item->type = type_code::kItemClass | 1;

  qxTransitionAttrs style{};
  Give(style, kCode);
  // A code of 512 plus a number is passed on as that animation style: 519 gives 7, and 552 gives
  // 40, which the recorder refuses and the caller sees as qxWrongType.
  style.code = 512 + 7;
  EXPECT_EQ(Set(item, style), qxOK);
  Give(style, kCode);
  style.code = 512 + 40;
  EXPECT_EQ(Set(item, style), qxWrongType);
  ASSERT_EQ(styles.applied.size(), 2u);
  EXPECT_EQ(styles.applied[0], std::make_pair(item, LONG{7}));
}

TEST_F(TransitionTest, AChartItemWithCodeThirteenLosesItsBlock) {
  item->type = type_code::kItemClass | item_kind::kChart;
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 13;
  ASSERT_EQ(Set(item, a), qxOK);
  // The call succeeds, yet a chart item keeps no block for code 13.
  EXPECT_EQ(Block(item), nullptr);
  item->type = type_code::kItemClass | 1;
}

TEST_F(TransitionTest, AMasterItemsTransitionReachesEveryFollowingItem) {
  qxPresentation* p = reinterpret_cast<qxPresentation*>(presentation);
  qxObject* made = nullptr;
  const qxPlacement placement{2, nullptr, 0, 0, "Master"};
  ASSERT_EQ(qxAddNewObject(presentation, &placement, type_code::kMaster, &made), qxOK);
  qxPage* master = p->firstMaster;
  ASSERT_EQ(AsObject(master), made);
  qxItem* title = Add(AsObject(master), 0x0108);
  qxObject* second = nullptr;
  const qxPlacement after{2, nullptr, 0, 0, "Second"};
  ASSERT_EQ(qxAddNewObject(presentation, &after, type_code::kSlide, &second), qxOK);
  qxItem* first = Add(AsObject(slide), 0x0108);
  qxItem* next = Add(second, 0x0108);
  // Followers are found through masterItem, here on two slides, so the change has to go past the
  // first one. The fixture's item has no such link and stays without a block.
  first->masterItem = title;
  next->masterItem = title;
  qxTransitionAttrs a{};
  Give(a, kCode);
  a.code = 4;
  Give(a, kDirection);
  a.direction = 2;
  ASSERT_EQ(Set(title, a), qxOK);
  for (const qxItem* i : {title, first, next}) {
    ASSERT_NE(Block(i), nullptr);
    EXPECT_EQ(Block(i)->effect, 4);
    EXPECT_EQ(Block(i)->parameters[0], 2);
  }
  EXPECT_EQ(Block(item), nullptr);
}

LONG SoundItemsOn(const qxPage* page) {
  LONG n = 0;
  // The low byte of the type is the kind; the comparison adds 1 or 0.
  for (const qxItem* i = page->firstItem; i != nullptr; i = i->next) n += (i->type & 0xFF) == item_kind::kSound;
  return n;
}

// A page's sound is its transition sound item, an item's the sound item
// linked both ways with it; both are copies of the given item, reset to play
// once at full volume, and a get hands out a copy again.
TEST_F(TransitionTest, AnEffectsSoundIsPlacedAsACopyAndReportedAsACopy) {
  qxObject* resource = nullptr;
  ASSERT_EQ(qxCreateObject(0x0404, &resource, nullptr), qxOK);
  qxObject* given = nullptr;
  ASSERT_EQ(qxCreateObject(0x0140, &given, nullptr), qxOK);
  auto* sound = reinterpret_cast<qxItem*>(given);
  sound->sound = reinterpret_cast<qxMediaResource*>(resource);
  // The switch and the volume differ from what a placed copy must have, so the reset shows below.
  // The media resource is shared by pointer, not copied.
  sound->file.soundSwitches[2] = 1;
  sound->file.volume = 0x4000;
  // The slide has to come first: the search below takes the last sound item on the page, and at
  // that time the page's own is the only one there.
  for (void* object : {static_cast<void*>(slide), static_cast<void*>(item)}) {
    qxTransitionAttrs a{};
    Give(a, kSound);
    a.sound = given;
    ASSERT_EQ(Set(object, a), qxOK);
    const qxItem* placed = nullptr;
    if (object == item) {
      placed = item->linkedItem;
      ASSERT_NE(placed, nullptr);
      EXPECT_EQ(placed->linkedItem, item);
    } else {
      for (const qxItem* i = slide->firstItem; i != nullptr; i = i->next) {
        if ((i->type & 0xFF) == item_kind::kSound) placed = i;
      }
      ASSERT_NE(placed, nullptr);
    }
    EXPECT_NE(placed, sound);
    EXPECT_EQ(placed->page, slide);
    EXPECT_EQ(placed->sound, sound->sound);
    EXPECT_EQ(placed->file.soundSwitches[1], 1);
    EXPECT_EQ(placed->file.soundSwitches[2], 0);
    EXPECT_EQ(placed->file.volume, 0x10000);
    qxTransitionAttrs r = Get(object);
    EXPECT_EQ(r.states[kSound - 1] & 0xFF, 1);
    ASSERT_NE(r.sound, nullptr);
    EXPECT_NE(r.sound, AsObject(const_cast<qxItem*>(placed)));
    EXPECT_EQ(reinterpret_cast<qxItem*>(r.sound)->sound, sound->sound);
    // Setting back what a get gave changes nothing.
    qxTransitionAttrs same{};
    Give(same, kSound);
    same.sound = r.sound;
    ASSERT_EQ(Set(object, same), qxOK);
    EXPECT_EQ(object == item ? item->linkedItem : placed, placed);
    // The copy stays with the caller even after it was set, so it is disposed of here.
    EXPECT_EQ(qxDisposeObject(r.sound), qxOK);
  }
  // One for the page and one for the item: setting the same sounds again added none.
  EXPECT_EQ(SoundItemsOn(slide), 2);
  for (void* object : {static_cast<void*>(item), static_cast<void*>(slide)}) {
    qxTransitionAttrs none{};
    Give(none, kSound);
    ASSERT_EQ(Set(object, none), qxOK);
  }
  EXPECT_EQ(item->linkedItem, nullptr);
  EXPECT_EQ(SoundItemsOn(slide), 0);
  const qxTransitionAttrs r = Get(slide);
  EXPECT_EQ(r.states[kSound - 1] & 0xFF, 1);
  EXPECT_EQ(r.sound, nullptr);
  // No placed copy is left by now, so nothing on the slide still points at the resource; the given
  // item, which does, goes first.
  EXPECT_EQ(qxDisposeObject(given), qxOK);
  EXPECT_EQ(qxDisposeObject(resource), qxOK);
}

}  // namespace
