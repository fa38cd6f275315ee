/*
 * Exercises the editing calls on the objects of a live presentation: links, placeholder kinds,
 * rotation, grouping, masters, colour schemes, capability masks and image maps. EditingTest builds
 * the presentation before each test, and its helpers add items, pages and resources to it, so they
 * share its lifetime. Many of the calls take either one object or a list passed as an object;
 * List() makes such lists and the fixture destroys them. Refusals reach the tests by two routes:
 * the recording host keeps the boxes asked for by number, and ImageMapTest reads the texts of the
 * boxes the platform recorded.
 */
#include <gtest/gtest.h>
#include <platform/user/message_box.h>

#include <qnden50/editing.h>

#include <cstring>

#include "model/alloc.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/media_copies.h"
#include "show/item_media.h"
#include "show/show_record.h"
#include "text/txrecords.h"
#include "tests/fakes.h"

namespace editing_test {

constexpr LONG kInch = 0x10000;

// The cast goes through void*, so the compiler accepts any pointer here and checks nothing; pass
// only records that the engine treats as objects. A null pointer stays null.
qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Answers every numbered message box with IDOK at once and keeps the number and style in call
// order, so a test never waits for a user and can check which box was asked for.
class RecordingHost : public FakeHost {
 public:
  std::vector<std::pair<LONG, UINT>> boxes;
  LONG engMessageBoxId(LONG id, UINT style) override {
    boxes.emplace_back(id, style);
    return IDOK;
  }
};

// Holds one presentation and borrows its first slide as the default page for new items. The slide
// belongs to the presentation, so it must not be disposed on its own or used after TearDown.
class EditingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallHost(&host);
    // The fatal assertion leaves SetUp before the next line reads through a null presentation, and
    // the test body is then skipped.
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxPresentation*>(presentation)->firstSlide;
  }
  void TearDown() override {
    // Destroying a list leaves its members alone: they are still part of the presentation, which
    // is disposed next.
    for (qxObjectList* list : lists) objListDestroy(list);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  // The low byte of the type carries the kind, so kind 1 gives 0x0101. Without a page the item
  // goes on the fixture's slide. A non-void function cannot use ASSERT, so a failure is recorded
  // and the caller gets whatever the call left in item, null at first.
  qxItem* AddItem(BYTE kind = 1, qxPage* page = nullptr) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(AsObject(page != nullptr ? page : slide), nullptr, 0x0100 | kind, &item), qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  // Creating a resource does not attach it; the insertion makes it part of the presentation, so
  // tests have no resource to dispose themselves.
  qxMediaResource* AddResource(DWORD type) {
    qxObject* resource = nullptr;
    EXPECT_EQ(qxCreateObject(type, &resource, nullptr), qxOK);
    EXPECT_EQ(qxInsertObject(presentation, resource, nullptr), qxOK);
    return reinterpret_cast<qxMediaResource*>(resource);
  }
  // The name travels inside the placement, because qxAddNewObject has no parameter of its own for
  // it.
  qxPage* AddPage(DWORD type = type_code::kSlide, const char* name = nullptr) {
    qxObject* page = nullptr;
    const qxPlacement placement{2, nullptr, 0, 0, name};
    EXPECT_EQ(qxAddNewObject(presentation, &placement, type, &page), qxOK);
    return reinterpret_cast<qxPage*>(page);
  }
  // Returns a list in the form the editing calls accept in place of a single object. The fixture
  // keeps it until TearDown, so a test can build one inside a call's arguments and forget it. For
  // members of another class than items pass their type, and for a mixed list pass 0.
  qxObject* List(std::initializer_list<void*> members, DWORD memberType = 0x0100) {
    qxObjectList* list = objListNew();
    // The list is registered before it is filled, so it is destroyed even when adding a member
    // fails.
    lists.push_back(list);
    list->memberType = memberType;
    list->classOnly = 1;
    for (void* member : members) EXPECT_EQ(objListAddTail(list, AsObject(member)), qxOK);
    return AsObject(list);
  }
  // Gives the item the same frame and bounds, each as left, top, width and height rather than as
  // corners. Place(item, kInch, kInch, 2 * kInch, kInch) therefore ends at right 3 and bottom 2
  // inches. Every value needs its state set to 1 beside it, since the attributes start zeroed.
  static void Place(qxItem* item, LONG left, LONG top, LONG width, LONG height) {
    qxGeometryAttrs g{};
    const LONG v[4] = {left, top, width, height};
    for (int i = 0; i < 4; ++i) {
      g.frameStates[i] = g.boundsStates[i] = 1;
      g.frame[i] = g.bounds[i] = {1, v[i]};
    }
    ASSERT_EQ(qxSetObjectGeometry(AsObject(item), &g), qxOK);
  }
  // Walks the page's sibling chain from its first item, so the result is in stacking order and can
  // be compared with a literal vector. It is a snapshot: later edits do not show in it.
  std::vector<qxItem*> Items(qxPage* page) {
    std::vector<qxItem*> out;
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) out.push_back(item);
    return out;
  }
  qxObject* presentation = nullptr;
  qxPage* slide = nullptr;
  std::vector<qxObjectList*> lists;
  RecordingHost host;
};

