#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include "tests/text_items_fixture.h"

namespace {

void Clear(qxRulerProps& a) {
  for (POSITION at = a.entries.GetHeadPosition(); at != nullptr;) delete static_cast<qxRulerEntry*>(a.entries.GetNext(at));
  a.entries.RemoveAll();
}

// A ruler record that destroys its entries, as the caller of a get does.
struct Ruler : qxRulerProps {
  Ruler() { static_cast<qxRulerFields&>(*this) = {}; }
  ~Ruler() { Clear(*this); }
  Ruler(const Ruler&) = delete;
  Ruler& operator=(const Ruler&) = delete;
};

class RulerPropsTest : public TextItemsTest {
 protected:
  static void Add(qxRulerProps& a, LONG position, LONG kind, const char* leader = "") {
    a.entries.AddTail(new qxRulerEntry{{1, position}, kind, 0, leader});
  }
  // A paragraph attribute of the text at the caret.
  static LONG Attr(qxObject* text, LONG code) { return txParagraphAttr(text, 0, code | 0x4000); }
};

TEST_F(RulerPropsTest, TheGetListsIndentsThenTabs) {
  qxItem* item = AddText("Hello");
  qxObject* t = item->text->instance;
  ASSERT_TRUE(txApplyCharFormat(t, 0x8000, 10));
  ASSERT_TRUE(txApplyCharFormat(t, 0x4000, 11));
  const txTabStop stops[] = {{0x10000, 1, 46}, {0x20000, 0x82, 32}};
  ASSERT_TRUE(txSetTabs(t, 2, stops));
  Ruler a;
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(item->text->instance, &a), qxOK);
  ASSERT_EQ(a.entries.GetCount(), 5);
  std::vector<std::pair<LONG, LONG>> got;
  for (POSITION at = a.entries.GetHeadPosition(); at != nullptr;) {
    const auto* e = static_cast<const qxRulerEntry*>(a.entries.GetNext(at));
    got.emplace_back(e->position.value, e->kind);
  }
  EXPECT_EQ(got, (std::vector<std::pair<LONG, LONG>>{
                     {0x8000, kRulerLeftIndent}, {0x4000, kRulerFirstIndent}, {0, kRulerRightIndent}, {0x10000, 1},
                     {0x20000, 2}}));
  EXPECT_EQ(a.state, 1);
}

// Tab stops only: the indents stay, the stops replace the text's.
TEST_F(RulerPropsTest, ARulerOfTabStopsOnly) {
  qxItem* item = AddText("Hello");
  qxObject* t = item->text->instance;
  ASSERT_TRUE(txApplyCharFormat(t, 0x8000, 10));
  Ruler a;
  a.state = 1;
  Add(a, 0x30000, 1, ".");
  Add(a, 0x10000, 0x83);
  ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
  const std::vector<txTabStop> tabs = txGetTabs(t);
  ASSERT_EQ(tabs.size(), 2u);  // the text engine keeps its stops in order
  EXPECT_EQ(tabs[0].position, 0x10000);
  EXPECT_EQ(tabs[0].kind, 3);
  EXPECT_EQ(tabs[1].position, 0x30000);
  EXPECT_EQ(tabs[1].leader, '.');
  EXPECT_EQ(Attr(t, 10), 0x8000);
  // An indent entry applies when it differs.
  Clear(a);
  Add(a, 0x2000, kRulerFirstIndent);
  ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
  EXPECT_EQ(Attr(t, 11), 0x2000);
  EXPECT_TRUE(txGetTabs(t).empty());
}

// The right indent's entry stands where it is from the left edge; the text
// keeps its distance back from where the lines wrap, and none past them.
TEST_F(RulerPropsTest, TheRightIndentIsMeasuredFromWhereTheLinesWrap) {
  qxItem* item = AddText("Hello");
  qxObject* t = item->text->instance;
  txSetLayoutSize(t, 4 * 0x10000, 0x10000);
  struct Case {
    LONG position;
    LONG kept;
  };
  for (const Case& c : {Case{3 * 0x10000, -0x10000}, Case{0x38000, -0x8000}, Case{5 * 0x10000, 0}}) {
    Ruler a;
    a.state = 1;
    Add(a, c.position, kRulerRightIndent);
    ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
    EXPECT_EQ(Attr(t, 9), c.kept) << c.position;
  }
}

}  // namespace
