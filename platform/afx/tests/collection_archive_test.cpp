// Collections through CArchive: exact bytes, round trips, damaged input.
#include <platform/afx/arrays.h>
#include <platform/afx/lists.h>
#include <platform/afx/maps.h>
#include <platform/afx/mem_file.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serialises collections to and from memory, so that the tests can check exact bytes, contents
// after a round trip and the effect of bad input. Store turns a collection into a byte vector, and
// Load feeds such a vector to another collection. A failed load is expected to throw and leave the
// target's contents unchanged.
std::vector<BYTE> Store(CObject& collection) {
  CMemFile file;
  {
    // The inner block ends the archive before Detach, since its buffered bytes reach the file only
    // when it closes.
    CArchive archive(&file, CArchive::store);
    collection.Serialize(archive);
  }
  return file.Detach();
}

void Load(CObject& collection, const std::vector<BYTE>& bytes) {
  // The file is declared before the archive, so the archive is destroyed first, while its file
  // still exists.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load);
  collection.Serialize(archive);
}

TEST(CollectionArchiveTest, DWordArrayBytesAreCountThenLittleEndianValues) {
  CDWordArray array;
  array.Add(0x11223344);
  array.Add(5);
  EXPECT_EQ(Store(array), (std::vector<BYTE>{2, 0, 0x44, 0x33, 0x22, 0x11, 5, 0, 0, 0}));
}

TEST(CollectionArchiveTest, LargeCountsUseTheEscape) {
  CByteArray array;
  // One more than sixteen bits can hold, so the short count cannot be used.
  array.SetSize(0x10000);
  array[0xFFFF] = 0xAB;
  std::vector<BYTE> bytes = Store(array);
  ASSERT_EQ(bytes.size(), 6u + 0x10000);
  // Two 0xFF bytes announce a 32-bit count, then 0x10000 follows low byte first as 0, 0, 1, 0: six
  // bytes before the data.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 6), (std::vector<BYTE>{0xFF, 0xFF, 0, 0, 1, 0}));
  CByteArray loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.GetSize(), 0x10000);
  EXPECT_EQ(loaded[0xFFFF], 0xAB);
}

TEST(CollectionArchiveTest, RoundTrips) {
  CWordArray words;
  words.Add(1);
  words.Add(0xFFFF);
  CStringArray strings;
  strings.Add("alpha");
  // An empty string must survive as an element and not be dropped.
  strings.Add("");
  CStringList list;
  list.AddTail("x");
  list.AddTail("y");
  CMapStringToString map;
  map.SetAt("key", "value");
  map.SetAt("other", "thing");

  CWordArray words2;
  words2.Add(99);  // replaced by loading
  Load(words2, Store(words));
  ASSERT_EQ(words2.GetSize(), 2);
  EXPECT_EQ(words2[1], 0xFFFF);

  CStringArray strings2;
  Load(strings2, Store(strings));
  ASSERT_EQ(strings2.GetSize(), 2);
  EXPECT_EQ(strings2[0], CString("alpha"));
  EXPECT_TRUE(strings2[1].IsEmpty());

  CStringList list2;
  Load(list2, Store(list));
  ASSERT_EQ(list2.GetCount(), 2);
  EXPECT_EQ(list2.GetHead(), CString("x"));
  EXPECT_EQ(list2.GetTail(), CString("y"));

  CMapStringToString map2;
  Load(map2, Store(map));
  CString value;
  EXPECT_EQ(map2.GetCount(), 2);
  EXPECT_TRUE(map2.Lookup("other", value));
  EXPECT_EQ(value, CString("thing"));
}

TEST(CollectionArchiveTest, TruncatedInputThrowsAndKeepsTheCollection) {
  CDWordArray array;
  array.Add(7);
  // Claims 0xFFFFFFFF elements but holds one.
  std::vector<BYTE> damaged{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0};
  EXPECT_THROW(Load(array, damaged), CArchiveException);
  ASSERT_EQ(array.GetSize(), 1);
  EXPECT_EQ(array[0], 7u);

  CMapStringToString map;
  map.SetAt("k", "v");
  // The count promises two pairs: "a" to "b" is whole, but the second key claims one character and
  // the data ends.
  std::vector<BYTE> shortMap{2, 0, 1, 'a', 1, 'b', 1};
  EXPECT_THROW(Load(map, shortMap), CArchiveException);
  EXPECT_EQ(map.GetCount(), 1);

  CStringList list;
  // One of three strings can be read, yet the list must not keep it.
  EXPECT_THROW(Load(list, {3, 0, 1, 'a'}), CArchiveException);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CollectionArchiveTest, PointerCollectionsAreNotSerialisable) {
  CPtrArray pointers;
  // Even a null pointer is refused: storing fails because of the collection's type, not its
  // values.
  pointers.Add(nullptr);
  EXPECT_THROW(Store(pointers), CNotSupportedException);
}

}  // namespace
