// The engine's text service over the real text engine: the format of a
// selection as the object model reads it, with the attributes it holds
// throughout.
#include "services/services.h"
#include "tests/text_fixture.h"

namespace {

using TextServiceTest = TextTest;

constexpr LONG kBold = 1;
constexpr LONG kShadow = 128;

TEST_F(TextServiceTest, ASelectionsFormatKeepsWhatItHoldsThroughout) {
  Type("Hello world");
  Select(1, 5);
  ASSERT_TRUE(txSetRunAttr(text, kBold, kBold));
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  engine::TextService service;
  struct Case {
    LONG first, last;
    bool boldThroughout;
    LONG bold;
  } cases[] = {{1, 5, true, kBold}, {7, 11, true, 0}, {1, 11, false, kBold}, {3, 3, true, kBold}};
  for (const Case& c : cases) {
    Select(c.first, c.last);
    engine::txSelectionFormat format{};
    ASSERT_TRUE(service.txGetSelectionFormat(instance, &format)) << c.first;
    EXPECT_EQ((format.attrMask & kBold) != 0, c.boldThroughout) << c.first << "-" << c.last;
    EXPECT_EQ(format.attrs & kBold, c.bold) << c.first << "-" << c.last;
    // No character has a shadow: the whole text is uniformly without one.
    EXPECT_NE(format.attrMask & kShadow, 0u) << c.first;
    EXPECT_EQ(format.attrs & kShadow, 0) << c.first;
    EXPECT_EQ(format.mask & (1 | 2 | 4 | 0x2000), 1u | 2 | 4 | 0x2000) << "one font, size, colour and link";
  }
}

TEST_F(TextServiceTest, TheStyleIsTheNumberOfTheParagraphsStyleWhenTheyShareOne) {
  Type("One\nTwo");
  engine::TextService service;
  qxObject* instance = reinterpret_cast<qxObject*>(text);
  Select(1, 3);
  ASSERT_TRUE(txApplyStyle(text, 6, 0));
  engine::txSelectionFormat format{};
  ASSERT_TRUE(service.txGetSelectionFormat(instance, &format));
  EXPECT_EQ(format.style, 6);
  EXPECT_NE(format.mask & 0x1000, 0u);
  Select(1, 7);
  ASSERT_TRUE(service.txGetSelectionFormat(instance, &format));
  EXPECT_EQ(format.style, 6) << "the first paragraph's";
  EXPECT_EQ(format.mask & 0x1000, 0u) << "two styles";
  EXPECT_FALSE(service.txGetSelectionFormat(nullptr, &format));
}

}  // namespace
