// The text, effect and interaction slots of the import service table, and
// deflated metafile media.
#include <gtest/gtest.h>
#include <qndul50/streams.h>

#include <cstring>
#include <string>
#include <vector>

#include "impmain/impmain.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "pictimp/import_builder.h"
#include "render/outline.h"
#include "services/services.h"
#include "spfile/save_index.h"
#include "spload/transitions.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

// Calls the service table's text, effect, interaction, sound, scheme and media slots and reads the
// engine's own structures to see what was stored. The fixture binds the table to a new
// presentation and makes a slide, and many calls then act on whatever is current: a null item
// means the item added last, a null page the current page. Text calls work on an instance, in part
// through its selection, so a range is selected before it is formatted. Plug-in units are
// converted on the way in, points to 65536ths of an inch and positions counted from 0 to positions
// counted from 1. Texts stay with the test until an item takes them over.
const LONG kItemBox[4] = {0, 0, 2 * 65536, 65536};

// Fixture for the text and effect slots. It records the texts it makes so that a test can free
// those that were not given to an item.
class ImportTextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = objNewPresentation();
    impBuildServices(&table, p);
    ASSERT_NE(table.impNewSlide("One", nullptr, nullptr, nullptr), nullptr);
  }
  void TearDown() override {
    objDisposePresentation(p);
    EngineTest::TearDown();
  }
  // Makes an instance whose layout is still deferred. It belongs to the test, which frees it
  // through impFreeText or hands it to an item and drops it from the list.
  qxObject* Text(const char* contents) {
    qxObject* instance = table.impNewTextWith(contents, 0, 0, 1);
    texts.push_back(instance);
    return instance;
  }
  // The instance's format at a plug-in position.
  static tx::CharFormat FormatAt(qxObject* instance, LONG position) {
    tx::CharFormat format;
    // The engine counts characters from 1 and plug-ins from 0, hence the + 1.
    txGetFormatAt(instance, position + 1, 0, &format, nullptr);
    return format;
  }
  // Finds the style through the character format at the position, so it shows the style in force
  // there. Read it again after a change instead of holding on to the pointer.
  static const tx::Style* ParagraphStyle(qxObject* instance, LONG position) {
    return txGetStyle(instance, FormatAt(instance, position).style);
  }
  // Adds a kind 1 item, which becomes the current one; effect calls with a null item then apply to
  // it.
  qxItem* Item() { return reinterpret_cast<qxItem*>(table.impAddItem(kItemBox, 1, 0, nullptr, nullptr, 0)); }
  std::vector<qxObject*> texts;
  qxPresentation* p = nullptr;
  qxImportServices table{};
};

TEST_F(ImportTextTest, NewTextsAreDeferredUntilFinishedAndTakeTheirFlags) {
  qxObject* instance = Text("Hello");
  tx::qxTextInstance* t = tx::AsInstance(instance);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->displayFlags, 0x74u);
  EXPECT_EQ(t->layoutFlags, 0x41u);
  EXPECT_EQ(table.impSetTextWrap(instance, 0), instance);
  // Wrapping is bit 0x40: 0x74 without it is 0x34, and the other display bits are untouched.
  EXPECT_EQ(t->displayFlags, 0x34u);
  table.impSetTextWrap(instance, 1);
  EXPECT_EQ(t->displayFlags, 0x74u);
  table.impSetTextAnchorFlags(instance, 1);
  EXPECT_EQ(t->anchoring & 0x0A, 0x0Au);
  table.impSetTextAnchorFlags(instance, 0);
  EXPECT_EQ(t->anchoring & 0x0A, 0u);
  const struct {
    LONG flags;
    DWORD anchoring;
    LONG alignment;
  } alignments[] = {{0, 7, 1}, {1 | 32, 3, 3}, {2 | 64, 15, 2}, {3 | 96, 11, 4}, {128, 13, 1}, {160, 9, 1}, {192, 0, 1}};
  // The flags hold two fields. The low two bits pick the paragraph alignment (0, 1, 2, 3 become 1,
  // 3, 2, 4) and the multiples of 32 pick the anchoring, which is replaced as a whole: 1 | 32
  // gives alignment 3 and anchoring 3.
  for (const auto& a : alignments) {
    SCOPED_TRACE(a.flags);
    EXPECT_EQ(table.impSetTextAlignment(instance, a.flags), 0);
    EXPECT_EQ(t->anchoring, a.anchoring);
    EXPECT_EQ(ParagraphStyle(instance, 0)->alignment & 7, a.alignment);
  }
  // Ends the deferral: both layout bits that were set when the text was made are cleared.
  table.impFinishText(instance);
  EXPECT_EQ(t->layoutFlags & 0x41, 0u);
  for (qxObject* text : texts) table.impFreeText(text);
}

