// CArray and the typed arrays: growth, insertion and removal, bad indices.
#include <platform/afx/arrays.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads through the checked operator[], so it also shows that every index below GetSize() is
// valid.
std::vector<int> Contents(const CArray<int, int>& array) {
  std::vector<int> values;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) values.push_back(array[i]);
  return values;
}

TEST(CArrayTest, SetSizeZeroFillsAndShrinks) {
  CArray<int, int> array;
  array.SetSize(3, 16);
  EXPECT_EQ(Contents(array), (std::vector<int>{0, 0, 0}));
  // A value other than zero shows that growing keeps old elements and fills only the new ones.
  array[1] = 7;
  array.SetSize(5);
  EXPECT_EQ(Contents(array), (std::vector<int>{0, 7, 0, 0, 0}));
  array.SetSize(2);
  EXPECT_EQ(Contents(array), (std::vector<int>{0, 7}));
  EXPECT_EQ(array.GetUpperBound(), 1);
  array.SetSize(0);
  EXPECT_TRUE(array.IsEmpty());
  // Size 0 gives the storage back, not just the elements.
  EXPECT_EQ(array.GetData(), nullptr);
}

TEST(CArrayTest, GrowByKeepsStorageUntilExhausted) {
  CArray<int, int> array;
  // Sets the growth step while the array is still empty. Adds 2 to 8 must then leave the data
  // pointer alone; the ninth may move it, so only size and value are checked after that.
  array.SetSize(0, 8);
  array.Add(1);
  const int* data = array.GetData();
  for (int i = 2; i <= 8; ++i) array.Add(i);
  EXPECT_EQ(array.GetData(), data);  // room for 8 came with the first element
  array.Add(9);
  EXPECT_EQ(array.GetSize(), 9);
  EXPECT_EQ(array[8], 9);
}

TEST(CArrayTest, SetAtGrowFillsTheGap) {
  CArray<int, int> array;
  // On an empty array index 3 makes the size 4, with zeros at 0 to 2. The second call lies inside
  // the array and only overwrites.
  array.SetAtGrow(3, 4);
  EXPECT_EQ(Contents(array), (std::vector<int>{0, 0, 0, 4}));
  array.SetAtGrow(1, 2);
  EXPECT_EQ(Contents(array), (std::vector<int>{0, 2, 0, 4}));
}

TEST(CArrayTest, AddOfOwnElementSurvivesReallocation) {
  CArray<CString, const CString&> array;
  array.Add("first");
  // array[0] is passed by reference and lies in the storage that Add may replace, so the value has
  // to survive the move. A hundred adds make sure that some of them reallocate.
  for (int i = 0; i < 100; ++i) array.Add(array[0]);
  EXPECT_EQ(array.GetSize(), 101);
  EXPECT_EQ(array[100], CString("first"));
}

struct InsertCase {
  const char* name;
  INT_PTR index;
  int value;
  INT_PTR count;
  std::vector<int> expected;
};

// Each case starts from {1, 2, 3}.
class CArrayInsertTest : public testing::TestWithParam<InsertCase> {};

TEST_P(CArrayInsertTest, InsertsAt) {
  const InsertCase& c = GetParam();
  CArray<int, int> array;
  for (int v : {1, 2, 3}) array.Add(v);
  array.InsertAt(c.index, c.value, c.count);
  EXPECT_EQ(Contents(array), c.expected) << c.name;
}

// For "past end" the array first grows from 3 to 5 elements with zeros at 3 and 4, then the two 9s
// go to 5 and 6, which makes 7 in all.
INSTANTIATE_TEST_SUITE_P(Table, CArrayInsertTest,
                         testing::Values(InsertCase{"front", 0, 9, 1, {9, 1, 2, 3}},
                                         InsertCase{"middle twice", 1, 9, 2, {1, 9, 9, 2, 3}},
                                         InsertCase{"end", 3, 9, 1, {1, 2, 3, 9}},
                                         // Past the end the array grows first.
                                         InsertCase{"past end", 5, 9, 2, {1, 2, 3, 0, 0, 9, 9}}));