// A sound item the user places is a visible one, which the show plays on
// its timeline; only an interaction's holder of its sound keeps no flags.
TEST_F(EditingTest, ANewSoundItemIsOneTheShowPlays) {
  qxItem* sound = AddItem(item_kind::kSound);
  ASSERT_NE(sound, nullptr);
  EXPECT_NE(sound->style->flags, 0);
  sound->exit.start = sound->exit.end = 4000;
  qxItem* holder = objNewItem(slide);
  holder->type = type_code::kItemClass | item_kind::kSound;
  holder->exit.start = holder->exit.end = 4000;
  objLinkItem(slide, holder, kInsertLast, nullptr);
  shwShowRecord show;
  shwPrepareItem(&show, sound);
  shwPrepareItem(&show, holder);
  EXPECT_EQ(sound->entry.start, 0);
  EXPECT_EQ(sound->exit.end, 4000);
  EXPECT_EQ(holder->entry.start, kNever) << "a hidden holder waits for its interaction";
  // Preparing an item rewrites its entry and exit times, as the kNever above shows. The show
  // record puts the designed ones back before the items are disposed.
  shwRestoreDesignedWindows(&show);
}

TEST_F(EditingTest, LinkedMovieOverAList) {
  qxItem* a = AddItem(item_kind::kMovie);
  qxItem* b = AddItem(item_kind::kMovie);
  qxMediaResource* movie = AddResource(type_code::kMovie);
  qxMediaResource* other = AddResource(type_code::kMovie);
  // One call sets the link on both members. Reading it back over a list gives the link they share.
  ASSERT_EQ(qxSetLinkedObject(List({a, b}), AsObject(movie), nullptr), qxOK);
  qxObject* out = nullptr;
  ASSERT_EQ(qxGetLinkedObject(List({a, b}), type_code::kMovie, &out), qxOK);
  EXPECT_EQ(out, AsObject(movie));
  // Asking for the resource class instead of the exact movie type finds the same link.
  ASSERT_EQ(qxGetLinkedObject(AsObject(a), type_code::kResourceClass, &out), qxOK);
  EXPECT_EQ(out, AsObject(movie));
  // Writing the field directly makes the members disagree: a keeps movie and b has other. The list
  // query then still succeeds but answers null, so callers must check the result and not just the
  // status.
  b->movie = other;
  ASSERT_EQ(qxGetLinkedObject(List({a, b}), type_code::kMovie, &out), qxOK);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(qxGetLinkedObject(nullptr, type_code::kMovie, &out), qxBadArgument);
  EXPECT_EQ(qxGetLinkedObject(AsObject(a), type_code::kSound, &out), qxOK);
  EXPECT_EQ(out, nullptr);
}

