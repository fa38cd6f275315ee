// CList and the typed lists: positions, insertion, removal, search.
#include <platform/afx/lists.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the list from head to tail. GetNext returns the element at pos and then moves pos on,
// leaving null after the last one, which ends the loop.
std::vector<std::string> Forward(const CStringList& list) {
  std::vector<std::string> values;
  for (POSITION pos = list.GetHeadPosition(); pos;) values.emplace_back(list.GetNext(pos));
  return values;
}

// The same walk along the links to the previous element. Comparing it with Forward shows whether
// both directions of the links agree.
std::vector<std::string> Backward(const CStringList& list) {
  std::vector<std::string> values;
  for (POSITION pos = list.GetTailPosition(); pos;) values.emplace_back(list.GetPrev(pos));
  return values;
}

TEST(CListTest, AddsAtBothEndsAndWalksBothWays) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  list.AddTail("c");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Backward(list), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(list.GetHead(), CString("a"));
  EXPECT_EQ(list.GetTail(), CString("c"));
}

TEST(CListTest, InsertBeforeAndAfterPositions) {
  CStringList list;
  // The add and insert calls return the new element's position, which the following calls use as
  // an anchor.
  POSITION b = list.AddTail("b");
  list.InsertBefore(b, "a");
  POSITION d = list.InsertAfter(b, "d");
  // At this point the list is a, b, d, so inserting before d puts "c" between b and d.
  list.InsertBefore(d, "c");
  list.InsertAfter(nullptr, "e");   // null: at the tail
  list.InsertBefore(nullptr, "0");  // null: at the head
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"0", "a", "b", "c", "d", "e"}));
}

TEST(CListTest, PositionsStayValidWhenOthersAreRemoved) {
  CStringList list;
  POSITION a = list.AddTail("a");
  POSITION b = list.AddTail("b");
  POSITION c = list.AddTail("c");
  // Positions belong to their elements, not to indices, so removing the middle one leaves a and c
  // usable; b itself must not be used again.
  list.RemoveAt(b);
  EXPECT_EQ(list.GetAt(a), CString("a"));
  EXPECT_EQ(list.GetAt(c), CString("c"));
  list.SetAt(c, "C");
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"a", "C"}));
}

TEST(CListTest, RemovalWhileWalking) {
  // The list stores bare pointers, so removing an element does not touch the integer it points to.
  CPtrList list;
  int values[5] = {};
  for (int& v : values) list.AddTail(&v);
  // The framework's idiom: keep the position of the current element, step,
  // then remove the current one.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION current = pos;
    void* p = list.GetNext(pos);
    // The pointer difference is the index in values. Indices 0, 2 and 4 are removed, and since pos
    // has already moved on, freeing the current element does not cut the walk short.
    if ((static_cast<int*>(p) - values) % 2 == 0) list.RemoveAt(current);
  }
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetHead(), &values[1]);
  EXPECT_EQ(list.GetTail(), &values[3]);
}

TEST(CListTest, FindAndFindIndex) {
  CStringList list;
  for (const char* s : {"x", "y", "x", "z"}) list.AddTail(s);
  POSITION first = list.Find("x");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, list.GetHeadPosition());
  // A search with a start position begins after that element, not at it. Passing the last hit
  // therefore finds the next one, here the "x" at index 2.
  POSITION second = list.Find("x", first);
  EXPECT_EQ(second, list.FindIndex(2));
  EXPECT_EQ(list.Find("x", second), nullptr);
  EXPECT_EQ(list.Find("missing"), nullptr);
  // Four elements have the indices 0 to 3, so 4 is the first one out of range. Out-of-range
  // indices, negative ones too, give null and no exception.
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.GetAt(list.FindIndex(3)), CString("z"));
}

TEST(CListTest, RemoveHeadTailAndEmptyErrors) {
  CStringList list;
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  // Reading or removing from an empty list throws, as does GetNext on a null position, so callers
  // need to check IsEmpty or the position first.
  EXPECT_THROW(list.GetHead(), CInvalidArgException);
  EXPECT_THROW(list.RemoveTail(), CInvalidArgException);
  POSITION none = nullptr;
  EXPECT_THROW(list.GetNext(none), CInvalidArgException);
  list.AddTail("a");
  list.AddTail("b");
  EXPECT_EQ(list.RemoveHead(), CString("a"));
  EXPECT_EQ(list.RemoveTail(), CString("b"));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CListTest, AddListsAtEitherEnd) {
  CStringList list;
  list.AddTail("m");
  CStringList other;
  other.AddTail("1");
  other.AddTail("2");
  // A whole list added at the head keeps its own order, giving 1, 2, m and not 2, 1, m. The source
  // is left unchanged and can be added again at the tail.
  list.AddHead(&other);
  list.AddTail(&other);
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"1", "2", "m", "1", "2"}));
  list.AddTail(&list);  // a copy of itself, taken before adding
  // The five elements are doubled once. Walking the live list while appending to it would not end.
  EXPECT_EQ(list.GetCount(), 10);
}

}  // namespace
