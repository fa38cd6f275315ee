// Item styles read and written through #86 and #87.
#include <gtest/gtest.h>

#include <array>

#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include "model/model.h"
#include "render/outline.h"
#include "render/shapes.h"
#include "spfile/spfile.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"
#include "tests/fakes.h"
#include "tests/file_fixture.h"

// Each test works on the first slide of a new presentation. In qxStyleAttrs a value goes with a
// state: set to 1 before a call, it asks for the value to be read or written. After a read, 1
// means the value holds, 2 that the items differ, and 3 that the object has no such attribute.
class StyleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    // The slide belongs to the presentation and goes with it, so the tests do not dispose it
    // themselves.
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  // An ASSERT needs a function that returns void, so a failure here is only recorded and the
  // caller goes on with the pointer, which is null unless the call set it.
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK) << std::hex << type;
    return object;
  }
  // Fills the list's type and members directly. The caller disposes the list; its members stay
  // alive on the slide and can be used afterwards.
  qxObject* List(std::vector<qxObject*> members, DWORD type) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
    reinterpret_cast<qxObjectList*>(list)->memberType = type;
    reinterpret_cast<qxObjectList*>(list)->pointers = std::move(members);
    return list;
  }
  // Hands out the item's live style, so a test can prepare a value without going through
  // qxSetObjectStyle.
  static qxItemStyle* StyleOf(qxObject* item) { return reinterpret_cast<qxItem*>(item)->style; }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(StyleTest, ALineHasNoFill) {
  qxObject* line = Add(slide, 0x0103);
  qxStyleAttrs a{};
  // Asks for the attributes together; one that a line lacks is marked 3 and the call still
  // succeeds.
  a.all = 1;
  ASSERT_EQ(qxGetObjectStyle(line, &a), qxOK);
  for (WORD state : {a.fillKindState, a.fillDataState, a.fillColor1State, a.fillColor2State, a.fillSwitchState,
                     a.fillValueState})
    EXPECT_EQ(state, 3);
  EXPECT_EQ(a.lineKindState, 1);
  EXPECT_EQ(a.shadowKindState, 1);
  EXPECT_EQ(a.display10State, 3);  // no display switches for lines
  // An object of the wrong type is refused as a whole, unlike a line, which answers for the parts
  // it has.
  EXPECT_EQ(qxGetObjectStyle(presentation, &a), qxWrongType);
}

// The shadow's kind, mode and colours read wherever its offsets do.
TEST_F(StyleTest, TheShadowReadsWhole) {
  struct Case {
    DWORD type;
    WORD state;
  };
  // The first four types have a shadow and 0x0110 has none. The six states must agree for a type,
  // so a kind reported without its colours or offsets fails.
  for (const Case& c : {Case{0x0101, 1}, Case{0x0102, 1}, Case{0x0103, 1}, Case{0x0108, 1}, Case{0x0110, 3}}) {
    SCOPED_TRACE(c.type);
    qxObject* item = Add(slide, c.type);
    qxStyleAttrs a{};
    a.all = 1;
    ASSERT_EQ(qxGetObjectStyle(item, &a), qxOK);
    for (WORD state : {a.shadowKindState, a.shadowModeState, a.shadowColor1State, a.shadowColor2State,
                       a.shadowOffsetXState, a.shadowOffsetYState})
      EXPECT_EQ(state, c.state);
    if (c.state == 1) {
      // Zero with state 1 is a real answer, not a missing one. The unary plus passes a copy of the
      // value, so the macro binds no reference to the struct's own field.
      EXPECT_EQ(+a.shadowKind, 0);
    }
  }
}