TEST_F(EditingTest, OutlinesAreTracedOnFirstUse) {
  qxItem* ellipse = AddItem(2);
  Place(ellipse, kInch, kInch, 2 * kInch, kInch);
  qxObject* first = nullptr;
  // The first request makes the outline and the second returns the same pointer, so the item keeps
  // it and the caller must not free it.
  ASSERT_EQ(qxGetLinkedObject(AsObject(ellipse), type_code::kShapeOutline, &first), qxOK);
  ASSERT_NE(first, nullptr);
  qxObject* again = nullptr;
  ASSERT_EQ(qxGetLinkedObject(AsObject(ellipse), type_code::kShapeOutline, &again), qxOK);
  EXPECT_EQ(again, first);
  qxObject* second = nullptr;
  // The type 0xFF09 gets an outline of its own, separate from the one already kept for the
  // ellipse.
  ASSERT_EQ(qxGetLinkedObject(AsObject(ellipse), 0xFF09, &second), qxOK);
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // An item without such an outline is no error: the status is qxOK and the pointer left from the
  // ellipse is overwritten with null.
  ASSERT_EQ(qxGetLinkedObject(AsObject(AddItem(1)), 0xFF09, &second), qxOK);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(qxGetLinkedObject(AsObject(AddItem(item_kind::kPicture)), type_code::kShapeOutline, &second), qxOK);
  EXPECT_EQ(second, nullptr);
}

TEST_F(EditingTest, ClearingTheMasterLinkLeavesNoPlaceholder) {
  qxItem* master = AddItem();
  qxItem* follower = AddItem();
  follower->masterItem = master;
  follower->placeholderKind = 2;
  // Clearing takes the special value kLinkClear. A null link is refused as a bad argument, as the
  // last line of the test checks, so a forgotten pointer cannot clear anything. The placeholder
  // kind goes with the link, and the views are told of the change.
  ASSERT_EQ(qxSetLinkedObject(AsObject(follower), kLinkClear, nullptr), qxOK);
  EXPECT_EQ(follower->masterItem, nullptr);
  EXPECT_EQ(follower->placeholderKind, 0);
  EXPECT_FALSE(views.updates.empty());
  EXPECT_EQ(qxSetLinkedObject(AsObject(follower), nullptr, nullptr), qxBadArgument);
}

TEST_F(EditingTest, PlaceholderKindsOverAList) {
  struct Case {
    WORD first;
    WORD second;
    LONG expected;
  };
  // Equal kinds are reported as they are, and differing ones as -1. The pair 0 and 3 shows that a
  // member with no kind counts as a difference and is not passed over.
  for (const Case& c : {Case{2, 2, 2}, Case{1, 2, -1}, Case{0, 3, -1}}) {
    qxItem* a = AddItem();
    qxItem* b = AddItem();
    a->placeholderKind = c.first;
    b->placeholderKind = c.second;
    // 99 is none of the expected answers, so a call that left the variable alone would be noticed.
    LONG kind = 99;
    EXPECT_EQ(qxGetPlaceholderKind(List({a, b}), &kind), qxOK);
    EXPECT_EQ(kind, c.expected);
  }
  LONG kind = 99;
  // Pages have no placeholder kind. The call succeeds but does not write the result, so a caller
  // must give the variable a value beforehand.
  EXPECT_EQ(qxGetPlaceholderKind(List({slide, AddPage()}, type_code::kSlide), &kind), qxOK);
  EXPECT_EQ(kind, 99);
  // An item following a master item reports and sets the master's.
  qxItem* master = AddItem();
  qxItem* follower = AddItem();
  follower->masterItem = master;
  // The slide in the list is passed over without an error, and the 5 lands on the master while the
  // follower's own field stays 0.
  EXPECT_EQ(qxSetPlaceholderKind(List({follower, slide}), 5), qxOK);
  EXPECT_EQ(master->placeholderKind, 5);
  EXPECT_EQ(follower->placeholderKind, 0);
  EXPECT_EQ(qxSetPlaceholderKind(AsObject(AddResource(type_code::kSound)), 1), qxWrongType);
}

