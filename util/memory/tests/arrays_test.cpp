#include <qndul50/memory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// An array of ints holding 0..n-1, freed at the end of the test.
class IntArray : public testing::Test {
 protected:
  void fill(LONG n, LONG capacity = 0, LONG growBy = 0) {
    ASSERT_TRUE(arrAlloc(&array_, capacity, growBy, sizeof(int)));
    for (int i = 0; i < n; ++i) ASSERT_TRUE(arrAdd(&array_, &i));
  }
  std::vector<int> contents() const {
    std::vector<int> out(static_cast<size_t>(array_.count));
    if (!out.empty()) std::memcpy(out.data(), array_.elements, out.size() * sizeof(int));
    return out;
  }
  void TearDown() override { arrFree(&array_); }
  arrArray array_{};
};

struct GrowthCase {
  LONG initial, growBy, elementSize;
  LONG expectedStep, expectedCapacity;
};

class ArrAllocGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(ArrAllocGrowth, StepAndCapacity) {
  const GrowthCase c = GetParam();
  arrArray array;
  ASSERT_TRUE(arrAlloc(&array, c.initial, c.growBy, c.elementSize));
  EXPECT_EQ(array.count, 0);
  EXPECT_EQ(array.growBy, c.expectedStep);
  EXPECT_EQ(array.capacity, c.expectedCapacity);
  EXPECT_EQ(array.elementSize, c.elementSize);
  EXPECT_EQ(bxSizePtr(array.elements), c.expectedCapacity * c.elementSize);
  arrFree(&array);
}

INSTANTIATE_TEST_SUITE_P(DefaultSteps, ArrAllocGrowth,
                         testing::Values(GrowthCase{0, 0, 1, 64, 64}, GrowthCase{0, 0, 4, 64, 64},
                                         GrowthCase{0, 0, 5, 32, 32}, GrowthCase{0, 0, 8, 32, 32},
                                         GrowthCase{0, 0, 9, 16, 16}, GrowthCase{0, 0, 12, 16, 16},
                                         GrowthCase{0, 0, 16, 16, 16}, GrowthCase{0, 0, 17, 4, 4},
                                         GrowthCase{0, 0, 32, 4, 4}, GrowthCase{0, 0, 33, 1, 1},
                                         GrowthCase{0, 0, 260, 1, 1}, GrowthCase{0, -3, 12, 16, 16},
                                         GrowthCase{100, 0, 12, 16, 100}, GrowthCase{2, 7, 4, 7, 7},
                                         GrowthCase{1, 1, 260, 1, 1}));

TEST(ArrAlloc, BadElementSizeLeavesTheRecordZeroed) {
  for (LONG size : {0, -4}) {
    arrArray array{5, 5, 5, 5, &array};
    EXPECT_FALSE(arrAlloc(&array, 4, 4, size));
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.growBy, 0);
    EXPECT_EQ(array.elementSize, 0);
    EXPECT_EQ(array.elements, nullptr);
  }
  arrArray huge;
  EXPECT_FALSE(arrAlloc(&huge, 0x10000, 1, 0x10000));
  EXPECT_EQ(huge.elements, nullptr);
}

TEST_F(IntArray, GrowsByWholeStepsWithZeroedStorage) {
  fill(0, 0, 3);
  EXPECT_EQ(array_.capacity, 3);
  const LONG expected[] = {3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15};
  for (int i = 0; i < 13; ++i) {
    ASSERT_TRUE(arrAdd(&array_, &i));
    EXPECT_EQ(array_.capacity, expected[i]) << i;
    EXPECT_EQ(bxSizePtr(array_.elements), expected[i] * 4);
    // The slots beyond the count read as zero after every growth.
    const int* raw = static_cast<const int*>(array_.elements);
    for (LONG slot = array_.count; slot < array_.capacity; ++slot) EXPECT_EQ(raw[slot], 0) << slot;
  }
  std::vector<int> all(13);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(contents(), all);
}

TEST_F(IntArray, LongRunsKeepEveryElement) {
  fill(10000, 1, 1);
  EXPECT_EQ(array_.capacity, 10000);
  std::vector<int> expected(10000);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(contents(), expected);
}

