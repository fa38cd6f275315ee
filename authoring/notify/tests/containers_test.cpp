// The pointer array and the saved-translation stack: their operations and
// archive forms, byte for byte, and archives cut short.
#include "notify/hub_client_map.h"
#include "notify/ptr_array.h"
#include "notify/ptr_stack.h"

#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/mem_file.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BYTE> store(CObject& object) {
  CMemFile file;
  {
    CArchive archive(&file, CArchive::store);
    object.Serialize(archive);
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

void load(CObject& object, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load);
  object.Serialize(archive);
}

std::vector<DWORD_PTR> values(const bxCPtrArray& array) {
  return {array.GetData(), array.GetData() + array.GetCount()};
}

TEST(PtrArrayTest, AddAndRemoveRanges) {
  bxCPtrArray array;
  for (DWORD_PTR v = 10; v < 16; ++v) EXPECT_EQ(array.Add(v), static_cast<INT_PTR>(v - 10));
  array.RemoveAt(1, 2);
  EXPECT_EQ(values(array), (std::vector<DWORD_PTR>{10, 13, 14, 15}));
  array.RemoveAt(2, 50);
  EXPECT_EQ(values(array), (std::vector<DWORD_PTR>{10, 13}));
  array.RemoveAt(5);
  array.RemoveAt(-1);
  array.RemoveAt(0, 0);
  EXPECT_EQ(values(array), (std::vector<DWORD_PTR>{10, 13}));
  EXPECT_TRUE(array.Contains(13));
  EXPECT_FALSE(array.Contains(11));
}

TEST(PtrArrayTest, ArchivesCountThenValuesAndReadsThemBack) {
  bxCPtrArray array;
  array.Add(0x01020304);
  array.Add(0xA0B0C0D0);
  const std::vector<BYTE> bytes = store(array);
  EXPECT_EQ(bytes, (std::vector<BYTE>{2, 0, 0, 0, 4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0}));

  bxCPtrArray back;
  back.Add(99);
  load(back, bytes);
  EXPECT_EQ(values(back), (std::vector<DWORD_PTR>{0x01020304, 0xA0B0C0D0}));
}

TEST(PtrArrayTest, AShortArchiveThrowsAndLeavesTheArrayEmpty) {
  bxCPtrArray array;
  array.Add(5);
  // Claims four billion values and holds one.
  EXPECT_THROW(load(array, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}), CArchiveException);
  EXPECT_EQ(array.GetCount(), 0);
}

TEST(PtrStackTest, PushesAndPopsAtTheTopAndArchivesBottomUp) {
  bxCPtrStack stack;
  stack.Push(1);
  stack.Push(2);
  stack.Push(3);
  EXPECT_EQ(stack.Pop(), 3u);
  stack.Push(7);
  const std::vector<BYTE> bytes = store(stack);
  EXPECT_EQ(bytes, (std::vector<BYTE>{3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0}));

  bxCPtrStack back;
  load(back, bytes);
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.Pop(), 7u);
  EXPECT_EQ(back.Pop(), 2u);
  EXPECT_EQ(back.Pop(), 1u);

  EXPECT_THROW(load(back, {2, 0, 0, 0, 9, 0, 0}), CArchiveException);
  EXPECT_EQ(back.GetCount(), 0);
}

TEST(HubClientMapTest, OneMapForTheWholeProgram) {
  int window = 0, client = 0;
  bxGetHubClientMap().SetAt(&window, &client);
  void* found = nullptr;
  EXPECT_TRUE(bxGetHubClientMap().Lookup(&window, found));
  EXPECT_EQ(found, &client);
  bxGetHubClientMap().RemoveKey(&window);
  EXPECT_FALSE(bxGetHubClientMap().Lookup(&window, found));
}

}  // namespace
