// CMap and the typed maps: lookup, replacement, removal, iteration order
// and removal during iteration.
#include <platform/afx/maps.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CMapTest, SetLookupReplaceRemove) {
  CMapStringToString map;
  CString value;
  EXPECT_FALSE(map.Lookup("a", value));
  map.SetAt("a", "1");
  map.SetAt("b", "2");
  // The index operator returns a reference to the stored value. The key exists, so its value
  // changes and the count stays at 2.
  map["a"] = "one";  // replaces
  EXPECT_EQ(map.GetCount(), 2);
  ASSERT_TRUE(map.Lookup("a", value));
  EXPECT_EQ(value, CString("one"));
  EXPECT_FALSE(map.Lookup("A", value));  // keys are case-sensitive
  EXPECT_TRUE(map.RemoveKey("a"));
  // Removing a key that is not there returns FALSE and leaves the count alone.
  EXPECT_FALSE(map.RemoveKey("a"));
  EXPECT_EQ(map.GetCount(), 1);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapTest, IndexingAddsValueInitialisedEntries) {
  CMapPtrToWord map;
  int key = 0;
  // Even reading through the index operator adds a missing key, with the value 0. Lookup is the
  // way to ask without adding.
  EXPECT_EQ(map[&key], 0);
  map[&key] += 5;
  WORD value = 0;
  EXPECT_TRUE(map.Lookup(&key, value));
  EXPECT_EQ(value, 5);
}

TEST(CMapTest, IterationWalksBucketsInOrderNewestFirst) {
  // Word keys hash to key >> 4: with 17 buckets, 0x10 and 0x120 share
  // bucket 1 (0x120 >> 4 = 18), 0x20 is in bucket 2.
  CMapWordToPtr map;
  int a = 0, b = 0, c = 0;
  // The keys go in as 0x20, 0x10, 0x120. Bucket 1 is walked before bucket 2, and within it the
  // newer 0x120 comes before 0x10, because 18 % 17 = 1 puts them together.
  map.SetAt(0x20, &a);
  map.SetAt(0x10, &b);
  map.SetAt(0x120, &c);
  std::vector<WORD> order;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    WORD key = 0;
    void* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    order.push_back(key);
  }
  EXPECT_EQ(order, (std::vector<WORD>{0x120, 0x10, 0x20}));
}

TEST(CMapTest, RemovingTheReturnedKeyDuringIteration) {
  CMapStringToPtr map;
  // With 40 keys in 7 buckets, at least one bucket holds six or more, so removals also happen
  // inside longer chains.
  map.InitHashTable(7);
  for (int i = 0; i < 40; ++i) map.SetAt(std::to_string(i).c_str(), nullptr);
  std::set<std::string> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    void* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    seen.insert(static_cast<LPCSTR>(key));
    // The set grows by one a step, so its size is odd at the 1st, 3rd and so on up to the 39th
    // key. That removes 20 of the 40 while the walk still has to visit them all.
    if (seen.size() % 2) {
      EXPECT_TRUE(map.RemoveKey(key));
    }
  }
  EXPECT_EQ(seen.size(), 40u);
  EXPECT_EQ(map.GetCount(), 20);
}

TEST(CMapTest, HashTableSize) {
  CMapPtrToPtr map(10);
  // The constructor argument does not set the number of buckets, which stays at 17 until
  // InitHashTable changes it.
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  int keys[50] = {};
  for (int& k : keys) map.SetAt(&k, &k);
  // Resizing the table keeps every entry reachable.
  map.InitHashTable(101);
  EXPECT_EQ(map.GetHashTableSize(), 101u);
  for (int& k : keys) {
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(&k, value));
    EXPECT_EQ(value, &k);
  }
  map.RemoveAll();
  // RemoveAll drops the entries but keeps the table size chosen before. A size of 0 is refused, as
  // a hash could not be reduced to a bucket.
  EXPECT_EQ(map.GetHashTableSize(), 101u);
  EXPECT_THROW(map.InitHashTable(0), CInvalidArgException);
}

TEST(CMapTest, TextKeysHashByTheirBytes) {
  // h = h * 33 + byte: "ab" = 97 * 33 + 98.
  EXPECT_EQ(HashKey<LPCSTR>("ab"), 97u * 33 + 98);
  EXPECT_EQ(HashKey<LPCSTR>(""), 0u);
  // Word keys shift right by four bits, so 0x1234 gives 0x123, and keys that differ in the low
  // four bits alone share a hash.
  EXPECT_EQ(HashKey<WORD>(0x1234), 0x123u);
}

TEST(CMapTest, GetNextAssocPastTheEndThrows) {
  CMapWordToOb map;
  // A null position is what a finished walk leaves behind, so one more step has to throw.
  POSITION pos = nullptr;
  WORD key = 0;
  CObject* value = nullptr;
  EXPECT_THROW(map.GetNextAssoc(pos, key, value), CInvalidArgException);
}

}  // namespace
