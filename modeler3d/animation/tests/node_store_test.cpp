/*
 * Checks the store that keeps animation nodes in blocks and hands them out by index, and the
 * effect lists built from those nodes. Indices count from 1, 0 ends a list, and AnimNodeAt turns
 * an index into a pointer, or null when it is out of range. Tests build a list with AddIntervals
 * and the append calls, change it, then compare the nodes that Dump returns. Freed nodes are
 * reused before the store grows, and a generation counter tells whether node contents may have
 * changed.
 */
#include "animation/node_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

#include "animation/anim_state.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/pools.h"

namespace {

class NodeStoreTest : public AnimationFixture {
 protected:
  // Takes every free slot of the pool table, so no new block can be had.
  void ExhaustPools() {
    // Ends at the first refused allocation. The handles are kept so that the slots can be given
    // back.
    for (;;) {
      PoolHandle h = -1;
      if (PoolAlloc(1, 0, 1, &h) != 0) break;
      takenPools.push_back(h);
    }
  }
  void TearDown() override {
    for (PoolHandle& h : takenPools) PoolFree(&h);
    AnimationFixture::TearDown();
  }
  std::vector<PoolHandle> takenPools;
};

bool SameBytes(const std::vector<AnimNode>& a, const std::vector<AnimNode>& b) {
  // Sizes are compared first, so memcmp cannot run past the shorter vector. The bytes include the
  // links, so a relinked chain counts as different.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(AnimNode)) == 0;
}

TEST_F(NodeStoreTest, IndicesStartAtOneAndBlocksHold2048) {
  EXPECT_EQ(AnimNodeAt(1), nullptr);
  EXPECT_EQ(AnimNodeAlloc(), 1);
  // Index 0 is not handed out, so the first block yields 2047 nodes and index 2048 opens the
  // second.
  for (std::int32_t expected = 2; expected <= 2047; ++expected) ASSERT_EQ(AnimNodeAlloc(), expected);
  EXPECT_EQ(Animation.nodes.blockCount, 1);
  EXPECT_EQ(AnimNodeAlloc(), 2048);
  EXPECT_EQ(Animation.nodes.blockCount, 2);
  EXPECT_EQ(AnimNodeLimit(), 2049);
  // Neighbouring indices in different blocks are not adjacent in memory, so a node pointer must
  // not be stepped to reach the next index.
  EXPECT_NE(AnimNodeAt(2048), AnimNodeAt(2047) + 1);
  EXPECT_EQ(AnimNodeAt(2049), nullptr);
  EXPECT_EQ(AnimNodeAt(0), nullptr);
  EXPECT_EQ(AnimNodeAt(-5), nullptr);
}

TEST_F(NodeStoreTest, FreeingTheHighestLowersItByOne) {
  for (int i = 0; i < 5; ++i) AnimNodeAlloc();
  AnimNodeFree(4);
  AnimNodeFree(5);
  EXPECT_EQ(AnimNodeLimit(), 5);  // 4 is free too, yet the highest only drops to 4
  EXPECT_EQ(AnimNodeAlloc(), 5);  // the free list hands back the last freed first
  EXPECT_EQ(AnimNodeLimit(), 6);
  EXPECT_EQ(AnimNodeAlloc(), 4);
  EXPECT_EQ(AnimNodeLimit(), 6);
  AnimNodeFree(99);  // invalid: ignored
  EXPECT_EQ(AnimNodeLimit(), 6);
  AnimNode image;
  AnimNodeClear(&image);
  image.type = 7;
  EXPECT_EQ(AnimNodeWrite(&image, 3), 1);
  AnimNode back{};
  EXPECT_EQ(AnimNodeRead(&back, 3), 1);
  EXPECT_EQ(back.type, 7);
  back.type = 9;
  // Index 6 is the limit itself, one past the highest, so the read fails and leaves its target
  // alone, as the 9 stored there shows.
  EXPECT_EQ(AnimNodeRead(&back, 6), 0);
  EXPECT_EQ(back.type, 9);
  EXPECT_EQ(AnimNodeWrite(&image, 0), 0);
}

TEST_F(NodeStoreTest, ValuesSpillIntoContinuations) {
  struct Case {
    std::int32_t size;
    int nodes;
  } cases[] = {{0, 1}, {4, 1}, {8, 2}, {24, 2}, {28, 3}, {343, 18}};
  // The effect node holds 4 value bytes and each continuation 20 more: 24 bytes fit in 2 nodes, 28
  // need 3, and 343 need 1 + 17 = 18, which have room for 344.
  for (const Case& c : cases) {
    const std::int16_t h = NewObject();
    const std::int32_t header = AddIntervals(h, {100.0f})[0];
    // The extra byte keeps the buffer from being empty when the size is 0.
    std::vector<std::uint8_t> value(static_cast<std::size_t>(c.size) + 1);
    std::iota(value.begin(), value.end(), std::uint8_t{1});
    const EaseRecord ease{kEaseSpline, {0.5f, -0.5f, 0.25f}};
    std::int32_t position = header;
    ASSERT_EQ(AnimAppendEffect(h, &position, 40, value.data(), c.size, 1, &ease), 1);
    const std::vector<AnimNode> nodes = Dump(h);
    ASSERT_EQ(nodes.size(), static_cast<std::size_t>(1 + c.nodes)) << c.size;
    for (std::size_t k = 1; k < nodes.size(); ++k) {
      EXPECT_EQ(nodes[k].type, 40);
      EXPECT_EQ(nodes[k].size, c.size);
      EXPECT_EQ(nodes[k].flags, 1u);
    }
    const std::int32_t effect = nodes[0].next;
    std::vector<std::uint8_t> back(4 + 20 * 17, 0);
    EaseRecord got{};
    std::int32_t index = effect;
    ASSERT_EQ(AnimReadEffect(&index, back.data(), &got, 0), 1);
    EXPECT_EQ(index, position) << "forward read ends on the last node";
    EXPECT_EQ(std::memcmp(back.data(), value.data(), static_cast<std::size_t>(c.size)), 0);
    EXPECT_EQ(std::memcmp(&got, &ease, sizeof ease), 0);
    // The last argument picks the direction: 0 starts at the effect node, 1 at its last node, and
    // the index is left at the other end.
    ASSERT_EQ(AnimReadEffect(&index, back.data(), &got, 1), 1);
    EXPECT_EQ(index, effect) << "backward read ends on the effect node";

    std::vector<std::uint8_t> other(value.rbegin(), value.rend());
    ASSERT_EQ(AnimWriteEffectValue(effect, other.data()), 1);
    index = effect;
    AnimReadEffect(&index, back.data(), &got, 0);
    EXPECT_EQ(std::memcmp(back.data(), other.data(), static_cast<std::size_t>(c.size)), 0);

    // Removing by the effect node takes its continuations along, so only the header stays.
    ASSERT_EQ(AnimRemoveEffect(h, effect), 1);
    const std::vector<AnimNode> left = Dump(h);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].next, 0);
  }
}

