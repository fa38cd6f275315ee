// The scratch model (model index -2): builders open it, fill it through the
// model accessors and commit it as a new model or as the new geometry of an
// existing one.
#pragma once

#include <cstdint>

// Vertex and polygon capacities of the scratch model.
inline constexpr std::uint16_t kScratchModelLimit = 0x3FFF;

// Capacities that element indexes of model -2 are checked against.
extern std::uint16_t ScratchVertexCapacity;
extern std::uint16_t ScratchEdgeCapacity;
extern std::uint16_t ScratchPolygonCapacity;

// -2 with the three capacities, or -1 when the scratch store is held.
std::int16_t BeginScratchModel(std::uint16_t* vertices, std::uint16_t* edges, std::uint16_t* polygons);
// Mode 1 creates the object at the given free handle, other modes at a new one.
int CommitScratchModel(std::int16_t* model, std::int16_t* object, int mode);
int EndScratchModel();
int ReplaceModelGeometry(std::int16_t source, std::int16_t target);
