// Free-memory tests before a pool grows, and the room the modelling tools
// have left for new geometry.
#pragma once

#include <cstdint>

// 0 when at least 16 + n pages of 4096 bytes are free, else -1.
int CheckFreePages(std::uint32_t n);

// Mode 0 writes the room left in the model; modes 1 and 2 answer 1 when the
// request does not fit (mode 2 also grows the global pools); mode 3 writes how
// much geometry fits in memory. Never disturbs an open scratch model.
int CheckModelCapacity(std::int16_t model, std::int32_t* polygons, std::int32_t* edges, std::int32_t* vertices,
                       int mode);
