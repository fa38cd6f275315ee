// Duplicate and Mirror: copies of the selected objects with their subtrees,
// models, light and part records and animation, either offset by a vector
// or reflected about a vertical plane through the bottom edge of the
// selection's screen rectangle. Each runs as one undoable step and leaves
// the copies selected.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"

// The selection's bottom edge in screen coordinates (left, bottom, right,
// bottom) that BuildMirrorMatrix reflects about.
extern std::int32_t MirrorEdge[4];

// Nothing happens (and nothing is recorded) when nothing is selected.
void DuplicateSelectedObjects(const float offset[3], int redraw, int recordUndo);
void MirrorSelectedObjects(int, int, int redraw, int recordUndo);

// Copies one object (not its children) and attaches the copy to the anchor:
// link mode 1 as its first child, 2 as its next sibling. With bake the copy
// is put into world space and reflected (MirrorEdge), its matrix the
// identity. 1 on success; 0 on failure, with everything the copy had made
// taken back.
int CopyObject(std::int16_t anchor, std::int16_t source, std::int16_t* copy, int linkMode, int bake, int recordUndo);
// Copies the source's descendants under the copy in the same shape and
// order; 1, or the failing CopyObject result.
int CopyChildren(std::int16_t copy, std::int16_t source, int bake, int recordUndo);
// The source's keyframes onto the destination (the animation engine's copy),
// with its animation bits; nothing when the source has none.
void CopyAnimation(std::int16_t destination, std::int16_t source);
// A new model: the source object's model with its vertices through the
// matrix, its links shared (environment maps, and every map of a mirrored
// copy, get records of their own). The new model index, or -1 with nothing
// added.
std::int16_t CopyModel(std::int16_t source, const Matrix4& matrix, int mirror);
// The reflection about the vertical plane through MirrorEdge; determinant -1.
void BuildMirrorMatrix(Matrix4* out);
