// Links between records are cleared when their target leaves, whichever
// entry point takes it away.
#include <gtest/gtest.h>

#include <functional>

#include "model/model.h"
#include "tests/fakes.h"

namespace {

// The ways a target can go. Delete destroys it and Cut only takes it out, leaving the caller to
// dispose of it; the other two destroy the page or the presentation that contains it.
enum class Removal { Delete, Cut, DisposePage, DisposePresentation };

// The links under test. A page's target is a single pointer that holds either a page or a marker,
// with targetIsMarker telling which, so it appears twice.
enum class Field {
  SecondItemLink,
  MasterItem,
  PageTargetPage,
  PageTargetMarker,
  InteractionItem,
  InteractionPage,
  InteractionMarker,
  CurrentItem,
  SlideMaster,
  MovieSlot,
};

const char* Name(Removal removal) {
  switch (removal) {
    case Removal::Delete: return "delete";
    case Removal::Cut: return "cut";
    case Removal::DisposePage: return "dispose its page";
    default: return "dispose its presentation";
  }
}

qxPage* AsPage(qxObject* object) { return reinterpret_cast<qxPage*>(object); }
qxItem* AsItem(qxObject* object) { return reinterpret_cast<qxItem*>(object); }

}  // namespace

// Holds two presentations, so that a link can cross from one to the other. The records that refer
// to something live in home, and a target is put in other when its whole presentation is to be
// disposed of.
class ReferencesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &home, nullptr), qxOK);
    ASSERT_EQ(qxCreateObject(0x0200, &other, nullptr), qxOK);
    // A new presentation comes with one slide, which serves as the lasting page for the referrers.
    first = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(home)->firstSlide);
  }
  void TearDown() override {
    // Null when a test has already disposed of it.
    if (other != nullptr) {
      EXPECT_EQ(qxDisposeObject(other), qxOK);
    }
    EXPECT_EQ(qxDisposeObject(home), qxOK);
    EngineTest::TearDown();
  }
  // The new object belongs to its container, so a caller disposes of it only after cutting it out.
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }

  qxObject* home = nullptr;
  qxObject* other = nullptr;
  qxObject* first = nullptr;
};

