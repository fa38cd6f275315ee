/*
 * Tests that giving a slide another master moves the slide's items from the old master's
 * placeholders to the new one's. The fixture makes a presentation with two masters, and each test
 * places items on them, links slide items through masterItem and then switches. The first test
 * goes through qxSetLinkedObject, the others call objApplyMaster directly. Slide and masters
 * belong to the presentation, so disposing it in TearDown ends the use of the raw pointers.
 */
#include "objects/apply_master.h"

#include <gtest/gtest.h>

#include <qnden50/editing.h>

#include "model/model.h"
#include "model/timeline.h"
#include "tests/fakes.h"

namespace {

class ApplyMasterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    slide = p->firstSlide;
    oldMaster = AddMaster();
    newMaster = AddMaster();
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxPage* AddMaster() {
    qxObject* master = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation, nullptr, type_code::kMaster, &master), qxOK);
    return reinterpret_cast<qxPage*>(master);
  }
  // The same rectangle goes into frame and bounds, so an item starts with no difference between
  // the two.
  static qxItem* Add(qxPage* page, BYTE kind, RECT frame, WORD placeholder = 0) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(page), nullptr, type_code::kItemClass | kind, &item), qxOK);
    auto* i = reinterpret_cast<qxItem*>(item);
    i->frame.unscaled = i->bounds.unscaled = frame;
    i->placeholderKind = placeholder;
    return i;
  }
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxPage* slide = nullptr;
  qxPage* oldMaster = nullptr;
  qxPage* newMaster = nullptr;
};

TEST_F(ApplyMasterTest, FollowersMoveToTheMatchingPlaceholders) {
  qxItem* oldTitle = Add(oldMaster, item_kind::kText, {10, 10, 300, 60}, 2);
  qxItem* oldPicture = Add(oldMaster, item_kind::kPicture, {10, 100, 110, 200});
  qxItem* newTitle = Add(newMaster, item_kind::kText, {40, 20, 600, 80}, 2);
  objSetItemFrame(newTitle, 100, 2000, 30000, 32000);
  newMaster->duration = 9000;
  slide->master = oldMaster;
  // The title lies 2 right and 1 down of oldTitle and still follows. Its own placeholderKind is 0,
  // so masterItem is what ties it to kind 2 on both masters.
  qxItem* title = Add(slide, item_kind::kText, {12, 11, 300, 60});
  title->masterItem = oldTitle;
  qxItem* moved = Add(slide, item_kind::kPicture, {200, 300, 260, 360});
  moved->masterItem = oldPicture;

  ASSERT_EQ(qxSetLinkedObject(reinterpret_cast<qxObject*>(slide), reinterpret_cast<qxObject*>(newMaster), nullptr),
            qxOK);
  EXPECT_EQ(slide->master, newMaster);
  EXPECT_EQ(title->masterItem, newTitle);
  EXPECT_EQ(title->frame.unscaled.left, 40);
  EXPECT_EQ(title->frame.unscaled.right, 600);
  EXPECT_EQ(objGetItemSpan(title).entryEnd, 2000);
  // The pointers are compared: the title takes over frame and timing but must not share the
  // placeholder's style object.
  EXPECT_NE(title->style, newTitle->style);
  // No picture placeholder on the new master: the picture follows nothing and stays where it was.
  EXPECT_EQ(moved->masterItem, nullptr);
  EXPECT_EQ(moved->frame.unscaled.left, 200);
  EXPECT_EQ(slide->code, 14);
  EXPECT_EQ(slide->duration, 9000);
}

TEST_F(ApplyMasterTest, AnItemMovedAwayKeepsItsFrame) {
  qxItem* oldTitle = Add(oldMaster, item_kind::kText, {10, 10, 300, 60}, 2);
  qxItem* newTitle = Add(newMaster, item_kind::kText, {40, 20, 600, 80}, 2);
  slide->master = oldMaster;
  // Lying 40 right and 190 down of oldTitle, the title counts as moved by hand: the link changes
  // to newTitle, the frame does not.
  qxItem* title = Add(slide, item_kind::kText, {50, 200, 300, 260});
  title->masterItem = oldTitle;
  objApplyMaster(slide, newMaster);
  EXPECT_EQ(title->masterItem, newTitle);
  EXPECT_EQ(title->frame.unscaled.left, 50);
  EXPECT_EQ(title->frame.unscaled.top, 200);
}

TEST_F(ApplyMasterTest, ClearingOrAFirstMasterDropsTheLinks) {
  qxItem* oldTitle = Add(oldMaster, item_kind::kText, {10, 10, 300, 60}, 2);
  slide->master = oldMaster;
  qxItem* title = Add(slide, item_kind::kText, {10, 10, 300, 60});
  title->masterItem = oldTitle;
  objApplyMaster(slide, nullptr);
  EXPECT_EQ(slide->master, nullptr);
  EXPECT_EQ(title->masterItem, nullptr);
  // The link is put back while the slide has no master, so it is stale when newMaster arrives and
  // has to be dropped again.
  title->masterItem = oldTitle;
  objApplyMaster(slide, newMaster);
  EXPECT_EQ(title->masterItem, nullptr);
  EXPECT_EQ(slide->master, newMaster);
}

}  // namespace
