// Properties by type code: the dispatch, the presentation's grid and
// document information, a page's background sound, advance and print
// layout, markers, buttons and OLE records.
#include <gtest/gtest.h>

#include <qndul50/settings.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "model/page_sound.h"
#include "ole/ole.h"
#include "services/services.h"
#include "tests/fakes.h"

// Gives each test a presentation and its first slide, which exists as soon as the presentation is
// created. The layout tests below build on it too. The presentation and p are two views of one
// object, so a test can set a property through the interface and look at the stored field
// directly.
class ObjectPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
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
    // The type code is printed in hex on failure. The helper then returns whatever the call left,
    // null at first, because a function with a result cannot use ASSERT.
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxObject* slide = nullptr;
};

// Null arguments and unsupported types give different codes. Being an item is not enough: the
// rectangle 0x0101 is refused, although the button 0x0110 and the component 0x0145 have properties
// in later tests. Likewise page type 0x0302 is refused where 0x0303 is accepted.
TEST_F(ObjectPropsTest, DispatchRefusesOtherTypes) {
  qxPageProps a{};
  EXPECT_EQ(qxGetObjectProperties(nullptr, &a), qxBadArgument);
  EXPECT_EQ(qxGetObjectProperties(slide, nullptr), qxBadArgument);
  qxObject* rectangle = Add(slide, 0x0101);
  EXPECT_EQ(qxGetObjectProperties(rectangle, &a), qxWrongType);
  qxObject* notes = nullptr;
  ASSERT_EQ(qxCreateObject(0x0302, &notes, nullptr), qxOK);
  EXPECT_EQ(qxGetObjectProperties(notes, &a), qxWrongType);
  // The notes page was created without a container, so TearDown would not reach it through the
  // presentation.
  EXPECT_EQ(qxDisposeObject(notes), qxOK);
}

TEST_F(ObjectPropsTest, AutomaticGridFollowsThePageSize) {
  qxPresentationProps a{};
  a.autoGridState = 1;
  a.autoGrid = 1;
  a.gridXState = 1;
  a.gridX = {1, 0x10000};  // ignored while the grid is automatic
  ASSERT_EQ(qxSetObjectProperties(presentation, &a), qxOK);
  qxPresentationProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(presentation, &got), qxOK);
  // EXPECT_EQ takes its arguments by reference, which a field of a packed record may be too
  // misaligned for. The unary plus passes a temporary copy instead.
  EXPECT_EQ(+got.gridX.unit, 1);
  // 65536 / 12 is 5461.33, so the grid is a twelfth of an inch with the fraction dropped. Had the
  // given spacing been used, this would read 0x10000.
  EXPECT_EQ(+got.gridX.value, 5461);
  EXPECT_EQ(+got.gridY.value, 5461);
  EXPECT_EQ(+got.autoGrid, 1);
  EXPECT_EQ(+got.linkColorOn, 1);
  EXPECT_EQ(+got.modified, 0);
  EXPECT_EQ(+got.documentState, 3);  // no document information yet
}

// The record is packed: its grid measures lie off their natural alignment.
TEST_F(ObjectPropsTest, AGivenGridSpacingIsStoredInInches) {
  qxPresentationProps a{};
  a.showGridState = a.gridXState = a.gridYState = 1;
  a.showGrid = 1;
  a.gridX = {2, 720};  // half an inch in twips
  a.gridY = {1, 0x10000};
  ASSERT_EQ(qxSetObjectProperties(presentation, &a), qxOK);
  qxPresentationProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(presentation, &got), qxOK);
  EXPECT_EQ(+got.showGrid, 1);
  // 720 twips at 1440 to the inch are 0.5 inch, and 0.5 x 65536 is 0x8000. The measure comes back
  // in inches whatever unit it was given in.
  EXPECT_EQ(+got.gridX.value, 0x8000);
  EXPECT_EQ(+got.gridY.value, 0x10000);
}

