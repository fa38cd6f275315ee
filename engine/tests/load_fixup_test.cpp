#include "objects/load_fixup.h"

#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include "model/timeline.h"
#include "ole/ole.h"
#include "tests/text_items_fixture.h"

namespace {

qxPage* NewPage(qxObject* presentation, DWORD type) {
  qxObject* added = nullptr;
  EXPECT_EQ(qxAddNewObject(presentation, nullptr, type, &added), qxOK);
  return reinterpret_cast<qxPage*>(added);
}

class LoadFixupTest : public TextItemsTest {
 protected:
  qxPage* AddPage(DWORD type) { return NewPage(presentation, type); }
  static LONG Count(const qxPage* page, BYTE kind) {
    LONG n = 0;
    for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      n += (item->type & 0xFF) == kind ? 1 : 0;
    }
    return n;
  }
  static BYTE Kind(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
  tx::qxTextContext* Context() const { return tx::AsContext(p->textContext); }
  static std::vector<LONG> Span(const qxItem* item) {
    const qxSpan s = objGetItemSpan(item);
    return {s.entryStart, s.entryEnd, s.exitStart, s.exitEnd};
  }
};

// Placeholder texts whose paragraphs have the styles and sizes given.
class LoadFixupStylesTest : public LoadFixupTest {
 protected:
  qxItem* Placeholder(qxPage* on, WORD kind, const std::string& content, std::vector<std::pair<LONG, LONG>> formats) {
    qxItem* item = AddText(content, kind);
    objUnlinkItem(item, FALSE);
    objLinkItem(on, item, kInsertLast, nullptr);
    item->page = on;
    item->frame.unscaled = item->bounds.unscaled = {0, 0, 600, 200};
    qxObject* instance = item->text->instance;
    for (size_t i = 0; i < formats.size(); ++i) {
      const LONG paragraph = static_cast<LONG>(i);
      SetParagraphStyle(item, paragraph, formats[i].first);
      std::string text;
      EXPECT_TRUE(txGetParagraphText(instance, paragraph, &text, nullptr));
      EXPECT_TRUE(txSelectRange(instance, paragraph, 0, paragraph, static_cast<LONG>(text.size())));
      EXPECT_TRUE(txSetFontSize(instance, formats[i].second));
    }
    txSetSelection(instance, 1, 1, 0);
    return item;
  }
};

TEST_F(LoadFixupTest, OleItemsWithoutTheirDataBecomePictures) {
  qxItem* empty = AddItem(type_code::kItemClass | item_kind::kOle);
  if (empty->oleRecord == nullptr) {
    ASSERT_NE(objNewOleRecord(empty), nullptr);
  }
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(Kind(empty), item_kind::kPicture);
  EXPECT_EQ(empty->oleRecord, nullptr);
}

// Repeat -2 reaches the next two slides; -5 stops where the slides run out.
TEST_F(LoadFixupTest, SoundsAcrossSlidesAreCopiedOntoTheFollowingSlides) {
  qxPage* second = AddPage(type_code::kSlide);
  qxPage* third = AddPage(type_code::kSlide);
  qxPage* fourth = AddPage(type_code::kSlide);
  qxItem* sound = AddItem(type_code::kItemClass | item_kind::kSound);
  sound->file.soundValue = -2;
  qxItem* late = AddItem(type_code::kItemClass | item_kind::kSound, third);
  late->file.soundValue = -5;
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(sound->file.soundValue, 1);
  EXPECT_EQ(late->file.soundValue, 1);
  EXPECT_EQ(Count(page, item_kind::kSound), 1);
  EXPECT_EQ(Count(second, item_kind::kSound), 1);
  EXPECT_EQ(Count(third, item_kind::kSound), 2);
  EXPECT_EQ(Count(fourth, item_kind::kSound), 1);
  EXPECT_EQ(third->lastItem->page, third);
  EXPECT_EQ(third->lastItem->file.soundValue, 1);
}

TEST_F(LoadFixupTest, PlaceholderKindsStayOnlyOnMastersWhoseEmptyPlaceholdersGetPrompts) {
  qxPage* master = AddPage(type_code::kMaster);
  qxItem* onSlide = AddText("Agenda", 3);
  qxItem* title = AddItem(type_code::kItemClass | item_kind::kText, master);
  title->placeholderKind = 2;
  title->frame.unscaled = {0, 0, 400, 40};
  qxItem* body = AddText("kept", 3);
  objUnlinkItem(body, FALSE);
  objLinkItem(master, body, kInsertLast, nullptr);
  body->page = master;
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(onSlide->placeholderKind, 0);
  EXPECT_EQ(Chars(onSlide), "Agenda");
  EXPECT_EQ(title->placeholderKind, 2);
  EXPECT_EQ(Chars(title), "Type Slide Title Here");
  EXPECT_EQ(Chars(body), "kept");
}

// An older file's slide without its master's title gets one holding a blank;
// a slide that has one keeps it alone, and an ordinary load adds none.
TEST_F(LoadFixupTest, OlderSlidesGetTheirMastersTitle) {
  qxPage* master = AddPage(type_code::kMaster);
  qxItem* title = AddItem(type_code::kItemClass | item_kind::kText, master);
  title->placeholderKind = 2;
  txSelectAll(title->text->instance);
  ASSERT_EQ(txReplaceSelection(title->text->instance, "Type Slide Title Here"), 21);
  qxPage* second = AddPage(type_code::kSlide);
  page->master = second->master = master;
  qxItem* own = AddItem(type_code::kItemClass | item_kind::kText, second);
  own->masterItem = title;

  spConvertPresentation(p, FALSE, FALSE);
  EXPECT_EQ(Count(page, item_kind::kText), 0);

  spConvertPresentation(p, TRUE, FALSE);
  ASSERT_EQ(Count(page, item_kind::kText), 1);
  EXPECT_EQ(page->firstItem->masterItem, title);
  EXPECT_EQ(page->firstItem->placeholderKind, 0);
  EXPECT_EQ(Chars(page->firstItem), " ");
  EXPECT_EQ(Count(second, item_kind::kText), 1);
  EXPECT_EQ(p->fitToScreen, 0);
}

// Kinds that lose their frame get a one-unit pen, those that lose their
// shadow zero offsets (a text's offsets follow its lines, at least 910).
TEST_F(LoadFixupTest, OlderStylesAreNormalisedByKind) {
  struct Case {
    DWORD kind;
    WORD flags;
    SHORT pen;
    SHORT shadow;
  } cases[] = {{item_kind::kText, 0x04, 1, 910},
               {item_kind::kPicture, 0x01, 1, 0},
               {item_kind::kActor, 0x05, 1, 7},
               {item_kind::kRectangle, 0x06, 5, 7},
               {item_kind::kSound, 0x00, 1, 0}};
  std::vector<qxItem*> items;
  for (const Case& c : cases) {
    items.push_back(AddItem(type_code::kItemClass | c.kind));
    qxItemStyle* style = items.back()->style;
    style->flags = 0x06;
    style->groups[1].value = style->groups[2].value = 5;
    style->groups[3].value = style->groups[4].value = 7;
  }
  spConvertPresentation(p, TRUE, FALSE);
  for (size_t i = 0; i < items.size(); ++i) {
    const qxItemStyle* style = items[i]->style;
    EXPECT_EQ(style->flags, cases[i].flags) << cases[i].kind;
    EXPECT_EQ(style->groups[1].value, cases[i].pen) << cases[i].kind;
    EXPECT_EQ(style->groups[2].value, cases[i].pen) << cases[i].kind;
    EXPECT_EQ(style->groups[3].value, cases[i].shadow) << cases[i].kind;
    EXPECT_EQ(style->groups[4].value, cases[i].shadow) << cases[i].kind;
  }
}

TEST_F(LoadFixupTest, MembersWithInteractionsMakeTheirGroupsActive) {
  qxItem* group = AddItem(type_code::kItemClass | item_kind::kGroup);
  qxItem* plain = AddItem(type_code::kItemClass | item_kind::kGroup);
  qxItem* member = AddItem(type_code::kItemClass | item_kind::kRectangle);
  objUnlinkItem(member, FALSE);
  if (group->groupContents == nullptr) group->groupContents = objNewSlide();
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  member->parent = group;
  member->page = page;
  member->interaction = objNewInteraction();
  qxPage* second = AddPage(type_code::kSlide);
  spFixupLoaded(p, second);
  EXPECT_EQ(Kind(group), item_kind::kGroup);
  spFixupLoaded(p, page);
  EXPECT_EQ(Kind(group), item_kind::kGroup2);
  EXPECT_EQ(Kind(plain), item_kind::kGroup);
}

// An older file rebuilds the styles from the masters' placeholders: the
// title master's title gives 2 and its subtitle 3, the other master's title
// 4 and its body's two levels 5 and 6.
TEST_F(LoadFixupStylesTest, OlderFilesTakeTheirStylesFromTheMastersPlaceholders) {
  qxPage* titleMaster = AddPage(type_code::kMaster);
  Placeholder(titleMaster, 2, "Opening", {{2, 40 * 16}});
  qxItem* subtitle = Placeholder(titleMaster, 3, "By us", {{3, 28 * 16}});
  qxPage* bodyMaster = AddPage(type_code::kMaster);
  Placeholder(bodyMaster, 2, "Heading", {{4, 36 * 16}});
  Placeholder(bodyMaster, 3, "Point\nDetail", {{5, 24 * 16}, {6, 20 * 16}});
  // A font the text engine has cached for measuring goes when the default
  // text's optional memory is released.
  LOGFONTA face{};
  face.lfHeight = -20;
  lstrcpynA(face.lfFaceName, Context()->fonts[0].logfont.lfFaceName, LF_FACESIZE);
  const HFONT cached = txCachedFont(0, &face);
  ASSERT_NE(cached, 0u);
  // The default text's own copies of the styles lose their links to the
  // context's, which bringing them up to the context's styles renews.
  tx::qxTextInstance* defaultText = tx::AsInstance(p->defaultText);
  txSelectAll(p->defaultText);
  ASSERT_TRUE(txApplyCharFormat(p->defaultText, 0x8000, 10));
  ASSERT_FALSE(defaultText->ownStyles.empty());
  for (tx::Style& own : defaultText->ownStyles) own.demote = own.promote = 99;

  spConvertPresentation(p, TRUE, FALSE);
  const auto sizeOf = [this](LONG number) {
    const tx::Style* style = txGetStyleByNumber(p->textContext, number);
    return style != nullptr ? style->format.size : -1;
  };
  EXPECT_EQ(sizeOf(2), 40 * 16);
  EXPECT_EQ(sizeOf(3), 28 * 16);
  EXPECT_EQ(sizeOf(4), 36 * 16);
  EXPECT_EQ(sizeOf(5), 24 * 16);
  EXPECT_EQ(sizeOf(6), 20 * 16);
  EXPECT_EQ(subtitle->placeholderKind, 4);
  LONG style = 0;
  ASSERT_TRUE(txGetParagraphText(p->defaultText, 0, nullptr, &style));
  EXPECT_EQ(style, 5);
  tx::CharFormat format;
  LONG limit = 0;
  ASSERT_TRUE(txGetFormatAt(p->defaultText, 1, 0, &format, &limit));
  EXPECT_EQ(format.size, 24 * 16) << "the default text's styles were brought up to the new ones";
  EXPECT_EQ(GetObjectType(cached), 0u);
  for (const tx::Style& own : defaultText->ownStyles) {
    const tx::Style* builtIn = txGetStyleByNumber(p->textContext, own.number);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(own.promote, builtIn->promote) << own.number;
    EXPECT_EQ(own.demote, builtIn->demote) << own.number;
  }
}

// The master-style update also runs for a current file whose context lacks
// style 3, and not otherwise.
TEST_F(LoadFixupTest, TheMasterStyleUpdateFollowsStyleThree) {
  // The update shows in the default text: its paragraphs take the body style.
  qxObject* defaultText = p->defaultText;
  txSelectAll(defaultText);
  ASSERT_TRUE(txApplyStyle(defaultText, 1, 0));
  const auto firstStyle = [&] {
    LONG style = 0;
    EXPECT_TRUE(txGetParagraphText(defaultText, 0, nullptr, &style));
    return style;
  };
  spConvertPresentation(p, FALSE, FALSE);
  EXPECT_EQ(firstStyle(), 1);
  std::erase_if(Context()->styles, [](const tx::Style& s) { return s.number == 3; });
  ASSERT_EQ(txGetStyleByNumber(p->textContext, 3), nullptr);
  spConvertPresentation(p, FALSE, FALSE);
  EXPECT_EQ(firstStyle(), 5);
}

// Context colours left with link 31 take the slot of the first slide's
// scheme entry of the same colour (the default scheme's white is slot 2).
TEST_F(LoadFixupTest, UnresolvedContextColoursAreRelinked) {
  Context()->colors = {{RGB(0xFF, 0xFF, 0xFF), 31}, {RGB(1, 2, 3), 31}, {RGB(0xFF, 0xFF, 0xFF), 0}};
  spConvertPresentation(p, TRUE, FALSE);
  EXPECT_EQ(Context()->colors[0].user, 2);
  EXPECT_EQ(Context()->colors[1].user, 31);
  EXPECT_EQ(Context()->colors[2].user, 0);
}

// Derived gradient colours (link byte 0xFF) are the base colour tinted by
// the intensity: full intensity gives white.
TEST_F(LoadFixupTest, DerivedGradientColoursFollowTheirBase) {
  qxItem* item = AddItem(type_code::kItemClass | item_kind::kRectangle);
  qxDataPair* pair = objNewDataPair();
  ASSERT_NE(pair, nullptr);
  item->style->dataPair = pair;
  pair->color = {0xFF, 0, 0, 0};
  pair->es = static_cast<SHORT>(0xFFFF);
  pair->values = static_cast<LONG*>(bxNewPtrN(2 * sizeof(LONG)));
  ASSERT_NE(pair->values, nullptr);
  pair->values[0] = 0x00FF0000;
  pair->values[1] = static_cast<LONG>(0xFF123456u);
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(pair->values[0], 0x00FF0000);
  EXPECT_EQ(static_cast<DWORD>(pair->values[1]), 0xFFFFFFFFu);
}

// Converting clears flip bits except on vector shapes; an ordinary load keeps them.
TEST_F(LoadFixupTest, OlderItemsKeepFlipsOnlyOnVectorShapes) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  qxItem* picture = AddItem(type_code::kItemClass | item_kind::kPicture);
  shape->boundsFlags = picture->boundsFlags = 0x3;
  spConvertPresentation(p, FALSE, FALSE);
  EXPECT_EQ(picture->boundsFlags, 0x3);
  spConvertPresentation(p, TRUE, FALSE);
  EXPECT_EQ(shape->boundsFlags, 0x3);
  EXPECT_EQ(picture->boundsFlags, 0x0);
}