TEST_F(ImportTextTest, ImportedTextStartsWithoutStyleBitsAndTighterSpacing) {
  // No text has been made at this point, so the values come from setting up the import and sit in
  // the presentation's shared styles.
  for (LONG n = 1; n <= 10; ++n) {
    const tx::Style* s = txGetStyleByNumber(p->textContext, n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format.attrs, 0) << n;
    EXPECT_EQ(s->bulletFormat.attrs, 0) << n;
    EXPECT_EQ(s->charSpacing, 98) << n;
  }
}

TEST_F(ImportTextTest, StyleTargetsAndTheirCodes) {
  qxObject* instance = Text("Body");
  // Target 0 is the text's style 5. The calls below edit it in place, so this pointer sees each
  // change.
  tx::Style* body = txGetStyleByNumber(instance, 5);
  ASSERT_NE(body, nullptr);
  const LONG stamp = body->stamp;
  table.impSetStyleSize(instance, 0, 0, 12 * 65536);
  // Sizes arrive as 16.16 points and are kept in sixteenths of a point: 12 * 16 = 192.
  EXPECT_EQ(body->format.size, 192);
  EXPECT_NE(body->defines & 2, 0);
  EXPECT_EQ(body->stamp, stamp + 837);
  // A negative size is relative to the present one: -50 takes 192 to 96.
  table.impSetStyleSize(instance, 0, 0, -50);
  EXPECT_EQ(body->format.size, 96);
  // Bold and underline stay, shadow and emboss move, other bits go.
  table.impSetStyleBits(instance, 0, 0x0215 | 0x1000, 0);
  // 0x01 and 0x04 stay, 0x10 becomes 0x80, 0x200 becomes 0x40 and 0x1000 is dropped.
  EXPECT_EQ(body->format.attrs, 0x05 | 0x80 | 0x40);
  // The last argument picks the bullet's format instead of the text's; the same shadow bit turns
  // into 0x80 there.
  table.impSetStyleBits(instance, 0, 0x10, 1);
  EXPECT_EQ(body->bulletFormat.attrs, 0x80);
  table.impSetStyleLineSpacing(instance, 0, -20);
  // A signed value is a change from 100 percent: -20 gives 80, and 20 would give 120.
  EXPECT_EQ(body->lineSpacing, 80);
  EXPECT_EQ(table.impSetStyleIndent(instance, 0, 0, 36), 0);
  // 36 points are half an inch, 36 * 65536 / 72 = 32768. The first-line indent moves along with
  // the left one.
  EXPECT_EQ(body->leftIndent, 32768);
  EXPECT_EQ(body->firstIndent, 32768);
  // An indent kind that does not exist is reported through the result, 5 here, instead of 0.
  EXPECT_EQ(table.impSetStyleIndent(instance, 0, 7, 36), 5);
  table.impSetStyleBullet(instance, 0, 0x1A7);
  // Just the low byte of the character is kept: 0x1A7 becomes 0xA7.
  EXPECT_EQ(body->bullet, 0xA7);

  // Targets 20 to 29 are the presentation's styles 1 to 10; others do nothing.
  tx::Style* title = txGetStyleByNumber(p->textContext, 1);
  table.impSetStyleAlignment(p->defaultText, 20, 2);
  EXPECT_EQ(title->alignment & 7, 2);
  // A whole copy is compared, so a change to any field through the unknown target 7 would show.
  const tx::Style before = *body;
  table.impSetStyleParaSpacing(instance, 7, 50);
  EXPECT_EQ(*body, before);
  const qxImportColor red{255, 0, 0, 0};
  table.impSetStyleColor(instance, 0, 0, &red);
  EXPECT_NE(body->defines & 8, 0);
  for (qxObject* text : texts) table.impFreeText(text);
}

