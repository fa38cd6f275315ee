// Before a render, the automatic map links of the scene are numbered and
// paired (an environment picture with the mirror or automatic picture of
// the same owner) and counted for the map passes.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"

inline constexpr std::uint16_t kNoPartner = 0xFFFF;

// The owner, own link index and partner fields of a map record.
inline std::uint16_t& LinkOwner(LinkRecord& record) { return record.values816to819[0]; }
inline std::uint16_t& LinkOwnIndex(LinkRecord& record) { return record.values816to819[2]; }
inline std::uint16_t LinkOwner(const LinkRecord& record) { return record.values816to819[0]; }
inline std::uint16_t LinkOwnIndex(const LinkRecord& record) { return record.values816to819[2]; }

// Numbers every automatic link, clears its partner, pairs kind-2/3 links
// with the kind-1 links of their owners and counts the links the passes
// handle: kind 1 alone, and kinds 2 and 3 (only with mirror maps on).
void PrepareEnvironmentLinks(int* kindOne, int* kindTwoThree);
// The automatic links in use whose owner is in use, and (kind 1) has no
// partner or (kinds 2, 3) mirror maps are on, and that a restricted render
// includes; a missing owner ends the count.
void CountEnvironmentMapsToBuild(int* count);
