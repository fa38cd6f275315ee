#include <gtest/gtest.h>

#include <platform/user.h>

#include <vector>

#include "model/model.h"
#include "model/timeline.h"
#include "render/scale.h"
#include "tests/fakes.h"

namespace {

qxItem* NewItem() {
  qxObject* object = nullptr;
  EXPECT_EQ(qxCreateObject(0x0101, &object, nullptr), qxOK);
  return reinterpret_cast<qxItem*>(object);
}

void ExpectSpan(const qxItem* item, qxSpan expected) {
  const qxSpan s = objGetItemSpan(item);
  EXPECT_EQ(s.entryStart, expected.entryStart);
  EXPECT_EQ(s.entryEnd, expected.entryEnd);
  EXPECT_EQ(s.exitStart, expected.exitStart);
  EXPECT_EQ(s.exitEnd, expected.exitEnd);
}

}  // namespace

class TimelineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qxObject* object = nullptr;
    ASSERT_EQ(qxCreateObject(0x010A, &object, nullptr), qxOK);
    group = reinterpret_cast<qxItem*>(object);
    for (qxItem*& member : members) {
      member = NewItem();
      member->parent = group;
      objLinkItem(group->groupContents, member, kInsertLast, nullptr);
    }
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(reinterpret_cast<qxObject*>(group)), qxOK);
    EngineTest::TearDown();
  }
  qxItem* group = nullptr;
  qxItem* members[2] = {};
};

TEST_F(TimelineTest, SpansAreNormalised) {
  const struct {
    qxSpan in;
    qxSpan out;
  } cases[] = {
      {{-100, 50, 31000, 32100}, {0, 150, 30900, 32000}},
      {{500, 400, 300, 200}, {500, 500, 500, 500}},
      {{0, 0, 32000, 32000}, {0, 0, 32000, 32000}},
      {{1000, 2000, 3000, 40000}, {1000, 2000, 2000, 32000}},
  };
  for (const auto& c : cases) {
    qxItem* item = NewItem();
    EXPECT_EQ(objSetItemFrame(item, c.in.entryStart, c.in.entryEnd, c.in.exitStart, c.in.exitEnd), item);
    SCOPED_TRACE(c.in.entryStart);
    ExpectSpan(item, c.out);
    EXPECT_EQ(qxDisposeObject(reinterpret_cast<qxObject*>(item)), qxOK);
  }
}

TEST_F(TimelineTest, GroupSpansItsMembers) {
  objSetItemFrame(members[0], 1000, 1500, 30000, 30500);
  EXPECT_EQ(objSetItemFrame(members[1], 1200, 2000, 30200, 31000), group);
  ExpectSpan(group, {1000, 2000, 30000, 31000});
}

TEST_F(TimelineTest, MembersFollowTheirGroupLinearly) {
  objSetItemFrame(members[0], 0, 1000, 20000, 24000);
  objSetItemFrame(members[1], 500, 1000, 22000, 24000);
  ExpectSpan(group, {0, 1000, 20000, 24000});
  objSetItemFrame(group, 0, 2000, 24000, 32000);
  ExpectSpan(members[0], {0, 2000, 24000, 32000});
  ExpectSpan(members[1], {1000, 2000, 28000, 32000});
}

TEST_F(TimelineTest, AMemberOfAnEmptyPartTakesTheNewPart) {
  objSetItemFrame(members[0], 500, 500, 32000, 32000);
  objSetItemFrame(members[1], 500, 500, 32000, 32000);
  objSetItemFrame(group, 100, 900, 31000, 32000);
  ExpectSpan(members[0], {100, 900, 31000, 32000});
}

class SoundIconsTest : public EngineTest {};

TEST_F(SoundIconsTest, IconsFillColumnsLeftOfThePage) {
  qxObject* p = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &p, nullptr), qxOK);
  auto* slide = reinterpret_cast<qxPresentation*>(p)->firstSlide;
  const LONG h = GetSystemMetrics(SM_CYCAPTION);
  ASSERT_GT(h, 0);
  const LONG w = 5 * h + 10;
  ASSERT_EQ(objMakePrivatePageSetup(slide, 1), TRUE);
  slide->pageSetup->unscaled.bottom = 2 * h;
  std::vector<qxItem*> items;
  for (DWORD type : {0x0140u, 0x0143u, 0x0140u, 0x0140u}) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, type, &item), qxOK);
    items.push_back(reinterpret_cast<qxItem*>(item));
  }
  items[2]->style->mode = 0;
  objLayoutSoundIcons(slide);
  // The slots are laid out at the reference scale and shown at the presentation's.
  const RECT expected[4] = {{-w, 0, 0, h}, {-w, h, 0, 2 * h}, {0, 0, 0, 0}, {-2 * w - 3, 0, -w - 3, h}};
  const qxScaleRecord* shown = &reinterpret_cast<qxPresentation*>(p)->scale;
  auto at = [&](LONG value, LONG axis) {
    return gfxUnitsToCoord(gfxCoordToUnits(static_cast<SHORT>(value), gfxReferenceScale(), axis), shown, axis);
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const RECT& frame = items[i]->frame.unscaled;
    EXPECT_EQ(frame.left, at(expected[i].left, kAxisPositionX)) << i;
    EXPECT_EQ(frame.top, at(expected[i].top, kAxisPositionY)) << i;
    EXPECT_EQ(frame.right, at(expected[i].right, kAxisPositionX)) << i;
    EXPECT_EQ(frame.bottom, at(expected[i].bottom, kAxisPositionY)) << i;
  }
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}