// One state, documentState, covers the values and the eight or so texts together, so a set
// replaces the group as a whole. Texts that were left out read back empty, not as not applicable.
TEST_F(ObjectPropsTest, DocumentInformationIsStoredAsOneGroup) {
  qxPresentationProps a{};
  a.documentState = 1;
  a.documentValue1 = 7;
  a.documentValues[3] = 9;
  a.texts[0] = "Title";
  a.texts[7] = "Notes";
  a.modifiedState = 1;
  a.modified = 1;
  ASSERT_EQ(qxSetObjectProperties(presentation, &a), qxOK);
  EXPECT_EQ(host.modified, 1);
  qxPresentationProps got{};
  got.documentState = 1;
  got.modifiedState = 1;
  ASSERT_EQ(qxGetObjectProperties(presentation, &got), qxOK);
  EXPECT_EQ(+got.documentState, 1);
  EXPECT_EQ(+got.documentValue1, 7);
  EXPECT_EQ(+got.documentValues[3], 9);
  EXPECT_EQ(std::string(got.texts[0]), "Title");
  EXPECT_EQ(std::string(got.texts[7]), "Notes");
  EXPECT_TRUE(got.texts[3].IsEmpty());
  // Only a nonzero stamp is asked for, not the 1 that was passed in.
  EXPECT_NE(+got.modified, 0);
  // A stamp of 0 forgets the change; the host's document stays modified.
  qxPresentationProps forget{};
  forget.modifiedState = 1;
  ASSERT_EQ(qxSetObjectProperties(presentation, &forget), qxOK);
  ASSERT_EQ(qxGetObjectProperties(presentation, &got), qxOK);
  EXPECT_EQ(+got.modified, 0);
  EXPECT_EQ(host.modified, 1);
  // An empty text frees the engine's copy.
  a.texts[0] = "";
  ASSERT_EQ(qxSetObjectProperties(presentation, &a), qxOK);
  // The first text is kept in the second buffer, hence the shift from texts[0] to buffers[1].
  EXPECT_EQ(p->buffers[1], nullptr);
}

TEST_F(ObjectPropsTest, ASlideWithoutBackgroundSound) {
  qxPageProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(slide, &a), qxOK);
  EXPECT_EQ(+a.soundState, 3);
  EXPECT_EQ(+a.loopState, 3);
  EXPECT_EQ(+a.volume, 0);
  // 257 is 0x101: the low byte is the usual valid state 1, with a flag set above it. Comparing the
  // whole state with 1 would fail here.
  EXPECT_EQ(+a.contentsState, 257);
  EXPECT_EQ(+a.contents, 0);
  EXPECT_EQ(+a.printLayoutState, 3);
  EXPECT_EQ(std::string(a.extension), "html");
}

// A slide's background sound is held by an item on the slide, which the engine makes when a sound
// is set and removes when it is cleared. The item refers to the presentation's sound resource by
// pointer.
TEST_F(ObjectPropsTest, BackgroundSoundIsMadeAndRemoved) {
  qxObject* sound = Add(presentation, 0x0404);
  qxPageProps a{};
  a.soundState = 1;
  a.sound = sound;
  a.volumeState = 1;
  a.volume = 75;
  ASSERT_EQ(qxSetObjectProperties(slide, &a), qxOK);
  qxItem* item = objPageSoundItem(p->firstSlide);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->sound, reinterpret_cast<qxMediaResource*>(sound));
  // The loop was not asked for: a newly made sound item starts out looping.
  EXPECT_EQ(objItemLoop(item), 1);
  qxPageProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(slide, &got), qxOK);
  EXPECT_EQ(+got.sound, sound);
  EXPECT_EQ(+got.volume, 75);
  EXPECT_EQ(+got.loop, 1);
  EXPECT_EQ(+got.contents, 0x1);

  qxPageProps clear{};
  // A marked state with a null sound means removal. Without the mark the null would simply not be
  // looked at, as with the other fields of a record.
  clear.soundState = 1;
  ASSERT_EQ(qxSetObjectProperties(slide, &clear), qxOK);
  EXPECT_EQ(objPageSoundItem(p->firstSlide), nullptr);
  // The item has to leave the slide's list, not just lose its sound.
  EXPECT_EQ(p->firstSlide->firstItem, nullptr);
  // ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(views.notices.empty());
  EXPECT_EQ(views.notices.back().kind, 2);
}