TEST(ArrInsert, FullArrayWithoutStepIsUnchanged) {
  arrArray array;
  ASSERT_TRUE(arrAlloc(&array, 2, 1, sizeof(int)));
  array.growBy = 0;
  int v = 5;
  ASSERT_TRUE(arrAdd(&array, &v));
  ASSERT_TRUE(arrAdd(&array, &v));
  void* before = array.elements;
  EXPECT_FALSE(arrAdd(&array, &v));
  EXPECT_FALSE(arrInsert(&array, 0, &v));
  EXPECT_FALSE(arrInsertMany(&array, 0, 3, nullptr));
  EXPECT_EQ(array.count, 2);
  EXPECT_EQ(array.capacity, 2);
  EXPECT_EQ(array.elements, before);
  arrFree(&array);
}

TEST(ArrInit, OnlyReadsWork) {
  arrArray array{1, 2, 3, 4, &array};
  ASSERT_TRUE(arrInit(&array));
  EXPECT_EQ(array.elements, nullptr);
  int v = 1;
  EXPECT_FALSE(arrAdd(&array, &v));
  EXPECT_FALSE(arrElem(&array, 0, &v));
  EXPECT_FALSE(arrClear(&array));
  EXPECT_EQ(arrShrink(&array, 0), 0);
  EXPECT_EQ(arrDelete(&array, 0, 1), 0);
  EXPECT_EQ(arrExpand(&array, 3), 0);
  EXPECT_FALSE(arrAdd(nullptr, &v));
}

TEST_F(IntArray, InsertPlacesAndZeroFills) {
  fill(3);
  const int nine = 9;
  EXPECT_TRUE(arrInsert(&array_, 0, &nine));
  EXPECT_TRUE(arrInsert(&array_, 2, nullptr));
  EXPECT_TRUE(arrInsert(&array_, array_.count, &nine));
  EXPECT_FALSE(arrInsert(&array_, array_.count + 1, &nine));
  EXPECT_FALSE(arrInsert(&array_, -1, &nine));
  EXPECT_EQ(contents(), (std::vector<int>{9, 0, 0, 1, 2, 9}));
}

TEST_F(IntArray, InsertManyGrowsByStepsForTheWholeRun) {
  fill(4, 4, 4);
  const int run[] = {10, 11, 12, 13, 14};
  EXPECT_TRUE(arrInsertMany(&array_, 1, 5, run));
  // Five more elements need two steps of four.
  EXPECT_EQ(array_.capacity, 12);
  EXPECT_EQ(contents(), (std::vector<int>{0, 10, 11, 12, 13, 14, 1, 2, 3}));
  EXPECT_FALSE(arrInsertMany(&array_, 0, 0, run));
  EXPECT_FALSE(arrInsertMany(&array_, 10, 1, run));
}

struct DeleteCase {
  LONG index, n;
  LONG expectedResult;
  std::vector<int> expectedContents;
};

class ArrDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(ArrDelete, RemovesAndReportsTheCount) {
  const DeleteCase& c = GetParam();
  arrArray array;
  ASSERT_TRUE(arrAlloc(&array, 10, 0, sizeof(int)));
  for (int i = 0; i < 10; ++i) arrAdd(&array, &i);
  EXPECT_EQ(arrDelete(&array, c.index, c.n), c.expectedResult);
  const int* elements = static_cast<const int*>(array.elements);
  EXPECT_EQ(std::vector<int>(elements, elements + array.count), c.expectedContents);
  EXPECT_EQ(array.capacity, 64);
  arrFree(&array);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrDelete,
    testing::Values(DeleteCase{-2, 5, 3, {3, 4, 5, 6, 7, 8, 9}}, DeleteCase{8, 4, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
                    DeleteCase{2, 3, 3, {0, 1, 5, 6, 7, 8, 9}}, DeleteCase{0, 10, 10, {}},
                    DeleteCase{9, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                    DeleteCase{10, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    DeleteCase{3, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    DeleteCase{-5, 3, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));

TEST_F(IntArray, ElemChecksTheIndex) {
  fill(3);
  int out = -1;
  EXPECT_TRUE(arrElem(&array_, 2, &out));
  EXPECT_EQ(out, 2);
  EXPECT_FALSE(arrElem(&array_, 3, &out));  // index equal to the count
  EXPECT_FALSE(arrElem(&array_, -1, &out));
  EXPECT_EQ(out, 2);
}

TEST_F(IntArray, ShrinkClearExpand) {
  fill(6);
  EXPECT_EQ(arrShrink(&array_, 8), 6);
  EXPECT_EQ(arrShrink(&array_, 4), 4);
  EXPECT_EQ(arrShrink(&array_, -1), 0);
  // Expanding within the capacity shows the old element bytes again.
  EXPECT_TRUE(arrClear(&array_));
  EXPECT_EQ(arrExpand(&array_, 6), 6);
  EXPECT_EQ(contents(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Beyond the capacity the new elements read as zero.
  EXPECT_EQ(arrExpand(&array_, 70), 70);
  EXPECT_EQ(array_.capacity, 128);
  int out = -1;
  ASSERT_TRUE(arrElem(&array_, 69, &out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(arrExpand(&array_, -1), 0);
}

TEST_F(IntArray, PackShrinksTheBlockToTheCount) {
  fill(5);
  arrPack(&array_);
  EXPECT_EQ(array_.capacity, 5);
  EXPECT_EQ(bxSizePtr(array_.elements), 20);
  EXPECT_EQ(contents(), (std::vector<int>{0, 1, 2, 3, 4}));
  arrClear(&array_);
  arrPack(&array_);
  EXPECT_EQ(array_.capacity, 1);
}

TEST_F(IntArray, CloneOwnsItsOwnBlock) {
  fill(5);
  arrArray copy;
  ASSERT_TRUE(arrClone(&copy, &array_));
  EXPECT_NE(copy.elements, array_.elements);
  EXPECT_EQ(copy.count, 5);
  EXPECT_EQ(copy.capacity, array_.capacity);
  EXPECT_EQ(copy.growBy, array_.growBy);
  int v = 42;
  arrAdd(&copy, &v);
  EXPECT_EQ(array_.count, 5);
  arrFree(&copy);

  arrArray empty{}, emptyCopy{1, 1, 1, 1, nullptr};
  EXPECT_TRUE(arrClone(&emptyCopy, &empty));
  EXPECT_EQ(emptyCopy.elements, nullptr);
  EXPECT_EQ(emptyCopy.count, 0);
}

TEST_F(IntArray, FreeKeepsStepAndSizeForAnotherAlloc) {
  fill(3);
  EXPECT_TRUE(arrFree(&array_));
  EXPECT_EQ(array_.elements, nullptr);
  EXPECT_EQ(array_.count, 0);
  EXPECT_EQ(array_.capacity, 0);
  EXPECT_EQ(array_.growBy, 64);
  EXPECT_EQ(array_.elementSize, 4);
  EXPECT_TRUE(arrAlloc(&array_, 1, 1, 8));
  EXPECT_EQ(array_.capacity, 1);
}

TEST(ArrAdd, OddElementSizesRoundTrip) {
  struct Entry {
    char bytes[10];
  };
  arrArray array;
  ASSERT_TRUE(arrAlloc(&array, 0, 0, sizeof(Entry)));
  for (char i = 0; i < 40; ++i) {
    Entry e;
    std::memset(e.bytes, i, sizeof e.bytes);
    ASSERT_TRUE(arrAdd(&array, &e));
  }
  EXPECT_EQ(array.capacity, 48);
  Entry out;
  ASSERT_TRUE(arrElem(&array, 39, &out));
  EXPECT_EQ(out.bytes[9], 39);
  arrFree(&array);
}

// A typed source goes in as the element size says, whether the add copies
// it inline (its type has that size) or through the library (it has not):
// the two ways store the same bytes, and a full array grows the same.
TEST(ArrAdd, TypedAndUntypedSourcesStoreTheSameBytes) {
  const long long source = 0x0102030405060708LL;
  for (const LONG size : {LONG{2}, LONG{8}, LONG{12}}) {
    SCOPED_TRACE(size);
    arrArray typed, untyped;
    ASSERT_TRUE(arrAlloc(&typed, 0, 2, size));
    ASSERT_TRUE(arrAlloc(&untyped, 0, 2, size));
    long long wide[2] = {source, source};
    for (int i = 0; i < 5; ++i) {
      const void* from = size == 12 ? static_cast<const void*>(wide) : &source;
      ASSERT_TRUE(size == 12 ? arrAdd(&typed, &wide) : arrAdd(&typed, &source));
      ASSERT_TRUE(arrAdd(&untyped, from));
    }
    EXPECT_EQ(typed.count, 5);
    EXPECT_EQ(typed.capacity, untyped.capacity);
    EXPECT_EQ(std::memcmp(typed.elements, untyped.elements, static_cast<size_t>(typed.capacity * size)), 0);
    arrFree(&typed);
    arrFree(&untyped);
  }
}

}  // namespace
