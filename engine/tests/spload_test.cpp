// Reading whole presentation files and their records: the header, the
// presentation and page records, items with their styles, interactions and
// transitions, the rules for files of earlier versions, and the fix-up by
// save ids after the load.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "errors/error_ids.h"
#include "load_fixture.h"
#include "loader/aliases.h"
#include "loader/flburst.h"
#include "model/lookups.h"
#include "render/cursors.h"
#include "render/outline.h"
#include "spload/load_state.h"
#include "show/effects.h"
#include "spload/transitions.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace spload_test {

// Owns a loaded presentation for the length of a test. The tests assemble a short text of records,
// load it through loadPresentation, loadInto or one of the spLoad calls, and then walk the
// resulting lists. Tests that call objNewPresentation wrap the pointer before their first load,
// because a failing ASSERT returns from the test at once and the presentation must still be
// disposed. unique_ptr does not call the deleter for null, so a refused load needs no special
// case.
struct PresentationDeleter {
  void operator()(qxPresentation* p) const { objDisposePresentation(p); }
};
using PresentationPtr = std::unique_ptr<qxPresentation, PresentationDeleter>;

// Follows the next links rather than a stored count, so a broken chain shows up as a wrong number.
// A group counts as one: its members hang from groupContents, which is a list of its own.
LONG CountItems(const qxPage* page) {
  LONG n = 0;
  for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) ++n;
  return n;
}

// Masters are kept in a separate list from firstMaster and are not counted here.
LONG CountSlides(const qxPresentation* p) {
  LONG n = 0;
  for (const qxPage* page = p->firstSlide; page != nullptr; page = page->next) ++n;
  return n;
}

// The kind is the low byte of the type field; the bits above it are dropped so that tests can
// compare with plain numbers.
BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// Tests that expect a failure, or that must set up the presentation beforehand, bypass load and
// call loadPresentation or loadInto themselves.
class Load : public LoadTest {
 protected:
  // A whole presentation that must load; null (and a failure) otherwise.
  PresentationPtr load(const std::string& text) {
    // Starts as null so that a load which never sets it still gives an empty pointer.
    qxPresentation* p = nullptr;
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void. The
    // caller therefore has to check the pointer for null.
    EXPECT_EQ(loadPresentation(text, &p), 0) << text;
    return PresentationPtr(p);
  }
  // The first item of the only slide of a presentation holding `item`.
  qxItem* onlyItem(const PresentationPtr& p) {
    // A failed load or a missing slide gives null, which the caller's ASSERT_NE reports instead of
    // crashing here.
    if (p == nullptr || p->firstSlide == nullptr) return nullptr;
    return p->firstSlide->firstItem;
  }
};

// Rectangles are stored as top, left, bottom, right in 16.16 fixed point, while RECT has left
// first. The stored 0x10000 0x20000 0x30000 0x48000 is top 1, left 2, bottom 3, right 4.5.
TEST_F(Load, AnAssembledPresentationGivesOneSlideWithItsRectangle) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{STNM \"Talk\" reDR 0 0 0x78000 0xA0000 "
      "SLSL{SHID 1 ITIT{SHTY 1 reDR 0x10000 0x20000 0x30000 0x48000 ATIT{CLFF 0xFF00 0x8000 0x4000}}}} END");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "Talk");
  EXPECT_FALSE(p->file.olderFormatRead);
  ASSERT_EQ(CountSlides(p.get()), 1);
  const qxPage* slide = p->firstSlide;
  ASSERT_EQ(CountItems(slide), 1);
  const qxItem* item = slide->firstItem;
  EXPECT_EQ(KindOf(item), item_kind::kRectangle);
  EXPECT_EQ(item->page, slide);
  // The reference frame keeps the 16.16 values as they were read, with no resolution applied.
  const RECT& unscaled = item->frame.reference;
  EXPECT_EQ((std::vector<LONG>{unscaled.left, unscaled.top, unscaled.right, unscaled.bottom}),
            (std::vector<LONG>{0x20000, 0x10000, 0x48000, 0x30000}));
  // The expected pixels are built from the presentation's own resolution, so the test does not
  // depend on a particular one. The right edge 4.5 becomes 4 * rx + rx / 2.
  const LONG rx = p->scale.resolutionX;
  const LONG ry = p->scale.resolutionY;
  const RECT& stored = item->frame.unscaled;
  EXPECT_EQ((std::vector<LONG>{stored.left, stored.top, stored.right, stored.bottom}),
            (std::vector<LONG>{2 * rx, ry, 4 * rx + rx / 2, 3 * ry}));
  // Colour channels are stored in 16 bits and the high byte is kept: 0xFF00, 0x8000 and 0x4000
  // give 0xFF, 0x80 and 0x40.
  const qxColor fill = item->style->colors[0];
  EXPECT_EQ((std::vector<int>{fill.red, fill.green, fill.blue, fill.link}), (std::vector<int>{0xFF, 0x80, 0x40, 0}));
  EXPECT_EQ(item->style->colors[1].red, 255) << "colours not given are white backgrounds";
  EXPECT_EQ(item->style->colors[2].red, 0) << "and black foregrounds";
  // The page rectangle's right edge is 0xA0000, which is 10.0, hence ten times the resolution.
  EXPECT_EQ(p->pageSetup.unscaled.right, 10 * rx);
  // The current file is shared state of the loader. It has to be reset to -1 once a load is over,
  // or later code would take a closed file for the current one.
  EXPECT_EQ(spCurrentFile().file, -1) << "no load remains current";
}

// Leaving out the KTND record is what selects the older rules. The magnification of 2.5 and the
// low byte 05 in the first colour are there to show that neither has an effect.
TEST_F(Load, FilesWithoutAHeaderFollowTheOlderRules) {
  auto p = load(
      "DCDC{DOMG 2.5 TSHD <00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F> "
      "SLSL{ITIT{REDR 10 20 30 40 ATIT{CLFF 0xFF05 0 0 CLFB 0 0xFF00 0 BYFP 2}}}} END");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->file.olderFormatRead);
  EXPECT_EQ(p->scale.scaleX, 0x10000) << "the magnification of an older file is 1.0";
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  // The file gives red as CLFF and green as CLFB. Pattern 2 swaps them, so slot 0 holds the green
  // and slot 1 the red.
  const qxColor fore = item->style->colors[0];
  const qxColor back = item->style->colors[1];
  EXPECT_EQ((std::vector<int>{fore.red, fore.green, fore.link}), (std::vector<int>{0, 0xFF, 0}))
      << "fill pattern 2 exchanges the fill colours";
  EXPECT_EQ((std::vector<int>{back.red, back.link}), (std::vector<int>{0xFF, 0})) << "the fourth byte is not read";
}

// The scale is 16.16 fixed point: 2.5 * 0x10000 = 0x28000. Both axes take the same value.
TEST_F(Load, TheMagnificationOfACurrentFileSetsTheScale) {
  auto p = load("KTND{LO 0x40000} DCDC{DOMG 2.5 SLSL{}} END");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->scale.scaleX, 0x28000);
  EXPECT_EQ(p->scale.scaleY, 0x28000);
}

// One row: the fields placed inside an item record and the entry times expected from them.
struct TimeCase {
  const char* fields;
  LONG entryStart, entryEnd;
};