// Flows and actions whose targets are gone are switched off, empty web
// addresses freed, and a slide link without a target no longer claims one.
TEST_F(LoadFixupTest, LinksThatLeadNowhereAreSwitchedOff) {
  qxPage* second = AddPage(type_code::kSlide);
  struct Case {
    BYTE flow;
    bool slide;
    bool marker;
    BYTE kept;
  } cases[] = {{6, false, false, 0}, {6, true, false, 6}, {9, false, false, 0},
               {25, true, false, 0}, {1, false, false, 1}, {0x40 | 6, false, false, 0x40}};
  std::vector<qxItem*> items;
  for (const Case& c : cases) {
    qxItem* item = AddItem(type_code::kItemClass | item_kind::kRectangle);
    item->interaction = objNewInteraction();
    item->interaction->targetFlags = c.flow;
    if (c.slide) item->interaction->pageTargets[0] = second;
    items.push_back(item);
  }
  qxItem* action = AddItem(type_code::kItemClass | item_kind::kRectangle);
  action->interaction = objNewInteraction();
  action->interaction->secondFlags = 0x40 | 2;
  action->interaction->controlCommand = 3;
  action->interaction->media.data = bxNewPtrN(1);
  static_cast<CHAR*>(action->interaction->media.data)[0] = '\0';
  page->targetIsMarker = 1;
  page->target = nullptr;

  spFixupLoaded(p, nullptr);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->interaction->targetFlags, cases[i].kept) << i;
  EXPECT_EQ(action->interaction->secondFlags, 0x40);
  EXPECT_EQ(action->interaction->controlCommand, 0);
  EXPECT_EQ(action->interaction->media.data, nullptr);
  EXPECT_EQ(page->targetIsMarker, 0);
}

