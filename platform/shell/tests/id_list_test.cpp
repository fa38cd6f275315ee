// Item id lists: round trips through paths, the list walkers, the allocator
// and lists that are damaged or hostile.
#include <platform/core.h>
#include <platform/paths.h>
#include <platform/shell.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lists come from the shell allocator, so the smart pointer has to give them back with ILFree, not
// delete.
struct ListDeleter {
  void operator()(ITEMIDLIST* pidl) const { ILFree(pidl); }
};
using List = std::unique_ptr<ITEMIDLIST, ListDeleter>;

std::string PathOf(LPCITEMIDLIST pidl) {
  char path[MAX_PATH] = "unchanged";
  return SHGetPathFromIDListA(pidl, path) ? path : "<none>";
}

// A list in the shell allocator from raw bytes, as a caller might hand one in.
List Raw(const std::vector<BYTE>& bytes) {
  LPMALLOC malloc = nullptr;
  SHGetMalloc(&malloc);
  void* block = malloc->Alloc(bytes.size());
  // An empty vector may have a null data pointer, so nothing is copied for it. The list returned
  // owns the block.
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  return List(static_cast<LPITEMIDLIST>(block));
}

TEST(IdList, PathsRoundTrip) {
  struct Case {
    const char* in;
    const char* out;
    UINT size;
  } cases[] = {
      {"C:\\", "C:\\", 5 + 2},
      {"c:/usr/lib", "C:\\usr\\lib", 5 + 5 + 5 + 2},
      {"C:\\usr\\lib\\", "C:\\usr\\lib", 5 + 5 + 5 + 2},
      {"C:\\usr\\..\\etc\\.\\passwd", "C:\\etc\\passwd", 5 + 5 + 8 + 2},
      {"C:\\Does Not Exist\\x.txt", "C:\\Does Not Exist\\x.txt", 5 + 16 + 7 + 2},
  };
  for (const Case& c : cases) {
    List pidl(ILCreateFromPathA(c.in));
    ASSERT_NE(pidl, nullptr) << c.in;
    EXPECT_EQ(PathOf(pidl.get()), c.out) << c.in;
    EXPECT_EQ(ILGetSize(pidl.get()), c.size) << c.in;
  }
}

TEST(IdList, BytesAreCountThenName) {
  List pidl(ILCreateFromPathA("C:\\ab"));
  const auto* bytes = reinterpret_cast<const BYTE*>(pidl.get());
  // A count includes its own two bytes: "ab" gives 4. Names have no zero after them; the last two
  // bytes end the list.
  const BYTE expected[] = {5, 0, 'C', ':', '\\', 4, 0, 'a', 'b', 0, 0};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
}

TEST(IdList, RefusesWhatIsNoDrivePath) {
  for (const char* path : {"", "\\\\server\\share\\x", "Q:\\not mapped"}) {
    // Cleared first, so that a nonzero error afterwards was set by this call.
    SetLastError(0);
    EXPECT_EQ(ILCreateFromPathA(path), nullptr) << path;
    EXPECT_NE(GetLastError(), 0u) << path;
  }
  EXPECT_EQ(ILCreateFromPathA(nullptr), nullptr);
}

