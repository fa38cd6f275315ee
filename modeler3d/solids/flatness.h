// Whether an object is flat: every polygon that is not a hole lies parallel
// to the first polygon of its model (facing either way).
#pragma once

#include <cstdint>

#include "geometry/object_record.h"
#include "geometry/vector3.h"

class FlatnessTest {
 public:
  FlatnessTest() = default;
  explicit FlatnessTest(std::int16_t handle);
  explicit FlatnessTest(ObjectRecord* record) : record_(record) {}

  bool Near(float a, float b) const;
  // 0 when b equals a, or -a (b is then negated in place); else 1.
  int NormalsDiffer(const Vector3& a, Vector3& b) const;
  // 0 flat, 1 a polygon not parallel to the first, -1 no normal to be had.
  int IsNotFlat() const;

  ObjectRecord* record() const { return record_; }

 private:
  ObjectRecord* record_ = nullptr;
  float tolerance_ = 0.001f;
};

// The test on the given object, else on each selected object in turn (1 at
// the first that is not flat).
int ObjectOrSelectionNotFlat(const FlatnessTest& test);
int HandleOrSelectionNotFlat(std::int16_t handle);
int RecordOrSelectionNotFlat(ObjectRecord* record);