// The page gives no duration and is 32000 long here. BYTI 50 is a percentage, 32000 * 50 / 100 =
// 16000. SHTI is a time, and 40000 is cut back to the page's 32000. The last row mixes both: a
// start of 100 as a time and an end of 100 percent.
TEST_F(Load, ItemTimesArePageTimesOrPercentages) {
  const TimeCase cases[] = {
      {"BYTI 50", 0, 16000},
      {"SHTI 40000", 0, 32000},
      {"SHMI 100 BYTI 100", 100, 32000},
  };
  for (const TimeCase& c : cases) {
    auto p = load(std::string("KTND{LO 0x40000} DCDC{SLSL{ITIT{") + c.fields + "}}} END");
    const qxItem* item = onlyItem(p);
    // ASSERT inside the loop ends the whole test at the first row that does not load, so the row's
    // fields are added to the message.
    ASSERT_NE(item, nullptr) << c.fields;
    EXPECT_EQ(item->entry.start, c.entryStart) << c.fields;
    EXPECT_EQ(item->entry.end, c.entryEnd) << c.fields;
  }
}

// One row: the fields placed directly in a slide record, with the duration and transition code
// expected.
struct PageCase {
  const char* fields;
  LONG duration, effect;
};

// BYMT 1 replaces the given time by -1, while BYMT 0 leaves it. SHTI counts in units of 50, so 300
// gives 15000. Without an effect the code is 14, and an effect of 0 also gives 14 unless BLMT 0
// comes with it; any other effect, such as 3, is kept.
TEST_F(Load, PageDurationsAndTransitions) {
  const PageCase cases[] = {
      {"LOTM 5000 BYMT 1", -1, 14},
      {"LOTM 5000 BYMT 0", 5000, 14},
      {"SHDT 0 SHTI 300", 15000, 14},
      {"BLMT 0 SHDT 0 SHTI 300", 15000, 0},
      {"SHDT 3 SHTI 300", 15000, 3},
  };
  for (const PageCase& c : cases) {
    auto p = load(std::string("KTND{LO 0x40000} DCDC{SLSL{") + c.fields + "}} END");
    ASSERT_NE(p, nullptr) << c.fields;
    EXPECT_EQ(p->firstSlide->duration, c.duration) << c.fields;
    EXPECT_EQ(p->firstSlide->code, c.effect) << c.fields;
  }
}

// Action 8 with the program name "http" is turned into action 9, and the path moves from the
// launch block to the interaction's media data.
TEST_F(Load, AnHttpLaunchBecomesAnAddress) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{EVIT{SHAC 8 STAF \"http\" STAP \"www.example.com/talk\"}}}} END");
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->interaction, nullptr);
  // The action takes up the low six bits; the mask keeps the other flags from affecting the
  // comparison.
  EXPECT_EQ(item->interaction->secondFlags & 0x3F, 9);
  EXPECT_STREQ(static_cast<const CHAR*>(item->interaction->media.data), "www.example.com/talk");
  EXPECT_EQ(item->interaction->text, nullptr) << "the launch block is freed";
}

// SLMG stands first in the record, before the item's own type and style. The members must wait
// until those are known, and the checks on kind and colour show that nothing after SLMG was lost.
TEST_F(Load, GroupContentsAreReadAfterTheRestOfTheItem) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SLMG{ITIT{SHTY 2} ITIT{SHTY 3}} SHTY 10 ATIT{CLFF 0 0xFF00 0}}}} END");
  const qxItem* group = onlyItem(p);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(KindOf(group), item_kind::kGroup);
  EXPECT_EQ(group->style->colors[0].green, 0xFF);
  ASSERT_NE(group->groupContents, nullptr);
  ASSERT_EQ(CountItems(group->groupContents), 2);
  EXPECT_EQ(KindOf(group->groupContents->firstItem), 2);
  // A member's parent is the group item, but its page is the slide itself and not the inner list
  // that holds it.
  EXPECT_EQ(group->groupContents->firstItem->parent, group);
  EXPECT_EQ(group->groupContents->firstItem->page, p->firstSlide);
  EXPECT_EQ(group->next, nullptr) << "the group's members are not items of the slide";
}

// Converts with the file's 96 dpi although the presentation is at 72, because BLDP 1 asks for it:
// 0x10000 gives 96 and 0x20000 gives 192. At 72 they would be 72 and 144.
TEST_F(Load, StoredValuesOfAnotherResolutionAreConvertedWhenAsked) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  // Set before the load, since the resolution of the target is what the stored one is measured
  // against.
  p->scale.resolutionX = p->scale.resolutionY = 72;
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{reDR 0 0 0x10000 0x20000 SHRX 96 SHRY 96 BLDP 1 "
                     "SLSL{ITIT{reDR 0x10000 0x10000 0x20000 0x20000}}} END",
                     p),
            0);
  const RECT& frame = p->firstSlide->firstItem->frame.unscaled;
  EXPECT_EQ((std::vector<LONG>{frame.left, frame.top, frame.right, frame.bottom}), (std::vector<LONG>{96, 96, 192, 192}));
  // The page rectangle comes before SHRX and BLDP in the record, so its pixels can only be right
  // if they are worked out after those fields have been read.
  EXPECT_EQ(p->pageSetup.unscaled.right, 192);
  EXPECT_EQ(p->scale.resolutionX, 72) << "the presentation keeps its own scale";
  EXPECT_EQ(p->file.keepStoredResolution, TRUE);
}

// A text instance of "Hello" in 24 points, as the text engine stores it, in
// the assembler's hex form.
std::string TwentyFourPointText() {
  // The text is made by the real engine instead of a fixed dump, so the bytes match whatever
  // format the engine writes at present.
  void* context = txNewContext();
  void* text = txNewInstance(context);
  txReplaceSelection(text, "Hello");
  // The selection runs from 1 to 5 to cover the five letters, because the font size is applied to
  // the selected text.
  txSelection all{1, 5, 1};
  txSetSelection(text, &all);
  // Font sizes are held in sixteenths of a point: 24 points are 384.
  txSetFontSize(text, 24 * 16);
  MemStream out;
  txSerialize(out.handle(), text, 0);
  // The instance is destroyed before the context it was created in, and both after the bytes have
  // been written to the stream.
  txDestroy(text);
  txDestroyContext(context);
  std::string hex = "<";
  // Four characters are exactly enough for one byte: two hex digits, a space and the terminating
  // null.
  char digits[4];
  for (BYTE b : out.bytes()) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    hex += digits;
  }
  return hex + ">";
}

// Reads the value of the size run at position 0, in sixteenths of a point. The item holds its text
// under an opaque type, hence the cast; the caller must already have checked that the item has a
// text and an instance.
LONG FirstSize(const qxItem* item) {
  const auto* text = reinterpret_cast<const qxTextInstance*>(item->text->instance);
  return tx::RunValue(text->runs[tx::kSizeRun], 0);
}