TEST_F(EditingTest, AssignResourceRedirectsReferences) {
  qxMediaResource* movie = AddResource(type_code::kMovie);
  qxMediaResource* sound = AddResource(type_code::kSound);
  // The two arguments are the record to replace and its replacement, in that order, and they must
  // be of the same type.
  EXPECT_EQ(qxAssignResource(AsObject(movie), AsObject(sound)), qxWrongType);
  EXPECT_EQ(qxAssignResource(nullptr, AsObject(sound)), qxBadArgument);
  qxMediaResource* second = AddResource(type_code::kMovie);
  qxItem* player = AddItem(item_kind::kMovie);
  player->movie = movie;
  EXPECT_EQ(qxAssignResource(AsObject(movie), AsObject(second)), qxOK);
  EXPECT_EQ(player->movie, second);

  qxItem* old = AddItem();
  qxItem* replacement = AddItem();
  qxItem* follower = AddItem();
  qxItem* clicker = AddItem();
  follower->masterItem = old;
  clicker->interaction = objNewInteraction();
  // Two kinds of reference to the same item are set up, a master link and an interaction target,
  // because the replacement has to find both.
  clicker->interaction->itemTargets[1] = old;
  EXPECT_EQ(qxAssignResource(AsObject(old), AsObject(replacement)), qxOK);
  EXPECT_EQ(follower->masterItem, replacement);
  EXPECT_EQ(clicker->interaction->itemTargets[1], replacement);
}

TEST_F(EditingTest, LaterPicturesGetTheirOwnTextureCopies) {
  qxMediaResource* first = AddResource(type_code::kPicture);
  qxMediaResource* second = AddResource(type_code::kPicture);
  // The description is made outside the presentation and handed over by the link call, so the test
  // does not free it.
  auto* description = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  description->kind = kTextureDescription;
  std::strcpy(description->name, "Marble");
  ASSERT_EQ(qxSetLinkedObject(List({first, second}, type_code::kPicture), AsObject(description), nullptr), qxOK);
  const auto* a = reinterpret_cast<qxPicture*>(first);
  const auto* b = reinterpret_cast<qxPicture*>(second);
  // The first picture in the list takes the record itself and the second gets a copy with the same
  // name. If both held one pointer, disposing the pictures would free it twice.
  EXPECT_EQ(a->texture, AsObject(description));
  ASSERT_NE(b->texture, nullptr);
  EXPECT_NE(b->texture, a->texture);
  EXPECT_STREQ(reinterpret_cast<qxPictureExtra*>(b->texture)->name, "Marble");
  // Disposing the presentation frees each description once (AddressSanitizer).
}

TEST_F(EditingTest, RotationAngles) {
  qxItem* item = AddItem(item_kind::kText);
  ASSERT_NE(item->text, nullptr);
  ASSERT_NE(item->text->instance, nullptr);
  Place(item, kInch, kInch, 2 * kInch, kInch);
  qxItem* twin = AddItem();
  // Kept by value, because the rotation changes the item's frame in place.
  const RECT before = item->frame.reference;
  // The text's own angle in tenths of a degree, as the turns leave it.
  auto tenths = [&] { return tx::AsInstance(item->text->instance)->angle; };
  // 720 is no turn at all.
  EXPECT_EQ(qxRotateObjects(AsObject(item), 720), qxOK);
  EXPECT_EQ(tenths(), 0);
  EXPECT_TRUE(EqualRect(&item->frame.reference, &before));
  // 45 turns the content only.
  EXPECT_EQ(qxRotateObjects(AsObject(item), 45), qxOK);
  EXPECT_EQ(tenths(), 450);
  EXPECT_TRUE(EqualRect(&item->frame.reference, &before));
  // -90 is 270: a 2 x 1 inch frame about its centre (2, 1.5) becomes 1 x 2.
  EXPECT_EQ(qxRotateObjects(AsObject(item), -90), qxOK);
  // Turns add up on the text: 450 tenths from the turn before plus 2700 make 3150. The -90 is
  // brought into the range of one full turn first; otherwise 450 - 900 would leave -450.
  EXPECT_EQ(tenths(), 450 + 2700);
  // From the centre (2, 1.5), half the new width of 1 and half the new height of 2 give left 1.5,
  // top 0.5, right 2.5 and bottom 2.5 inches.
  const RECT turned{3 * kInch / 2, kInch / 2, 5 * kInch / 2, 5 * kInch / 2};
  EXPECT_TRUE(EqualRect(&item->frame.reference, &turned));
  EXPECT_EQ(qxRotateObjects(AsObject(AddResource(type_code::kSound)), 90), qxWrongType);
  (void)twin;
}