TEST_F(StyleTest, WrittenFieldsReadBack) {
  qxObject* rectangle = Add(slide, 0x0101);
  qxStyleAttrs set{};
  // Each value assigned below has its state raised here; a value added to this test needs its
  // state too.
  set.fillKindState = set.fillColor1State = set.lineKindState = set.lineModeState = 1;
  set.lineMeasureStates[1] = set.shadowOffsetXState = set.transparencyState = set.styleSwitch2State = 1;
  set.fillKind = 2;
  set.fillColor1 = 0x00336699;
  set.lineKind = 2;
  set.lineMode = 5;
  set.lineMeasures[1] = {2, 60};  // a pen four pixels wide at 96 dpi
  set.shadowOffsetX = {2, 150};
  set.transparency = 127;
  set.styleSwitch2 = 1;
  ASSERT_EQ(qxSetObjectStyle(rectangle, &set), qxOK);
  const qxItemStyle* style = StyleOf(rectangle);
  // The style holds the width in pixels: 60 of unit 2 at 15 to a pixel is 60 / 15 = 4.
  EXPECT_EQ(style->groups[1].value, 4);
  // This is the 5 given as lineMode; the style's fields do not carry the names used in
  // qxStyleAttrs.
  EXPECT_EQ(style->linePattern, 5);
  EXPECT_EQ(style->arrowKind, 2);
  EXPECT_EQ(style->mode & 0x20, 0x20);
  ASSERT_FALSE(views.updates.empty());

  qxStyleAttrs a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectStyle(rectangle, &a), qxOK);
  EXPECT_EQ(+a.fillKind, 2);
  EXPECT_EQ(+a.fillColor1, 0x00336699u);
  EXPECT_EQ(+a.lineKind, 2);
  EXPECT_EQ(+a.lineMeasures[1].unit, 2);
  // The width comes back in the unit it was written in, as 60 and not as the 4 kept in the style.
  EXPECT_EQ(+a.lineMeasures[1].value, 60);
  EXPECT_EQ(+a.shadowOffsetX.value, 150);
  EXPECT_EQ(+a.transparency, 127);
  EXPECT_EQ(+a.styleSwitch2, 1);
  EXPECT_EQ(a.pointCountState, 3);
}

TEST_F(StyleTest, AListReportsDifferencesAsMixed) {
  qxObject* first = Add(slide, 0x0101);
  qxObject* second = Add(slide, 0x0101);
  // One differing byte is enough to make the first fill colour mixed, while the second colour
  // stays equal in both items.
  StyleOf(second)->colors[0].red = 0x12;
  qxDataPair* pattern = objNewDataPair();
  pattern->kind = 3;
  // Each item gets a copy of its own, so the two pointers differ although the patterns are equal.
  // A comparison by address would report them as mixed.
  for (qxObject* item : {first, second}) {
    StyleOf(item)->dataPair = objCopyDataPair(pattern);
    StyleOf(item)->flags |= 0x01;
  }
  objFreeDataPair(pattern);
  qxObject* list = List({first, second}, 0x0101);
  qxStyleAttrs a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectStyle(list, &a), qxOK);
  EXPECT_EQ(a.fillColor1State, 2);
  EXPECT_EQ(a.fillColor2State, 1);
  EXPECT_EQ(+a.fillKind, 4);
  EXPECT_EQ(a.fillDataState, 1);  // equal patterns by content
  // The read hands out a copy that the caller must free; the items still own theirs.
  objFreeDataPair(static_cast<qxDataPair*>(+a.fillData));
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(StyleTest, FillKindZeroOnAPageRemovesItsBackground) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  qxStyleAttrs set{};
  set.fillKindState = set.fillColor1State = 1;
  set.fillKind = 2;
  set.fillColor1 = 0x00FF0000;
  ASSERT_EQ(qxSetObjectStyle(slide, &set), qxOK);
  // The write itself has to create the background item, and the colour must land in that item's
  // style.
  ASSERT_NE(page->background, nullptr);
  EXPECT_EQ(page->background->style->mode, 1);
  // Red is in the lowest byte of a colour and blue in the third, so 0x00FF0000 is pure blue.
  EXPECT_EQ(page->background->style->colors[0].blue, 0xFF);
  qxStyleAttrs none{};
  // The kind is left at zero but its state is 1, so this writes a zero and does not skip the
  // field.
  none.fillKindState = 1;
  ASSERT_EQ(qxSetObjectStyle(slide, &none), qxOK);
  EXPECT_EQ(page->background, nullptr);
  qxStyleAttrs a{};
  a.fillKindState = 1;
  ASSERT_EQ(qxGetObjectStyle(slide, &a), qxOK);
  // A page without a background still answers the read, with kind 0 and not with an error.
  EXPECT_EQ(+a.fillKind, 0);
}

