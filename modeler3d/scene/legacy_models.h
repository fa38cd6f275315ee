// The polygons and edges of models in files of the older record variant,
// converted to the current records as they are read.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"
#include "images/byte_stream.h"

// Appends the model's polygons to the polygon table (room already made): the
// link slot -1, continuation polygons taking the low flags and bit 7 of the
// polygon before them. 1, 0 when the stream ends.
int ReadOldPolygons(ByteStream& stream, const ModelRecord& model);

// Appends the model's edges, one per polygon side, to the edge table (room
// for its edge count already made); an own-coloured polygon takes its first
// side's colour and a mapped one its sides' texel coordinates over the
// texel scales (4 x the map size with hasMapSize, else 32767). 1, 0 when the
// stream ends, -1 when the sides outnumber the edges or name no vertex.
int ReadOldEdges(ByteStream& stream, const std::uint16_t mapSize[2], int hasMapSize, const ModelRecord& model);
