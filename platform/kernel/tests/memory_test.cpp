#include <platform/core.h>
#include <platform/memory.h>
#include <platform/memory_status.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct AllocCase {
  const char* name;
  UINT flags;
  bool counts_locks;
};

class GlobalAllocFlags : public ::testing::TestWithParam<AllocCase> {};

TEST_P(GlobalAllocFlags, LockCountsFollowTheKindOfBlock) {
  const AllocCase& c = GetParam();
  HGLOBAL mem = GlobalAlloc(c.flags, 64);
  ASSERT_NE(mem, 0u);
  EXPECT_EQ(GlobalSize(mem), 64u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(mem));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0) << "new blocks read as zero";
  EXPECT_EQ(GlobalLock(mem), bytes) << "an unmoved block keeps its address";
  EXPECT_EQ(GlobalFlags(mem) & GMEM_LOCKCOUNT, c.counts_locks ? 2u : 0u);
  EXPECT_EQ(GlobalHandle(bytes), mem);

  if (c.counts_locks) {
    EXPECT_TRUE(GlobalUnlock(mem)) << "still locked once";
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  } else {
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  }
  EXPECT_EQ(GlobalFree(mem), 0u);
}

INSTANTIATE_TEST_SUITE_P(Flags, GlobalAllocFlags,
                         ::testing::Values(AllocCase{"fixed", GMEM_FIXED, false}, AllocCase{"gptr", GPTR, false},
                                           AllocCase{"moveable", GMEM_MOVEABLE, true}, AllocCase{"ghnd", GHND, true},
                                           AllocCase{"shared", GMEM_MOVEABLE | GMEM_DDESHARE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalMemory, StaleAndForeignHandlesFailCleanly) {
  HGLOBAL mem = GlobalAlloc(GHND, 16);
  ASSERT_NE(mem, 0u);
  ASSERT_EQ(GlobalFree(mem), 0u);
  HLOCAL local = LocalAlloc(LHND, 16);
  ASSERT_NE(local, 0u);

  const HGLOBAL bad[] = {mem, local, 0x12345678u, INVALID_HANDLE_VALUE};
  for (HGLOBAL h : bad) {
    SetLastError(0);
    EXPECT_EQ(GlobalLock(h), nullptr) << h;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE), 0u);
    EXPECT_EQ(GlobalFree(h), h) << "a failed free hands the handle back";
  }
  EXPECT_EQ(GlobalFree(0), 0u);
  EXPECT_EQ(LocalFree(local), 0u);
}

TEST(GlobalMemory, HandleIsFoundOnlyFromABlockStart) {
  HGLOBAL mem = GlobalAlloc(GHND, 32);
  auto* bytes = static_cast<char*>(GlobalLock(mem));
  EXPECT_EQ(GlobalHandle(bytes), mem);
  EXPECT_EQ(GlobalHandle(bytes + 1), 0u);
  int on_stack = 0;
  EXPECT_EQ(GlobalHandle(&on_stack), 0u);
  EXPECT_EQ(LocalHandle(bytes), 0u) << "global blocks are not local ones";
  GlobalUnlock(mem);
  GlobalFree(mem);
  EXPECT_EQ(GlobalHandle(bytes), 0u) << "a freed block is forgotten";
}

TEST(GlobalMemory, ResizeKeepsContentsAndTheHandle) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
  std::memcpy(GlobalLock(mem), "abcdefgh", 8);
  GlobalUnlock(mem);

  EXPECT_EQ(GlobalReAlloc(mem, 4096, GMEM_MOVEABLE), mem);
  EXPECT_EQ(GlobalSize(mem), 4096u);
  auto* bytes = static_cast<char*>(GlobalLock(mem));
  EXPECT_EQ(std::memcmp(bytes, "abcdefgh", 8), 0);
  EXPECT_EQ(bytes[4095], 0) << "the new bytes read as zero";
  EXPECT_EQ(GlobalHandle(bytes), mem) << "the moved address maps to the handle";

  EXPECT_EQ(GlobalReAlloc(mem, 2, 0), mem) << "shrinking works in place";
  EXPECT_EQ(GlobalLock(mem), bytes);
  EXPECT_EQ(GlobalReAlloc(mem, 8, 0), mem);
  EXPECT_EQ(std::memcmp(bytes, "ab\0\0\0\0\0", 8), 0) << "bytes given up and taken back read as zero";
  GlobalUnlock(mem);
  GlobalUnlock(mem);
  GlobalFree(mem);
}