TEST_F(EditingTest, GroupingRefusesAFollowerOfAMaster) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  b->masterItem = AddItem();
  qxObject* group = nullptr;
  // One follower is enough to refuse the whole list, and the refusal comes before any change: a
  // has no parent afterwards and no group is returned.
  EXPECT_EQ(qxGroupObjects(List({a, b}), &group), qxWrongType);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, 57);
  EXPECT_EQ(host.boxes[0].second, static_cast<UINT>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(group, nullptr);
  // An empty list counts as a wrong call, not as members of the wrong type.
  EXPECT_EQ(qxGroupObjects(List({}), &group), qxBadArgument);
}

TEST_F(EditingTest, GroupAndUngroupKeepTheStackingOrder) {
  qxItem* a = AddItem();
  qxItem* b = AddItem();
  qxItem* c = AddItem();
  Place(a, kInch, kInch, kInch, kInch);
  Place(c, 3 * kInch, 2 * kInch, kInch, kInch);
  a->entry.start = 100;
  c->entry.start = 200;
  c->exit.end = 30000;
  qxObject* group = nullptr;
  // The list names c before a on purpose. The group's contents still come out as a, c, because the
  // order on the slide decides and not the order of selection.
  ASSERT_EQ(qxGroupObjects(List({c, a}), &group), qxOK);
  auto* g = reinterpret_cast<qxItem*>(group);
  EXPECT_EQ(g->type & 0xFF, item_kind::kGroup);
  EXPECT_EQ(Items(slide), (std::vector<qxItem*>{b, g}));
  EXPECT_EQ(Items(g->groupContents), (std::vector<qxItem*>{a, c}));
  EXPECT_EQ(a->parent, g);
  // The frame is the union of the members: a covers (1, 1) to (2, 2) and c covers (3, 2) to (4,
  // 3), so the left is 1 and the bottom 3 inches.
  EXPECT_EQ(g->frame.reference.left, kInch);
  EXPECT_EQ(g->frame.reference.bottom, 3 * kInch);
  // The group enters with its earliest member, 100 out of 100 and 200. The end of 30000 set on c
  // does not shorten the group's stay, which runs to 32000.
  EXPECT_EQ(g->entry.start, 100);
  EXPECT_EQ(g->exit.end, 32000);
  EXPECT_EQ(views.notices.back().kind, 1);

  qxObject* members = nullptr;
  ASSERT_EQ(qxUngroupObjects(group, &members), qxOK);
  // The members return to the group's place in their inner order, after b. The list handed back is
  // the caller's to destroy, and doing so leaves the items on the slide.
  EXPECT_EQ(Items(slide), (std::vector<qxItem*>{b, a, c}));
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_EQ(objListMembers(members), (std::vector<qxObject*>{AsObject(a), AsObject(c)}));
  objListDestroy(reinterpret_cast<qxObjectList*>(members));
}

