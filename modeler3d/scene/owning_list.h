// An intrusive singly or doubly linked list that owns its nodes and deletes
// them through their virtual destructors.
#pragma once

#include <cstdint>

struct OwningListNode {
  OwningListNode() = default;
  OwningListNode(const OwningListNode&) = delete;
  OwningListNode& operator=(const OwningListNode&) = delete;
  virtual ~OwningListNode() = default;
  OwningListNode* next = nullptr;
};

// A node for the two-way operations.
struct OwningListLinkedNode : OwningListNode {
  OwningListLinkedNode* prev = nullptr;
};

class OwningList {
 public:
  OwningList() = default;
  OwningList(const OwningList&) = delete;
  OwningList& operator=(const OwningList&) = delete;
  virtual ~OwningList();

  // Inserts q after p, or at the head when p is null; nothing for a null q.
  virtual void LinkAfter(OwningListNode* p, OwningListNode* q);
  // Removes q, which follows p (the head when p is null); answers p, or the
  // new head when p is null. Nothing for a null q.
  virtual OwningListNode* UnlinkNext(OwningListNode* p, OwningListNode* q);
  // Deletes every node; the list becomes empty.
  virtual void DeleteNodes();

  // Removes and answers the head; null when empty.
  OwningListNode* PopHead();
  // The node n links from the head; null when the list is shorter.
  OwningListNode* WalkFromHead(std::int32_t n) const;

  // Two-way operations, for lists of OwningListLinkedNode only.
  void InsertAfter(OwningListLinkedNode* p, OwningListLinkedNode* q);
  void Remove(OwningListLinkedNode* node);
  // Removes the head, clearing its prev link and the new head's; answers the
  // removed node and writes the new head.
  OwningListLinkedNode* PopHeadLinked(OwningListLinkedNode** newHead);
  // Node i, walked from the nearer end; null when out of range.
  OwningListLinkedNode* GetAt(std::int32_t i) const;

  OwningListNode* head = nullptr;
  OwningListNode* tail = nullptr;
  std::int32_t count = 0;
};

// Value nodes that are invalidated rather than removed.
struct NodeListEntry : OwningListNode {
  void* value = nullptr;
  std::int32_t valid = 1;
};

class NodeList : public OwningList {
 public:
  // Appends a valid node holding the value; answers it (null when memory runs out).
  NodeListEntry* Add(void* value);
  // The value of a valid node, else null.
  static void* NodeValue(const NodeListEntry* node);
  static void SetNodeValue(NodeListEntry* node, void* value);
  static void InvalidateNode(NodeListEntry* node);
  NodeListEntry* FirstValidNode() const;
  // The value at the position when that node is valid (else null, the
  // position unchanged), the position moved to the next valid node.
  static void* NextValidValue(NodeListEntry** position);
  int IsEmpty() const;
  // The value of the first valid node, which becomes invalid; null when none.
  void* TakeFirstValue();

 private:
  static NodeListEntry* NextValidFrom(OwningListNode* node);
};