TEST_F(ImportTextTest, SelectionAttributesAndTabs) {
  qxObject* instance = Text("Alpha beta");
  table.impSelectText(instance, 0, 4);
  table.impSetTextStyleBits(instance, 0x0201);
  EXPECT_EQ(FormatAt(instance, 0).attrs, 0x41);
  // Position 7 lies in "beta", outside the selected range, and keeps its plain format.
  EXPECT_EQ(FormatAt(instance, 7).attrs, 0);
  // Without a window colour the spacing goes in at the caret and the range stays selected.
  tx::AsContext(p->textContext)->windowColor = 0;
  EXPECT_EQ(table.impSetTextLineSpacing(instance, 20), 0);
  EXPECT_EQ(ParagraphStyle(instance, 0)->lineSpacing, 120);
  txSelection kept{};
  EXPECT_TRUE(txGetSelection(instance, &kept));
  // The plug-in range 0 to 4 reads back as 1 to 5 in engine positions.
  EXPECT_EQ(kept.start, 1);
  EXPECT_EQ(kept.end, 5);
  EXPECT_EQ(table.impSetTextIndent(instance, 0, 0, 1, 72), 0);
  // Indent kind 1 is the right one; 72 points are one inch, 65536.
  EXPECT_EQ(ParagraphStyle(instance, 0)->rightIndent, 65536);

  const qxImportTab tabs[] = {{1, 72}, {2, 144}, {3, 36}, {9, 18}};
  // Tab kinds are translated as well as sorted: 1 becomes 4, 2 and 3 stay, and the unknown 9 falls
  // back to 1. The last tab given, at 18 points, therefore comes first, at 16384.
  table.impSetTextTabs(instance, tabs, 4);
  const auto* t = tx::AsInstance(instance);
  ASSERT_EQ(t->tabs.size(), 4u);
  // In order of position.
  const BYTE kinds[] = {1, 3, 4, 2};
  const LONG positions[] = {16384, 32768, 65536, 131072};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t->tabs[i].kind, kinds[i]) << i;
    EXPECT_EQ(t->tabs[i].position, positions[i]) << i;
  }
  EXPECT_EQ(table.impSetTextFont(instance, "Quendar Sans", 0, 0, 0), 0);
  EXPECT_EQ(FormatAt(instance, 0).font, txFindFont(instance, "Quendar Sans"));
  for (qxObject* text : texts) table.impFreeText(text);
}

TEST_F(ImportTextTest, StylesOutlineLevelsRangeInteractionsAndDocumentFonts) {
  qxObject* instance = Text("One\rTwo");
  // The text has seven characters and its second paragraph starts at 4, after the return, so 0 to
  // 6 touches both paragraphs.
  table.impSelectText(instance, 0, 6);
  table.impApplyTextStyle(instance, 1);
  // Targets count on from style 5, so target 1 is style 6.
  EXPECT_EQ(ParagraphStyle(instance, 0)->number, 6);
  EXPECT_EQ(ParagraphStyle(instance, 5)->number, 6);
  EXPECT_EQ(table.impGetTextOutlineLevel(instance), ParagraphStyle(instance, 0)->level);
  table.impSelectText(instance, 4, 6);
  table.impApplyTextStyle(instance, 20);
  table.impSelectText(instance, 0, 6);
  // The selection now spans paragraphs of two different styles, and the outline level given back
  // is 0.
  EXPECT_EQ(table.impGetTextOutlineLevel(instance), 0);

  // A range interaction goes to the text of the current item only.
  const qxImportInteraction next{1, 0, 0, 0, 0, nullptr};
  // The text is not in an item yet, so this call has to leave no trace; the empty list below shows
  // it.
  table.impSetTextInteraction(instance, &next);
  qxItem* item = reinterpret_cast<qxItem*>(table.impAddItem(kItemBox, 8, 0, nullptr, instance, 0));
  ASSERT_NE(item, nullptr);
  // The item owns the text from here on, so it must not be freed a second time through the list.
  texts.clear();
  EXPECT_EQ(objRangeInteractions(item->text).size(), 0u);
  table.impSelectText(instance, 0, 2);
  table.impSetTextInteraction(instance, &next);
  const auto ranges = objRangeInteractions(item->text);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0]->targetFlags & 0x3F, 1);

  // A face the document carries joins the font table; data that is no font leaves it unavailable.
  const char data[64] = {};
  table.impAddDocumentFont(data, sizeof data, "Quendar Carried");
  const auto* context = tx::AsContext(p->textContext);
  const LONG index = txFindFont(p->textContext, "Quendar Carried");
  ASSERT_GT(index, 0);
  // txFindFont counts fonts from 1, while the table is indexed from 0.
  const tx::FontEntry& entry = context->fonts[static_cast<size_t>(index - 1)];
  EXPECT_EQ(entry.embedding, 1);
  EXPECT_EQ(entry.available, 0);
  const size_t fonts = context->fonts.size();
  table.impAddDocumentFont(data, sizeof data, "Quendar Carried");
  // A face with a name already in the table is not entered twice.
  EXPECT_EQ(context->fonts.size(), fonts);
}

