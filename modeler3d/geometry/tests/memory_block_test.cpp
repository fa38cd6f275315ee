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

// A relocation hands the committed pages over to the new reservation: every
// used byte arrives, and the bytes behind the used size read as zero, as after
// a copy into fresh pages, even where the old last page held stale bytes.
TEST_F(MemoryBlockTest, RelocationKeepsUsedBytesAndClearsTheRest) {
  constexpr std::uint32_t kQuantum = 3 * 1024 * 1024;
  constexpr std::uint32_t kFilled = kQuantum - 4096;
  constexpr std::uint32_t kUsed = kFilled - 100;
  VirtualBlock block(kQuantum);
  ASSERT_EQ(block.Allocate(kFilled), kBlockOk);
  ASSERT_EQ(block.ReservedSize(), kQuantum);
  for (std::uint32_t i = 0; i < kFilled; ++i) block.Base()[i] = static_cast<std::uint8_t>(i * 7 + 3);
  ASSERT_EQ(block.Resize(kUsed), kBlockOk);  // shrinks within the last page: its tail keeps stale bytes
  const std::uint8_t* oldBase = block.Base();
  ASSERT_EQ(block.Resize(kQuantum + 8192), kBlockOk);
  EXPECT_NE(block.Base(), oldBase);
  EXPECT_EQ(block.ReservedSize(), 2 * kQuantum);
  std::uint32_t wrong = 0;
  for (std::uint32_t i = 0; i < kUsed; ++i) wrong += block.Base()[i] != static_cast<std::uint8_t>(i * 7 + 3);
  EXPECT_EQ(wrong, 0u);
  std::uint32_t nonZero = 0;
  for (std::uint32_t i = kUsed; i < kQuantum + 8192; ++i) nonZero += block.Base()[i] != 0;
  EXPECT_EQ(nonZero, 0u);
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
