// Adding a vertex to the current model at a point picked on the screen.
#pragma once

#include <cstdint>

// Appends the screen point (at the given depth, converted into the edit
// matrix's model space) as the current model's new last vertex, moving the
// vertices of later models up by one. Answers the new vertex's index in the
// model, or -1 with nothing changed when there is no stored current model, it
// already holds 65535 vertices or the vertex pool cannot grow.
std::int32_t InsertCurrentModelVertex(double sx, double sy, double depth);