struct RemoveCase {
  const char* name;
  INT_PTR index;
  INT_PTR count;
  std::vector<int> expected;  // empty when the call throws
};

class CArrayRemoveTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(CArrayRemoveTest, RemovesAt) {
  const RemoveCase& c = GetParam();
  CArray<int, int> array;
  for (int v : {1, 2, 3, 4}) array.Add(v);
  // An empty list stands for a throw, so a case that really removes everything cannot be written
  // in this table.
  if (c.expected.empty()) {
    EXPECT_THROW(array.RemoveAt(c.index, c.count), CInvalidArgException) << c.name;
    // A refused removal must leave all four elements in place.
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 2, 3, 4})) << c.name;
  } else {
    array.RemoveAt(c.index, c.count);
    EXPECT_EQ(Contents(array), c.expected) << c.name;
  }
}

// Index plus count may reach the size of 4 but not pass it: 3 + 1 is accepted, 3 + 2 and 4 + 1
// throw. A count of 0 removes nothing.
INSTANTIATE_TEST_SUITE_P(Table, CArrayRemoveTest,
                         testing::Values(RemoveCase{"first", 0, 1, {2, 3, 4}}, RemoveCase{"middle two", 1, 2, {1, 4}},
                                         RemoveCase{"last", 3, 1, {1, 2, 3}},
                                         RemoveCase{"none", 2, 0, {1, 2, 3, 4}},
                                         RemoveCase{"past end", 3, 2, {}}, RemoveCase{"negative", -1, 1, {}},
                                         RemoveCase{"at size", 4, 1, {}}));

TEST(CArrayTest, BadIndicesThrow) {
  CArray<int, int> array;
  array.Add(1);
  EXPECT_THROW(array.GetAt(1), CInvalidArgException);
  EXPECT_THROW(array[-1], CInvalidArgException);
  EXPECT_THROW(array.SetAt(5, 0), CInvalidArgException);
  EXPECT_THROW(array.SetAtGrow(-1, 0), CInvalidArgException);
  EXPECT_THROW(array.InsertAt(-1, 0), CInvalidArgException);
  EXPECT_THROW(array.SetSize(-1), CInvalidArgException);
  // None of the refused calls may have changed the array on its way to the throw.
  EXPECT_EQ(array.GetSize(), 1);
}

TEST(CArrayTest, AppendCopyAndInsertArray) {
  CDWordArray a;
  CDWordArray b;
  a.Add(1);
  a.Add(2);
  b.Add(3);
  // Append returns the index of the first element it added, which is the old size.
  EXPECT_EQ(a.Append(b), 2);
  EXPECT_EQ(a.GetSize(), 3);
  // Source and target are the same array, so the number of elements to copy has to be the old
  // size, 3.
  EXPECT_EQ(a.Append(a), 3);  // appending itself doubles it
  EXPECT_EQ(a.GetSize(), 6);
  b.Copy(a);
  EXPECT_EQ(b.GetSize(), 6);
  // b is now {1, 2, 3, 1, 2, 3}, a copy of its own that the insertion below changes without
  // touching a.
  EXPECT_EQ(b[5], 3u);
  CDWordArray c;
  c.Add(100);
  // Inserts the whole of c, here one element, and moves the rest up: {1, 100, 2, 3, 1, 2, 3}.
  b.InsertAt(1, &c);
  EXPECT_EQ(b.GetSize(), 7);
  EXPECT_EQ(b[1], 100u);
  EXPECT_EQ(b[2], 2u);
}

TEST(CArrayTest, TypedArraysKnowTheirClass) {
  CStringArray strings;
  strings.Add("a");
  EXPECT_TRUE(strings.IsKindOf(RUNTIME_CLASS(CStringArray)));
  EXPECT_TRUE(strings.IsSerializable());
  CPtrArray pointers;
  // An array of raw pointers has a runtime class but does not offer to be stored.
  EXPECT_FALSE(pointers.IsSerializable());
  CObArray objects;
  objects.Add(&strings);
  // The array holds the pointer and not a copy, so the same address comes back.
  EXPECT_EQ(objects[0], &strings);
}

}  // namespace
