// Walks of the object hierarchy: parents through back links and the world
// matrices that the ancestors' transforms make.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"

// Object at which ComputeObjectWorldMatrix with flag 1 stops; -1 for none.
extern std::int16_t WorldReferenceObject;

// The parent, found by walking back links until the node is its
// predecessor's first child; -1 for a top-level object.
std::int16_t GetParentHandle(std::int16_t handle);
// The same for a record of the object pool (or the scratch object, which has none).
std::int16_t GetParentHandle(const ObjectRecord* record);
// The last object of the top-level chain; -1 when the scene has none.
std::int16_t LastTopLevelObject();
// Flag 0: the product of the ancestors' transforms without the object's own.
// Flag 1: with its own, stopping below WorldReferenceObject.
void ComputeObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out);
void GetObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out);

// While one is open the links between objects are taken as fixed: the
// ancestor walks of ComputeObjectWorldMatrix (flag 0) take each object's
// parent from a table made when the outermost one opened, instead of walking
// back over all earlier siblings. Whoever opens one changes no links until it
// closes; the answers are the walk's own.
class FixedHierarchyScope {
 public:
  FixedHierarchyScope();
  ~FixedHierarchyScope();
  FixedHierarchyScope(const FixedHierarchyScope&) = delete;
  FixedHierarchyScope& operator=(const FixedHierarchyScope&) = delete;
};

// Opened by work that changes links for a while and puts them back (records
// swapped with stored copies): inside it the walks follow the links again.
class ChangingLinksScope {
 public:
  ChangingLinksScope();
  ~ChangingLinksScope();
  ChangingLinksScope(const ChangingLinksScope&) = delete;
  ChangingLinksScope& operator=(const ChangingLinksScope&) = delete;
};
