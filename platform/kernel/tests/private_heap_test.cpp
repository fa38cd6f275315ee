/*
 * Checks that a private heap owns its blocks: they can be freed through that heap alone and go
 * away with it, and its size limit is reported by null or by an exception.
 */
#include <platform/memory.h>

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(PrivateHeapTest, ZeroFilledBlocksAreFreedOnlyOnTheirHeap) {
  HANDLE heap = HeapCreate(HEAP_GENERATE_EXCEPTIONS, 1, 0);
  HANDLE other = HeapCreate(0, 1, 0);
  ASSERT_NE(heap, 0u);
  auto* block = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0);
  EXPECT_EQ(HeapSize(heap, 0, block), 64u);
  EXPECT_FALSE(HeapFree(other, 0, block));
  EXPECT_TRUE(HeapFree(heap, 0, block));
  // A second free of the same block is refused and returns false.
  EXPECT_FALSE(HeapFree(heap, 0, block));
  EXPECT_TRUE(HeapDestroy(other));
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_FALSE(HeapDestroy(heap));
}

TEST(PrivateHeapTest, DestroyReleasesEveryBlock) {
  HANDLE heap = HeapCreate(0, 1, 0);
  for (int i = 0; i < 100; ++i) ASSERT_NE(HeapAlloc(heap, 0, 100), nullptr);
  EXPECT_TRUE(HeapDestroy(heap));  // the leak checker sees nothing left behind
  EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
}

TEST(PrivateHeapTest, ExhaustionRaisesOnlyWhenAsked) {
  // The limit is 100 bytes: one block of 60 fits, a second would need 120.
  HANDLE heap = HeapCreate(0, 1, 100);
  EXPECT_NE(HeapAlloc(heap, 0, 60), nullptr);
  EXPECT_EQ(HeapAlloc(heap, 0, 60), nullptr);
  EXPECT_THROW(HeapAlloc(heap, HEAP_GENERATE_EXCEPTIONS, 60), std::bad_alloc);
  HeapDestroy(heap);
  // The flag given at creation holds for later allocations that do not pass it themselves.
  HANDLE raising = HeapCreate(HEAP_GENERATE_EXCEPTIONS, 1, 10);
  EXPECT_THROW(HeapAlloc(raising, 0, 11), std::bad_alloc);
  HeapDestroy(raising);
}

}  // namespace
