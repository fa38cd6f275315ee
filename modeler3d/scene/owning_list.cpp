/*
 * Links heap nodes through next and updates head, tail and count together whenever a node enters
 * or leaves. The one-way operations take the preceding node, while InsertAfter, Remove and GetAt
 * also rely on prev, which LinkAfter and UnlinkNext leave alone. NodeList puts values on top: it
 * appends through LinkAfter and retires a node by clearing its valid flag, so a position held by a
 * caller stays usable until the nodes themselves are deleted.
 */
#include "scene/owning_list.h"

#include <new>

// Inside a destructor the virtual call resolves to this class's DeleteNodes, so a derived override
// does not run here.
OwningList::~OwningList() { DeleteNodes(); }

void OwningList::LinkAfter(OwningListNode* p, OwningListNode* q) {
  if (q == nullptr) return;
  if (p == nullptr) {
    q->next = head;
    head = q;
  } else {
    q->next = p->next;
    p->next = q;
  }
  // A null next means q landed at the end, which also covers the first node of an empty list.
  if (q->next == nullptr) tail = q;
  ++count;
}

// q must really be p's successor, or the head for a null p; this is not checked. The node is not
// deleted, so the caller owns it afterwards.
OwningListNode* OwningList::UnlinkNext(OwningListNode* p, OwningListNode* q) {
  if (q == nullptr) return p;
  if (p == nullptr) {
    head = q->next;
  } else {
    p->next = q->next;
  }
  if (tail == q) tail = p;
  q->next = nullptr;
  --count;
  return p == nullptr ? head : p;
}

void OwningList::DeleteNodes() {
  OwningListNode* node = head;
  while (node != nullptr) {
    OwningListNode* next = node->next;
    delete node;
    node = next;
  }
  head = tail = nullptr;
  count = 0;
}

OwningListNode* OwningList::PopHead() {
  OwningListNode* node = head;
  if (node == nullptr) {
    tail = nullptr;
    count = 0;
    return nullptr;
  }
  UnlinkNext(nullptr, node);
  return node;
}

OwningListNode* OwningList::WalkFromHead(std::int32_t n) const {
  if (n < 0) return nullptr;
  OwningListNode* node = head;
  for (std::int32_t i = 0; i < n && node != nullptr; ++i) node = node->next;
  return node;
}

void OwningList::InsertAfter(OwningListLinkedNode* p, OwningListLinkedNode* q) {
  if (q == nullptr) return;
  LinkAfter(p, q);
  q->prev = p;
  if (q->next != nullptr) static_cast<OwningListLinkedNode*>(q->next)->prev = q;
}

void OwningList::Remove(OwningListLinkedNode* node) {
  if (node == nullptr) return;
  auto* before = node->prev;
  auto* after = static_cast<OwningListLinkedNode*>(node->next);
  if (before != nullptr) {
    before->next = after;
  } else {
    head = after;
  }
  if (after != nullptr) {
    after->prev = before;
  } else {
    tail = before;
  }
  node->next = nullptr;
  node->prev = nullptr;
  --count;
}

OwningListLinkedNode* OwningList::PopHeadLinked(OwningListLinkedNode** newHead) {
  auto* removed = static_cast<OwningListLinkedNode*>(PopHead());
  auto* first = static_cast<OwningListLinkedNode*>(head);
  // PopHead does not touch prev, so the new head would still point at the removed node.
  if (first != nullptr) first->prev = nullptr;
  if (removed != nullptr) removed->prev = nullptr;
  if (newHead != nullptr) *newHead = first;
  return removed;
}

OwningListLinkedNode* OwningList::GetAt(std::int32_t i) const {
  if (i < 0 || i >= count) return nullptr;
  // With count 10, index 5 takes five steps from the head, while index 6 takes three back from the
  // tail.
  if (i <= count / 2) return static_cast<OwningListLinkedNode*>(WalkFromHead(i));
  auto* node = static_cast<OwningListLinkedNode*>(tail);
  for (std::int32_t k = count - 1; k > i && node != nullptr; --k) node = node->prev;
  return node;
}

NodeListEntry* NodeList::Add(void* value) {
  auto* entry = new (std::nothrow) NodeListEntry;
  if (entry == nullptr) return nullptr;
  entry->value = value;
  // An empty list has a null tail, which makes LinkAfter insert at the head.
  LinkAfter(tail, entry);
  return entry;
}

void* NodeList::NodeValue(const NodeListEntry* node) {
  return node != nullptr && node->valid != 0 ? node->value : nullptr;
}

void NodeList::SetNodeValue(NodeListEntry* node, void* value) {
  if (node == nullptr) return;
  node->value = value;
  node->valid = 1;
}

void NodeList::InvalidateNode(NodeListEntry* node) {
  if (node != nullptr) node->valid = 0;
}

NodeListEntry* NodeList::NextValidFrom(OwningListNode* node) {
  for (; node != nullptr; node = node->next) {
    auto* entry = static_cast<NodeListEntry*>(node);
    if (entry->valid != 0) return entry;
  }
  return nullptr;
}

NodeListEntry* NodeList::FirstValidNode() const { return NextValidFrom(head); }

void* NodeList::NextValidValue(NodeListEntry** position) {
  if (position == nullptr || *position == nullptr || (*position)->valid == 0) return nullptr;
  void* value = (*position)->value;
  *position = NextValidFrom((*position)->next);
  return value;
}

int NodeList::IsEmpty() const { return FirstValidNode() == nullptr ? 1 : 0; }

void* NodeList::TakeFirstValue() {
  NodeListEntry* entry = FirstValidNode();
  if (entry == nullptr) return nullptr;
  // The node stays linked, so count still includes it and IsEmpty can answer 1 while count is
  // above zero.
  entry->valid = 0;
  return entry->value;
}
