// Text contexts and instances: creation, validity, copies and the limit of
// the stored form.
#include "tests/text_fixture.h"

namespace {

using TextRecordsTest = TextTest;

TEST_F(TextRecordsTest, NewInstanceIsAnEmptyTextOfOneLineAndParagraph) {
  // Even an empty text holds a line break at index 0 and a closing NUL. Characters lie between
  // them and count from 1, so End() is Length() plus one.
  ASSERT_EQ(text->text.size(), 2u);
  EXPECT_EQ(text->text[0], '\n');
  EXPECT_EQ(text->text[1], '\0');
  EXPECT_EQ(text->Length(), 0);
  EXPECT_EQ(text->End(), 1);
  EXPECT_EQ(text->lines.size(), 1u);
  EXPECT_EQ(text->paragraphs.size(), 1u);
  EXPECT_EQ(text->displayFlags, 0x14u);
  EXPECT_EQ(text->layoutWidth, 1000 * tx::kInch);
  ASSERT_EQ(text->runs[tx::kStyleRun].size(), 1u);
  EXPECT_EQ(text->runs[tx::kStyleRun][0], (tx::RunPair{0, 0}));
  EXPECT_EQ(context->colors.size(), 8u);
  EXPECT_EQ(context->colors[4].rgb, RGB(0, 0, 255));
  ASSERT_EQ(context->tabs.size(), 1u);
  EXPECT_EQ(context->tabs[0], (tx::TabEntry{0x10000, 0x81, 32}));
}

TEST_F(TextRecordsTest, KindComesFromTheRegistryOfLiveRecords) {
  EXPECT_EQ(txGetKind(context), 17220);
  EXPECT_EQ(txGetKind(text), 22612);
  int local = 22612;
  // The variable holds the number of an instance but isn't registered, so the kind can't come from
  // reading the memory.
  EXPECT_EQ(txGetKind(&local), 0);
  EXPECT_EQ(txGetKind(nullptr), 0);
  // An instance isn't accepted where a context is needed.
  EXPECT_EQ(txNewInstance(text), nullptr);
}

TEST_F(TextRecordsTest, DestroyingTheContextLeavesNoInstancePointingAtIt) {
  qxTextInstance* other = txNewInstance(context);
  ASSERT_NE(other, nullptr);
  // The context goes first on purpose. Its instances lose their kind and their context pointer but
  // keep their memory, so each still needs its own txDestroy.
  txDestroyContext(context);
  EXPECT_EQ(txGetKind(text), 0);
  EXPECT_EQ(text->context, nullptr);
  EXPECT_EQ(txReplaceSelection(text, "x"), 0);
  txDestroy(other);
  txDestroy(text);
  // Cleared so that the fixture's teardown doesn't destroy them a second time.
  text = nullptr;
  context = nullptr;
}

TEST_F(TextRecordsTest, CloneHasItsOwnTextAndRuns) {
  Type("Hello");
  qxTextInstance* copy = txClone(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Chars(copy), "Hello");
  EXPECT_EQ(copy->editWindow, 0);
  // New instances go to the head of the context's list; destroying the copy makes the original the
  // head again.
  EXPECT_EQ(context->firstInstance, copy);
  txReplaceSelection(copy, "!");
  EXPECT_EQ(Chars(text), "Hello");
  EXPECT_EQ(Chars(copy), "Hello!");
  txDestroy(copy);
  EXPECT_EQ(context->firstInstance, text);
}

TEST_F(TextRecordsTest, TextStopsGrowingWhereStoredPositionsEnd) {
  // Two below the limit puts End() one below it, leaving room for a single character. "bc" is
  // refused whole, not cut to "b", and then "b" alone fills the last place.
  const std::string big(tx::kLastStoredPosition - 2, 'a');
  ASSERT_EQ(txReplaceSelection(text, big.c_str()), static_cast<LONG>(big.size()));
  EXPECT_EQ(text->End(), tx::kLastStoredPosition - 1);
  EXPECT_EQ(txReplaceSelection(text, "bc"), 0);
  EXPECT_EQ(text->End(), tx::kLastStoredPosition - 1);
  EXPECT_EQ(txReplaceSelection(text, "b"), 1);
  EXPECT_EQ(text->End(), tx::kLastStoredPosition);
}

TEST_F(TextRecordsTest, OptionsAcceptOnlyKindsOneToThree) {
  EXPECT_EQ(txSetOption(1, 5), 1);
  EXPECT_EQ(txSetOption(4, 5), 0);
  EXPECT_EQ(txSetOption(0, 5), 0);
}

}  // namespace
