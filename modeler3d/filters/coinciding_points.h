// Which points of one list coincide (within 0.001 in x and in y) with points
// of another, for every point at once: a sweep over x with a tree of y
// ranks, n log n however many points share a place.
#pragma once

#include <vector>

#include "filters/meta_elements.h"

// For each query point, the largest index of a member point that coincides
// with it, or -1 when none does; the member at index skip (-1 for none)
// takes no part. Points that are not finite coincide with nothing.
std::vector<int> LastCoincidingMembers(const std::vector<MetaPointRecord>& queries,
                                       const std::vector<MetaPointRecord>& members, int skip);