// An import lays its build orders out on the timeline: the first sweep
// measures the slide (3500 ms of builds), the slide then lasts 3500 +
// 15000 ms (advance mode 0), and the second sweep places the builds.
TEST_F(LoadFixupTest, ImportedBuildOrdersBecomeTimelinePositions) {
  page->advanceMode = 0;
  page->duration = 15000;
  qxItem* first = AddItem(type_code::kItemClass | item_kind::kRectangle);
  first->buildOrder = 1;
  first->effectFlags = 0x10;
  first->stepTime = 1000;
  qxItem* second = AddItem(type_code::kItemClass | item_kind::kRectangle);
  second->buildOrder = 2;
  second->effectFlags = 0x40 | 0x10 | 0x02;
  second->buildDelay = 500;
  second->stepTime = 2000;
  qxItem* follower = AddItem(type_code::kItemClass | item_kind::kRectangle);
  follower->linkedItem = second;
  qxItem* still = AddItem(type_code::kItemClass | item_kind::kRectangle);
  const std::vector<LONG> untouched = Span(still);

  spConvertPresentation(p, FALSE, TRUE);
  EXPECT_EQ(page->duration, 18500);
  EXPECT_EQ(Span(first)[0], 0);
  EXPECT_EQ(Span(first)[1], 32000 * 1000 / 18500);
  const LONG delayed = 32000 * 1000 / 18500 + 32000 * 500 / 18500;
  const LONG built = delayed + 32000 * 2000 / 18500;
  EXPECT_EQ(Span(second), (std::vector<LONG>{delayed, built, built, built}));
  EXPECT_EQ(Span(follower), (std::vector<LONG>{delayed, delayed, built, built}));
  EXPECT_EQ(Span(still), untouched);
}