// The size is multiplied by stored over own resolution: 384 * 96 / 72 = 512, which is 32 points.
// The text keeps its pixel height that way, like the frames in the test above.
TEST_F(Load, FontSizesAreConvertedWithTheStoredResolution) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  p->scale.resolutionX = p->scale.resolutionY = 72;
  const std::string text = TwentyFourPointText();
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{reDR 0 0 0x10000 0x20000 SHRX 96 SHRY 96 BLDP 1 "
                     "SLSL{ITIT{SHTY 8 reDR 0 0 0x10000 0x10000 TETE{TXIT " + text + "}}}} END",
                     p),
            0);
  const qxItem* item = p->firstSlide->firstItem;
  ASSERT_NE(item->text, nullptr);
  ASSERT_NE(item->text->instance, nullptr);
  EXPECT_EQ(FirstSize(item), 32 * 16) << "24 points written at 96 dpi are 32 at 72";

  // The counterpart: with 96 dpi on both sides the factor is 1 and the size must come through
  // unchanged.
  qxPresentation* same = objNewPresentation();
  ASSERT_NE(same, nullptr);
  PresentationPtr sameOwner(same);
  same->scale.resolutionX = same->scale.resolutionY = 96;
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{reDR 0 0 0x10000 0x20000 SHRX 96 SHRY 96 BLDP 1 "
                     "SLSL{ITIT{SHTY 8 reDR 0 0 0x10000 0x10000 TETE{TXIT " + text + "}}}} END",
                     same),
            0);
  EXPECT_EQ(FirstSize(same->firstSlide->firstItem), 24 * 16);
}

// The same resolution fields without BLDP: the 96 is ignored and the right edge 0x20000 becomes 2
// * 72 = 144.
TEST_F(Load, WithoutTheFlagThePresentationsResolutionHolds) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  p->scale.resolutionX = p->scale.resolutionY = 72;
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{reDR 0 0 0x10000 0x20000 SHRX 96 SHRY 96 "
                     "SLSL{ITIT{reDR 0x10000 0x10000 0x20000 0x20000}}} END",
                     p),
            0);
  EXPECT_EQ(p->firstSlide->firstItem->frame.unscaled.right, 144);
}

// The bounds are read as top, left, bottom, right and used as they are, without scaling: REVR 1 2
// 3 4 gives left 2 and bottom 3.
TEST_F(Load, AnItemWithoutAFrameTakesItsBounds) {
  auto p = load("KTND{LO 0x40000} DCDC{SLSL{ITIT{REVR 1 2 3 4}}} END");
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->frame.unscaled.left, 2);
  EXPECT_EQ(item->frame.unscaled.bottom, 3);
}

// SHIM 1 decides what the id in SHSI means: 7 goes to the MCI script field and the sound id stays
// 0. Without it the id 8 is a sound.
TEST_F(Load, SoundItemsNamingAnMciScriptKeepItAsTheirScript) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{SLSL{SNSS{SHID 4 SHSI 7 SHIM 1} SNSS{SHID 5 SHSI 8 BLBS 1 LONS 30}}} END", p), 0);
  const qxItem* mci = p->firstSlide->firstItem;
  ASSERT_NE(mci, nullptr);
  EXPECT_EQ(KindOf(mci), item_kind::kMCI);
  EXPECT_EQ(mci->file.mciScriptId, 7);
  EXPECT_EQ(mci->file.soundId, 0);
  const qxItem* sound = mci->next;
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(KindOf(sound), item_kind::kSound);
  EXPECT_EQ(sound->file.soundId, 8);
  // With the BS switch the number is stored negated, 30 as -30, which sets it apart from a plain
  // count. A load through loadPresentation goes on to resolve such values, as the sound item case
  // further down shows.
  EXPECT_EQ(sound->file.soundValue, -30);
  EXPECT_EQ(sound->style->mode, 0) << "a sound item with the BS switch is not shown";
}

TEST_F(Load, MarkersKeepTheFirstIdTheyAreGiven) {
  auto p = load("KTND{LO 0x40000} DCDC{SLSL{PAWS{SHID 5 SHMI 7 STPN \"Cue\"}}} END");
  ASSERT_NE(p, nullptr);
  const qxMarker* marker = p->firstSlide->firstMarker;
  ASSERT_NE(marker, nullptr);
  EXPECT_STREQ(marker->name, "Cue");
  // The marker points back at the slide it was read in.
  EXPECT_EQ(marker->page, p->firstSlide);
}

// SHLC sets the number of setups and SHLI picks the one that the following fields fill. Here slot
// 1 is filled before slot 0, so the order in the file does not matter.
TEST_F(Load, PageSetupsAreFilledByIndexAndBadIndicesAreRefused) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{PSPS{SHLC 2 SHLI 1 STHD \"Head\" BLHD 1 SHLI 0 STFT \"Foot\"} SLSL{}} END");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->file.pageSetups.size(), 2u);
  EXPECT_EQ(p->file.pageSetups[1].header, "Head");
  EXPECT_EQ(p->file.pageSetups[1].showHeader, 1);
  EXPECT_EQ(p->file.pageSetups[0].footer, "Foot");

  // With a count of 0 a field has nowhere to go and is dropped, and the load still succeeds.
  auto none = load("KTND{LO 0x40000} DCDC{PSPS{SHLC 0 STHD \"x\"} SLSL{}} END");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->file.pageSetups.empty());

  // For a count of 2 the valid indices are 0 and 1, so 2 and -1 are refused with 2202. A field
  // with no count before it is refused with 2012; the expected code is chosen by how the text
  // begins.
  for (const char* bad : {"SHLC 2 SHLI 2", "SHLC 2 SHLI -1", "STHD \"x\""}) {
    qxPresentation* q = nullptr;
    const LONG r = loadPresentation(std::string("KTND{LO 0x40000} DCDC{PSPS{") + bad + "} SLSL{}} END", &q);
    EXPECT_EQ(r, std::string(bad).starts_with("SHLC") ? 2202 : 2012) << bad;
    EXPECT_EQ(q, nullptr);
  }
}

// Most references here point forward: the first slide names slide 2, and both name a master that
// stands last in the file. They can only be resolved once everything is read. Slide 1 and master 1
// share a number, yet SHMI 1 finds the master, so the kind of reference decides where an id is
// looked up.
TEST_F(Load, SaveIdsResolveAfterTheLoad) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{"
      "SLSL{SHID 1 SHMI 1 SHSS 2 ITIT{LOII 1 LOMI 1} ITIT{LOII 2 LOMI 3 EVIT{SHSI 2 LOII 1}}}"
      "SLSL{SHID 2 SHMI 1 SHSM 4 PAWS{SHID 4}}} "
      "SLMS{STNM \"Plain\" SHID 1 SHMI 1 ITIT{LOII 3}} END");
  ASSERT_NE(p, nullptr);
  const qxPage* first = p->firstSlide;
  ASSERT_NE(first, nullptr);
  const qxPage* second = first->next;
  ASSERT_NE(second, nullptr);
  const qxPage* master = p->firstMaster;
  ASSERT_NE(master, nullptr);
  // The low sixteen bits of a page's type tell a master from a slide.
  EXPECT_EQ(master->type & 0xFFFF, type_code::kMaster);
  EXPECT_EQ(first->master, master);
  EXPECT_EQ(second->master, master);
  EXPECT_EQ(master->master, nullptr) << "a master naming itself has no master";
  EXPECT_EQ(first->target, second);
  // SHSM 4 aims at a marker instead of a slide, so the same target field can hold either kind of
  // object.
  EXPECT_EQ(second->target, second->firstMarker);
  const qxItem* a = first->firstItem;
  const qxItem* b = a->next;
  EXPECT_EQ(a->masterItem, nullptr) << "a self reference is dropped";
  // LOMI 3 on the second item matches LOII 3 in the master.
  EXPECT_EQ(b->masterItem, master->firstItem);
  EXPECT_EQ(b->interaction->pageTargets[0], second);
  // SHSI 2 in the interaction resolves to the second slide, and LOII 1 to the first item of the
  // same slide.
  EXPECT_EQ(b->interaction->itemTargets[0], a);
  EXPECT_EQ(a->file.saveId, 1) << "ids stay until the next clear";
  EXPECT_EQ(b->file.itemRefIds[0], 0) << "references are cleared once resolved";
}

