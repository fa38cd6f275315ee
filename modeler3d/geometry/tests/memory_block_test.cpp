#include <gtest/gtest.h>

#include <cstring>

#include "geometry/memory_block.h"
#include "recording_services.h"

namespace {

using MemoryBlockTest = GeometryFixture;

TEST_F(MemoryBlockTest, ExactBlockResizeKeepsCommonBytes) {
  MemoryBlock block;
  ASSERT_EQ(block.Allocate(10), kBlockOk);
  std::memcpy(block.Base(), "0123456789", 10);
  ASSERT_EQ(block.Resize(6000), kBlockOk);
  EXPECT_EQ(std::memcmp(block.Base(), "0123456789", 10), 0);
  ASSERT_EQ(block.DeleteRange(2, 3), kBlockOk);
  EXPECT_EQ(std::memcmp(block.Base(), "0156789", 7), 0);
  EXPECT_EQ(block.UsedSize(), 5997u);
  ASSERT_EQ(block.Resize(0), kBlockOk);
  EXPECT_FALSE(block.HoldsMemory());
}

TEST_F(MemoryBlockTest, VirtualBlockGrowsInPlaceWithinItsReservation) {
  VirtualBlock block(64 * 1024);
  ASSERT_EQ(block.Allocate(100), kBlockOk);
  EXPECT_EQ(block.ReservedSize(), 64u * 1024);
  std::uint8_t* base = block.Base();
  ASSERT_EQ(block.Resize(60 * 1024), kBlockOk);
  EXPECT_EQ(block.Base(), base);
  block.Base()[60 * 1024 - 1] = 1;
  ASSERT_EQ(block.Resize(70 * 1024), kBlockOk);  // relocated one quantum larger
  EXPECT_EQ(block.ReservedSize(), 128u * 1024);
  EXPECT_EQ(block.Base()[60 * 1024 - 1], 1);
}

TEST_F(MemoryBlockTest, InsertRangeOpensGap) {
  VirtualBlock block(64 * 1024);
  ASSERT_EQ(block.Allocate(4), kBlockOk);
  std::memcpy(block.Base(), "abcd", 4);
  ASSERT_EQ(block.InsertRange(1, 2), kBlockOk);
  EXPECT_EQ(block.UsedSize(), 6u);
  EXPECT_EQ(block.Base()[0], 'a');
  EXPECT_EQ(std::memcmp(block.Base() + 3, "bcd", 3), 0);
}

TEST_F(MemoryBlockTest, AllocationBeyondThirtyTwoBitsFailsWithNotice) {
  VirtualBlock block(0x80000000u);
  EXPECT_EQ(block.Allocate(0xFFFFFFF0u), kBlockOutOfMemory);
  EXPECT_FALSE(block.HoldsMemory());
  EXPECT_EQ(services.Count("AskUser"), 1);
}

}  // namespace