// The next slide and the next marker are alternatives in one setting: giving either makes the
// other read 0. The first set stores marker 1234 and nextSlide reads 0; the second stores slide -1
// and the marker is gone.
TEST_F(ObjectPropsTest, NextSlideAndMarkerShareTheAdvance) {
  qxPageProps a{};
  a.nextMarkerState = 1;
  a.nextMarker = 1234;
  a.hiddenState = 1;
  a.hidden = 1;
  a.topHtmlState = 1;
  a.topHtml = "head.htm";
  ASSERT_EQ(qxSetObjectProperties(slide, &a), qxOK);
  qxPageProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(slide, &got), qxOK);
  EXPECT_EQ(+got.nextMarker, 1234);
  EXPECT_EQ(+got.nextSlide, 0);
  EXPECT_EQ(+got.hidden, 1);
  EXPECT_EQ(std::string(got.topHtml), "head.htm");
  // A fresh record, so that only the next slide is marked. Reusing the first one would offer the
  // marker again in the same set.
  qxPageProps next{};
  next.nextSlideState = 1;
  next.nextSlide = -1;
  ASSERT_EQ(qxSetObjectProperties(slide, &next), qxOK);
  ASSERT_EQ(qxGetObjectProperties(slide, &got), qxOK);
  EXPECT_EQ(+got.nextSlide, -1);
  EXPECT_EQ(+got.nextMarker, 0);
}

// Choosing what plays next leaves how the slide advances (a click, the end of
// its timeline) as it was.
TEST_F(ObjectPropsTest, NextSlideAndMarkerKeepTheAdvanceMode) {
  qxPage* page = reinterpret_cast<qxPage*>(slide);
  // Written straight into the page, so that the check depends on a known mode. The test repeats
  // this with mode 1 for the other direction.
  page->advanceMode = 4;
  qxPageProps marker{};
  marker.nextMarkerState = 1;
  marker.nextMarker = 1234;
  ASSERT_EQ(qxSetObjectProperties(slide, &marker), qxOK);
  EXPECT_EQ(page->advanceMode, 4);
  // This field tells which of the two alternatives the page holds, and it alone should change
  // along with the target.
  EXPECT_EQ(page->targetIsMarker, 1);
  page->advanceMode = 1;
  qxPageProps next{};
  next.nextSlideState = 1;
  next.nextSlide = -1;
  ASSERT_EQ(qxSetObjectProperties(slide, &next), qxOK);
  EXPECT_EQ(page->advanceMode, 1);
  EXPECT_EQ(page->targetIsMarker, 0);
  qxPageProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(slide, &got), qxOK);
  EXPECT_EQ(+got.nextSlide, -1);
  EXPECT_EQ(+got.nextMarker, 0);
}

// One print layout code, the unscaled page it is laid out on, and the items expected from it. The
// byte of each pair is the low byte of the item's type, and the order is that of the page's item
// list.
struct LayoutCase {
  LONG code;
  RECT page;
  std::vector<std::pair<BYTE, RECT>> items;  // first to last on the page
};

// WithParamInterface adds just the parameter, since the fixture already derives from the test
// class. TestWithParam would bring in that base a second time.
class PrintLayoutTest : public ObjectPropsTest, public ::testing::WithParamInterface<LayoutCase> {};

// Items are inset by a twentieth of their part of a cell, rounded down. For code 1 each half is
// 320 x 480, so the insets are 16 and 24 and the left item spans 16 to 304. For code 6 each half
// cell is 300 x 133, so they are 15 and 6; the upper item ends at 133 - 6 = 127 and the lower
// starts at 133 + 6 = 139. Cells are filled row by row, from left to right.
TEST_P(PrintLayoutTest, PlacesPrintedItemsInCells) {
  const LayoutCase& c = GetParam();
  qxObject* master = Add(presentation, 0x0303);
  auto* page = reinterpret_cast<qxPage*>(master);
  // The page size is written directly into the master's page setup below, so that setup has to be
  // made first.
  ASSERT_TRUE(objMakePrivatePageSetup(page, 1));
  page->pageSetup->unscaled = c.page;
  for (LONG pass = 0; pass < 2; ++pass) {  // a second layout replaces the first
    qxPageProps a{};
    a.printLayoutState = 1;
    a.printLayout = c.code;
    ASSERT_EQ(qxSetObjectProperties(master, &a), qxOK);
  }
  std::vector<std::pair<BYTE, RECT>> got;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    got.push_back({static_cast<BYTE>(item->type & 0xFF), item->frame.unscaled});
    EXPECT_EQ(item->placeholderKind, 1);
  }
  // The count also catches leftovers of the first pass: code 1 would give four items instead of
  // two. It must stop the test on a mismatch, because the loop indexes both vectors with one
  // counter.
  ASSERT_EQ(got.size(), c.items.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, c.items[i].first) << i;
    const RECT& r = got[i].second;
    const RECT& want = c.items[i].second;
    // RECT has no comparison operator of its own. Vectors compare edge by edge and print all four
    // values on failure.
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({want.left, want.top, want.right, want.bottom}))
        << i;
  }
}