// The incoming master has the same name as one already present. The slide and its item refer to it
// by the ids 3 and 9 of their own file, and both must be redirected to the existing master and its
// item, since the incoming one is not kept.
TEST_F(Load, AQuietLoadUsesTheTargetsMasterOfTheSameName) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  ASSERT_EQ(loadInto("KTND{LO 0x40000} SLMS{STNM \"Plain\" ITIT{SHTY 4}} END", p), 0);
  qxPage* existing = p->firstMaster;
  ASSERT_NE(existing, nullptr);
  // Set after the preparing load, so that it is the second load whose name clash is settled
  // without asking.
  spOptions().quiet = TRUE;
  MemStream in(qsd::Assemble(
      "KTND{LO 0x40000} SLMS{STNM \"Plain\" SHID 3 ITIT{SHTY 4 LOII 9}} SLSL{SHMI 3 ITIT{LOMI 9}} END"));
  qxPage* first = nullptr;
  ASSERT_EQ(spLoadPages(in.handle(), p, &first), 0);
  EXPECT_EQ(existing->next, nullptr) << "no second master";
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->master, existing);
  EXPECT_EQ(first->firstItem->masterItem, existing->firstItem);
  EXPECT_TRUE(boxes.empty());
}

// The first load meets no clash, so the single box comes from the second. IDYES keeps both
// masters, and the new one gets " 1" appended to stay distinguishable.
TEST_F(Load, TheUserMayAddASameNamedMasterUnderANumberedName) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  ASSERT_EQ(loadInto("KTND{LO 0x40000} SLMS{STNM \"Plain\"} END", p), 0);
  boxAnswer = IDYES;
  ASSERT_EQ(loadInto("KTND{LO 0x40000} SLMS{STNM \"Plain\"} END", p), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("already has a master called  'Plain'"), std::string::npos);
  ASSERT_NE(p->firstMaster->next, nullptr);
  EXPECT_STREQ(p->firstMaster->next->name, "Plain 1");
}

// New items are linked in after the page's last one, and the pointer returned is the first of the
// new ones: 1 2 3 followed by 5 6.
TEST_F(Load, ItemsLoadedIntoAPageComeAfterItsItems) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  ASSERT_EQ(loadInto("KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 1} ITIT{SHTY 2} ITIT{SHTY 3}}} END", p), 0);
  qxPage* page = p->firstSlide;
  qxItem* third = page->lastItem;
  MemStream in(qsd::Assemble("KTND{LO 0x40000} ITIT{SHTY 5} ITIT{SHTY 6} END"));
  qxItem* first = nullptr;
  ASSERT_EQ(spLoadItemsFromStream(in.handle(), page, &first), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KindOf(first), 5);
  // Both directions of the link are checked, because the list is doubly linked and a one-sided
  // join would show up only when walking backwards.
  EXPECT_EQ(third->next, first);
  EXPECT_EQ(first->prev, third);
  EXPECT_EQ(CountItems(page), 5);
  EXPECT_EQ(KindOf(page->firstItem), 1);
  EXPECT_EQ(KindOf(page->lastItem), 6);

  // The first item, of kind 7, can be read; the failure comes from the record after it. So the
  // load has to take back what it had already read, and the page must still end with kind 6.
  MemStream bad(qsd::Assemble("KTND{LO 0x40000} ITIT{SHTY 7} KTXX{LO 1}"));
  EXPECT_NE(spLoadItemsFromStream(bad.handle(), page, &first), 0);
  EXPECT_EQ(CountItems(page), 5) << "a failed load leaves the page as it was";
  EXPECT_EQ(KindOf(page->lastItem), 6);
}

// One row: a whole file and the error code that it must give.
struct FailureCase {
  const char* text;
  LONG result;
};

// The rows are an unsuitable header (2003), an unknown one (2012), a presentation without slides
// (2200) and a file that stops before its END record (2000). In each case the caller must get null
// and so has nothing to dispose of.
TEST_F(Load, FilesThatCannotBeLoadedAreRefusedAndDisposed) {
  const FailureCase cases[] = {
      {"KTCD{LO 0x40000} DCDC{SLSL{}} END", 2003},
      {"KTAB{LO 0x40000} DCDC{SLSL{}} END", 2012},
      {"KTND{LO 0x40000} DCDC{STNM \"Empty\"} END", 2200},
      {"KTND{LO 0x40000} DCDC{SLSL{}}", 2000},
  };
  for (const FailureCase& c : cases) {
    qxPresentation* p = nullptr;
    EXPECT_EQ(loadPresentation(c.text, &p), c.result) << c.text;
    EXPECT_EQ(p, nullptr) << c.text;
  }
  // The same lack of slides is accepted when the expected record is DCMS. This pointer is not
  // wrapped, so it is disposed of by hand below.
  qxPresentation* set = nullptr;
  EXPECT_EQ(loadPresentation("KTND{LO 0x40000} DCMS{STNM \"Set\"} END", &set, spTag("DCMS")), 0);
  EXPECT_NE(set, nullptr) << "a master set may stand without slides";
  objDisposePresentation(set);
}

// A scheme is a single record, so reading stops after CSCS and no END is asked for. The count
// follows from the number of CL entries, here two.
TEST_F(Load, AColourSchemeFileLoadsWithoutItsEnd) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  MemStream in(qsd::Assemble("KTND{LO 0x40000} CSCS{STNM \"Warm\" HACL{CL 0xFF00 0 0 CL 0 0xFF00 0}}"));
  qxColorScheme* scheme = nullptr;
  ASSERT_EQ(spLoadColorScheme(in.handle(), p, &scheme), 0);
  ASSERT_NE(scheme, nullptr);
  EXPECT_STREQ(scheme->name, "Warm");
  EXPECT_EQ(scheme->count, 2);
  EXPECT_EQ(scheme->colors[1].green, 0xFF);
  // The scheme is handed to the caller and is not part of the presentation, so disposing of the
  // presentation would not free it.
  objFreeRecord(scheme);

  // A header with nothing behind it gives 2000, the same code as a file without its END.
  MemStream empty(qsd::Assemble("KTND{LO 0x40000}"));
  EXPECT_EQ(spLoadColorScheme(empty.handle(), p, &scheme), 2000);
}

// The second item names media that cannot be found, which brings up dialogs during the load.
// Cancelling the object dialog drops that item, and reading has to go on with the next one,
// leaving kinds 2 and 4.
TEST_F(Load, ACorruptItemSkippedThroughTheDialogLeavesTheRestOfItsSlide) {
  answer = [](HWND dialog) {
    // The handler is called for different dialogs and tells them apart by the skip-all button: the
    // one that has it is cancelled, the others are simply closed.
    if (GetDlgItem(dialog, ENG_IDC_OBJECT_SKIP_ALL) != 0) {
      ClickButton(dialog, IDCANCEL);
    } else {
      EndDialog(dialog, 0);
    }
  };
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 2} ITIT{SHTY 3 EVIT{STMI \"Nowhere\"}} ITIT{SHTY 4}}} END");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(CountItems(p->firstSlide), 2);
  EXPECT_EQ(KindOf(p->firstSlide->firstItem), 2);
  EXPECT_EQ(KindOf(p->firstSlide->lastItem), 4);
  // The skipped objects are reported once, in a single box at the end.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "1 objects could not be loaded and were skipped.");
}