TEST_F(NodeStoreTest, AxisEffectsKeepAngleAndPoints) {
  const std::int16_t h = NewObject();
  std::int32_t position = AddIntervals(h, {100.0f})[0];
  const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  ASSERT_EQ(AnimAppendAxisEffect(h, 3, &position, 90.0, a, b, nullptr), 1);
  float angle = 0, p[3], q[3];
  EaseRecord ease{};
  std::int32_t index = position;
  ASSERT_EQ(AnimReadAxisEffect(&index, &angle, p, q, &ease, 1), 1);
  EXPECT_EQ(angle, 90.0f);
  EXPECT_EQ(p[2], 3.0f);
  EXPECT_EQ(q[0], 4.0f);
  // The angle and two points take 4 + 12 + 12 = 28 bytes, which is three nodes, plus the header.
  EXPECT_EQ(Dump(h).size(), 4u);
}

TEST_F(NodeStoreTest, AddingToAnEffectChangesItInPlace) {
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {100.0f, 100.0f});
  std::int32_t position = headers[0];
  const float move = 2.0f;
  ASSERT_EQ(AnimAppendEffect(h, &position, 12, &move, 4, 0, nullptr), 1);
  const float color[2] = {1.0f, 2.0f};
  ASSERT_EQ(AnimAppendEffect(h, &position, 14, color, 8, 0, nullptr), 1);
  // The search goes back from the position past code 14 and finds code 12, so 2.0 becomes 3.5. The
  // count stays at two headers, one node for 12 and two for the 8 bytes of 14.
  ASSERT_EQ(AnimAddToEffect(h, 12, position, 1.5, nullptr), 1);
  EXPECT_EQ(Dump(h).size(), 5u);
  EXPECT_EQ(AnimNodeAt(AnimNodeAt(headers[0])->next)->Float(5), 3.5f);
  // A code not in this interval is appended after the position.
  ASSERT_EQ(AnimAddToEffect(h, 13, position, -1.0, nullptr), 1);
  const std::vector<AnimNode> nodes = Dump(h);
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[4].type, 13);
  EXPECT_EQ(nodes[4].Float(5), -1.0f);
  // The walk stops at the interval's header: the next interval gets its own.
  ASSERT_EQ(AnimAddToEffect(h, 12, headers[1], 1.0, nullptr), 1);
  EXPECT_EQ(Dump(h).size(), 7u);
}

