#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "geometry/pools.h"
#include "geometry/scene_state.h"
#include "recording_services.h"

namespace {

class PoolTest : public GeometryFixture {
 protected:
  void TearDown() override {
    for (PoolHandle& h : held) PoolFree(&h);
    GeometryFixture::TearDown();
  }
  PoolHandle Take(std::uint32_t count, std::uint16_t size) {
    PoolHandle h = -1;
    EXPECT_EQ(PoolAlloc(count, -1, size, &h), 0);
    held.push_back(h);
    return h;
  }
  static bool SlotFree(int slot) {
    const PoolBlock& block = GetPoolBlock(static_cast<PoolHandle>(slot));
    return !block.HoldsMemory() && block.inUse == 0;
  }
  std::vector<PoolHandle> held;
};

TEST_F(PoolTest, EmptyPoolReservesOneQuantumAndCommitsNothing) {
  const PoolHandle h = Take(0, 20);
  const PoolBlock& block = GetPoolBlock(h);
  EXPECT_EQ(block.ReservedSize(), PoolBlock::kReserveQuantum);
  EXPECT_EQ(block.UsedSize(), 0u);
  EXPECT_EQ(block.inUse, 1);
  EXPECT_EQ(block.elementSize, 20);
}

TEST_F(PoolTest, ElementAddressesStepByTheElementSize) {
  PoolHandle h = -1;
  ASSERT_EQ(PoolAlloc(8, 0, 40, &h), 0);
  EXPECT_EQ(PoolElementPtr(h, 0), PoolBase(h));
  EXPECT_EQ(static_cast<std::uint8_t*>(PoolElementPtr(h, 3)), PoolBase(h) + 120);
  PoolFree(&h);
  EXPECT_EQ(PoolElementPtr(h, 0), nullptr);
  EXPECT_EQ(PoolElementPtr(-1, 0), nullptr);
}

TEST_F(PoolTest, FullTableAnswersOneAndChangesNothing) {
  int freeSlots = 0;
  for (int slot = 0; slot < kPoolTableSize; ++slot) freeSlots += SlotFree(slot) ? 1 : 0;
  for (int i = 0; i < freeSlots; ++i) Take(1, 4);
  const std::int16_t cursor = PoolSearchCursor;
  PoolHandle h = 77;
  EXPECT_EQ(PoolAlloc(1, -1, 4, &h), 1);
  EXPECT_EQ(h, 77);
  EXPECT_EQ(PoolSearchCursor, cursor);
  EXPECT_EQ(services.Count("AskUser"), 0);
  EXPECT_EQ(StopFlag, 0);
}

TEST_F(PoolTest, FreedSlotWaitsForTheRotatingCursor) {
  int first = 0;
  while (!SlotFree(first)) ++first;
  PoolSearchCursor = static_cast<std::int16_t>(first);
  PoolHandle freed = Take(1, 1);
  ASSERT_EQ(freed, first);
  int later = first + 1;
  while (!SlotFree(later)) ++later;
  PoolFree(&held.back());
  held.pop_back();
  PoolSearchCursor = static_cast<std::int16_t>(later);
  EXPECT_EQ(Take(1, 1), later);
  EXPECT_TRUE(SlotFree(first));
  EXPECT_EQ(PoolSearchCursor, later + 1);
}

TEST_F(PoolTest, ResizeRelocatesKeepingBytes) {
  const PoolHandle h = Take(4096, 1);
  std::memset(PoolBase(h), 0x5A, 4096);
  ASSERT_EQ(PoolResize(h, 8u << 20), 0);
  const PoolBlock& block = GetPoolBlock(h);
  EXPECT_EQ(block.ReservedSize(), 10u << 20);
  EXPECT_EQ(block.UsedSize(), 8u << 20);
  EXPECT_EQ(PoolBase(h)[0], 0x5A);
  EXPECT_EQ(PoolBase(h)[4095], 0x5A);
  PoolBase(h)[(8u << 20) - 1] = 1;  // the whole new size is usable
  EXPECT_EQ(services.Count("AskUser"), 0);
}

TEST_F(PoolTest, ResizeBeyondOneMoreQuantumFailsWithOneNotice) {
  const PoolHandle h = Take(4096, 1);
  std::memset(PoolBase(h), 0x33, 4096);
  EXPECT_EQ(PoolResize(h, 12u << 20), 1);
  const PoolBlock& block = GetPoolBlock(h);
  EXPECT_EQ(block.ReservedSize(), PoolBlock::kReserveQuantum);
  EXPECT_EQ(block.UsedSize(), 4096u);
  EXPECT_EQ(PoolBase(h)[4095], 0x33);
  EXPECT_EQ(services.Count("AskUser"), 1);
  EXPECT_EQ(services.calls[0].code, 1);
  EXPECT_EQ(StopFlag, 1);
}

TEST_F(PoolTest, ResizeToZeroKeepsSlotAndReservation) {
  const PoolHandle h = Take(100, 4);
  EXPECT_EQ(PoolResize(h, 0), 0);
  EXPECT_EQ(GetPoolBlock(h).inUse, 1);
  EXPECT_EQ(GetPoolBlock(h).ReservedSize(), PoolBlock::kReserveQuantum);
  EXPECT_EQ(GetPoolBlock(h).UsedSize(), 0u);
  EXPECT_EQ(PoolResize(h, 8), 0);
  EXPECT_EQ(reinterpret_cast<std::uint32_t*>(PoolBase(h))[0], 0u);  // decommitted pages come back zeroed
}

TEST_F(PoolTest, InsertAtCountAppendsAndInsideMovesUp) {
  const PoolHandle h = Take(4, 4);
  auto* v = reinterpret_cast<std::uint32_t*>(PoolBase(h));
  std::iota(v, v + 4, 10u);
  ASSERT_EQ(PoolInsertElements(h, 4, 2), 0);
  v = reinterpret_cast<std::uint32_t*>(PoolBase(h));
  EXPECT_EQ(GetPoolBlock(h).UsedSize(), 24u);
  EXPECT_EQ((std::vector<std::uint32_t>(v, v + 4)), (std::vector<std::uint32_t>{10, 11, 12, 13}));
  ASSERT_EQ(PoolInsertElements(h, 1, 1), 0);
  v = reinterpret_cast<std::uint32_t*>(PoolBase(h));
  EXPECT_EQ(v[0], 10u);
  EXPECT_EQ(v[2], 11u);
  EXPECT_EQ(v[4], 13u);
  ASSERT_EQ(PoolDeleteElements(h, 0, 2), 0);
  v = reinterpret_cast<std::uint32_t*>(PoolBase(h));
  EXPECT_EQ(v[0], 11u);
  EXPECT_EQ(GetPoolBlock(h).UsedSize(), 20u);
}

TEST_F(PoolTest, MoveElementsHandlesOverlapBothWays) {
  struct Case {
    std::uint32_t source, destination, count;
    std::vector<std::uint16_t> expected;
  };
  const Case cases[] = {
      {0, 2, 5, {0, 1, 0, 1, 2, 3, 4, 7}},
      {2, 0, 5, {2, 3, 4, 5, 6, 5, 6, 7}},
  };
  const PoolHandle h = Take(8, 2);
  for (const Case& c : cases) {
    auto* v = reinterpret_cast<std::uint16_t*>(PoolBase(h));
    std::iota(v, v + 8, std::uint16_t{0});
    EXPECT_EQ(PoolMoveElements(h, c.source, c.destination, c.count), 0);
    EXPECT_EQ((std::vector<std::uint16_t>(v, v + 8)), c.expected);
    EXPECT_EQ(GetPoolBlock(h).UsedSize(), 16u);
  }
}

TEST_F(PoolTest, ReadAndWriteNeedMemory) {
  int freeSlot = 0;
  while (!SlotFree(freeSlot)) ++freeSlot;
  std::uint32_t value = 9;
  EXPECT_EQ(PoolRead(static_cast<PoolHandle>(freeSlot), &value, 4, 0), 1);
  EXPECT_EQ(PoolWrite(static_cast<PoolHandle>(freeSlot), &value, 4, 0), 1);
  EXPECT_EQ(value, 9u);
  const PoolHandle h = Take(2, 4);
  const std::uint32_t written = 0xCAFEu;
  EXPECT_EQ(PoolWrite(h, &written, 4, 4), 0);
  EXPECT_EQ(PoolRead(h, &value, 4, 4), 0);
  EXPECT_EQ(value, 0xCAFEu);
}

TEST_F(PoolTest, FreeOfNoPoolDoesNothing) {
  PoolHandle none = -1;
  EXPECT_EQ(PoolFree(&none), 0);
  EXPECT_EQ(none, -1);
}

}  // namespace