// The missing media is there to bring up a dialog, which gives the test a moment in the middle of
// the load at which it can look at the cursor.
TEST_F(Load, TheWaitCursorShowsWhileAPresentationLoadsAndItsFileHoldsItsMedia) {
  // An I-beam is neither the wait cursor nor the usual arrow, so finding it again proves that the
  // earlier cursor was restored and not just a default one set.
  const HCURSOR before = LoadCursorA(0, IDC_IBEAM);
  SetCursor(before);
  HCURSOR during = 0;
  answer = [&during](HWND dialog) {
    // Keeps the cursor seen at the first dialog, as the handler may be called several times.
    if (during == 0) during = GetCursor();
    if (GetDlgItem(dialog, ENG_IDC_OBJECT_SKIP_ALL) != 0) {
      ClickButton(dialog, IDCANCEL);
    } else {
      EndDialog(dialog, 0);
    }
  };
  auto p = load("KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 2} ITIT{SHTY 3 EVIT{STMI \"Nowhere\"}}}} END");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(during, LoadCursorA(0, IDC_WAIT));
  EXPECT_EQ(GetCursor(), before);
  // The wait cursor is counted, so every start needs its matching end; a level other than 0 would
  // keep it showing after later loads.
  EXPECT_EQ(gfxWaitCursorLevel(), 0);
  EXPECT_EQ(p->file.media.kind, media_kind::kPresentation);
  EXPECT_NE(p->file.media.fileAlias, 0);
  EXPECT_EQ(p->file.media.filePosition, 0);

  // The file lacks its END, which takes the error path out of the loader; that path has to lower
  // the level as well.
  qxPresentation* failed = nullptr;
  EXPECT_EQ(loadPresentation("KTND{LO 0x40000} DCDC{SLSL{}}", &failed), 2000);
  EXPECT_EQ(GetCursor(), before) << "a failed load gives the cursor back too";
  EXPECT_EQ(gfxWaitCursorLevel(), 0);
}

// Each style set gets a red value of its own, so a style that lands in the wrong slot is noticed
// and not merely a missing one. The second item has an empty chart record, and a third chart
// belongs to the presentation itself.
TEST_F(Load, ChartStyleSetsFillTheirChartRecordsSlots) {
  struct Slot {
    const char* tag;
    int slot;
  };
  // Two digits are the slot number itself. G, J and N start at 0, 4 and 8 within the series
  // styles, so N3 is 8 + 3 = 11. The text styles stand in the order 1, N, 3, which is why P3 is
  // slot 2 and PN slot 1.
  const Slot slots[] = {{"AT07", 7},
                        {"AT31", 31},
                        {"ATG2", kChartSeriesStyles + 2},
                        {"ATJ0", kChartSeriesStyles + 4},
                        {"ATN3", kChartSeriesStyles + 11},
                        {"ATLD", kChartPlotStyle},
                        {"ATP1", kChartTextStyles},
                        {"ATP3", kChartTextStyles + 2},
                        {"ATPN", kChartTextStyles + 1},
                        {"ATT0", kChartLegendStyles},
                        {"ATTB", kChartLegendStyles + 4}};
  std::string styles;
  for (size_t i = 0; i < std::size(slots); ++i) {
    // The number goes into the high byte, which is the one the reader keeps: the first entry is
    // 256 and reads as red 1, the eleventh is 2816 and reads as red 11.
    styles += std::string(slots[i].tag) + "{CLFF " + std::to_string((i + 1) << 8) + " 0 0} ";
  }
  auto p = load("KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 34 GEPC{SHID 3 STNM \"Sales\" " + styles +
                "AT32{CLFF 0xFF00 0 0} ATX1{CLFF 0xFF00 0 0} TRTI{SHDT 5}}} ITIT{SHTY 34 GEPC{}}}} "
                "GFPC{STNM \"Holder\" ATLD{CLFF 0xFF00 0 0}} END");
  ASSERT_NE(p, nullptr);
  const qxItem* item = p->firstSlide->firstItem;
  ASSERT_NE(item->chart, nullptr);
  const auto* chart = reinterpret_cast<const qxChart*>(item->chart);
  EXPECT_EQ(chart->head.type, type_code::kChart);
  EXPECT_STREQ(chart->name, "Sales");
  EXPECT_EQ(chart->id, 0) << "the fix-up looked chart 3 up and cleared the id";
  int filled = 0;
  // Adds one for each slot that is filled. AT32 is one past the last numbered slot and ATX1 has an
  // unknown letter; both are read over without failing the load.
  for (const qxItemStyle* style : chart->styles) filled += style != nullptr;
  EXPECT_EQ(filled, static_cast<int>(std::size(slots))) << "AT32 and ATX1 name no slot";
  for (size_t i = 0; i < std::size(slots); ++i) {
    const qxItemStyle* style = chart->styles[slots[i].slot];
    ASSERT_NE(style, nullptr) << slots[i].tag;
    EXPECT_EQ(style->colors[0].red, static_cast<int>(i + 1)) << slots[i].tag;
  }
  ASSERT_NE(chart->transitions[0].pattern, nullptr);
  // The chart's transition is held as an untyped block; its effect is the 5 from SHDT.
  EXPECT_EQ(static_cast<const qxTransitionParams*>(chart->transitions[0].pattern)->effect, 5);
  EXPECT_EQ(chart->transitions[1].pattern, nullptr);

  const qxItem* empty = item->next;
  ASSERT_NE(empty, nullptr) << "reading goes on after an empty style set";
  ASSERT_NE(empty->chart, nullptr);
  for (const qxItemStyle* style : reinterpret_cast<const qxChart*>(empty->chart)->styles) EXPECT_EQ(style, nullptr);

  ASSERT_NE(p->firstChart, nullptr);
  const auto* holder = reinterpret_cast<const qxChart*>(p->firstChart);
  EXPECT_STREQ(holder->name, "Holder");
  EXPECT_EQ(holder->head.presentation, p.get());
  ASSERT_NE(holder->styles[kChartPlotStyle], nullptr);
  EXPECT_EQ(holder->styles[kChartPlotStyle]->colors[0].red, 0xFF);
  // The loader keeps a flag while it is inside a chart's styles. It must be off again after the
  // load, since it would otherwise carry over to the next file.
  EXPECT_FALSE(spLoad().chartStyles);
}

// An unknown field, SHXX, is put in to show that it is passed over. The path has four backslashes
// in this source, two in the assembled text and one in the record.
TEST_F(Load, ThreeDTextRecordsOwnTheirEmbeddedFiles) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 72 3TEX{STNM \"Logo\" STF1 \"logo.obj\" PRF1 <6F 62 6A> "
      "STF2 \"logo.mtl\" PRF2 <> STRS \"C:\\\\art\\\\logo.3d\" SHXX 7}}}} END");
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  const qx3DText* record = item->text3D;
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, type_code::kSharedRecord);
  EXPECT_STREQ(record->name, "Logo");
  EXPECT_STREQ(record->mainFile, "C:\\art\\logo.3d");
  EXPECT_STREQ(record->files[0].name, "logo.obj");
  ASSERT_EQ(record->files[0].size, 3);
  // The contents are bytes with a size and no promised terminating null, so the length is given
  // explicitly. 6F 62 6A are the letters "obj".
  EXPECT_EQ(std::string(static_cast<const char*>(record->files[0].data), 3), "obj");
  EXPECT_STREQ(record->files[1].name, "logo.mtl");
  // An empty block leaves the data pointer null while the file's name is kept.
  EXPECT_EQ(record->files[1].data, nullptr);

  // The copy is disposed of at the end of the test, before the presentation. Were the contents
  // shared between the two, the second disposal would free them again.
  qxObject* copy = nullptr;
  ASSERT_EQ(qxCopyObject(reinterpret_cast<qxObject*>(item->text3D), &copy), qxOK);
  const auto* copied = reinterpret_cast<const qx3DText*>(copy);
  ASSERT_NE(copied->files[0].data, record->files[0].data) << "the copy owns its own contents";
  EXPECT_EQ(std::string(static_cast<const char*>(copied->files[0].data), 3), "obj");
  EXPECT_EQ(qxDisposeObject(copy), qxOK);
}