TEST_F(EditingTest, UngroupingWithoutAGroup) {
  qxItem* a = AddItem();
  qxObject* members = nullptr;
  EXPECT_EQ(qxUngroupObjects(List({a}), &members), qxWrongType);
  // Even a refused call hands back a list, here an empty one, so the caller has to destroy it
  // whatever the status is.
  ASSERT_NE(members, nullptr);
  EXPECT_TRUE(objListMembers(members).empty());
  objListDestroy(reinterpret_cast<qxObjectList*>(members));
}

TEST_F(EditingTest, MakeMasterNamesEachNewMaster) {
  std::strcpy(slide->name, "Intro");
  qxPage* second = AddPage(type_code::kSlide, "A rather long title for a slide");
  // The item gives the second slide some content, so the checks below can see it move from the
  // slide to the new master.
  AddItem(1, second);
  EXPECT_EQ(qxMakeMaster(List({slide, second}, type_code::kSlide), type_code::kMaster), qxOK);
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  std::vector<std::string> names;
  for (qxPage* m = p->firstMaster; m != nullptr; m = m->next) names.emplace_back(m->name);
  // The whole chain is compared, so the presentation had no masters before. The 31-character title
  // is cut to its first 23, which with the 7 of the prefix makes a name of 30.
  EXPECT_EQ(names, (std::vector<std::string>{"Master:Intro", "Master:A rather long title for"}));
  EXPECT_EQ(second->master, p->firstMaster->next);
  EXPECT_EQ(second->firstItem, nullptr);
  EXPECT_NE(second->master->firstItem, nullptr);
  EXPECT_EQ(qxMakeMaster(AsObject(slide), type_code::kSlide), qxWrongType);
}

TEST_F(EditingTest, ColorSchemesCompareNamesWithoutCase) {
  auto* a = static_cast<qxColorScheme*>(objAlloc(type_code::kColorScheme));
  auto* b = static_cast<qxColorScheme*>(objAlloc(type_code::kColorScheme));
  std::strcpy(a->name, "Default");
  std::strcpy(b->name, "DEFAULT");
  // Only one scheme gets this count and they still compare equal, so the count takes no part. The
  // colours all do: entry 7 makes a difference although it lies beyond a count of 3.
  a->count = 3;
  EXPECT_EQ(qxCompareColorSchemes(AsObject(a), AsObject(b)), qxOK);
  b->colors[7].red = 1;
  EXPECT_EQ(qxCompareColorSchemes(AsObject(a), AsObject(b)), qxNo);
  EXPECT_EQ(qxCompareColorSchemes(AsObject(a), AsObject(a)), qxOK);
  // A null or a record of another type is answered with qxNo and not with an error, so callers can
  // compare without checking first.
  EXPECT_EQ(qxCompareColorSchemes(AsObject(a), nullptr), qxNo);
  EXPECT_EQ(qxCompareColorSchemes(AsObject(a), AsObject(slide)), qxNo);
  // The schemes were never inserted into the presentation, so the test has to free them.
  objFreeRecord(a);
  objFreeRecord(b);
}

TEST_F(EditingTest, CapabilitiesByKindAndQuery) {
  struct Case {
    BYTE kind;
    LONG query;
    DWORD kept;
  };
  const Case cases[] = {
      {1, 1, 0x09},   {item_kind::kText, 1, 0x0A}, {3, 2, 0x10E},     {item_kind::kText, 2, 0x195},
      {1, 2, 0x177},  {item_kind::kSound, 3, 0x00}, {1, 3, 0x1F},     {item_kind::kSound, 4, 0x28},
      {item_kind::kMovie, 4, 0x6D}, {1, 4, 0x6F},  {1, 5, 0x00},
  };
  for (const Case& c : cases) {
    // The conversion to int makes the kind print as a number; a BYTE would go to the message as a
    // character.
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " query " << c.query);
    qxItem* item = AddItem(c.kind);
    // The mask is both input and output: the call clears the bits that do not apply and sets none.
    // Starting with all ones shows exactly which bits a kind keeps.
    DWORD mask = 0xFFFFFFFF;
    EXPECT_EQ(qxQueryCapabilities(AsObject(item), c.query, &mask), qxOK);
    EXPECT_EQ(mask, c.kept);
  }
  DWORD mask = 0xFF;
  EXPECT_EQ(qxQueryCapabilities(AsObject(slide), 1, &mask), qxOK);
  EXPECT_EQ(mask, 0u);
  EXPECT_EQ(qxQueryCapabilities(AsObject(slide), 1, nullptr), qxBadArgument);
}