TEST_F(NodeStoreTest, FailedContinuationLeavesTheListAsItWas) {
  // A value of 343 bytes needs 18 nodes. With 0 left the effect node itself cannot be had, and
  // with 17 only the last continuation is missing.
  for (int k : {0, 1, 2, 17}) {
    AnimNodeStoreRelease();
    const std::int16_t h = NewObject();
    std::int32_t position = AddIntervals(h, {100.0f, 50.0f})[0];
    const float move = 1.0f;
    ASSERT_EQ(AnimAppendEffect(h, &position, 12, &move, 4, 0, nullptr), 1);
    // Use up block 0, then give back exactly k nodes: the effect node and
    // k - 1 continuations can be had, the k-th continuation cannot.
    std::vector<std::int32_t> filler;
    while (Animation.nodes.highest < kNodesPerBlock - 1) filler.push_back(AnimNodeAlloc());
    ASSERT_EQ(Animation.nodes.freeHead, 0);
    for (int i = 0; i < k; ++i) AnimNodeFree(filler[static_cast<std::size_t>(i)]);
    // With the pool table full no second block can be opened, so the k returned nodes are the only
    // ones left.
    ExhaustPools();
    const std::vector<AnimNode> before = Dump(h);
    const std::int32_t positionBefore = position;
    std::vector<std::uint8_t> value(343, 0xAB);
    EXPECT_EQ(AnimAppendEffect(h, &position, 20, value.data(), 343, 0, nullptr), 0) << k;
    EXPECT_EQ(position, positionBefore);
    EXPECT_TRUE(SameBytes(before, Dump(h))) << k;
    // Returned within the loop because the next round needs a new block.
    for (PoolHandle& p : takenPools) PoolFree(&p);
    takenPools.clear();
    // The next round releases the store, so the object must not keep an index into it.
    GetObjectRecord(h)->animFirst = 0;
  }
}

TEST_F(NodeStoreTest, RemovingTheFirstNodeMovesTheObjectsStart) {
  const std::int16_t h = NewObject();
  const std::vector<std::int32_t> headers = AddIntervals(h, {10.0f, 20.0f, 30.0f});
  ASSERT_EQ(AnimRemoveNode(h, headers[0]), 1);
  EXPECT_EQ(GetObjectRecord(h)->animFirst, headers[1]);
  EXPECT_EQ(AnimNodeAt(headers[1])->previous, 0);
  ASSERT_EQ(AnimRemoveNode(h, headers[2]), 1);
  EXPECT_EQ(AnimNodeAt(headers[1])->next, 0);
  EXPECT_EQ(AnimRemoveNode(h, 777), 0);
}

TEST_F(NodeStoreTest, FirstIntervalGoesAtTheHead) {
  const std::int16_t h = NewObject();
  const std::int32_t old = AddIntervals(h, {30.0f})[0];
  AnimNode work;
  std::int32_t index = 0;
  // Returns 0 when it works, unlike the append calls, which return 1. An existing list is kept and
  // follows the new header.
  ASSERT_EQ(AnimCreateFirstInterval(h, &work, &index), 0);
  const ObjectRecord* object = GetObjectRecord(h);
  EXPECT_EQ(object->animFirst, index);
  EXPECT_EQ(object->animCursor, index);
  const AnimNode* header = AnimNodeAt(index);
  EXPECT_EQ(header->type, kNodeLastInterval);
  EXPECT_EQ(header->Float(5), 100.0f);
  EXPECT_EQ(header->Float(7), -1.0f);
  EXPECT_EQ(header->Float(9), -1.0f);
  EXPECT_EQ(header->next, old);
}

