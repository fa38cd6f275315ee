/*
 * Checks the owning linked list, the node list, the pointer table and the plane helpers, with no
 * scene fixture behind them. Ownership is proved by counting: a node raises a shared counter in
 * its destructor, so a test can tell nodes deleted by hand from nodes deleted by the container.
 * The geometry cases feed small literal polygons and one plane, and compare exact results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/owning_list.h"
#include "scene/plane_geometry.h"
#include "scene/pointer_table.h"

namespace {

// Derives from both entry bases, so the list and the table can each own it. The counter is held by
// pointer and must outlive every node, which is why the tests declare it before the container.
struct Counted : OwningListLinkedNode, PointerTableEntry {
  explicit Counted(int* deletions, int id = 0) : deletions(deletions), id(id) {}
  ~Counted() override { ++*deletions; }
  int* deletions;
  int id;
};

TEST(OwningList, LinksUnlinksAndDeletesItsNodes) {
  int deletions = 0;
  std::vector<Counted*> nodes;
  {
    OwningList list;
    OwningListLinkedNode* last = nullptr;
    for (int i = 0; i < 5; ++i) {
      nodes.push_back(new Counted(&deletions, i));
      list.InsertAfter(last, nodes.back());
      last = nodes.back();
    }
    EXPECT_EQ(list.count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetAt(i), nodes[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(list.GetAt(5), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.WalkFromHead(2), nodes[2]);
    EXPECT_EQ(list.WalkFromHead(5), nullptr);

    // Takes the predecessor and the node after it. Unlinking doesn't destroy the node, so the test
    // deletes it and the counter rises once.
    list.UnlinkNext(nodes[3], nodes[4]);
    EXPECT_EQ(list.tail, nodes[3]);
    EXPECT_EQ(list.count, 4);
    delete nodes[4];

    list.Remove(nodes[1]);
    EXPECT_EQ(nodes[2]->prev, nodes[0]);
    EXPECT_EQ(nodes[0]->next, nodes[2]);
    delete nodes[1];

    // Nodes 0, 2 and 3 remain here. The pop returns node 0 and writes the new head, node 2,
    // through the pointer.
    OwningListLinkedNode* head = nullptr;
    OwningListLinkedNode* popped = list.PopHeadLinked(&head);
    EXPECT_EQ(popped, nodes[0]);
    EXPECT_EQ(head, nodes[2]);
    EXPECT_EQ(nodes[2]->prev, nullptr);
    delete popped;
    EXPECT_EQ(deletions, 3);
    list.LinkAfter(nullptr, nullptr);
    EXPECT_EQ(list.count, 2);
  }
  // Three nodes were deleted by hand; the list's destructor deletes the two still linked, 2 and 3,
  // giving 5.
  EXPECT_EQ(deletions, 5);
}

TEST(NodeList, InvalidNodesStayButCountAsEmpty) {
  NodeList list;
  int values[3] = {1, 2, 3};
  NodeListEntry* entries[3];
  for (int i = 0; i < 3; ++i) entries[i] = list.Add(&values[i]);
  EXPECT_EQ(list.IsEmpty(), 0);
  EXPECT_EQ(list.TakeFirstValue(), &values[0]);
  NodeList::InvalidateNode(entries[2]);
  EXPECT_EQ(NodeList::NodeValue(entries[2]), nullptr);

  NodeListEntry* position = list.FirstValidNode();
  EXPECT_EQ(position, entries[1]);
  // Returns the value at the position, then moves on to the next valid node. Entry 2 was
  // invalidated, so the position becomes null.
  EXPECT_EQ(NodeList::NextValidValue(&position), &values[1]);
  EXPECT_EQ(position, nullptr);
  EXPECT_EQ(NodeList::NextValidValue(&position), nullptr);

  NodeList::InvalidateNode(entries[1]);
  EXPECT_EQ(list.IsEmpty(), 1);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.TakeFirstValue(), nullptr);
  // Giving an invalidated node a value makes it valid again, in its old place.
  NodeList::SetNodeValue(entries[2], &values[0]);
  EXPECT_EQ(list.FirstValidNode(), entries[2]);
}

TEST(PointerTable, GrowsPastTheIndexByItsStep) {
  int deletions = 0;
  PointerTable table(10);
  auto* object = new Counted(&deletions);
  // Growth goes to the index plus the step: 25 + 10 = 35 slots, so the last index is 34.
  ASSERT_EQ(table.SetAt(25, object), 1);
  EXPECT_EQ(table.LastIndex(), 34);
  for (int i = 0; i <= 34; ++i) EXPECT_EQ(table.GetAt(i), i == 25 ? object : nullptr) << i;
  EXPECT_EQ(table.GetAt(35), nullptr);
  EXPECT_EQ(table.SetAt(-1, object), 0);
  EXPECT_EQ(table.DeleteAt(25), 1);
  EXPECT_EQ(table.DeleteAt(25), 0);
  EXPECT_EQ(deletions, 1);
  table.SetAt(3, new Counted(&deletions));
  table.DeleteAll();
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(table.LastIndex(), -1);
  EXPECT_EQ(PointerTable(-3).GrowStep(), 10);
}

TEST(PlaneGeometry, OrientationAndDistance) {
  const struct {
    std::vector<float> points;
    int clockwise;
  } cases[] = {
      {{0, 0, 1, 0, 1, 1, 0, 1}, 0},
      {{0, 1, 1, 1, 1, 0, 0, 0}, 1},
      {{0, 0, 1, 1, 2, 2, 3, 3}, 0},
  };
  for (const auto& c : cases) {
    const auto count = static_cast<std::uint16_t>(c.points.size() / 2);
    EXPECT_EQ(IsPolygonClockwise2D(c.points.data(), count), c.clockwise);
    std::vector<float> wide;
    // The third coordinate is filler that the stride-3 version must skip.
    for (std::size_t i = 0; i < c.points.size(); i += 2) wide.insert(wide.end(), {c.points[i], c.points[i + 1], 99.0f});
    EXPECT_EQ(IsPolygonClockwise2DStride3(wide.data(), count), c.clockwise);
  }
  // The normal has length 2 and the result isn't divided by it: 2 * 0 - 4 = -4, and 2 * 2 - 4 = 0.
  const float plane[4] = {0, 0, 2, -4};
  EXPECT_FLOAT_EQ(PlaneDistance({0, 0, 0}, plane), -4.0f);
  EXPECT_FLOAT_EQ(PlaneDistance({5, 5, 2}, plane), 0.0f);
}

}  // namespace