// Code 1 on a 640 x 480 page: one cell split across, slide left, rules right.
// Code 6 on a 600 x 800 page: two columns of three rows (cells 300 x 266),
// each split down at a half.
INSTANTIATE_TEST_SUITE_P(Codes, PrintLayoutTest,
                         ::testing::Values(LayoutCase{1,
                                                      {0, 0, 640, 480},
                                                      {{65, {16, 24, 304, 456}}, {66, {336, 24, 624, 456}}}},
                                           LayoutCase{6,
                                                      {0, 0, 600, 800},
                                                      {{65, {15, 6, 285, 127}},
                                                       {66, {15, 139, 285, 260}},
                                                       {65, {315, 6, 585, 127}},
                                                       {66, {315, 139, 585, 260}},
                                                       {65, {15, 272, 285, 393}},
                                                       {66, {15, 405, 285, 526}},
                                                       {65, {315, 272, 585, 393}},
                                                       {66, {315, 405, 585, 526}},
                                                       {65, {15, 538, 285, 659}},
                                                       {66, {15, 671, 285, 792}},
                                                       {65, {315, 538, 585, 659}},
                                                       {66, {315, 671, 585, 792}}}},
                                           LayoutCase{13, {0, 0, 640, 480}, {{65, {32, 24, 608, 456}}}}));

// Print masters, their items rescaled as they are in the programs; the
// handouts' page setup starts from its defaults (8.5 x 11 inches, margins of
// an inch, portrait).
class PrintMasterPageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This must come before the presentation is created and before any master is added, or a page
    // setup kept in the user settings by an earlier run could take the place of the defaults.
    bxCUserRegSettings().DeleteSection("PageSetup");
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* NewPrintMaster() {
    qxObject* page = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation, nullptr, 0x0303, &page), qxOK);
    return page;
  }
  // Left, top, width and height in 16.16 inches.
  static std::vector<LONG> Frame(qxObject* object) {
    qxGeometryAttrs g{};
    g.all = 1;
    EXPECT_EQ(qxGetObjectGeometry(object, &g), qxOK);
    return {g.frame[0].value, g.frame[1].value, g.frame[2].value, g.frame[3].value};
  }
  qxObject* presentation = nullptr;
};