TEST_F(ImportTextTest, RulerListsTheIndentsTheLineAndTheTabs) {
  qxObject* instance = Text("Ruled");
  table.impSetTextIndent(instance, 0, 0, 0, 36);
  table.impSetTextIndent(instance, 0, 0, 2, 18);
  const qxImportTab tabs[] = {{2, 72}, {3, 144}};
  table.impSetTextTabs(instance, tabs, 2);
  arrArray list{};
  // The result counts pairs of position and code, so 5 means ten numbers: two indents, the line
  // and two tabs.
  ASSERT_EQ(txGetRulerList(instance, &list), 5);
  const auto* marks = static_cast<const LONG*>(list.elements);
  // The line's position is taken from the list itself, so for that entry just the code 7 is
  // compared. The other positions are points * 65536 / 72, as in 18 points = 16384.
  const std::vector<LONG> expected = {32768, 5, 16384, 6, marks[4], 7, 65536, 2, 131072, 3};
  EXPECT_EQ(std::vector<LONG>(marks, marks + 10), expected);
  // The list's storage belongs to the caller and is freed here.
  arrFree(&list);
  EXPECT_EQ(txGetRulerList(nullptr, &list), 0);
  EXPECT_EQ(txGetRulerList(instance, nullptr), 0);
  for (qxObject* text : texts) table.impFreeText(text);
}

TEST_F(ImportTextTest, BuildOrderNumbersAndStepTimes) {
  qxImportEffect effect{};
  effect.kind = 1;
  std::vector<qxItem*> items;
  // One more than 32 items, so that numbering is seen to run on past 32.
  for (int i = 0; i < 33; ++i) {
    items.push_back(Item());
    ASSERT_EQ(table.impSetItemEffect(nullptr, &effect, 0, nullptr), 0);
  }
  EXPECT_EQ(items[0]->buildOrder, 1);
  EXPECT_EQ(items[31]->buildOrder, 32);
  EXPECT_EQ(items[32]->buildOrder, 33);
  EXPECT_EQ(items[0]->effectFlags & 0x11, 0x11);

  const struct {
    LONG kind;
    LONG unit;
    LONG given;
    WORD step;
  } steps[] = {{1, 2, 0, 200}, {1, 3, 0, 100}, {1, 1, 0, 600}, {0, 2, 0, 1000}, {1, 2, 250, 250}};
  // With no time given the default depends on both fields: kind 1 takes 600, 200 or 100 for units
  // 1, 2 and 3, and kind 0 takes 1000. A time other than 0 wins, as with 250.
  for (const auto& s : steps) {
    qxImportEffect e{};
    e.kind = s.kind;
    e.params[1] = s.unit;
    e.stepTime = s.given;
    e.code = 5;
    qxItem* item = Item();
    ASSERT_EQ(table.impSetItemEffect(nullptr, &e, 0, nullptr), 0);
    EXPECT_EQ(item->stepTime, s.step) << s.kind << " " << s.unit;
  }

  // Delays, switches and the exit side, which takes no build order number.
  qxImportEffect leave{};
  leave.code = 3;
  leave.delay = 0x12345;
  leave.switch2 = 1;
  qxItem* item = Item();
  // The third argument picks the side, 0 for entry and 1 for exit. The exit side sets its own flag
  // bits and fills exit.pattern, leaving the entry side empty.
  ASSERT_EQ(table.impSetItemEffect(nullptr, &leave, 1, nullptr), 0);
  EXPECT_EQ(item->effectFlags, 0x10 | 0x40 | 0x02);
  // The delay is cut to 16 bits: 0x12345 is stored as 0x2345.
  EXPECT_EQ(item->buildDelay, 0x2345);
  EXPECT_EQ(item->buildOrder, 0);
  const auto* block = static_cast<const qxTransitionParams*>(item->exit.pattern);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->effect, 3);
  EXPECT_EQ(item->entry.pattern, nullptr);
  // With neither an effect nor an interaction there is nothing to set, and the call answers 2200.
  EXPECT_EQ(table.impSetItemEffect(nullptr, nullptr, 0, nullptr), 2200);
}