TEST(GlobalMemory, LockedOrFixedBlocksGrowOnlyWhenAllowedToMove) {
  HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 8);
  void* address = GlobalLock(moveable);
  EXPECT_EQ(GlobalReAlloc(moveable, 1 << 16, 0), 0u) << "a locked block stays put";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalLock(moveable), address);
  EXPECT_EQ(GlobalReAlloc(moveable, 1 << 16, GMEM_MOVEABLE), moveable) << "unless the caller lets it move";
  EXPECT_EQ(GlobalFlags(moveable) & GMEM_LOCKCOUNT, 2u) << "the lock count moves with it";
  GlobalFree(moveable);

  HGLOBAL fixed = GlobalAlloc(GPTR, 8);
  EXPECT_EQ(GlobalReAlloc(fixed, 1 << 16, 0), 0u);
  EXPECT_EQ(GlobalReAlloc(fixed, 1 << 16, GMEM_MOVEABLE), fixed);
  EXPECT_EQ(GlobalSize(fixed), 1u << 16);
  GlobalFree(fixed);
}

TEST(GlobalMemory, ModifyAndDiscard) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(GlobalReAlloc(mem, 0, GMEM_MODIFY | GMEM_DISCARDABLE), mem);
  EXPECT_EQ(GlobalSize(mem), 16u) << "modify leaves the size alone";
  EXPECT_EQ(GlobalFlags(mem), static_cast<UINT>(GMEM_DISCARDABLE));

  GlobalLock(mem);
  EXPECT_EQ(GlobalReAlloc(mem, 0, GMEM_MOVEABLE), 0u) << "a locked block is not discarded";
  GlobalUnlock(mem);
  EXPECT_EQ(GlobalReAlloc(mem, 0, GMEM_MOVEABLE), mem);
  EXPECT_EQ(GlobalFlags(mem), static_cast<UINT>(GMEM_DISCARDABLE | GMEM_DISCARDED));
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
  EXPECT_EQ(GlobalReAlloc(mem, 10, GMEM_MOVEABLE), mem) << "a discarded block comes back";
  EXPECT_NE(GlobalLock(mem), nullptr);
  GlobalFree(mem);

  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, 0u);
  EXPECT_EQ(GlobalFlags(empty) & GMEM_DISCARDED, static_cast<UINT>(GMEM_DISCARDED));
  GlobalFree(empty);
  HGLOBAL fixed_empty = GlobalAlloc(GMEM_FIXED, 0);
  EXPECT_NE(GlobalLock(fixed_empty), nullptr);
  GlobalFree(fixed_empty);
}

TEST(GlobalMemory, RefusesBadFlagsAndImpossibleSizes) {
  EXPECT_EQ(GlobalAlloc(GMEM_MODIFY, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GlobalAlloc(GHND, SIZE_T{1} << 40), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(LocalMemory, WorksLikeGlobalWithItsOwnHandles) {
  HLOCAL mem = LocalAlloc(LHND, 10);
  ASSERT_NE(mem, 0u);
  EXPECT_EQ(GlobalSize(mem), 0u) << "local handles are not global ones";
  char* bytes = static_cast<char*>(LocalLock(mem));
  EXPECT_EQ(LocalHandle(bytes), mem);
  EXPECT_EQ(LocalSize(mem), 10u);
  EXPECT_EQ(LocalReAlloc(mem, 0, LMEM_MODIFY | LMEM_DISCARDABLE), mem);
  EXPECT_EQ(LocalFlags(mem) & LMEM_DISCARDABLE, static_cast<UINT>(LMEM_DISCARDABLE));
  EXPECT_EQ(LocalFlags(mem) & LMEM_LOCKCOUNT, 1u);
  EXPECT_FALSE(LocalUnlock(mem));
  EXPECT_EQ(LocalFree(mem), 0u);
  EXPECT_EQ(LocalFree(mem), mem);
}

TEST(GlobalMemory, StatusReportsTheMachine) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  EXPECT_GT(status.dwTotalPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
}

TEST(GlobalMemory, StatusFromAPlayedSource) {
  platform::SetMemoryStatusSource([](LPMEMORYSTATUS status) {
    *status = MEMORYSTATUS{};
    status->dwMemoryLoad = 75;
  });
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwMemoryLoad, 75u);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  platform::SetMemoryStatusSource(nullptr);
  GlobalMemoryStatus(&status);
  EXPECT_GT(status.dwTotalPhys, 0u);
}

}  // namespace