TEST_F(EditingTest, CapabilitiesOfAListAreThoseEveryMemberHas) {
  qxItem* shape = AddItem(1);
  qxItem* text = AddItem(item_kind::kText);
  struct Case {
    const char* label;
    qxObject* list;
    DWORD kept;
  };
  // A list keeps what its members have in common: 0x09 & 0x0A leaves 0x08. A slide has no
  // capabilities and so brings the result to 0, while an empty list removes nothing and leaves the
  // caller's 0xFF.
  const Case cases[] = {
      {"shape and text", List({shape, text}), 0x09 & 0x0A},
      {"one shape", List({shape}), 0x09},
      {"a slide among items", List({shape, slide, text}, 0), 0},
      {"no members", List({}), 0xFF},
  };
  for (const Case& c : cases) {
    DWORD mask = 0xFF;
    EXPECT_EQ(qxQueryCapabilities(c.list, 1, &mask), qxOK) << c.label;
    EXPECT_EQ(mask, c.kept) << c.label;
  }
}

TEST_F(EditingTest, CanRotate) {
  EXPECT_EQ(qxCanRotate(AsObject(AddItem(1))), qxOK);
  // One member that cannot turn refuses the list. The empty list and the null pointer below also
  // get qxNo, so qxOK means there is something to rotate.
  EXPECT_EQ(qxCanRotate(List({AddItem(1), AddItem(item_kind::kSound)})), qxNo);
  EXPECT_EQ(qxCanRotate(AsObject(AddItem(item_kind::kText))), qxOK);
  EXPECT_EQ(qxCanRotate(AsObject(AddItem(item_kind::kPicture))), qxNo);
  EXPECT_EQ(qxCanRotate(List({})), qxNo);
  EXPECT_EQ(qxCanRotate(nullptr), qxNo);
}


// Image maps ----------------------------------------------------------------

class ImageMapTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The platform's record of boxes is shared by the whole program, so boxes left by an earlier
    // test would otherwise show up in Boxes().
    platform::user::ClearMessageBoxRecord();
  }
  // A shape qualifies as a hot spot through its interaction; the bare shape in the refusal test
  // lacks one and is turned down.
  qxItem* HotSpot() {
    qxItem* spot = AddItem(1);
    spot->interaction = objNewInteraction();
    return spot;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::user::RecordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(ImageMapTest, RefusalsShowTheirMessageOutsideTestMode) {
  qxItem* picture = AddItem(item_kind::kPicture);
  qxItem* bare = AddItem(1);
  // The result starts as a valid pointer, so the null checked below proves that a refusal clears
  // it.
  qxObject* group = AsObject(slide);
  EXPECT_EQ(qxCreateImageMap(List({picture, bare}), &group, 1), qxNo);
  EXPECT_EQ(group, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(qxCreateImageMap(List({picture, bare}), &group, 0), qxNo);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "An Imagemap could not be created.\nAll objects defining hot-spots must have interaction defined."});
  platform::user::ClearMessageBoxRecord();
  EXPECT_EQ(qxCreateImageMap(List({HotSpot()}), &group, 0), qxNo);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "An Imagemap could not be created.\nThere is no picture object in the current selection."});
  EXPECT_EQ(qxCreateImageMap(AsObject(slide), &group, 0), qxWrongType);
}