TEST_F(ImportTextTest, MotionPathsAndTheNextItemsEffect) {
  qxItem* first = Item();
  qxItem* second = Item();
  qxImportEffect e{};
  e.code = 4;
  // Goes through the items in the order they were added, one per call, so the first gets this
  // effect although the second is the current item.
  table.impSetNextItemEffect(&e);
  EXPECT_NE(first->entry.pattern, nullptr);
  EXPECT_EQ(second->entry.pattern, nullptr);
  e.motionPath = 1;
  e.pathKind = 9;
  table.impSetNextItemEffect(&e);
  ASSERT_NE(second->entry.pattern, nullptr);
  // Path kind 9 gives no outline, yet the effect itself is still set on the item.
  EXPECT_EQ(second->entry.outlines[0], nullptr);

  e.pathKind = 1;
  ASSERT_EQ(table.impSetItemEffect(reinterpret_cast<qxObject*>(first), &e, 0, nullptr), 0);
  const auto* path = static_cast<const qxShapeOutline*>(first->entry.outlines[0]);
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->count, 2);
  const RECT& b = first->bounds.unscaled;
  // The second of the two points is the middle of the item's unscaled box, so the motion ends
  // where the item stands.
  EXPECT_EQ(path->points[1].x, (b.left + b.right) / 2);
  EXPECT_EQ(path->points[1].y, (b.top + b.bottom) / 2);
  EXPECT_NE(first->entry.flags & 0x200, 0u);
  EXPECT_NE(first->exit.flags & 0x200, 0u);
  ASSERT_NE(first->exit.outlines[0], nullptr);
  // Each side has an outline of its own, so changing or freeing one leaves the other intact.
  EXPECT_NE(first->exit.outlines[0], first->entry.outlines[0]);
  const auto* entry = static_cast<const qxFillExtra*>(first->entry.extra);
  const auto* exit = static_cast<const qxFillExtra*>(first->exit.extra);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(entry->pathStart, 0);
  // Path positions are 16.16 percentages: 0x640000 is 100 * 65536. The entry side runs from 0 to
  // 100 and the exit side starts at 100.
  EXPECT_EQ(entry->pathEnd, 0x640000);
  EXPECT_EQ(exit->pathStart, 0x640000);
}

