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
};

TEST_F(RulerPropsTest, TheGetListsIndentsThenTabs) {
  qxItem* item = AddText("Hello");
  FakeTextInstance* t = Text(item);
  t->paragraphs[0].values[10] = 0x8000;
  t->paragraphs[0].values[11] = 0x4000;
  t->tabs = {{0x10000, 1, 46}, {0x20000, 0x82, 32}};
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
  FakeTextInstance* t = Text(item);
  t->paragraphs[0].values[10] = 0x8000;
  Ruler a;
  a.state = 1;
  Add(a, 0x30000, 1, ".");
  Add(a, 0x10000, 0x83);
  ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
  ASSERT_EQ(t->tabs.size(), 2u);
  EXPECT_EQ(t->tabs[0].position, 0x30000);
  EXPECT_EQ(t->tabs[0].leader, '.');
  EXPECT_EQ(t->tabs[1].kind, 3);
  EXPECT_EQ(t->paragraphs[0].values[10], 0x8000);
  // An indent entry applies when it differs.
  Clear(a);
  Add(a, 0x2000, kRulerFirstIndent);
  ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
  EXPECT_EQ(t->paragraphs[0].values[11], 0x2000);
  EXPECT_TRUE(t->tabs.empty());
}

// The right indent's entry stands where it is from the left edge; the text
// keeps its distance back from where the lines wrap, and none past them.
TEST_F(RulerPropsTest, TheRightIndentIsMeasuredFromWhereTheLinesWrap) {
  qxItem* item = AddText("Hello");
  FakeTextInstance* t = Text(item);
  t->layoutWidth = 4 * 0x10000;
  struct Case {
    LONG position;
    LONG kept;
  };
  for (const Case& c : {Case{3 * 0x10000, -0x10000}, Case{0x38000, -0x8000}, Case{5 * 0x10000, 0}}) {
    Ruler a;
    a.state = 1;
    Add(a, c.position, kRulerRightIndent);
    ASSERT_EQ(qxSetObjectProperties(item->text->instance, &a), qxOK);
    EXPECT_EQ(t->paragraphs[0].values[9], c.kept) << c.position;
  }
}

}  // namespace