TEST_F(StyleTest, UnhidingTellsTheViews) {
  qxObject* rectangle = Add(slide, 0x0101);
  StyleOf(rectangle)->flags |= kStyleHidden;
  // Drops what adding the rectangle may have reported, so the single notice counted below comes
  // from the write.
  views.notices.clear();
  qxStyleAttrs set{};
  set.hiddenState = 1;
  set.hidden = 0;
  ASSERT_EQ(qxSetObjectStyle(rectangle, &set), qxOK);
  EXPECT_EQ(StyleOf(rectangle)->flags & kStyleHidden, 0);
  ASSERT_EQ(views.notices.size(), 1u);
  EXPECT_EQ(views.notices[0].object, rectangle);
  EXPECT_EQ(views.notices[0].kind, 0);
}

TEST_F(StyleTest, StarPointsAndFlipsReshapeTheOutline) {
  qxObject* star = Add(slide, 0x010D);
  auto* item = reinterpret_cast<qxItem*>(star);
  item->frame.unscaled = item->bounds.unscaled = {0, 0, 100, 100};
  // Gives the star an outline by hand, so that the write below has one to reshape. Shape 13 is the
  // low byte of the type: 0x010D ends in 0x0D.
  item->outlines[0] = gfxShapeOutline(item->frame.unscaled, 13, nullptr, 0);
  ASSERT_NE(item->outlines[0], nullptr);
  qxStyleAttrs a{};
  a.pointCountState = 1;
  ASSERT_EQ(qxGetObjectStyle(star, &a), qxOK);
  // No count was given to this star, so this is the default.
  EXPECT_EQ(+a.pointCount, 5);
  qxStyleAttrs set{};
  set.pointCountState = set.flipVState = 1;
  set.pointCount = 7;
  set.flipV = 1;
  ASSERT_EQ(qxSetObjectStyle(star, &set), qxOK);
  // A star of 7 has 7 tips and 7 inner corners, 14 in all, and the outline holds one point more: 2
  // * 7 + 1 = 15.
  EXPECT_EQ(static_cast<qxShapeOutline*>(item->outlines[0])->count, 15);
  EXPECT_EQ(item->boundsFlags & 0x2, 0x2);
  // The state in this struct is still 1 from the first read, so it asks for the count again.
  ASSERT_EQ(qxGetObjectStyle(star, &a), qxOK);
  EXPECT_EQ(+a.pointCount, 7);
  qxStyleAttrs rectangle{};
  rectangle.pointCountState = 1;
  ASSERT_EQ(qxGetObjectStyle(Add(slide, 0x0101), &rectangle), qxOK);
  EXPECT_EQ(rectangle.pointCountState, 3);
}

TEST_F(StyleTest, APointCountGivesANewStarAnOutlineOfItsOwn) {
  struct Case {
    DWORD type;
    LONG count;
  } cases[] = {{0x010D, 7}, {0x010D, 50}, {0x010B, 7}};
  for (const auto& [type, count] : cases) {
    SCOPED_TRACE(testing::Message() << type << " with " << count);
    qxObject* shape = Add(slide, type);
    auto* item = reinterpret_cast<qxItem*>(shape);
    item->frame.unscaled = item->bounds.unscaled = {0, 0, 100, 100};
    // Unlike the star in the previous test, these shapes start without an outline, so the write
    // has to make one.
    ASSERT_EQ(item->outlines[0], nullptr);
    qxStyleAttrs set{};
    set.pointCountState = 1;
    set.pointCount = count;
    ASSERT_EQ(qxSetObjectStyle(shape, &set), qxOK);
    ASSERT_NE(item->outlines[0], nullptr);
    qxStyleAttrs a{};
    a.pointCountState = 1;
    ASSERT_EQ(qxGetObjectStyle(shape, &a), qxOK);
    EXPECT_EQ(+a.pointCount, count);
  }
  // Without a count a shape keeps drawing from the shared settings.
  qxObject* plain = Add(slide, 0x010D);
  // A flip alone is no reason to give the shape an outline of its own; only a count is.
  qxStyleAttrs flip{};
  flip.flipHState = 1;
  flip.flipH = 1;
  ASSERT_EQ(qxSetObjectStyle(plain, &flip), qxOK);
  EXPECT_EQ(reinterpret_cast<qxItem*>(plain)->outlines[0], nullptr);
}