TEST_F(ImportTextTest, InteractionsFromRecords) {
  const std::string launch = "tools/viewer.bin --page 3 notes.txt";
  const struct {
    LONG action;
    LONG target;
    BYTE flow;
    BYTE act;
  } cases[] = {{1, 0, 1, 0}, {5, 0, 8, 0}, {6, 0, 5, 0}, {7, 4, 6, 0}, {13, 2, 25, 0}, {12, 0, 0, 3}, {3 | 0x200, 0, 3, 6}};
  // Each action fills a flow command, an action on an item, or both: 12 gives just the second, and
  // 3 | 0x200 gives flow 3 together with act 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    qxItem* item = Item();
    const qxImportInteraction record{c.action, c.target, 7, 0, 0, nullptr};
    ASSERT_EQ(table.impSetItemEffect(nullptr, nullptr, 0, &record), 0);
    const qxInteraction* it = item->interaction;
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->targetFlags & 0x3F, c.flow);
    EXPECT_EQ(it->secondFlags & 0x3F, c.act);
    if (c.target != 0) {
      // The slot is a pointer but holds the plain target number here, so it must not be followed
      // as a page.
      EXPECT_EQ(reinterpret_cast<LONG_PTR>(it->pageTargets[0]), c.target);
    }
    if (c.act != 0) {
      // An action on an item is aimed at the item that carries the interaction.
      EXPECT_EQ(it->itemTargets[0], item);
    }
    EXPECT_EQ(it->oneByte & 3, 3);
  }
  // A launch keeps the program apart from what is handed to it.
  qxItem* item = Item();
  const qxImportInteraction run{10 | 0x400, 0, 0, 0, 0, launch.c_str()};
  ASSERT_EQ(table.impSetItemEffect(nullptr, nullptr, 0, &run), 0);
  const qxInteraction* it = item->interaction;
  EXPECT_EQ(it->secondFlags & 0x3F, 8);
  ASSERT_NE(it->text, nullptr);
  EXPECT_STREQ(it->text, "tools/viewer.bin");
  // The line is split at its first space: the program stands at the start of the buffer and the
  // rest at the fixed offset 260.
  EXPECT_STREQ(it->text + 260, "--page 3 notes.txt");
  EXPECT_EQ(it->oneByte & 3, 2);
  const qxImportInteraction web{9, 0, 0, 0, 0, "http://example.org/"};
  // Replaces the launch on the same item, so the interaction is read from the item again.
  ASSERT_EQ(table.impSetItemEffect(nullptr, nullptr, 0, &web), 0);
  EXPECT_STREQ(static_cast<const CHAR*>(item->interaction->media.data), "http://example.org/");
  // An interaction asked for by the effect plays on the build step.
  qxImportEffect onStep{};
  onStep.interactionOnStep = 1;
  // No interaction record is passed: the effect's own switch changes the trigger of the one the
  // item already has.
  ASSERT_EQ(table.impSetItemEffect(nullptr, &onStep, 0, nullptr), 0);
  EXPECT_EQ(item->interaction->one & 0x1F, 4);
}

TEST_F(ImportTextTest, TransitionAndEffectSoundsAndTheWindowColour) {
  auto* sound = objNewResource(type_code::kSound);
  objAddResource(p, sound);
  // Plug-in sound numbers are one less than the save id: the 3 passed below finds the sound saved
  // as 4.
  spSetResourceSaveId(sound, 4);
  table.impSetPageTransition(12, 1, 2, 3, 3);
  qxPage* page = p->firstSlide;
  EXPECT_EQ(page->code, 12);
  EXPECT_EQ(page->values[3], 3);
  ASSERT_NE(page->lastItem, nullptr);
  EXPECT_EQ(page->lastItem->type & 0xFF, 64u);
  EXPECT_EQ(page->lastItem->sound, sound);
  EXPECT_EQ(page->lastItem->file.soundSwitches[1], 1);
  const qxItem* before = page->lastItem;
  table.impSetPageTransition(12, 1, 2, 3, -1);
  // -1 asks for no sound, so no further sound item is added to the page.
  EXPECT_EQ(page->lastItem, before);

  qxItem* item = Item();
  qxImportEffect e{};
  e.code = 2;
  e.soundId = 3;
  ASSERT_EQ(table.impSetItemEffect(nullptr, &e, 0, nullptr), 0);
  ASSERT_NE(item->linkedItem, nullptr);
  EXPECT_EQ(item->linkedItem->sound, sound);
  // The item and its sound item point at each other, so removing one means clearing the link in
  // the other.
  EXPECT_EQ(item->linkedItem->linkedItem, item);

  qxImportDocInfo info{};
  info.windowColor = 0x123456;
  table.impSetDocumentInfo(&info);
  EXPECT_EQ(tx::AsContext(p->textContext)->windowColor, 0x123456u);
  qxImportDocInfo back{};
  // A starting value other than 0 shows that the call writes the field; it gives back 0, not the
  // colour set above.
  back.windowColor = 9;
  table.impGetDocumentInfo(&back);
  const LONG written = back.windowColor;
  EXPECT_EQ(written, 0);
}