// The master's page is the paper less its margins. Letter paper of 8.5 x 11 inches with one inch
// all round gives 6.5 x 9, which is 0x68000 x 0x90000. For the turned A4 sheet the long side
// becomes the width and loses left and right, 0.5 + 1.5 = 2 inches; the short side loses top and
// bottom, 0.25 + 2 inches, which is 0x24000.
TEST_F(PrintMasterPageTest, ANewPrintMasterIsTheHandoutPaperWithinItsMargins) {
  struct Case {
    const char* what;
    bool landscape;
    // Width and height are given for the upright sheet even when landscape is set; the margins are
    // not turned with the paper.
    LONG width, height, left, right, top, bottom;  // the paper as set up, 16.16 inches
    LONG pageWidth, pageHeight;
  };
  const Case cases[] = {
      {"the default letter paper", false, 0x88000, 0xB0000, 0x10000, 0x10000, 0x10000, 0x10000, 0x68000, 0x90000},
      {"A4 turned, uneven margins", true, 0x84489, 0xBB163, 0x8000, 0x18000, 0x4000, 0x20000, 0xBB163 - 0x20000,
       0x84489 - 0x24000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qxPageSetupAttrs setup{};
    setup.setup = 1;
    setup.all = 1;
    setup.width = {1, c.width};
    setup.height = {1, c.height};
    setup.left = {1, c.left};
    setup.right = {1, c.right};
    setup.top = {1, c.top};
    setup.bottom = {1, c.bottom};
    setup.landscape = c.landscape;
    for (WORD* state : {&setup.leftState, &setup.rightState, &setup.topState, &setup.bottomState,
                        &setup.widthState, &setup.heightState, &setup.landscapeState})
      *state = qxStateValid;
    ASSERT_EQ(qxSetPageSetup(presentation, &setup), qxOK);
    // Added only after the setup is changed, since the new master takes its size from it. Each
    // case adds one more master to the same presentation.
    qxObject* master = NewPrintMaster();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(Frame(master), (std::vector<LONG>{0, 0, c.pageWidth, c.pageHeight}));
    // The slides keep the presentation's own page.
    qxObject* slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
    // 6.667 x 5 inches, which is 640 x 480 at 96 to the inch; 0x6AAAB is 6.667 x 65536 rounded up.
    EXPECT_EQ(Frame(slide), (std::vector<LONG>{0, 0, 0x6AAAB, 0x50000}));
  }
}

// Runs codes 1 to 18 over one master, relying on each layout replacing the one before. Frames are
// read through the geometry call, so the items are measured as rescaled, in the same units as the
// page.
TEST_F(PrintMasterPageTest, EveryLaidOutItemLiesOnThePage) {
  qxObject* master = NewPrintMaster();
  ASSERT_NE(master, nullptr);
  const std::vector<LONG> page = Frame(master);
  for (LONG code = 1; code <= 18; ++code) {
    SCOPED_TRACE(code);
    qxPageProps a{};
    a.printLayoutState = 1;
    a.printLayout = code;
    ASSERT_EQ(qxSetObjectProperties(master, &a), qxOK);
    int items = 0;
    // The farthest edges reached by any item. Staying inside the page is not enough, because items
    // huddled in a corner would pass that too.
    LONG right = 0, bottom = 0;
    for (qxItem* item = reinterpret_cast<qxPage*>(master)->firstItem; item != nullptr; item = item->next) {
      ++items;
      const std::vector<LONG> f = Frame(reinterpret_cast<qxObject*>(item));
      EXPECT_GE(f[0], page[0]);
      EXPECT_GE(f[1], page[1]);
      EXPECT_LE(f[0] + f[2], page[0] + page[2]);
      EXPECT_LE(f[1] + f[3], page[1] + page[3]);
      right = std::max(right, f[0] + f[2]);
      bottom = std::max(bottom, f[1] + f[3]);
    }
    // Without items the checks inside the loop would not run at all, and the layout would seem to
    // fit.
    EXPECT_GT(items, 0);
    // The cells fill the page up to the insets of a twentieth.
    EXPECT_GT(right, page[2] * 9 / 10);
    // On the default page of 6.5 x 9 inches some item has to reach beyond 5.85 inches across and
    // 8.1 inches down.
    EXPECT_GT(bottom, page[3] * 9 / 10);
  }
}

// A marker stores its place as a share of the slide's duration, with 32000 for the whole, and
// reports it as a time. At a duration of 10000, position 16000 reads as 5000, and setting 2500
// stores 2500 x 32000 / 10000 = 8000.
TEST_F(ObjectPropsTest, LockedMarkerPositionIsKeptAndReported) {
  auto* page = p->firstSlide;
  page->duration = 10000;
  qxObject* object = Add(slide, 0x0501);
  auto* marker = reinterpret_cast<qxMarker*>(object);
  marker->position = 16000;
  marker->locks = 0x2;
  qxMarkerProps a{};
  a.timeState = 1;
  a.time = 2500;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  // The lock is not an error: the set returns qxOK and leaves the position alone.
  EXPECT_EQ(marker->position, 16000);
  qxMarkerProps got{};
  got.timeState = 1;
  got.nameState = 1;
  ASSERT_EQ(qxGetObjectProperties(object, &got), qxOK);
  // The valid state 1 with the flag 0x100 on top, which marks the time as locked. The name, which
  // this lock does not cover, reads a plain 1.
  EXPECT_EQ(+got.timeState, 257);
  EXPECT_EQ(+got.time, 5000);
  EXPECT_EQ(+got.nameState, 1);
  marker->locks = 0;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  EXPECT_EQ(marker->position, 8000);
  // With no duration there is nothing to take a share of, so a set time is passed over, still with
  // qxOK, and the old position stays.
  page->duration = 0;
  a.time = 100;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  EXPECT_EQ(marker->position, 8000);
}

TEST_F(ObjectPropsTest, SwitchingAWaitOnGivesASecondOnce) {
  qxObject* object = Add(slide, 0x0501);
  auto* marker = reinterpret_cast<qxMarker*>(object);
  qxMarkerProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object, &got), qxOK);
  EXPECT_EQ(+got.hasWait, 0);
  // With no wait on the marker, its details are not applicable, while hasWait itself still reads
  // as 0.
  EXPECT_EQ(+got.waitState, 3);
  EXPECT_EQ(+got.valueState, 3);
  qxMarkerProps a{};
  a.hasWaitState = 1;
  a.hasWait = 1;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  // Switching on a wait that was off starts it at 1000 milliseconds.
  EXPECT_EQ(marker->pauseTime, 1000u);
  marker->pauseTime = 2500;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  // Switching on what is already on must not reset it to 1000, or applying the same record twice
  // would lose the user's time.
  EXPECT_EQ(marker->pauseTime, 2500u);
  qxMarkerProps forever{};
  // waitState covers the forever choice as well as the time. A marker that waits forever reports a
  // wait of 0, so forever has to be looked at first.
  forever.waitState = 1;
  forever.forever = 1;
  ASSERT_EQ(qxSetObjectProperties(object, &forever), qxOK);
  ASSERT_EQ(qxGetObjectProperties(object, &got), qxOK);
  EXPECT_EQ(+got.forever, 1);
  EXPECT_EQ(+got.wait, 0);
  a.hasWait = 0;
  ASSERT_EQ(qxSetObjectProperties(object, &a), qxOK);
  // Off is stored as a value of its own, not as a pause of 0.
  EXPECT_EQ(marker->pauseTime, kMarkerNoPause);
}