// SHNP announces the number of entries and SHNA the number of alternatives; STPN opens an entry
// and STPV fills its text 2.
TEST_F(Load, ComponentTablesRefuseEntriesBeyondTheirCount) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 69 ICIT{SHNP 1 SHTY 3 STPN \"speed\" STPV \"fast\" SHVT 1 SHNA 2 "
      "STAL \"a\" STAL \"b\"}}}} END");
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->entryTable, nullptr);
  EXPECT_EQ(item->entryTable->count, 1);
  EXPECT_STREQ(item->entryTable->entries[0].name, "speed");
  EXPECT_STREQ(item->entryTable->entries[0].texts[2], "fast");
  ASSERT_EQ(item->entryTable->alternativeCount, 2);
  EXPECT_STREQ(item->entryTable->alternatives[1], "b");

  // The first text opens a second entry although one was announced, and the second opens an entry
  // before any count is given. Both would write beyond the table if they were not refused.
  for (const char* bad : {"SHNP 1 STPN \"a\" SHVT 0 STPN \"b\"", "STPN \"a\" SHNP 1", "SHNA 1 STNM \"x\""}) {
    qxPresentation* q = nullptr;
    const LONG r = loadPresentation(std::string("KTND{LO 0x40000} DCDC{SLSL{ITIT{ICIT{") + bad + "}}}} END", &q);
    EXPECT_EQ(r, std::string(bad).starts_with("SHNA") ? 2202 : 2202) << bad;
    EXPECT_EQ(q, nullptr) << bad;
  }
}

// Names beginning with a backslash are settings and not parameters. "\NAME" goes to string 4 and
// "\files" is split at its commas into the alternatives, so of the three announced pairs just
// "rate" remains as an entry. The comma at the end of the list adds no empty alternative.
TEST_F(Load, EarlierComponentParametersFillTheSameTable) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{JVIT{SHNP 3 STPN \"\\\\NAME\" STPV \"Ticker\" STPN \"rate\" STPV \"5\" "
      "STPN \"\\\\files\" STPV \"a.class,b.class,\"}}}} END");
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  const qxEntryTable* table = item->entryTable;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count, 1);
  EXPECT_STREQ(table->entries[0].name, "rate");
  EXPECT_STREQ(table->entries[0].texts[2], "5");
  EXPECT_EQ(table->entries[0].values[0], 2);
  EXPECT_STREQ(table->strings[4], "Ticker");
  ASSERT_EQ(table->alternativeCount, 2);
  EXPECT_STREQ(table->alternatives[0], "a.class");
  EXPECT_STREQ(table->alternatives[1], "b.class");
}

// Builds sixty groups, each inside the one before, and closes the item and group braces of each
// level in pairs. The text is well formed, so the refusal is due to the depth alone.
TEST_F(Load, DeeplyNestedGroupsAreRefused) {
  std::string text = "KTND{LO 0x40000} DCDC{SLSL{";
  for (int i = 0; i < 60; ++i) text += "ITIT{SLMG{";
  for (int i = 0; i < 60; ++i) text += "}}";
  text += "}} END";
  qxPresentation* p = nullptr;
  EXPECT_EQ(loadPresentation(text, &p), 2202);
  EXPECT_EQ(p, nullptr);
}

// The actor in the second file matches by name and file, so it is not added. The item refers to it
// by the id 6 of its own file, and that reference must end up at the actor already in the target,
// which was loaded without any id.
TEST_F(Load, AnActorOfTheSameNameAndFileMergesIntoTheTargets) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  ASSERT_EQ(loadInto("KTND{LO 0x40000} AHDA{STNM \"Walker\" STPN \"walk.act\"} "
                     "AHDA{STNM \"Runner\" STPN \"run.act\"} END",
                     p),
            0);
  qxMediaResource* walker = p->firstActor;
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->next, nullptr);
  MemStream in(qsd::Assemble(
      "KTND{LO 0x40000} AHDA{STNM \"Walker\" STPN \"walk.act\" SHAI 6} "
      "SLSL{ITIT{SHTY 15 SHAI 6}} END"));
  qxPage* first = nullptr;
  ASSERT_EQ(spLoadPages(in.handle(), p, &first), 0);
  LONG actors = 0;
  for (qxMediaResource* r = p->firstActor; r != nullptr; r = r->next) ++actors;
  EXPECT_EQ(actors, 2) << "no actor is added";
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->firstItem->actor, walker);
}

// The two links have different ids but the same BYBD value, so they stay two links that share one
// pair. The style names link 3 before that record is read, so it gets its pair after the load.
TEST_F(Load, DataLinksJoinTheTargetsFillDataOnce) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{ITIT{ATIT{SHGI 3}}}} GHDG{SHGI 3 BYBD 2} GHDG{SHGI 4 BYBD 2} END");
  ASSERT_NE(p, nullptr);
  LONG links = 0;
  for (qxDataLink* link = p->firstPresentationLink; link != nullptr; link = link->next) ++links;
  EXPECT_EQ(links, 2);
  LONG pairs = 0;
  for (qxDataLink* link = p->firstDataLink; link != nullptr; link = link->next) ++pairs;
  EXPECT_EQ(pairs, 1) << "equal pairs are kept once";
  const qxItem* item = onlyItem(p);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->style->dataPair, nullptr) << "the style takes the pair of the data link it names";
  EXPECT_EQ(item->style->dataPair->value, 2);
}

// Playback's converters, recorded.
class RecordingConverters : public spTransitionConverters {
 public:
  // Besides recording the call it writes a code of its own, 100 plus the effect, so a test can see
  // that the loader leaves the converter's result in place.
  void shwConvertPageTransition(LONG effect, LONG direction, qxPage* page) override {
    calls.push_back("page " + std::to_string(effect) + " " + std::to_string(direction));
    page->code = 100 + effect;
  }
  void shwConvertItemTransition(const CHAR* name, LONG number, qxFillRecord*, LONG direction, LONG kind,
                                LONG speed) override {
    calls.push_back("item " + std::string(name) + " " + std::to_string(number) + " " + std::to_string(direction) +
                    " " + std::to_string(kind) + " " + std::to_string(speed));
  }
  void shwConvertTransitionTiming(qxFillRecord*, LONG direction, LONG speed, LONG effect, LONG flag) override {
    calls.push_back("timing " + std::to_string(direction) + " " + std::to_string(speed) + " " +
                    std::to_string(effect) + " " + std::to_string(flag));
  }
  // Tests compare the whole list, so the order and the number of the calls are checked along with
  // the arguments.
  std::vector<std::string> calls;
};

