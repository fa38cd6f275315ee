// The text engine's calls in the object model's terms: the format of a
// selection as the object model reads it, with the attributes it holds
// throughout, and without a selection what typing at the caret gives;
// selecting by paragraph, and a paragraph written back into a
// style.
#include "text/txobject.h"

#include "tests/text_fixture.h"

namespace {

using TextObjectTest = TextTest;

constexpr LONG kBold = 1;
constexpr LONG kShadow = 128;

TEST_F(TextObjectTest, ASelectionsFormatKeepsWhatItHoldsThroughout) {
  Type("Hello world");
  Select(1, 5);
  ASSERT_TRUE(txSetRunAttr(text, kBold, kBold));
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  struct Case {
    LONG first, last;
    bool boldThroughout;
    LONG bold;
  } cases[] = {{1, 5, true, kBold}, {7, 11, true, 0}, {1, 11, false, kBold}, {3, 3, true, kBold}};
  for (const Case& c : cases) {
    Select(c.first, c.last);
    txSelectionFormat format{};
    ASSERT_TRUE(txGetSelectionFormat(instance, &format)) << c.first;
    EXPECT_EQ((format.attrMask & kBold) != 0, c.boldThroughout) << c.first << "-" << c.last;
    EXPECT_EQ(format.attrs & kBold, c.bold) << c.first << "-" << c.last;
    // No character has a shadow: the whole text is uniformly without one.
    EXPECT_NE(format.attrMask & kShadow, 0u) << c.first;
    EXPECT_EQ(format.attrs & kShadow, 0) << c.first;
    EXPECT_EQ(format.mask & (1 | 2 | 4 | 0x2000), 1u | 2 | 4 | 0x2000) << "one font, size, colour and link";
  }
}

// Without a selection the format read is the one a character typed at the
// caret takes, whatever the text's own characters hold.
TEST_F(TextObjectTest, WithoutASelectionTheFormatIsWhatTypingAtTheCaretGives) {
  enum Setting { kEmptiedText, kAfterBold, kRestyled };
  for (const Setting setting : {kEmptiedText, kAfterBold, kRestyled}) {
    SCOPED_TRACE(setting);
    txDestroy(text);
    text = txNewInstance(context);
    ASSERT_NE(text, nullptr);
    qxObject* instance = reinterpret_cast<qxObject*>(text);
    LONG size = 0, bold = -1;
    switch (setting) {
      case kEmptiedText:
        // Its characters were 12 points; what is typed next is to be 16.
        Type("x");
        Select(1, 1);
        ASSERT_TRUE(txSetFontSize(text, 12 * 16));
        ASSERT_TRUE(txDeleteSelection(text, FALSE));
        ASSERT_TRUE(txSetFontSize(text, 16 * 16));
        size = 16 * 16;
        break;
      case kAfterBold: {
        // The caret between bold "AB" and plain "cd".
        Type("ABcd");
        Select(1, 2);
        ASSERT_TRUE(txSetRunAttr(text, kBold, kBold));
        const txSelection caret{3, 3, 0};
        ASSERT_TRUE(txSetSelection(text, &caret));
        bold = kBold;
        break;
      }
      case kRestyled:
        // Typed in the style's size, which then changes with the style.
        ASSERT_TRUE(txSetFontSize(text, tx::kInherit));
        Type("One");
        ASSERT_TRUE(txApplyStyle(text, 2, 0));
        size = txGetStyleByNumber(context, 2)->format.size;
        break;
    }
    txSelectionFormat format{};
    ASSERT_TRUE(txGetSelectionFormat(instance, &format));
    if (size != 0) {
      EXPECT_EQ(format.size, size);
    }
    if (bold >= 0) {
      EXPECT_EQ(format.attrs & kBold, bold);
    }
    LONG at = 0, end = 0;
    txGetSelection(instance, &at, &end);
    ASSERT_GT(txReplaceSelection(text, "Z"), 0);
    tx::CharFormat typed{};
    ASSERT_TRUE(txGetFormatAt(text, at, 0, &typed, nullptr));
    EXPECT_EQ(format.size, typed.size);
    EXPECT_EQ(format.font, typed.font);
    EXPECT_EQ(format.attrs, typed.attrs);
    EXPECT_EQ(format.color, typed.color);
  }
}

TEST_F(TextObjectTest, TheStyleIsTheNumberOfTheParagraphsStyleWhenTheyShareOne) {
  Type("One\nTwo");
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  Select(1, 3);
  ASSERT_TRUE(txApplyStyle(text, 6, 0));
  txSelectionFormat format{};
  ASSERT_TRUE(txGetSelectionFormat(instance, &format));
  EXPECT_EQ(format.style, 6);
  EXPECT_NE(format.mask & 0x1000, 0u);
  Select(1, 7);
  ASSERT_TRUE(txGetSelectionFormat(instance, &format));
  EXPECT_EQ(format.style, 6) << "the first paragraph's";
  EXPECT_EQ(format.mask & 0x1000, 0u) << "two styles";
  EXPECT_FALSE(txGetSelectionFormat(nullptr, &format));
}

TEST_F(TextObjectTest, ARangeIsSelectedByParagraphAndCharacter) {
  Type("One\nTwo\nThree");
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  struct Case {
    LONG startParagraph, startChar, endParagraph, endChar;
    BOOL taken;
    LONG start, end;  // the selection as txGetSelection reads it
  } cases[] = {
      {1, 0, 1, 0, TRUE, 5, 5},        {1, 1, 2, 2, TRUE, 6, 10},     {0, 0, 2, -1000, TRUE, 1, 13},
      {2, 0, -1, -1, TRUE, 9, 9},      {0, 9, 0, 9, TRUE, 4, 4},      {3, 0, 3, 0, FALSE, 0, 0},
      {-1, 0, 0, 0, FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startParagraph << "," << c.startChar << " " << c.endParagraph << ","
                                    << c.endChar);
    ASSERT_EQ(txSelectRange(instance, c.startParagraph, c.startChar, c.endParagraph, c.endChar), c.taken);
    if (!c.taken) continue;
    LONG start = 0, end = 0;
    txGetSelection(instance, &start, &end);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

// What the load fix-up does with a placeholder's paragraph: the caret at
// its start, then the paragraph's format into the style.
TEST_F(TextObjectTest, AParagraphAtTheCaretIsWrittenIntoTheStyle) {
  Type("One\nTwo");
  Select(5, 7);
  ASSERT_TRUE(txSetFontSize(text, 400));
  ASSERT_TRUE(txParagraphAttr(text, 3, 3));
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  ASSERT_TRUE(txSelectRange(instance, 1, 0, 1, 0));
  ASSERT_TRUE(txUpdateStyles(instance, 6, 0));
  const tx::Style* bullet = txGetStyleByNumber(context, 6);
  EXPECT_EQ(bullet->format.size, 400);
  EXPECT_EQ(bullet->alignment & 7, 3);
  EXPECT_EQ(txGetStyleByNumber(context, 5)->format.size, 256) << "only the style named";
}

}  // namespace
