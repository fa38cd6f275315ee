// Which way the polygons of an object's model face.
#pragma once

#include <cstdint>

// 1 when some polygon of the object's model faces another way than its
// first polygon; 0 for a model of one polygon, when all face the same way,
// and for an object without a model.
int ModelHasDifferingNormals(std::int16_t handle);
