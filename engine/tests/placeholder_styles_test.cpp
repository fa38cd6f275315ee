// An older file's text styles taken from its master's body placeholder on
// the real text engine: each level's paragraph gives its style.
#include <qnden50/objects.h>
#include <qnden50/text.h>

#include <gtest/gtest.h>

#include "model/model.h"
#include "objects/load_fixup.h"
#include "tests/fakes.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

class PlaceholderStylesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = objNewPresentation();
    ASSERT_NE(p, nullptr);
  }
  void TearDown() override {
    objDisposePresentation(p);
    EngineTest::TearDown();
  }
  qxPresentation* p = nullptr;
};

TEST_F(PlaceholderStylesTest, TheMastersBodyPlaceholderGivesBothLevelsTheirSizes) {
  qxObject* added = nullptr;
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(p), nullptr, type_code::kMaster, &added), qxOK);
  qxObject* object = nullptr;
  ASSERT_EQ(qxAddNewObject(added, nullptr, type_code::kItemClass | item_kind::kText, &object), qxOK);
  auto* body = reinterpret_cast<qxItem*>(object);
  body->placeholderKind = 3;
  qxObject* text = nullptr;
  ASSERT_EQ(qxGetTextObject(object, &text), qxOK);
  // Positions count from 1 with both ends included: "Point" is 1 to 5, the line break is 6 and
  // "Detail" is 7 to 12, which gives the ranges below.
  ASSERT_GT(txReplaceSelection(text, "Point\nDetail"), 0);
  struct Level {
    LONG first, last, style, size;
  } levels[] = {{1, 5, 5, 24 * 16}, {7, 12, 6, 20 * 16}};
  for (const Level& level : levels) {
    const txSelection range{level.first, level.last, 1};
    ASSERT_TRUE(txSetSelection(text, &range));
    ASSERT_TRUE(txApplyStyle(text, level.style, 0));
    // The size is set on the selected text after its style is applied, and the conversion has to
    // carry it into the style: 384 for style 5 and 320 for style 6.
    ASSERT_TRUE(txSetFontSize(text, level.size));
  }
  // This is a copy, since a pointer into the text context would show any change made by the
  // conversion and the last check would compare the style with itself.
  const tx::Style title = *txGetStyleByNumber(p->textContext, 2);

  spConvertPresentation(p, TRUE, FALSE);
  for (const Level& level : levels)
    EXPECT_EQ(txGetStyleByNumber(p->textContext, level.style)->format.size, level.size) << level.style;
  // No paragraph of the body uses style 2, so its size must stay as it was.
  EXPECT_EQ(txGetStyleByNumber(p->textContext, 2)->format.size, title.format.size);
}

}  // namespace
