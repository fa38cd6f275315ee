#include <gtest/gtest.h>

#include "internal/handle_table.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using platform::HandleKind;
using platform::HandleTable;

TEST(HandleTable, RefusesFreedReusedAndForeignHandles) {
  HandleTable<int> table(HandleKind::Heap);
  const HANDLE first = table.add(std::make_unique<int>(1));
  ASSERT_NE(first, 0u);
  EXPECT_EQ(*table.get(first), 1);
  EXPECT_EQ(*table.remove(first), 1);
  EXPECT_EQ(table.get(first), nullptr);
  // The slot is reused under a new generation: the old handle stays dead.
  const HANDLE second = table.add(std::make_unique<int>(2));
  EXPECT_NE(second, first);
  EXPECT_EQ(table.get(first), nullptr);
  EXPECT_EQ(table.remove(first), nullptr);
  EXPECT_EQ(*table.get(second), 2);

  HandleTable<int> other(HandleKind::Menu);
  const HANDLE foreign = other.add(std::make_unique<int>(3));
  EXPECT_EQ(table.get(foreign), nullptr);
  for (HANDLE made : {HANDLE{0}, HANDLE{0xFFFFFFFF}, second + 1, second ^ (1u << 20), second + 5000})
    EXPECT_EQ(table.get(made), nullptr) << std::hex << made;
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.handle_of(table.get(second)), second);
}

TEST(HandleTable, LookupsNeedNoLockWhileTheTableGrows) {
  HandleTable<int> table(HandleKind::Heap);
  const HANDLE kept = table.add(std::make_unique<int>(42));
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::thread reader([&] {
    while (!done.load()) {
      const int* value = table.get(kept);
      if (value == nullptr || *value != 42) ++wrong;
    }
  });
  std::vector<HANDLE> added;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) added.push_back(table.add(std::make_unique<int>(i)));
    for (HANDLE h : added) table.remove(h);
    added.clear();
  }
  done = true;
  reader.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(table.size(), 1u);
  int live = 0;
  table.for_each([&](HANDLE h, int& value) {
    EXPECT_EQ(h, kept);
    live += value;
  });
  EXPECT_EQ(live, 42);
}

}  // namespace
