#include <qndul50/memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool allZero(const void* block, LONG size) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (LONG i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

TEST(MemoryBlocks, NewBlockIsZeroFilledAlignedAndSized) {
  for (LONG size : {1, 3, 16, 1000, 100000}) {
    void* block = bxNewPtrN(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(bxSizePtr(block), size);
    EXPECT_TRUE(allZero(block, size));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    // The header word right before the usable bytes holds the size.
    int32_t header;
    std::memcpy(&header, static_cast<char*>(block) - 4, 4);
    EXPECT_EQ(header, size);
    EXPECT_EQ(bxMemGetObjectType(block), 0);
    bxDisposPtr(block);
  }
}

TEST(MemoryBlocks, NullAndZeroCases) {
  EXPECT_EQ(bxNewPtrN(0), nullptr);
  EXPECT_EQ(bxSizePtr(nullptr), 0);
  EXPECT_EQ(bxMemGetObjectType(nullptr), 0);
  bxDisposPtr(nullptr);
  EXPECT_EQ(bxResizePtrN(nullptr, 10), nullptr);
}

struct ArrayCase {
  LONG elementSize;
  LONG count;
  LONG expectedSize;  // 0: the call must fail
};

class NewArrayPtr : public testing::TestWithParam<ArrayCase> {};

TEST_P(NewArrayPtr, SizeIsTheProductOrNull) {
  const ArrayCase c = GetParam();
  void* block = bxNewArrayPtrN(c.elementSize, c.count);
  if (c.expectedSize == 0) {
    EXPECT_EQ(block, nullptr);
    return;
  }
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(bxSizePtr(block), c.expectedSize);
  EXPECT_TRUE(allZero(block, c.expectedSize));
  bxDisposPtr(block);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewArrayPtr,
                         testing::Values(ArrayCase{4, 10, 40}, ArrayCase{1, 1, 1}, ArrayCase{260, 3, 780},
                                         ArrayCase{4, 0, 0}, ArrayCase{0, 4, 0},
                                         // negative counts are refused
                                         ArrayCase{4, -1, 0}, ArrayCase{1, INT32_MIN, 0},
                                         // products beyond 32 bits would wrap to a short block
                                         ArrayCase{0x10000, 0x10001, 0}, ArrayCase{65536, 65536, 0},
                                         ArrayCase{2, 0x40000000, 0}, ArrayCase{INT32_MAX, 2, 0}));

TEST(MemoryBlocks, ResizeKeepsContentsAndZeroFillsGrowth) {
  auto* block = static_cast<unsigned char*>(bxNewPtrN(8));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 8);
  EXPECT_EQ(bxResizePtrN(block, 8), block);

  auto* grown = static_cast<unsigned char*>(bxResizePtrN(block, 4096));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(bxSizePtr(grown), 4096);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(grown[i], 0xAB);
  EXPECT_TRUE(allZero(grown + 8, 4096 - 8));

  auto* shrunk = static_cast<unsigned char*>(bxResizePtrN(grown, 3));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(bxSizePtr(shrunk), 3);
  EXPECT_EQ(shrunk[2], 0xAB);

  // Growing again after a shrink must not show the old bytes.
  auto* regrown = static_cast<unsigned char*>(bxResizePtrN(shrunk, 8));
  ASSERT_NE(regrown, nullptr);
  EXPECT_EQ(regrown[2], 0xAB);
  EXPECT_TRUE(allZero(regrown + 3, 5));
  bxDisposPtr(regrown);
}

TEST(MemoryBlocks, FailedResizeLeavesTheBlockUsable) {
  auto* block = static_cast<unsigned char*>(bxNewPtrN(4));
  ASSERT_NE(block, nullptr);
  block[0] = 7;
  EXPECT_EQ(bxResizePtrN(block, 0), nullptr);
  EXPECT_EQ(bxResizePtrN(block, -5), nullptr);
  EXPECT_EQ(block[0], 7);
  EXPECT_EQ(bxSizePtr(block), 4);
  bxDisposPtr(block);
}

// Each test leaves the registry as it found it.
class TypeRegistry : public testing::Test {
 protected:
  void TearDown() override {
    for (LONG handle : handles_) bxMemUnregisterObject(handle);
  }
  LONG registerSize(LONG size) {
    const LONG handle = bxMemRegisterObjectN(size);
    if (handle < 0) handles_.push_back(handle);
    return handle;
  }
  std::vector<LONG> handles_;
};

TEST_F(TypeRegistry, TypedBlocksCarryTheirHandle) {
  const LONG handle = registerSize(24);
  ASSERT_LT(handle, 0);
  EXPECT_EQ(bxMemGetObjectSize(handle), 24);

  void* block = bxNewPtrN(handle);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(bxMemGetObjectType(block), handle);
  EXPECT_EQ(bxSizePtr(block), 24);
  EXPECT_TRUE(allZero(block, 24));
  // Typed blocks cannot be resized.
  EXPECT_EQ(bxResizePtrN(block, 48), nullptr);
  bxDisposPtr(block);

  void* many = bxNewArrayPtrN(handle, 5);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(bxMemGetObjectType(many), handle);
  EXPECT_EQ(bxSizePtr(many), 120);
  bxDisposPtr(many);
}

TEST_F(TypeRegistry, HandlesAndSlots) {
  EXPECT_EQ(bxMemRegisterObjectN(0), 0);
  EXPECT_EQ(bxMemRegisterObjectN(-8), 0);
  const LONG first = registerSize(8);
  const LONG second = registerSize(12);
  ASSERT_LT(first, 0);
  ASSERT_LT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(static_cast<uint32_t>(first) & 0x80000000u, 0x80000000u);

  // Unregistering frees the slot and returns its index; the next register
  // reuses the first free slot.
  const LONG index = bxMemUnregisterObject(first);
  EXPECT_EQ(index, static_cast<LONG>(static_cast<uint32_t>(first) & 0x7FFFFFFFu));
  EXPECT_EQ(bxMemGetObjectSize(first), 0);
  EXPECT_EQ(bxNewPtrN(first), nullptr);
  EXPECT_EQ(registerSize(16), first);

  EXPECT_EQ(bxMemUnregisterObject(77), 77);
  EXPECT_EQ(bxMemGetObjectSize(77), 0);
  // An index beyond the table names no slot.
  EXPECT_EQ(bxMemGetObjectSize(static_cast<LONG>(0x80000000u | 5000)), 0);
  EXPECT_EQ(bxNewPtrN(static_cast<LONG>(0x80000000u | 5000)), nullptr);
}

TEST_F(TypeRegistry, FullTableReturnsThePlainSize) {
  for (;;) {
    const LONG handle = registerSize(4);
    if (handle >= 0) {
      EXPECT_EQ(handle, 4);
      break;
    }
  }
  EXPECT_EQ(bxMemRegisterObjectN(40), 40);
  void* block = bxNewPtrN(bxMemRegisterObjectN(40));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(bxSizePtr(block), 40);
  EXPECT_EQ(bxMemGetObjectType(block), 0);
  bxDisposPtr(block);
}

}  // namespace