TEST_F(ImportTextTest, ASlidesOwnSchemeStartsFromItsMasters) {
  auto* master = reinterpret_cast<qxPage*>(table.impNewMaster("Title", nullptr, nullptr));
  ASSERT_NE(master, nullptr);
  const qxImportScheme masterScheme{"Master", {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007, 0x000008}};
  ASSERT_EQ(table.impSetPageColorScheme(reinterpret_cast<qxObject*>(master), &masterScheme), 0);
  // Entry 20 is outside the eight colours a record can name, so it is set by hand to trace where
  // the slide's copy comes from.
  master->scheme->colors[20] = qxColor{9, 9, 9, 0};
  auto* slide = reinterpret_cast<qxPage*>(table.impNewSlide("On master", reinterpret_cast<qxObject*>(master), nullptr, nullptr));
  ASSERT_NE(slide, nullptr);
  const qxImportScheme own{"Own", {0x0000FF, 0, 0, 0, 0, 0, 0, 0}};
  // A null page stands for the current one, which is the slide just made and not the master.
  ASSERT_EQ(table.impSetPageColorScheme(nullptr, &own), 0);
  ASSERT_NE(slide->scheme, nullptr);
  ASSERT_NE(slide->scheme, master->scheme);
  EXPECT_STREQ(slide->scheme->name, "Own");
  // Colours are packed with red in the low byte, so 0x0000FF is full red.
  EXPECT_EQ(slide->scheme->colors[4].red, 255);   // entry 5 is plug-in colour 0
  EXPECT_EQ(slide->scheme->colors[20].red, 9);    // entries the record does not name come from the master
}

TEST_F(ImportTextTest, DeflatedMetafileMediaAreLocatedBehindTheirHeader) {
  const struct {
    DWORD plain;
    LONG result;
  } cases[] = {{5000, 0}, {0, 2200}, {0x7FFFFFFF, 2200}, {200 * 1032, 2200}};
  // The 200 bytes begin with a 52-byte header, leaving 148 of data. Deflate expands by at most
  // about 1032 to 1, so 5000 is plausible, while 200 * 1032 = 206400 exceeds the 152736 that 148
  // bytes can yield. Zero and 0x7FFFFFFF are refused too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    std::vector<BYTE> bytes(300, 0x55);
    // The unpacked size sits 16 bytes into the header, low byte first, and the header starts at 40
    // in the stream.
    for (int i = 0; i < 4; ++i) bytes[40 + 16 + i] = static_cast<BYTE>(c.plain >> (8 * i));
    const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    ASSERT_NE(stream, -1);
    qxImportMedia media{4, stream, 40, 200, 30, 20, 2, "Chart"};
    EXPECT_EQ(table.impAddMedia(&media), c.result);
    // The stream's position is put back whether the media is taken or refused, so the caller can
    // go on reading.
    EXPECT_EQ(bxGetPos(stream), 0);
    // A record that is taken has its kind changed from 4 to 3; a refused one is left as it was.
    EXPECT_EQ(media.kind, c.result == 0 ? 3 : 4);
    if (c.result == 0) {
      // The new picture is at the end of the list, hence the walk from the first one.
      qxMediaResource* last = p->firstPicture;
      while (last->next != nullptr) last = last->next;
      const auto* picture = reinterpret_cast<const qxPicture*>(last);
      // The data begins behind the header, at 40 + 52 = 92; the size kept next to it is the
      // unpacked one.
      EXPECT_EQ(picture->state.filePosition, 92);
      EXPECT_EQ(picture->state.size, 5000);
      EXPECT_EQ(picture->state.compression, 2);
      EXPECT_EQ(picture->frame.right, 30);
    }
    // Closed on each pass, before the bytes it reads from go out of scope.
    bxClose(stream, nullptr);
  }
}

}  // namespace