TEST(IdList, WalkersAndCombine) {
  List parent(ILCreateFromPathA("C:\\usr"));
  List child(ILCreateFromPathA("C:\\usr\\share"));
  // ILFindLastID points into the child's own block, so the item is cloned to get a list that can
  // be owned and freed alone.
  List last(ILClone(ILFindLastID(child.get())));
  EXPECT_EQ(ILGetSize(last.get()), 7u + 2);
  // A relative list (one name) appended to its parent gives the child back.
  List joined(ILCombine(parent.get(), last.get()));
  EXPECT_TRUE(ILIsEqual(joined.get(), child.get()));
  EXPECT_EQ(PathOf(joined.get()), "C:\\usr\\share");

  // Items sit at any byte offset: their counts are read byte by byte.
  auto count = [](LPCITEMIDLIST at) {
    const auto* bytes = reinterpret_cast<const BYTE*>(at);
    return bytes[0] | bytes[1] << 8;
  };
  LPITEMIDLIST second = ILGetNext(child.get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(count(second), 5);
  // From "usr" one step reaches "share" and the next the terminator, which is still a valid place;
  // only a step from there gives null.
  LPITEMIDLIST end = ILGetNext(ILGetNext(second));
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(count(end), 0);
  EXPECT_EQ(ILGetNext(end), nullptr);
  EXPECT_EQ(ILGetNext(nullptr), nullptr);
}

TEST(IdList, EqualityIgnoresCaseOnly) {
  List a(ILCreateFromPathA("C:\\Usr\\Lib"));
  List b(ILCreateFromPathA("c:\\usr\\lib"));
  List c(ILCreateFromPathA("C:\\usr"));
  EXPECT_TRUE(ILIsEqual(a.get(), b.get()));
  EXPECT_FALSE(ILIsEqual(a.get(), c.get()));
  EXPECT_FALSE(ILIsEqual(a.get(), nullptr));
}

TEST(IdList, DesktopIsTheEmptyList) {
  List desktop(Raw({0, 0}));
  EXPECT_EQ(ILGetSize(desktop.get()), 2u);
  EXPECT_EQ(PathOf(desktop.get()), "<none>");
  // With no items there is no last one, and the answer is the list's own start.
  EXPECT_EQ(ILFindLastID(desktop.get()), desktop.get());
  List drive(ILCreateFromPathA("C:\\"));
  List combined(ILCombine(desktop.get(), drive.get()));
  EXPECT_EQ(PathOf(combined.get()), "C:\\");
}

TEST(IdList, DamagedListsAreRefusedWithoutReadingPastTheBlock) {
  // The first five cases break the structure, such as a count of one, which is smaller than the
  // count field itself. The others are well formed but hold names that make no path.
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"count past the block", {0xFF, 0x7F, 'C', ':', '\\'}},
      {"no terminator", {5, 0, 'C', ':', '\\'}},
      {"count of one", {1, 0, 0, 0}},
      {"half a count", {5}},
      {"empty block", {}},
      {"not a drive", {5, 0, 'C', ':', 'x', 0, 0}},
      {"separator in a name", {5, 0, 'C', ':', '\\', 5, 0, 'a', '\\', 'b', 0, 0}},
      {"dot dot", {5, 0, 'C', ':', '\\', 4, 0, '.', '.', 0, 0}},
      {"zero in a name", {5, 0, 'C', ':', '\\', 4, 0, 'a', 0, 0, 0}},
      {"empty name", {5, 0, 'C', ':', '\\', 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    List pidl(Raw(c.bytes));
    EXPECT_EQ(PathOf(pidl.get()), "<none>") << c.what;
    // Even the same pointer twice is not equal, so the comparison has to check the list before any
    // shortcut by address.
    EXPECT_FALSE(ILIsEqual(pidl.get(), pidl.get())) << c.what;
  }
  // Structure alone decides the size and the walkers.
  EXPECT_EQ(ILGetSize(Raw({0xFF, 0x7F, 'C'}).get()), 0u);
  // The count of five fits the block exactly, but no terminator follows it. The temporary list
  // lives until the whole call is done, so its pointer stays valid.
  EXPECT_EQ(ILClone(Raw({5, 0, 'C', ':', '\\'}).get()), nullptr);
  EXPECT_EQ(ILFindLastID(Raw({9, 0, 'C', ':', '\\'}).get()), nullptr);
}

TEST(IdList, AllocatorKnowsItsBlocks) {
  LPMALLOC malloc = nullptr;
  ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
  void* block = malloc->Alloc(40);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(malloc->GetSize(block), 40u);
  EXPECT_EQ(malloc->DidAlloc(block), 1);
  // The block may move, so only the returned pointer is used from here on.
  block = malloc->Realloc(block, 100);
  EXPECT_EQ(malloc->GetSize(block), 100u);
  malloc->Free(block);
  EXPECT_EQ(malloc->DidAlloc(block), 0);
  int local = 0;
  malloc->Free(&local);  // a foreign block is left alone
  EXPECT_EQ(malloc->GetSize(&local), static_cast<SIZE_T>(-1));
  malloc->Release();
  EXPECT_EQ(SHGetMalloc(nullptr), E_INVALIDARG);
}

TEST(IdList, ListsLiveInTheShellAllocator) {
  LPMALLOC malloc = nullptr;
  SHGetMalloc(&malloc);
  LPITEMIDLIST pidl = ILCreateFromPathA("C:\\tmp");
  // The block is exactly as long as the list, with no slack behind the terminator.
  EXPECT_EQ(malloc->GetSize(pidl), ILGetSize(pidl));
  // Free on the allocator serves as well as ILFree for a list.
  malloc->Free(pidl);
  malloc->Release();
}

}  // namespace