TEST_F(NodeStoreTest, ResetDiscardsAllAnimation) {
  const std::int16_t h = NewObject();
  AddIntervals(h, {100.0f});
  GetObjectRecord(h)->flags |= kObjectAnimState24 | kObjectAnimState25 | kObjectAnimState27;
  // These are moved away from the values a reset gives, so that the checks below can fail.
  Animation.timeScale = 3.0;
  Animation.defaultIntervalDuration = 7.0f;
  Animation.pendingEase.kind = kEaseSpline;
  // The lower-case name is the fixture's recorder, the capitalised one the global state. The log
  // is emptied so that it holds only the calls made by AnimReset.
  animation.calls.clear();
  AnimReset();
  EXPECT_EQ(GetObjectRecord(h)->animFirst, 0);
  EXPECT_EQ(GetObjectRecord(h)->flags & (kObjectAnimState24 | kObjectAnimState25), 0u);
  EXPECT_NE(GetObjectRecord(h)->flags & kObjectAnimState27, 0u);  // the path eraser's to clear
  EXPECT_EQ(Animation.nodes.blockTable, -1);
  EXPECT_EQ(AnimNodeLimit(), 1);
  EXPECT_EQ(Animation.timeScale, 1.0);
  EXPECT_EQ(Animation.currentFrame, 0);
  EXPECT_EQ(Animation.defaultIntervalDuration, 100.0f);
  EXPECT_EQ(Animation.pendingEase.kind, 0);
  const std::vector<std::string> expected = {"BaseName UNTITLED", "ReleaseMorphRecords 0",
                                             "AnimClearPaths"};
  EXPECT_EQ(animation.calls, expected);
}

// Reading leaves the store's generation alone; every way of changing a node
// (or handing one out writable) moves it on.
TEST_F(NodeStoreTest, OnlyChangesMoveTheGenerationOn) {
  const std::int16_t h = NewObject();
  AnimNode work;
  std::int32_t header = 0;
  ASSERT_EQ(AnimCreateFirstInterval(h, &work, &header), 0);
  std::int32_t effect = header;
  const float value = 2.0f;
  ASSERT_EQ(AnimAppendEffect(h, &effect, 35, &value, 4, 0, &kLinearEase), 1);
  struct Case {
    const char* name;
    bool changes;
    std::function<void()> run;
  };
  AnimNode image;
  // The order of the rows matters: the first fills the image that the two write rows start from,
  // and releasing comes last because it takes the effect node away.
  const Case cases[] = {
      {"read", false, [&] { AnimNodeRead(&image, effect); }},
      {"read effect",
       false,
       [&] {
         std::int32_t at = effect;
         float v;
         EaseRecord ease;
         AnimReadEffect(&at, &v, &ease, 0);
       }},
      {"reader", false, [&] { AnimNodesForReading().At(effect); }},
      {"same bytes written", false, [&] { AnimNodeWrite(&image, effect); }},
      {"other bytes written",
       true,
       [&] {
         AnimNode other = image;
         other.SetFloat(5, 3.0f);
         AnimNodeWrite(&other, effect);
       }},
      {"writable node", true, [&] { AnimNodeAt(effect); }},
      {"value written",
       true,
       [&] {
         const float v = 4.0f;
         AnimWriteEffectValue(effect, &v);
       }},
      {"allocated", true, [&] { AnimNodeFree(AnimNodeAlloc()); }},
      {"released", true, [&] { AnimNodeStoreRelease(); }},
  };
  for (const Case& c : cases) {
    // Read anew for every row, so a row answers only for its own change.
    const std::uint64_t generation = AnimNodeGeneration();
    c.run();
    EXPECT_EQ(AnimNodeGeneration() != generation, c.changes) << c.name;
  }
}

}  // namespace
