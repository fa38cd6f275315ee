// Item rotation by kind: pictures get a turned picture with a mask of what
// shows, actors a turned copy, texts their rotation, shapes their outline.
#include "objects/item_rotation.h"

#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>

#include <cstring>

#include "model/model.h"
#include "render/outline.h"
#include "tests/fakes.h"
#include "text/txobject.h"

namespace item_rotation {

// Resources and items that a test creates by hand are listed here and freed at the end. A picture
// is left out of the lists because its item owns it.
class ItemRotationTest : public EngineTest {
 protected:
  // Resources go before the items, and each is first detached from any presentation, since none of
  // them was added to one.
  void TearDown() override {
    for (qxMediaResource* r : resources) {
      r->presentation = nullptr;
      objFreeResource(r);
    }
    for (qxItem* item : items) objFreeItem(item);
    EngineTest::TearDown();
  }
  // Only the low byte of the type holds the kind, so the higher bits set by objNewItem are kept. A
  // style is made when there is none, because the picture test writes through item->style without
  // a check.
  qxItem* Item(BYTE kind) {
    qxItem* item = objNewItem(nullptr);
    item->type = (item->type & ~0xFFu) | kind;
    if (item->style == nullptr) item->style = objNewItemStyle();
    items.push_back(item);
    return item;
  }
  // Fills width * 3 bytes per row and leaves the padding alone: a row 30 pixels wide has 90 bytes
  // of pixels in a stride of 92. The handle is looked up from the pointer before the unlock, and
  // the caller receives it unlocked.
  static HGLOBAL Picture(LONG width, LONG height) {
    bxPackedDib dib = bxCreateDib(24, width, height);
    for (LONG y = 0; y < height; ++y) std::memset(bxDibXY(dib, 0, y), 0x80, static_cast<size_t>(width) * 3);
    const HGLOBAL handle = GlobalHandle(dib);
    GlobalUnlock(handle);
    return handle;
  }
  // A top-down DIB stores its height as a negative number, so the sign is dropped to compare sizes
  // either way up.
  static SIZE SizeOf(HGLOBAL dib) {
    BITMAPINFOHEADER info{};
    bxDibInfo(GlobalLock(dib), &info);
    GlobalUnlock(dib);
    return {info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight};
  }
  std::vector<qxItem*> items;
  std::vector<qxMediaResource*> resources;
};

TEST_F(ItemRotationTest, APictureGetsATurnedPictureWithAMaskOfWhatShows) {
  // At 90 degrees 30 x 10 becomes exactly 10 x 30. At 45 degrees each side is about (30 + 10) *
  // 0.707 = 28, hence the looser test for more than 25.
  for (const LONG angle : {90, 45}) {
    SCOPED_TRACE(angle);
    qxItem* item = Item(item_kind::kPicture);
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    picture->head.presentation = nullptr;
    picture->dib = Picture(30, 10);
    picture->state.flags |= 1;
    item->style->picture = &picture->head;
    ASSERT_TRUE(objRotateItem(item, angle, nullptr));
    auto* turned = reinterpret_cast<qxPicture*>(item->style->picture);
    ASSERT_NE(turned, picture);  // the item's own picture went with the old content; the new one is the item's
    const SIZE size = SizeOf(turned->dib);
    if (angle == 90) {
      EXPECT_EQ(size.cx, 10);
      EXPECT_EQ(size.cy, 30);
    } else {
      // The turned picture's corners do not show.
      EXPECT_GT(size.cx, 25);
      EXPECT_GT(size.cy, 25);
      EXPECT_NE(turned->mask, HBITMAP{});
    }
    EXPECT_EQ(turned->frame.right, size.cx);
  }
}

TEST_F(ItemRotationTest, AnActorItemTakesATurnedCopy) {
  qxItem* item = Item(item_kind::kActor);
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  actor->head.presentation = nullptr;
  resources.push_back(&actor->head);
  qxMediaInstance* frame = objNewMediaInstance();
  frame->dib = Picture(20, 10);
  frame->rect = {0, 0, 20, 10};
  objAddMediaInstance(&actor->head, frame);
  item->actor = &actor->head;
  ASSERT_TRUE(objRotateItem(item, 90, nullptr));
  ASSERT_NE(item->actor, &actor->head);
  // The item now points at the copy while the first actor still exists, so both are listed for
  // freeing. This differs from a picture, which the rotation replaces.
  resources.push_back(item->actor);
  const qxMediaInstance* turned = reinterpret_cast<qxActor*>(item->actor)->firstFrame;
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->rect.right, 10);
  EXPECT_EQ(turned->rect.bottom, 20);
}

TEST_F(ItemRotationTest, ATextTurnsByTenthsOfADegree) {
  qxItem* item = Item(item_kind::kText);
  qxObject* context = txObject(txNewContext());
  qxTextRecord record{};
  record.instance = txObject(txNewInstance(context));
  item->text = &record;
  ASSERT_TRUE(objRotateItem(item, 30, nullptr));
  // Rotations add up: 30 + 340 = 370 degrees is 3700 tenths, which wraps to 100.
  ASSERT_TRUE(objRotateItem(item, 340, nullptr));
  EXPECT_EQ(tx::AsInstance(record.instance)->angle, 3700 % 3600);
  // The record is a local variable and its instance is destroyed by hand just below, so the item
  // must let go of it before TearDown frees the item.
  item->text = nullptr;
  txDestroy(record.instance);
  txDestroyContext(context);
}

TEST_F(ItemRotationTest, ShapesTurnTheirOutlineAndOtherKindsDoNot) {
  struct Case {
    BYTE kind;
    int outline;  // -1 none, else the outline slot
    BOOL turns;
    BYTE becomes;
  };
  // Kind 1 turns through slot 0 and kind 3 through slot 1, and both change kind when they do.
  // Without an outline kind 1 is refused, and a movie is refused even with one. A refused item
  // keeps its kind.
  const Case cases[] = {
      {1, 0, TRUE, 5}, {3, 1, TRUE, 60}, {1, -1, FALSE, 1}, {item_kind::kMovie, 0, FALSE, item_kind::kMovie},
      {item_kind::kGroup, -1, FALSE, item_kind::kGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    qxItem* item = Item(c.kind);
    if (c.outline >= 0) {
      auto* outline = gfxNewOutline(2);
      outline->count = 2;
      outline->points[0] = {0, 0};
      outline->points[1] = {100, 0};
      item->outlines[c.outline] = outline;
    }
    EXPECT_EQ(objRotateItem(item, 90, nullptr), c.turns);
    EXPECT_EQ(item->type & 0xFF, c.becomes);
    if (c.turns) {
      const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[c.outline]);
      // The line from (0, 0) to (100, 0) must end with both points at the same x, with one unit
      // allowed for rounding.
      EXPECT_NEAR(outline->points[0].x, outline->points[1].x, 1) << "a level line turns upright";
    }
  }
}

}  // namespace item_rotation