// Advance modes 2 and 4 take the builds' time alone, at least 500 ms;
// others the longer of it and the slide's own time.
TEST_F(LoadFixupTest, ImportedSlideDurationsFollowTheirAdvanceMode) {
  struct Case {
    WORD mode;
    WORD step;
    LONG duration;
  } cases[] = {{2, 3000, 3000}, {4, 100, 500}, {1, 3000, 15000}, {1, 20000, 20000}, {3, 100, 15100}};
  for (const Case& c : cases) {
    qxPage* slide = AddPage(type_code::kSlide);
    slide->advanceMode = c.mode;
    slide->duration = 15000;
    qxItem* item = AddItem(type_code::kItemClass | item_kind::kRectangle, slide);
    item->buildOrder = 1;
    item->effectFlags = 0x10;
    item->stepTime = c.step;
  }
  spConvertPresentation(p, FALSE, TRUE);
  qxPage* slide = page->next;
  for (const Case& c : cases) {
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration, c.duration) << c.mode << " " << c.step;
    slide = slide->next;
  }
}

// The latest media item that an interaction plays answers clicks itself.
TEST_F(LoadFixupTest, TheLatestInteractiveMediaGetsItsOwnInteraction) {
  qxMediaResource* movie = objNewResource(type_code::kMovie);
  ASSERT_NE(movie, nullptr);
  objAddResource(p, movie);
  qxItem* early = AddItem(type_code::kItemClass | item_kind::kMovie);
  qxItem* late = AddItem(type_code::kItemClass | item_kind::kMovie);
  early->movie = late->movie = movie;
  objSetItemFrame(early, 0, 1000, 32000, 32000);
  objSetItemFrame(late, 0, 5000, 32000, 32000);
  for (qxItem* target : {early, late}) {
    qxItem* trigger = AddItem(type_code::kItemClass | item_kind::kRectangle);
    trigger->interaction = objNewInteraction();
    trigger->interaction->itemTargets[0] = target;
  }
  spConvertPresentation(p, FALSE, TRUE);
  EXPECT_EQ(early->interaction, nullptr);
  ASSERT_NE(late->interaction, nullptr);
  EXPECT_EQ(late->interaction->one & 0x83, 0x83);
  early->movie = late->movie = nullptr;
}

TEST_F(LoadFixupTest, FinishingAnImportFreesUnusedPictures) {
  qxMediaResource* picture = objNewResource(type_code::kPicture);
  ASSERT_NE(picture, nullptr);
  objAddResource(p, picture);
  ASSERT_EQ(p->firstPicture, picture);
  qxItem* item = AddItem(type_code::kItemClass | item_kind::kRectangle);
  item->buildOrder = 1;
  item->effectFlags = 0x10;
  item->stepTime = 1500;
  page->duration = 15000;
  page->advanceMode = 0;
  spFinishImport(p);
  EXPECT_EQ(p->firstPicture, nullptr);
  EXPECT_EQ(Span(item)[1], 32000 * 1500 / 16500);
}

}  // namespace
