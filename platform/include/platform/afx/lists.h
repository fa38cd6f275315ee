// The framework's doubly linked lists: CList and its typed forms. A
// POSITION is the address of an element's node; it stays valid until that
// element is removed.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/invalid_arg_exception.h>
#include <platform/afx/object.h>
#include <platform/afx/string.h>

#include <algorithm>
#include <iterator>
#include <list>

// How lists and maps compare elements; specialise for a type without ==.
template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* element, const ARG_TYPE* key) {
  return *element == *key;
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct Node;
  using Nodes = std::list<Node>;
  struct Node {
    TYPE data;
    typename Nodes::iterator self;
  };

 public:
  // The block size is how the framework allocated nodes; std::list needs none.
  explicit CList(INT_PTR blockSize = 10) { static_cast<void>(blockSize); }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(nodes_.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return nodes_.empty(); }

  TYPE& GetHead() { return NonEmpty().front().data; }
  const TYPE& GetHead() const { return NonEmpty().front().data; }
  TYPE& GetTail() { return NonEmpty().back().data; }
  const TYPE& GetTail() const { return NonEmpty().back().data; }
  TYPE RemoveHead() {
    TYPE value = std::move(NonEmpty().front().data);
    nodes_.pop_front();
    return value;
  }
  TYPE RemoveTail() {
    TYPE value = std::move(NonEmpty().back().data);
    nodes_.pop_back();
    return value;
  }
  POSITION AddHead(ARG_TYPE element) { return InsertNode(nodes_.begin(), element); }
  POSITION AddTail(ARG_TYPE element) { return InsertNode(nodes_.end(), element); }
  void AddHead(const CList* other) {
    if (!other) AfxThrowInvalidArgException();
    Nodes copies;
    for (const Node& node : other->nodes_) AppendNode(copies, node.data);
    nodes_.splice(nodes_.begin(), copies);
  }
  void AddTail(const CList* other) {
    if (!other) AfxThrowInvalidArgException();
    Nodes copies;
    for (const Node& node : other->nodes_) AppendNode(copies, node.data);
    nodes_.splice(nodes_.end(), copies);
  }
  void RemoveAll() { nodes_.clear(); }

  POSITION GetHeadPosition() const { return nodes_.empty() ? nullptr : ToPosition(nodes_.front()); }
  POSITION GetTailPosition() const { return nodes_.empty() ? nullptr : ToPosition(nodes_.back()); }
  // Returns the element at position and moves position on (null past the end).
  TYPE& GetNext(POSITION& position) { return Step(position, true).data; }
  const TYPE& GetNext(POSITION& position) const { return Step(position, true).data; }
  TYPE& GetPrev(POSITION& position) { return Step(position, false).data; }
  const TYPE& GetPrev(POSITION& position) const { return Step(position, false).data; }
  TYPE& GetAt(POSITION position) { return At(position).data; }
  const TYPE& GetAt(POSITION position) const { return At(position).data; }
  void SetAt(POSITION position, ARG_TYPE element) { At(position).data = element; }
  void RemoveAt(POSITION position) { nodes_.erase(At(position).self); }
  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE element) {
    return InsertNode(position ? At(position).self : nodes_.begin(), element);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE element) {
    return InsertNode(position ? std::next(At(position).self) : nodes_.end(), element);
  }

  // The first element equal to value after startAfter (from the head when
  // null); null when there is none.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    auto it = startAfter ? std::next(At(startAfter).self) : NodesBegin();
    for (; it != nodes_.end(); ++it) {
      if (CompareElements<TYPE, TYPE>(&it->data, &value)) return ToPosition(*it);
    }
    return nullptr;
  }
  // The index-th element from the head; null when out of range.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return ToPosition(*std::next(nodes_.begin(), index));
  }

  // The count, then each element from head to tail; loading appends to
  // what the list holds.
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) {
      platform::afx::WriteCount(archive, nodes_.size());
      for (Node& node : nodes_) SerializeElement(archive, node.data);
      return;
    }
    DWORD_PTR count = platform::afx::ReadCount(archive);
    Nodes loaded;
    for (DWORD_PTR i = 0; i < count; ++i) {
      TYPE element{};
      SerializeElement(archive, element);
      AppendNode(loaded, element);
    }
    nodes_.splice(nodes_.end(), loaded);
  }

 private:
  static POSITION ToPosition(const Node& node) {
    return reinterpret_cast<POSITION>(const_cast<Node*>(&node));
  }
  static Node& At(POSITION position) {
    if (!position || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return *reinterpret_cast<Node*>(position);
  }
  typename Nodes::iterator NodesBegin() const { return const_cast<Nodes&>(nodes_).begin(); }
  Nodes& NonEmpty() const {
    if (nodes_.empty()) AfxThrowInvalidArgException();
    return const_cast<Nodes&>(nodes_);
  }
  Node& Step(POSITION& position, bool forward) const {
    Node& node = At(position);
    if (forward) {
      auto next = std::next(node.self);
      position = next == nodes_.end() ? nullptr : ToPosition(*next);
    } else {
      position = node.self == nodes_.begin() ? nullptr : ToPosition(*std::prev(node.self));
    }
    return node;
  }
  static void AppendNode(Nodes& nodes, const TYPE& element) {
    auto it = nodes.insert(nodes.end(), Node{element, {}});
    it->self = it;
  }
  POSITION InsertNode(typename Nodes::iterator before, ARG_TYPE element) {
    auto it = nodes_.insert(before, Node{TYPE(element), {}});
    it->self = it;
    return ToPosition(*it);
  }

  Nodes nodes_;
};

#define AFX_TYPED_LIST(class_name, element_type, arg_type, declare)   \
  class PLATFORM_API class_name : public CList<element_type, arg_type> { \
    declare(class_name)                                                \
   public:                                                             \
    explicit class_name(INT_PTR blockSize = 10) : CList(blockSize) {}  \
  };

// Holds the objects' addresses; it owns nothing.
AFX_TYPED_LIST(CObList, CObject*, CObject*, DECLARE_DYNAMIC)
AFX_TYPED_LIST(CPtrList, void*, void*, DECLARE_DYNAMIC)
AFX_TYPED_LIST(CStringList, CString, const CString&, DECLARE_SERIAL)

#undef AFX_TYPED_LIST