// The slide has three items in the file and four after the load: sound 3, the sound made for SHNI
// 4, the asking item and the playing item. The made one is placed directly before the item that
// needs it, which the walk along next relies on.
TEST_F(Load, InteractionsFindTheirPagesAndSounds) {
  auto p = load(
      "KTND{LO 0x40000} DCDC{SLSL{STNM \"Start\"} "
      "SLSL{STNM \"Quiz\" SNSS{SHID 3 SHSI 1} ITIT{EVIT{STSI \"Start\" SHNI 4}} ITIT{EVIT{SHDI 3 BYHS 1}}}} END");
  ASSERT_NE(p, nullptr);
  qxPage* quiz = p->firstSlide->next;
  ASSERT_NE(quiz, nullptr);
  ASSERT_EQ(CountItems(quiz), 4) << "the sound item made for the interaction joins the page";
  const qxItem* made = quiz->firstItem->next;
  const qxItem* asker = made->next;
  ASSERT_NE(asker->interaction, nullptr);
  // STSI names the page by its title instead of an id.
  EXPECT_EQ(asker->interaction->pageTargets[0], p->firstSlide);
  EXPECT_EQ(asker->interaction->soundItem, made);
  EXPECT_EQ(KindOf(made), item_kind::kSound);
  const qxItem* player = asker->next;
  // SHDI 3 refers to the sound item on the page with that id, so no further item is made for it.
  EXPECT_EQ(player->interaction->soundItem, quiz->firstItem);
  EXPECT_EQ(quiz->firstItem->style->mode, 0) << "a sound item that only its interaction plays is not shown";
}

// The page's own fields are read at once, but its items and colour scheme are passed over; the
// position kept in mediaPosition is where they can be read from later.
TEST_F(Load, PagesOnDemandDeferTheirContents) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  PresentationPtr owner(p);
  p->file.onDemandPaging = TRUE;
  ASSERT_EQ(loadInto("KTND{LO 0x40000} SLSL{STNM \"Later\" LOTM 300 ITIT{SHTY 2} CSCS{STNM \"S\"}} END", p), 0);
  const qxPage* page = p->firstSlide;
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->name, "Later");
  EXPECT_EQ(page->duration, 300);
  EXPECT_EQ(page->firstItem, nullptr) << "the contents are read when the page is needed";
  EXPECT_EQ(page->scheme, nullptr);
  // This flag marks a page of which just the page's own fields have been read.
  EXPECT_EQ(page->file.mediaFlags, kPageHeaderRead);
  EXPECT_GT(page->file.mediaPosition, 0);
  EXPECT_TRUE(p->file.pagesOnDemand);

  // The same switch is set here, but the file has no KTND record, so it is ignored and the items
  // are present straight away.
  qxPresentation* older = objNewPresentation();
  ASSERT_NE(older, nullptr);
  PresentationPtr olderOwner(older);
  older->file.onDemandPaging = TRUE;
  ASSERT_EQ(loadInto("SLSL{ITIT{SHTY 2}} END", older), 0);
  EXPECT_NE(older->firstSlide->firstItem, nullptr) << "files without a header are read whole";
}

// One row: a name for failure messages, the file's text, and a check that receives the loaded
// presentation and the converter calls recorded meanwhile.
struct ReadOnlyCase {
  const char* record;
  std::string text;
  std::function<void(qxPresentation*, const std::vector<std::string>&)> check;
};