TEST_F(StyleTest, AGroupIsReadAndWrittenThroughItsMembers) {
  qxObject* line = Add(slide, 0x0103);
  qxObject* rectangle = Add(slide, 0x0101);
  // Makes the line colours of the two members differ, which the group must report as mixed.
  StyleOf(rectangle)->colors[2].red = 0x40;
  qxObject* list = List({line, rectangle}, 0x0100);
  qxObject* group = nullptr;
  ASSERT_EQ(qxGroupObjects(list, &group), qxOK);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  qxStyleAttrs a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectStyle(group, &a), qxOK);
  // A single member without the attribute makes it 3 for the whole group, even though the
  // rectangle has a fill. The line colour, which both have, is compared instead and gives 2.
  EXPECT_EQ(a.fillKindState, 3);  // the line has no fill
  EXPECT_EQ(a.lineKindState, 1);
  EXPECT_EQ(a.lineColor1State, 2);
  views.notices.clear();
  qxStyleAttrs set{};
  set.lineColor1State = 1;
  set.lineColor1 = 0x00112233;
  ASSERT_EQ(qxSetObjectStyle(group, &set), qxOK);
  // The lowest byte of 0x00112233 is red, so both members, 0x40 in the rectangle before, now hold
  // 0x33.
  EXPECT_EQ(StyleOf(line)->colors[2].red, 0x33);
  EXPECT_EQ(StyleOf(rectangle)->colors[2].red, 0x33);
  ASSERT_EQ(views.notices.size(), 1u);  // the group, not each member
  EXPECT_EQ(views.notices[0].object, group);
}

// The texture handed out by a read is the caller's own: disposing it leaves
// the item's texture whole for later reads, writes and the presentation's end.
TEST_F(StyleTest, AReadTextureIsTheCallersCopy) {
  qxObject* rectangle = Add(slide, 0x0101);
  qxPictureExtra description{};
  description.type = type_code::kPictureExtra;
  description.kind = kTextureDescription;
  description.id = 3;
  description.scaleX = description.scaleY = 64;
  qxStyleAttrs set{};
  set.fillKindState = set.fillDataState = 1;
  set.fillKind = 5;
  qxPictureExtra* data = &description;
  // Puts the address of the local description into the field byte by byte.
  std::memcpy(&set.fillData, &data, sizeof data);
  ASSERT_EQ(qxSetObjectStyle(rectangle, &set), qxOK);
  qxMediaResource* picture = StyleOf(rectangle)->picture;
  ASSERT_NE(picture, nullptr);
  // Kept to check at the end that the item still has this very texture, not an equal one.
  const qxObject* texture = reinterpret_cast<qxPicture*>(picture)->texture;

  qxStyleAttrs read{};
  read.fillKindState = read.fillDataState = 1;
  ASSERT_EQ(qxGetObjectStyle(rectangle, &read), qxOK);
  ASSERT_EQ(+read.fillKind, 5);
  auto* copy = static_cast<qxObject*>(+read.fillData);
  ASSERT_NE(copy, texture);
  EXPECT_EQ(reinterpret_cast<qxPictureExtra*>(copy)->scaleX, 64);
  // Written back unchanged, the copy keeps the item's picture.
  ASSERT_EQ(qxSetObjectStyle(rectangle, &read), qxOK);
  // Comparing addresses shows that the write recognised equal content; a picture rebuilt from the
  // copy would show up here as a new pointer.
  EXPECT_EQ(StyleOf(rectangle)->picture, picture);
  EXPECT_EQ(qxDisposeObject(copy), qxOK);

  // Reads once more after the copy is gone. Had the first read handed out the item's own texture,
  // the dispose above would have destroyed it.
  qxStyleAttrs again{};
  again.fillKindState = again.fillDataState = 1;
  ASSERT_EQ(qxGetObjectStyle(rectangle, &again), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPictureExtra*>(+again.fillData)->scaleY, 64);
  EXPECT_EQ(qxDisposeObject(static_cast<qxObject*>(+again.fillData)), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPicture*>(picture)->texture, texture);
}

