#include <qndul50/stringpair.h>

#include <cstring>

#include <gtest/gtest.h>
#include <platform/afx/exception.h>

namespace {

// An array the test owns, freed when it goes.
struct OwnedArray {
  arrArray array{};
  OwnedArray() { arrInit(&array); }
  ~OwnedArray() { arrFree(&array); }
};

TEST(StringPair, DupCopiesIntoANewBlock) {
  EXPECT_EQ(bxDupString(nullptr), nullptr);
  char* copy = bxDupString("name");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "name");
  EXPECT_EQ(bxSizePtr(copy), 5);
  bxDisposPtr(copy);
}

TEST(StringPair, ConstructorCopiesOrTakesOver) {
  char name[] = "Key";
  bxCStringPair copied(name, nullptr, TRUE);
  EXPECT_NE(copied.GetName(), name);
  EXPECT_STREQ(copied.GetName(), "Key");
  EXPECT_EQ(copied.GetValue(), nullptr);

  char* owned = bxDupString("Value");
  bxCStringPair taken(nullptr, owned, FALSE);
  EXPECT_EQ(taken.GetValue(), owned);
}

TEST(StringPair, ReplacingWithoutCopyTakesOverTheText) {
  bxCStringPair pair(bxDupString("a"), bxDupString("b"), FALSE);
  char* given = bxDupString("new value");
  EXPECT_TRUE(pair.SetValue(given, FALSE));
  EXPECT_EQ(pair.GetValue(), given);
  // The block held already stays.
  EXPECT_TRUE(pair.SetValue(given, FALSE));
  EXPECT_STREQ(pair.GetValue(), "new value");

  char fixed[] = "copied";
  EXPECT_TRUE(pair.SetName(fixed, TRUE));
  EXPECT_NE(pair.GetName(), fixed);
  EXPECT_STREQ(pair.GetName(), "copied");
  EXPECT_TRUE(pair.SetName(nullptr, TRUE));
  EXPECT_EQ(pair.GetName(), nullptr);
}

TEST(StringPair, NumericValues) {
  bxCStringPair pair;
  EXPECT_EQ(pair.GetValueInt(7), 7);
  pair.SetValueInt(-1);
  EXPECT_STREQ(pair.GetValue(), "4294967295");
  EXPECT_EQ(pair.GetValueInt(7), -1);
  pair.SetValueInt(42);
  EXPECT_EQ(pair.GetValueInt(7), 42);
}

TEST(StringPairList, WithoutArrayNothingWorks) {
  bxCStringPairList list;
  bxCStringPair pair(const_cast<char*>("n"), const_cast<char*>("v"), TRUE);
  EXPECT_FALSE(list.Add(pair));
  EXPECT_FALSE(list.RemoveAll());
  EXPECT_EQ(list.Find("n"), -1);
  EXPECT_FALSE(list.GetAt(0, pair));
}

TEST(StringPairList, AddFindGetRemove) {
  OwnedArray owned;
  bxCStringPairList list(&owned.array);
  EXPECT_EQ(list.Find("Alpha"), -1);
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    bxCStringPair pair(const_cast<char*>(name), const_cast<char*>("v"), TRUE);
    ASSERT_TRUE(list.Add(pair));
  }
  EXPECT_EQ(owned.array.elementSize, static_cast<LONG>(2 * sizeof(void*)));
  EXPECT_EQ(list.Find("Beta"), 1);
  EXPECT_EQ(list.Find("beta"), -1);
  EXPECT_EQ(list.Find("BETA"), -1);

  bxCStringPair out;
  EXPECT_FALSE(list.GetAt(3, out));
  EXPECT_FALSE(list.GetAt(-1, out));
  ASSERT_TRUE(list.GetAt(2, out));
  EXPECT_STREQ(out.GetName(), "Gamma");

  EXPECT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.Find("Gamma"), 1);
  EXPECT_FALSE(list.RemoveAt(2));
  EXPECT_TRUE(list.RemoveAll());
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(StringPairList, CopyGivesIndependentTexts) {
  OwnedArray first;
  OwnedArray second;
  bxCStringPairList source(&first.array);
  bxCStringPairList target(&second.array);
  for (const char* name : {"one", "two", "three"}) {
    bxCStringPair pair(const_cast<char*>(name), const_cast<char*>(name), TRUE);
    ASSERT_TRUE(source.Add(pair));
  }
  bxCStringPair stale(const_cast<char*>("old"), nullptr, TRUE);
  ASSERT_TRUE(target.Add(stale));

  target.Copy(source);
  ASSERT_EQ(target.GetCount(), 3);
  EXPECT_EQ(target.Find("old"), -1);
  ASSERT_TRUE(source.RemoveAll());
  bxCStringPair out;
  ASSERT_TRUE(target.GetAt(2, out));
  EXPECT_STREQ(out.GetName(), "three");
  EXPECT_STREQ(out.GetValue(), "three");
  EXPECT_TRUE(target.RemoveAll());
}

TEST(StringPairList, CopyIntoAListWithoutArrayThrows) {
  OwnedArray first;
  bxCStringPairList source(&first.array);
  bxCStringPair pair(const_cast<char*>("n"), nullptr, TRUE);
  ASSERT_TRUE(source.Add(pair));
  bxCStringPairList target;
  EXPECT_THROW(target.Copy(source), CMemoryException);
  EXPECT_TRUE(source.RemoveAll());
}

}  // namespace