TEST_F(ObjectPropsTest, ButtonEdgesAndThePresentationDefault) {
  qxObject* button = Add(slide, 0x0110);
  qxObject* other = Add(slide, 0x0101);
  qxButtonProps a{};
  // Makes the set write the same edge into the presentation's defaults as well as into the button.
  a.useDefaults = 1;
  a.shapeState = a.insideState = a.depthState = 1;
  // Just the low part of these values is stored: 0x103 reads back as 3 and 0x10006 as 6. The depth
  // keeps its sign.
  a.shape = 0x103;
  a.inside = 0x10006;
  a.depth = -2;
  ASSERT_EQ(qxSetObjectProperties(button, &a), qxOK);
  qxButtonProps own{};
  own.all = 1;
  ASSERT_EQ(qxGetObjectProperties(button, &own), qxOK);
  EXPECT_EQ(+own.shape, 3);
  EXPECT_EQ(+own.inside, 6);
  EXPECT_EQ(+own.depth, -2);
  auto* defaults = reinterpret_cast<qxBevel*>(p->layout);
  EXPECT_EQ(defaults->kind, 3);
  EXPECT_EQ(defaults->widths[0].value, 6);
  // A list of a button and a rectangle: the rectangle is passed over.
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  // The list is filled by hand and given the button's type code, although its second member is a
  // rectangle.
  reinterpret_cast<qxObjectList*>(list)->memberType = 0x0110;
  reinterpret_cast<qxObjectList*>(list)->pointers = {button, other};
  qxButtonProps merged{};
  merged.all = 1;
  EXPECT_EQ(qxGetObjectProperties(list, &merged), qxOK);
  EXPECT_EQ(+merged.inside, 6);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

// The properties belong to the OLE record that hangs on the item, so the calls get the record, not
// the item.
TEST_F(ObjectPropsTest, OleRecordVerbAndTheTimelineRecordIsReadOnly) {
  qxObject* item = Add(slide, 0x013D);
  auto* record = static_cast<qxOleRecord*>(static_cast<void*>(reinterpret_cast<qxItem*>(item)->oleRecord));
  ASSERT_NE(record, nullptr);
  qxOleProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(reinterpret_cast<qxObject*>(record), &a), qxOK);
  // The verb is not applicable until the record has an object.
  EXPECT_EQ(+a.verbState, 3);
  int server = 0;
  qxOleProps set{};
  set.objectState = set.verbState = 1;
  set.object = &server;
  set.showVerb = 2;
  ASSERT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(record), &set), qxOK);
  ASSERT_EQ(qxGetObjectProperties(reinterpret_cast<qxObject*>(record), &a), qxOK);
  EXPECT_EQ(+a.showVerb, 2);
  // The pointer leads to a local variable that is gone by the time TearDown disposes the
  // presentation, so it must be cleared before the test ends.
  record->object = nullptr;
  qxMediaMarker timeline{};
  // The type code is filled in and nothing else is needed, since the set refuses 0x0502 by its
  // type, unlike the 0x0501 markers above.
  timeline.type = 0x0502;
  qxMarkerProps m{};
  EXPECT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(&timeline), &m), qxWrongType);
}