// Runs the links against the removals. A round builds a target and a link to it, removes the
// target, expects the link to read null, and then clears up, because the same home and first slide
// serve the next round.
TEST_F(ReferencesTest, LinksToARemovedTargetAreCleared) {
  const Field fields[] = {Field::SecondItemLink,  Field::MasterItem,      Field::PageTargetPage, Field::PageTargetMarker,
                          Field::InteractionItem, Field::InteractionPage, Field::InteractionMarker, Field::CurrentItem,
                          Field::SlideMaster,     Field::MovieSlot};
  const Removal removals[] = {Removal::Delete, Removal::Cut, Removal::DisposePage, Removal::DisposePresentation};
  for (Field field : fields) {
    for (Removal removal : removals) {
      const bool pageTarget = field == Field::PageTargetPage || field == Field::InteractionPage ||
                              field == Field::SlideMaster;
      // A page is its own page; a resource and a current item stay within one presentation.
      if (removal == Removal::DisposePage && (pageTarget || field == Field::MovieSlot)) continue;
      if (removal == Removal::DisposePresentation && field == Field::CurrentItem) continue;
      SCOPED_TRACE(std::string(Name(removal)) + ", field " + std::to_string(static_cast<int>(field)));
      views.notices.clear();

      // The target lies in the other presentation when that presentation goes.
      qxObject* targetHome = removal == Removal::DisposePresentation ? other : home;
      qxObject* targetSlide = Add(targetHome, 0x0300);
      qxObject* referrerItem = Add(first, 0x0101);
      qxObject* target = nullptr;
      // The record that holds the link, copied later to show that nothing stale is followed. It is
      // the item unless a case below changes it to the first slide.
      qxObject* follower = referrerItem;
      // A function and not a saved value, because the link has to be read once before the removal
      // and again after it.
      std::function<const void*()> read;
      std::function<void()> after = [] {};
      qxItem* referrer = AsItem(referrerItem);
      switch (field) {
        case Field::SecondItemLink:
          target = Add(targetSlide, 0x0101);
          referrer->linkedItem = AsItem(target);
          read = [=] { return referrer->linkedItem; };
          break;
        case Field::MasterItem: {
          // For page disposal the target gets a master page of its own, so the slide added above
          // stays behind and is deleted at the end of the round.
          qxObject* master = removal == Removal::DisposePage ? Add(targetHome, 0x0301) : targetSlide;
          target = Add(master, 0x0101);
          referrer->masterItem = AsItem(target);
          read = [=] { return referrer->masterItem; };
          break;
        }
        case Field::PageTargetPage:
          target = targetSlide;
          AsPage(first)->target = target;
          follower = first;
          read = [this] { return AsPage(first)->target; };
          break;
        case Field::PageTargetMarker:
          target = Add(targetSlide, 0x0501);
          AsPage(first)->targetIsMarker = 1;
          AsPage(first)->target = target;
          follower = first;
          // Reads as null whether the removal clears the pointer or the flag, since without the
          // flag the pointer no longer stands for a marker.
          read = [this] { return AsPage(first)->targetIsMarker ? AsPage(first)->target : nullptr; };
          break;
        case Field::InteractionItem:
        case Field::InteractionPage:
        case Field::InteractionMarker: {
          referrer->interaction = objNewInteraction();
          qxInteraction* interaction = referrer->interaction;
          if (field == Field::InteractionItem) {
            target = Add(targetSlide, 0x0101);
            interaction->itemTargets[0] = interaction->itemTargets[1] = AsItem(target);
            // Both slots name the same target, and the removal must clear both along with the low
            // two flag bits: 0x43 becomes 0x40, with the unrelated bit kept.
            interaction->secondFlags = 0x43;
            read = [=]() -> const void* {
              return interaction->itemTargets[0] != nullptr ? interaction->itemTargets[0] : interaction->itemTargets[1];
            };
            after = [=] { EXPECT_EQ(interaction->secondFlags, 0x40); };
          } else if (field == Field::InteractionPage) {
            target = targetSlide;
            interaction->pageTargets[1] = AsPage(target);
            // This slot names a page that stays. Losing the page in the other slot still resets
            // the pair, so both pointers become null and 0x46 drops to 0x40.
            interaction->pageTargets[0] = AsPage(first);
            interaction->targetFlags = 0x46;
            read = [=] { return interaction->pageTargets[1]; };
            after = [=] {
              EXPECT_EQ(interaction->pageTargets[0], nullptr);
              EXPECT_EQ(interaction->targetFlags, 0x40);
            };
          } else {
            target = Add(targetSlide, 0x0501);
            interaction->markerTarget = target;
            read = [=] { return interaction->markerTarget; };
          }
          break;
        }
        case Field::CurrentItem: {
          target = Add(targetSlide, 0x0101);
          auto* p = reinterpret_cast<qxPresentation*>(home);
          p->currentItem = AsItem(target);
          read = [=] { return p->currentItem; };
          break;
        }
        case Field::SlideMaster:
          target = Add(targetHome, 0x0301);
          AsPage(first)->master = AsPage(target);
          follower = first;
          read = [this] { return AsPage(first)->master; };
          break;
        case Field::MovieSlot:
          // A media resource belongs to the presentation and not to a page, which is why disposal
          // of a page is skipped for it.
          target = Add(targetHome, 0x0401);
          referrer->movie = reinterpret_cast<qxMediaResource*>(target);
          read = [=] { return referrer->movie; };
          break;
      }
      ASSERT_NE(target, nullptr);
      // Proves that the link is in place first; otherwise the null expected after the removal
      // would mean nothing.
      ASSERT_EQ(read(), target);
      qxObject* removedPage = nullptr;

      switch (removal) {
        case Removal::Delete: EXPECT_EQ(qxDeleteObject(nullptr, target), qxOK); break;
        case Removal::Cut: EXPECT_EQ(qxRemoveObject(nullptr, target), qxOK); break;
        case Removal::DisposePage:
          // The parent has to be fetched while the target still exists. It is kept to avoid
          // deleting the same page again during clean-up.
          ASSERT_EQ(qxGetParent(target, &removedPage), qxOK);
          EXPECT_EQ(qxDeleteObject(nullptr, removedPage), qxOK);
          break;
        case Removal::DisposePresentation:
          EXPECT_EQ(qxDisposeObject(other), qxOK);
          // Keeps TearDown from disposing of it twice, and tells the end of the round to create a
          // new one.
          other = nullptr;
          break;
      }
      EXPECT_EQ(read(), nullptr);
      after();
      // Copying the referrer follows its links; removing the item tells the views of its master item.
      qxObject* copy = nullptr;
      ASSERT_EQ(qxCopyObject(follower, &copy), qxOK);
      EXPECT_EQ(qxDisposeObject(copy), qxOK);
      EXPECT_EQ(qxDeleteObject(nullptr, referrerItem), qxOK);

      // A cut target no longer belongs to a presentation, so nothing else would free it.
      if (removal == Removal::Cut) {
        EXPECT_EQ(qxDisposeObject(target), qxOK);
      }
      // Deletes the slide only if it is still there: it may have been the target itself, the
      // removed page, or part of the disposed presentation.
      if (targetSlide != target && targetSlide != removedPage && removal != Removal::DisposePresentation) {
        EXPECT_EQ(qxDeleteObject(nullptr, targetSlide), qxOK);
      }
      // The first slide lasts through all rounds, so its target is reset for the next one.
      AsPage(first)->target = nullptr;
      AsPage(first)->targetIsMarker = 0;
      if (other == nullptr) {
        ASSERT_EQ(qxCreateObject(0x0200, &other, nullptr), qxOK);
      }
    }
  }
}

