// Small per-object edits: colour and shading nudges, the removal marks, and
// the screen points of the current polygon's edges.
#pragma once

#include <cstdint>

// Adds the differences (cut to integers) to the four colour bytes, each
// kept within 0..255; 0, or -1 for a bad handle.
int AdjustObjectColour(std::int16_t object, float d0, float d1, float d2, float d3);
// Adds d1 to the surface level (kept within 0..1) and d2 to the surface
// spread (kept within 0.1..25); 0, or -1 for a bad handle.
int AdjustObjectShading(std::int16_t object, float d1, float d2);
// Clears the removal mark (ObjectFlags bit 15) of every object; 1.
int ClearObjectRemovalMarks();
// Steps the current polygon's edge cursor and projects the edge's first
// vertex to the screen; 1, or 0 when no edge is left.
int NextPolygonEdgePoint(std::int16_t* sx, std::int16_t* sy);
