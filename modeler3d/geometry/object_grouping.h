// Alignment of the selected objects, and the hierarchy commands: grouping,
// attaching under a parent, detaching to the top level, ungrouping, and
// lists of an object's subtree.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/vector3.h"

using SubtreeList = std::unique_ptr<std::int16_t[]>;

// Modes 1-20: sides and centres of the selection box, even spacing, view edges.
void AlignSelection(int mode, int reloadFirst, int recalcAfter, int recordUndo);
// Moves one object for a mode; the displacement in its parent's frame, zero
// when it did not move.
Vector3 AlignObject(int mode, std::int16_t handle, double target, double step, int index);
// Groups the selected objects; 1.
int GroupSelection();
// Dissolves the selected groups; 0 when a drawn group refuses.
int UngroupSelection();
// A new group holding a and b (either may be -1), or -1.
std::int16_t GroupObjects(std::int16_t a, std::int16_t b);
// Makes child the parent's last child, keeping its place in the world; -1
// (nothing changed) for a cycle or a bad pair.
int AttachObjectToParent(std::int16_t parent, std::int16_t child);
// Moves the object to the end of the top level, keeping its place in the
// world; a group left with one child is dissolved. 1.
int DetachObjectToTopLevel(std::int16_t handle, int skipMapTranslation);
// 1 when handle lies below root.
int IsInSubtree(std::int16_t root, std::int16_t handle);
// The object and its subtree in pre-order (with its following siblings when
// asked), ended by -1; null when there is no such object.
SubtreeList BuildSubtreeList(std::int16_t handle, int withSiblings);
int CollectSubtree(std::int16_t* list, std::uint16_t* count, std::int16_t handle, int withSiblings);
void FreeSubtreeList(SubtreeList list);