TEST_F(ImageMapTest, ASecondPictureIsRefusedByName) {
  qxItem* first = AddItem(item_kind::kPicture);
  qxItem* second = AddItem(item_kind::kPicture);
  ASSERT_TRUE(engSetString(reinterpret_cast<CHAR**>(&second->buffer), "Logo"));
  qxObject* group = nullptr;
  EXPECT_EQ(qxCreateImageMap(List({first, second, HotSpot()}), &group, 0), qxNo);
  // The item's name stands between two \x12 characters. The first escape ends before the L because
  // L is not a hexadecimal digit; a name starting with A to F would need the literal split there.
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "An Imagemap could not be created.\nThe object \x12Logo\x12 cannot be used in an Imagemap."});
  EXPECT_EQ(first->parent, nullptr);
}

TEST_F(ImageMapTest, MadeInspectedAndDissolved) {
  qxItem* spot = HotSpot();
  qxItem* picture = AddItem(item_kind::kPicture);
  // With the last argument 1 the call only tells whether a map could be made. It accepts a null
  // result pointer and leaves the picture ungrouped.
  EXPECT_EQ(qxCreateImageMap(List({spot, picture}), nullptr, 1), qxOK);
  EXPECT_EQ(picture->parent, nullptr);
  qxObject* group = nullptr;
  ASSERT_EQ(qxCreateImageMap(List({spot, picture}), &group, 0), qxOK);
  auto* map = reinterpret_cast<qxItem*>(group);
  EXPECT_EQ(map->type & 0xFF, item_kind::kGroup2);
  EXPECT_STREQ(static_cast<const CHAR*>(map->buffer), "Image Map");
  // The picture comes first in the map although the spot was added to the slide before it, so the
  // hot spots lie above their base.
  EXPECT_EQ(Items(map->groupContents), (std::vector<qxItem*>{picture, spot}));
  EXPECT_NE(map->style->mode & 0x1000, 0);
  // A spot's drawing mode is zeroed inside the map. Dissolving the map below gives it a mode and
  // colour to draw with again, so that it does not come back with mode 0.
  EXPECT_EQ(spot->style->mode, 0);
  EXPECT_EQ(qxIsImageMapObject(group), qxOK);
  // The map and its base picture both count as image map objects; the hot spots do not.
  EXPECT_EQ(qxIsImageMapObject(AsObject(picture)), qxOK);
  EXPECT_EQ(qxIsImageMapObject(AsObject(spot)), qxNo);
  EXPECT_EQ(qxIsImageMapObject(nullptr), qxNo);
  qxObject* base = nullptr;
  ASSERT_EQ(qxGetImageMapBase(group, &base), qxOK);
  EXPECT_EQ(base, AsObject(picture));
  EXPECT_TRUE(Boxes().empty());

  qxObject* members = nullptr;
  // As with the creation, 1 asks without acting, so the picture still has the map as its parent.
  EXPECT_EQ(qxRemoveImageMap(group, &members, 1), qxOK);
  EXPECT_EQ(picture->parent, map);
  ASSERT_EQ(qxRemoveImageMap(group, &members, 0), qxOK);
  EXPECT_EQ(picture->parent, nullptr);
  EXPECT_EQ(spot->style->mode, 515);
  EXPECT_EQ(spot->style->colors[0].red, 0x80);
  EXPECT_EQ(qxDisposeObject(members), qxOK);
}

TEST_F(ImageMapTest, AnOrdinaryGroupHasNoBase) {
  qxObject* group = nullptr;
  ASSERT_EQ(qxGroupObjects(List({AddItem(), AddItem()}), &group), qxOK);
  qxObject* base = nullptr;
  // An ordinary group is a valid argument without a base, hence qxNotFound and not qxWrongType.
  EXPECT_EQ(qxGetImageMapBase(group, &base), qxNotFound);
  EXPECT_EQ(qxRemoveImageMap(group, &base, 0), qxNotFound);
  EXPECT_EQ(qxIsImageMapObject(group), qxNo);
}

}  // namespace editing_test