// Follows a component's data into its entry table and back. The caller owns the parameter records
// on both sides: those it passes in are copied, and those it gets back are its own to delete.
TEST_F(ObjectPropsTest, ComponentParametersAndTexts) {
  qxObject* component = Add(slide, 0x0145);
  qxComponentProps set{};
  set.valueState = set.textAState = set.textEState = set.parametersState = set.textListState = 1;
  set.value = 77;
  set.textA = "applet.class";
  set.textE = "codebase";
  for (int i = 0; i < 2; ++i) {
    auto* parameter = new qxComponentParameter{};
    parameter->texts[0] = i == 0 ? "width" : "height";
    parameter->texts[3] = "100";
    parameter->values[2] = i + 1;
    parameter->last = 9;
    set.parameters.Add(parameter);
  }
  set.textList.Add(CString("one"));
  set.textList.Add(CString(""));
  ASSERT_EQ(qxSetObjectProperties(component, &set), qxOK);
  const qxEntryTable* data = reinterpret_cast<qxItem*>(component)->entryTable;
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(data->strings[2], "applet.class");
  EXPECT_EQ(data->count, 2);
  // The empty text counts as an entry, so two are kept.
  EXPECT_EQ(data->alternativeCount, 2);
  // Deleted before anything is read back, so the values found below must come from the engine's
  // own copies.
  for (INT_PTR i = 0; i < set.parameters.GetSize(); ++i) delete static_cast<qxComponentParameter*>(set.parameters[i]);

  qxComponentProps got{};
  got.all = 1;
  got.parameters.Add(new qxComponentParameter{});  // an old entry: destroyed when the walk starts
  ASSERT_EQ(qxGetObjectProperties(component, &got), qxOK);
  EXPECT_EQ(+got.value, 77);
  EXPECT_EQ(std::string(got.textA), "applet.class");
  EXPECT_EQ(std::string(got.textE), "codebase");
  EXPECT_TRUE(got.textB.IsEmpty());
  ASSERT_EQ(got.parameters.GetSize(), 2);
  const auto* height = static_cast<qxComponentParameter*>(got.parameters[1]);
  EXPECT_EQ(std::string(height->texts[0]), "height");
  EXPECT_EQ(std::string(height->texts[3]), "100");
  // Entries keep their order: the second one added was given 1 + 1 = 2.
  EXPECT_EQ(height->values[2], 2);
  EXPECT_EQ(height->last, 9);
  ASSERT_EQ(got.textList.GetSize(), 2);
  EXPECT_EQ(std::string(got.textList[0]), "one");
  for (INT_PTR i = 0; i < got.parameters.GetSize(); ++i) delete static_cast<qxComponentParameter*>(got.parameters[i]);

  qxComponentProps fewer{};
  // Marked states with empty arrays clear both lists. The texts are not marked, so they stay, as
  // the last check shows.
  fewer.parametersState = fewer.textListState = 1;
  ASSERT_EQ(qxSetObjectProperties(component, &fewer), qxOK);
  // Fetched again from the item, so the checks do not rely on the table staying at the same
  // address across the set.
  data = reinterpret_cast<qxItem*>(component)->entryTable;
  EXPECT_EQ(data->count, 0);
  EXPECT_EQ(data->alternatives, nullptr);
  EXPECT_STREQ(data->strings[2], "applet.class");
}