// Over a list, a fill data read alone still knows the first member's kind:
// differing textures or patterns become mixed and their copies are freed.
TEST_F(StyleTest, FillDataReadAloneOverAListFreesWhatItDrops) {
  // Makes a rectangle with a square texture of the given size. The description dies when the
  // lambda returns, so the item must have taken what it needs from it during the write.
  auto texturedItem = [&](WORD size) {
    qxObject* item = Add(slide, 0x0101);
    qxPictureExtra description{};
    description.type = type_code::kPictureExtra;
    description.kind = kTextureDescription;
    description.scaleX = description.scaleY = size;
    qxStyleAttrs set{};
    set.fillKindState = set.fillDataState = 1;
    set.fillKind = 5;
    qxPictureExtra* data = &description;
    std::memcpy(&set.fillData, &data, sizeof data);
    EXPECT_EQ(qxSetObjectStyle(item, &set), qxOK);
    return item;
  };
  qxObject* small = texturedItem(32);
  qxObject* alsoSmall = texturedItem(32);
  qxObject* large = texturedItem(64);
  // In the last case the third member equals the second but not the first. The result must stay
  // mixed and not turn back to 1 when two neighbours agree.
  const struct {
    std::vector<qxObject*> members;
    WORD state;
  } cases[] = {{{small, alsoSmall}, 1}, {{small, large}, 2}, {{large, small, alsoSmall}, 2}};
  for (const auto& c : cases) {
    qxObject* list = List(c.members, 0x0101);
    qxStyleAttrs a{};
    // The kind is not asked for, yet the read needs it to know how to compare and free the data.
    a.fillDataState = 1;
    ASSERT_EQ(qxGetObjectStyle(list, &a), qxOK);
    EXPECT_EQ(a.fillDataState, c.state);
    if (c.state == 1) {
      EXPECT_EQ(static_cast<qxPictureExtra*>(+a.fillData)->scaleX, 32);
      // With state 1 the copy passes to the caller, who frees it. In the mixed case the pointer is
      // null and nothing is left to free.
      objFreePictureExtra(static_cast<qxPictureExtra*>(+a.fillData));
    } else {
      EXPECT_EQ(+a.fillData, nullptr);
    }
    EXPECT_EQ(qxDisposeObject(list), qxOK);
  }
}

TEST_F(StyleTest, TheSetEntryIsTheItemsObjectSet) {
  qxObject* first = Add(slide, 0x0101);
  qxObject* second = Add(slide, 0x0101);
  qxStyleAttrs write{};
  write.layerState = 1;
  write.layer = 5;
  ASSERT_EQ(qxSetObjectStyle(first, &write), qxOK);
  EXPECT_EQ(reinterpret_cast<qxItem*>(first)->file.layer, 5);
  qxStyleAttrs read{};
  read.layerState = 1;
  ASSERT_EQ(qxGetObjectStyle(first, &read), qxOK);
  EXPECT_EQ(read.layerState, 1);
  EXPECT_EQ(+read.layer, 5);
  // Two items of different sets read as mixed; a set past the table is refused.
  qxObject* list = List({first, second}, 0x0101);
  qxStyleAttrs both{};
  both.layerState = 1;
  ASSERT_EQ(qxGetObjectStyle(list, &both), qxOK);
  // The first item is in set 5 and the second still in set 0.
  EXPECT_EQ(both.layerState, 2);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  // The state is still 1 from the first write, so only the value changes.
  write.layer = 64;
  EXPECT_EQ(qxSetObjectStyle(second, &write), qxBadArgument);
  // The refused write must leave the item as it was, still in set 0.
  EXPECT_EQ(reinterpret_cast<qxItem*>(second)->file.layer, 0);
}