// Moving takes an object out of its list and puts it back, but it must not clear links as a
// removal does.
TEST_F(ReferencesTest, MovingKeepsLinks) {
  qxObject* a = Add(first, 0x0101);
  qxObject* b = Add(first, 0x0101);
  AsItem(a)->linkedItem = AsItem(b);
  const qxPlacement beforeA{3, a, 0, 0, nullptr};
  ASSERT_EQ(qxMoveObject(b, &beforeA), qxOK);
  EXPECT_EQ(AsItem(a)->linkedItem, AsItem(b));
  qxObject* second = Add(home, 0x0300);
  AsPage(first)->target = second;
  const qxPlacement atFront{1, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxMoveObject(second, &atFront), qxOK);
  EXPECT_EQ(AsPage(first)->target, second);
}

TEST_F(ReferencesTest, GroupMembersGoWithTheirGroup) {
  qxObject* group = Add(first, 0x010A);
  qxObject* member = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &member, nullptr), qxOK);
  qxItem* m = AsItem(member);
  // The member is joined to the group by hand, so its parent and page are set before it is linked
  // into the group's contents.
  m->parent = AsItem(group);
  m->page = AsPage(first);
  objLinkItem(AsItem(group)->groupContents, m, kInsertLast, nullptr);
  qxObject* referrer = Add(first, 0x0101);
  AsItem(referrer)->linkedItem = m;
  // Only the group is named here; the link to its member must be cleared as well.
  EXPECT_EQ(qxDeleteObject(nullptr, group), qxOK);
  EXPECT_EQ(AsItem(referrer)->linkedItem, nullptr);
}

TEST_F(ReferencesTest, ACutSlideTakesItsNotesPageAlong) {
  qxObject* slide = Add(other, 0x0300);
  qxObject* notes = Add(slide, 0x0302);
  ASSERT_EQ(AsPage(slide)->notes, AsPage(notes));
  ASSERT_EQ(qxRemoveObject(nullptr, slide), qxOK);
  EXPECT_EQ(AsPage(notes)->presentation, nullptr);
  // The old presentation goes first, so a cut slide or notes page that still depended on it would
  // fail in the disposal below.
  EXPECT_EQ(qxDisposeObject(other), qxOK);
  other = nullptr;
  EXPECT_EQ(qxDisposeObject(slide), qxOK);
}
