/*
 * Tests the query that tells, as a bit mask, which kinds of resource a presentation holds without
 * using, and the purge that removes them. The kinds argument limits both to chosen bits. A purge
 * reports its progress to the installed sink, sends the views a notice for each object removed and
 * marks the document as modified.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "progress/progress.h"
#include "tests/fakes.h"

namespace {

// Keeps the calls in order, so a test can compare the announced total with the steps that
// followed.
class CountingSink : public qxProgressSink {
 public:
  std::vector<LONG> totals;
  std::vector<LONG> values;
  LONG ends = 0;
  void begin(const CHAR*, LONG total) override { totals.push_back(total); }
  LONG update(const CHAR*, LONG value) override {
    values.push_back(value);
    return 0;
  }
  void end() override { ++ends; }
};

}  // namespace

class UnusedTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK);
    return object;
  }
  qxObject* Slide() { return reinterpret_cast<qxObject*>(p->firstSlide); }
  DWORD Query(DWORD kinds) {
    // Preset to ones, so a query that leaves the mask unwritten can't pass for one that found
    // nothing.
    DWORD mask = 0xFFFF;
    EXPECT_EQ(qxQueryUnusedResources(presentation, kinds, &mask), qxOK);
    return mask;
  }

  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
};

TEST_F(UnusedTest, AMasterFollowedByASlideIsUsed) {
  qxObject* master = Add(presentation, 0x0301);
  p->firstSlide->master = reinterpret_cast<qxPage*>(master);
  EXPECT_EQ(Query(0xFF), 0u);
  // No slide follows this second master, so bit 0x20 appears; the kinds 0x1F leave that bit out
  // and give 0.
  Add(presentation, 0x0301);
  EXPECT_EQ(Query(0xFF), 0x20u);
  EXPECT_EQ(Query(0x1F), 0u);
}

TEST_F(UnusedTest, PurgeRemovesOnlyWhatNothingUses) {
  qxObject* used = Add(presentation, 0x0403);
  qxObject* spare = Add(presentation, 0x0403);
  qxObject* movie = Add(presentation, 0x0401);
  qxObject* sound = Add(presentation, 0x0404);
  qxObject* item = Add(Slide(), 0x0109);
  reinterpret_cast<qxItem*>(item)->style->picture = reinterpret_cast<qxMediaResource*>(used);
  reinterpret_cast<qxItem*>(item)->sound = reinterpret_cast<qxMediaResource*>(sound);
  // Two bits, for the spare picture and the movie; the used picture and the sound are held by the
  // item.
  EXPECT_EQ(Query(0xFF), 0x0Cu);
  CountingSink sink;
  qxProgressSink* previous = engSetProgressSink(&sink);
  views.notices.clear();
  EXPECT_EQ(qxPurgeUnusedResources(presentation, 0x1F), qxOK);
  // The sink is a local object, so the previous one is put back before it goes out of scope.
  engSetProgressSink(previous);
  EXPECT_EQ(p->firstPicture, reinterpret_cast<qxMediaResource*>(used));
  EXPECT_EQ(p->firstPicture->next, nullptr);
  EXPECT_EQ(p->firstMovie, nullptr);
  EXPECT_EQ(p->firstSound, reinterpret_cast<qxMediaResource*>(sound));
  // The total counts the objects to remove, not the kinds asked for or the resources present.
  EXPECT_EQ(sink.totals, std::vector<LONG>{2});
  EXPECT_EQ(sink.values, (std::vector<LONG>{1, 2}));
  EXPECT_EQ(sink.ends, 1);
  ASSERT_EQ(views.notices.size(), 2u);
  EXPECT_EQ(views.notices[0].object, spare);
  EXPECT_EQ(views.notices[1].object, movie);
  EXPECT_EQ(Query(0xFF), 0u);
}

TEST_F(UnusedTest, NoKindsPurgeNothingButRecordTheChange) {
  Add(presentation, 0x0401);
  const LONG before = host.modified;
  EXPECT_EQ(qxPurgeUnusedResources(presentation, 0), qxOK);
  EXPECT_NE(p->firstMovie, nullptr);
  // A purge that removes nothing still counts as a change to the document.
  EXPECT_GT(host.modified, before);
  EXPECT_EQ(Query(0), 0u);
  EXPECT_EQ(qxPurgeUnusedResources(nullptr, 0xFF), qxBadArgument);
  DWORD mask = 0;
  EXPECT_EQ(qxQueryUnusedResources(nullptr, 0xFF, &mask), qxBadArgument);
}