// The fields that only the reader takes (files of earlier versions and
// records the writer no longer makes), one fixture for each record.
TEST_F(Load, FieldsOnlyTheReaderTakesReadAsTheyShould) {
  // The current header, so that the older fields are tried under the current rules and not under
  // those for files without one.
  const std::string head = "KTND{LO 0x40000} ";
  const ReadOnlyCase cases[] = {
      {"presentation",
       head + "DCDC{BUTN{BYTY 2 SHD0 4} CUST{STNM \"Bars\" SHID 2} BLCN 0 BLAE 1 HATF <01 02> SLSL{}} END",
       [](qxPresentation* p, const auto&) {
         ASSERT_NE(p->layout, nullptr);
         EXPECT_EQ(reinterpret_cast<qxBevel*>(p->layout)->kind, 2);
         EXPECT_EQ(reinterpret_cast<qxBevel*>(p->layout)->widths[0].value, 4);
         ASSERT_NE(p->firstPictograph, nullptr);
         EXPECT_STREQ(p->firstPictograph->name, "Bars");
         EXPECT_EQ(p->advanceSwitches, 2);
       }},
      {"page",
       head + "DCDC{SLSL{BYTR 3 SHTM -1 STly \"Back\" SNES{SHID 2}}} END",
       [](qxPresentation* p, const auto& calls) {
         // 103 is the recorder's 100 + 3, which shows that BYTR went through the converter and was
         // not stored directly.
         EXPECT_EQ(p->firstSlide->code, 103);
         EXPECT_EQ(p->firstSlide->duration, -1);
         EXPECT_EQ(calls, (std::vector<std::string>{"page 3 1"})) << "the direction is 1 when absent";
         ASSERT_NE(p->firstSlide->firstItem, nullptr);
         EXPECT_EQ(KindOf(p->firstSlide->firstItem), item_kind::kSound);
         // The id 2 of this kind of sound record is moved up by 0x1000000, which keeps it apart
         // from the ids of ordinary items.
         EXPECT_EQ(p->firstSlide->firstItem->file.saveId, 0x1000002);
       }},
      {"marker",
       head + "DCDC{SLSL{PAWS{SHID 9 STPN \"Here\"}}} END",
       [](qxPresentation* p, const auto&) { EXPECT_EQ(p->firstSlide->firstMarker->saveId, 9); }},
      {"document information",
       head + "DCDC{SLSL{}} DIST{LOdb 7 BLwi 1 BLuj 1 BLrp 1 BLus 1 STsu \"Plans\" STdx \"x\"} END",
       [](qxPresentation* p, const auto&) {
         EXPECT_EQ(p->hasDocumentInfo, 1);
         EXPECT_EQ(p->documentValues[0], 7);
         EXPECT_STREQ(static_cast<const CHAR*>(p->buffers[8]), "Plans");
         // The range takes in elements 1 to 4; element 0 holds the number from LOdb.
         EXPECT_EQ((std::vector<LONG>(p->documentValues + 1, p->documentValues + 5)), (std::vector<LONG>{1, 1, 1, 1}));
       }},
      {"item",
       head + "DCDC{SLSL{ITIT{REDR 0 0 100 200 BYMI 10 BYTI 20 BYTO 50 BYMO 100 PTEN 0 0 PTEX 100 200}}} END",
       [](qxPresentation* p, const auto&) {
         const qxItem* item = p->firstSlide->firstItem;
         // Percentages of a page length of 32000: 10, 20, 50 and 100 give 3200, 6400, 16000 and
         // 32000.
         EXPECT_EQ((std::vector<LONG>{item->entry.start, item->entry.end, item->exit.start, item->exit.end}),
                   (std::vector<LONG>{3200, 6400, 16000, 32000}));
         const auto* path = static_cast<const qxShapeOutline*>(item->entry.outlines[0]);
         ASSERT_NE(path, nullptr);
         // The entry path is made from two points and has three, because the centre of the frame
         // is put between them. The frame runs from 0 to 200 across, so its centre is at x = 100.
         EXPECT_EQ(path->count, 3);
         EXPECT_EQ(path->points[1].x, 100) << "the frame's centre";
         EXPECT_NE(item->exit.outlines[0], nullptr);
         EXPECT_EQ(item->entry.flags & 0x200, 0x200u);
         // The value is a percentage in 16.16 fixed point: 50 * 0x10000 = 0x320000.
         EXPECT_EQ(static_cast<const qxFillExtra*>(item->entry.extra)->pathEnd, 0x320000) << "half way";
       }},
      {"interaction",
       head + "DCDC{SLSL{ITIT{EVIT{BYAC 3 BYMC 2 BYKP 0 BLCR 1 BLQT 0 LOII 4 STAN \"run.exe\" SHPI 3 BYly 2}}}} END",
       [](qxPresentation* p, const auto&) {
         const qxInteraction* e = p->firstSlide->firstItem->interaction;
         ASSERT_NE(e, nullptr);
         EXPECT_EQ(e->one & 0x1F, 3) << "earlier action 3 adds trigger 2 to the default 1";
         EXPECT_EQ(e->targetFlags & 0x3F, 1) << "earlier parameter 2 maps to 1";
         EXPECT_EQ(e->one & 0x60, 0x20);
         EXPECT_STREQ(e->text, "run.exe");
         EXPECT_EQ(e->file.layer, 2);
       }},
      {"transition",
       head + "DCDC{SLSL{ITIT{TRTI{STNM \"Wipe\" SHRI 4 BYDR 2 SHWH 1 SHDS 3 TTTT{BYSP 2 BYDR 1 BYFX 5 BLWC 1} "
              "<4E 45 57 54>}}}} END",
       [](qxPresentation*, const auto& calls) {
         // The nested TTTT block is converted before the transition that contains it. BYDR occurs
         // in both with different values, 1 inside and 2 outside, so a mix-up of the two levels
         // would show in the arguments.
         EXPECT_EQ(calls, (std::vector<std::string>{"timing 1 2 5 1", "item Wipe 4 2 1 3"}));
       }},
      {"rotation effect",
       head + "DCDC{SLSL{ITIT{TRTI{SHRT 1 ROTT{BYEF 2 BYFX 1 BYCR 4 BYAX 4 SHXA 30 SHZA 90 BYWX 5}}}}} END",
       [](qxPresentation* p, const auto&) {
         const auto* block = static_cast<const qxTransitionParams*>(p->firstSlide->firstItem->entry.pattern);
         ASSERT_NE(block, nullptr);
         EXPECT_EQ(block->effect, 11);
         // Starts zeroed, so that fields the unpacking does not touch cannot hold stray values.
         // The effect is stored packed in two parameters and is compared after unpacking, which
         // keeps the checks independent of the bit layout.
         shwRotateEffect e{};
         e.packed[0] = static_cast<DWORD>(block->parameters[0]);
         e.packed[1] = static_cast<DWORD>(block->parameters[1]);
         shwNormalizeEffect(&e, 6);
         EXPECT_EQ(e.motionCode, 0x102) << "grow from the top";
         // The axis mask is 4, which is Z alone, so the 90 is kept and the 30 given for X is
         // dropped.
         EXPECT_EQ(e.pivot, 4) << "the right side";
         EXPECT_EQ((std::vector<LONG>{e.rotationX, e.rotationY, e.rotationZ}), (std::vector<LONG>{0, 0, 90}))
             << "only the axes of the mask turn";
         // BYWX 5 is 4 + 1, the bits for Z and X, hence 1, 0, 1.
         EXPECT_EQ((std::vector<LONG>{e.orderX, e.orderY, e.orderZ}), (std::vector<LONG>{1, 0, 1}));
       }},
      {"button bevel",
       head + "DCDC{SLSL{ITIT{SHTY 16 BUTN{BYTY 3 BYSH 1 LOD1 0x20000}}}} END",
       [](qxPresentation* p, const auto&) {
         const auto* bevel = static_cast<const qxBevel*>(p->firstSlide->firstItem->button);
         ASSERT_NE(bevel, nullptr);
         EXPECT_EQ(bevel->kind, 3);
         EXPECT_EQ(bevel->flags, 1);
         // The digit in the tag is the index: LOD1 fills the length of width 1, as SHD0 in the
         // presentation case fills the value of width 0.
         EXPECT_EQ(bevel->widths[1].length, 0x20000);
       }},
      {"sound item",
       head + "DCDC{SLSL{SNSS{BYMI 25 BYTI 50 BYTO 75 BYMO 100 BLBS 1 LONS 5}}} END",
       [](qxPresentation* p, const auto&) {
         const qxItem* item = p->firstSlide->firstItem;
         // The same percentages as for other items: 25 of 32000 is 8000, and so on in steps of
         // 8000.
         EXPECT_EQ((std::vector<LONG>{item->entry.start, item->entry.end, item->exit.start, item->exit.end}),
                   (std::vector<LONG>{8000, 16000, 24000, 32000}));
         // Read as -5 (across five slides); the fix-up after the load copies
         // it onto the slides that follow (none here) and leaves a count of 1.
         EXPECT_EQ(item->file.soundValue, 1);
         // With no slides to follow, the fix-up must not leave a copy behind on this one either.
         EXPECT_EQ(item->next, nullptr);
       }},
  };
  for (const ReadOnlyCase& c : cases) {
    // A new recorder for each row, so that the calls of one row are not seen by the next.
    RecordingConverters converters;
    spInstallConverters(&converters);
    qxPresentation* p = nullptr;
    const LONG r = loadPresentation(c.text, &p);
    // Taken out before the first ASSERT. The recorder lives on this loop's stack, and an early
    // return with it still installed would leave the loader a pointer to a dead object.
    spInstallConverters(nullptr);
    PresentationPtr owner(p);
    // The checks follow p without testing it for null, so a failed load has to stop the test here.
    ASSERT_EQ(r, 0) << c.record;
    // The checks are lambdas that do not know their row; the trace adds the record's name to their
    // failure messages.
    SCOPED_TRACE(c.record);
    c.check(p, converters.calls);
  }
}

// Presentations read in turn from one block: each is known by its own
// length, not by an alias the one before it left behind.
TEST_F(Load, AMemoryFilesAliasGoesWithItsPresentation) {
  const Bytes longer = qsd::Assemble("KTND{LO 0x40000} DCDC{STNM \"A talk with a longer name\" SLSL{}} END");
  const Bytes shorter = qsd::Assemble("KTND{LO 0x40000} DCDC{STNM \"Talk\" SLSL{}} END");
  // The lengths have to differ, or a stale alias could not be told from a new one. It also
  // guarantees that both files fit into the block.
  ASSERT_LT(shorter.size(), longer.size());
  Bytes block(longer.size());
  for (const Bytes* bytes : {&longer, &shorter}) {
    // Both files start at the same address. The shorter one leaves the tail of the longer behind
    // it, so the length passed on the next line is what marks its end.
    std::copy(bytes->begin(), bytes->end(), block.begin());
    const LONG in = bxOpenMemFileEx(block.data(), BXF_MEMPTR, static_cast<LONG>(bytes->size()));
    qxPresentation* p = nullptr;
    ASSERT_EQ(spLoadPresentationFile(in, "", "", spTag("DCDC"), &p), 0);
    // Disposed of at the end of each pass, before the next file is read from the block; that is
    // the step which has to let go of the alias.
    const PresentationPtr loaded(p);
    bxClose(in, nullptr);
    // Looked up after the file has been closed, so the alias must live as long as the presentation
    // and not as long as the open file.
    const flbFileAlias* alias = flbFindAlias(p->file.media.fileAlias);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->memoryLength, static_cast<LONG>(bytes->size()));
  }
}

}  // namespace spload_test
