// The Select by Name model over a small scene: which objects are picked and
// shown, how picks of groups and members exclude each other, opening and
// closing groups, double clicks, renaming and the picks applied.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "shell/naming/name_list.h"

namespace {

std::int16_t Object(const char* name) {
  const std::int16_t handle = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
  std::strncpy(GetObjectRecord(handle)->name, name, sizeof(ObjectRecord::name));
  return handle;
}

class NameListTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    // Group: Chair (with Leg), Seat; Table; a nameless top-level object with
    // a named child.
    group = Object("Group");
    chair = Object("Chair");
    leg = Object("Leg");
    seat = Object("Seat");
    table = Object("Table");
    nameless = Object("");
    hidden = Object("Hidden");
    Adopt(group, chair);
    Adopt(chair, leg);
    Adopt(group, seat);
    Adopt(nameless, hidden);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.Items().size(); ++i) texts.push_back(list.ItemText(static_cast<int>(i)));
    return texts;
  }
  bool Picked(std::int16_t handle) const {
    for (const HierarchyEntry& e : list.Table())
      if (e.handle == handle) return e.picked != 0;
    ADD_FAILURE() << "no entry for " << handle;
    return false;
  }
  int ItemOf(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text) return static_cast<int>(i);
    ADD_FAILURE() << "no item " << text;
    return -1;
  }
  // A double click as the list box delivers it: two clicks that each flip
  // the item, then the double click.
  void DoubleClick(int item) {
    const bool was = list.IsItemSelected(item);
    list.SelectionChanged(item, !was);
    list.SelectionChanged(item, was);
    list.DoubleClicked(item);
  }

  NameList list;
  std::int16_t group, chair, leg, seat, table, nameless, hidden;
};

TEST_F(NameListTest, ASelectedGroupIsPickedWithoutItsMembersAndNamelessTreesAreLeftOut) {
  TheSelectionManager().Select(group, 0);
  list.Build();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+Group", "  Table"}));
  EXPECT_TRUE(Picked(group));
  EXPECT_FALSE(Picked(chair));
  EXPECT_FALSE(Picked(leg));
  EXPECT_FALSE(Picked(seat));
  EXPECT_EQ(list.Table().size(), 7u);
  EXPECT_EQ(list.Table()[2].depth, 2);  // Leg under Chair under Group
  EXPECT_TRUE(list.IsItemSelected(0));
  const NameListButtons buttons = list.Buttons();
  EXPECT_TRUE(buttons.changeName);
  EXPECT_TRUE(buttons.expand);
  EXPECT_FALSE(buttons.collapse);
  EXPECT_TRUE(buttons.moveToOrigin);
}

TEST_F(NameListTest, PickingAMemberUnpicksItsGroupAndPickingAGroupItsMembers) {
  TheSelectionManager().Select(group, 0);
  list.Build();
  list.ExpandAll();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- Group", "    - Chair", "          Leg", "      Seat", "  Table"}));
  list.SelectionChanged(ItemOf("          Leg"), true);
  EXPECT_TRUE(Picked(leg));
  EXPECT_FALSE(Picked(chair));
  EXPECT_FALSE(Picked(group));
  list.SelectionChanged(ItemOf("      Seat"), true);
  EXPECT_EQ(list.SelectedCount(), 2);
  EXPECT_FALSE(list.Buttons().changeName);

  list.SelectionChanged(ItemOf("- Group"), true);
  EXPECT_TRUE(Picked(group));
  EXPECT_FALSE(Picked(leg));
  EXPECT_FALSE(Picked(seat));
  EXPECT_EQ(list.SelectedCount(), 1);
  EXPECT_TRUE(list.Buttons().collapse);
}

TEST_F(NameListTest, ADoubleClickOnAGroupOpensOrClosesItAndKeepsThePicks) {
  TheSelectionManager().Select(group, 0);
  TheSelectionManager().Select(table, 0);
  list.Build();
  DoubleClick(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- Group", "    +Chair", "      Seat", "  Table"}));
  EXPECT_TRUE(Picked(group));
  EXPECT_TRUE(Picked(table));
  list.SelectionChanged(0, false);
  DoubleClick(1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- Group", "    - Chair", "          Leg", "      Seat", "  Table"}));
  EXPECT_FALSE(Picked(group));
  EXPECT_FALSE(Picked(chair));
  EXPECT_TRUE(Picked(table));
  DoubleClick(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+Group", "  Table"}));
  EXPECT_FALSE(Picked(group));
  EXPECT_TRUE(Picked(table));
  // The closed group opens again as it was left, Chair open.
  list.SelectionChanged(1, false);
  list.SelectionChanged(0, true);
  list.ExpandSelected();
  EXPECT_EQ(Texts().size(), 5u);
  list.CollapseAll();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+Group", "  Table"}));
}

TEST_F(NameListTest, RenamingKeepsThirtyCharactersAndNamesAreComparedExactly) {
  list.Build();
  list.SelectionChanged(ItemOf("  Table"), true);
  const int entry = list.SingleSelectedEntry();
  ASSERT_GE(entry, 0);
  EXPECT_TRUE(list.NameUsedByOther(entry, "Group"));
  EXPECT_FALSE(list.NameUsedByOther(entry, "group"));
  EXPECT_FALSE(list.NameUsedByOther(entry, "Table"));
  EXPECT_TRUE(list.NameUsedByOther(entry, "Hidden"));
  ASSERT_TRUE(list.RenameSelected("Desk-with-a-very-long-name-that-goes-on"));
  EXPECT_EQ(std::string(GetObjectRecord(table)->name), "Desk-with-a-very-long-name-tha");
  EXPECT_EQ(Texts()[1], "  Desk-with-a-very-long-name-tha");
  EXPECT_TRUE(list.IsItemSelected(1));
}

TEST_F(NameListTest, ThePicksBecomeTheSelectionEachObjectByItself) {
  TheSelectionManager().Select(group, 0);
  list.Build();
  list.ExpandAll();
  list.SelectionChanged(ItemOf("      Seat"), true);
  list.SelectionChanged(ItemOf("  Table"), true);
  list.ApplyPicks();
  EXPECT_FALSE(GetObjectRecord(group)->flags & kObjectSelected);
  EXPECT_TRUE(GetObjectRecord(seat)->flags & kObjectSelected);
  EXPECT_TRUE(GetObjectRecord(table)->flags & kObjectSelected);
  EXPECT_FALSE(GetObjectRecord(chair)->flags & kObjectSelected);
}

}  // namespace