// A star given its own count keeps its outline through its item records (as
// the clipboard and files carry it): the outline comes back with its bounds.
TEST_F(StyleTest, AStarWithItsOwnCountComesBackFromItsRecordsWhole) {
  qxObject* shape = Add(slide, 0x010D);
  auto* item = reinterpret_cast<qxItem*>(shape);
  item->frame.unscaled = item->bounds.unscaled = {0, 0, 100, 100};
  qxStyleAttrs set{};
  set.pointCountState = 1;
  set.pointCount = 7;
  ASSERT_EQ(qxSetObjectStyle(shape, &set), qxOK);
  MemStream stream;
  // Saves this one item and not the presentation, in the form that spLoadItemsFromStream reads
  // back.
  qxObject* items[] = {shape};
  ASSERT_EQ(spSaveDocument(reinterpret_cast<qxPresentation*>(presentation), stream.handle(), 0, items, 1,
                           save_content::kItems),
            0);
  const auto* written = static_cast<const qxShapeOutline*>(item->outlines[0]);
  // A second stream over the saved bytes reads them from the start. The item loaded from it is a
  // new one, so the original is still there to compare with.
  MemStream in(stream.bytes());
  qxItem* back = nullptr;
  ASSERT_EQ(spLoadItemsFromStream(in.handle(), reinterpret_cast<qxPage*>(slide), &back), 0);
  const auto* read = static_cast<const qxShapeOutline*>(back->outlines[0]);
  ASSERT_NE(read, nullptr);
  // Stops the test if the counts differ, since the lines below index both point arrays.
  ASSERT_EQ(read->count, written->count);
  EXPECT_EQ(read->points[3].x, written->points[3].x);
  EXPECT_EQ(read->points[3].y, written->points[3].y);
  const RECT& b = read->bounds;
  const RECT& w = written->bounds;
  // RECT has no comparison of its own, so the four sides go into arrays that can be compared and
  // printed.
  EXPECT_EQ((std::array<LONG, 4>{b.left, b.top, b.right, b.bottom}), (std::array<LONG, 4>{w.left, w.top, w.right, w.bottom}));
}

// Stars and regular polygons keep the count they were given however small:
// their corners may fall on one pixel and merge in the outline, and the
// count comes back from the item's records as it was.
TEST_F(StyleTest, SmallStarsAndPolygonsKeepTheirCountThroughTheirRecords) {
  auto countOf = [](qxObject* object) {
    qxStyleAttrs read{};
    read.pointCountState = 1;
    EXPECT_EQ(qxGetObjectStyle(object, &read), qxOK);
    return +read.pointCount;
  };
  for (LONG kind : {0x010D, 0x010B}) {
    // A star of 9 has 18 corners to fit into a box of 4, so a count worked out from the merged
    // outline would come out too low. Size 100 leaves the corners room and checks the ordinary
    // case.
    for (LONG size : {4, 100}) {
      SCOPED_TRACE(testing::Message() << std::hex << kind << std::dec << " of " << size);
      qxObject* shape = Add(slide, kind);
      auto* item = reinterpret_cast<qxItem*>(shape);
      item->frame.unscaled = item->bounds.unscaled = {10, 10, 10 + size, 10 + size};
      qxStyleAttrs set{};
      set.pointCountState = 1;
      set.pointCount = 9;
      ASSERT_EQ(qxSetObjectStyle(shape, &set), qxOK);
      // Checked before saving, so a count lost in the write is told apart from one lost in the
      // records.
      EXPECT_EQ(countOf(shape), 9);
      MemStream stream;
      qxObject* items[] = {shape};
      ASSERT_EQ(spSaveDocument(reinterpret_cast<qxPresentation*>(presentation), stream.handle(), 0, items, 1,
                               save_content::kItems),
                0);
      MemStream in(stream.bytes());
      qxItem* back = nullptr;
      ASSERT_EQ(spLoadItemsFromStream(in.handle(), reinterpret_cast<qxPage*>(slide), &back), 0);
      // The shape came from the stream, so its 9 can only have travelled in the records.
      EXPECT_EQ(countOf(reinterpret_cast<qxObject*>(back)), 9);
    }
  }
}
